#pragma once

#include "engine/platform/device.hpp"

namespace pt {

// The machine this program was built for, as SDL names it; not mobile on desktop.
class SdlDevice : public Device {
public:
    bool is_mobile() const override;
};

}  // namespace pt
