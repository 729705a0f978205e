/*
 * Hands out the installed clock through an atomic pointer, or a process-wide system clock when
 * none is set. Ticks come from the steady clock, so setting the wall clock does not disturb them.
 */
#include "engine/resources/time_source.hpp"

#include <atomic>

namespace pt {

namespace {

std::atomic<TimeSource*> g_installed{nullptr};

SystemTimeSource& system_source() {
    static SystemTimeSource source;
    return source;
}

// Starts the program clock during static initialisation, not at the first question.
[[maybe_unused]] const SystemTimeSource& g_start_clock = system_source();

}  // namespace

TimeSource& TimeSource::current() {
    TimeSource* installed = g_installed.load();
    return installed ? *installed : system_source();
}

void TimeSource::install(TimeSource* source) {
    g_installed.store(source);
}

SystemTimeSource::SystemTimeSource() : _start(std::chrono::steady_clock::now()) {}

std::int64_t SystemTimeSource::unix_seconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemTimeSource::ticks_msec() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - _start).count();
}

// The remainder carries over between calls: after two steps of 600 ms it reaches 1200, so the
// second step adds one whole second and keeps 200.
void FakeTimeSource::advance_msec(std::int64_t msec) {
    _msec += msec;
    _msec_into_second += msec;
    _unix += _msec_into_second / 1000;
    _msec_into_second %= 1000;
}

// Remembers what was installed before, so scopes can nest as long as the inner one ends first.
ScopedTimeSource::ScopedTimeSource(TimeSource& source) : _previous(g_installed.load()) {
    TimeSource::install(&source);
}

ScopedTimeSource::~ScopedTimeSource() {
    TimeSource::install(_previous);
}

}  // namespace pt
