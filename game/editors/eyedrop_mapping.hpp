#pragma once

#include "engine/core/vector2.hpp"
#include "engine/render/image.hpp"

namespace pt {

inline constexpr int LOUPE_SRC = 21;
inline constexpr int LOUPE_HALF = LOUPE_SRC / 2;
// Gap between the loupe's bottom edge and the pointer, and the loupe's margin inside the
// design area, in design units.
inline constexpr float LOUPE_LIFT = 70.0f;
inline constexpr float LOUPE_MARGIN = 8.0f;

struct PixelPos {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPos&) const = default;
};

// The still's pixel under a screen point: scaled by the still's pixel size over the visible
// screen size (when both sides of that size are positive), cut to whole pixels and clamped
// into the still. (0, 0) without a still.
PixelPos still_pixel_at(Vector2 screen_point, Vector2 screen_size, int still_width,
                        int still_height);

// The square the loupe magnifies around a pixel: 21 by 21, its centre kept 10 pixels inside
// every edge of the still. A still narrower or lower than that gives the square cut to the
// still; no still gives an empty rectangle.
RectI loupe_source(PixelPos centre, int still_width, int still_height);

// The loupe's top-left corner in design units: centred over the pointer, its bottom edge 70
// units above it, then kept 8 units inside the design area.
Vector2 loupe_position(Vector2 pointer, Vector2 loupe_size, Vector2 design_size);

}  // namespace pt
