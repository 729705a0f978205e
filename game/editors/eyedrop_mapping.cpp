/*
 * Does the eyedropper's arithmetic, from screen point to still pixel, from pixel to magnified
 * square, and from pointer to loupe position, with no state kept between calls.
 */
#include "game/editors/eyedrop_mapping.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

namespace {

// Unlike std::clamp, well defined when the range is inverted: the low end wins.
float keep_within(float value, float low, float high) {
    return std::max(low, std::min(value, high));
}

int pixel_index(float value, int size) {
    // NaN would pass through clamp, and casting it to int is undefined; infinities also land on 0.
    if (!std::isfinite(value)) return 0;
    const float clamped = std::clamp(value, 0.0f, static_cast<float>(size - 1));
    return static_cast<int>(clamped);
}

}  // namespace

PixelPos still_pixel_at(Vector2 screen_point, Vector2 screen_size, int still_width,
                        int still_height) {
    if (still_width <= 0 || still_height <= 0) return {};
    Vector2 p = screen_point;
    if (screen_size.x > 0.0f && screen_size.y > 0.0f) {
        p.x *= static_cast<float>(still_width) / screen_size.x;
        p.y *= static_cast<float>(still_height) / screen_size.y;
    }
    // With a 960-wide still on a 1920-wide screen, x 1001 becomes 500.5 and gives pixel 500; x
    // 1920 becomes 960 and is clamped to 959.
    return {pixel_index(std::floor(p.x), still_width), pixel_index(std::floor(p.y), still_height)};
}

RectI loupe_source(PixelPos centre, int still_width, int still_height) {
    if (still_width <= 0 || still_height <= 0) return {};
    const auto keep = [](int v, int size) {
        // Below 21 pixels clamp's range would be inverted, which is undefined, so the centre stays
        // and the intersection trims the square. At size 100, centre 3 moves to 10.
        if (size < LOUPE_SRC) return v;
        return std::clamp(v, LOUPE_HALF, size - 1 - LOUPE_HALF);
    };
    const int cx = keep(centre.x, still_width);
    const int cy = keep(centre.y, still_height);
    const RectI square{cx - LOUPE_HALF, cy - LOUPE_HALF, LOUPE_SRC, LOUPE_SRC};
    return square.intersected({0, 0, still_width, still_height});
}

Vector2 loupe_position(Vector2 pointer, Vector2 loupe_size, Vector2 design_size) {
    const float x = pointer.x - loupe_size.x / 2.0f;
    const float y = pointer.y - LOUPE_LIFT - loupe_size.y;
    return {keep_within(x, LOUPE_MARGIN, design_size.x - loupe_size.x - LOUPE_MARGIN),
            keep_within(y, LOUPE_MARGIN, design_size.y - loupe_size.y - LOUPE_MARGIN)};
}

}  // namespace pt
