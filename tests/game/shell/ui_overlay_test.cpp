/*
 * Checks the overlay that draws the loading spinner and the tap ripples above the other screens.
 * Show and hide requests are counted, and the spinner fades only when the count is back at 0 and
 * it has been up for a minimum time. The tests step the tree in 10 ms frames to set times and read
 * the opacity there. Ripple tests send presses through the real input dispatch, so the order of
 * listeners and controls counts, and they also check that the overlay stops processing when
 * nothing is left to draw.
 */
#include "game/shell/ui_overlay.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/ui_input.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

constexpr double MS = 0.001;

class UIOverlayTest : public ::testing::Test {
protected:
    UIOverlayTest() : ui(tree) {
        set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0});
        ui.cursor_sink = nullptr;
        overlay = tree.root()->add(std::make_unique<UIOverlay>());
    }
    // Steps 10 ms frames until the tree's time reaches `ms`.
    void run_to(int ms) {
        while (tree.time() < ms * MS - 1e-9) tree.step(10 * MS);
    }
    float opacity() const { return overlay->spinner().opacity(); }
    // Sends a full press and release at one point, with pointer id 1 for touch and 0 for the
    // mouse.
    void press(Vector2 at, bool touch = false, PointerButton button = PointerButton::Left) {
        InputEvent e;
        e.type = InputType::PointerDown;
        e.position = at;
        e.touch = touch;
        e.pointer = touch ? 1 : 0;
        e.button = button;
        ui.dispatch(e);
        e.type = InputType::PointerUp;
        ui.dispatch(e);
    }

    SceneTree tree;
    UiInput ui;
    UIOverlay* overlay = nullptr;
};

// The spinner appears at 0.35 without waiting for a frame and climbs to 1. The hide at 10 ms takes
// effect only at 280 ms, so it is still full at 270, partly faded at 500 and gone by 530.
TEST_F(UIOverlayTest, ShortRequestShowsAtOnceStays280MsThenFades) {
    EXPECT_EQ(overlay->layer(), UIOverlay::LAYER);
    overlay->show_loading();
    EXPECT_FLOAT_EQ(opacity(), 0.35f);
    EXPECT_TRUE(overlay->is_loading());
    run_to(10);
    overlay->hide_loading();
    EXPECT_FALSE(overlay->is_loading());
    run_to(270);
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    run_to(500);
    EXPECT_GT(opacity(), 0.0f);
    run_to(530);
    EXPECT_LE(opacity(), 0.001f);
    run_to(600);
    EXPECT_FALSE(overlay->is_processing());  // idle again
    overlay->hide_loading();                 // at 0: stays 0
    EXPECT_EQ(overlay->spinner().count(), 0);
    EXPECT_FLOAT_EQ(opacity(), 0.0f);
}

// Were the time counted from the second show, the spinner would stay full until 480 ms; being
// below 1 at 290 shows that the first show at 0 counts.
TEST_F(UIOverlayTest, LaterShowsDoNotMoveTheShowingTime) {
    overlay->show_loading();
    run_to(200);
    overlay->show_loading();
    overlay->hide_loading();
    run_to(270);
    // Two shows and one hide leave one request open, so the spinner must stay.
    EXPECT_TRUE(overlay->is_loading());
    overlay->hide_loading();
    run_to(290);
    EXPECT_LT(opacity(), 1.0f);  // the 280 ms counted from the first show
}

TEST_F(UIOverlayTest, ClearDropsEveryRequest) {
    for (int i = 0; i < 3; ++i) overlay->show_loading();
    run_to(100);
    // One clear replaces three hides, but the 280 ms minimum still holds.
    overlay->clear_loading();
    EXPECT_FALSE(overlay->is_loading());
    run_to(270);
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    run_to(290);
    EXPECT_LT(opacity(), 1.0f);
}

TEST_F(UIOverlayTest, ShowWhileFadingOutComesBackUp) {
    overlay->show_loading();
    overlay->hide_loading();
    run_to(500);  // most of the way out
    // Makes sure the fade has gone below the starting opacity, so the next show has to raise it to
    // 0.35 at once.
    ASSERT_LT(opacity(), 0.35f);
    overlay->show_loading();
    EXPECT_FLOAT_EQ(opacity(), 0.35f);
    run_to(600);
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
}

// The age runs from 0 to 0.34 s, so 0.17 gives k = 0.5. Opacity falls evenly, 0.55 * 0.5 = 0.275,
// while the radius grows fast at first: 9 + 25 * 0.875 = 30.875, where 0.875 is 1 - 0.5 cubed.
TEST_F(UIOverlayTest, RippleLooksByAge) {
    TapRipple r;
    r.t = 0.17;  // k = 0.5
    EXPECT_FLOAT_EQ(r.look().radius, 30.875f);
    EXPECT_FLOAT_EQ(r.look().width, 1.9375f);
    EXPECT_FLOAT_EQ(r.look().opacity, 0.275f);
    r.t = 0;
    EXPECT_FLOAT_EQ(r.look().radius, 9.0f);
    EXPECT_FLOAT_EQ(r.look().opacity, 0.55f);
}

TEST_F(UIOverlayTest, PressesThatReachTheControlsLeaveARipple) {
    auto* button = tree.root()->make<ColorRect>("Button");
    button->set_bounds(0, 0, 100, 100);
    int presses = 0;
    button->gui_input.connect([&](InputEvent& e) { presses += e.type == InputType::PointerDown; });
    tree.step(0.01);
    press({50, 50});
    EXPECT_EQ(presses, 1);  // the press still reaches the button beneath
    press({500, 500}, true);
    press({600, 600}, false, PointerButton::Right);  // not a primary press
    // The left press and the touch each leave a ripple, oldest first in the list; the right button
    // leaves none.
    ASSERT_EQ(overlay->ripples().list().size(), 2u);
    EXPECT_EQ(overlay->ripples().list()[0].pos, Vector2(50, 50));

    // A press a first-pass listener consumed draws none, even one connected after the overlay.
    UiInputListener grab{&UiInput::before_controls};
    grab.listen(*button, [](InputEvent& e) { e.handled = true; });
    press({70, 70});
    EXPECT_EQ(overlay->ripples().list().size(), 2u);
    // Longer than the 0.34 s a ripple lasts, so both are gone and the overlay can go idle.
    run_to(400);
    EXPECT_TRUE(overlay->ripples().empty());
    EXPECT_FALSE(overlay->is_processing());
}

}  // namespace
}  // namespace pt
