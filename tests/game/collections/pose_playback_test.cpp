// Playing an editor's frames once on a figure: one step per drawn frame, the record untouched.
#include <gtest/gtest.h>

#include <numbers>

#include "game/collections/pose_playback.hpp"
#include "tests/game/figure/pose_fixture.hpp"

namespace pt {
namespace {

using testing::PosedFigure;

// Frames give degrees, rotation() gives radians.
constexpr float DEG = float(std::numbers::pi / 180.0);

struct Played {
    int steps = 0;
    bool ended = false;
};

// Plays `frames` to its end (or `frames_max` drawn frames) and counts the drawn steps.
Played play(PosedFigure& f, const Json& frames, std::function<double(int)> speed_of,
            int frames_max = 2000, std::function<bool()> keep = {}) {
    // Shared with the callbacks, because the task may still be waiting in the tree when this
    // function gives up at frames_max and returns.
    auto played = std::make_shared<Played>();
    PosePlaybackRun run;
    run.frames = frames;
    run.speed_of = std::move(speed_of);
    // A copy taken before the start, so the run reads the same items throughout.
    const Json items = f.data()["items"];
    run.items = [items] { return items; };
    run.keep_going = std::move(keep);
    run.on_step = [played](int, int) { ++played->steps; };
    // Called when the run ends, whether it played out or was stopped by `keep`.
    auto done = std::make_shared<std::function<void()>>([played] { played->ended = true; });
    f.tree.start_task(f.rig, PosePlayback::play(NodeRef<CharacterRig>(f.rig), run, done));
    for (int i = 0; i < frames_max && !played->ended; ++i) f.tree.step(1.0 / 60);
    return *played;
}

Json arm(double rot) {
    return {{"Arm Right_1", {{"rot", rot}}}};
}

TEST(PosePlayback, TakesExactlyTheStatedDrawnFrames) {
    // A move draws its start and then 60 steps a second: 0.25 s is 15 + 1 = 16 and 2 s is 120 + 1
    // = 121. A speed of 0 still takes one step after the start, hence 2.
    const std::pair<double, int> cases[] = {{0.25, 16}, {2.0, 121}, {1.0, 61}, {0.0, 2}};
    for (auto [seconds, drawn] : cases) {
        PosedFigure f;
        const Played p = play(f, Json::array({arm(0), arm(30)}), [s = seconds](int) { return s; });
        EXPECT_TRUE(p.ended);
        EXPECT_EQ(p.steps, drawn) << seconds;
    }
    // Two moves, the second reading a speed that is gone by then.
    PosedFigure f;
    // speed_of gets the index of the frame being left, so the first move lasts 0.25 s and the
    // second 1 s.
    const Played p =
        play(f, Json::array({arm(0), arm(30), arm(0)}), [](int i) { return i == 0 ? 0.25 : 1.0; });
    EXPECT_EQ(p.steps, 16 + 61);
    // Frames that move nothing take no time.
    PosedFigure still;
    EXPECT_EQ(play(still, Json::array({Json::object(), Json::object()}), {}).steps, 0);
}

TEST(PosePlayback, TurnsWithoutWrappingAndWritesNothing) {
    PosedFigure f;
    const Json before = f.data();
    Node2D* a = f.node("Arm Right_1");
    float mid = 99;
    auto seen = std::make_shared<float>(99);
    PosePlaybackRun run;
    // Angles are blended as plain numbers: from 170 to -170 the limb turns 340 degrees by way of
    // 0, not the short 20 degrees across 180. Step 30 of 60 is the middle.
    run.frames = Json::array({arm(170), arm(-170)});
    run.speed_of = [](int) { return 1.0; };
    const Json items = f.data()["items"];
    run.items = [items] { return items; };
    run.on_step = [a, seen](int, int s) {
        if (s == 30) *seen = a->rotation();
    };
    f.tree.start_task(f.rig, PosePlayback::play(NodeRef<CharacterRig>(f.rig), run));
    // The move needs 61 steps, so 70 leave it finished.
    for (int i = 0; i < 70; ++i) f.tree.step(1.0 / 60);
    mid = *seen;
    EXPECT_NEAR(mid, 0.0f, 1e-4) << "170 to -170 turns through 0";
    EXPECT_NEAR(a->rotation(), -170 * DEG, 1e-4) << "it ends on the last frame";
    // Only the nodes were turned; the record compares equal to the copy made at the start.
    EXPECT_EQ(f.data(), before);
}

TEST(PosePlayback, StopsAtTheNextStepOnceToldAndWithTheFigure) {
    PosedFigure f;
    bool go = true;
    int calls = 0;
    // The check passes five times and fails on the sixth. The first pass comes before the move and
    // the other four each allow a step, which makes 4 steps.
    const Played p = play(
        f, Json::array({arm(0), arm(90)}), [](int) { return 2.0; }, 10,
        [&] { return ++calls < 6 && go; });
    EXPECT_TRUE(p.ended);
    EXPECT_EQ(p.steps, 4) << "the check before the move, then one before each step";

    PosedFigure g;
    auto played = std::make_shared<Played>();
    PosePlaybackRun run;
    run.frames = Json::array({arm(0), arm(90)});
    run.on_step = [played](int, int) { ++played->steps; };
    const Json items = g.data()["items"];
    run.items = [items] { return items; };
    auto host = std::make_unique<Node>("Host");
    // The task belongs to this node and not to the figure, so freeing the figure does not end it
    // through its owner. The run has to notice through its NodeRef that the figure is gone.
    Node* owner = g.tree.root()->add_child(std::move(host));
    g.tree.start_task(owner, PosePlayback::play(NodeRef<CharacterRig>(g.rig), run));
    g.tree.step(1.0 / 60);
    g.rig->queue_free();
    for (int i = 0; i < 5; ++i) g.tree.step(1.0 / 60);
    EXPECT_LE(played->steps, 2);
}

}  // namespace
}  // namespace pt
