#pragma once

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

}  // namespace pt
