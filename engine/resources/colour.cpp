/*
 * Converts colours between float channels, hexadecimal text and hue, saturation and value. All
 * three writers go through append_byte and to_byte, so clamping and rounding are decided in one
 * place, and parse_colour divides by the same 255 that to_byte multiplies by. The HSV pair
 * computes in double and narrows to float at the end.
 */
#include "engine/resources/colour.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int to_byte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    if (channel >= 1.0f) return 255;
    return static_cast<int>(std::lround(channel * 255.0f));
}

void append_byte(std::string& out, float channel) {
    static constexpr char HEX[] = "0123456789abcdef";
    const int byte = to_byte(channel);
    out += HEX[byte >> 4];
    out += HEX[byte & 15];
}

}  // namespace

std::optional<Color> parse_colour(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The length is 6 or 8 here, so i + 1 stays in range. "80" gives 8 * 16 + 0 = 128, stored as
    // 128 / 255, which to_byte turns back into 128.
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_digit(text[i]);
        const int low = hex_digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string colour_to_hex6(const Color& colour) {
    std::string out;
    // Leaves room for the two alpha digits that colour_to_hex8 appends to this string.
    out.reserve(8);
    append_byte(out, colour.r);
    append_byte(out, colour.g);
    append_byte(out, colour.b);
    return out;
}

std::string colour_to_hex8(const Color& colour) {
    std::string out = colour_to_hex6(colour);
    append_byte(out, colour.a);
    return out;
}

std::string colour_to_hash(const Color& colour) {
    // The test is on the float, not the rounded byte: alpha 0.999 still writes eight digits,
    // ending in "ff".
    return "#" + (colour.a >= 1.0f ? colour_to_hex6(colour) : colour_to_hex8(colour));
}

Hsv rgb_to_hsv(const Color& colour) {
    const double r = colour.r, g = colour.g, b = colour.b;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    Hsv out;
    out.v = static_cast<float>(max);
    if (delta <= 0.0 || max <= 0.0) return out;  // grey: no hue, no saturation
    out.s = static_cast<float>(delta / max);
    double h;
    if (max == r) {
        h = (g - b) / delta;
    } else if (max == g) {
        h = 2.0 + (b - r) / delta;
    } else {
        h = 4.0 + (r - g) / delta;
    }
    h /= 6.0;
    // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps
    // to 0.917.
    if (h < 0.0) h += 1.0;
    // Adding 1 to a tiny negative hue can round to exactly 1, the same red as 0.
    out.h = static_cast<float>(h >= 1.0 ? 0.0 : h);
    return out;
}

Color hsv_to_rgb(const Hsv& hsv, float alpha) {
    const double s = hsv.s > 0.0f ? std::min(static_cast<double>(hsv.s), 1.0) : 0.0;
    const double v = hsv.v;
    if (s <= 0.0) {
        const auto grey = static_cast<float>(v);
        return Color(grey, grey, grey, alpha);
    }
    // fmod keeps the sign, so -0.25 stays -0.25 and becomes 0.75 below; an infinite or NaN hue
    // counts as red.
    double h = std::isfinite(hsv.h) ? std::fmod(static_cast<double>(hsv.h), 1.0) : 0.0;
    if (h < 0.0) h += 1.0;
    h *= 6.0;
    // A hue that rounded up to 1 gives h = 6; the limit keeps the index inside the table, and f =
    // 1 then makes q equal p, which is red.
    const int sector = std::min(static_cast<int>(h), 5);
    const double f = h - sector;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    // Which of v, p, q, t each channel takes, sector by sector around the hue circle.
    const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const double* c = rgb[sector];
    return Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                 alpha);
}

}  // namespace pt
