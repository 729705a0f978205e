// The mixer loops the music itself: a short track played well past its end through SDL's disk
// audio driver (which writes what would be heard to a file) never falls silent at the seam.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/audio.hpp"
#include "engine/platform/sdl_mixer_backend.hpp"
#include "tests/engine/platform/wav_file.hpp"
#include "tests/support/files.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"

namespace pt {
namespace {

constexpr int RATE = 44100;

// The longest run of frames whose both channels are silent, from the first sound on, over
// `frames` frames.
std::size_t longest_silence(const std::string& raw, std::size_t frames) {
    const auto* s = reinterpret_cast<const std::int16_t*>(raw.data());
    const std::size_t total = raw.size() / 4;
    std::size_t i = 0;
    while (i < total && std::abs(s[2 * i]) <= 8 && std::abs(s[2 * i + 1]) <= 8) ++i;
    std::size_t run = 0, longest = 0;
    for (const std::size_t end = std::min(total, i + frames); i < end; ++i) {
        const bool quiet = std::abs(s[2 * i]) <= 8 && std::abs(s[2 * i + 1]) <= 8;
        run = quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(MusicLoop, ATwoSecondLoopPlaysPastItsEndWithoutASilentRun) {
    for (const char* format : {"wav", "ogg"}) {
        SCOPED_TRACE(format);
        testing::TempDir dir;
        const auto wav = dir.path() / "loop.wav";
        // 441 Hz over 2 s: whole cycles, so the tone itself runs on across the seam.
        testing::write_wav(wav, 2.0, RATE, 441.0);
        auto track = wav;
        if (std::string(format) == "ogg") {
            track = dir.path() / "loop.ogg";
            const std::string cmd = "sox -R '" + wav.string() + "' '" + track.string() + "'";
            ASSERT_EQ(std::system(cmd.c_str()), 0);
        }
        const auto out = dir.path() / "heard.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "2", 1);  // faster than real time
        {
            SdlMixerBackend device;
            ASSERT_TRUE(device.is_open()) << SDL_GetError();
            Audio audio(device);
            ASSERT_TRUE(audio.music().play(track));
            const std::uintmax_t want = std::uintmax_t(4.5 * RATE) * 4;
            ASSERT_TRUE(testing::wait_until(
                [&] {
                    std::error_code ec;
                    return std::filesystem::file_size(out, ec) >= want && !ec;
                },
                30.0, "4.5 s of sound from the disk driver", [&] { audio.update(); }));
            EXPECT_GE(audio.music().replays(), 1);
            audio.music().stop();
        }
        EXPECT_LT(longest_silence(testing::read_file(out), 4 * RATE), std::size_t(RATE / 200));
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace pt
