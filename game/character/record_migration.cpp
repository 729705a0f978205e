/*
 * Brings a character record from older shapes to the current one by editing its Json in place. The
 * anchor, foot accessory and asset number steps look at the record's schema version, and
 * migrate_asset_numbers then sets it to 4, so the other two have to run before it. The remaining
 * steps go by what they find in the data: names, piece types, prefixes or scales. The steps that
 * work on the item list do nothing when it is missing and leave entries that are not objects
 * alone.
 */
#include "game/character/record_migration.hpp"

#include "engine/resources/json_value.hpp"
#include "game/character/pose_rules.hpp"
#include "game/character/record_rules.hpp"
#include "game/character/rule_text.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace pt {

namespace {

// Not yet in stored form; it goes through packaged_path before it is compared with an item's
// prefix.
constexpr std::string_view FOOT_ACCESSORY_ART = "sprites/character/accessory foot/ftac";

// Null when "items" is missing or no list, which callers take as nothing to do. The pointer leads
// into `data`, so edits through it change the record.
Json* items_list(Json& data) {
    Json* items = find_member(data, "items");
    return items && items->is_array() ? items : nullptr;
}

// Exact matches only. The table is built once and kept for the whole run, so the returned pointer
// stays valid.
const std::string* legacy_rename(std::string_view name) {
    static const std::vector<std::pair<std::string, std::string>> table = [] {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& [from, to] : LEGACY_TYPE_RENAMES) rows.emplace_back(from, to);
        return rows;
    }();
    for (const auto& [from, to] : table) {
        if (from == name) return &to;
    }
    return nullptr;
}

// The current name of a legacy name, or nothing when the name is current.
std::optional<std::string> renamed(std::string_view name) {
    if (const std::string* current = legacy_rename(name)) return *current;
    const auto cut = name.rfind('_');
    // Item ids carry a number after the type. With a row from Old to New, "Old_12" becomes
    // "New_12", while "Old_a" stays as it is. The cut must be at least 1, so "_12" has no type to
    // look up.
    if (cut != std::string_view::npos && cut >= 1 && is_whole_number(name.substr(cut + 1))) {
        if (const std::string* current = legacy_rename(name.substr(0, cut))) {
            return *current + std::string(name.substr(cut));
        }
    }
    return std::nullopt;
}

// The value must be text; both callers test is_string first.
void rename_text(Json& value) {
    if (auto current = renamed(value.get_ref<const std::string&>())) value = std::move(*current);
}

// ASSET_RENUMBERS in stored form.
const std::vector<std::pair<std::string, std::string>>& stored_renumbers() {
    static const std::vector<std::pair<std::string, std::string>> rows = [] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [from, to] : ASSET_RENUMBERS) {
            out.emplace_back(packaged_path(from), packaged_path(to));
        }
        return out;
    }();
    return rows;
}

// Matches a whole prefix or one followed by "_". A row for "a_0001" changes "a_0001_c1" but not
// "a_00012". The first matching row decides and its result is not looked up again.
std::optional<std::string> renumbered(std::string_view text) {
    for (const auto& [from, to] : stored_renumbers()) {
        if (text == from) return to;
        if (text.size() > from.size() && text.starts_with(from) && text[from.size()] == '_') {
            return to + std::string(text.substr(from.size()));
        }
    }
    return std::nullopt;
}

std::set<std::string> taken_ids(const Json& items) {
    std::set<std::string> ids;
    for (const Json& item : items) {
        if (item.is_object() && item.contains("unique_id"))
            ids.insert(member_text(item, "unique_id"));
    }
    return ids;
}

// "<type>_<n>" with the lowest n from 1 that `taken` lacks; the id is then taken.
std::string lowest_free_id(const std::string& type, std::set<std::string>& taken) {
    for (long long n = 1;; ++n) {
        std::string id = type + "_" + std::to_string(n);
        // The insert both tests and reserves the id. With T_1 and T_3 taken, T_2 is returned and
        // the next call gives T_4.
        if (taken.insert(id).second) return id;
    }
}

// Renames the keys of one map whose migrated name differs; a key that already exists takes
// the renamed value, otherwise the entry keeps its place under the new name.
void rename_keys(Json& map) {
    // Collected first, because renaming changes the map and would upset a loop still walking it.
    std::vector<std::pair<std::string, std::string>> renames;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (auto to = renamed(it.key())) renames.emplace_back(it.key(), std::move(*to));
    }
    for (const auto& [from, to] : renames) {
        if (map.contains(to)) {
            map[to] = std::move(map[from]);
            map.erase(from);
            continue;
        }
        // A key cannot be changed in place, so the map is rebuilt entry by entry to keep its
        // order.
        Json renamed = Json::object();
        for (auto it = map.begin(); it != map.end(); ++it) {
            renamed[it.key() == from ? to : it.key()] = std::move(it.value());
        }
        map = std::move(renamed);
    }
}

// A missing value counts as 0.0, so the key exists afterwards.
void add_to(Json& item, const char* key, double amount) {
    item[key] = get_real(item, key, 0.0) + amount;
}

// The whole number of a run of digits, saturating far beyond any art number.
long long digits_value(std::string_view digits) {
    long long value = 0;
    for (char c : digits) {
        // Tested before multiplying, since signed overflow is undefined; up to this bound another
        // digit still fits. No digits at all give 0.
        if (value > std::numeric_limits<long long>::max() / 10 - 10) return value;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The base type an item of this side receives, and the code that its art's file name begins with.
struct AccessorySide {
    std::string_view type;
    std::string_view code;
};

// `search` is the text after which the art number stands in the old prefix. A side's new prefix is
// `folder`, its code and that number.
struct AccessorySplit {
    std::string_view legacy_type;
    std::string_view search;
    std::string_view folder;
    AccessorySide left;
    AccessorySide right;
};

constexpr AccessorySplit ARM_ACCESSORY_SPLIT = {"Arm Accessory",
                                                "arma",
                                                "sprites/character/accessory arm/",
                                                {"Arm Accessory Left", "armal"},
                                                {"Arm Accessory Right", "armar"}};
constexpr AccessorySplit THIGH_ACCESSORY_SPLIT = {"Thigh Accessory",
                                                  "tha",
                                                  "sprites/character/accessory thigh/",
                                                  {"Thigh Accessory Left", "thal"},
                                                  {"Thigh Accessory Right", "thar"}};

// One layer is enough: the line art or any of the colour layers 1 to 8.
bool any_layer_exists(const std::string& prefix, const RecordRuleHooks& hooks) {
    if (hooks.exists(prefix + "_line.png")) return true;
    for (int layer = 1; layer <= 8; ++layer) {
        if (hooks.exists(prefix + "_c" + std::to_string(layer) + ".png")) return true;
    }
    return false;
}

// Replaces each item of the legacy type, at its place in the list, with one item for each side
// that has art; with art for neither side, none takes its place. Other items pass through
// unchanged.
void split_accessories(Json& data, const AccessorySplit& split, const RecordRuleHooks& hooks) {
    if (!data.is_object() || data.empty()) return;
    Json* items = items_list(data);
    if (!items) return;
    Json out = Json::array();
    for (Json& item : *items) {
        if (!item.is_object() || item_base_type(item) != split.legacy_type) {
            out.push_back(std::move(item));
            continue;
        }
        const std::string prefix = item_prefix(item);
        const auto at = prefix.rfind(split.search);
        // Takes the last match: from ".../accessory arm/arma0003" the number is "0003", and the
        // left side then looks for art at "sprites/character/accessory arm/armal0003" in stored
        // form. Without a match the whole prefix is tested as a number.
        const std::string number =
            at == std::string::npos ? prefix : prefix.substr(at + split.search.size());
        if (!is_whole_number(number)) continue;
        const std::string instance = instance_text(member_text(item, "unique_id"));
        for (const AccessorySide& side : {split.left, split.right}) {
            std::string side_prefix =
                packaged_path(std::string(split.folder) + std::string(side.code) + number);
            if (!any_layer_exists(side_prefix, hooks)) continue;
            // A copy and not a move, since the same item may serve the other side too.
            Json copy = item;
            copy["base_type"] = side.type;
            copy["prefix"] = std::move(side_prefix);
            // Both sides carry the instance text of the old id, so the pair can still be matched
            // by it.
            copy["unique_id"] = std::string(side.type) + "_" + instance;
            out.push_back(std::move(copy));
        }
    }
    *items = std::move(out);
}

// Turns a mirror written as a negative scale into a flag. A scale of -1.5 becomes 1.5 and the flag
// is inverted, so an item that was already flipped ends up unflipped. Zero, NaN and values that
// are not numbers stay as they are.
void flip_negative_scale(Json& item, const char* scale_key, const char* flip_key) {
    const Json* scale = find_member(item, scale_key);
    if (!scale || !scale->is_number()) return;
    const double value = scale->get<double>();
    if (!(value < 0.0)) return;
    item[flip_key] = !get_bool(item, flip_key, false);
    item[scale_key] = std::fabs(value);
}

}  // namespace

std::string RecordMigration::migrated_name(std::string_view name) {
    return renamed(name).value_or(std::string(name));
}

bool RecordMigration::is_free_text_key(std::string_view key) {
    // A custom pose's "_name" is typed by the player too.
    if (key == "_name") return true;
    // The word list is written without this prefix, so "profile_name" is looked up as "name".
    if (key.starts_with("profile_")) key.remove_prefix(8);
    for (std::string_view word : LEGACY_SKIP_KEYS) {
        if (word == key) return true;
    }
    return false;
}

// Walks the whole tree, lists and objects alike, and changes text values as well as keys. Text
// directly under a free text key is left alone, so what a player typed is not taken for a type
// name. Returns the same object it was given.
Json& RecordMigration::migrate_legacy_names(Json& data) {
    if (data.is_array()) {
        for (Json& element : data) {
            if (element.is_string()) {
                rename_text(element);
            } else {
                migrate_legacy_names(element);
            }
        }
    } else if (data.is_object()) {
        for (auto it = data.begin(); it != data.end(); ++it) {
            Json& value = it.value();
            if (!value.is_string()) {
                migrate_legacy_names(value);
            } else if (!is_free_text_key(it.key())) {
                rename_text(value);
            }
        }
        // Comes after the loop, because rename_keys may rebuild the object and end the iterators
        // in use above.
        rename_keys(data);
    }
    return data;
}

// Adds fixed shifts to positions: a "Foot Accessory Right" at pos_x 10 moves to 102. The version
// is not raised here, so a second run before migrate_asset_numbers would shift the items again.
void RecordMigration::migrate_anchor_offsets(Json& data) {
    if (!data.is_object() || record_schema_version(data) >= 2) return;
    Json* items = items_list(data);
    if (!items) return;
    for (Json& item : *items) {
        if (!item.is_object()) continue;
        const std::string type = item_base_type(item);
        if (type == "Foot Accessory Right") {
            add_to(item, "pos_x", 92.0);
            add_to(item, "pos_y", 173.0);
        } else if (type == "Thigh Accessory") {
            add_to(item, "pos_x", 80.8);
        }
    }
}

// Points each item at art for one foot, "_l" or "_r", and falls back to the other side's suffix
// when its own art is missing. A right item with art for both feet also gets a left twin; a left
// item gets none.
void RecordMigration::migrate_foot_accessory_split(Json& data, const RecordRuleHooks& hooks) {
    if (!data.is_object() || record_schema_version(data) >= 3) return;
    Json* items = items_list(data);
    if (!items) return;
    const std::string art = packaged_path(FOOT_ACCESSORY_ART);
    std::vector<Json> twins;
    for (Json& item : *items) {
        if (!item.is_object()) continue;
        const std::string prefix = item_prefix(item);
        // A prefix that already ends in a side was split before; skipping it keeps a second run
        // from adding another twin.
        if (!prefix.starts_with(art) || prefix.ends_with("_l") || prefix.ends_with("_r")) continue;
        const std::string type = item_base_type(item);
        const bool left = hooks.has_art(prefix + "_l");
        const bool right = hooks.has_art(prefix + "_r");
        if (type == "Foot Accessory Left") {
            item["prefix"] = prefix + (left ? "_l" : "_r");
        } else if (type == "Foot Accessory Right") {
            item["prefix"] = prefix + (right ? "_r" : "_l");
            if (left && right) {
                Json twin = item;
                twin["base_type"] = "Foot Accessory Left";
                twin["prefix"] = prefix + "_l";
                twins.push_back(std::move(twin));
            }
        }
    }
    std::set<std::string> taken = taken_ids(*items);
    // Added only after the walk, because push_back may move the items being walked. Each twin
    // needs a new id, since it was copied with that of its right item.
    for (Json& twin : twins) {
        twin["unique_id"] = lowest_free_id("Foot Accessory Left", taken);
        items->push_back(std::move(twin));
    }
}

void RecordMigration::normalise_foot_accessory_home(Json& data) {
    Json* items = items_list(data);
    if (!items) return;
    for (Json& item : *items) {
        if (!item.is_object()) continue;
        const std::string type = item_base_type(item);
        if (type != "Foot Accessory Right" && type != "Foot Accessory Left") continue;
        const Json* sub = find_member(item, "sub_category");
        // Missing, null, empty and "Foot" count as unset; another value is kept.
        const bool unset = !sub || sub->is_null() ||
                           (sub->is_string() && (sub->get_ref<const std::string&>().empty() ||
                                                 sub->get_ref<const std::string&>() == "Foot"));
        if (unset) item["sub_category"] = "Bottom_Accessory";
    }
}

std::string RecordMigration::renumbered_prefix(std::string_view text) {
    return renumbered(text).value_or(std::string(text));
}

// Changes any text value that matches a row, whatever key it stands under, but not the keys
// themselves. The first test ends the recursion at numbers, flags and null.
void RecordMigration::_remap_prefixes(Json& data) {
    if (!data.is_array() && !data.is_object()) return;
    for (Json& value : data) {
        if (value.is_string()) {
            if (auto current = renumbered(value.get_ref<const std::string&>())) {
                value = std::move(*current);
            }
        } else {
            _remap_prefixes(value);
        }
    }
}

void RecordMigration::migrate_asset_numbers(Json& data) {
    if (!data.is_object() || record_schema_version(data) >= 4) return;
    _remap_prefixes(data);
    // Stamped together with the remap, so that the version test stops a second pass. A new number
    // may also be the old number of another row, and remapping it again would pick the wrong art.
    data["schema_version"] = 4;
}

// Nothing is reserved: two calls without adding the item in between return the same id.
std::string RecordMigration::free_item_id(const Json& items, const std::string& type) {
    std::set<std::string> taken = taken_ids(items);
    return lowest_free_id(type, taken);
}

// The first item with an id keeps it, and each later one is renamed after its base type. With
// Wing_1, Wing_1 and Wing_2 of type "Wing", the second becomes Wing_3, because Wing_2 is held
// further down.
void RecordMigration::dedupe_item_ids(Json& data) {
    Json* items = items_list(data);
    if (!items) return;
    std::set<std::string> held;
    // Collects the ids of the whole list before any is given out, so a new id cannot clash with a
    // later item.
    for (Json& item : *items) {
        if (!item.is_object()) continue;
        const auto owner = item.find("managed_by");
        // PoseRules::pose_z_allowed only asks whether the key exists, so a null owner would count
        // as managed; removing the key makes the item unowned.
        if (owner != item.end() && owner->is_null()) item.erase(owner);
        held.insert(member_text(item, "unique_id"));
    }
    std::set<std::string> seen;
    std::set<std::string> given;
    // Numbers only ever get taken here, so the lowest free one of a type never goes down: each
    // search resumes where the last one of its type stopped, and a record of n copies of one id
    // is renumbered in n steps instead of n * n / 2.
    std::map<std::string, long long> next_free;
    for (Json& item : *items) {
        if (!item.is_object()) continue;
        const std::string id = member_text(item, "unique_id");
        if (seen.insert(id).second) continue;
        const std::string type = get_string(item, "base_type", "unknown");
        // A reference into the map, so the count reached here carries over to the next duplicate
        // of this type.
        long long& n = next_free.try_emplace(type, 1).first->second;
        for (;; ++n) {
            std::string candidate = type + "_" + std::to_string(n);
            if (held.contains(candidate) || given.contains(candidate)) continue;
            given.insert(candidate);
            seen.insert(candidate);
            item["unique_id"] = std::move(candidate);
            break;
        }
    }
}

void RecordMigration::normalise_flip_encoding(Json& data) {
    Json* items = items_list(data);
    if (!items) return;
    for (Json& item : *items) {
        // Items with imported art keep their negative scales and flags untouched.
        if (!item.is_object() || is_imported_prefix(item_prefix(item))) continue;
        flip_negative_scale(item, "scale_x", "flip_h");
        flip_negative_scale(item, "scale_y", "flip_v");
    }
}

WingHalves RecordMigration::wing_split_sides(long long number) {
    for (const auto& [wing, halves] : WING_SPLIT_SIDES) {
        if (wing == number) return halves;
    }
    // A wing without a row in the table is taken to have both halves.
    return WingHalves::Both;
}

// Replaces each old "Wing" item with its left half, its right half or both, at the same place in
// the list. An item whose file name does not begin with "wing" stays whole.
void RecordMigration::migrate_wing_split(Json& data) {
    Json* items = items_list(data);
    if (!items) return;
    std::set<std::string> taken = taken_ids(*items);
    Json out = Json::array();
    for (Json& item : *items) {
        const std::string prefix = item.is_object() ? item_prefix(item) : std::string();
        const std::string_view file = file_name_of(prefix);
        if (!item.is_object() || item_base_type(item) != "Wing" || !file.starts_with("wing")) {
            out.push_back(std::move(item));
            continue;
        }
        std::string digits;
        for (char c : file.substr(4)) {
            // Joins the digits found after "wing": "wing0007" gives 7, and a name without digits
            // gives 0.
            if (c >= '0' && c <= '9') digits += c;
        }
        const long long number = digits_value(digits);
        const WingHalves halves = wing_split_sides(number);
        const std::string folder(folder_of(prefix));
        // A prefix without a folder must not gain a leading slash.
        const std::string stem_folder = folder.empty() ? folder : folder + "/";
        auto half = [&](const char* type, const char* code) {
            Json copy = item;
            copy["base_type"] = type;
            // Each half draws the lowest free number of its own type, so unlike the split
            // accessories the two halves may carry different numbers.
            copy["unique_id"] = lowest_free_id(type, taken);
            copy["prefix"] = stem_folder + code + four_digits(number);
            out.push_back(std::move(copy));
        };
        if (halves != WingHalves::Right) half("Wing Left", "wingl");
        if (halves != WingHalves::Left) half("Wing Right", "wingr");
    }
    *items = std::move(out);
}

void RecordMigration::migrate_armacc_split(Json& data, const RecordRuleHooks& hooks) {
    split_accessories(data, ARM_ACCESSORY_SPLIT, hooks);
}

void RecordMigration::migrate_thacc_split(Json& data, const RecordRuleHooks& hooks) {
    split_accessories(data, THIGH_ACCESSORY_SPLIT, hooks);
}

// Removes a pose's layer value from items that a pose may not layer: those that are no posable
// limb or have an owner. In the slot chain dedupe_item_ids runs earlier and clears null owners,
// without which a free limb would lose its value here.
void RecordMigration::heal_pose_z(Json& data) {
    if (!data.is_object() || data.empty()) return;
    Json* items = items_list(data);
    if (!items) return;
    for (Json& item : *items) {
        if (item.is_object() && !PoseRules::pose_z_allowed(item)) item.erase("z_prepose");
    }
}

}  // namespace pt
