#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/platform/audio_backend.hpp"

namespace pt {

// Plays one sound on a fixed set of channels, so several presses overlap. When every channel is
// sounding, a new play cuts off the oldest of them.
class EffectPlayer {
public:
    static constexpr int DEFAULT_VOICES = 4;

    // Takes `voices` channels of its own from the backend and loads the sound; a file that
    // cannot be loaded leaves the player without a sound, and then play() does nothing.
    EffectPlayer(AudioBackend& backend, const std::filesystem::path& path,
                 int voices = DEFAULT_VOICES);

    bool has_sound() const { return _sound != AudioBackend::NO_SOUND; }
    // The channel the sound went to, or -1 when nothing played.
    int play();
    void stop();
    int sounding() const;
    void set_gain(float gain);

    const std::vector<int>& channels() const { return _channels; }

private:
    AudioBackend& _backend;
    AudioBackend::SoundId _sound = AudioBackend::NO_SOUND;
    std::vector<int> _channels;
    std::vector<std::uint64_t> _started;  // per channel: the play count when it last started
    std::uint64_t _plays = 0;
};

}  // namespace pt
