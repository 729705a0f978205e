#pragma once

// The editing screen in a real window under an X server, entered through the screen change
// with the tab the main menu may ask for, over the game's services, and clicked with xdotool.
// Derived fixtures register the screens of later subsystems in `register_more`, and may set
// `clipboard` in their constructor.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/resources/paths.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "tests/game/shell/screen_window.hpp"

namespace pt::testing {

class CustomiserWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* why = ScreenWindow::cannot_run()) GTEST_SKIP() << why;
        // As the game's own folder setting does: worn imported pieces name per-user paths.
        Paths::set_user_root(w.user.path());
        ASSERT_TRUE(w.open({1920, 1080}, false, clipboard));
        register_shell_screens(w.services->screens());
        register_customiser_screens(w.services->screens());
        register_more(w.services->screens());
    }
    void TearDown() override {
        w.close();
        Paths::set_user_root({});
    }
    virtual void register_more(ScreenRegistry&) {}

    // Opens the editing screen on the tab `pending` asks for, as the main menu's buttons do.
    void enter(const std::string& pending = "") {
        w.services->game().pending_category = pending;
        ASSERT_TRUE(w.go_to(CustomiserScreen::PATH));
        pump(10);
    }
    MenuUI* menu() const { return w.node<MenuUI>("MenuUI"); }
    void pump(int frames = 1) { w.pump(frames); }
    void click(const Control* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->is_visible_in_tree()) << c->name();
        ASSERT_TRUE(w.click(c));
        pump(3);
    }
    // A path from MenuUI.
    void click(const std::string& path) { click(dynamic_cast<Control*>(menu()->get_node(path))); }
    // With PIPATAVI_SHOT_DIR set, a picture of the screen for a person to look at.
    void shot(const std::string& name) {
        const char* dir = std::getenv("PIPATAVI_SHOT_DIR");
        if (!dir) return;
        pump(5);
        const std::string cmd = "import -window root " + std::string(dir) + "/" + name + ".png";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    Clipboard* clipboard = nullptr;  // the fake platform's unless set
    ScreenWindow w;
};

}  // namespace pt::testing
