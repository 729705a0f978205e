/*
 * Checks how a body preset shifts limbs and the pieces worn on them when a record is applied to a
 * rig. A small scene supplies the rest positions, a record names the preset and the items, and a
 * replaceable preset_table callback turns the preset number into offsets. The tests apply a
 * record, read node positions and art offsets back, and apply it again to show that offsets do not
 * add up.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "tests/game/figure/placement_fixture.hpp"

namespace pt {
namespace {

using testing::item;
using testing::rig_of;
using testing::RigWorld;
using testing::sprite_of;

// Each row holds a name, its parent and its position relative to that parent. The expected
// positions below are these numbers plus a preset's offset.
Json scene() {
    return rig_of({{"Torso", "", {10, 50}},
                   {"Shirt", "Torso", {0, -30}},
                   {"Shoulder Right", "", {-72, -42}},
                   {"Arm Right", "Shoulder Right", {-18, 104}},
                   {"Thigh Left", "", {38, 150}},
                   {"Foot Left", "Thigh Left", {4, 132}},
                   {"Shoe Left", "Foot Left", {0, 6}},
                   {"Head", "", {0, -85}},
                   {"Front Hair", "Head", {0, -20}}});
}

// The order of items matters: a later test reads Shirt_1 back as items[1]. Shirt_2 has a user:
// prefix and stands for imported art.
Json record_of(int preset, double torso_rot = 0) {
    return Json{{"body_preset", preset},
                {"items",
                 {item("Torso_1", "Torso", {{"rot", torso_rot}}), item("Shirt_1", "Shirt"),
                  item("Shirt_2", "Shirt", {{"prefix", "user:custom_assets/a1/asset"}}),
                  item("Shoe Left_1", "Shoe Left"), item("Front Hair_1", "Front Hair"),
                  item("Head_1", "Head")}}};
}

Vector2 art_offset(const RigWorld& f, std::string_view limb) {
    return sprite_of(*f.node(limb), "c1")->offset();
}

TEST(BodyPresetFit, TheShippedPresetsMoveNothing) {
    RigWorld f(scene());
    // No preset_table is set here, so the rig's own table is used. The turned torso shows that the
    // shoulder follows the body anchor from its home place.
    for (int preset : {0, 1, 2, 9}) {
        Json record = record_of(preset, 20);
        f.rig->apply_data(record);
        const Transform2D anchor = f.rig->body_anchor();
        EXPECT_TRUE(f.node("Shoulder Right")
                        ->transform()
                        .is_equal_approx(anchor * f.rig->home_transform("Shoulder Right"), 1e-4f))
            << preset;
        EXPECT_EQ(f.node("Foot Left")->position(), (Vector2{4, 132})) << preset;
        EXPECT_EQ(art_offset(f, "Foot Left"), Vector2{}) << preset;
        EXPECT_EQ(f.node("Shirt_1")->position(), (Vector2{0, -30})) << preset;
        EXPECT_EQ(f.rig->last_preset(), preset);
    }
}

TEST(BodyPresetFit, LimbsTakeTheirNodeOffsetsOnceWhileTheirArtStaysPut) {
    RigWorld f(scene());
    f.rig->preset_table = [](int idx) {
        PresetOffsets o;
        // Offsets are given per limb in total, not relative to the parent. With 5 on both shoulder
        // and arm, the arm's own node moves 5 - 5 = 0, while its global place moves by 5.
        if (idx == 1) o.nodes = {{"Shoulder Right", {5, 0}}, {"Arm Right", {5, 0}}};
        if (idx == 2) o.nodes = {{"Shoulder Right", {2, 0}}, {"Foot Left", {0, 3}}};
        return o;
    };
    Json record = record_of(0);
    f.rig->apply_data(record);
    const Vector2 arm_global = f.node("Arm Right")->global_position();

    // The second round would show 10 instead of 5 if an offset were added to the already shifted
    // state.
    for (int round = 0; round < 2; ++round) {
        record["body_preset"] = 1;
        f.rig->apply_data(record);
        EXPECT_TRUE(f.node("Shoulder Right")->position().is_equal_approx({-67, -42}));
        // Its own offset less its parent's: the arm keeps its place on the shoulder.
        EXPECT_TRUE(f.node("Arm Right")->position().is_equal_approx({-18, 104}));
        EXPECT_TRUE(
            f.node("Arm Right")->global_position().is_equal_approx(arm_global + Vector2{5, 0}));
        // The art moves by the opposite of the node's offset, which cancels the shift on screen.
        EXPECT_EQ(art_offset(f, "Shoulder Right"), (Vector2{-5, 0})) << "round " << round;
        EXPECT_EQ(art_offset(f, "Arm Right"), (Vector2{-5, 0})) << "round " << round;
    }

    // (5, 0) then (2, 0): the art sits 2 px left of its unshifted place, not 7.
    record["body_preset"] = 2;
    f.rig->apply_data(record);
    EXPECT_EQ(art_offset(f, "Shoulder Right"), (Vector2{-2, 0}));
    // Preset 2 has no entry for the arm, so its node moves 0 - 2 = -2 under a shoulder moved by
    // +2. Its global place is unchanged and its art needs no correction.
    EXPECT_EQ(art_offset(f, "Arm Right"), Vector2{});
    EXPECT_TRUE(f.node("Arm Right")->global_position().is_equal_approx(arm_global))
        << "the arm takes back the shoulder's move";
    EXPECT_TRUE(f.node("Foot Left")->position().is_equal_approx({4, 135}));

    // Going back to a preset without offsets must undo the earlier shifts completely.
    record["body_preset"] = 0;
    f.rig->apply_data(record);
    EXPECT_EQ(art_offset(f, "Shoulder Right"), Vector2{});
    EXPECT_TRUE(f.node("Foot Left")->position().is_equal_approx({4, 132}));
}

TEST(BodyPresetFit, FittedPiecesMoveByTheirListsOffset) {
    RigWorld f(scene());
    f.rig->preset_table = [](int idx) {
        PresetOffsets o;
        o.foot = {7, 7};
        if (idx == 1) o.garment = {3, 4};
        if (idx == 2) o.head = {0, -6};
        return o;
    };
    struct Case {
        int preset;
        Vector2 shirt, imported, shoe, hair;
    };
    const std::vector<Case> cases = {
        {0, {0, -30}, {0, -30}, {0, 6}, {0, -20}},  // a foot offset alone moves nothing
        {1, {3, -26}, {0, -30}, {7, 13}, {0, -20}},
        {2, {0, -30}, {0, -30}, {7, 13}, {0, -26}}};
    for (const Case& c : cases) {
        Json record = record_of(c.preset);
        for (int round = 0; round < 2; ++round) {
            f.rig->apply_data(record);
            SCOPED_TRACE(::testing::Message() << "preset " << c.preset << " round " << round);
            EXPECT_TRUE(f.node("Shirt_1")->position().is_equal_approx(c.shirt));
            EXPECT_TRUE(f.node("Shirt_2")->position().is_equal_approx(c.imported));
            EXPECT_TRUE(f.node("Shoe Left_1")->position().is_equal_approx(c.shoe));
            EXPECT_TRUE(f.node("Front Hair_1")->position().is_equal_approx(c.hair));
        }
        // The offset is part of the piece's neutral place, so committing it writes no move.
        ASSERT_TRUE(f.rig->commit_item_transform("Shirt_1"));
        EXPECT_NEAR(record["items"][1]["pos_x"].get<double>(), 0, 1e-5);
        EXPECT_NEAR(record["items"][1]["pos_y"].get<double>(), 0, 1e-5);
        // The neutral place already holds the preset's offset, which is why the committed position
        // is zero.
        EXPECT_TRUE(f.rig->neutral_transform("Shirt_1").origin.is_equal_approx(c.shirt));
    }
}

}  // namespace
}  // namespace pt
