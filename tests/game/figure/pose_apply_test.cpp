// Poses on a drawn figure: application with layer pins, capture, and the body-follow moves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/game/figure/pose_fixture.hpp"

namespace pt {
namespace {

using testing::limb_item;
using testing::limb_record;
using testing::PosedFigure;

// Poses and records hold degrees while nodes report radians; this converts the expected values.
constexpr float DEG = float(std::numbers::pi / 180.0);

TEST(PoseApply, EmptyPoseRestsEveryLimbAndReleasesEveryPin) {
    Json record = limb_record();
    for (Json& it : record["items"]) {
        if (it["unique_id"] == "Arm Right_1")
            it.update({{"rot", 30.0}, {"pos_x", 5.0}, {"flip_h", true}});
        // Two pins with different pasts: the head had no layer of its own before, marked by
        // -99999, and the left foot below had 270.
        if (it["unique_id"] == "Head_1")
            it.update({{"custom_z", 300}, {"z_prepose", -99999}, {"z_pinned", true}});
        if (it["unique_id"] == "Foot Left_1")
            it.update({{"custom_z", 182}, {"z_prepose", 270.0}, {"z_pinned", true}});
        if (it["unique_id"] == "Shirt_1") it["pos_x"] = 3.0;
    }
    PosedFigure f(record);
    ASSERT_NEAR(f.node("Arm Right_1")->rotation(), 30 * DEG, 1e-5);

    // Neither key names a limb, so for the limbs this is an empty pose, and the shirt's rot must
    // be ignored too.
    StudioPose::apply_pose(f.rig, Json::parse(R"({"_front_arm": "R", "Shirt_1": {"rot": 9}})"));

    for (const Json& it : f.data()["items"]) {
        if (!StudioPose::posable_item(it)) continue;
        EXPECT_EQ(it["pos_x"], 0.0) << it;
        EXPECT_EQ(it["pos_y"], 0.0) << it;
        EXPECT_EQ(it["rot"], 0.0) << it;
        EXPECT_EQ(it["flip_h"], false) << it;
        EXPECT_EQ(it["flip_v"], false) << it;
        EXPECT_FALSE(it.contains("z_prepose") || it.contains("z_pinned")) << it;
    }
    // The key has to vanish, since writing the marker back would leave -99999 as a real layer.
    EXPECT_FALSE(f.item("Head_1").contains("custom_z")) << "-99999: the type's layer again";
    EXPECT_EQ(f.item("Foot Left_1")["custom_z"], 270.0);
    EXPECT_EQ(f.item("Shirt_1")["pos_x"], 3.0) << "not a limb";
    EXPECT_FALSE(f.item("Shirt_1").contains("rot"));
    // The figure was rebuilt from the edited record.
    EXPECT_NEAR(f.node("Arm Right_1")->rotation(), 0.0f, 1e-6);
    EXPECT_EQ(f.node("Foot Left_1")->z_index(), 270);
}

TEST(PoseApply, LaterPinsKeepTheLayerFromBeforeTheFirst) {
    PosedFigure f;
    // The first pin stores the record's layer, 140, in z_prepose. The second finds it there and
    // must not replace it with 181, or releasing the pin would return the arm to the earlier
    // pose's layer.
    StudioPose::apply_pose(f.rig, {{"Arm Right_1", {{"rot", 30.0}, {"z", 181}}}});
    StudioPose::apply_pose(f.rig, {{"Arm Right_1", {{"z", 191.7}}}});
    const Json& arm = f.item("Arm Right_1");
    EXPECT_EQ(arm["z_prepose"], 140);
    EXPECT_EQ(arm["custom_z"], 191) << "truncated toward zero";
    EXPECT_EQ(arm["z_pinned"], true);
    EXPECT_EQ(arm["rot"], 0.0) << "a z alone is no transform: the arm is at rest";
    EXPECT_EQ(f.node("Arm Right_1")->z_index(), 191);

    // An empty pose ends the pin: 140 returns to custom_z and the stored copy is removed.
    StudioPose::apply_pose(f.rig, Json::object());
    EXPECT_EQ(f.item("Arm Right_1")["custom_z"], 140);
    EXPECT_FALSE(f.item("Arm Right_1").contains("z_prepose"));
}

TEST(PoseApply, ManagedLimbsMoveUnpinnedAndSecondItemsStayAlone) {
    Json record = limb_record();
    for (Json& it : record["items"]) {
        // The key's presence is what marks the limb as managed, even with a null value: rot is
        // applied, but z 5 is not and the layer stays 280.
        if (it["unique_id"] == "Arm Left_1") it["managed_by"] = nullptr;
    }
    // An item with the suffix _2 is no pose target, although its type is a limb's, so it must come
    // out exactly as it went in.
    record["items"].push_back(
        {{"unique_id", "Arm Left_2"}, {"base_type", "Arm Left"}, {"custom_z", 281}});
    PosedFigure f(record);
    StudioPose::apply_pose(f.rig, {{"Arm Left_1", {{"rot", 10.0}, {"z", 5}}},
                                   {"Arm Left_2", {{"rot", 7.0}, {"z", 6}}}});
    EXPECT_EQ(f.item("Arm Left_1")["rot"], 10.0);
    EXPECT_EQ(f.item("Arm Left_1")["custom_z"], 280);
    EXPECT_FALSE(f.item("Arm Left_1").contains("z_prepose"));
    EXPECT_EQ(f.item("Arm Left_2"),
              Json({{"unique_id", "Arm Left_2"}, {"base_type", "Arm Left"}, {"custom_z", 281}}));
}

TEST(PoseApply, CaptureGivesBackWhatWasApplied) {
    PosedFigure f;
    const Json pose = Json::parse(R"({"Hand Right_1": {"pos_x": -4.0, "rot": 12.5, "flip_v": true},
                                      "Head_1": {"z": 200}})");
    StudioPose::apply_pose(f.rig, pose);
    const Json captured = StudioPose::capture_pose(f.rig);
    EXPECT_EQ(captured.size(), 14u) << "every limb carries a layer";
    // The omitted fields come back filled in: pos_y 0 and flip_h false, with z 150 taken from the
    // hand's own layer in the record.
    EXPECT_EQ(captured["Hand Right_1"],
              Json::parse(R"({"pos_x": -4.0, "pos_y": 0.0, "rot": 12.5, "flip_h": false,
                              "flip_v": true, "z": 150})"));
    EXPECT_EQ(captured["Head_1"]["z"], 200);

    // A limb at rest without a layer gives no entry; neither does a record that is no map.
    Json bare = {{"items", {limb_item("Head"), limb_item("Torso", {{"rot", 1.0}})}}};
    EXPECT_EQ(StudioPose::pose_of_data(bare).dump(),
              R"({"Torso_1":{"pos_x":0.0,"pos_y":0.0,"rot":1.0,"flip_h":false,"flip_v":false}})");
    // Replaces the record with an array to show that capture answers with an empty object and
    // apply returns without an edit.
    f.rig->set_key("pose_data", JsonValue{Json::array()});
    EXPECT_EQ(StudioPose::capture_pose(f.rig), Json::object());
    StudioPose::apply_pose(f.rig, pose);  // no map: nothing to edit, nothing rebuilt
    EXPECT_EQ(StudioPose::capture_pose(nullptr), Json::object());
    EXPECT_EQ(StudioPose::base_type_for(nullptr, "Head_1"), "");
}

TEST(PoseApply, FrameLayersCreateZOnlyEntriesThatPinAtRest) {
    // Covers three cases: the right arm is not named below and keeps its entry, the head's bare 5
    // is replaced by an entry holding 201, and the left arm gets a new one with 300.9 cut to 300.
    Json frame = {{"Arm Right_1", {{"rot", 3.0}, {"z", 181}}}, {"Head_1", 5}};
    StudioPose::set_frame_layers(frame, {{"Arm Left_1", 300.9}, {"Head_1", 201}});
    EXPECT_EQ(frame["Arm Left_1"], Json({{"z", 300}}));
    EXPECT_EQ(frame["Arm Right_1"], Json({{"rot", 3.0}, {"z", 181}}));
    EXPECT_EQ(StudioPose::frame_layers(frame).dump(),
              R"({"Arm Right_1":181,"Head_1":201,"Arm Left_1":300})");

    PosedFigure f;
    StudioPose::apply_pose(f.rig, frame);
    EXPECT_EQ(f.item("Arm Left_1")["rot"], 0.0);
    EXPECT_EQ(f.item("Arm Left_1")["custom_z"], 300);
    EXPECT_EQ(f.item("Arm Left_1")["z_prepose"], 280);
    EXPECT_EQ(StudioPose::base_type_for(f.rig, "Arm Left_1"), "Arm Left");
}

// ---- body follow -------------------------------------------------------------------------

struct Body {
    Node2D torso{"Torso_1"};
    Node2D a{"A"}, b{"B"};
    // Points at this object's own members, so a Body must not be copied or moved.
    std::vector<Node2D*> nodes{&a, &b};
    Body() {
        torso.set_position({100, 50});
        a.set_position({110, 50});
        b.set_position({90, 80});
        b.set_rotation(0.3f);
        // Uneven scale with one negative axis makes a flip that loses a sign or swaps axes show
        // up.
        b.set_scale({1.5f, -2.0f});
    }
};

void expect_near(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
}

TEST(BodyFollow, TurnsAndFlipsAboutTheTorso) {
    Body body;
    StudioPose::rotate_body_about(&body.torso, body.nodes, 90.0);
    // The offset from the torso, (10, 0), turns into (0, 10), which puts the node at (100, 60).
    expect_near(body.a.position(), {100, 60});
    EXPECT_NEAR(body.a.rotation(), 90 * DEG, 1e-6);
    expect_near(body.torso.position(), {100, 50});

    for (bool horizontal : {true, false}) {
        Body flipped;
        StudioPose::flip_body_about(&flipped.torso, flipped.nodes, horizontal);
        // Mirroring about the torso at (100, 50) takes x 90 to 110 or y 80 to 20, and leaves the
        // other axis alone.
        expect_near(flipped.b.position(), horizontal ? Vector2{110, 80} : Vector2{90, 20});
        EXPECT_FLOAT_EQ(flipped.b.rotation(), -0.3f);
        StudioPose::flip_body_about(&flipped.torso, flipped.nodes, horizontal);
        for (Node2D* n : flipped.nodes) {
            const Node2D& was = n == &flipped.a ? Body().a : Body().b;
            EXPECT_TRUE(n->transform().is_equal_approx(was.transform())) << n->name();
            // Checked apart from the transform, because different pairs of rotation and scale can
            // make the same matrix.
            EXPECT_EQ(n->scale(), was.scale());
        }
    }
}

TEST(BodyFollow, FollowCarriesTheNodesWithTheTorso) {
    Body body;
    const Transform2D before = body.torso.transform();
    StudioPose::follow_body(body.nodes, before, before);
    expect_near(body.a.position(), {110, 50});

    // The nodes take the torso's change, after times the inverse of before, so a shift of 5 moves
    // both by 5 whatever their own rotation or scale.
    StudioPose::follow_body(body.nodes, before, Transform2D::translation({5, 0}) * before);
    expect_near(body.a.position(), {115, 50});
    expect_near(body.b.position(), {95, 80});

    Body turned;
    const Transform2D quarter = Transform2D::compose({100, 50}, 90 * DEG, {1, 1}, 0);
    StudioPose::follow_body(turned.nodes, before, quarter);
    expect_near(turned.a.position(), {100, 60});
    EXPECT_NEAR(turned.b.rotation(), 0.3f + 90 * DEG, 1e-5);

    // A torso squashed to nothing cannot be undone: the nodes stay put.
    StudioPose::follow_body(turned.nodes, Transform2D::diag(0, 1), before);
    expect_near(turned.a.position(), {100, 60});
}

TEST(BodyFollow, FollowNodesAreTheFigureChildrenOfTheRootTypes) {
    Json record = limb_record();
    PosedFigure f(record);
    std::vector<std::string> names;
    for (Node2D* n : StudioPose::body_follow_nodes(f.rig)) names.push_back(n->name());
    // The order is not the record's, which has the head ahead of the shoulders; the ears, arms,
    // hands and feet are missing because they hang under another limb.
    EXPECT_EQ(names, (std::vector<std::string>{"Shoulder Right_1", "Shoulder Left_1", "Head_1",
                                               "Thigh Right_1", "Thigh Left_1"}));
    // A node of that name deeper down is not one.
    f.node("Torso_1")->make<Node2D>("Chair_1");
    EXPECT_EQ(StudioPose::body_follow_nodes(f.rig).size(), 5u);
    EXPECT_TRUE(StudioPose::body_follow_nodes(nullptr).empty());
}

}  // namespace
}  // namespace pt
