#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace pt {

// A timer that fires once on the main loop after its wait, unless stopped first.
// start() while running restarts the wait from the full length.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool is_running() const = 0;
};

// Makes a timer with its wait in seconds and what it calls when the wait runs out.
using OneShotTimerFactory =
    std::function<std::unique_ptr<OneShotTimer>(double seconds, std::function<void()> on_timeout)>;

// A timer driven by hand: advance() moves its clock on. Used where no frame loop runs it.
class ManualTimer final : public OneShotTimer {
public:
    ManualTimer(double seconds, std::function<void()> on_timeout);

    void start() override;
    void stop() override;
    bool is_running() const override { return _running; }

    // Moves time on by `seconds`; fires (once) when the wait has run out.
    void advance(double seconds);
    double wait() const { return _wait; }
    double remaining() const { return _remaining; }

private:
    double _wait;
    double _remaining = 0.0;
    bool _running = false;
    std::function<void()> _on_timeout;
};

class SceneTree;

// A timer on the engine's frame loop: fires in the timer phase of the frame in which its wait
// runs out. The tree must outlive the timer.
class SceneTreeTimer final : public OneShotTimer {
public:
    SceneTreeTimer(SceneTree& tree, double seconds, std::function<void()> on_timeout);
    ~SceneTreeTimer() override;
    SceneTreeTimer(const SceneTreeTimer&) = delete;
    SceneTreeTimer& operator=(const SceneTreeTimer&) = delete;

    void start() override;
    void stop() override;
    bool is_running() const override;

    // Makes timers on this tree, for services that take a timer factory.
    static OneShotTimerFactory factory(SceneTree& tree);

private:
    SceneTree& _tree;
    double _wait;
    std::function<void()> _on_timeout;
    std::uint64_t _id = 0;  // 0: not running
};

}  // namespace pt
