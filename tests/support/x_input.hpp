#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/vector2.hpp"
#include "engine/platform/app.hpp"
#include "engine/ui/ui_input.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/x_display.hpp"

namespace pt::testing {

// Real pointer and key input for a window test: sends it with xdotool to the app's window and
// runs frames until it has all arrived. The X server delivers input in order, so once a key
// sent after it shows up, everything before it is in; the key (F12) is taken before the
// controls see it.
class XInput {
public:
    static constexpr int SENTINEL_KEY = SDLK_F12;
    static constexpr const char* SENTINEL_KEY_NAME = "F12";

    // Focuses the window and waits for its keyboard focus. `frame` runs one frame (the app's
    // own unless given).
    ::testing::AssertionResult attach(App& app, UiInput& ui, std::function<void()> frame = {}) {
        _app = &app;
        _frame = frame ? std::move(frame) : std::function<void()>([&app] { app.frame(); });
        ui.before_controls.connect([this](InputEvent& e) {
            if (e.type != InputType::Key || e.key != SENTINEL_KEY) return;
            if (e.pressed) ++_sentinels;
            e.handled = true;
        });
        _window = x_window_id(app.window().sdl_window());
        if (_window.empty()) return ::testing::AssertionFailure() << "no X window id";
        if (auto r = xdo("windowfocus --sync " + _window); !r) return r;
        return wait_until([&app] { return SDL_GetKeyboardFocus() == app.window().sdl_window(); },
                          10.0, "the window's keyboard focus", _frame);
    }

    const std::string& window_id() const { return _window; }
    void pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) _frame();
    }
    ::testing::AssertionResult xdo(const std::string& args) { return run_xdotool(args); }
    ::testing::AssertionResult settle() {
        const int want = _sentinels + 1;
        if (auto r = xdo("key " + std::string(SENTINEL_KEY_NAME)); !r) return r;
        return wait_until([&] { return _sentinels >= want; }, 10.0, "the X input sent to arrive",
                          _frame);
    }
    // A design-area point as xdotool's window-relative position.
    std::string at(Vector2 design) const {
        const Vector2 p = (design + _app->canvas_origin()) * _app->viewport().scale;
        return "--window " + _window + " " + std::to_string(int(std::lround(p.x))) + " " +
               std::to_string(int(std::lround(p.y)));
    }
    ::testing::AssertionResult click(Vector2 design) {
        if (auto r = xdo("mousemove " + at(design) + " click 1"); !r) return r;
        return settle();
    }
    // Presses at `from`, moves by `by` in `steps` motions, and releases unless `hold`.
    ::testing::AssertionResult drag(Vector2 from, Vector2 by, int steps = 5, bool hold = false) {
        std::string cmd = "mousemove " + at(from) + " mousedown 1";
        for (int i = 1; i <= steps; ++i) cmd += " mousemove " + at(from + by * (float(i) / steps));
        if (!hold) cmd += " mouseup 1";
        if (auto r = xdo(cmd); !r) return r;
        return settle();
    }
    ::testing::AssertionResult release() {
        if (auto r = xdo("mouseup 1"); !r) return r;
        return settle();
    }

private:
    App* _app = nullptr;
    std::function<void()> _frame;
    std::string _window;
    int _sentinels = 0;
};

}  // namespace pt::testing
