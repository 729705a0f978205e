/*
 * Checks how the input router turns pointer, touch, key and notice events into presses, scrolls,
 * focus and cursor shapes. An event first meets the before_controls listeners, then the control
 * under the point, and what no control takes ends at the unhandled listeners. Most cases inject
 * ready InputEvents through the fixture; those about emulated mice and the Escape key send SDL
 * events through handle_sdl instead. Buttons made by button_at share one press counter, so tests
 * compare that count after each gesture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/app_notices.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/scroll_area.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace pt {
namespace {

class UiInputTest : public testing::UiFixture {
protected:
    // With the default size a button at (100, 100) covers 100 to 300 across and 100 to 180 down,
    // which is why the tests tap at (150, 130).
    Button* button_at(float x, float y, float w = 200, float h = 80) {
        auto* b = add<Button>("Btn", "Go");
        b->set_bounds(x, y, w, h);
        b->pressed.connect([this] { ++presses; });
        return b;
    }
    int presses = 0;
};

TEST_F(UiInputTest, ClickFiresPressedOnceAndOnlyWhenReleasedOverTheButton) {
    button_at(100, 100);
    frame();
    tap({150, 130});
    EXPECT_EQ(presses, 1);
    press({150, 130});
    move({600, 600});
    release({600, 600});  // let go away from the button: no press
    EXPECT_EQ(presses, 1);
}

TEST_F(UiInputTest, FirstPassSeesThePressBeforeTheButtonAndMayConsumeIt) {
    Button* b = button_at(100, 100);
    std::vector<std::string> order;
    // Listens to button_down because it comes with the press itself; pressed fires at the release
    // and would not show which saw the press first.
    b->button_down.connect([&] { order.push_back("button"); });
    bool consume = false;
    ui.before_controls.connect([&](InputEvent& e) {
        if (!e.is_press()) return;
        order.push_back("before");
        // Writes the flag on the event itself: the listener gets it by reference, and a handled
        // press goes no further.
        e.handled = consume;
    });
    frame();
    tap({150, 130});
    EXPECT_EQ(order, (std::vector<std::string>{"before", "button"}));
    consume = true;
    tap({150, 130});
    EXPECT_EQ(presses, 1);  // the consumed press never reached the button
}

TEST_F(UiInputTest, UnhandledPassSeesOnlyPressesNoControlTook) {
    button_at(100, 100);
    auto* label = add<Label>("Text", "words");  // labels let the pointer through
    label->set_bounds(500, 100, 200, 80);
    auto* passing = add<Control>("Passing");
    passing->set_mouse_filter(MouseFilter::Pass);
    passing->set_bounds(900, 100, 200, 80);
    int unhandled = 0;
    ui.unhandled.connect([&](InputEvent& e) {
        if (e.is_press()) ++unhandled;
    });
    frame();
    // In order: a button, which takes the press, then a label, a control with the Pass filter and
    // an empty spot, which all leave it to the unhandled pass.
    const struct {
        Vector2 at;
        int want;
    } cases[] = {{{150, 130}, 0}, {{550, 130}, 1}, {{950, 130}, 1}, {{1500, 900}, 1}};
    for (const auto& c : cases) {
        unhandled = 0;
        tap(c.at);
        EXPECT_EQ(unhandled, c.want) << c.at.x;
    }
}

TEST_F(UiInputTest, HiddenAncestorBlocksHits) {
    auto* box = add<Control>("Box");
    box->set_bounds(0, 0, 800, 800);
    auto* b = box->make<Button>("Inner", "In");
    b->set_bounds(100, 100, 200, 80);
    int hits = 0;
    b->pressed.connect([&] { ++hits; });
    frame();
    // Shows that the point hits the button while its box is visible, so the null result below
    // comes from the hiding.
    EXPECT_EQ(ui.control_at({150, 130}), b);
    box->hide();
    // No frame runs after hide(): the query must look at visibility as it is now.
    EXPECT_EQ(ui.control_at({150, 130}), nullptr);
    tap({150, 130});
    EXPECT_EQ(hits, 0);
}

TEST_F(UiInputTest, HitQueryTellsTheKindOfControlUnderAPoint) {
    button_at(0, 0);
    add<LineEdit>("Field")->set_bounds(0, 200, 300, 80);
    add<Slider>("Slide")->set_bounds(0, 400, 300, 40);
    auto* grid = add<GridContainer>("Grid", 2);
    grid->set_bounds(0, 600, 300, 100);
    // With Stop the grid takes the pointer itself, so the point below can find it though it has no
    // children.
    grid->set_mouse_filter(MouseFilter::Stop);
    frame();
    EXPECT_EQ(ui.hit({10, 10}).kind, UiKind::Button);
    EXPECT_EQ(ui.hit({10, 210}).kind, UiKind::LineEdit);
    // A slider is reported as a Range, not as a kind of its own.
    EXPECT_EQ(ui.hit({10, 410}).kind, UiKind::Range);
    EXPECT_EQ(ui.hit({10, 610}).kind, UiKind::Grid);
    // Over empty space the result still comes back, with a null control.
    EXPECT_EQ(ui.hit({1000, 1000}).control, nullptr);
}

TEST_F(UiInputTest, DragOnAScrollAreaChildIsATapInsideTheDeadZoneAndAScrollPastIt) {
    auto* area = add<ScrollArea>("List");
    area->set_bounds(0, 0, 400, 400);
    area->drag_dead_zone = 24;
    auto* col = area->make<VBox>("Col");
    for (int i = 0; i < 10; ++i) {
        auto* b = col->make<Button>("Row" + std::to_string(i), "Row");
        b->set_min_size({380, 100});
        b->pressed.connect([this] { ++presses; });
    }
    frame();
    // The dead zone is 24: a drag of 20 stays a tap, while one of 30 goes in steps to 7.5, 15,
    // 22.5 and 30 and crosses it with the last move.
    const struct {
        float distance;
        int presses;
        bool scrolled;
    } cases[] = {{20, 1, false}, {30, 0, true}};
    for (const auto& c : cases) {
        presses = 0;
        // Starts in the middle of the content, so an unwanted scroll would show in either
        // direction.
        area->set_scroll({0, 200});
        drag({200, 150}, {200, 150 - c.distance});
        EXPECT_EQ(presses, c.presses) << c.distance;
        EXPECT_EQ(area->scroll().y != 200, c.scrolled) << c.distance;
    }
    area->set_scroll({0, 0});
    // The steps are 25 units, so the first one already leaves the dead zone. The scroll still ends
    // at the full 200: the dead zone is not taken off the distance.
    drag({200, 300}, {200, 100}, 8);
    EXPECT_FLOAT_EQ(area->scroll().y, 200);  // the content follows the pointer
}

TEST_F(UiInputTest, ScrollAreaLeavesASliderDragAloneAndHidesWhatItScrolledAway) {
    auto* area = add<ScrollArea>("List");
    area->set_bounds(0, 0, 400, 400);
    auto* col = area->make<VBox>("Col");
    auto* slider = col->make<Slider>("Hue");
    slider->set_min_size({380, 40});
    auto* below = col->make<Button>("Far", "far");
    below->set_min_size({380, 1000});
    auto* last = col->make<Button>("Last", "last");
    last->set_min_size({380, 100});
    last->pressed.connect([this] { ++presses; });
    frame();
    // The slider holds the drag although it also moves down, so the area around it must not take
    // it over.
    drag({100, 20}, {300, 80});  // wobbles 60 units down while sliding
    EXPECT_FLOAT_EQ(area->scroll().y, 0);
    EXPECT_GT(slider->value(), 0.4);
    // The last button lies below the window: a tap where it would be drawn misses it.
    const Vector2 hidden = last->local_to_screen({10, 10});
    // The slider and the tall button above it take at least 1040 units, far more than the 400 the
    // area shows.
    ASSERT_GT(hidden.y, 400);
    // Asks just above the area's lower edge, where a child drawn outside its clip could wrongly be
    // found.
    EXPECT_NE(ui.control_at({10, 399}), last);
    area->ensure_visible(*last);
    frame();
    // The position is worked out anew because ensure_visible has moved the content; the earlier
    // point is stale.
    tap(last->local_to_screen({10, 10}));
    EXPECT_EQ(presses, 1);
}

TEST_F(UiInputTest, DraggingTheBarScrollsInProportion) {
    auto* area = add<ScrollArea>("List");
    area->set_bounds(0, 0, 400, 400);
    auto* tall = area->make<Control>("Tall");
    tall->set_min_size({380, 1600});
    frame();
    ScrollBar* bar = area->v_bar();
    ASSERT_TRUE(bar->visible());
    const RectF g = bar->grabber_rect();
    // The area shows 400 of 1600 units, so the grabber is (400 - 6) * 0.25 = 98.5 long.
    EXPECT_NEAR(g.size.y, (400 - 6) * 0.25f, 0.5f);  // a quarter of the content is in view
    const Vector2 grab = bar->local_to_screen(g.position + g.size * 0.5f);
    // Moving the grabber by half its travel scrolls half the way.
    drag(grab, grab + Vector2{0, (400 - 6) * 0.75f / 2});
    // The grabber can travel 394 * 0.75 = 295.5 and was moved by 147.75. The content can scroll
    // 1600 - 400 = 1200, so half of that is 600.
    EXPECT_NEAR(area->scroll().y, 600, 1.0f);
    // Wider than its minimum of 380: the content is stretched to the 400 of the area less the 14
    // kept for the bar.
    EXPECT_EQ(tall->size().x, 386);  // the content leaves the bar its room
}

TEST_F(UiInputTest, WheelOverAButtonScrollsTheAreaAroundIt) {
    auto* area = add<ScrollArea>("List");
    area->set_bounds(0, 0, 400, 400);
    auto* col = area->make<VBox>("Col");
    for (int i = 0; i < 10; ++i) col->make<Button>("B", "x")->set_min_size({380, 100});
    frame();
    InputEvent w = pointer(InputType::Wheel, {200, 200});
    // A negative y turns the wheel towards the user, which scrolls down; one notch moves the
    // content by one wheel_step. The button under the pointer lets the event go on to the area.
    w.wheel = {0, -1};
    ui.dispatch(w);
    EXPECT_FLOAT_EQ(area->scroll().y, area->wheel_step);
}

TEST_F(UiInputTest, TouchAndItsEmulatedMouseCountOnce) {
    button_at(100, 100);
    // Maps window points to themselves and gives the window the design size, so the finger's
    // 150/1920 comes back as 150 and matches the emulated mouse.
    ui.set_window_mapping([](Vector2 p) { return p; }, [] { return Vector2{1920, 1080}; });
    frame();
    SDL_Event e{};
    auto finger = [&](Uint32 type) {
        e = {};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = 1;
        e.tfinger.x = 150.0f / 1920;
        e.tfinger.y = 130.0f / 1080;
        ui.handle_sdl(e);
    };
    auto emulated = [&](Uint32 type) {
        e = {};
        e.type = type;
        // This id tells the router that the mouse event repeats a touch it has already handled.
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 150;
        e.button.y = 130;
        ui.handle_sdl(e);
    };
    // Each finger event is followed by its emulated twin, so both the press and the release could
    // be counted twice.
    finger(SDL_FINGERDOWN);
    emulated(SDL_MOUSEBUTTONDOWN);
    finger(SDL_FINGERUP);
    emulated(SDL_MOUSEBUTTONUP);
    EXPECT_EQ(presses, 1);
    // A real mouse click counts too, once.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 150;
    e.button.y = 130;
    ui.handle_sdl(e);
    // Changes just the type; the button and the position stay those of the press.
    e.type = SDL_MOUSEBUTTONUP;
    ui.handle_sdl(e);
    EXPECT_EQ(presses, 2);
}

TEST_F(UiInputTest, FocusLostEndsThePressWithoutFiring) {
    AppNotices notices;
    ui.attach_notices(notices);
    Button* b = button_at(100, 100);
    frame();
    press({150, 130});
    EXPECT_TRUE(b->is_held());
    // Losing the focus drops the held state without a release, so the release that still arrives
    // afterwards has no press to finish.
    notices.raise_focus_lost();
    EXPECT_FALSE(b->is_held());
    release({150, 130});
    EXPECT_EQ(presses, 0);
}

TEST_F(UiInputTest, APressWhoseReleaseWasLostIsCancelledByTheNextPress) {
    Button* b = button_at(100, 100);
    auto* other = add<Button>("Other", "o");
    other->set_bounds(600, 100, 200, 80);
    frame();
    press({150, 130});
    // Both presses use pointer 0. One pointer cannot go down twice, so the second press shows that
    // the first is over and cancels it.
    press({650, 130});  // the release of the first press never arrived
    EXPECT_FALSE(b->is_held());
    release({650, 130});
    EXPECT_EQ(presses, 0);  // only the second button was tapped
}

TEST_F(UiInputTest, EscapeAndBackRequestAreOneCancelAction) {
    AppNotices notices;
    ui.attach_notices(notices);
    int cancels = 0;
    ui.unhandled.connect([&](InputEvent& e) {
        if (e.is_action(Action::Cancel)) ++cancels;
    });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    ui.handle_sdl(e);
    // Escape down gives one cancel, its release none, and the back request the second.
    e.type = SDL_KEYUP;  // the key going up is no second cancel
    ui.handle_sdl(e);
    notices.raise_back_request();
    EXPECT_EQ(cancels, 2);
}

TEST_F(UiInputTest, LongPressFiresOnceAfterHoldingStill) {
    Button* b = button_at(100, 100);
    int longs = 0;
    b->gui_input.connect([&](InputEvent& e) {
        if (e.type == InputType::LongPress) ++longs;
    });
    frame();
    press({150, 130});
    // The long press comes from time passing in frames, not from an event. It fires once, though
    // the button stays held to the end of the loop.
    for (int i = 0; i < 40; ++i) frame();  // 0.66 s
    EXPECT_EQ(longs, 1);
    release({150, 130});
    press({150, 130});
    // The button reaches down to 180, so the pointer is still on it: the distance moved, not
    // leaving the button, rules out the long press.
    move({150, 170});  // moved past the slop: no long press
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(longs, 1);
}

TEST_F(UiInputTest, TwoTouchesMovingApartPinch) {
    float scale = 1;
    ui.unhandled.connect([&](InputEvent& e) {
        // Factors are multiplied, as each one is relative to the spread before it.
        if (e.type == InputType::Pinch) scale *= e.pinch_scale;
    });
    frame();
    press({900, 500}, 1, true);
    press({1000, 500}, 2, true);
    move({850, 500}, 1, true);
    move({1050, 500}, 2, true);
    // The spread goes from 100 to 150 to 200 units, so the factors 1.5 and 4/3 multiply to 2.
    EXPECT_NEAR(scale, 2.0f, 1e-4);
}

TEST_F(UiInputTest, CursorFollowsTheHoveredControlUnlessOverridden) {
    std::vector<CursorShape> shapes;
    // Takes the place of the sink the fixture cleared and records each shape the router reports.
    ui.cursor_sink = [&](CursorShape s) { shapes.push_back(s); };
    add<LineEdit>("Field")->set_bounds(0, 0, 300, 80);
    frame();
    move({10, 10});
    EXPECT_EQ(ui.cursor(), CursorShape::IBeam);
    ui.set_cursor_override(CursorShape::Cross);
    // The pointer leaves the field, but the override holds, and the unchanged shape is not
    // reported again.
    move({500, 500});
    EXPECT_EQ(ui.cursor(), CursorShape::Cross);
    // Lifting the override brings back the shape for where the pointer now is, with no further
    // move needed: over empty space that is the arrow.
    ui.set_cursor_override(std::nullopt);
    EXPECT_EQ(ui.cursor(), CursorShape::Arrow);
    EXPECT_EQ(shapes, (std::vector<CursorShape>{CursorShape::IBeam, CursorShape::Cross,
                                                CursorShape::Arrow}));
}

TEST_F(UiInputTest, PressOnAFieldFocusesItAndAPressElsewhereTakesTheFocusAway) {
    auto* f = add<LineEdit>("Field");
    f->set_bounds(0, 0, 300, 80);
    int lost = 0;
    f->focus_exited.connect([&] { ++lost; });
    frame();
    tap({10, 10});
    EXPECT_TRUE(f->has_focus());
    // Nothing lies at this point, so a press that hits no control must clear the focus too, and
    // the field must hear of it just once.
    tap({900, 900});
    EXPECT_FALSE(f->has_focus());
    EXPECT_EQ(lost, 1);
}

}  // namespace
}  // namespace pt
