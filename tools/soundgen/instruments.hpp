#pragma once

#include <cstddef>
#include <vector>

#include "tools/soundgen/dsp.hpp"

namespace soundgen {

// Each instrument draws one note as mono samples: `hold` is the time the key is down, in
// frames; the note rings on past it for its own release, so the result may be longer.
using Samples = std::vector<float>;

Samples electric_piano(double hz, std::size_t hold, double velocity);
Samples music_box(double hz, std::size_t hold, double velocity);
Samples pluck(double hz, std::size_t hold, double velocity);
Samples marimba(double hz, std::size_t hold, double velocity);
Samples warm_pad(double hz, std::size_t hold, double velocity, Rng& rng);
Samples round_bass(double hz, std::size_t hold, double velocity);

Samples soft_kick(double velocity);
Samples soft_snare(double velocity, Rng& rng);
Samples shaker(double velocity, Rng& rng);

}  // namespace soundgen
