/*
 * Swaps the art prefixes of limb items in a character record, either to the numbers of a chosen
 * preset row or, for limbs whose art is gone, back to number 1. Both paths find an item's family
 * from its base type, build a prefix from family and number, and write it only when its "_c1.png"
 * exists. The index in use is kept in the record under "body_preset", and current_body_preset
 * reads it back.
 */
#include "game/character/body_presets.hpp"

#include "engine/resources/json_value.hpp"
#include "game/character/garments.hpp"
#include "game/character/record_rules.hpp"
#include "game/character/rule_text.hpp"

#include <algorithm>

namespace pt {

namespace {

bool in_table(int idx) {
    return idx >= 0 && idx < BodyPresets::body_preset_count();
}

// Returns 0 for a type the row does not list. That works as "no entry" because the art numbers in
// the table start at 1.
int preset_number(const BodyPreset& preset, std::string_view base_type) {
    for (const auto& [type, number] : preset.limbs) {
        if (type == base_type) return number;
    }
    return 0;
}

}  // namespace

std::string BodyPresets::limb_art_prefix(std::string_view family, int number) {
    return packaged_path("sprites/" + std::string(family) + four_digits(number));
}

std::string_view BodyPresets::limb_family_of(std::string_view base_type) {
    for (const auto& [type, family] : LIMB_FAMILY) {
        if (type == base_type) return family;
    }
    return {};
}

int BodyPresets::heal_missing_limbs(Json& data, const RecordRuleHooks& hooks) {
    if (!data.is_object() || data.empty()) return 0;
    Json* items = find_member(data, "items");
    if (!items || !items->is_array()) return 0;
    int healed = 0;
    for (Json& item : *items) {
        if (!item.is_object()) continue;
        const std::string_view family = limb_family_of(item_base_type(item));
        if (family.empty()) continue;
        const std::string prefix = item_prefix(item);
        // Left alone are limbs with no prefix, imported art and art that is still there.
        if (prefix.empty() || is_imported_prefix(prefix) || hooks.has_art(prefix)) continue;
        const std::string first = limb_art_prefix(family, 1);
        if (!hooks.exists(first + "_c1.png")) continue;
        item["prefix"] = first;
        ++healed;
    }
    // A healed limb wears number 1, as in row 0, so the record no longer claims another preset.
    if (healed > 0) data["body_preset"] = 0;
    return healed;
}

bool BodyPresets::apply_body_preset(int idx, Json& data, const RecordRuleHooks& hooks) {
    if (!in_table(idx) || !data.is_object() || data.empty()) return false;
    const BodyPreset& preset = BODY_PRESETS[static_cast<std::size_t>(idx)];
    bool changed = false;
    Json* items = find_member(data, "items");
    if (items && items->is_array()) {
        for (Json& item : *items) {
            if (!item.is_object()) continue;
            const std::string type = item_base_type(item);
            const std::string_view family = limb_family_of(type);
            const int number = preset_number(preset, type);
            if (family.empty() || number == 0) continue;
            const std::string prefix = limb_art_prefix(family, number);
            // Missing art leaves the limb as it was, so a preset can be put on in part.
            if (!hooks.exists(prefix + "_c1.png") || item_prefix(item) == prefix) continue;
            item["prefix"] = prefix;
            changed = true;
        }
    }
    // Recorded even when no limb changed, so the index follows the choice and not the result.
    data["body_preset"] = idx;
    Garments::sync_gloves_pieces(data, hooks, false);
    return changed;
}

int BodyPresets::current_body_preset(const Json& data) {
    return std::clamp(get_int(data, "body_preset", 0), 0, body_preset_count() - 1);
}

Vector2 BodyPresets::body_preset_offset(int idx) {
    return in_table(idx) ? BODY_PRESETS[static_cast<std::size_t>(idx)].garment_offset : Vector2{};
}

// No preset moves the head, the feet or single limb nodes.
Vector2 BodyPresets::body_preset_head_offset(int) {
    return {};
}

Vector2 BodyPresets::body_preset_foot_offset(int) {
    return {};
}

std::map<std::string, Vector2> BodyPresets::body_preset_node_offsets(int) {
    return {};
}

}  // namespace pt
