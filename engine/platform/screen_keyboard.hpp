#pragma once

namespace pt {

// The on-screen keyboard of phones, which is also what switches text entry on and off.
class ScreenKeyboard {
public:
    virtual ~ScreenKeyboard() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool is_shown() const = 0;
    // The height in window pixels the keyboard covers at the bottom; 0 when none is drawn.
    virtual int height() const = 0;
};

}  // namespace pt
