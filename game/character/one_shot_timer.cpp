#include "game/character/one_shot_timer.hpp"

#include <utility>

namespace pt {

namespace {
// Sums of short steps drift below the wait by a rounding error; that still counts as run out.
constexpr double TIME_EPSILON = 1e-9;
}  // namespace

ManualTimer::ManualTimer(double seconds, std::function<void()> on_timeout)
    : _wait(seconds), _on_timeout(std::move(on_timeout)) {}

void ManualTimer::start() {
    _remaining = _wait;
    _running = true;
}

void ManualTimer::stop() {
    _running = false;
}

void ManualTimer::advance(double seconds) {
    if (!_running) return;
    _remaining -= seconds;
    if (_remaining > TIME_EPSILON) return;
    _running = false;
    if (_on_timeout) _on_timeout();
}

}  // namespace pt
