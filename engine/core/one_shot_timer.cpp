/*
 * Two timers behind one interface: one counts down by steps fed to it by hand, the other holds the
 * id of a timer registered with the scene tree and lets the frame loop fire it. Both clear their
 * running state before calling back, so the callback may start the timer again.
 */
#include "engine/core/one_shot_timer.hpp"

#include "engine/core/scene_tree.hpp"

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
    // Ten steps of 0.1 leave about 1.4e-16 of a 1.0 wait; that is within the epsilon, so the tenth
    // step fires.
    if (_remaining > TIME_EPSILON) return;
    _running = false;
    if (_on_timeout) _on_timeout();
}

SceneTreeTimer::SceneTreeTimer(SceneTree& tree, double seconds, std::function<void()> on_timeout)
    : _tree(tree), _wait(seconds), _on_timeout(std::move(on_timeout)) {}

SceneTreeTimer::~SceneTreeTimer() {
    stop();
}

void SceneTreeTimer::start() {
    // Cancels the earlier registration, so a restart does not leave two pending.
    stop();
    _id = _tree.create_timer(_wait, [this] {
        _id = 0;
        if (_on_timeout) _on_timeout();
    });
}

void SceneTreeTimer::stop() {
    if (_id == 0) return;
    _tree.cancel_timer(_id);
    _id = 0;
}

bool SceneTreeTimer::is_running() const {
    return _id != 0;
}

OneShotTimerFactory SceneTreeTimer::factory(SceneTree& tree) {
    return [&tree](double seconds, std::function<void()> on_timeout) {
        return std::unique_ptr<OneShotTimer>(
            std::make_unique<SceneTreeTimer>(tree, seconds, std::move(on_timeout)));
    };
}

}  // namespace pt
