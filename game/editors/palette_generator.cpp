/*
 * Computes the colours and captions of the generated palettes from a mode, a page and a cell,
 * without stored state. A cell's column and row become two fractions from 0 to 1, which steer hue,
 * saturation and brightness. Pages and cells out of range are clamped to the nearest valid one,
 * which also keeps the rainbow table lookups in bounds.
 */
#include "game/editors/palette_generator.hpp"

#include "engine/resources/colour.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pt {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

std::string upper(std::string_view text) {
    std::string out(text);
    // Without the unsigned cast a negative char would be undefined behaviour in toupper.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

float base_hue(std::string_view mode, const Color& custom_base) {
    // Only the hue of the custom colour is used; its saturation and brightness do not affect the
    // palette.
    if (mode == CUSTOM_PALETTE) return rgb_to_hsv(custom_base).h;
    for (const auto& [name, hue] : PALETTE_HUE_MAP) {
        if (name == mode) return hue;
    }
    return 0.0f;
}

}  // namespace

bool is_default_palette_id(std::string_view id) {
    return std::any_of(DEFAULT_PALETTES.begin(), DEFAULT_PALETTES.end(),
                       [&](const auto& row) { return row.first == id; });
}

int PaletteGenerator::page_count(std::string_view mode) {
    if (mode == "Rainbow") return static_cast<int>(RAINBOW_HUES.size());
    if (mode == "Skin Tones") return 5;
    return 3;
}

Color PaletteGenerator::colour(std::string_view mode, int page, int cell,
                               const Color& custom_base) {
    page = std::clamp(page, 0, page_count(mode) - 1);
    cell = std::clamp(cell, 0, PALETTE_SLOTS - 1);
    // Dividing by one less than the count makes the last column and row reach exactly 1. Cell 14
    // is column 2, row 1: 2/11 and 1/7.
    const float cf = static_cast<float>(cell % PALETTE_COLS) / (PALETTE_COLS - 1);
    const float rf = static_cast<float>(cell / PALETTE_COLS) / (PALETTE_ROWS - 1);
    Hsv hsv;
    if (mode == "Skin Tones") {
        // The 4 is the last skin tone page, so it must follow `page_count`. That page runs from
        // brightness 0.42 down to 0.12.
        const float pf = static_cast<float>(page) / 4.0f;
        const float top = lerp(1.0f, 0.42f, pf);
        const float bottom = lerp(0.72f, 0.12f, pf);
        hsv.v = lerp(top, bottom, rf);
        hsv.h = lerp(0.085f, 0.03f, cf);
        hsv.s = std::clamp(lerp(0.16f, 0.5f, cf) + 0.12f * pf, 0.0f, 1.0f);
    } else {
        if (mode == "Rainbow") {
            hsv.h = RAINBOW_HUES[static_cast<size_t>(page)];
        } else {
            // The middle page has the plain hue, its neighbours lie 0.03 to either side. Red's
            // first page gives -0.03, which the floor below wraps to 0.97.
            const float hue = base_hue(mode, custom_base) + static_cast<float>(page - 1) * 0.03f;
            hsv.h = hue - std::floor(hue);
        }
        hsv.s = lerp(0.25f, 1.0f, cf);
        hsv.v = lerp(1.0f, 0.18f, rf);
    }
    return hsv_to_rgb(hsv, 1.0f);
}

std::string PaletteGenerator::label(std::string_view mode, int page) {
    const int count = page_count(mode);
    page = std::clamp(page, 0, count - 1);
    std::string title;
    if (mode == "Rainbow") {
        title = RAINBOW_NAMES[static_cast<size_t>(page)];
    } else if (mode == "Skin Tones" || mode == CUSTOM_PALETTE) {
        title = upper(mode);
    } else {
        title = upper(mode) + " PALETTE";
    }
    return title + "\n" + std::to_string(page + 1) + " / " + std::to_string(count);
}

}  // namespace pt
