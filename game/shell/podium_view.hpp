#pragma once

#include "engine/core/vector2.hpp"
#include "engine/render/painter.hpp"

#include <optional>

namespace pt {

// The podium figure's zoom steps and the framing of viewing mode, as plain arithmetic over
// the figure's home placement and its drawn box (design units).
class PodiumView {
public:
    static constexpr float ZOOM_STEP = 1.12f;
    static constexpr int ZOOM_MAX_STEPS = 5;
    static constexpr float VIEW_FIT = 0.86f;
    static constexpr float VIEW_FLOOR = 0.94f;
    static constexpr double VIEW_SLIDE_SECS = 0.45;
    static constexpr float FIT_MIN = 0.05f;
    static constexpr float FIT_MAX = 4.0f;

    struct Placement {
        Vector2 position;
        Vector2 scale;
    };

    void set_home(Vector2 position, Vector2 scale) { _home = {position, scale}; }
    const Placement& home() const { return _home; }

    int zoom_level() const { return _zoom_level; }
    // Steps 0, 1, ..., 5, 0, ...; gives the new level.
    int zoom_in();
    // Home scale times the step to the power of the level.
    Vector2 zoom_scale() const;
    static float zoom_factor(int level);

    bool viewing() const { return _viewing; }
    // False when viewing mode was on already.
    bool enter_view();
    // False when it was off; gives where the figure goes home to otherwise.
    bool exit_view();
    Placement rest_placement() const { return {_home.position, zoom_scale()}; }

    // Where a figure at `position` with `scale` goes so its drawn box fills the design area;
    // none when the box has no width or no height.
    static std::optional<Placement> frame(const RectF& box, Vector2 position, Vector2 scale);
    static float fit_for(const RectF& box);

private:
    Placement _home{{0, 0}, {1, 1}};
    int _zoom_level = 0;
    bool _viewing = false;
};

}  // namespace pt
