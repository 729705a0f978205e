#pragma once

// A real window under an X server driven by xdotool: the app with its input router, clicks and
// keys sent to the window at design coordinates, and a sentinel key (F12) that tells when the X
// input sent so far has arrived.
//
//     testing::WindowDriver w;
//     ASSERT_TRUE(w.open(1280, 720));
//     w.click(centre_of_button);   // returns once the click has been handled
//
// Last include of a test file: the X headers behind it define macros such as None.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/app.hpp"
#include "engine/ui/ui_input.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/x_display.hpp"

#include <SDL_syswm.h>

namespace pt::testing {

class WindowDriver {
public:
    // The window, focused, with its router attached.
    ::testing::AssertionResult open(int width, int height) {
        if (!hold_x_display()) return ::testing::AssertionFailure() << "no X display";
        WindowConfig cfg;
        cfg.width = width;
        cfg.height = height;
        cfg.vsync = false;
        app = std::make_unique<App>(cfg);
        if (!app->ok()) return ::testing::AssertionFailure() << "no window";
        ui = std::make_unique<UiInput>(app->tree());
        ui->attach(*app);
        ui->before_controls.connect([this](InputEvent& e) {
            if (e.type != InputType::Key || e.key != SDLK_F12) return;
            if (e.pressed) ++_sentinels;
            e.handled = true;
        });
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(app->window().sdl_window(), &info))
            return ::testing::AssertionFailure() << SDL_GetError();
        window_id = std::to_string(info.info.x11.window);
        if (!xdo("windowfocus --sync " + window_id))
            return ::testing::AssertionFailure() << "xdotool";
        return wait_until([&] { return SDL_GetKeyboardFocus() == app->window().sdl_window(); },
                          10.0, "the window's keyboard focus", [&] { pump(1); });
    }
    void close() {
        ui.reset();
        app.reset();
    }

    void pump(int frames) {
        for (int i = 0; i < frames; ++i) app->frame();
    }
    ::testing::AssertionResult xdo(const std::string& args) {
        const std::string cmd = "xdotool " + args;
        if (std::system(cmd.c_str()) == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << cmd;
    }
    // Waits until everything sent before has been handled.
    ::testing::AssertionResult settle() {
        const int want = _sentinels + 1;
        if (auto sent = xdo("key F12"); !sent) return sent;
        return wait_until([&] { return _sentinels >= want; }, 10.0, "the X input sent to arrive",
                          [&] { pump(1); });
    }
    // xdotool's window and position for a point of the design area.
    std::string at(Vector2 design) const {
        const DesignViewport& v = app->viewport();
        const Vector2 p = (design + app->canvas_origin()) * v.scale;
        return "--window " + window_id + " " + std::to_string(int(std::lround(p.x))) + " " +
               std::to_string(int(std::lround(p.y)));
    }
    ::testing::AssertionResult click(Vector2 design, int button = 1) {
        if (auto sent = xdo("mousemove " + at(design) + " click " + std::to_string(button)); !sent)
            return sent;
        return settle();
    }

    std::unique_ptr<App> app;
    std::unique_ptr<UiInput> ui;
    std::string window_id;

private:
    int _sentinels = 0;
};

}  // namespace pt::testing
