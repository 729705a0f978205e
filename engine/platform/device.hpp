#pragma once

namespace pt {

// What kind of machine the game runs on.
class Device {
public:
    virtual ~Device() = default;
    // Phones and tablets.
    virtual bool is_mobile() const = 0;
};

}  // namespace pt
