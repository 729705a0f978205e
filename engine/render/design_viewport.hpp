#pragma once

#include "engine/core/transform2d.hpp"
#include "engine/core/vector2.hpp"

namespace pt {

// How the design area (1920 x 1080 units) fits a window: scaled to fit whole, the visible area
// measured in design units, and the margin left over on each side of the axis with room.
struct DesignViewport {
    static constexpr Vector2 DESIGN_SIZE{1920.0f, 1080.0f};

    Vector2 window_pixels{DESIGN_SIZE};
    Vector2 design{DESIGN_SIZE};
    float scale = 1.0f;            // window pixels per design unit
    Vector2 visible{DESIGN_SIZE};  // window size in design units
    Vector2 pad{};                 // whole units, never negative

    static DesignViewport fit(Vector2 window_pixels, Vector2 design = DESIGN_SIZE);

    // Screen coordinates (design units from the window's top-left) to window pixels: what
    // overlay canvas layers use.
    Transform2D screen_to_pixels() const { return Transform2D::diag(scale, scale); }
    // The main canvas with its origin at `origin` (pad, to centre the design area).
    Transform2D canvas_to_pixels(Vector2 origin) const {
        return screen_to_pixels() * Transform2D::translation(origin);
    }
    // A window pixel (mouse, touch) in screen coordinates.
    Vector2 pixels_to_screen(Vector2 p) const { return p / scale; }
};

}  // namespace pt
