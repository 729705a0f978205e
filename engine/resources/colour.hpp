#pragma once

#include "engine/core/color.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace pt {

// Colour strings: hexadecimal digits red, green, blue[, alpha], either case, with an optional
// leading "#"; six digits read as opaque. Anything else (other lengths, stray characters,
// spaces) is not a colour.
std::optional<Color> parse_colour(std::string_view text);

// Writing rounds each channel, clamped to 0..1, to the nearest of 256 steps.
std::string colour_to_hex8(const Color& colour);  // "fef3e9ff"
std::string colour_to_hex6(const Color& colour);  // "fef3e9", alpha dropped
std::string colour_to_hash(const Color& colour);  // "#fef3e9" when alpha is 1, else "#fef3e980"

// Hue, saturation and value, each 0..1 (hue 0 and 1 are both red). Greys, white and black have
// hue 0 and saturation 0.
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;

    bool operator==(const Hsv&) const = default;
};

Hsv rgb_to_hsv(const Color& colour);
Color hsv_to_rgb(const Hsv& hsv, float alpha = 1.0f);

}  // namespace pt
