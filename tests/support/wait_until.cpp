/*
 * Polls a condition against a steady clock, running the caller's pump before each check.
 */
#include "tests/support/wait_until.hpp"

#include <chrono>
#include <string>
#include <thread>

namespace pt::testing {

::testing::AssertionResult wait_until(const std::function<bool()>& predicate,
                                      double timeout_seconds, std::string_view what,
                                      const std::function<void()>& pump) {
    using Clock = std::chrono::steady_clock;
    // The cast turns fractional seconds into the clock's own ticks.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeout_seconds));
    for (;;) {
        // The check after the deadline still counts: a slow last pump may have done it.
        const bool last = Clock::now() >= deadline;
        // Pumping first lets the check see what this round brought about. With a timeout of 0
        // there is still one pump and one check.
        if (pump) pump();
        if (predicate()) return ::testing::AssertionSuccess();
        if (last) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ::testing::AssertionFailure()
           << "timed out after " << timeout_seconds << " s waiting for " << std::string(what);
}

}  // namespace pt::testing
