#pragma once

#include "engine/platform/screen_keyboard.hpp"

namespace pt {

// SDL text input. On desktop no keyboard is drawn, so the height is always 0.
class SdlScreenKeyboard : public ScreenKeyboard {
public:
    void show() override;
    void hide() override;
    bool is_shown() const override;
    int height() const override { return 0; }
};

}  // namespace pt
