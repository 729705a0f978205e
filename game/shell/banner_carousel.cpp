/*
 * Turns dot presses, drags and passing time into slide targets for a strip of pictures; each route
 * ends in show() or _wrap_forward(), the two places that change the index.
 */
#include "game/shell/banner_carousel.hpp"

#include <cmath>

namespace pt {

std::optional<BannerCarousel::Move> BannerCarousel::show(int i) {
    if (i < 0 || i >= _count) return std::nullopt;
    _index = i;
    return Move{i};
}

std::optional<BannerCarousel::Move> BannerCarousel::dot(int i) {
    auto move = show(i);
    if (move) restart_timer();
    return move;
}

// The index is 0 at once, while the strip still slides to the repeat: slide 3 with three pictures.
BannerCarousel::Move BannerCarousel::_wrap_forward() {
    _index = 0;
    return Move{_count, true};
}

std::optional<BannerCarousel::Move> BannerCarousel::step_forward() {
    if (_count < 2) return std::nullopt;
    if (_index >= _count - 1) return _wrap_forward();
    return show(_index + 1);
}

std::optional<BannerCarousel::Move> BannerCarousel::advance(double seconds) {
    _elapsed += seconds;
    if (_elapsed < INTERVAL) return std::nullopt;
    // One step per period even after a long stall; the rest of the period carries on.
    _elapsed = std::fmod(_elapsed, INTERVAL);
    return step_forward();
}

std::optional<BannerCarousel::Move> BannerCarousel::release() {
    const float swipe = _swipe;
    _swipe = 0.0f;
    // Written as a negated comparison so that a NaN swipe is refused too.
    if (!(std::fabs(swipe) > SWIPE_MIN) || _count < 1) return std::nullopt;
    std::optional<Move> move;
    if (swipe > 0.0f)
        move = show(_index > 0 ? _index - 1 : _count - 1);
    else if (_index >= _count - 1)
        move = _wrap_forward();
    else
        move = show(_index + 1);
    restart_timer();
    return move;
}

}  // namespace pt
