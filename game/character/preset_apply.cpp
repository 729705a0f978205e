// Applying a premade character to the active record, whole or by copy scope.
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"

#include <array>
#include <set>
#include <string>

namespace pt {

namespace {

std::set<std::string> unique_ids_of(const Json& items) {
    std::set<std::string> ids;
    for (const Json& item : items) {
        if (item.is_object()) ids.insert(get_string(item, "unique_id"));
    }
    return ids;
}

// The groups of `groups` that are non-empty lists naming only ids of `side`.
void keep_groups_within(const Json& groups, const std::set<std::string>& side, Json& out) {
    if (!groups.is_array()) return;
    for (const Json& group : groups) {
        if (!group.is_array() || group.empty()) continue;
        // One member from outside, or one that is not text, drops the whole group; it is not
        // shortened to the members that remain.
        bool inside = true;
        for (const Json& member : group) {
            if (!member.is_string() || !side.contains(member.get<std::string>())) inside = false;
        }
        if (inside) out.push_back(group);
    }
}

// Writes by key, so when two calls share `out`, a clip from the later call replaces one of the
// same id from the earlier call.
void keep_clips_from(const Json& clips, const std::set<std::string>& side, Json& out) {
    if (!clips.is_object()) return;
    for (auto it = clips.begin(); it != clips.end(); ++it) {
        if (side.contains(it.key())) out[it.key()] = it.value();
    }
}

// Each item brought in takes the colours of the first previous item of its piece type.
void keep_previous_colours(Json& brought, const Json& previous) {
    for (Json& item : brought) {
        if (!item.is_object()) continue;
        const std::string type = item_base_type(item);
        const Json* source = nullptr;
        for (const Json& old : previous) {
            if (old.is_object() && item_base_type(old) == type) {
                source = &old;
                break;
            }
        }
        // With no earlier item of this type there is nothing to keep, and the item stays in the
        // preset's colours.
        if (source == nullptr) continue;
        for (std::string_view key : ITEM_COLOUR_KEYS) {
            const Json* colour = find_member(*source, key);
            // A colour the earlier item lacks does not fall back to the preset's: "c_line" becomes
            // "000000" and the other keys "ffffff".
            item[std::string(key)] =
                colour != nullptr ? *colour : Json(key == "c_line" ? "000000" : "ffffff");
        }
    }
}

}  // namespace

// "ALL" replaces the record, "HAIR" only the hair types, and other modes only the clothes types.
// Items that stay come first in the list, those brought in after them. An unknown preset name
// changes nothing.
void GameManager::apply_preset(std::string_view preset_name, std::string_view mode,
                               bool copy_colors) {
    if (find_member(premade_presets, preset_name) == nullptr) return;
    Json preset = preset_as_save(preset_name);
    if (!current_character_data.is_object()) current_character_data = Json::object();
    // A copy, because the record may be emptied below while its old items are still needed for
    // their colours.
    const Json previous = record_items(current_character_data);
    const Json& preset_items = record_items(preset);
    Json brought = Json::array();
    Json items = Json::array();

    if (mode == "ALL") {
        const Json* version = find_member(current_character_data, "schema_version");
        // Copied by value before the record is replaced, since `version` points into it. The
        // record keeps its own version number, not the preset's.
        const Json kept_version = version != nullptr ? *version : Json(SAVE_SCHEMA_VERSION);
        current_character_data = Json::object();
        for (auto it = preset.begin(); it != preset.end(); ++it) {
            if (it.key() == "items" || it.key() == "schema_version") continue;
            current_character_data[it.key()] = it.value();
        }
        current_character_data["schema_version"] = kept_version;
        brought = preset_items;
    } else {
        const std::set<std::string> scope = scope_types(mode == "HAIR" ? "hair" : "clothes");
        for (const Json& item : previous) {
            if (!scope.contains(item_base_type(item))) items.push_back(item);
        }
        for (const Json& item : preset_items) {
            if (item.is_object() && scope.contains(item_base_type(item))) brought.push_back(item);
        }
        // Taken while the two sides are still apart, so a group that linked a kept item with a
        // replaced one fits neither side and goes.
        const std::set<std::string> kept_ids = unique_ids_of(items);
        const std::set<std::string> brought_ids = unique_ids_of(brought);
        Json groups = Json::array();
        keep_groups_within(get_array(current_character_data, "linked_groups"), kept_ids, groups);
        keep_groups_within(get_array(preset, "linked_groups"), brought_ids, groups);
        current_character_data["linked_groups"] = std::move(groups);
        Json clips = Json::object();
        keep_clips_from(get_object(current_character_data, "clips"), kept_ids, clips);
        keep_clips_from(get_object(preset, "clips"), brought_ids, clips);
        // An empty result is stored only over clips the record already had, so a record without
        // the key does not gain one.
        if (!clips.empty() || current_character_data.contains("clips")) {
            current_character_data["clips"] = std::move(clips);
        }
    }

    // Must come before the loop below, which moves the items out of `brought`.
    if (!copy_colors) keep_previous_colours(brought, previous);
    for (Json& item : brought) items.push_back(std::move(item));
    current_character_data["items"] = std::move(items);

    // The syncs run on the merged list once its colours are settled, because `true` also refreshes
    // the pieces' colours from their marker.
    sync_pants_pieces(current_character_data, true);
    sync_sleeves_pieces(current_character_data, true);
    sync_gloves_pieces(current_character_data, true);
    sync_socks_pieces(current_character_data, true);
    ensure_censor_essentials(current_character_data);
    enforce_garment_floors(current_character_data);
    // Saved last, so the slot receives the record after the syncs, the modesty rule and the
    // garment floors.
    save_current_slot();
}

}  // namespace pt
