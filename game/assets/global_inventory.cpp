/*
 * Reads the catalogue and its record files into one Table and answers lookups from it. load reads
 * on the calling thread, load_in_background on a worker whose result waits in a future; either way
 * the table goes through _publish. Lookups reach it through _ready, which first takes over a
 * pending read, so the first lookup may block. box_list hands out copies of the records, and the
 * static selection helpers turn a saved item or the opposite box's choice into an index in such a
 * list.
 */
#include "game/assets/global_inventory.hpp"

#include <algorithm>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "engine/core/log.hpp"
#include "engine/core/parallel_for.hpp"
#include "engine/core/startup_trace.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "game/assets/art_name.hpp"
#include "game/assets/body_base_types.hpp"

namespace pt {

namespace {

// Not owned: only the pointer is kept, so the object must stay alive for as long as instance() can
// hand it out.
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

GlobalInventory::~GlobalInventory() {
    // A read still running uses nothing of this object, but its result must not outlive it.
    if (_pending.valid()) _pending.wait();
}

bool GlobalInventory::load(const std::filesystem::path& data_root) {
    // An older background read is finished and its future dropped, or _ready would later replace
    // the table read here with the older one.
    if (_pending.valid()) _pending.wait();
    _pending = {};
    return _publish(_read_table(data_root));
}

void GlobalInventory::load_in_background(const std::filesystem::path& data_root) {
    if (_pending.valid()) _pending.wait();
    _table = Table{};
    try {
        // The worker holds its own copy of data_root, so the caller's path may go away while the
        // read runs.
        _pending = std::async(std::launch::async, [data_root] {
            StartupTrace::Step step("catalogue, read in the background");
            return _read_table(data_root);
        });
    } catch (const std::system_error&) {
        // No thread to be had: read it here and now.
        _pending = {};
        _publish(_read_table(data_root));
    }
}

bool GlobalInventory::wait() const {
    return _ready().usable;
}

// Every lookup passes through here. The lock is held while get() waits, so other callers queue
// until the table is in place; get() also leaves the future invalid, so a read is published once
// and later calls go straight to the table.
const GlobalInventory::Table& GlobalInventory::_ready() const {
    std::lock_guard lock(_wait_mutex);
    if (_pending.valid()) _publish(_pending.get());
    return _table;
}

// Error lines are written here and not during the read, so a background read logs from the thread
// that takes it over. Const because the lookups reach it through _ready; the members it changes
// are mutable.
bool GlobalInventory::_publish(Table table) const {
    _table = std::move(table);
    for (const std::string& line : _table.errors) Log::error(line);
    _table.errors.clear();
    return _table.usable;
}

GlobalInventory::Table GlobalInventory::_read_table(const std::filesystem::path& data_root) {
    Table out;
    const auto file = PathGuard::resolve(data_root, CATALOGUE_PATH);
    const std::optional<std::string> text = file ? Files::read(*file) : std::nullopt;
    if (!text) {
        out.errors.push_back("global_inventory: " + std::string(CATALOGUE_PATH) + " missing");
        return out;
    }
    const std::optional<Json> table = parse_json(*text);
    if (!table || !table->is_object()) {
        out.errors.push_back("global_inventory: " + std::string(CATALOGUE_PATH) + " unreadable");
        return out;
    }
    // Set before the lists are read: a bad list or record below adds an error line but leaves the
    // catalogue usable.
    out.usable = true;

    // Every record is read before any list is built, on several threads: the table names
    // thousands of small files, and reading them one after another is most of the start's
    // time. The lists, their order and the error lines come out as a one-by-one read gives.
    const std::vector<std::string> names = _record_names(*table);
    const std::vector<std::optional<GachaAsset>> loaded = _read_records(data_root, names);
    StringMap<std::size_t> slot_of;
    for (std::size_t i = 0; i < names.size(); ++i) slot_of.emplace(names[i], i);

    for (const auto& [type, list_names] : table->items()) {
        if (!list_names.is_array()) {
            out.errors.push_back("global_inventory: list of \"" + type + "\" is not a list");
            continue;
        }
        List list;
        list.reserve(list_names.size());
        for (const Json& name_value : list_names) {
            const std::string name = as_string(name_value);
            // A name met before reuses its Entry, so lists naming the same record share one
            // object. A failed name never enters the map and is reported again at each place that
            // lists it.
            auto it = out.records.find(name);
            if (it == out.records.end()) {
                // An empty name has no slot, because _record_names leaves it out, and ends in the
                // same error as a record that failed to load.
                const auto slot = slot_of.find(name);
                const std::optional<GachaAsset>* record =
                    slot == slot_of.end() ? nullptr : &loaded[slot->second];
                if (!record || !*record) {
                    out.errors.push_back("global_inventory: record \"" + name + "\" of \"" + type +
                                         "\" missing or unreadable");
                    continue;
                }
                it = out.records.emplace(name, std::make_shared<const GachaAsset>(**record)).first;
            }
            list.push_back(it->second);
        }
        // Checked before the insert, which would make the key present; this way keys holds each
        // type once, in table order.
        if (out.lists.find(type) == out.lists.end()) out.keys.push_back(type);
        out.lists.insert_or_assign(type, std::move(list));
    }
    return out;
}

std::vector<std::string> GlobalInventory::_record_names(const Json& table) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const auto& [type, list_names] : table.items()) {
        if (!list_names.is_array()) continue;
        for (const Json& name_value : list_names) {
            std::string name = as_string(name_value);
            if (!name.empty() && seen.insert(name).second) names.push_back(std::move(name));
        }
    }
    return names;
}

// The result is parallel to names: slot i belongs to names[i] and stays empty when that record
// fails to load. Each index writes only its own slot, so the threads need no lock.
std::vector<std::optional<GachaAsset>> GlobalInventory::_read_records(
    const std::filesystem::path& data_root, const std::vector<std::string>& names) {
    std::vector<std::optional<GachaAsset>> out(names.size());
    // A thread per 64 records at most: below that, starting one costs more than it saves.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    parallel_for(names.size(), std::min({READ_THREADS, cores, names.size() / 64}),
                 [&](std::size_t i) { out[i] = GachaAsset::load(data_root, "data/" + names[i]); });
    return out;
}

// The pointer leads into the current table, so it must not be kept across another load.
const GlobalInventory::List* GlobalInventory::find(std::string_view type) const {
    const Table& table = _ready();
    const auto it = table.lists.find(type);
    return it == table.lists.end() ? nullptr : &it->second;
}

const std::vector<std::string>& GlobalInventory::keys() const {
    return _ready().keys;
}

std::size_t GlobalInventory::record_count() const {
    return _ready().records.size();
}

// The source is asked on every call, so pieces imported since the last call show up. With no
// source set, or one that gives no array, the result is empty.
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
    // The list grows by one here, so the index returned is that of the new last entry: with three
    // entries and no match, the placeholder lands at 3. Only the caller's copy changes, not the
    // catalogue.
    list.push_back(GachaAsset::placeholder(saved_item));
    return list.size() - 1;
}

// For a last component "glove_0012_r" the "_r" is dropped, the trailing digits are "0012" and the
// result is "12". The side mark must go first, since the digits are taken from the very end.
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
    // Without this check a source with no number would match the first entry that has none either,
    // instead of falling back to its own place.
    if (!number.empty()) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (mirror_number(list[i].file_prefix) == number) return i;
        }
    }
    if (source_index < list.size()) return source_index;
    return std::nullopt;
}

}  // namespace pt
