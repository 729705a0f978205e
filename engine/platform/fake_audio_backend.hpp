#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/audio_backend.hpp"

namespace pt {

// A sound device for tests: loads only files that exist, never makes a sound, and lets the test
// bring the track round to its start or end a channel by hand. Every start and stop is recorded
// in order.
class FakeAudioBackend : public AudioBackend {
public:
    struct Channel {
        bool playing = false;
        SoundId sound = NO_SOUND;
        float gain = 1.0f;
        int start_count = 0;  // how many times a sound was started here
    };

    bool load_music(const std::filesystem::path& path) override;
    bool play_music() override;
    void stop_music() override;
    bool music_playing() const override { return _music_playing; }
    int take_music_loops() override;
    void set_music_gain(float gain) override { music_gain = gain; }

    SoundId load_sound(const std::filesystem::path& path) override;
    int add_channels(int count) override;
    bool play_sound(int channel, SoundId sound) override;
    void stop_channel(int channel) override;
    bool channel_playing(int channel) const override;
    void set_channel_gain(int channel, float gain) override;

    // The playing track reaches its end and, looping, goes on from its start: one loop.
    void music_reaches_end();
    // The sound on a channel reaches its end by itself.
    void finish_channel(int channel);

    const Channel& channel(int index) const { return _channels.at(index); }
    int channel_count() const { return static_cast<int>(_channels.size()); }

    std::filesystem::path loaded_music;
    int music_starts = 0;
    float music_gain = 1.0f;
    std::vector<std::filesystem::path> sounds;  // by SoundId
    // "play <channel>" and "stop <channel>" (cuts only, not natural ends), in order.
    std::vector<std::string> channel_events;

private:
    bool _music_playing = false;
    int _music_loops = 0;
    std::vector<Channel> _channels;
};

}  // namespace pt
