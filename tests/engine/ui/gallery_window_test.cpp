// Real clicks and keys under an X server (xvfb-run), sent with xdotool to the gallery window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/app.hpp"
#include "engine/ui/ui_input.hpp"
#include "tests/engine/ui/gallery.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/x_display.hpp"
#include "tests/support/x_input.hpp"

namespace pt {
namespace {

// Gives each test its own window, router and gallery, plus an XInput that drives them from
// outside. SetUp ends in settle(), so a test starts with the window ready for input.
class GalleryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, but TearDown still
        // runs. It may then find null pointers, which reset() accepts.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(testing::hold_x_display());
        WindowConfig cfg;
        cfg.width = 1280;  // smaller than the design area: clicks go through the scaling
        cfg.height = 720;
        cfg.vsync = false;
        app = std::make_unique<App>(cfg);
        ASSERT_TRUE(app->ok());
        ui = std::make_unique<UiInput>(app->tree());
        ui->attach(*app);
        g = testing::build_gallery(*app->tree().root());
        ASSERT_TRUE(x.attach(*app, *ui));
        ASSERT_TRUE(x.settle());
    }
    void TearDown() override {
        // The router was built on the app's tree and attached to the app, so it goes first.
        ui.reset();
        app.reset();
    }

    void pump(int frames) { x.pump(frames); }
    // ASSERT_TRUE returns from this helper, not from the test that called it: after a failure the
    // test body goes on, with the failure recorded. The same holds for xdo, click and drag.
    void settle() { ASSERT_TRUE(x.settle()); }
    void xdo(const std::string& args) { ASSERT_TRUE(x.xdo(args)); }
    // Middle of a control in the units that click() and drag() take, so a test needs no fixed
    // pixel positions.
    static Vector2 centre(const Control& c) { return c.local_to_screen(c.size() * 0.5f); }
    void click(Vector2 design) { ASSERT_TRUE(x.click(design)); }
    void drag(Vector2 from, float dy) { ASSERT_TRUE(x.drag(from, {0, dy})); }

    std::unique_ptr<App> app;
    std::unique_ptr<UiInput> ui;
    testing::Gallery g;
    testing::XInput x;
};

TEST_F(GalleryWindowTest, ClickFiresPressedOnceAndPassesRunInOrder) {
    int presses = 0, unhandled_presses = 0;
    std::string order;
    // Both listeners append to one string, which is what makes their order visible.
    g.button->pressed.connect([&] {
        ++presses;
        order += "button ";
    });
    ui->before_controls.connect([&](InputEvent& e) {
        if (e.is_press()) order += "before ";
    });
    ui->unhandled.connect([&](InputEvent& e) {
        if (e.is_press()) ++unhandled_presses;
    });
    click(centre(*g.button));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(order, "before button ");
    EXPECT_EQ(unhandled_presses, 0);
    // The title label lets the pointer through to the background, which takes nothing.
    g.root->set_mouse_filter(MouseFilter::Ignore);
    click({300, 50});
    EXPECT_EQ(unhandled_presses, 1);
    EXPECT_EQ(presses, 1);
}

TEST_F(GalleryWindowTest, InjectedTouchWithItsEmulatedMouseFiresOnce) {
    int presses = 0;
    g.button->pressed.connect([&] { ++presses; });
    const Vector2 c = centre(*g.button);
    const DesignViewport& v = app->viewport();
    // Runs the way from design units to window pixels by hand, since these events skip the X
    // server and enter SDL's queue directly.
    const Vector2 px = (c + app->canvas_origin()) * v.scale;
    const Vector2 ws = app->window().window_size();
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event t{};
        t.type = type;
        t.tfinger.touchId = 3;
        t.tfinger.fingerId = 1;
        // SDL gives finger positions as fractions of the window, from 0 to 1, and mouse positions
        // in pixels; both must name the same point here.
        t.tfinger.x = px.x / ws.x;
        t.tfinger.y = px.y / ws.y;
        SDL_PushEvent(&t);
        SDL_Event m{};
        m.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        // SDL marks the mouse events it makes up from touches with this id. Without it the pair
        // would look like a finger and a separate mouse.
        m.button.which = SDL_TOUCH_MOUSEID;
        m.button.button = SDL_BUTTON_LEFT;
        m.button.x = int(px.x);
        m.button.y = int(px.y);
        SDL_PushEvent(&m);
    }
    pump(3);
    EXPECT_EQ(presses, 1);
}

TEST_F(GalleryWindowTest, HiddenAncestorBlocksTheClick) {
    int presses = 0;
    g.button->pressed.connect([&] { ++presses; });
    // The point is taken while the button still shows, then its parent is hidden, not the button
    // itself.
    const Vector2 c = centre(*g.button);
    static_cast<Control*>(g.button->parent())->hide();
    pump(1);
    click(c);
    EXPECT_EQ(presses, 0);
}

TEST_F(GalleryWindowTest, ShortDragOnAScrollChildTapsAndALongerOneScrolls) {
    int presses = 0;
    for (Button* b : g.scroll_rows) b->pressed.connect([&] { ++presses; });
    // The two drags lie on either side of this limit: 20 units stay a tap, 30 become a scroll.
    g.scroll->drag_dead_zone = 24;
    const Vector2 start = centre(*g.scroll_rows[4]);
    drag(start, -20);
    EXPECT_EQ(presses, 1);
    EXPECT_FLOAT_EQ(g.scroll->scroll().y, 0);
    drag(start, -30);
    // The count still stands at 1 from the first drag, so the scrolling drag fired no row at all.
    EXPECT_EQ(presses, 1);
    EXPECT_GT(g.scroll->scroll().y, 0);
}

TEST_F(GalleryWindowTest, TypingIntoAFieldChangesItPerKeystrokeAndEnterSubmits) {
    int changes = 0;
    std::string submitted;
    g.field->text_changed.connect([&](std::string) { ++changes; });
    g.field->text_submitted.connect([&](std::string t) { submitted = t; });
    click(centre(*g.field));
    ASSERT_TRUE(g.field->has_focus());
    xdo("type --delay 20 'Pipa'");
    xdo("key Return");
    settle();
    EXPECT_EQ(g.field->text(), "Pipa");
    // One change for each of the four letters; Return submits and adds none.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(submitted, "Pipa");
}

TEST_F(GalleryWindowTest, PopupOpenedByAClickStaysOpenUntilTheDimIsPressed) {
    // The click that opens the popup must not also count as a press on the dim, or the popup would
    // close again at once.
    click(centre(*g.popup_opener));
    EXPECT_TRUE(g.popup->is_open());
    click({100, 1000});
    EXPECT_FALSE(g.popup->is_open());
}

}  // namespace
}  // namespace pt
