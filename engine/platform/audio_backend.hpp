#pragma once

#include <filesystem>

namespace pt {

// The sound device as the audio service sees it: one music stream and numbered effect
// channels. The players above it keep their own state, so they can be tested on a fake.
class AudioBackend {
public:
    using SoundId = int;  // a loaded effect sound; NO_SOUND when loading failed
    static constexpr SoundId NO_SOUND = -1;

    virtual ~AudioBackend() = default;

    // Replaces the loaded track; false when the file cannot be read (nothing is loaded then).
    virtual bool load_music(const std::filesystem::path& path) = 0;
    // Plays the loaded track from its start and loops it: the mixer goes back to the start
    // itself, with no gap, until stop_music.
    virtual bool play_music() = 0;
    virtual void stop_music() = 0;
    virtual bool music_playing() const = 0;
    // How many times the playing track came round to its start since the last call.
    virtual int take_music_loops() = 0;
    virtual void set_music_gain(float gain) = 0;

    virtual SoundId load_sound(const std::filesystem::path& path) = 0;
    // Makes `count` more effect channels and gives the index of the first.
    virtual int add_channels(int count) = 0;
    virtual bool play_sound(int channel, SoundId sound) = 0;
    virtual void stop_channel(int channel) = 0;
    virtual bool channel_playing(int channel) const = 0;
    virtual void set_channel_gain(int channel, float gain) = 0;
};

}  // namespace pt
