#pragma once

// Counts the heap allocations made on the calling thread while a meter is running: the malloc
// family is replaced for the whole test program (include alloc_meter.inc in exactly one source
// of that program), so the libraries' own allocations are seen too. Sanitizer builds bring
// their own allocator; there the meter is not available.

#include <cstddef>

namespace pt::testing {

struct AllocReport {
    std::size_t peak = 0;     // most bytes held at once, counted from the meter's start
    std::size_t largest = 0;  // the largest single allocation
};

bool alloc_meter_available();
void alloc_meter_start();
AllocReport alloc_meter_stop();

}  // namespace pt::testing
