#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pt {

// Volumes at or below this are silent; it is also the floor of the decibel scale (-60 dB).
inline constexpr float MUTE_VOLUME = 0.001f;

// 20 * log10(max(v, 0.001)): 0 dB at 1, -6.02 dB at 0.5, -60 dB at 0.001 and below.
float volume_to_db(float volume);
// True when a volume of v silences its bus (v <= 0.001, NaN included).
bool volume_mutes(float volume);
// The linear amplitude factor of a decibel value.
float db_to_gain(float db);

// One mixing bus: a volume in decibels, a mute switch and the bus it sends its output to.
struct AudioBus {
    std::string name;
    std::string send;  // empty for the master bus
    float volume_db = 0.0f;
    bool muted = false;

    // Sets the decibel volume and the mute switch from a linear volume v.
    void set_volume(float volume);
    // This bus alone, as a linear factor (0 when muted).
    float gain() const { return muted ? 0.0f : db_to_gain(volume_db); }
};

// The ordered list of buses. "Master" is always first; every other bus sends to a bus added
// before it, so the chain always ends at the master bus.
class AudioBuses {
public:
    static constexpr std::string_view MASTER = "Master";

    AudioBuses();

    AudioBus* find(std::string_view name);
    const AudioBus* find(std::string_view name) const;
    // Adds a bus at the end of the list sending to "Master" unless one of that name exists.
    AudioBus& ensure(std::string_view name);
    // What a sound on this bus is multiplied by: the product of the gains up to the master bus.
    // An unknown bus gives 0.
    float effective_gain(std::string_view name) const;

    const std::vector<AudioBus>& all() const { return _buses; }

private:
    std::vector<AudioBus> _buses;
};

}  // namespace pt
