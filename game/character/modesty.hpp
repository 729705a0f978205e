#pragma once

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"
#include "game/character/rule_hooks.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace pt {

// Piece types a record always holds at least one item of.
inline constexpr std::array<std::string_view, 2> CENSOR_REQUIRED_TYPES = {"Shirt", "Pants"};
// Piece types whose guarded colours keep their distance from the skin tone.
inline constexpr std::array<std::string_view, 5> CENSOR_COLOUR_TYPES = {
    "Shirt", "Pants", "Pant Right", "Pant Left", "Pant Belt"};
inline constexpr double CENSOR_SKIN_MIN_DIST = 0.04;
// The packaged pieces put on when a required type is missing.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> CENSOR_DEFAULTS = {
    {{"Shirt", "data/Shirts/shirt_0002"}, {"Pants", "data/Pant/pants_0001"}}};
inline constexpr std::string_view DEFAULT_SKIN_TONE = "fef3e9";

// The modesty rule: every character wears a shirt and pants whose colours never pass for skin.
class Modesty {
public:
    // Adds a missing shirt or pants, heals missing limbs, re-syncs the garment pieces and moves
    // the guarded garment colours away from the skin tone. Saves nothing.
    static void ensure_censor_essentials(Json& data, const RecordRuleHooks& hooks);
    // Deleting this item would leave the record without a shirt or without pants.
    static bool censor_blocks_delete(std::string_view unique_id, const Json& data);
    static bool censor_colour_blocked(const Color& colour, const Json& data);
    static bool censor_colour_blocked(std::string_view colour, const Json& data);
    // The colour, opaque, its value stepped away from the skin tone until it passes.
    static Color censor_fix_colour(const Color& colour, const Json& data);
    static std::string censor_fix_colour(std::string_view colour, const Json& data);
    // `skin_c1`, else the `c1` of "Head_1", else DEFAULT_SKIN_TONE.
    static std::string skin_tone_of(const Json& data);

    // RGB distance, alpha left out.
    static double colour_distance(const Color& a, const Color& b);
};

}  // namespace pt
