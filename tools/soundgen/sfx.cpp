#include "tools/soundgen/sfx.hpp"

#include <algorithm>

namespace soundgen {

namespace {

constexpr double DT = 1.0 / RATE;

// `seconds` of a sound drawn by `body`, with a 1 ms rise and a 10 ms fall to silence at the
// end, peaking at -3 dBFS.
template <class Body>
Samples effect(double seconds, Body body) {
    Samples out(std::size_t(seconds * RATE));
    const double fall = 0.010 * RATE;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) * DT;
        double env = std::min(1.0, t / 0.001);
        const double left = double(out.size() - 1 - i);
        if (left < fall) env *= left / fall;
        out[i] = float(env * body(t));
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    const float gain = peak > 0 ? float(std::pow(10.0, -3.0 / 20.0)) / peak : 0.0f;
    for (float& v : out) v *= gain;
    return out;
}

double chime(double hz, double t) {
    if (t < 0) return 0;
    const double mod = 1.2 * std::exp(-t * 12.0) * std::sin(TAU * hz * 3.5 * t);
    return std::exp(-t * 9.0) * std::sin(TAU * hz * t + mod);
}

}  // namespace

std::vector<Effect> effects() {
    std::vector<Effect> all;
    double phase = 0;
    all.push_back({"Press SF", effect(0.09, [phase](double t) mutable {
                       // A quick downward blip, like a soft bubble popping.
                       phase += (360.0 + 420.0 * std::exp(-t * 60.0)) * DT;
                       return std::exp(-t * 42.0) *
                              (std::sin(TAU * phase) + 0.15 * std::sin(2 * TAU * phase));
                   })});
    phase = 0;
    all.push_back({"Back SF", effect(0.18, [phase](double t) mutable {
                       // Lower than the press, gliding down an octave.
                       phase += 420.0 * std::pow(0.5, t / 0.18) * DT;
                       return std::exp(-t * 12.0) *
                              (std::sin(TAU * phase) + 0.2 * std::sin(2 * TAU * phase));
                   })});
    all.push_back({"Special SF", effect(0.24, [](double t) {
                       // C6 then G6, 70 ms apart.
                       return chime(1046.5, t) + 0.9 * chime(1568.0, t - 0.07);
                   })});
    return all;
}

}  // namespace soundgen
