// Stepping a figure between two poses, and the character service's pose player on a figure.
#include <gtest/gtest.h>

#include <numbers>

#include "game/figure/pose_lanes.hpp"
#include "game/figure/pose_stage.hpp"
#include "tests/game/character/collection_fixture.hpp"
#include "tests/game/figure/pose_fixture.hpp"

namespace pt {
namespace {

using testing::PosedFigure;

constexpr float DEG = float(std::numbers::pi / 180.0);

std::vector<std::string> uids(const std::vector<PoseLane>& lanes) {
    std::vector<std::string> out;
    for (const PoseLane& lane : lanes) out.push_back(lane.uid);
    return out;
}

TEST(PoseLanes, OneLanePerChangingLimbWithTheTorsoFirst) {
    PosedFigure f;
    const Json items = f.data()["items"];
    const Json a = Json::parse(R"({"_front_arm": "R", "Head_1": {"rot": 0.0},
        "Arm Left_1": {"z": 300}, "Torso_1": {"rot": 4.0}, "Shirt_1": {"rot": 2.0},
        "Foot Left_1": 7})");
    const Json b = Json::parse(R"({"Hand Right_1": {"rot": 10.0, "flip_h": true},
        "_name": {"rot": 1}, "Thigh Left_2": {"rot": 1.0}})");
    const std::vector<PoseLane> lanes = StudioPose::build_lanes(f.rig, items, a, b);
    // No lane for meta keys, a value that moves nothing, or a key without an item; any item
    // that a pose moves gets one, a shirt too.
    EXPECT_EQ(uids(lanes), (std::vector<std::string>{"Torso_1", "Head_1", "Arm Left_1", "Shirt_1",
                                                     "Hand Right_1"}));
    EXPECT_TRUE(lanes[0].torso);
    EXPECT_FALSE(lanes[2].move) << "a layer alone";
    // Named only in the second pose: it starts at rest, unflipped for the whole segment.
    const PoseLane& hand = lanes[4];
    EXPECT_EQ(hand.ra, 0.0);
    EXPECT_EQ(hand.rb, 10.0);
    EXPECT_FALSE(hand.fh);

    EXPECT_TRUE(StudioPose::build_lanes(f.rig, items, {{"Head_1", 5}}, Json::object()).empty());
    EXPECT_TRUE(StudioPose::build_lanes(nullptr, items, a, b).empty());
}

TEST(PoseLanes, StepsInterpolatePlainlyAndLayersOnRequest) {
    PosedFigure f;
    const Json items = f.data()["items"];
    const Json a = {{"Arm Right_1", {{"rot", 170.0}, {"pos_x", 2.0}, {"z", 100}}},
                    {"Head_1", {{"rot", 0.0}, {"z", 120}}}};
    const Json b = {{"Arm Right_1", {{"rot", -170.0}, {"pos_x", 6.0}, {"z", 102}}}};
    std::vector<PoseLane> lanes = StudioPose::build_lanes(f.rig, items, a, b);
    ASSERT_EQ(lanes.size(), 2u);
    Node2D* arm = f.node("Arm Right_1");
    Node2D* head = f.node("Head_1");

    StudioPose::step_lanes(f.rig, items, lanes, 0.5);
    EXPECT_EQ(lanes[0].item["rot"], 0.0) << "170 to -170 turns back through 0";
    EXPECT_NEAR(arm->rotation(), 0.0f, 1e-6);
    EXPECT_NEAR(arm->position().x, -18 + 4, 1e-4);
    EXPECT_EQ(arm->z_index(), 140) << "layers only with_z";

    StudioPose::step_lanes(f.rig, items, lanes, 0.25, true);
    EXPECT_NEAR(arm->rotation(), 85 * DEG, 1e-5);
    EXPECT_EQ(arm->z_index(), 101) << "100.5 rounds away from zero";
    EXPECT_EQ(head->z_index(), 120) << "a layer of one pose holds for the segment";
    EXPECT_EQ(f.item("Arm Right_1")["custom_z"], 140) << "the record is never written";
    EXPECT_FALSE(f.item("Arm Right_1").contains("rot"));

    // A node freed after the lanes were built is skipped.
    arm->queue_free();
    StudioPose::step_lanes(f.rig, items, lanes, 1.0, true);
    EXPECT_EQ(head->z_index(), 120);
}

TEST(PoseLanes, TheTorsoLaneCarriesTheBodyBeforeTheLimbsSeat) {
    PosedFigure f;
    const Json items = f.data()["items"];
    const Vector2 head_home = f.node("Head_1")->position();
    std::vector<PoseLane> lanes = StudioPose::build_lanes(
        f.rig, items, Json::object(), {{"Head_1", {{"rot", 10.0}}}, {"Torso_1", {{"pos_x", 8.0}}}});
    StudioPose::step_lanes(f.rig, items, lanes, 1.0);
    EXPECT_NEAR(f.node("Torso_1")->position().x, 8.0f, 1e-4);
    EXPECT_NEAR(f.node("Head_1")->position().x, head_home.x + 8.0f, 1e-4);
    EXPECT_NEAR(f.node("Head_1")->rotation(), 10 * DEG, 1e-5);
}

// The character service's player stepping a drawn figure found on the stage's screen.
class PosePlayerOnFigure : public testing::CollectionFixture {
protected:
    PosedFigure f;
    TreePoseStage stage{f.tree};

    void SetUp() override {
        stage.set_screen(f.tree.root());
        gm->set_pose_stage(&stage);
        gm->current_character_data = f.data();
    }
    void TearDown() override { gm->set_pose_stage(nullptr); }
};

TEST_F(PosePlayerOnFigure, SegmentsShowStepsPlusOneFramesOnTheFigure) {
    const Json frames = {{{"Arm Right_1", {{"rot", 0.0}}}}, {{"Arm Right_1", {{"rot", 30.0}}}}};
    gm->play_pose_animation(frames, Json::array({0.25, 0.01}), "");
    Node2D* arm = f.node("Arm Right_1");
    // The redraw shows frame 0; the first step (t = 0) is taken at once.
    EXPECT_NEAR(arm->rotation(), 0.0f, 1e-6);
    f.tree.step(1.0 / 60);
    EXPECT_NEAR(arm->rotation(), 2 * DEG, 1e-5) << "1/15 of the way";
    f.tree.step_frames(14, 1.0 / 60);
    EXPECT_NEAR(arm->rotation(), 30 * DEG, 1e-5) << "t = 1 after 16 calls";
    // 0.01 s: one step, two calls, back to 0 over the second segment.
    f.tree.step(1.0 / 60);
    EXPECT_NEAR(arm->rotation(), 30 * DEG, 1e-5) << "the next segment starts where this ended";
    f.tree.step(1.0 / 60);
    EXPECT_NEAR(arm->rotation(), 0.0f, 1e-6);
    EXPECT_EQ(get_real(testing::find_item(gm->current_character_data, "Arm Right_1"), "rot"), 0.0);

    // A freed figure is never stepped; the player waits for the next one.
    f.rig->queue_free();
    f.tree.step_frames(3, 1.0 / 60);
    EXPECT_TRUE(gm->anim_playing);
}

}  // namespace
}  // namespace pt
