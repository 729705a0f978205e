#pragma once

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pt {

struct RecordRuleHooks;

// The pattern page: the none cell, then these ids (each drawn from "sprites/patterns/<id>.png").
inline constexpr std::array<std::string_view, 30> PATTERN_IDS = {
    "stripes_h",      "stripes_h_bold", "stripes_v",
    "stripes_v_bold", "stripes_diag",   "stripes_diag_bold",
    "dots_small",     "dots_big",       "dots_grid",
    "checker",        "gingham",        "plaid",
    "zigzag",         "chevron",        "hearts",
    "stars",          "flowers",        "leaves",
    "camo",           "denim",          "metal",
    "grad_v",         "grad_h",         "grad_radial",
    "scales",         "lace",           "argyle",
    "waves",          "clouds",         "sparkle"};
inline constexpr int PATTERN_COLS = 7;
inline constexpr int PATTERN_CELLS = static_cast<int>(PATTERN_IDS.size()) + 1;
inline constexpr std::string_view PATTERN_NONE_TEX = "Textures/mainui/empty.png";
// Seconds after the last pattern colour change before the slot is saved.
inline constexpr double PATTERN_SAVE_DELAY = 0.4;

// An item's patterns, kept in `patterns` (channel -> id) and `pattern_cols` (channel -> colour
// text). The item wears the pattern of the first channel c1..c8 naming one; the editor only
// writes that channel, so an item carries at most one.
class PatternChoice {
public:
    // The channel holding the worn pattern; nothing when the item wears none.
    static std::optional<std::string> pattern_slot(const Json& item);
    // The worn pattern's colour, else the figure's default pattern colour.
    static Color pattern_colour(const Json& item);
    // The page cell showing the worn pattern: 0 (none) when there is none.
    static int worn_cell(const Json& item);
    // A press on page cell `cell` (0 none, 1..30 the ids) while `current_channel` is edited.
    // True when the item changed (the caller takes one snapshot before calling and saves
    // after); the same pattern again, none without a pattern, or a cell out of range change
    // nothing.
    static bool would_change(const Json& item, int cell, std::string_view current_channel);
    static bool choose(Json& item, int cell, std::string_view current_channel);
    // Stores the colour, alpha included, under the worn pattern's channel; false without one.
    static bool set_colour(Json& item, const Color& colour);
    // Regenerates the managed pieces of a multi-piece garment so they carry the marker's
    // pattern; other piece types need nothing.
    static void propagate(Json& record, std::string_view base_type, const RecordRuleHooks& hooks);

private:
    static std::string _target_channel(const Json& item, std::string_view current_channel);
};

}  // namespace pt
