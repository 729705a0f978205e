#pragma once

#include <chrono>
#include <cstdint>

namespace pt {

// Wall-clock time and program time, injectable: code asks TimeSource::current(), tests install
// a FakeTimeSource (ScopedTimeSource) so stamps and ids are the same on every run.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    // Whole seconds since 1970-01-01 UTC.
    virtual std::int64_t unix_seconds() const = 0;
    // Milliseconds since the program started (never goes backwards).
    virtual std::int64_t ticks_msec() const = 0;

    // The installed source, else the system one.
    static TimeSource& current();
    // Installs `source` (not owned; nullptr goes back to the system source).
    static void install(TimeSource* source);
};

class SystemTimeSource final : public TimeSource {
public:
    SystemTimeSource();
    std::int64_t unix_seconds() const override;
    std::int64_t ticks_msec() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

// Stands still until told to move.
class FakeTimeSource final : public TimeSource {
public:
    explicit FakeTimeSource(std::int64_t unix_seconds = 1'700'000'000, std::int64_t msec = 0)
        : _unix(unix_seconds), _msec(msec) {}

    std::int64_t unix_seconds() const override { return _unix; }
    std::int64_t ticks_msec() const override { return _msec; }

    void set_unix_seconds(std::int64_t seconds) { _unix = seconds; }
    // Moves both clocks on; whole seconds of wall time follow the milliseconds.
    void advance_msec(std::int64_t msec);

private:
    std::int64_t _unix;
    std::int64_t _msec;
    std::int64_t _msec_into_second = 0;
};

// Installs a source for one scope and puts the previous one back.
class ScopedTimeSource {
public:
    explicit ScopedTimeSource(TimeSource& source);
    ~ScopedTimeSource();
    ScopedTimeSource(const ScopedTimeSource&) = delete;
    ScopedTimeSource& operator=(const ScopedTimeSource&) = delete;

private:
    TimeSource* _previous;
};

}  // namespace pt
