#pragma once

#include "engine/platform/screen_keyboard.hpp"

namespace pt {

// A keyboard for tests; `keyboard_height` is what height() reports while it is shown.
class FakeScreenKeyboard : public ScreenKeyboard {
public:
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool is_shown() const override { return shown; }
    int height() const override { return shown ? keyboard_height : 0; }

    bool shown = false;
    int keyboard_height = 0;
};

}  // namespace pt
