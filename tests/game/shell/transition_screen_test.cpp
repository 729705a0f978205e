/*
 * Exercises the screen change from request to finished fade, using fake screens that lift the
 * curtain at a chosen frame or not at all. A change covers the screen in black, shows the spinner,
 * swaps the screens, waits for a lift or a time limit, and uncovers again. The tests step the tree
 * by fixed frame times and read the fade's alpha, the busy count, the input block and the current
 * screen to tell which stage has been reached. The registry, the texture loader and the busy
 * counter are shared fixture state, so a test can also hold a load open or make it fail.
 */
#include "game/shell/transition_screen.hpp"

#include "engine/core/log.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/figure/figure_services.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace pt {
namespace {

// At this rate the 0.2 s cover takes 12 frames, which is where the frame counts in the tests come
// from.
constexpr double FRAME = 1.0 / 60;

// A screen that lifts the curtain `lift_after` frames into its set-up (never when negative).
class FakeScreen : public Node2D {
public:
    FakeScreen(std::string name, int lift_after, TransitionScreen* transition)
        : Node2D(std::move(name)), _lift_after(lift_after), _transition(transition) {}

protected:
    void on_ready() override {
        // Zero lifts at once, inside on_ready, before the screen has had a frame of its own. A
        // positive value goes through a task, and a negative one does nothing, which leaves the
        // change to its time limit.
        if (_lift_after == 0) {
            _transition->lift_curtain();
        } else if (_lift_after > 0) {
            start_task(_set_up());
        }
    }

private:
    Task _set_up() {
        // Suspends this coroutine for the given number of frames; the lift then happens during a
        // later tree step.
        co_await wait_frames(_lift_after);
        _transition->lift_curtain();
    }
    int _lift_after;
    TransitionScreen* _transition;
};

class TransitionTest : public ::testing::Test {
protected:
    TransitionTest() : ui(tree), screens(loader) {
        set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0});
        ui.cursor_sink = nullptr;
        // The callback counts how often the transition asks for a suspend, one per started change.
        transition = tree.root()->add(
            std::make_unique<TransitionScreen>(screens, busy, [this] { ++suspends; }));
        // The main menu is the fallback for loads that fail, so every test has it registered.
        add_screen("scene/main_menu", "MainMenu", 1);
    }

    // Registers a builder that counts its runs and makes a FakeScreen. The builder reads the
    // transition member when it runs, not when it is registered. Any pictures listed must be
    // loaded before the screen can be built.
    void add_screen(const std::string& path, const std::string& name, int lift_after,
                    std::vector<std::string> pictures = {}) {
        screens.add(
            path,
            [this, name, lift_after](ScreenContext&) -> std::unique_ptr<Node> {
                ++builds;
                return std::make_unique<FakeScreen>(name, lift_after, transition);
            },
            std::move(pictures));
    }

    // An empty name means that no screen is in the tree, as happens while a change waits for its
    // pictures.
    std::string current() const {
        Node* screen = ScreenRegistry::current_screen(tree);
        return screen ? screen->name() : "";
    }
    float alpha() const { return transition->fade_rect()->color.a; }
    // Frames until the change is over; -1 when it is still running after `limit`.
    int frames_until_idle(int limit = 1000, double delta = FRAME) {
        // Counts from 1, so a change that ends in the very first step returns 1 and a result above
        // 0 always means it ended.
        for (int i = 1; i <= limit; ++i) {
            tree.step(delta);
            if (!transition->is_changing()) return i;
        }
        return -1;
    }
    // Runs frames until the curtain starts to rise again; the seconds of frame time that took.
    double seconds_until_fading_in(double delta = FRAME) {
        double t = 0;
        // Alpha is also below 1 while the curtain is still closing, so full black must have been
        // seen before a lower value counts as the fade in.
        bool black = false;
        for (int i = 0; i < 1000; ++i) {
            tree.step(delta);
            t += delta;
            if (alpha() >= 1.0f) black = true;
            if (black && alpha() < 1.0f) return t;
        }
        return -1;
    }

    // Members are built in this order: the tree before the input and the loader before the
    // registry, since the constructor hands the first of each pair to the second.
    SceneTree tree;
    UiInput ui;
    FakeTextureLoader loader;
    ScreenRegistry screens;
    BusyCounter busy;
    TransitionScreen* transition = nullptr;
    int suspends = 0;
    int builds = 0;
};

TEST_F(TransitionTest, FadesToBlackShowsTheSpinnerBeforeUnloadingAndComesBack) {
    add_screen("scene/a", "A", 0);
    add_screen("scene/b", "B", 0);
    transition->change_scene("scene/a", true);
    // The two fades alone take 12 + 12 = 24 frames, so a change must need more than that.
    ASSERT_GT(frames_until_idle(), 24);  // cover 0.2 s, spinner frame, swap, uncover 0.2 s
    ASSERT_EQ(current(), "A");

    transition->change_scene("scene/b");
    // One suspend for each of the two changes so far.
    EXPECT_EQ(suspends, 2);
    EXPECT_TRUE(transition->blocks_input());
    tree.step_frames(12, FRAME);  // 0.2 s: black, nothing unloaded yet
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_EQ(busy.count(), 1);
    EXPECT_EQ(current(), "A");  // one frame of spinner on black before the unload
    // Kept so the next frame can be checked for having removed exactly this node.
    const Node* old = ScreenRegistry::current_screen(tree);
    tree.step(FRAME);
    // The old screen is freed at the end of that frame: its address is only compared.
    bool old_attached = false;
    for (auto& c : tree.root()->children()) old_attached = old_attached || c.get() == old;
    EXPECT_FALSE(old_attached);
    EXPECT_EQ(current(), "B");  // joined at the end of that frame
    ASSERT_GT(frames_until_idle(), 0);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_EQ(busy.count(), 0);
    EXPECT_FALSE(transition->blocks_input());
    // The transition is a child of the root as well, so only the nodes that the registry calls
    // screens are counted.
    int screens_left = 0;
    for (auto& c : tree.root()->children()) screens_left += ScreenRegistry::is_screen(c.get());
    EXPECT_EQ(screens_left, 1);
}

TEST_F(TransitionTest, CurtainSwallowsTapsOnlyWhileAChangeRuns) {
    // The button covers the point (50, 50) that every tap below uses, so the curtain alone decides
    // whether it hears the press.
    auto* button = tree.root()->make<ColorRect>("Under");
    button->set_bounds(0, 0, 200, 200);
    int taps = 0;
    button->gui_input.connect([&](InputEvent& e) {
        if (e.type == InputType::PointerDown) ++taps;
    });
    auto tap = [&] {
        InputEvent e;
        e.type = InputType::PointerDown;
        e.position = {50, 50};
        e.button = PointerButton::Left;
        ui.dispatch(e);
        e.type = InputType::PointerUp;
        ui.dispatch(e);
    };
    tree.step(FRAME);
    tap();
    EXPECT_EQ(taps, 1);
    transition->change_scene("scene/main_menu", true);
    tree.step(FRAME);
    tap();
    // The count stays at 1 because the running change took the second tap.
    EXPECT_EQ(taps, 1);
    frames_until_idle();
    tap();
    EXPECT_EQ(taps, 2);
}

TEST_F(TransitionTest, StashedScreenIsUsedOnceThenLoadedOnTheThreadedLoader) {
    add_screen("scene/c", "C", 0, {"Graphics/c.png"});
    loader.add_file("Graphics/c.png", Image::blank(4, 4));
    // The screen is built ahead of time and handed over, so the first change needs nothing from
    // the loader. The stash is emptied by that use, and the second change to the same path has to
    // request the picture.
    transition->stash_scene("scene/c", screens.load_now("scene/c"));
    transition->stash_scene("scene/x", nullptr);  // not a loaded screen: ignored
    EXPECT_FALSE(transition->has_stashed("scene/x"));
    transition->change_scene("scene/c", true);
    frames_until_idle();
    EXPECT_EQ(current(), "C");
    EXPECT_TRUE(loader.requests().empty());
    EXPECT_FALSE(transition->has_stashed("scene/c"));

    transition->change_scene("scene/c", true);
    // 20 frames are well past the cover and the unload, so the change is now held up by the
    // picture alone.
    tree.step_frames(20, FRAME);
    ASSERT_EQ(loader.requests(), std::vector<std::string>{"Graphics/c.png"});
    EXPECT_EQ(screens.status("scene/c"), LoadStatus::InProgress);
    EXPECT_EQ(current(), "");  // waiting for the picture, spinner up
    EXPECT_EQ(busy.count(), 1);
    loader.complete("Graphics/c.png");
    frames_until_idle();
    EXPECT_EQ(current(), "C");
    EXPECT_EQ(busy.count(), 0);
}

TEST_F(TransitionTest, WaitsForTheLiftOrThreeSecondsOfFrameTime) {
    struct Case {
        const char* what;
        int lift_after;  // frames into set-up; -1 never
        bool wait;
        double delta;
        double expect_min, expect_max;  // seconds from the request to the start of the fade in
    };
    // Cover 0.2 s, spinner frame, then the screen joins at the end of the next frame.
    const double swap = 0.2 + 2 * FRAME;
    // With swap = 0.2 + 2/60, about 0.233 s, a lift one frame into set-up must start the fade in
    // between 0.250 and 0.283 s. Without a lift the range is 3.233 to 3.267 s. The last case has
    // no lift either, but it does not wait, so it shares the range of the first.
    const Case cases[] = {
        {"a lift one frame into set-up", 1, true, FRAME, swap + FRAME, swap + 3 * FRAME},
        {"no lift: 3.0 s", -1, true, FRAME, swap + 3.0, swap + 3.0 + 2 * FRAME},
        {"no wait: two frames", -1, false, FRAME, swap + FRAME, swap + 3 * FRAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass registers the same path again with its own lift_after, and the expected times
        // rely on the newer builder being used.
        add_screen("scene/t", "T", c.lift_after);
        transition->change_scene("scene/t", c.wait);
        const double t = seconds_until_fading_in(c.delta);
        // The small margin absorbs the rounding from adding 1/60 many times.
        EXPECT_GE(t, c.expect_min - 1e-9);
        EXPECT_LE(t, c.expect_max + 1e-9);
        frames_until_idle();
    }
}

// A step of 3.5 s is longer than the 3.0 s limit, so it must end the wait by itself. If long steps
// were cut short, the fade in would not have begun one frame later.
TEST_F(TransitionTest, OneLongFrameCountsWhole) {
    add_screen("scene/t", "T", -1);
    transition->change_scene("scene/t", true);
    tree.step_frames(14, FRAME);  // black, spinner frame, swapped
    ASSERT_EQ(current(), "T");
    tree.step(3.5);    // the whole wait in one frame
    tree.step(FRAME);  // the fade in starts
    EXPECT_LT(alpha(), 1.0f);
}

TEST_F(TransitionTest, FailedLoadsFallBackToTheMainMenuThenLogOneLine) {
    LogCapture log;
    transition->change_scene("scene/nowhere", true);
    frames_until_idle();
    EXPECT_EQ(current(), "MainMenu");
    // Falling back is silent as long as the main menu loads; an error is logged only when that
    // fails too.
    EXPECT_TRUE(log.problems().empty());

    // This registry has no screens at all, so even the main menu fails and the change has nowhere
    // left to go.
    ScreenRegistry bare(loader);
    auto* lone = tree.root()->add(std::make_unique<TransitionScreen>(bare, busy, nullptr));
    lone->change_scene("scene/main_menu", true);
    ASSERT_GT(
        [&] {
            // The fixture's helper watches the first transition, so the second one needs a loop of
            // its own.
            for (int i = 1; i < 500; ++i) {
                tree.step(FRAME);
                if (!lone->is_changing()) return i;
            }
            return -1;
        }(),
        0);
    EXPECT_EQ(log.problems(), std::vector<std::string>{"ERROR: TransitionScreen: scene failed "
                                                       "to load: scene/main_menu (error 1)"});
    // Even a change that ends without a screen must give back its spinner count.
    EXPECT_EQ(busy.count(), 0);
}

TEST_F(TransitionTest, BuilderThatMakesNothingCountsAsAFailedAttempt) {
    // The path is known but its builder returns null, which must lead to the main menu just as an
    // unknown path does.
    screens.add("scene/empty", [](ScreenContext&) { return std::unique_ptr<Node>(); });
    transition->change_scene("scene/empty");
    frames_until_idle();
    EXPECT_EQ(current(), "MainMenu");
}

TEST_F(TransitionTest, ALaterChangeWaitsForTheRunningOneAndTheLatestWins) {
    add_screen("scene/a", "A", 0);
    add_screen("scene/b", "B", 0);
    add_screen("scene/c", "C", 0);
    transition->change_scene("scene/a", true);
    // Five frames are within the 12 of the cover, so the change to A is still running when the
    // next two requests arrive.
    tree.step_frames(5, FRAME);
    transition->change_scene("scene/b", true);
    transition->change_scene("scene/c", true);
    tree.step_frames(5, FRAME);
    EXPECT_TRUE(transition->blocks_input());
    // Idle is reached only after the queued change has run as well, so one call spans both
    // changes.
    const int frames = frames_until_idle();
    ASSERT_GT(frames, 0);
    EXPECT_EQ(current(), "C");
    EXPECT_EQ(builds, 2);  // A, then C; B was replaced before it started
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_EQ(busy.count(), 0);
}

TEST_F(TransitionTest, OnlyTheWaitingChangeOrNoneLetsALiftOpenTheCurtain) {
    add_screen("scene/a", "A", -1);
    transition->lift_curtain();  // no change: only the input change, nothing breaks
    EXPECT_FALSE(transition->blocks_input());
    transition->change_scene("scene/a", true);
    // Three frames in, the curtain is still closing, so a lift now must neither open it nor let
    // input through.
    tree.step_frames(3, FRAME);
    transition->lift_curtain();  // an old screen's late call while covering
    EXPECT_TRUE(transition->blocks_input());
    // 17 frames in all: past the cover, the spinner frame and the swap, with A in place and the
    // change waiting for its lift.
    tree.step_frames(14, FRAME);
    ASSERT_EQ(current(), "A");
    transition->lift_curtain();  // the new screen's call while the change waits
    EXPECT_FALSE(transition->blocks_input());
    EXPECT_GT(frames_until_idle(), 0);
}

TEST_F(TransitionTest, AChangeFreedHalfWayGivesItsSpinnerCountBack) {
    add_screen("scene/a", "A", -1);
    transition->change_scene("scene/a", true);
    // By now A has joined but never lifts, so the change is in its 3 s wait and still holds one
    // spinner count.
    tree.step_frames(16, FRAME);
    ASSERT_EQ(busy.count(), 1);
    // The node goes at the end of the next step with its change unfinished. The counter outlives
    // it, so a count not returned would stay at 1.
    transition->queue_free();
    tree.step(FRAME);
    EXPECT_EQ(busy.count(), 0);
}

}  // namespace
}  // namespace pt
