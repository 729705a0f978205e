/*
 * Measures start-up against one shared origin, a function-local static set on first use, and
 * writes the results as debug lines. A step reads the clock when built and again when destroyed,
 * so its scope is what gets timed.
 */
#include "engine/core/startup_trace.hpp"

#include <chrono>
#include <mutex>

#include "engine/core/log.hpp"

namespace pt {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point origin() {
    static const Clock::time_point start = Clock::now();
    return start;
}

// Steps run on the main thread during start-up; the depth only shapes the indentation.
thread_local int g_depth = 0;

}  // namespace

void StartupTrace::begin() {
    (void)origin();
}

double StartupTrace::elapsed_ms() {
    return std::chrono::duration<double, std::milli>(Clock::now() - origin()).count();
}

void StartupTrace::note(std::string_view what) {
    if (!Log::debug_enabled()) return;
    Log::debugf("start: %.*s at %.1f ms", int(what.size()), what.data(), elapsed_ms());
}

StartupTrace::Step::Step(std::string_view name) : _start(elapsed_ms()), _depth(g_depth++) {
    // Copied because the destructor prints it, when the viewed text may be gone.
    if (Log::debug_enabled()) _name = name;
}

StartupTrace::Step::~Step() {
    --g_depth;
    if (!Log::debug_enabled()) return;
    const double end = elapsed_ms();
    // The width pads an empty string: depth 2 indents by four spaces.
    Log::debugf("start: %*s%s %.1f ms (done at %.1f ms)", _depth * 2, "", _name.c_str(),
                end - _start, end);
}

}  // namespace pt
