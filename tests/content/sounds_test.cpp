// The packaged music loops and button sounds: lengths, loudness, seamless loops and quick
// onsets, checked on the files the build made.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/content/content_files.hpp"
#include "tests/support/files.hpp"
#include "tests/support/temp_dir.hpp"
#include "tools/soundgen/songs.hpp"

namespace pt {
namespace {

// Frames of 16-bit stereo as the game's mixer decodes them, as -1..1 per channel.
struct Decoded {
    // Both channels are filled in step, so the length of the left one is the frame count.
    std::vector<float> l, r;
    std::size_t frames() const { return l.size(); }
};

// Owns the process-wide SDL audio state for its lifetime. The dummy driver lets the mixer open
// without sound hardware, and the format it opens with is the one that decoded chunks are
// converted to. Check ok before decoding.
class Mixer {
public:
    Mixer() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Mix_Init returns a mask of the formats it loaded, so non-zero is success there, while
        // the other two calls return zero for success. The chain stops at the first failure.
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_Init(MIX_INIT_OGG) != 0 &&
             Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    ~Mixer() {
        // Closes in the reverse order of opening.
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Returns no frames when the file cannot be loaded; the caller then stops and prints the
    // mixer's error.
    Decoded decode(const std::filesystem::path& file) const {
        Decoded d;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return d;
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // The chunk length is in bytes, so 8 bytes are 4 samples, or 2 frames of left and right.
        // The bound drops an unpaired last sample.
        for (Uint32 i = 0; i + 1 < chunk->alen / 2; i += 2) {
            d.l.push_back(s[i] / 32768.0f);
            d.r.push_back(s[i + 1] / 32768.0f);
        }
        Mix_FreeChunk(chunk);
        return d;
    }
    bool ok = false;
};

// Averages the squares over both channels, hence the division by twice the count; ten times the
// logarithm of a power equals twenty times that of an amplitude. A constant 0.5 gives about -6 dB,
// and the floor turns silence into -200 dB instead of minus infinity. The range must lie within
// the decoded frames.
double rms_db(const Decoded& d, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += d.l[i] * d.l[i] + d.r[i] * d.r[i];
    return 10 * std::log10(std::max(sum / double(2 * count), 1e-20));
}

double peak_db(const Decoded& d) {
    float peak = 0;
    for (std::size_t i = 0; i < d.frames(); ++i)
        peak = std::max({peak, std::abs(d.l[i]), std::abs(d.r[i])});
    return 20 * std::log10(std::max(double(peak), 1e-10));
}

// The step across the loop's seam is no larger than the music's own steps: no click.
void expect_seamless(const std::vector<float>& x) {
    // Needs at least two samples, as there is one step fewer than samples.
    std::vector<float> steps(x.size() - 1);
    for (std::size_t i = 0; i + 1 < x.size(); ++i) steps[i] = std::abs(x[i + 1] - x[i]);
    // Takes the step that about 99.9% of the others do not exceed, so a few sharp attacks in the
    // music cannot loosen the limit.
    auto at = steps.begin() + std::ptrdiff_t(double(steps.size()) * 0.999);
    // A partial ordering is enough, since only this one element is read.
    std::nth_element(steps.begin(), at, steps.end());
    EXPECT_LE(std::abs(x.front() - x.back()), *at);
}

// The Ogg stream's identification header: channels and sample rate.
std::pair<int, int> vorbis_format(const std::string& bytes) {
    // The marker is 7 bytes and a 4-byte version follows, so the channel count is at offset 11 and
    // the rate fills the next four bytes, lowest first: 44 AC 00 00 in hex is 44100.
    const auto at = bytes.find("\x01vorbis");
    if (at == std::string::npos || at + 16 > bytes.size()) return {0, 0};
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at + 11);
    return {b[0], int(b[1] | b[2] << 8 | b[3] << 16 | unsigned(b[4]) << 24)};
}

TEST(PackagedMusic, EveryTrackIsASeamlessLoopOfWholeBarsAtOneLoudness) {
    Mixer mixer;
    ASSERT_TRUE(mixer.ok) << Mix_GetError();
    std::vector<double> levels;
    for (const soundgen::Song& song : soundgen::songs()) {
        SCOPED_TRACE(song.name);
        const auto file = testing::data_root() / "sound" / (song.name + ".ogg");
        // Read from the raw bytes, because the mixer converts to its own format and would hide a
        // wrong rate or channel count.
        EXPECT_EQ(vorbis_format(testing::read_file(file)), std::make_pair(2, 44100));
        const Decoded d = mixer.decode(file);
        ASSERT_GT(d.frames(), 0u) << Mix_GetError();
        // Whole beats and bars, 30 to 60 s.
        const std::size_t beat = 44100 * 60 / std::size_t(song.bpm);
        EXPECT_EQ(44100 * 60 % song.bpm, 0);
        // At 120 bpm a beat is 22050 frames, so 16 bars of four beats must be exactly 1411200
        // frames, or 32 s.
        EXPECT_EQ(d.frames(), beat * 4 * std::size_t(song.bars));
        EXPECT_GE(d.frames(), 30u * 44100);
        EXPECT_LE(d.frames(), 60u * 44100);

        expect_seamless(d.l);
        expect_seamless(d.r);
        const std::size_t ms50 = 44100 / 20;
        // The first and last 50 ms must be about equally loud, so the level does not jump when the
        // loop restarts.
        EXPECT_NEAR(rms_db(d, 0, ms50), rms_db(d, d.frames() - ms50, ms50), 1.5);

        EXPECT_LE(peak_db(d), -1.0);
        levels.push_back(rms_db(d, 0, d.frames()));
    }
    ASSERT_EQ(levels.size(), 4u);
    const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    // Compares the loudest and quietest whole tracks, which bounds the difference between every
    // pair.
    EXPECT_LE(*hi - *lo, 1.0);
}

// The effects are plain mono WAV files: read the samples straight from the file.
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<float> samples;
};

// Walks the RIFF chunks and picks out the format and the samples, skipping other chunks. A file
// with the wrong signature gives zero channels and no samples, which the caller's checks reject.
Wav read_wav(const std::filesystem::path& file) {
    const std::string b = testing::read_file(file);
    Wav w;
    auto u16 = [&](std::size_t at) {
        return unsigned(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return w;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = u32(at + 4);
        if (id == "fmt ") {
            // Offsets count from the chunk's start: an 8-byte header and a 2-byte format tag come
            // before the channel count.
            w.channels = int(u16(at + 10));
            w.rate = int(u32(at + 12));
            w.bits = int(u16(at + 22));
        } else if (id == "data") {
            // Bounded by both the declared size and the file's end, so a truncated file yields the
            // samples it has. Samples are taken as 16-bit whatever the format chunk says; the test
            // checks the depth separately.
            for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2)
                w.samples.push_back(float(std::int16_t(u16(i))) / 32768.0f);
        }
        // RIFF pads odd chunks to an even length: a size of 5 moves on by 14 bytes.
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST(PackagedSounds, EffectsAreShortMonoAndSoundAtOnce) {
    for (const char* name : {"Press SF", "Back SF", "Special SF"}) {
        SCOPED_TRACE(name);
        const Wav w = read_wav(testing::data_root() / "sound" / (std::string(name) + ".wav"));
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        ASSERT_FALSE(w.samples.empty());
        EXPECT_LE(w.samples.size(), 44100u / 4);  // 250 ms
        // Sounding (above -40 dBFS) within 5 ms, and no louder than -1 dBFS.
        const auto onset = std::find_if(w.samples.begin(), w.samples.end(),
                                        [](float v) { return std::abs(v) >= 0.01f; });
        // If no sample is loud enough the search returns the end, so the distance becomes the full
        // length and a silent effect longer than 220 samples fails.
        EXPECT_LE(onset - w.samples.begin(), 44100 / 200);
        float peak = 0;
        for (float v : w.samples) peak = std::max(peak, std::abs(v));
        EXPECT_LE(20 * std::log10(peak), -1.0);
    }
}

// "Back" sits lower than "press" and falls; "special" is two notes, the second higher.
double zero_crossing_hz(const std::vector<float>& s, std::size_t from, std::size_t count) {
    int crossings = 0;
    // A window running past the end is cut short but still divided by its full count, so it would
    // read too low.
    for (std::size_t i = from + 1; i < from + count && i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    // A cycle crosses zero twice: 20 crossings in 882 samples, which is 20 ms, give 500 Hz.
    return crossings * 44100.0 / (2.0 * double(count));
}

TEST(PackagedSounds, BackIsLowerThanPressAndFalls) {
    const auto dir = testing::data_root() / "sound";
    const Wav press = read_wav(dir / "Press SF.wav"), back = read_wav(dir / "Back SF.wav");
    // The last window compared below ends at sample 4410, so the sound must be longer than that.
    ASSERT_GT(back.samples.size(), 44100u / 10);
    const std::size_t ms20 = 44100 / 50;
    EXPECT_LT(zero_crossing_hz(back.samples, ms20, ms20),
              zero_crossing_hz(press.samples, ms20, ms20));
    // Compares the stretch from 80 to 100 ms with the first 20 ms.
    EXPECT_LT(zero_crossing_hz(back.samples, 4 * ms20, ms20),
              zero_crossing_hz(back.samples, 0, ms20));
}

TEST(PackagedMusic, TwoGenerationsAreByteIdentical) {
    testing::TempDir dir;
    const std::string cmd = std::string("'") + SOUNDGEN_PATH + "' --out '" + dir.path().string() +
                            "' --work '" + (dir.path() / "work").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Driven by the packaged folder, so each file there must be reproduced; an extra file in the
    // new output goes unnoticed.
    for (const auto& entry : std::filesystem::directory_iterator(testing::data_root() / "sound")) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(testing::read_file(entry.path()),
                  testing::read_file(dir.path() / "sound" / entry.path().filename()));
    }
}

}  // namespace
}  // namespace pt
