/*
 * Spreads repeated plays of one sound over a block of backend channels. play() asks the backend
 * for an idle channel, falls back to the one with the lowest start number, and stamps the channel
 * it used from a running count. _channels and _started run in parallel, so one index serves both.
 */
#include "engine/platform/effect_player.hpp"

#include <algorithm>

namespace pt {

EffectPlayer::EffectPlayer(AudioBackend& backend, const std::filesystem::path& path, int voices)
    : _backend(backend) {
    // At least one voice, because play() needs a channel to fall back on when none is idle.
    voices = std::max(voices, 1);
    const int first = _backend.add_channels(voices);
    for (int i = 0; i < voices; ++i) _channels.push_back(first + i);
    _started.assign(_channels.size(), 0);
    _sound = _backend.load_sound(path);
}

int EffectPlayer::play() {
    if (!has_sound()) return -1;
    // A free channel if there is one, else the one whose sound started first.
    std::size_t pick = _channels.size();
    for (std::size_t i = 0; i < _channels.size() && pick == _channels.size(); ++i) {
        if (!_backend.channel_playing(_channels[i])) pick = i;
    }
    if (pick == _channels.size()) {
        // With start numbers 5, 2, 3, 4 the lowest is 2, so index 1 is cut and then stamped 6.
        pick = static_cast<std::size_t>(std::min_element(_started.begin(), _started.end()) -
                                        _started.begin());
        _backend.stop_channel(_channels[pick]);
    }
    if (!_backend.play_sound(_channels[pick], _sound)) return -1;
    _started[pick] = ++_plays;
    return _channels[pick];
}

void EffectPlayer::stop() {
    for (int channel : _channels) _backend.stop_channel(channel);
}

int EffectPlayer::sounding() const {
    return static_cast<int>(std::count_if(_channels.begin(), _channels.end(),
                                          [this](int c) { return _backend.channel_playing(c); }));
}

void EffectPlayer::set_gain(float gain) {
    for (int channel : _channels) _backend.set_channel_gain(channel, gain);
}

}  // namespace pt
