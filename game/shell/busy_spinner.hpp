#pragma once

#include "engine/core/vector2.hpp"

#include <cstdint>
#include <vector>

namespace pt {

// The busy spinner's timing: a count of outstanding requests, the time the count last left
// 0, and the opacity and phase it moves through frame by frame. Time comes in as arguments.
class BusySpinner {
public:
    static constexpr double SPEED = 4.2;   // radians per second
    static constexpr double SWEEP = 0.72;  // of a full turn
    static constexpr double FADE_IN = 0.12;
    static constexpr double FADE_OUT = 0.25;
    static constexpr std::int64_t MIN_VISIBLE_MS = 280;
    static constexpr float OPENING_ALPHA = 0.35f;

    void show(std::int64_t now_ms);
    void hide();
    void clear() { _count = 0; }
    bool is_loading() const { return _count > 0; }
    int count() const { return _count; }
    // Busy: a request is out, or the least visible time since the showing has not passed.
    bool busy(std::int64_t now_ms) const;
    void advance(double delta, std::int64_t now_ms);
    // Nothing to draw and nothing pending.
    bool idle(std::int64_t now_ms) const;

    float opacity() const { return _opacity; }
    double phase() const { return _phase; }

private:
    int _count = 0;
    std::int64_t _shown_ms = -MIN_VISIBLE_MS;
    float _opacity = 0;
    double _phase = 0;
};

// One press ripple and how it looks at its age.
struct TapRipple {
    static constexpr double LIFE = 0.34;
    static constexpr float R_START = 9;
    static constexpr float R_END = 34;
    static constexpr float ALPHA = 0.55f;

    Vector2 pos;
    double t = 0;

    struct Look {
        float radius, width, opacity;
    };
    Look look() const;
};

// Ripples alive, oldest first.
class TapRipples {
public:
    void add(Vector2 at) { _list.push_back({at, 0.0}); }
    void advance(double delta);
    bool empty() const { return _list.empty(); }
    const std::vector<TapRipple>& list() const { return _list; }

private:
    std::vector<TapRipple> _list;
};

}  // namespace pt
