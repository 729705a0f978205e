/*
 * Drives pose animations frame by frame and checks which figure is stepped, with which segment and
 * at what progress. The service starts a runner on the stage's scene tree, and advancing that tree
 * by 1/60 second frames makes the runner ask the stage for the current screen and figure.
 * FakeStage answers from fields the tests change, and FakeFigure records the steps it receives.
 * The later tests cover the stage over a real node tree, the conversion of seconds to steps, and a
 * service destroyed before its tree.
 */
#include "game/character/pose_player.hpp"

#include "engine/core/node.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/custom_poses.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/collection_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pt {
namespace {

struct StepCall {
    std::string from;  // "_name" of the segment's first pose
    double t;
};

// Carries the name of the segment's first pose from build_lanes to step_lanes, so that a recorded
// step shows which segment it belongs to.
class FakeLanes : public PoseLanes {
public:
    std::string from;
};

class FakeFigure : public PoseFigure {
public:
    bool live = true;
    int redraws = 0;
    std::vector<StepCall> steps;

    bool pose_figure_live() const override { return live; }
    void apply_data(Json&) override { ++redraws; }
    std::unique_ptr<PoseLanes> build_lanes(const Json&, const Json& a, const Json&) override {
        auto lanes = std::make_unique<FakeLanes>();
        lanes->from = get_string(a, "_name");
        return lanes;
    }
    void step_lanes(const Json&, PoseLanes& lanes, double t) override {
        steps.push_back({static_cast<FakeLanes&>(lanes).from, t});
    }
    // Lengths of the segments stepped so far, split where t starts again at 0.
    std::vector<int> segment_lengths() const {
        std::vector<int> lengths;
        for (const StepCall& call : steps) {
            // A segment's first step has t exactly 0.0. The empty check also opens a count when
            // recording begins in mid-segment: t values 0.5, 1.0, 0.0 give lengths 2 and 1.
            if (call.t == 0.0 || lengths.empty()) lengths.push_back(0);
            ++lengths.back();
        }
        return lengths;
    }
};

class FakeStage : public PoseStage {
public:
    SceneTree scene;
    std::uint64_t screen = 1;
    FakeFigure* figure = nullptr;
    // Stands for the figure's lifetime. A test replaces it to say that the earlier figure is gone,
    // although the fake object itself still exists.
    std::shared_ptr<int> figure_life = std::make_shared<int>(0);

    SceneTree& tree() override { return scene; }
    std::uint64_t current_screen_id() const override { return screen; }
    FigureRef current_character() const override {
        if (figure == nullptr) return {};
        return {figure, figure_life};
    }
    void frames(int n) { scene.step_frames(n, 1.0 / 60.0); }
};

// The arm gets a rotation and the head just a z, which lets tests tell a limb that moves from one
// that is merely layered.
Json frame(std::string name, double rot) {
    return {{"_name", std::move(name)}, {"Arm Left_1", {{"rot", rot}}}, {"Head_1", {{"z", 300}}}};
}

Json three_frames() {
    return Json::array({frame("f0", 10.0), frame("f1", 20.0), frame("f2", 30.0)});
}

class PosePlayer : public testing::CollectionFixture {
protected:
    FakeStage stage;
    FakeFigure figure;

    void SetUp() override {
        stage.figure = &figure;
        gm->set_pose_stage(&stage);
        activate(4, {{"profile_name", "Mover"},
                     {"items",
                      {{{"unique_id", "Arm Left_1"}, {"base_type", "Arm Left"}},
                       {{"unique_id", "Head_1"}, {"base_type", "Head"}, {"custom_z", 190}}}}});
    }
    // The stage is a member of this class and is destroyed before the inherited gm, so the service
    // has to let go of it first.
    void TearDown() override { gm->set_pose_stage(nullptr); }

    void add_custom_pose(const std::string& key, Json entry) {
        gm->custom_poses[key] = std::move(entry);
    }
};

TEST_F(PosePlayer, SegmentsShowStepsPlusOneFramesAndLoop) {
    gm->play_pose_animation(three_frames(), Json::array({0.25, 2.0}), "pose_1_1");
    // Frame 0 is in the record, drawn, and the first step is taken before play returns.
    EXPECT_EQ(testing::find_item(gm->current_character_data, "Arm Left_1")["rot"], 10.0);
    EXPECT_EQ(figure.redraws, 1);
    ASSERT_EQ(figure.steps.size(), 1u);
    EXPECT_EQ(fx.slot_json(4)["active_pose"], "pose_1_1");
    const Json posed = gm->current_character_data;

    // A segment takes its steps plus one frame, since t = 0 and t = 1 are both shown: 0.25 s is 15
    // steps and 16 frames, 2.0 s is 121 frames, and the third segment, with no duration given,
    // counts as 1.0 s and takes 61. The step taken inside play is one of the first 16, so three
    // extra frames leave four in the repeated first segment.
    stage.frames(16 + 121 + 61 + 3);
    EXPECT_EQ(figure.segment_lengths(), (std::vector<int>{16, 121, 61, 4}));
    EXPECT_EQ(figure.steps[16].from, "f1");
    EXPECT_EQ(figure.steps[16 + 121].from, "f2");
    EXPECT_EQ(figure.steps[16 + 121 + 61].from, "f0");
    EXPECT_DOUBLE_EQ(figure.steps[15].t, 1.0);
    // Frame 0 pinned the head; playback itself writes nothing into the record.
    EXPECT_EQ(testing::find_item(posed, "Head_1")["custom_z"], 300);
    EXPECT_EQ(gm->current_character_data, posed);
}

TEST_F(PosePlayer, OnlyTheNewestRunnerStepsTheFigure) {
    gm->play_pose_animation(three_frames(), Json::array(), "a");
    gm->play_pose_animation(three_frames(), Json::array(), "b");
    figure.steps.clear();
    // Had the first runner gone on beside the second, ten frames would record twenty steps.
    stage.frames(10);
    EXPECT_EQ(figure.steps.size(), 10u);

    // Suspending ends the stepping but keeps the key and active_pose, which is what a later
    // restore needs to resume the pose.
    gm->suspend_pose_animation();
    stage.frames(5);
    EXPECT_EQ(figure.steps.size(), 10u);
    EXPECT_EQ(gm->anim_key, "b");
    EXPECT_EQ(gm->current_character_data["active_pose"], "b");
    EXPECT_FALSE(gm->animating_uid("Arm Left_1"));
}

TEST_F(PosePlayer, OneFrameActsAsStop) {
    gm->play_pose_animation(three_frames(), Json::array(), "pose_1_1");
    const int redraws = figure.redraws;
    // A single frame has nothing to move towards, so playback ends, and active_pose is removed
    // from both the record and the saved slot.
    gm->play_pose_animation(Json::array({frame("f0", 1.0)}), Json::array(), "pose_1_1");
    EXPECT_FALSE(gm->anim_playing);
    EXPECT_EQ(gm->anim_key, "");
    EXPECT_FALSE(gm->current_character_data.contains("active_pose"));
    EXPECT_FALSE(fx.slot_json(4).contains("active_pose"));
    EXPECT_EQ(figure.redraws, redraws + 1);  // back to the pose the record holds
    figure.steps.clear();
    stage.frames(3);
    EXPECT_TRUE(figure.steps.empty());
}

TEST_F(PosePlayer, RestoreResumesOnlyAnimatedCustomPoses) {
    add_custom_pose("pose_still", {{"_type", "static"}, {"frames", three_frames()}});
    add_custom_pose("pose_anim", {{"_type", "animated"},
                                  {"frames", three_frames()},
                                  {"speeds", {0.5, "fast", -2.0, 1e300}}});

    struct Case {
        const char* key;
        bool plays;
        bool key_stays;
    };
    // An unknown pose is forgotten, in the saved slot too. A static one stays active without a
    // runner, and an animated one plays.
    for (const Case& c : {Case{"pose_gone", false, false}, Case{"pose_still", false, true},
                          Case{"pose_anim", true, true}}) {
        SCOPED_TRACE(c.key);
        gm->current_character_data["active_pose"] = c.key;
        gm->restore_active_animation(true);
        EXPECT_EQ(gm->anim_playing, c.plays);
        EXPECT_EQ(gm->current_character_data.contains("active_pose"), c.key_stays);
        if (!c.key_stays) {
            EXPECT_FALSE(fx.slot_json(4).contains("active_pose"));
        }
    }
    // Stored durations that are no usable seconds count as 1.0.
    EXPECT_EQ(gm->anim_speeds, (Json{0.5, 1.0, 1.0, 1e300}));

    // Without force, the pose already playing is left alone; with force it restarts.
    const std::uint64_t token = gm->anim_token;
    gm->restore_active_animation(false);
    EXPECT_EQ(gm->anim_token, token);
    // The first segment lasts 31 frames at 0.5 s, so 40 frames reach the second one. A first step
    // from f0 at t = 0 therefore proves a restart and not a continuation.
    stage.frames(40);
    figure.steps.clear();
    gm->suspend_pose_animation();
    gm->restore_active_animation(true);
    ASSERT_FALSE(figure.steps.empty());
    EXPECT_EQ(figure.steps[0].from, "f0");
    EXPECT_EQ(figure.steps[0].t, 0.0);
}

TEST_F(PosePlayer, AnimatingUidNamesOnlyMovedLimbsOfARunningAnimation) {
    EXPECT_FALSE(gm->animating_uid("Arm Left_1"));
    gm->play_pose_animation(three_frames(), Json::array(), "");
    EXPECT_TRUE(gm->animating_uid("Arm Left_1"));
    EXPECT_FALSE(gm->animating_uid("Head_1"));  // only a "z"
    EXPECT_FALSE(gm->animating_uid("Torso_1"));
    // Played without a key: no active_pose.
    EXPECT_FALSE(gm->current_character_data.contains("active_pose"));
}

TEST_F(PosePlayer, ALostFigureOrScreenRepeatsTheSegmentOnTheNextFigure) {
    stage.figure = nullptr;
    gm->play_pose_animation(three_frames(), Json::array({0.25}), "");
    stage.frames(5);
    EXPECT_TRUE(figure.steps.empty());  // waiting for a figure

    stage.figure = &figure;
    stage.frames(20);  // f0 -> f1 in 16 frames, then 4 steps into f1 -> f2
    ASSERT_EQ(figure.segment_lengths(), (std::vector<int>{16, 4}));

    stage.screen = 2;  // a new screen: the segment is abandoned and started again
    stage.frames(3);
    FakeFigure next;
    stage.figure = &next;
    stage.figure_life = std::make_shared<int>(1);  // the old figure was freed
    // The repeated segment has the default 61 frames, so it is still under way when the new figure
    // appears. Starting at f1 with t = 0 shows that the interrupted segment is replayed whole,
    // neither resumed at its old t nor reset to f0.
    stage.frames(2);
    ASSERT_FALSE(next.steps.empty());
    EXPECT_EQ(next.steps[0].from, "f1");
    EXPECT_EQ(next.steps[0].t, 0.0);
}

// A figure node in a real tree, for the stage the game uses.
class FigureNode : public Node2D, public FakeFigure {
public:
    explicit FigureNode(std::string name) : Node2D(std::move(name)) {}
};

TEST(ScreenStage, FindsTheNamedFigureOfTheCurrentScreenAndNumbersScreens) {
    SceneTree tree;
    Node* screen = tree.root()->make<Node>("Menu");
    Node* podium = screen->make<Node>("Podium");
    podium->make<Node>("Character");  // no figure: never taken
    // The lambda captures the variable by reference, so assigning screen below changes the stage's
    // current screen.
    ScreenPoseStage stage(tree, [&] { return screen; });
    EXPECT_EQ(stage.current_character().figure, nullptr);

    Node* other = tree.root()->make<Node>("Customiser");
    auto* figure = other->make<FigureNode>("Character");
    screen = other;
    const std::uint64_t first = stage.current_screen_id();
    FigureRef found = stage.current_character();
    EXPECT_EQ(found.figure, static_cast<PoseFigure*>(figure));
    EXPECT_TRUE(found.usable());
    EXPECT_EQ(stage.current_screen_id(), first);

    figure->queue_free();
    // queue_free just marks the node; this call destroys it, after which the reference taken
    // earlier must report itself unusable.
    Node::free_queued_nodes();
    EXPECT_FALSE(found.usable());  // freed: never touched again
    screen = tree.root()->make<Node>("Studio");
    EXPECT_NE(stage.current_screen_id(), first);
    screen = nullptr;
    EXPECT_EQ(stage.current_screen_id(), 0u);
    EXPECT_EQ(stage.current_character().figure, nullptr);
}

TEST(PoseSteps, DurationsBecomeACountableNumberOfSteps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Sixty steps make a second, so 0.25 gives 15. Zero, negative and very short durations still
    // give one step, which keeps a segment from having none; NaN counts as one second, and huge or
    // infinite values stop at MAX_POSE_STEPS.
    const std::pair<double, int> cases[] = {{0.25, 15},
                                            {0.5, 30},
                                            {2.0, 120},
                                            {0.0, 1},
                                            {-3.0, 1},
                                            {0.01, 1},
                                            {nan, 60},
                                            {1e300, MAX_POSE_STEPS},
                                            {inf, MAX_POSE_STEPS}};
    for (const auto& [seconds, steps] : cases)
        EXPECT_EQ(pose_segment_steps(seconds), steps) << seconds;
}

TEST(PosePlayerLife, AServiceGoneBeforeTheTreeEndsItsRunner) {
    FakeTimeSource clock;
    ScopedTimeSource clock_scope(clock);
    testing::ServiceFixture fx;
    FakeStage stage;
    FakeFigure figure;
    stage.figure = &figure;
    {
        // The service dies at the end of this block while the tree, owned by the stage, lives on
        // with the runner. The frames stepped afterwards must neither reach the figure nor use the
        // destroyed service.
        auto gm = fx.start();
        gm->set_pose_stage(&stage);
        gm->load_slot(1);
        gm->play_pose_animation(three_frames(), Json::array(), "");
    }
    const std::size_t steps = figure.steps.size();
    stage.frames(3);
    EXPECT_EQ(figure.steps.size(), steps);
}

}  // namespace
}  // namespace pt
