/*
 * Stores bus volumes in decibels and turns them into linear gains for playback. Linear input is
 * split into a level and a mute switch around one shared threshold. A sound's final gain is the
 * product along the sends up to the master.
 */
#include "engine/platform/audio_bus.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

float volume_to_db(float volume) {
    // NaN compares false, so std::max would keep it; treat it as silence.
    const float v = (std::isnan(volume) || volume < MUTE_VOLUME) ? MUTE_VOLUME : volume;
    return 20.0f * std::log10(v);
}

bool volume_mutes(float volume) {
    return !(volume > MUTE_VOLUME);
}

float db_to_gain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

void AudioBus::set_volume(float volume) {
    // A volume of 0.5 gives -6.02 dB and clears an earlier mute; 0 gives -60 dB and mutes.
    muted = volume_mutes(volume);
    volume_db = volume_to_db(volume);
}

AudioBuses::AudioBuses() {
    _buses.push_back({std::string(MASTER), "", 0.0f, false});
}

AudioBus* AudioBuses::find(std::string_view name) {
    auto it = std::find_if(_buses.begin(), _buses.end(),
                           [name](const AudioBus& b) { return b.name == name; });
    return it == _buses.end() ? nullptr : &*it;
}

const AudioBus* AudioBuses::find(std::string_view name) const {
    return const_cast<AudioBuses*>(this)->find(name);
}

AudioBus& AudioBuses::ensure(std::string_view name) {
    if (AudioBus* bus = find(name)) return *bus;
    // Growing the vector can move the buses, so don't keep pointers or references from find() or
    // ensure() across this call.
    _buses.push_back({std::string(name), std::string(MASTER), 0.0f, false});
    return _buses.back();
}

// With SFX and Master both at -6.02 dB the walk gives about 0.5 * 0.5 = 0.25; a muted bus on the
// way makes it 0.
float AudioBuses::effective_gain(std::string_view name) const {
    float gain = 1.0f;
    // Sends only point to earlier buses, so the walk ends within the list's length.
    for (std::size_t steps = 0; steps <= _buses.size(); ++steps) {
        const AudioBus* bus = find(name);
        if (!bus) return 0.0f;
        gain *= bus->gain();
        if (bus->send.empty()) return gain;
        name = bus->send;
    }
    return 0.0f;
}

}  // namespace pt
