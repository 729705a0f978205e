/*
 * Reports whatever value the test last put in mobile, false at first.
 */
#pragma once

#include "engine/platform/device.hpp"

namespace pt {

class FakeDevice : public Device {
public:
    bool is_mobile() const override { return mobile; }
    bool mobile = false;
};

}  // namespace pt
