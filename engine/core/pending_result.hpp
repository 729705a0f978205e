#pragma once

#include <memory>
#include <utility>

#include "engine/core/task.hpp"

namespace pt {

// A result that arrives some displayed frames later. A task waits for it with `co_await`;
// anyone else polls ready(). Copies share one result.
template <class T>
class PendingResult {
    // Declared before the awaiter that names it.
    struct State {
        bool ready = false;
        T value{};
    };

public:
    PendingResult() : _state(std::make_shared<State>()) {}

    bool ready() const { return _state->ready; }
    const T& value() const { return _state->value; }
    // Sets the result once; later calls change nothing.
    void resolve(T value) const {
        if (_state->ready) return;
        _state->value = std::move(value);
        _state->ready = true;
    }

    struct Awaiter {
        std::shared_ptr<typename PendingResult::State> state;
        bool await_ready() const noexcept { return state->ready; }
        void await_suspend(Task::Handle h) const {
            // The frame loop resumes a task whose awaited flag is set.
            h.promise().wait = {Task::Wait::Kind::Signal, 0, 0.0,
                                std::shared_ptr<bool>(state, &state->ready)};
        }
        T await_resume() const { return state->value; }
    };
    Awaiter operator co_await() const { return {_state}; }

private:
    std::shared_ptr<State> _state;
};

}  // namespace pt
