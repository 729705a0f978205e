#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl_clipboard.hpp"
#include "engine/platform/sdl_device.hpp"
#include "engine/platform/sdl_screen_keyboard.hpp"

// The SDL clipboard and text input on the off-screen video driver (ctest sets it).
namespace pt {
namespace {

class SdlVideo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(SdlVideo, ClipboardKeepsACodeWhole) {
    SdlClipboard clipboard;
    const std::string code = "PT1:eJyrVkrLz1eyUlAqyc8rzsxTqgUALxcFWQ== é ; \"x\"";
    ASSERT_TRUE(clipboard.set_text(code));
    EXPECT_EQ(clipboard.text(), code);
    ASSERT_TRUE(clipboard.set_text(""));
    EXPECT_EQ(clipboard.text(), "");
}

TEST_F(SdlVideo, DesktopKeyboardSwitchesTextInputButTakesNoRoom) {
    SdlScreenKeyboard keyboard;
    keyboard.show();
    EXPECT_TRUE(keyboard.is_shown());
    EXPECT_EQ(keyboard.height(), 0);
    keyboard.hide();
    EXPECT_FALSE(keyboard.is_shown());
    EXPECT_FALSE(SdlDevice().is_mobile());
}

}  // namespace
}  // namespace pt
