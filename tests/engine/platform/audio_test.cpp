/*
 * Checks bus volumes, effect players and looping music against a fake device that records gains,
 * starts and stops. A bus volume is combined with that of Master before it arrives at the device.
 * An effect play takes a free channel or cuts the oldest sound of its own key. Music is looped by
 * the device, and update() collects the loops completed since the last call.
 */
#include "engine/platform/audio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/fake_audio_backend.hpp"
#include "tests/engine/platform/wav_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

TEST(AudioBus, VolumeToDecibelsAndMute) {
    struct Case {
        float volume;
        float db;
        bool muted;
    };
    // The level is 20 * log10(volume), so 0.5 gives -6.0206 dB. At 0.001 it reaches the -60 dB
    // floor and the bus is muted, while 0.0011 is still audible. Zero, negative values and NaN end
    // up on the floor too, where the bare logarithm would give infinity or NaN.
    const Case cases[] = {
        {1.0f, 0.0f, false},        {0.8f, -1.9382f, false},
        {0.5f, -6.0206f, false},    {0.001f, -60.0f, true},
        {0.0011f, -59.172f, false}, {0.0f, -60.0f, true},
        {-0.5f, -60.0f, true},      {std::numeric_limits<float>::quiet_NaN(), -60.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        AudioBus bus{"Music", "Master"};
        bus.set_volume(c.volume);
        EXPECT_NEAR(bus.volume_db, c.db, 0.001f);
        EXPECT_EQ(bus.muted, c.muted);
        EXPECT_NEAR(volume_to_db(c.volume), c.db, 0.001f);
    }
}

TEST(Audio, BusGainsReachTheDeviceThroughTheMasterBus) {
    FakeAudioBackend device;
    testing::TempDir dir;
    testing::write_wav(dir.path() / "press.wav", 0.05);
    Audio audio(device);
    EffectPlayer& press = audio.add_effect("press", dir.path() / "press.wav");

    audio.set_bus_volume("Music", 0.5f);
    audio.set_bus_volume("SFX", 0.8f);
    EXPECT_NEAR(device.music_gain, 0.5f, 1e-4f);
    for (int c : press.channels()) EXPECT_NEAR(device.channel(c).gain, 0.8f, 1e-4f);

    // Gains multiply along the way to the device: 0.5 * 0.5 = 0.25 for music and 0.8 * 0.5 = 0.4
    // for effects. Channels that already exist have to follow without a new play.
    audio.set_bus_volume("Master", 0.5f);
    EXPECT_NEAR(device.music_gain, 0.25f, 1e-4f);
    EXPECT_NEAR(device.channel(press.channels()[0]).gain, 0.4f, 1e-4f);

    // 0.001 mutes; the bus keeps its -60 dB, and the next volume unmutes it.
    audio.set_bus_volume("SFX", 0.001f);
    EXPECT_EQ(device.channel(press.channels()[0]).gain, 0.0f);
    audio.set_bus_volume("SFX", 1.0f);
    // SFX at 1.0 still passes through Master at 0.5.
    EXPECT_NEAR(device.channel(press.channels()[0]).gain, 0.5f, 1e-4f);

    // Setting the volume of an unknown bus fails and does not create it; ensure() does, with
    // Master as its target.
    EXPECT_FALSE(audio.set_bus_volume("Voices", 1.0f));
    EXPECT_EQ(audio.buses().find("Voices"), nullptr);
    audio.buses().ensure("Voices");
    EXPECT_EQ(audio.buses().find("Voices")->send, "Master");
    EXPECT_EQ(audio.buses().all().size(), 4u);
}

TEST(Audio, FifthPlayCutsTheOldestSoundOfItsKeyOnly) {
    FakeAudioBackend device;
    testing::TempDir dir;
    testing::write_wav(dir.path() / "press.wav", 0.05);
    testing::write_wav(dir.path() / "back.wav", 0.05);
    Audio audio(device);
    EffectPlayer& press = audio.add_effect("press", dir.path() / "press.wav");
    EffectPlayer& back = audio.add_effect("back", dir.path() / "back.wav");
    ASSERT_EQ(press.channels().size(), 4u);

    // This is the oldest sound on the whole device, so a cut that ignored keys would take it.
    const int back_channel = audio.play_effect("back");
    std::vector<int> press_channels;
    for (int i = 0; i < 4; ++i) press_channels.push_back(audio.play_effect("press"));
    EXPECT_EQ(press.sounding(), 4);
    EXPECT_TRUE(device.channel_events.size() == 5);  // five starts, no cut yet

    EXPECT_EQ(audio.play_effect("press"), press_channels[0]);
    // Entries 0 to 4 are the five starts, so entry 5 is the stop that makes room for the fifth
    // press.
    EXPECT_EQ(device.channel_events[5], "stop " + std::to_string(press_channels[0]));
    EXPECT_EQ(press.sounding(), 4);
    EXPECT_EQ(back.sounding(), 1);
    EXPECT_TRUE(device.channel_playing(back_channel));

    // The next cut takes the now-oldest, the second sound.
    EXPECT_EQ(audio.play_effect("press"), press_channels[1]);

    // A sound that ended frees its channel: no cut for the next play.
    device.finish_channel(press_channels[3]);
    const auto events = device.channel_events.size();
    EXPECT_EQ(audio.play_effect("press"), press_channels[3]);
    // One new entry is the start alone; a cut would have added a stop as well.
    EXPECT_EQ(device.channel_events.size(), events + 1);
}

TEST(Audio, MissingEffectFileOrUnknownKeyPlaysNothing) {
    FakeAudioBackend device;
    testing::TempDir dir;
    Audio audio(device);
    // The player is created even though its file is missing. It has no sound, and playing it
    // returns -1 just as an unknown key does.
    EffectPlayer& special = audio.add_effect("special", dir.path() / "missing.wav");
    EXPECT_FALSE(special.has_sound());
    EXPECT_EQ(audio.play_effect("special"), -1);
    EXPECT_EQ(audio.play_effect("nobody"), -1);
    EXPECT_TRUE(device.channel_events.empty());
}

TEST(MusicPlayer, TheDeviceLoopsTheTrackAndEveryLoopIsCounted) {
    FakeAudioBackend device;
    testing::TempDir dir;
    const auto track = dir.path() / "Track 1.wav";
    testing::write_wav(track, 0.05);
    Audio audio(device);
    MusicPlayer& music = audio.music();

    ASSERT_TRUE(music.play(track));
    EXPECT_EQ(device.music_starts, 1);
    // Two loops between frames, then one more: never started again from here, so no gap.
    device.music_reaches_end();
    device.music_reaches_end();
    // Loops pile up in the device between updates, so this call has to count two at once and not
    // merely note that some loop happened.
    audio.update();
    device.music_reaches_end();
    audio.update();
    audio.update();  // nothing came round: nothing counted
    EXPECT_EQ(music.replays(), 3);
    EXPECT_EQ(device.music_starts, 1);
    EXPECT_TRUE(device.music_playing());
    EXPECT_TRUE(music.is_playing());

    // A new track counts from zero; a stopped one counts nothing more.
    ASSERT_TRUE(music.play(track));
    // Playing the same file again still counts as a new track.
    EXPECT_EQ(music.replays(), 0);
    music.stop();
    EXPECT_FALSE(music.is_playing());
    EXPECT_TRUE(music.track().empty());
    // The device reports another end after the stop, and the update must not count it.
    device.music_reaches_end();
    audio.update();
    EXPECT_EQ(music.replays(), 0);
}

TEST(MusicPlayer, MissingTrackStopsTheMusic) {
    FakeAudioBackend device;
    testing::TempDir dir;
    testing::write_wav(dir.path() / "a.wav", 0.05);
    MusicPlayer music(device);
    ASSERT_TRUE(music.play(dir.path() / "a.wav"));
    // A failed play also ends the track that was running and clears its path, so the player does
    // not go on naming the old one.
    EXPECT_FALSE(music.play(dir.path() / "gone.ogg"));
    EXPECT_FALSE(music.is_playing());
    EXPECT_FALSE(device.music_playing());
    EXPECT_TRUE(music.track().empty());
}

}  // namespace
}  // namespace pt
