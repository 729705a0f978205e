/*
 * Supplies random numbers from the installed source, or else from a locked process-wide generator
 * seeded by the system. A source only has to provide next_u64; below, range and unit are built on
 * it, so a fixed seed fixes their results too.
 */
#include "engine/resources/random_source.hpp"

#include <atomic>
#include <mutex>
#include <random>

namespace pt {

namespace {

std::atomic<RandomSource*> g_installed{nullptr};

// The process-wide source may be asked from worker threads.
class SystemRandom final : public RandomSource {
public:
    SystemRandom() : _random(seed()) {}
    std::uint64_t next_u64() override {
        std::lock_guard lock(_mutex);
        return _random.next_u64();
    }

private:
    static std::uint64_t seed() {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }
    std::mutex _mutex;
    SeededRandom _random;
};

// k must be 1 to 63, as a shift by the full 64 bits is undefined.
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t RandomSource::below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Reject the top partial block so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    // For a bound of 10 the limit is UINT64_MAX - 5, a multiple of 10; the six values from there
    // up are drawn again.
    for (;;) {
        const std::uint64_t x = next_u64();
        if (x < limit) return x % bound;
    }
}

std::int64_t RandomSource::range(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    // Unsigned arithmetic avoids signed overflow: from -2 to 3 the span is 5 and below(6) gives
    // offsets 0 to 5. For the full 64-bit span, span + 1 would wrap to 0, so the raw draw is used.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    const std::uint64_t offset = span == UINT64_MAX ? next_u64() : below(span + 1);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + offset);
}

double RandomSource::unit() {
    return static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
}

RandomSource& RandomSource::current() {
    static SystemRandom system;
    RandomSource* installed = g_installed.load();
    return installed ? *installed : system;
}

void RandomSource::install(RandomSource* source) {
    g_installed.store(source);
}

SeededRandom::SeededRandom(std::uint64_t seed) {
    reseed(seed);
}

void SeededRandom::reseed(std::uint64_t seed) {
    // Each call advances the local seed, so the four words come from different states and cannot
    // all be zero, a state next_u64 would never leave.
    for (auto& word : _s) word = splitmix64(seed);
}

std::uint64_t SeededRandom::next_u64() {
    const std::uint64_t result = rotl(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 45);
    return result;
}

// Nested scopes must end in reverse order, since each puts back the pointer it found.
ScopedRandomSource::ScopedRandomSource(RandomSource& source) : _previous(g_installed.load()) {
    RandomSource::install(&source);
}

ScopedRandomSource::~ScopedRandomSource() {
    RandomSource::install(_previous);
}

}  // namespace pt
