/*
 * Drives a UiInput and a SceneTree without a window: helpers build InputEvents and hand them
 * straight to the router, while frame() moves time on. Events take effect at the call; what
 * depends on time, such as a long press, needs frames after it. The tree and router belong to the
 * fixture, so each test starts with new ones.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt::testing {

// A scene tree with a UI router and helpers that inject pointer events in screen units.
class UiFixture : public ::testing::Test {
protected:
    // The cursor sink is cleared so that hovering does not reach for a real cursor; a test that
    // wants the shapes sets its own.
    UiFixture() : ui(tree) {
        set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0});
        ui.cursor_sink = nullptr;
    }

    template <class T, class... A>
    T* add(A&&... args) {
        return tree.root()->make<T>(std::forward<A>(args)...);
    }
    void frame(double dt = 1.0 / 60) { tree.step(dt); }

    InputEvent pointer(InputType type, Vector2 at, int id = 0, bool touch = false) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.pointer = id;
        e.touch = touch;
        e.button = PointerButton::Left;
        return e;
    }
    void press(Vector2 at, int id = 0, bool touch = false) {
        ui.dispatch(pointer(InputType::PointerDown, at, id, touch));
    }
    void release(Vector2 at, int id = 0, bool touch = false) {
        ui.dispatch(pointer(InputType::PointerUp, at, id, touch));
    }
    void move(Vector2 at, int id = 0, bool touch = false) {
        ui.dispatch(pointer(InputType::PointerMove, at, id, touch));
    }
    void tap(Vector2 at) {
        press(at);
        release(at);
    }
    // A press, a drag in `steps` moves to `to`, and the release there.
    void drag(Vector2 from, Vector2 to, int steps = 4) {
        press(from);
        // Ends exactly on `to`: from y 150 to 130 in 4 steps the moves go to 145, 140, 135 and
        // 130.
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (float(i) / float(steps)));
        release(to);
    }
    void key(int sym, std::uint16_t mods = 0) {
        InputEvent e;
        e.type = InputType::Key;
        e.key = sym;
        e.mods = mods;
        ui.dispatch(e);
    }
    void type_text(const std::string& t) {
        InputEvent e;
        e.type = InputType::Text;
        e.text = t;
        ui.dispatch(e);
    }

    // The router is built on the tree, so the tree is declared first and destroyed last.
    SceneTree tree;
    UiInput ui;
};

}  // namespace pt::testing
