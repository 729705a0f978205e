#include "game/assets/global_inventory.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "game/assets/art_name.hpp"
#include "game/assets/body_base_types.hpp"

namespace pt {

namespace {

GlobalInventory* g_instance = nullptr;

}  // namespace

bool is_body_base_type(std::string_view type) {
    return std::find(BODY_BASE_TYPES.begin(), BODY_BASE_TYPES.end(), type) != BODY_BASE_TYPES.end();
}

GlobalInventory* GlobalInventory::instance() {
    return g_instance;
}
void GlobalInventory::set_instance(GlobalInventory* inventory) {
    g_instance = inventory;
}

bool GlobalInventory::load(const std::filesystem::path& data_root) {
    _keys.clear();
    _lists.clear();
    _records.clear();

    const auto file = PathGuard::resolve(data_root, CATALOGUE_PATH);
    const std::optional<std::string> text = file ? Files::read(*file) : std::nullopt;
    if (!text) {
        Log::errorf("global_inventory: %s missing", std::string(CATALOGUE_PATH).c_str());
        return false;
    }
    const std::optional<Json> table = parse_json(*text);
    if (!table || !table->is_object()) {
        Log::errorf("global_inventory: %s unreadable", std::string(CATALOGUE_PATH).c_str());
        return false;
    }

    for (const auto& [type, names] : table->items()) {
        if (!names.is_array()) {
            Log::errorf("global_inventory: list of \"%s\" is not a list", type.c_str());
            continue;
        }
        List list;
        list.reserve(names.size());
        for (const Json& name_value : names) {
            const std::string name = as_string(name_value);
            auto it = _records.find(name);
            if (it == _records.end()) {
                std::optional<GachaAsset> record;
                if (!name.empty()) record = GachaAsset::load(data_root, "data/" + name);
                if (!record) {
                    Log::errorf("global_inventory: record \"%s\" of \"%s\" missing or unreadable",
                                name.c_str(), type.c_str());
                    continue;
                }
                it = _records.emplace(name, std::make_shared<const GachaAsset>(*record)).first;
            }
            list.push_back(it->second);
        }
        if (_lists.find(type) == _lists.end()) _keys.push_back(type);
        _lists.insert_or_assign(type, std::move(list));
    }
    return true;
}

const GlobalInventory::List* GlobalInventory::find(std::string_view type) const {
    const auto it = _lists.find(type);
    return it == _lists.end() ? nullptr : &it->second;
}

std::vector<GachaAsset> GlobalInventory::imported_of(std::string_view type) const {
    std::vector<GachaAsset> out;
    if (!_imports) return out;
    const Json& records = _imports();
    if (!records.is_array()) return out;
    for (const Json& record : records) {
        if (record.is_object() && get_string(record, "base_type") == type) {
            out.push_back(GachaAsset::from_import(record));
        }
    }
    return out;
}

std::vector<GachaAsset> GlobalInventory::box_list(std::string_view type, bool custom_only) const {
    if (custom_only) return imported_of(type);
    std::vector<GachaAsset> out;
    if (const List* list = find(type)) {
        out.reserve(list->size());
        for (const Entry& entry : *list) out.push_back(*entry);
    }
    if (is_body_base_type(type)) {
        std::vector<GachaAsset> imports = imported_of(type);
        out.insert(out.end(), std::make_move_iterator(imports.begin()),
                   std::make_move_iterator(imports.end()));
    }
    return out;
}

std::optional<std::size_t> GlobalInventory::restore_selection(std::vector<GachaAsset>& list,
                                                              const Json& saved_item) {
    const std::string prefix = get_string(saved_item, "prefix");
    if (prefix.empty()) {
        if (list.empty()) return std::nullopt;
        return 0;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].file_prefix == prefix) return i;
    }
    list.push_back(GachaAsset::placeholder(saved_item));
    return list.size() - 1;
}

std::string GlobalInventory::mirror_number(std::string_view prefix) {
    std::string_view name = last_component(prefix);
    if (name.ends_with("_r") || name.ends_with("_l")) name.remove_suffix(2);
    const std::string_view digits = trailing_digits(name);
    return strip_leading_zeros(digits);
}

std::optional<std::size_t> GlobalInventory::mirror_selection(const std::vector<GachaAsset>& list,
                                                             std::string_view source_prefix,
                                                             std::size_t source_index) {
    const std::string number = mirror_number(source_prefix);
    if (!number.empty()) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (mirror_number(list[i].file_prefix) == number) return i;
        }
    }
    if (source_index < list.size()) return source_index;
    return std::nullopt;
}

}  // namespace pt
