/*
 * Plain geometry with no state: hit tests on characters, and clamps that keep points and popups
 * within bounds.
 */
#include "game/studio/stage_pick.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

bool StagePick::char_hit(Vector2 pos, Vector2 figure, float scale_x) {
    // Taking the size of the scale makes mirrored figures hit alike. The floor keeps a box at
    // least 230 * 0.05 = 11.5 units to either side.
    const float s = std::max(std::abs(scale_x), MIN_HIT_SCALE);
    const Vector2 d = pos - figure;
    return std::abs(d.x) <= HIT_HALF_WIDTH * s && d.y >= -HIT_UP * s && d.y <= HIT_DOWN * s;
}

int StagePick::pick(const std::vector<Figure>& figures, Vector2 pos) {
    int best = -1;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (!char_hit(pos, figures[i].position, figures[i].scale_x)) continue;
        if (best < 0 || figures[i].position.y > figures[std::size_t(best)].position.y)
            best = int(i);
    }
    return best;
}

Vector2 StagePick::clamp_stage_point(Vector2 p, RectF visible) {
    const Vector2 lo = visible.position + Vector2{STAGE_KEEP_INSET, STAGE_KEEP_INSET};
    const Vector2 hi = visible.end() - Vector2{STAGE_KEEP_INSET, STAGE_KEEP_INSET};
    // std::clamp needs its low bound at or below its high one, which a small rectangle would
    // break.
    if (hi.x <= lo.x || hi.y <= lo.y) return p;
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

Vector2 StagePick::clamp_in_area(Vector2 pos, Vector2 size, Vector2 area) {
    const Vector2 limit = area - size;
    return {std::clamp(pos.x, 0.0f, std::max(0.0f, limit.x)),
            std::clamp(pos.y, 0.0f, std::max(0.0f, limit.y))};
}

Vector2 StagePick::spawn_position(int n) {
    // Four places repeat: n = 5 gives x = 800. Adding 4 before the second remainder keeps a
    // negative n in range, so -1 gives place 3, x = 1440.
    return {480.0f + float(((n % 4) + 4) % 4) * 320.0f, 640.0f};
}

Vector2 StagePick::popup_beside(Vector2 figure, float scale_x, Vector2 popup, Vector2 area) {
    const float reach = HIT_HALF_WIDTH * std::max(std::abs(scale_x), MIN_HIT_SCALE) + POPUP_GAP;
    float x = figure.x + reach;
    // At x = 1000 and scale 1 the reach is 270. A popup 400 wide in an area of 1600 would end at
    // 1670, so it goes to 330.
    if (x + popup.x > area.x) x = figure.x - reach - popup.x;
    return clamp_in_area({x, figure.y - popup.y / 2}, popup, area);
}

}  // namespace pt
