#pragma once

#include "engine/resources/json.hpp"
#include "game/assets/body_base_types.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pt {

// Current version of a character record; older records go through the one-time migrations.
inline constexpr int SAVE_SCHEMA_VERSION = 4;

// An item's colour keys: the eight fills, then the line art.
inline constexpr std::array<std::string_view, 9> ITEM_COLOUR_KEYS = {
    "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c_line"};

// Multi-piece garments are worn as one of these marker items owning generated pieces.
inline constexpr std::array<std::string_view, 12> GARMENT_MARKER_TYPES = {"Pants",
                                                                          "Pant Right",
                                                                          "Pant Left",
                                                                          "Sleeves",
                                                                          "Upper Sleeve Left",
                                                                          "Upper Sleeve Right",
                                                                          "Lower Sleeve Left",
                                                                          "Lower Sleeve Right",
                                                                          "Sock Left",
                                                                          "Sock Right",
                                                                          "Glove Left",
                                                                          "Glove Right"};

// An imported piece of the first type is seated and drawn under the template of the second.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 16> IMPORT_STANDIN = {{
    {"Pants", "Pant Belt"},
    {"Pant Left", "Upper Pant L"},
    {"Pant Right", "Upper Pant R"},
    {"Sleeves", "UpSleeve Left"},
    {"Upper Sleeve Left", "UpSleeve Left"},
    {"Upper Sleeve Right", "UpSleeve Right"},
    {"Lower Sleeve Left", "Sleeve Left"},
    {"Lower Sleeve Right", "Sleeve Right"},
    {"Glove Left", "Glove Hand Left"},
    {"Glove Right", "Glove Hand Right"},
    {"Dress", "Skirt"},
    {"Foot Accessory Left", "Shoe Left"},
    {"Face Accessory", "Head Accessory"},
    {"Ponytail Back", "Back Hair"},
    {"Effects", "Skirt"},
    {"Pets", "Skirt"},
}};

// Fixed layer numbers of the import-only piece types.
inline constexpr std::array<std::pair<std::string_view, int>, 2> IMPORT_STANDIN_Z = {{
    {"Effects", 500},
    {"Pets", 500},
}};

bool is_garment_marker_type(std::string_view base_type);
std::optional<std::string_view> import_standin_for(std::string_view base_type);
std::optional<int> import_standin_z_for(std::string_view base_type);

// True when a stored art prefix names a piece in the per-user folder (an imported piece).
bool is_imported_prefix(std::string_view prefix);

// Item readers shared by the rules. A missing or wrongly typed key reads as its default.
std::string item_base_type(const Json& item);
std::string item_prefix(const Json& item);
// A generated garment piece: `managed_by` present, not null and not "".
bool item_is_managed(const Json& item);
// `custom_z` as a whole number, or nothing when absent or not a number.
std::optional<int> item_custom_z(const Json& item);

// The record's `items` when it is a list, else a shared empty list.
const Json& record_items(const Json& record);
// The record's `items`, made a list when absent or of another type; `record` is made an object.
Json& record_items_for_edit(Json& record);

// Top-level values with their defaults when absent or of the wrong type.
// A top-level text (the profile texts, `skin_c1`, `skin_lineart`): "".
std::string record_text(const Json& record, std::string_view key);
double record_height_scale(const Json& record);      // 1.0
int record_shadow_index(const Json& record);         // 0
std::string record_tint_colour(const Json& record);  // "ffffff"
double record_tint_strength(const Json& record);     // 0
// "hair", "hair2" or "hair3"; anything else reads as "hair".
std::string record_icon_hair(const Json& record);
bool record_is_chest_active(const Json& record);       // false
const Json& record_linked_groups(const Json& record);  // empty list
const Json& record_clips(const Json& record);          // empty map
int record_body_preset(const Json& record);            // 0

// Item values with their defaults: colours "ffffff" ("000000" for "c_line"); placement 0,
// scales 1; flips and `z_pinned` false.
std::string item_colour(const Json& item, std::string_view layer);
double item_number(const Json& item, std::string_view key);
bool item_flag(const Json& item, std::string_view key);

// `schema_version` and `rev` as whole numbers, 0 when absent or unreadable.
int record_schema_version(const Json& record);
std::int64_t record_rev(const Json& record);

}  // namespace pt
