#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/dsp.hpp"

namespace soundgen {

enum class Voice { ElectricPiano, MusicBox, Pluck, Marimba };
enum class Drums { None, Light, Groove, Laid };

// One music loop: tempo and length in whole 4/4 bars, key, chords and the band that plays it.
struct Song {
    std::string name;  // the file stem, "Track 1"
    int bpm;           // chosen so a beat is a whole number of frames
    int bars;
    int key;                       // MIDI note of the tonic
    std::vector<int> progression;  // major-scale degree (0 = I) of each bar, repeated
    bool sevenths;
    Voice lead;
    double lead_density;  // 0..1: how busy the tune is
    Voice arp;
    int arp_per_beat;  // 0: no arpeggio
    bool chord_stabs;  // electric piano chords
    bool pad;
    Drums drums;
    double swing;  // how late the off-beat eighths fall, in beats
    std::uint64_t seed;

    std::size_t beat_frames() const { return std::size_t(RATE * 60 / bpm); }
    std::size_t frames() const { return beat_frames() * 4 * std::size_t(bars); }
};

// The four loops, in track order: the title screen's, the calm one of settings and credits,
// the studio's, and the menu and customiser's.
const std::vector<Song>& songs();

Loop render(const Song& song);

}  // namespace soundgen
