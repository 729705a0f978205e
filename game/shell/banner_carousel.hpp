#pragma once

#include "engine/core/color.hpp"

#include <optional>

namespace pt {

// The banner carousel's state: which picture shows, the swipe being dragged and the time to
// the next automatic step. Time reaches it through advance(); it says where the strip of
// slides goes, in multiples of the banner's width, and the screen runs the tween.
//
// The strip holds the pictures and then the first one again, so the automatic step from the
// last picture slides on to the repeat and then jumps back to the start unseen: the carousel
// always moves left on its own.
class BannerCarousel {
public:
    static constexpr double INTERVAL = 5.0;
    static constexpr float SWIPE_MIN = 60.0f;
    static constexpr double SLIDE_SECS = 0.45;
    static constexpr Color DOT_DIM{0.45f, 0.45f, 0.5f, 1.0f};

    struct Move {
        int slide;               // the slide the strip tweens to (strip x = -slide x width)
        bool snap_home = false;  // afterwards set the strip to 0 at once
    };

    explicit BannerCarousel(int pictures = 3) : _count(pictures) {}

    int index() const { return _index; }
    int picture_count() const { return _count; }

    // Shows picture i; none for an index outside the pictures.
    std::optional<Move> show(int i);
    // A dot press: shows its picture and restarts the period.
    std::optional<Move> dot(int i);
    // The automatic step; none with fewer than two pictures.
    std::optional<Move> step_forward();

    // Passes time; gives the automatic step when the period ran out.
    std::optional<Move> advance(double seconds);
    void restart_timer() { _elapsed = 0.0; }
    double elapsed() const { return _elapsed; }

    // Horizontal drag while the finger is down on the banner.
    void drag(float dx) { _swipe += dx; }
    float swipe_accum() const { return _swipe; }
    // The end of a drag: past the threshold a step back (drag right) or forward (drag left),
    // and the period restarts.
    std::optional<Move> release();

    Color dot_colour(int dot) const { return dot == _index ? Color{1, 1, 1, 1} : DOT_DIM; }

private:
    Move _wrap_forward();

    int _count;
    int _index = 0;
    float _swipe = 0.0f;
    double _elapsed = 0.0;
};

}  // namespace pt
