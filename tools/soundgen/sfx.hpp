#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/instruments.hpp"

namespace soundgen {

// A button sound: mono, under a quarter of a second, sounding from its first millisecond.
struct Effect {
    std::string name;  // the file stem, "Press SF"
    Samples samples;
};

// "Press SF" a soft pop, "Back SF" lower and falling, "Special SF" a rising two-note chime.
std::vector<Effect> effects();

}  // namespace soundgen
