#include "engine/render/design_viewport.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

DesignViewport DesignViewport::fit(Vector2 window_pixels, Vector2 design) {
    DesignViewport v;
    v.window_pixels = window_pixels;
    v.design = design;
    if (window_pixels.x <= 0 || window_pixels.y <= 0 || design.x <= 0 || design.y <= 0) return v;
    v.scale = std::min(window_pixels.x / design.x, window_pixels.y / design.y);
    v.visible = window_pixels / v.scale;
    // The axis that fits exactly is the design size; rounding must not leave a sliver.
    if (std::fabs(v.visible.x - design.x) < 1e-3f) v.visible.x = design.x;
    if (std::fabs(v.visible.y - design.y) < 1e-3f) v.visible.y = design.y;
    v.pad = {std::floor(std::max(0.0f, (v.visible.x - design.x) * 0.5f)),
             std::floor(std::max(0.0f, (v.visible.y - design.y) * 0.5f))};
    return v;
}

}  // namespace pt
