#include "engine/platform/sdl_mixer_backend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/audio.hpp"
#include "tests/engine/platform/wav_file.hpp"
#include "tests/support/temp_dir.hpp"

// The real mixer on the dummy audio driver: nothing is heard, but the mixer runs in real time.
namespace pt {
namespace {

// ctest sets the dummy driver; this keeps a hand-run of the program from needing a sound card.
const bool dummy_driver = (::setenv("SDL_AUDIODRIVER", "dummy", 0), true);

class SdlMixer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dummy_driver);
        ASSERT_TRUE(device.is_open()) << SDL_GetError();
    }
    SdlMixerBackend device;
    testing::TempDir dir;
};

TEST_F(SdlMixer, AShortTrackLoopsAndItsLoopsAreCounted) {
    const auto track = dir.path() / "short track.wav";
    testing::write_wav(track, 0.2, 44100);
    Audio audio(device);
    ASSERT_TRUE(audio.music().play(track));
    // Waits for the mixer thread; the bound only keeps a broken mixer from hanging the test.
    for (int i = 0; i < 400 && audio.music().replays() < 2; ++i) {
        SDL_Delay(10);
        audio.update();
    }
    EXPECT_GE(audio.music().replays(), 2);
    EXPECT_TRUE(device.music_playing());
    audio.music().stop();
    EXPECT_FALSE(device.music_playing());
}

TEST_F(SdlMixer, FifthPlayCutsTheOldestWhileAnotherKeyPlaysOn) {
    testing::write_wav(dir.path() / "press.wav", 5.0);
    testing::write_wav(dir.path() / "back.wav", 5.0);
    Audio audio(device);
    EffectPlayer& press = audio.add_effect("press", dir.path() / "press.wav");
    EffectPlayer& back = audio.add_effect("back", dir.path() / "back.wav");
    ASSERT_TRUE(press.has_sound());

    ASSERT_GE(audio.play_effect("back"), 0);
    int first = -1;
    for (int i = 0; i < 4; ++i) {
        const int c = audio.play_effect("press");
        if (i == 0) first = c;
    }
    EXPECT_EQ(press.sounding(), 4);
    EXPECT_EQ(audio.play_effect("press"), first);
    EXPECT_EQ(press.sounding(), 4);
    EXPECT_EQ(back.sounding(), 1);
}

TEST_F(SdlMixer, UnreadableFilesGiveNothing) {
    EXPECT_FALSE(device.load_music(dir.path() / "none.ogg"));
    EXPECT_EQ(device.load_sound(dir.path() / "none.wav"), AudioBackend::NO_SOUND);
}

}  // namespace
}  // namespace pt
