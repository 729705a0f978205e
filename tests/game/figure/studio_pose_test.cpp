/*
 * Checks the rules that decide what a studio pose may contain and which items it may act on. One
 * test filters a pose down to its permitted keys, one asks whether an entry places or flips a
 * limb, and one asks whether an item can be posed and given a pose layer. Input of the wrong JSON
 * type is expected to give an empty or false answer.
 */
#include "game/figure/studio_pose.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

TEST(StudioPose, SanitizeKeepsLimbAndMetaKeysAsDeepCopies) {
    const Json pose = Json::parse(R"({"_front_arm": "R", "Shirt_1": {"rot": 3},
        "Head_1": {"rot": 5, "nested": [1]}, "Head_2": {"rot": 1}, "Torso_1": 4,
        "_meta": {"a": [1]}})");
    Json clean = StudioPose::sanitize_pose(pose);
    // Shirt_1 is dropped as it is no limb, and Head_2 as it is not the first head. Torso_1 stays
    // although its value is a plain number, so values are not checked here.
    EXPECT_EQ(
        clean.dump(),
        R"({"_front_arm":"R","Head_1":{"rot":5,"nested":[1]},"Torso_1":4,"_meta":{"a":[1]}})");
    clean["Head_1"]["nested"].push_back(2);
    clean["_meta"]["a"] = 0;
    EXPECT_EQ(pose["Head_1"]["nested"], Json::array({1}));
    EXPECT_EQ(pose["_meta"]["a"], Json::array({1}));
    EXPECT_EQ(StudioPose::sanitize_pose(Json::object()), Json::object());
    EXPECT_EQ(StudioPose::sanitize_pose(Json::array({"Head_1"})), Json::object());
}

TEST(StudioPose, TransformNeedsAPlacementOrFlipKey) {
    // The presence of a key decides, not its value: a rotation of 0 and a flip of false both
    // count.
    const std::pair<Json, bool> cases[] = {
        {Json::parse(R"({"z": 5})"), false},
        {Json::parse(R"({"rot": 0})"), true},
        {Json::parse(R"({"flip_v": false})"), true},
        {Json("rot"), false},
        {Json(), false},
        {Json::object(), false},
    };
    for (const auto& [entry, expected] : cases) {
        EXPECT_EQ(StudioPose::has_transform(entry), expected) << entry;
    }
}

TEST(StudioPose, OnlyUnmanagedFirstLimbsMayTakeAPoseLayer) {
    struct Case {
        Json item;
        bool posable;
        bool z_allowed;
    };
    const Case cases[] = {
        {Json::parse(R"({"unique_id": "Arm Left_1"})"), true, true},
        {Json::parse(R"({"unique_id": "Arm Left_1", "managed_by": null})"), true, false},
        {Json::parse(R"({"unique_id": "Arm Left_2"})"), false, false},
        {Json::parse(R"({"unique_id": "Shirt_1"})"), false, false},
        {Json::parse(R"({"unique_id": 5})"), false, false},
        {Json::parse(R"({"base_type": "Head"})"), false, false},
        {Json("Head_1"), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StudioPose::posable_item(c.item), c.posable) << c.item;
        // A managed_by key blocks the layer even when its value is null, while the limb remains
        // posable.
        EXPECT_EQ(StudioPose::pose_z_allowed(c.item), c.z_allowed) << c.item;
    }
    EXPECT_EQ(StudioPose::LIMB_UIDS.size(), 14u);
    EXPECT_EQ(StudioPose::LIMB_UIDS[3], "Torso_1");
}

}  // namespace
}  // namespace pt
