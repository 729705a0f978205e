#pragma once

#include <filesystem>

#include "engine/platform/audio_backend.hpp"

namespace pt {

// The one music stream. Every track loops: the device starts it again from its beginning the
// moment it ends (a restart from here would leave a frame and a mixer buffer of silence);
// update(), called once a frame, counts the loops.
class MusicPlayer {
public:
    explicit MusicPlayer(AudioBackend& backend) : _backend(backend) {}

    // Loads the file and plays it from the start. A file that cannot be loaded stops the music
    // and gives false.
    bool play(const std::filesystem::path& path);
    void stop();
    // True from a successful play() until stop().
    bool is_playing() const { return _active; }
    // The track last started; empty when stopped.
    const std::filesystem::path& track() const { return _track; }
    // How many times the current track came round to its start.
    int replays() const { return _replays; }

    void update();

private:
    AudioBackend& _backend;
    std::filesystem::path _track;
    bool _active = false;
    int _replays = 0;
};

}  // namespace pt
