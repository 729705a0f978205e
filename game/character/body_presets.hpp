#pragma once

#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"
#include "game/character/rule_hooks.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace pt {

// The art family of each limb piece type: its art prefix is "sprites/" + family + number.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 14> LIMB_FAMILY = {{
    {"Head", "head"},
    {"Torso", "torso"},
    {"Shoulder Right", "shoulderr"},
    {"Shoulder Left", "shoulderl"},
    {"Arm Right", "armr"},
    {"Arm Left", "arml"},
    {"Hand Right", "handr"},
    {"Hand Left", "handl"},
    {"Thigh Right", "thighr"},
    {"Thigh Left", "thighl"},
    {"Foot Right", "footr"},
    {"Foot Left", "footl"},
    {"Ear", "ear"},
    {"Ear Right", "earb"},
}};

// A named set of limb art that changes every limb at once.
struct BodyPreset {
    std::string_view name;
    // Limb piece type to limb art number.
    std::array<std::pair<std::string_view, int>, 14> limbs;
    Vector2 garment_offset;
};

inline constexpr std::array<BodyPreset, 3> BODY_PRESETS = {{
    {"Default",
     {{{"Head", 1},
       {"Torso", 1},
       {"Shoulder Right", 1},
       {"Shoulder Left", 1},
       {"Arm Right", 1},
       {"Arm Left", 1},
       {"Hand Right", 1},
       {"Hand Left", 1},
       {"Thigh Right", 1},
       {"Thigh Left", 1},
       {"Foot Right", 1},
       {"Foot Left", 1},
       {"Ear", 1},
       {"Ear Right", 1}}},
     {0.0f, 0.0f}},
    {"Cyborg",
     {{{"Head", 3},
       {"Torso", 4},
       {"Shoulder Right", 3},
       {"Shoulder Left", 3},
       {"Arm Right", 3},
       {"Arm Left", 3},
       {"Hand Right", 12},
       {"Hand Left", 12},
       {"Thigh Right", 3},
       {"Thigh Left", 3},
       {"Foot Right", 3},
       {"Foot Left", 3},
       {"Ear", 1},
       {"Ear Right", 1}}},
     {0.0f, 0.0f}},
    {"Furry",
     {{{"Head", 5},
       {"Torso", 5},
       {"Shoulder Right", 5},
       {"Shoulder Left", 5},
       {"Arm Right", 5},
       {"Arm Left", 5},
       {"Hand Right", 14},
       {"Hand Left", 14},
       {"Thigh Right", 5},
       {"Thigh Left", 5},
       {"Foot Right", 5},
       {"Foot Left", 5},
       {"Ear", 59},
       {"Ear Right", 59}}},
     {0.0f, 0.0f}},
}};

// Body presets, the heal of limbs whose art is gone, and the per-preset offsets the figure
// reads when it fits garments, head and feet to the body.
class BodyPresets {
public:
    // The data-folder art prefix of limb art `number` of a limb family ("sprites/handr0012").
    static std::string limb_art_prefix(std::string_view family, int number);
    // The family name of a limb piece type; empty for other types.
    static std::string_view limb_family_of(std::string_view base_type);

    // Points limbs whose art is missing at art number 1 of their family; returns how many.
    static int heal_missing_limbs(Json& data, const RecordRuleHooks& hooks);
    // Puts on the preset's limb art and re-syncs the gloves; true when any limb art changed.
    static bool apply_body_preset(int idx, Json& data, const RecordRuleHooks& hooks);

    // `body_preset` as a whole number, clamped to the table.
    static int current_body_preset(const Json& data);
    static int body_preset_count() { return static_cast<int>(BODY_PRESETS.size()); }
    // Zero (or empty) for an index outside the table and for offsets a preset does not hold.
    static Vector2 body_preset_offset(int idx);
    static Vector2 body_preset_head_offset(int idx);
    static Vector2 body_preset_foot_offset(int idx);
    static std::map<std::string, Vector2> body_preset_node_offsets(int idx);
};

}  // namespace pt
