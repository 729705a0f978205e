/*
 * Runs one track at a time and adds up its loops.
 */
#include "engine/platform/music_player.hpp"

namespace pt {

bool MusicPlayer::play(const std::filesystem::path& path) {
    _replays = 0;
    if (!_backend.load_music(path) || !_backend.play_music()) {
        stop();
        return false;
    }
    _track = path;
    _active = true;
    return true;
}

void MusicPlayer::stop() {
    _backend.stop_music();
    _track.clear();
    _active = false;
}

void MusicPlayer::update() {
    // Taken even when inactive, so loops the backend still holds are not credited to a later
    // track.
    const int loops = _backend.take_music_loops();
    if (_active) _replays += loops;
}

}  // namespace pt
