/*
 * Checks easing curves and the tweens that a scene tree advances: steps run in sequence or side by
 * side, and the finished signal comes in the frame where the summed time is reached. Further tests
 * cover when a property's start value is read and what a tween does once its node is gone. Getters
 * and setters hold raw node pointers, so a tween has to stop or skip its steps before using one
 * that has died.
 */
#include "engine/core/tween.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/easing.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

using pt::Ease;

TEST(Easing, ValuesAtKeyPoints) {
    // The out curves mirror the in curves: QuadOut at 0.25 is 1 - 0.75^2 = 0.4375, and CubicOut is
    // 1 - 0.75^3 = 0.578125. BackOut passes 1 on its way, so eased values may overshoot the
    // target.
    const struct {
        Ease curve;
        double at_quarter, at_half;
    } cases[] = {
        {Ease::Linear, 0.25, 0.5},
        {Ease::SineIn, 0.07612046748871326, 0.2928932188134524},
        {Ease::SineOut, 0.3826834323650898, 0.7071067811865476},
        {Ease::SineInOut, 0.1464466094067262, 0.5},
        {Ease::QuadIn, 0.0625, 0.25},
        {Ease::QuadOut, 0.4375, 0.75},
        {Ease::CubicOut, 0.578125, 0.875},
        {Ease::BackOut, 0.8174096875, 1.0876975},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.curve));
        EXPECT_NEAR(pt::ease(c.curve, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(pt::ease(c.curve, 0.25), c.at_quarter, 1e-12);
        EXPECT_NEAR(pt::ease(c.curve, 0.5), c.at_half, 1e-12);
        EXPECT_NEAR(pt::ease(c.curve, 1.0), 1.0, 1e-12);
        EXPECT_NEAR(pt::ease(c.curve, 1.7), 1.0, 1e-12);  // clamped
    }
}

// The build function fills an empty tween that writes to two floats. The loop below expects them
// to end on 1 and 2, so a new case has to use those end values.
struct Timing {
    const char* name;
    std::function<void(pt::Tween&, float&, float&)> build;
    double delta;
    int finish_frame;
};

TEST(Tween, EndsExactlyAtTheSummedTime) {
    // The steps sum to 1.0 s. That takes 20 frames of 0.05, while frames of 0.3 stand at 0.9 after
    // three and pass the end at 1.2 in the fourth.
    auto seq = [](pt::Tween& t, float& a, float& b) {
        t.tween_method<float>([&a](float v) { a = v; }, 0.0f, 1.0f, 0.25)
            .tween_interval(0.5)
            .tween_method<float>([&b](float v) { b = v; }, 0.0f, 2.0f, 0.25);
    };
    const Timing cases[] = {
        {"sequence, fine steps", seq, 0.05, 20},
        {"sequence, coarse steps carry over", seq, 0.3, 4},
        {"parallel tracks take the longest",
         [](pt::Tween& t, float& a, float& b) {
             // The second track joins the first, so the length is the longer of 0.4 and 1.0, or 10
             // frames; in sequence it would be 14.
             t.tween_method<float>([&a](float v) { a = v; }, 0.0f, 1.0f, 0.4)
                 .parallel()
                 .tween_method<float>([&b](float v) { b = v; }, 0.0f, 2.0f, 1.0);
         },
         0.1, 10},
        {"parallel then chained",
         [](pt::Tween& t, float& a, float& b) {
             // The first two steps run together for 0.3 s and chain() starts a new group of 0.5 s,
             // so 0.8 s makes 8 frames.
             t.set_parallel()
                 .tween_method<float>([&a](float v) { a = v; }, 0.0f, 1.0f, 0.3)
                 .tween_interval(0.2)
                 .chain()
                 .tween_method<float>([&b](float v) { b = v; }, 0.0f, 2.0f, 0.5);
         },
         0.1, 8},
        {"loops repeat the whole pass",
         [](pt::Tween& t, float& a, float& b) {
             // Three loops mean three passes in total: 3 * 0.2 s is 6 frames.
             t.tween_method<float>([&a](float v) { a = v; }, 0.0f, 1.0f, 0.1)
                 .tween_method<float>([&b](float v) { b = v; }, 0.0f, 2.0f, 0.1)
                 .set_loops(3);
         },
         0.1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pt::SceneTree tree;
        // Starting at -1, outside both tracks, shows up a setter that was not called.
        float a = -1, b = -1;
        auto tween = tree.create_tween();
        c.build(*tween, a, b);
        int finished_at = 0;
        tween->finished.connect([&] { finished_at = int(tree.frame_number()); });
        // Zero stands for not finished yet, as frames seen from a step count from 1. The limit of
        // 40 makes a tween that hangs fail the test instead of looping forever.
        for (int i = 0; i < 40 && finished_at == 0; ++i) tree.step(c.delta);
        EXPECT_EQ(finished_at, c.finish_frame);
        // The last value has to be the exact end value even when the final frame overshoots the
        // time.
        EXPECT_FLOAT_EQ(a, 1.0f);
        EXPECT_FLOAT_EQ(b, 2.0f);
        EXPECT_EQ(tree.running_tween_count(), 0u);
    }
}

TEST(Tween, PropertyStartsFromTheValueWhenItsStepBegins) {
    pt::SceneTree tree;
    auto* sprite = tree.root()->make<pt::Node2D>("Sprite");
    auto get = [=] { return sprite->position(); };
    auto set = [=](pt::Vector2 p) { sprite->set_position(p); };
    auto tween = tree.create_tween(sprite);
    tween->tween_interval(0.2).tween_property<pt::Vector2>(get, set, {100, 0}, 0.4, Ease::Linear);
    tree.step(0.1);
    sprite->set_position({20, 10});  // moved before the step starts
    tree.step(0.1);
    // The start value (20, 10) is read when the interval ends at 0.2. Halfway through the 0.4 s
    // that gives (60, 5); a start value read at creation, (0, 0), would give (50, 0).
    tree.step(0.2);
    EXPECT_TRUE(sprite->position().is_equal_approx({60, 5}));
    tree.step(0.2);
    EXPECT_TRUE(sprite->position().is_equal_approx({100, 0}));
}

TEST(Tween, MemberPropertyStepsSkipADestroyedNode) {
    pt::SceneTree tree;
    auto* sprite = tree.root()->make<pt::Node2D>("Sprite");
    auto tween = tree.create_tween();  // no owner: only the step knows the node
    tween->tween_property(sprite, &pt::Node2D::rotation, &pt::Node2D::set_rotation, 1.0f, 1.0)
        .tween_property(sprite, &pt::Node2D::modulate, &pt::Node2D::set_modulate,
                        pt::Color(1, 1, 1, 0), 1.0);
    tree.step(0.5);
    EXPECT_FLOAT_EQ(sprite->rotation(), 0.5f);
    tree.root()->remove_child(sprite);  // destroyed at once
    // Three seconds outlast what is left of both steps, so the second one also comes up with its
    // node gone.
    tree.step_frames(30, 0.1);          // would write into freed memory without the guard
    EXPECT_FALSE(tween->is_running());
}

TEST(Tween, StopsWithoutTouchingAFreedOwner) {
    pt::SceneTree tree;
    int sets = 0, callbacks = 0, finished = 0;
    pt::Node* owner = tree.root()->make<pt::Node>("Owner");
    auto tween = tree.create_tween(owner);
    tween->tween_method<double>([&](double) { ++sets; }, 0.0, 1.0, 1.0).tween_callback([&] {
        ++callbacks;
    });
    tween->finished.connect([&] { ++finished; });
    tree.step(0.1);
    EXPECT_EQ(sets, 1);
    owner->queue_free();
    // The owner still exists during the first of these steps, so an unchanged count requires that
    // being queued already halts the tween.
    tree.step_frames(20, 0.1);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(callbacks, 0);
    // A tween cut short by its owner's end does not report itself as finished.
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(tween->is_running());
    EXPECT_EQ(tree.running_tween_count(), 0u);
}

}  // namespace
