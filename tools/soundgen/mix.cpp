/*
 * Collects panned notes on three buses, folds the room and echo into the dry mix, and brings the
 * result to a target loudness. Notes are placed first; finish() then reads the buses without
 * changing them, running each effect over the loop three times and keeping the last pass. master()
 * works on the finished loop in place, measuring it with rms_db().
 */
#include "tools/soundgen/mix.hpp"

#include <algorithm>
#include <array>

namespace soundgen {

namespace {

// A small room: parallel damped combs into series all-passes, per channel with spread
// lengths so the two sides differ.
class Room {
public:
    explicit Room(int spread) {
        const std::array<int, 4> combs = {1116, 1188, 1277, 1356};
        for (int c : combs) _combs.push_back({std::vector<float>(std::size_t(c + spread)), 0, 0});
        for (int a : {556, 441}) _alls.push_back({std::vector<float>(std::size_t(a + spread)), 0});
    }
    float step(float in) {
        float out = 0;
        for (Comb& c : _combs) {
            // Reading before overwriting makes the delay the full line length: 1116 frames is
            // about 25 ms. The damping filter passes low tones unchanged, so the 0.8 feedback
            // alone makes them die away; high tones fade faster.
            const float y = c.line[c.at];
            c.lp = y * 0.72f + c.lp * 0.28f;
            c.line[c.at] = in + c.lp * 0.8f;
            c.at = (c.at + 1) % c.line.size();
            out += y;
        }
        for (AllPass& a : _alls) {
            const float y = a.line[a.at];
            a.line[a.at] = out + y * 0.5f;
            a.at = (a.at + 1) % a.line.size();
            out = y - out;
        }
        return out * 0.25f;
    }

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at;
        float lp;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at;
    };
    std::vector<Comb> _combs;
    std::vector<AllPass> _alls;
};

// Runs an effect over the loop `passes` times and keeps the last pass: by then the effect's
// state at the loop's start is what the loop's own end leaves behind.
template <class Step>
std::vector<float> steady(const std::vector<float>& in, int passes, Step step) {
    std::vector<float> out(in.size());
    for (int p = 0; p < passes; ++p)
        for (std::size_t i = 0; i < in.size(); ++i) out[i] = step(in[i]);
    return out;
}

}  // namespace

// Both sends are taken after gain and pan, so the effects keep the note's position. Positions past
// the end are fine, since Loop::add wraps them.
void Mix::place(std::size_t at, const Samples& note, double gain, double pan, double room_send,
                double echo_send) {
    float l = 0, r = 0;
    pan_gains(pan, l, r);
    for (std::size_t i = 0; i < note.size(); ++i) {
        const float v = float(note[i] * gain);
        dry.add(at + i, v * l, v * r);
        if (room_send > 0) room.add(at + i, float(v * l * room_send), float(v * r * room_send));
        if (echo_send > 0) echo.add(at + i, float(v * l * echo_send), float(v * r * echo_send));
    }
}

Loop Mix::finish(std::size_t echo_frames) const {
    Loop out = dry;
    Room left(0), right(23);
    const auto wet_l = steady(room.l, 3, [&](float x) { return left.step(x); });
    const auto wet_r = steady(room.r, 3, [&](float x) { return right.step(x); });
    // Ping-pong echo: each repeat crosses to the other side, a little quieter.
    std::vector<float> line_l(echo_frames), line_r(echo_frames);
    // Not reset between passes, so the delay runs on across the seam: with a 25-frame loop and a
    // 10-frame line, the second pass starts at 5. echo_frames must be above zero, as it is the
    // wrap's divisor.
    std::size_t at = 0;
    std::vector<float> echo_l(out.frames()), echo_r(out.frames());
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < out.frames(); ++i) {
            const float dl = line_l[at], dr = line_r[at];
            // Both outputs are read before either line is written. A hit on the left returns left
            // at full send after one delay, right at 0.38 after two, and left at about 0.14 after
            // three.
            line_l[at] = echo.l[i] + dr * 0.38f;
            line_r[at] = echo.r[i] + dl * 0.38f;
            at = (at + 1) % echo_frames;
            echo_l[i] = dl;
            echo_r[i] = dr;
        }
    }
    for (std::size_t i = 0; i < out.frames(); ++i) {
        out.l[i] += wet_l[i] + echo_l[i] * 0.5f;
        out.r[i] += wet_r[i] + echo_r[i] * 0.5f;
    }
    return out;
}

double rms_db(const Loop& loop) {
    double sum = 0;
    for (std::size_t i = 0; i < loop.frames(); ++i)
        sum += double(loop.l[i]) * loop.l[i] + double(loop.r[i]) * loop.r[i];
    // The floor turns silence into -200 dB instead of the logarithm of zero.
    return 10.0 * std::log10(std::max(sum / (2.0 * double(loop.frames())), 1e-20));
}

double peak_db(const Loop& loop) {
    float peak = 0;
    for (std::size_t i = 0; i < loop.frames(); ++i)
        peak = std::max({peak, std::abs(loop.l[i]), std::abs(loop.r[i])});
    return 20.0 * std::log10(std::max(double(peak), 1e-10));
}

void master(Loop& loop, double target_rms_db, double ceiling_db) {
    const double ceiling = std::pow(10.0, ceiling_db / 20.0);
    const double knee = ceiling * 0.7;
    auto soft = [&](float x) {
        const double a = std::abs(x);
        if (a <= knee) return x;
        // tanh has slope 1 at zero, so the curve leaves the knee without a kink and levels out at
        // the ceiling. For -2 dB the ceiling is 0.794 and the knee 0.556; an input of 0.794 comes
        // out near 0.738.
        const double y = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        return float(x < 0 ? -y : y);
    };
    // The knee lowers the level a little; a few rounds settle it on the target.
    for (int round = 0; round < 4; ++round) {
        // Measured afresh each round, since soft() has changed the level. Limiting comes last, so
        // where the two conflict the ceiling wins over the loudness target.
        const float gain = float(std::pow(10.0, (target_rms_db - rms_db(loop)) / 20.0));
        for (std::size_t i = 0; i < loop.frames(); ++i) {
            loop.l[i] = soft(loop.l[i] * gain);
            loop.r[i] = soft(loop.r[i] * gain);
        }
    }
}

}  // namespace soundgen
