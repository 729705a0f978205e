#include "engine/platform/music_player.hpp"

namespace pt {

bool MusicPlayer::play(const std::filesystem::path& path) {
    _replay_due = false;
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
    _replay_due = false;
}

void MusicPlayer::update() {
    if (_backend.take_music_finished() && _active) _replay_due = true;
    if (!_replay_due) return;
    _replay_due = false;
    if (_backend.play_music()) {
        ++_replays;
    } else {
        stop();
    }
}

}  // namespace pt
