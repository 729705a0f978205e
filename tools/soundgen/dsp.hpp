#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int RATE = 44100;
constexpr double TAU = 6.283185307179586;

// A stereo picture of one loop. Writes past the end wrap to the start, so a note or an echo
// that rings over the loop's end sounds at its beginning, as it will when the loop repeats.
struct Loop {
    explicit Loop(std::size_t frames) : l(frames), r(frames) {}
    std::size_t frames() const { return l.size(); }
    void add(std::size_t i, float left, float right) {
        i %= l.size();
        l[i] += left;
        r[i] += right;
    }
    std::vector<float> l, r;
};

// Fixed-seed noise, the same on every machine (no library generator, no clock).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next() {
        _s ^= _s << 13;
        _s ^= _s >> 7;
        _s ^= _s << 17;
        return _s;
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }
    int below(int n) { return int(next() % std::uint64_t(n)); }

private:
    std::uint64_t _s;
};

inline double midi_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Equal-power pan: -1 left, 0 centre, 1 right.
inline void pan_gains(double pan, float& left, float& right) {
    const double a = (pan + 1.0) * 0.25 * 3.141592653589793;
    left = float(std::cos(a));
    right = float(std::sin(a));
}

// One period of a soft sawtooth (harmonics falling as 1/k^2), band-limited for the pitches
// the pads and leads use; read with linear interpolation.
class SoftSaw {
public:
    static const SoftSaw& table();
    double at(double phase) const {  // phase in cycles
        const double p = (phase - std::floor(phase)) * SIZE;
        const std::size_t i = std::size_t(p);
        const double f = p - double(i);
        return _t[i] + (_t[i + 1] - _t[i]) * f;
    }

private:
    static constexpr std::size_t SIZE = 4096;
    SoftSaw();
    std::vector<double> _t;
};

}  // namespace soundgen
