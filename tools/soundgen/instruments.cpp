/*
 * Draws single notes and drum hits by handing shaped() a formula for the wave's value at time t;
 * shaped() steps through the samples and applies attack and release. Some formulas depend on t
 * alone, while others carry phase, filter or decay state in a mutable lambda and so rely on one
 * call per sample, in rising order. The pad, snare and shaker draw from the caller's generator, so
 * the order in which notes are made is part of the result.
 */
#include "tools/soundgen/instruments.hpp"

#include <algorithm>

namespace soundgen {

namespace {

constexpr double DT = 1.0 / RATE;

std::size_t frames(double seconds) {
    return std::size_t(seconds * RATE);
}

// Rises over `attack` seconds, follows `body` while the key is down, then falls to nothing
// over `release` seconds; the last sample is exactly zero, so notes never click off.
template <class Body>
Samples shaped(std::size_t hold, double attack, double release, Body body) {
    const std::size_t rel = frames(release);
    Samples out(hold + rel);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) * DT;
        double env = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        if (i >= hold) {
            // A half cosine from 1 at the key's release towards 0. It multiplies the attack
            // instead of replacing it, so a note let go before its attack is over falls from the
            // level it had reached, without a jump.
            const double r = double(i - hold) / double(std::max<std::size_t>(rel, 1));
            env *= 0.5 * (1.0 + std::cos(3.141592653589793 * std::min(1.0, r)));
        }
        out[i] = float(env * body(t));
    }
    // The curve stops one step short, at r = (rel - 1) / rel, so the zero has to be set by hand.
    if (!out.empty()) out.back() = 0;
    return out;
}

}  // namespace

// Built on first use. Initialising a local static is thread-safe and the table is constant
// afterwards, so songs rendered in parallel can share it.
const SoftSaw& SoftSaw::table() {
    static const SoftSaw t;
    return t;
}

// The extra entry repeats the start of the period, because at() reads _t[i + 1] even when i is the
// last step, 4095. With 14 harmonics, pitches up to 22050 / 14 = 1575 Hz stay free of aliasing.
SoftSaw::SoftSaw() : _t(SIZE + 1) {
    for (std::size_t i = 0; i <= SIZE; ++i) {
        const double x = double(i) / SIZE;
        double v = 0;
        for (int k = 1; k <= 14; ++k) v += std::sin(TAU * k * x) / (k * k);
        _t[i] = v * 0.7;
    }
}

Samples electric_piano(double hz, std::size_t hold, double velocity) {
    // Two-operator FM: a bright strike that mellows into a sine.
    return shaped(hold, 0.003, 0.25, [=](double t) {
        // Velocity sets brightness as well as loudness: at velocity 1 the index starts at 1.82 and
        // sinks towards 0.12, almost a plain sine.
        const double index = (0.9 + 0.8 * velocity) * std::exp(-t * 5.0) + 0.12;
        const double mod = index * std::sin(TAU * hz * t);
        const double tine = 0.08 * std::exp(-t * 18.0) * std::sin(TAU * hz * 7.0 * t);
        return velocity * std::exp(-t * 1.4) * (std::sin(TAU * hz * t + mod) + tine);
    });
}

Samples music_box(double hz, std::size_t hold, double velocity) {
    // Inharmonic FM ratio for the metal tine; rings on well past the key.
    return shaped(hold + frames(0.9), 0.001, 0.4, [=](double t) {
        const double mod = 1.6 * std::exp(-t * 9.0) * std::sin(TAU * hz * 3.5 * t);
        return velocity * std::exp(-t * 2.6) *
               (std::sin(TAU * hz * t + mod) +
                0.25 * std::exp(-t * 6.0) * std::sin(TAU * hz * 2 * t));
    });
}

// Harmonics stop near 9 kHz, with at least 1 and at most 10: a 1000 Hz note gets 9.
Samples pluck(double hz, std::size_t hold, double velocity) {
    // Harmonics that die faster the higher they are, as on a plucked nylon string.
    const int top = std::max(1, std::min(10, int(9000.0 / hz)));
    const auto harmonics = std::size_t(top);
    std::vector<double> level(harmonics), fall(harmonics);
    for (int k = 1; k <= top; ++k) {
        level[std::size_t(k - 1)] = 1.0 / std::pow(k, 1.3);
        // The decay as a factor per sample, so the inner loop multiplies instead of calling exp.
        // Harmonic 1 fades at 4.7 per second, harmonic 10 at 24.5.
        fall[std::size_t(k - 1)] = std::exp(-(2.5 + 2.2 * k) * DT);
    }
    return shaped(hold, 0.002, 0.12, [=](double t) mutable {
        double v = 0;
        for (int k = 1; k <= top; ++k) {
            v += std::sin(TAU * hz * k * t) * level[std::size_t(k - 1)];
            level[std::size_t(k - 1)] *= fall[std::size_t(k - 1)];
        }
        return velocity * 0.8 * v;
    });
}

// A long key press is cut to 0.6 s, when the fundamental has already decayed to about 7%.
Samples marimba(double hz, std::size_t hold, double velocity) {
    return shaped(std::min(hold, frames(0.6)), 0.0015, 0.15, [=](double t) {
        return velocity * (std::sin(TAU * hz * t) * std::exp(-t * 4.5) +
                           0.35 * std::sin(TAU * hz * 4.0 * t) * std::exp(-t * 22.0) +
                           0.12 * std::sin(TAU * hz * 10.0 * t) * std::exp(-t * 60.0));
    });
}

Samples warm_pad(double hz, std::size_t hold, double velocity, Rng& rng) {
    // Three slightly detuned soft saws with a slow swell and a slower vibrato.
    const SoftSaw& saw = SoftSaw::table();
    // Random starting phases keep the three saws from lining up the same way on every note. The
    // three draws also move the shared generator on, so changing their number alters whatever is
    // drawn after them.
    const double phase[3] = {rng.uniform(), rng.uniform(), rng.uniform()};
    const double detune[3] = {1.0, std::pow(2.0, 7.0 / 1200), std::pow(2.0, -6.0 / 1200)};
    double ph[3] = {phase[0], phase[1], phase[2]};
    double lp = 0;
    return shaped(hold, 0.45, 0.7, [=](double t) mutable {
        const double vib = 1.0 + 0.0015 * std::sin(TAU * 4.5 * t);
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            // Phase is summed step by step because the vibrato changes the frequency; multiplying
            // a varying frequency by t would make the pitch swing wider as the note goes on.
            ph[k] += hz * detune[k] * vib * DT;
            v += saw.at(ph[k]);
        }
        lp += 0.18 * (v - lp);  // a gentle low-pass takes the edge off the saws
        return velocity * 0.45 * lp;
    });
}

Samples round_bass(double hz, std::size_t hold, double velocity) {
    return shaped(hold, 0.006, 0.09, [=](double t) {
        const double body = std::sin(TAU * hz * t) + 0.22 * std::sin(TAU * hz * 2 * t) +
                            0.08 * std::sin(TAU * hz * 3 * t);
        return velocity * body * (0.7 + 0.3 * std::exp(-t * 6.0));
    });
}

Samples soft_kick(double velocity) {
    double phase = 0;
    return shaped(frames(0.22), 0.001, 0.08, [=](double t) mutable {
        // The pitch drops from 118 Hz towards 48 Hz, passing about 74 Hz after 1/35 s; phase is
        // accumulated so that the wave follows this sweep exactly.
        const double hz = 48.0 + 70.0 * std::exp(-t * 35.0);
        phase += hz * DT;
        return velocity * std::sin(TAU * phase) * std::exp(-t * 9.0);
    });
}

Samples soft_snare(double velocity, Rng& rng) {
    double lp = 0, hp_in = 0, hp = 0;
    // The generator is captured by reference: a copy would give successive hits the same noise.
    // The filter states are copies, so each hit starts from silence.
    return shaped(frames(0.16), 0.001, 0.06, [&rng, velocity, lp, hp_in, hp](double t) mutable {
        const double n = rng.bipolar();
        lp += 0.35 * (n - lp);  // a band of noise around a few kHz
        // Needs the previous low-pass output, so hp_in may only be updated after this line.
        hp = 0.92 * (hp + lp - hp_in);
        hp_in = lp;
        const double tone = std::sin(TAU * 185.0 * t) * std::exp(-t * 28.0);
        return velocity * (0.8 * hp * std::exp(-t * 22.0) + 0.45 * tone);
    });
}

Samples shaker(double velocity, Rng& rng) {
    double hp_in = 0, hp = 0;
    return shaped(frames(0.05), 0.006, 0.03, [&rng, velocity, hp_in, hp](double t) mutable {
        const double n = rng.bipolar();
        // A one-pole high-pass: a steady input fades by a quarter per sample, leaving mostly the
        // hiss.
        hp = 0.75 * (hp + n - hp_in);
        hp_in = n;
        return velocity * 0.5 * hp * std::exp(-t * 40.0);
    });
}

}  // namespace soundgen
