#include "engine/platform/sdl_mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/platform/audio_file_check.hpp"

namespace pt {

namespace {

// Reasons are given once per file: a missing or broken file asked for again and again
// (a screen's sound on every visit) fills no log.
bool usable(const std::filesystem::path& path, const char* what) {
    const std::string problem = audio_file_problem(path);
    if (problem.empty()) return true;
    Log::warning_once(path.string(),
                      std::string("Audio: the ") + what + " " + path.string() + " is " + problem);
    return false;
}

int mixer_volume(float gain) {
    if (!(gain > 0.0f)) return 0;
    if (gain >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerBackend::SdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warningf("Audio: no audio device (%s)", SDL_GetError());
        return;
    }
    _audio_subsystem = true;
    Mix_Init(MIX_INIT_OGG);  // a missing codec only shows when a track fails to load
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warningf("Audio: could not open the audio device (%s)", Mix_GetError());
        return;
    }
    _open = true;
    // Effect channels are handed out by add_channels only.
    Mix_AllocateChannels(0);
}

SdlMixerBackend::~SdlMixerBackend() {
    if (_open) {
        Mix_HaltChannel(-1);
        _free_music();
        for (Mix_Chunk* chunk : _sounds) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (_audio_subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlMixerBackend::_free_music() {
    if (!_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
}

bool SdlMixerBackend::load_music(const std::filesystem::path& path) {
    if (!_open) return false;
    _free_music();
    if (!usable(path, "track")) return false;
    _music = Mix_LoadMUS(path.c_str());
    if (!_music) {
        Log::warning_once(path.string(), "Audio: could not load the track " + path.string() + " (" +
                                             Mix_GetError() + ")");
        return false;
    }
    return true;
}

bool SdlMixerBackend::play_music() {
    if (!_open || !_music) return false;
    _last_position = 0;
    // -1: the mixer loops the track itself, seamlessly, inside one mixing pass.
    return Mix_PlayMusic(_music, -1) == 0;
}

void SdlMixerBackend::stop_music() {
    if (_open) Mix_HaltMusic();
}

bool SdlMixerBackend::music_playing() const {
    return _open && Mix_PlayingMusic() != 0;
}

int SdlMixerBackend::take_music_loops() {
    if (!_open || !_music || !Mix_PlayingMusic()) return 0;
    // The mixer tells no loop; the play position jumping back means one came round. Counted
    // once a frame, far more often than the shortest track repeats.
    const double position = Mix_GetMusicPosition(_music);
    if (position < 0) return 0;
    const int loops = position + 0.01 < _last_position ? 1 : 0;
    _last_position = position;
    return loops;
}

void SdlMixerBackend::set_music_gain(float gain) {
    if (_open) Mix_VolumeMusic(mixer_volume(gain));
}

AudioBackend::SoundId SdlMixerBackend::load_sound(const std::filesystem::path& path) {
    if (!_open || !usable(path, "sound")) return NO_SOUND;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::warning_once(path.string(), "Audio: could not load the sound " + path.string() + " (" +
                                             Mix_GetError() + ")");
        return NO_SOUND;
    }
    _sounds.push_back(chunk);
    return static_cast<SoundId>(_sounds.size() - 1);
}

int SdlMixerBackend::add_channels(int count) {
    const int first = _channels;
    _channels += count;
    if (_open) Mix_AllocateChannels(_channels);
    return first;
}

bool SdlMixerBackend::play_sound(int channel, SoundId sound) {
    if (!_open || channel < 0 || channel >= _channels) return false;
    if (sound < 0 || sound >= static_cast<SoundId>(_sounds.size())) return false;
    return Mix_PlayChannel(channel, _sounds[sound], 0) == channel;
}

void SdlMixerBackend::stop_channel(int channel) {
    if (_open && channel >= 0 && channel < _channels) Mix_HaltChannel(channel);
}

bool SdlMixerBackend::channel_playing(int channel) const {
    return _open && channel >= 0 && channel < _channels && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::set_channel_gain(int channel, float gain) {
    if (_open && channel >= 0 && channel < _channels) Mix_Volume(channel, mixer_volume(gain));
}

}  // namespace pt
