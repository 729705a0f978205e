/*
 * Turns zoom presses into a scale computed from a stored base and a step count.
 */
#include "game/customiser/figure_zoom.hpp"

namespace pt {

std::optional<Vector2> FigureZoom::zoom_in(Vector2 current_scale) {
    return _apply(current_scale, 1);
}

std::optional<Vector2> FigureZoom::zoom_out(Vector2 current_scale) {
    return _apply(current_scale, -1);
}

std::optional<Vector2> FigureZoom::_apply(Vector2 current_scale, int delta) {
    if (!_base) _base = current_scale;
    const int next = zoom_step + delta;
    // A refused press leaves zoom_step as it was.
    if (next > MAX_ZOOM || next < -MAX_ZOOM) return std::nullopt;
    zoom_step = next;
    // Step 3 gives 1.12 and step -18 gives 0.28, so the factor stays above zero.
    const float factor = float(1.0 + zoom_step * ZOOM_AMOUNT);
    return Vector2{_base->x * factor, _base->y * factor};
}

}  // namespace pt
