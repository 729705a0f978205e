/*
 * Works out the fade and turn of a loading indicator and the look of tap ripples, purely from the
 * times and steps that callers pass in.
 */
#include "game/shell/busy_spinner.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pt {

void BusySpinner::show(std::int64_t now_ms) {
    // Only the first of overlapping requests stamps the time. The opening opacity never dims a
    // spinner that is still fading out.
    if (_count == 0) {
        _shown_ms = now_ms;
        _opacity = std::max(_opacity, OPENING_ALPHA);
    }
    ++_count;
}

void BusySpinner::hide() {
    if (_count > 0) --_count;
}

bool BusySpinner::busy(std::int64_t now_ms) const {
    return _count > 0 || now_ms - _shown_ms < MIN_VISIBLE_MS;
}

void BusySpinner::advance(double delta, std::int64_t now_ms) {
    _phase = std::fmod(_phase + delta * SPEED, 2.0 * std::numbers::pi);
    if (busy(now_ms)) {
        _opacity = float(std::min(1.0, _opacity + delta / FADE_IN));
    } else {
        _opacity = float(std::max(0.0, _opacity - delta / FADE_OUT));
    }
}

bool BusySpinner::idle(std::int64_t now_ms) const {
    return !busy(now_ms) && _opacity <= 0.001f;
}

TapRipple::Look TapRipple::look() const {
    const double k = std::clamp(t / LIFE, 0.0, 1.0);
    // Cubic ease-out: at half of LIFE, k is 0.5 and e is 0.875, giving radius 30.875, width 1.9375
    // and opacity 0.275.
    const double e = 1.0 - std::pow(1.0 - k, 3.0);
    return {float(R_START + (R_END - R_START) * e), float(5.0 - 3.5 * e), float((1.0 - k) * ALPHA)};
}

void TapRipples::advance(double delta) {
    for (TapRipple& r : _list) r.t += delta;
    std::erase_if(_list, [](const TapRipple& r) { return r.t >= TapRipple::LIFE; });
}

}  // namespace pt
