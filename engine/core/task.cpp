/*
 * Holds the coroutine's frame ownership and the awaiters, which turn a wait into a condition
 * stored in the promise for the frame loop to test.
 */
#include "engine/core/task.hpp"

#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"

namespace pt {

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("task ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("task ended by an unknown exception");
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed before the other one is taken over.
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Task::~Task() {
    if (_handle) _handle.destroy();
}

namespace detail {
std::uint64_t tree_frame(const SceneTree* tree) {
    return tree ? tree->frame_number() : 0;
}
double tree_time(const SceneTree* tree) {
    return tree ? tree->time() : 0.0;
}
}  // namespace detail

void FramesAwaiter::await_suspend(Task::Handle h) const {
    auto& p = h.promise();
    // An absolute frame number: wait_frames(2) during frame 10 resumes in frame 12.
    p.wait = {Task::Wait::Kind::Frames, detail::tree_frame(p.tree) + std::uint64_t(frames), 0.0,
              nullptr};
}

void SecondsAwaiter::await_suspend(Task::Handle h) const {
    auto& p = h.promise();
    p.wait = {Task::Wait::Kind::Seconds, 0, detail::tree_time(p.tree) + seconds, nullptr};
}

}  // namespace pt
