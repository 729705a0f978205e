/*
 * Tries the SDL-backed clipboard, screen keyboard and desktop platform against a live video
 * subsystem. The fixture starts that subsystem before each test and releases it afterwards, and
 * the objects under test live inside the test body, so they are gone before the release.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/desktop_platform.hpp"
#include "engine/platform/sdl_clipboard.hpp"
#include "engine/platform/sdl_device.hpp"
#include "engine/platform/sdl_screen_keyboard.hpp"

// The SDL clipboard and text input on the off-screen video driver (ctest sets it).
namespace pt {
namespace {

class SdlVideo : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test touches the clipboard
    // without video.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(SdlVideo, ClipboardKeepsACodeWhole) {
    SdlClipboard clipboard;
    // Blanks, quotes, a semicolon and a non-ASCII letter would show any trimming, escaping or
    // change of encoding on the way through.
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

TEST_F(SdlVideo, DesktopPlatformComesUpOnDummyDevices) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    DesktopPlatform desktop;
    Platform platform = desktop.platform();
    EXPECT_FALSE(platform.device.is_mobile());
    // A desktop has no photo picker, so users of Platform must check this pointer before using it.
    EXPECT_EQ(platform.photo_picker, nullptr);
    EXPECT_FALSE(platform.dialogs.offers(FileDialogMode::save_file));
    EXPECT_TRUE(platform.audio.buses().find("Music"));
    EXPECT_TRUE(platform.clipboard.set_text("x"));
    EXPECT_EQ(platform.clipboard.text(), "x");
    desktop.update();
}

}  // namespace
}  // namespace pt
