/*
 * Keeps the device's loudness in step with the bus settings. Each setter changes a bus or the
 * music's routing, then apply_gains() pushes the resulting gains to the music stream and the
 * effect players. Edits made directly through buses() skip that push, so call apply_gains() after
 * them.
 */
#include "engine/platform/audio.hpp"

namespace pt {

Audio::Audio(AudioBackend& backend) : _backend(backend), _music(backend) {
    _buses.ensure(MUSIC_BUS);
    _buses.ensure(SFX_BUS);
    apply_gains();
}

bool Audio::set_bus_volume(std::string_view bus, float volume) {
    return _change_bus(bus, [volume](AudioBus& b) { b.set_volume(volume); });
}

bool Audio::set_bus_volume_db(std::string_view bus, float db) {
    return _change_bus(bus, [db](AudioBus& b) { b.volume_db = db; });
}

bool Audio::set_bus_mute(std::string_view bus, bool muted) {
    return _change_bus(bus, [muted](AudioBus& b) { b.muted = muted; });
}

bool Audio::_change_bus(std::string_view bus, const std::function<void(AudioBus&)>& change) {
    AudioBus* b = _buses.find(bus);
    if (!b) return false;
    change(*b);
    apply_gains();
    return true;
}

bool Audio::set_music_bus(std::string_view bus) {
    // An unknown bus has an effective gain of 0, so accepting it would silence the music.
    if (!_buses.find(bus)) return false;
    _music_bus = bus;
    apply_gains();
    return true;
}

EffectPlayer& Audio::add_effect(const std::string& key, const std::filesystem::path& path,
                                std::string_view bus, int voices) {
    Effect& effect = _effects[key];
    // The new player has its own channels, so the old sound is stopped while its player can still
    // be reached.
    if (effect.player) effect.player->stop();
    effect.player = std::make_unique<EffectPlayer>(_backend, path, voices);
    effect.bus = bus;
    // Earlier apply_gains() calls never saw this player, so it takes the current bus gain here.
    effect.player->set_gain(_buses.effective_gain(effect.bus));
    return *effect.player;
}

EffectPlayer* Audio::effect(std::string_view key) {
    auto it = _effects.find(key);
    return it == _effects.end() ? nullptr : it->second.player.get();
}

int Audio::play_effect(std::string_view key) {
    EffectPlayer* player = effect(key);
    return player ? player->play() : -1;
}

void Audio::apply_gains() {
    _backend.set_music_gain(_buses.effective_gain(_music_bus));
    for (auto& [key, effect] : _effects) {
        effect.player->set_gain(_buses.effective_gain(effect.bus));
    }
}

}  // namespace pt
