#pragma once

#include <optional>

#include "engine/core/vector2.hpp"

namespace pt {

// Zoom of the figure in steps of 4 % of the scale it had at the first press, 18 steps each
// way. The scale is always worked out from that base, so zooming back lands on it exactly.
class FigureZoom {
public:
    static constexpr int MAX_ZOOM = 18;
    static constexpr double ZOOM_AMOUNT = 0.04;

    int zoom_step = 0;

    // Both give the new scale, or none when the step is at its limit.
    std::optional<Vector2> zoom_in(Vector2 current_scale);
    std::optional<Vector2> zoom_out(Vector2 current_scale);
    std::optional<Vector2> base_scale() const { return _base; }

private:
    std::optional<Vector2> _apply(Vector2 current_scale, int delta);
    std::optional<Vector2> _base;
};

}  // namespace pt
