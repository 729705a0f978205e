#pragma once

#include <vector>

#include "engine/platform/audio_backend.hpp"

struct _Mix_Music;
struct Mix_Chunk;

namespace pt {

// The sound device through SDL2_mixer. Opens the audio device on construction; when that fails
// (no device, no driver) every call is a quiet no-op and loads give nothing. With
// SDL_AUDIODRIVER=dummy the mixer runs in real time without making a sound.
// Only one instance may exist at a time: SDL_mixer has a single music stream.
class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool is_open() const { return _open; }

    bool load_music(const std::filesystem::path& path) override;
    bool play_music() override;
    void stop_music() override;
    bool music_playing() const override;
    int take_music_loops() override;
    void set_music_gain(float gain) override;

    SoundId load_sound(const std::filesystem::path& path) override;
    int add_channels(int count) override;
    bool play_sound(int channel, SoundId sound) override;
    void stop_channel(int channel) override;
    bool channel_playing(int channel) const override;
    void set_channel_gain(int channel, float gain) override;

private:
    void _free_music();

    bool _open = false;
    bool _audio_subsystem = false;
    int _channels = 0;
    _Mix_Music* _music = nullptr;
    double _last_position = 0;  // of the music, at the last loop count
    std::vector<Mix_Chunk*> _sounds;
};

}  // namespace pt
