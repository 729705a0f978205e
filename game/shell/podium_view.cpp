/*
 * Keeps the zoom level and viewing flag next to the home placement; the framing functions are
 * static and leave that state alone.
 */
#include "game/shell/podium_view.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

namespace {
constexpr Vector2 DESIGN{1920.0f, 1080.0f};
}

int PodiumView::zoom_in() {
    _zoom_level = (_zoom_level + 1) % (ZOOM_MAX_STEPS + 1);
    return _zoom_level;
}

float PodiumView::zoom_factor(int level) {
    return float(std::pow(double(ZOOM_STEP), double(level)));
}

Vector2 PodiumView::zoom_scale() const {
    // Scales from home rather than from the current scale, so steps never compound: level 2 is
    // always home times 1.2544.
    return _home.scale * zoom_factor(_zoom_level);
}

bool PodiumView::enter_view() {
    if (_viewing) return false;
    _viewing = true;
    return true;
}

bool PodiumView::exit_view() {
    if (!_viewing) return false;
    _viewing = false;
    return true;
}

float PodiumView::fit_for(const RectF& box) {
    // Needs positive sizes, which frame checks first. A 400 by 800 box gives min(4.128, 1.161), so
    // height decides.
    const float fit = std::min(DESIGN.x * VIEW_FIT / box.size.x, DESIGN.y * VIEW_FIT / box.size.y);
    return std::clamp(fit, FIT_MIN, FIT_MAX);
}

std::optional<PodiumView::Placement> PodiumView::frame(const RectF& box, Vector2 p, Vector2 scale) {
    // A NaN size fails both comparisons and is refused with the empty boxes.
    if (!(box.size.x > 0.0f) || !(box.size.y > 0.0f)) return std::nullopt;
    const float fit = fit_for(box);
    const float centre_x = p.x + (box.position.x + box.size.x * 0.5f - p.x) * fit;
    const float bottom = p.y + (box.position.y + box.size.y - p.y) * fit;
    // The two lines above scale the box about p; this shift then puts its centre at x 960 and its
    // bottom at y 1015.2.
    const Vector2 target = p + Vector2{DESIGN.x * 0.5f - centre_x, DESIGN.y * VIEW_FLOOR - bottom};
    return Placement{target, scale * fit};
}

}  // namespace pt
