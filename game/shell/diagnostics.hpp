#pragma once

#include "game/figure/figure_services.hpp"

namespace pt {

// Where costly steps report how long they took. It keeps and shows nothing; it exists so
// that callers need not test for a probe.
class Diagnostics : public TimingProbe {
public:
    void sample(std::string_view /*tag*/, std::int64_t /*usec*/) override {}
};

}  // namespace pt
