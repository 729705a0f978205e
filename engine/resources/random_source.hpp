#pragma once

#include <cstdint>

namespace pt {

// A source of pseudo-random numbers, injectable like TimeSource: code asks
// RandomSource::current(); tests install a SeededRandom with a fixed seed (ScopedRandomSource).
// The helpers map the raw bits the same way on every platform, so a seed gives the same
// numbers everywhere.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual std::uint64_t next_u64() = 0;

    // Uniform in 0 .. bound-1 (0 when bound is 0), without modulo bias.
    std::uint64_t below(std::uint64_t bound);
    // Uniform in lo .. hi, both included (lo when hi < lo).
    std::int64_t range(std::int64_t lo, std::int64_t hi);
    // Uniform in [0, 1).
    double unit();

    // The installed source, else a process-wide one seeded from the system at start.
    static RandomSource& current();
    // Installs `source` (not owned; nullptr goes back to the process-wide one).
    static void install(RandomSource* source);
};

// xoshiro256** seeded through splitmix64: small, fast and the same everywhere.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    std::uint64_t next_u64() override;
    void reseed(std::uint64_t seed);

private:
    std::uint64_t _s[4];
};

class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* _previous;
};

}  // namespace pt
