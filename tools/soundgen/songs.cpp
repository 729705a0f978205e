#include "tools/soundgen/songs.hpp"

#include <algorithm>
#include <array>

#include "tools/soundgen/instruments.hpp"
#include "tools/soundgen/mix.hpp"

namespace soundgen {

namespace {

constexpr std::array<int, 7> MAJOR = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 5> PENTATONIC = {0, 2, 4, 7, 9};

// Pitch classes (semitones above the key) of the chord on a scale degree.
std::vector<int> chord_of(int degree, bool seventh) {
    std::vector<int> pcs;
    for (int step : {0, 2, 4, 6}) {
        if (step == 6 && !seventh) break;
        const int d = degree + step;
        pcs.push_back(MAJOR[std::size_t(d % 7)] + 12 * (d / 7));
    }
    for (int& p : pcs) p %= 12;
    return pcs;
}

// The chord's notes inside [low, low + 12), low to high.
std::vector<int> voiced(const std::vector<int>& pcs, int key, int low) {
    std::vector<int> notes;
    for (int pc : pcs) {
        int n = key + pc;
        while (n < low) n += 12;
        while (n >= low + 12) n -= 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

Samples play(Voice v, double hz, std::size_t hold, double velocity) {
    switch (v) {
        case Voice::ElectricPiano:
            return electric_piano(hz, hold, velocity);
        case Voice::MusicBox:
            return music_box(hz, hold, velocity);
        case Voice::Pluck:
            return pluck(hz, hold, velocity);
        case Voice::Marimba:
            return marimba(hz, hold, velocity);
    }
    return {};
}

// Two-bar rhythms on the eighth-note grid (16 slots); 'x' starts a note.
const std::vector<const char*> BUSY_RHYTHMS = {
    "x.x.x...x.x.x...", "x...x.x.x...x...", "x..x..x.x.......",
    "x.xxx...x...x.x.", "x...x...x.x.x.x.", "..x.x.x.x...x...",
};
const std::vector<const char*> CALM_RHYTHMS = {
    "x.......x...x...",
    "x...x.......x...",
    "x.......x.x.....",
    "....x...x.......",
};

struct TuneNote {
    int slot;  // eighth-note slot from the start of the loop
    int length;
    int note;
};

// A tune in phrases of two bars, shaped A B A' C: C lands on a chord tone, long, so the loop
// turns round into its start. Strong beats take the chord's tones; other notes walk the
// pentatonic scale in small steps.
std::vector<TuneNote> tune(const Song& song) {
    const auto& rhythms = song.lead_density < 0.5 ? CALM_RHYTHMS : BUSY_RHYTHMS;
    std::vector<int> ladder;  // the scale's notes over the lead's two octaves
    for (int oct = 0; oct < 2; ++oct)
        for (int pc : PENTATONIC) ladder.push_back(song.key + 12 + 12 * oct + pc);
    ladder.push_back(song.key + 36);

    std::vector<TuneNote> notes;
    const int phrases = song.bars / 2;
    for (int p = 0; p < phrases; ++p) {
        const int group = p / 4, pos = p % 4;
        // A and A' share their seed (A' only changes its second bar); B and C are new per group.
        const std::uint64_t motif = pos == 0 || pos == 2 ? 1 : std::uint64_t(10 + group * 4 + pos);
        Rng rng(song.seed * 131 + motif);
        Rng variation(song.seed * 977 + std::uint64_t(p));
        const char* rhythm = rhythms[std::size_t(rng.below(int(rhythms.size())))];
        int at = 4 + rng.below(3);
        std::vector<int> onsets;
        for (int s = 0; s < 16; ++s)
            if (rhythm[s] == 'x') onsets.push_back(s);
        for (std::size_t k = 0; k < onsets.size(); ++k) {
            const int s = onsets[k];
            const bool second_half = s >= 8;
            Rng& r = (pos == 2 && second_half) ? variation : rng;
            const int steps[] = {-2, -1, -1, 0, 1, 1, 2};
            at = std::clamp(at + steps[r.below(7)], 0, int(ladder.size()) - 1);
            const int bar = p * 2 + s / 8;
            const auto chord =
                chord_of(song.progression[std::size_t(bar) % song.progression.size()], false);
            int note = ladder[std::size_t(at)];
            if (s % 4 == 0 || (pos == 3 && k + 1 == onsets.size())) {
                // Nearest chord tone, favouring the way the tune was going.
                int best = note, best_d = 99;
                for (int d = 0; d <= 4 && best_d == 99; ++d)
                    for (int sign : {1, -1}) {
                        const int c = note + sign * d;
                        const int pc = ((c - song.key) % 12 + 12) % 12;
                        if (std::find(chord.begin(), chord.end(), pc) != chord.end()) {
                            best = c;
                            best_d = d;
                            break;
                        }
                    }
                note = best;
            }
            const int next = k + 1 < onsets.size() ? onsets[k + 1] : 16;
            int length = next - s;
            if (pos != 3 && k + 1 == onsets.size()) length = std::min(length, 4);
            notes.push_back({p * 16 + s, std::max(1, length), note});
        }
    }
    return notes;
}

struct Band {
    const Song& song;
    Mix& mix;
    std::size_t beat;

    std::size_t at_beats(double beats) const { return std::size_t(beats * double(beat) + 0.5); }
    // An off-beat eighth falls late by the song's swing.
    double swung(int eighth) const { return eighth * 0.5 + (eighth % 2 ? song.swing : 0.0); }
};

void lead(Band& b, Rng& rng) {
    const double gain = b.song.lead == Voice::MusicBox ? 0.30 : 0.36;
    for (const TuneNote& n : tune(b.song)) {
        const double vel = 0.8 + 0.2 * rng.uniform();
        const std::size_t hold = b.at_beats(n.length * 0.5 * 0.9);
        b.mix.place(b.at_beats(b.swung(n.slot)), play(b.song.lead, midi_hz(n.note), hold, vel),
                    gain, 0.1, 0.35, 0.30);
    }
}

void harmony(Band& b, Rng& rng) {
    const Song& s = b.song;
    for (int bar = 0; bar < s.bars; ++bar) {
        const auto pcs =
            chord_of(s.progression[std::size_t(bar) % s.progression.size()], s.sevenths);
        const double start = bar * 4.0;
        if (s.pad) {
            const auto notes = voiced(pcs, s.key, s.key - 8);
            for (std::size_t i = 0; i < notes.size(); ++i)
                b.mix.place(b.at_beats(start),
                            warm_pad(midi_hz(notes[i]), b.at_beats(3.9), 0.9, rng), 0.10,
                            i % 2 ? 0.45 : -0.45, 0.5);
        }
        if (s.chord_stabs) {
            const auto notes = voiced(pcs, s.key, s.key - 5);
            // Calm songs strike once a bar and again softly on beat three; others push the "and"
            // of two.
            const std::vector<std::pair<double, double>> hits =
                s.drums == Drums::None
                    ? std::vector<std::pair<double, double>>{{0, 1.0}, {2, 0.55}}
                    : std::vector<std::pair<double, double>>{{0, 0.9}, {b.swung(3), 0.7}};
            for (auto [beat, vel] : hits)
                for (std::size_t i = 0; i < notes.size(); ++i)
                    b.mix.place(b.at_beats(start + beat),
                                electric_piano(midi_hz(notes[i]), b.at_beats(1.6), vel), 0.12,
                                -0.2 + 0.15 * double(i), 0.3);
        }
        if (s.arp_per_beat > 0) {
            auto notes = voiced(pcs, s.key, s.key);
            notes.push_back(notes.front() + 12);
            const int order[] = {0, 1, 2, 3, 2, 1, 3, 1};
            const int count = 4 * s.arp_per_beat;
            for (int k = 0; k < count; ++k) {
                const double beat = s.arp_per_beat == 2 ? b.swung(k) : k / double(s.arp_per_beat);
                const int note = notes[std::size_t(order[k % 8]) % notes.size()];
                const double vel = (k % s.arp_per_beat == 0 ? 0.85 : 0.65) + 0.1 * rng.uniform();
                b.mix.place(b.at_beats(start + beat),
                            play(s.arp, midi_hz(note), b.at_beats(0.9 / s.arp_per_beat), vel), 0.16,
                            k % 2 ? 0.35 : -0.35, 0.3);
            }
        }
        // Bass: the root on one, the root or fifth on three.
        int root = s.key + pcs[0];
        while (root >= s.key - 12) root -= 12;
        while (root < s.key - 24) root += 12;
        const double two = s.drums == Drums::Groove ? 1.5 : 2.0;
        b.mix.place(b.at_beats(start), round_bass(midi_hz(root), b.at_beats(two * 0.95), 0.9), 0.42,
                    0, 0.05);
        const int third_note = bar % 2 ? root + 7 : root;
        b.mix.place(b.at_beats(start + 2), round_bass(midi_hz(third_note), b.at_beats(1.9), 0.8),
                    0.42, 0, 0.05);
    }
}

void drums(Band& b, Rng& rng) {
    const Song& s = b.song;
    if (s.drums == Drums::None) return;
    for (int bar = 0; bar < s.bars; ++bar) {
        const double start = bar * 4.0;
        std::vector<double> kicks = {0, 2};
        if (s.drums == Drums::Groove) kicks = {0, 1.5, 2};
        if (s.drums == Drums::Laid) kicks = {0, b.swung(3), 2.5 + s.swing};
        for (double k : kicks)
            b.mix.place(b.at_beats(start + k), soft_kick(0.9),
                        s.drums == Drums::Light ? 0.45 : 0.55, 0, 0.02);
        for (double sn : {1.0, 3.0})
            b.mix.place(b.at_beats(start + sn), soft_snare(0.8, rng),
                        s.drums == Drums::Light ? 0.16 : 0.24, 0.05, 0.25);
        for (int e = 0; e < 8; ++e) {
            const double vel = (e % 2 ? 0.9 : 0.55) + 0.1 * rng.uniform();
            b.mix.place(b.at_beats(start + b.swung(e)), shaker(vel, rng), 0.2, 0.3, 0.15);
        }
    }
}

double window_db(const Loop& loop, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = (from + k) % loop.frames();
        sum += double(loop.l[i]) * loop.l[i] + double(loop.r[i]) * loop.r[i];
    }
    return 10.0 * std::log10(std::max(sum / double(2 * count), 1e-20));
}

// Starts the file a little before the first downbeat, at the point of the last beat where the
// sound just before and just after is equally loud: a loop that started on its loudest hit
// would jump in level each time it came round. The music is the same endless loop either way.
void start_at_even_seam(Loop& loop, std::size_t beat) {
    const std::size_t window = RATE / 20;
    std::size_t best = 0;
    double best_gap = 1e9;
    for (std::size_t k = 1; k <= 32; ++k) {
        const std::size_t start = loop.frames() - k * beat / 32;
        const double gap = std::abs(window_db(loop, start, window) -
                                    window_db(loop, start + loop.frames() - window, window));
        if (gap < best_gap - 0.05) {
            best_gap = gap;
            best = start;
        }
    }
    std::rotate(loop.l.begin(), loop.l.begin() + std::ptrdiff_t(best), loop.l.end());
    std::rotate(loop.r.begin(), loop.r.begin() + std::ptrdiff_t(best), loop.r.end());
}

}  // namespace

const std::vector<Song>& songs() {
    static const std::vector<Song> all = {
        // Title screen: bright and welcoming.
        {"Track 1",
         100,
         16,
         65,
         {0, 4, 5, 3},
         false,
         Voice::MusicBox,
         0.7,
         Voice::Pluck,
         2,
         false,
         true,
         Drums::Light,
         0.0,
         11},
        // Settings and credits: slow and dreamy, no drums.
        {"Track 2",
         80,
         12,
         62,
         {0, 5, 3, 4},
         true,
         Voice::MusicBox,
         0.3,
         Voice::Pluck,
         1,
         true,
         true,
         Drums::None,
         0.0,
         23},
        // Studio: playful and bouncy.
        {"Track 3",
         120,
         24,
         67,
         {0, 3, 1, 4},
         false,
         Voice::Pluck,
         0.8,
         Voice::Marimba,
         2,
         false,
         true,
         Drums::Groove,
         0.0,
         37},
        // Menu and customiser, heard the longest: relaxed, with a lazy swing.
        {"Track 4",
         84,
         16,
         58,
         {0, 5, 1, 4},
         true,
         Voice::ElectricPiano,
         0.3,
         Voice::Pluck,
         0,
         true,
         true,
         Drums::Laid,
         0.08,
         41},
    };
    return all;
}

Loop render(const Song& song) {
    Mix mix(song.frames());
    Band band{song, mix, song.beat_frames()};
    Rng rng(song.seed);
    harmony(band, rng);
    lead(band, rng);
    drums(band, rng);
    Loop out = mix.finish(song.beat_frames() * 3 / 4);
    master(out, -18.0, -2.0);
    start_at_even_seam(out, song.beat_frames());
    return out;
}

}  // namespace soundgen
