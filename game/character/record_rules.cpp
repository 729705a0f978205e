/*
 * Reads single values out of character records and their items and answers lookups on the garment
 * and import tables. The readers go through the json_value helpers, which take the key and, where
 * one is needed, the default to fall back on, so callers need not test for a key first. No state
 * is kept between calls. Only record_items_for_edit changes the record it is given; code that just
 * looks should take record_items, which leaves a malformed record as it was.
 */
#include "game/character/record_rules.hpp"

#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"

#include <algorithm>

namespace pt {

bool is_garment_marker_type(std::string_view base_type) {
    return std::find(GARMENT_MARKER_TYPES.begin(), GARMENT_MARKER_TYPES.end(), base_type) !=
           GARMENT_MARKER_TYPES.end();
}

// The returned view points into the constant table, so it stays valid after the call. "Pants"
// gives "Pant Belt"; a type without an entry, such as "Shirt", gives nothing.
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

// Only a missing key, null and "" count as unmanaged. A value of another type, even 0 or false,
// makes the item managed.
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
        // NaN is the one value unequal to itself. It has no whole-number form, so it is dropped
        // before the conversion below.
        if (value != value) return std::nullopt;
    }
    return as_int<int>(*z);
}

const Json& record_items(const Json& record) {
    return get_array(record, "items");
}

// A record that is not an object loses its old value here. Indexing a missing "items" inserts
// null, which the array test then turns into an empty list. The reference points into the record,
// so it must not be used after that member is removed.
Json& record_items_for_edit(Json& record) {
    if (!record.is_object()) record = Json::object();
    Json& items = record["items"];
    if (!items.is_array()) items = Json::array();
    return items;
}

std::string record_text(const Json& record, std::string_view key) {
    return get_string(record, key);
}

double record_height_scale(const Json& record) {
    return get_real(record, "height_scale", 1.0);
}

int record_shadow_index(const Json& record) {
    return get_int(record, "shadow_index", 0);
}

std::string record_tint_colour(const Json& record) {
    return get_string(record, "tint_colour", "ffffff");
}

double record_tint_strength(const Json& record) {
    return get_real(record, "tint_strength", 0.0);
}

std::string record_icon_hair(const Json& record) {
    std::string style = get_string(record, "icon_hair");
    return style == "hair2" || style == "hair3" ? style : "hair";
}

bool record_is_chest_active(const Json& record) {
    return get_bool(record, "is_chest_active", false);
}

const Json& record_linked_groups(const Json& record) {
    return get_array(record, "linked_groups");
}

const Json& record_clips(const Json& record) {
    return get_object(record, "clips");
}

int record_body_preset(const Json& record) {
    return get_int(record, "body_preset", 0);
}

std::string item_colour(const Json& item, std::string_view layer) {
    return get_string(item, layer, layer == "c_line" ? "000000" : "ffffff");
}

// A missing scale must read as 1, since 0 would shrink the piece to nothing: an absent "scale_x"
// gives 1.0, while any other absent key gives 0.0.
double item_number(const Json& item, std::string_view key) {
    const bool is_scale = key == "scale_x" || key == "scale_y";
    return get_real(item, key, is_scale ? 1.0 : 0.0);
}

bool item_flag(const Json& item, std::string_view key) {
    return get_bool(item, key, false);
}

int record_schema_version(const Json& record) {
    return get_int(record, "schema_version", 0);
}

std::int64_t record_rev(const Json& record) {
    return get_int<std::int64_t>(record, "rev", 0);
}

}  // namespace pt
