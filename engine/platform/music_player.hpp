#pragma once

#include <filesystem>

#include "engine/platform/audio_backend.hpp"

namespace pt {

// The one music stream. A track that runs out starts again from its beginning, so every track
// loops; the replay happens in update(), called once a frame.
class MusicPlayer {
public:
    explicit MusicPlayer(AudioBackend& backend) : _backend(backend) {}

    // Loads the file and plays it from the start. A file that cannot be loaded stops the music
    // and gives false.
    bool play(const std::filesystem::path& path);
    void stop();
    // True from a successful play() until stop(): a track that just ended is only waiting for
    // its replay.
    bool is_playing() const { return _active; }
    // The track last started; empty when stopped.
    const std::filesystem::path& track() const { return _track; }
    int replays() const { return _replays; }

    void update();

private:
    AudioBackend& _backend;
    std::filesystem::path _track;
    bool _active = false;
    int _replays = 0;
};

}  // namespace pt
