#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/signal.hpp"

namespace pt {

class Node;
class SceneTree;

// A coroutine tied to a node's life. Write it as a function returning Task and start it on a
// node in a tree (node->start_task(fn(node)) or tree.start_task(node, ...)). It runs at once
// up to its first wait, then resumes in the frame loop's task phase. Once its node is queued
// for deletion or destroyed it is destroyed without ever resuming; its frame (and every local
// in it) is freed then. A Task that is never started frees its frame when it goes away.
//
//     Task blink(Node2D* eye) {
//         co_await wait_seconds(0.2);
//         eye->hide();
//         co_await wait_frames(2);
//         eye->show();
//     }
class Task {
public:
    struct Wait {
        enum class Kind { None, Frames, Seconds, Signal };
        Kind kind = Kind::None;
        std::uint64_t frame = 0;          // resume in the first frame numbered this or later
        double time = 0.0;                // resume once the tree's time reaches this
        std::shared_ptr<bool> signalled;  // set by the awaited signal
    };

    struct promise_type {
        SceneTree* tree = nullptr;
        Node* owner = nullptr;
        Wait wait;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // logs an error; the task ends
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return bool(_handle); }
    // Hands the coroutine over (the frame loop keeps it from then on).
    Handle release() { return std::exchange(_handle, {}); }

private:
    explicit Task(Handle h) : _handle(h) {}
    Handle _handle;
};

namespace detail {
std::uint64_t tree_frame(const SceneTree* tree);
double tree_time(const SceneTree* tree);
}  // namespace detail

// Resumes n frames later (n <= 0: no wait).
struct FramesAwaiter {
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
inline FramesAwaiter wait_frames(int n) {
    return {n};
}

// Resumes once the tree's time has advanced by that many seconds (<= 0: no wait).
struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return seconds <= 0.0; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
inline SecondsAwaiter wait_seconds(double s) {
    return {s};
}

// Resumes in the task phase after the signal's next emission and yields its arguments:
// nothing, the one value, or a tuple of them. The signal must outlive the wait or the node.
template <class... Args>
class SignalAwaiter {
public:
    explicit SignalAwaiter(Signal<Args...>& signal) : _signal(&signal) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) {
        auto state = _state;
        auto& promise = h.promise();
        auto slot = [state](Args... args) {
            state->fired = true;
            state->values.emplace(args...);
        };
        if (promise.owner)
            _signal->connect_once(promise.owner, std::move(slot));
        else
            _signal->connect_once(std::move(slot));
        promise.wait = {Task::Wait::Kind::Signal, 0, 0.0,
                        std::shared_ptr<bool>(_state, &_state->fired)};
    }
    auto await_resume() {
        if constexpr (sizeof...(Args) == 1)
            return std::get<0>(std::move(*_state->values));
        else if constexpr (sizeof...(Args) > 1)
            return std::move(*_state->values);
    }

private:
    struct State {
        bool fired = false;
        std::optional<std::tuple<std::decay_t<Args>...>> values;
    };
    Signal<Args...>* _signal;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

template <class... Args>
SignalAwaiter<Args...> wait_signal(Signal<Args...>& signal) {
    return SignalAwaiter<Args...>(signal);
}

}  // namespace pt
