#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/audio_backend.hpp"
#include "engine/platform/audio_bus.hpp"
#include "engine/platform/effect_player.hpp"
#include "engine/platform/music_player.hpp"

namespace pt {

// Music and sound effects on named buses. Starts with the buses "Master", "Music" and "SFX";
// the music stream sits on "Music", effect players on "SFX" unless told otherwise. A change of
// any bus is applied to every player at once.
class Audio {
public:
    static constexpr std::string_view MUSIC_BUS = "Music";
    static constexpr std::string_view SFX_BUS = "SFX";

    explicit Audio(AudioBackend& backend);

    AudioBuses& buses() { return _buses; }
    const AudioBuses& buses() const { return _buses; }
    // Linear volume v on a bus: muted at or below 0.001, else 20 * log10(v) dB. False for an
    // unknown bus, which is left alone.
    bool set_bus_volume(std::string_view bus, float volume);
    bool set_bus_volume_db(std::string_view bus, float db);
    bool set_bus_mute(std::string_view bus, bool muted);

    MusicPlayer& music() { return _music; }
    // Moves the music stream to another bus (it must exist).
    bool set_music_bus(std::string_view bus);

    // A player for `key` with its own channels; replaces an earlier player of that key (whose
    // channels stay reserved, silent).
    EffectPlayer& add_effect(const std::string& key, const std::filesystem::path& path,
                             std::string_view bus = SFX_BUS,
                             int voices = EffectPlayer::DEFAULT_VOICES);
    EffectPlayer* effect(std::string_view key);
    // Plays the effect of `key`; an unknown key or a player without a sound does nothing.
    int play_effect(std::string_view key);

    // Once a frame: counts the music's loops.
    void update() { _music.update(); }

    // Applies the bus gains to the device again.
    void apply_gains();

private:
    struct Effect {
        std::unique_ptr<EffectPlayer> player;
        std::string bus;
    };

    bool _change_bus(std::string_view bus, const std::function<void(AudioBus&)>& change);

    AudioBackend& _backend;
    AudioBuses _buses;
    MusicPlayer _music;
    std::string _music_bus{MUSIC_BUS};
    std::map<std::string, Effect, std::less<>> _effects;
};

}  // namespace pt
