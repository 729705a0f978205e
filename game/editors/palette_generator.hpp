#pragma once

#include "engine/core/color.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace pt {

inline constexpr int PALETTE_COLS = 12;
inline constexpr int PALETTE_ROWS = 8;
inline constexpr int PALETTE_SLOTS = PALETTE_COLS * PALETTE_ROWS;
inline constexpr std::array<float, 7> RAINBOW_HUES = {0.0f, 0.083f, 0.15f, 0.33f,
                                                      0.6f, 0.7f,   0.82f};
inline constexpr std::array<std::string_view, 7> RAINBOW_NAMES = {
    "RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "INDIGO", "VIOLET"};
inline constexpr std::array<std::pair<std::string_view, float>, 8> PALETTE_HUE_MAP = {{
    {"Red", 0.0f},
    {"Orange", 0.08f},
    {"Yellow", 0.16f},
    {"Green", 0.33f},
    {"Cyan", 0.5f},
    {"Blue", 0.66f},
    {"Purple", 0.75f},
    {"Pink", 0.83f},
}};
// The built-in rows of the palette chooser, id and caption, in list order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 11> DEFAULT_PALETTES = {{
    {"Patterns", "Patterns"},
    {"Skin Tones", "Skin Tones"},
    {"Rainbow", "Rainbow Colors"},
    {"Red", "Red Palette"},
    {"Orange", "Orange Palette"},
    {"Yellow", "Yellow Palette"},
    {"Green", "Green Palette"},
    {"Cyan", "Cyan Palette"},
    {"Blue", "Blue Palette"},
    {"Purple", "Purple Palette"},
    {"Pink", "Pink Palette"},
}};
inline constexpr std::string_view CUSTOM_PALETTE = "Custom";
inline constexpr std::string_view PATTERNS_PALETTE = "Patterns";
// Pages of a player's palette in the palettes tab.
inline constexpr int PLAYER_PALETTE_PAGES = 5;

// Exact comparison: "Red" is a built-in id, "red" is not.
bool is_default_palette_id(std::string_view id);

// The generated palettes of the palettes tab: "Skin Tones", "Rainbow", the eight hue palettes
// and "Custom" around the hue of a typed colour. Pages count from 0; cells run 0..95 in reading
// order, from the top-left to the bottom-right corner of a 12 by 8 grid.
class PaletteGenerator {
public:
    // 7 for "Rainbow", 5 for "Skin Tones", 3 for every other generated mode (and "Patterns").
    static int page_count(std::string_view mode);
    // Opaque; `custom_base` drives "Custom". An unknown mode is generated around hue 0.
    static Color colour(std::string_view mode, int page, int cell,
                        const Color& custom_base = Color::white());
    // "RED PALETTE\n1 / 3", "SKIN TONES\n2 / 5", "BLUE\n5 / 7" (the Rainbow page's own name).
    static std::string label(std::string_view mode, int page);
};

}  // namespace pt
