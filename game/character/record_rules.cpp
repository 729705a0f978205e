#include "game/character/record_rules.hpp"

#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"

#include <algorithm>

namespace pt {

bool is_body_base_type(std::string_view base_type) {
    return std::find(BODY_BASE_TYPES.begin(), BODY_BASE_TYPES.end(), base_type) !=
           BODY_BASE_TYPES.end();
}

bool is_garment_marker_type(std::string_view base_type) {
    return std::find(GARMENT_MARKER_TYPES.begin(), GARMENT_MARKER_TYPES.end(), base_type) !=
           GARMENT_MARKER_TYPES.end();
}

std::optional<std::string_view> import_standin_for(std::string_view base_type) {
    for (const auto& [type, proxy] : IMPORT_STANDIN) {
        if (type == base_type) return proxy;
    }
    return std::nullopt;
}

std::optional<int> import_standin_z_for(std::string_view base_type) {
    for (const auto& [type, z] : IMPORT_STANDIN_Z) {
        if (type == base_type) return z;
    }
    return std::nullopt;
}

bool is_imported_prefix(std::string_view prefix) {
    return Paths::is_user_stored(prefix);
}

std::string item_base_type(const Json& item) {
    return get_string(item, "base_type");
}

std::string item_prefix(const Json& item) {
    return get_string(item, "prefix");
}

bool item_is_managed(const Json& item) {
    const Json* owner = find_member(item, "managed_by");
    if (owner == nullptr || owner->is_null()) return false;
    return !(owner->is_string() && owner->get_ref<const std::string&>().empty());
}

std::optional<int> item_custom_z(const Json& item) {
    const Json* z = find_member(item, "custom_z");
    if (z == nullptr || !z->is_number()) return std::nullopt;
    if (z->is_number_float()) {
        double value = z->get<double>();
        if (value != value) return std::nullopt;
    }
    return as_int<int>(*z);
}

const Json& record_items(const Json& record) {
    return get_array(record, "items");
}

Json& record_items_for_edit(Json& record) {
    if (!record.is_object()) record = Json::object();
    Json& items = record["items"];
    if (!items.is_array()) items = Json::array();
    return items;
}

int record_schema_version(const Json& record) {
    return get_int(record, "schema_version", 0);
}

std::int64_t record_rev(const Json& record) {
    return get_int<std::int64_t>(record, "rev", 0);
}

}  // namespace pt
