#pragma once

#include <cstddef>

#include "tools/soundgen/dsp.hpp"
#include "tools/soundgen/instruments.hpp"

namespace soundgen {

// A song's buses: the dry mix, a send to the room and a send to the echo. Effects run on the
// loop as on an endless repeat of it, so the loop's start already holds its end's tails.
struct Mix {
    explicit Mix(std::size_t frames) : dry(frames), room(frames), echo(frames) {}
    void place(std::size_t at, const Samples& note, double gain, double pan, double room_send,
               double echo_send = 0);
    // Room and echo folded into the dry mix; `echo_frames` is the echo's delay.
    Loop finish(std::size_t echo_frames) const;

    Loop dry, room, echo;
};

// Scales to `rms_db` (dBFS over both channels) and keeps every peak under `ceiling_db` with a
// soft knee, so the loops play equally loud without clipping.
void master(Loop& loop, double rms_db, double ceiling_db);
double rms_db(const Loop& loop);
double peak_db(const Loop& loop);

}  // namespace soundgen
