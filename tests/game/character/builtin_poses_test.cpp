/*
 * Checks the built-in character poses at three levels: the raw POSE_DEFS table, the full poses
 * build_pose_from_def() makes from its short entries, and what apply_pose_to_character() does to a
 * live record. The table tests need no manager; most of the fixture tests activate a record in
 * slot 3, apply poses and read the limbs back. Much of the checking follows a layer pin: a pose's
 * "z" takes over custom_z, the number from before waits in z_prepose, and a later pose that does
 * not pin the limb puts it back. The order of poses therefore matters, because one starts from the
 * state the last one left.
 */
#include "game/character/builtin_poses.hpp"

#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/studio_pose.hpp"
#include "tests/game/character/collection_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace pt {
namespace {

using testing::find_item;

bool listed(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(PoseDefs, TableKeepsItsStatedFacts) {
    ASSERT_EQ(POSE_DEFS.size(), 34u);
    // Looking at the first and last key ties down the table's order as well as its contents.
    EXPECT_EQ(POSE_DEFS.begin().key(), "Pose 01");
    EXPECT_EQ(std::prev(POSE_DEFS.end()).key(), "Walk 02");
    const std::set<std::string> limbs(POSE_LIMBS.begin(), POSE_LIMBS.end());
    for (auto pose = POSE_DEFS.begin(); pose != POSE_DEFS.end(); ++pose) {
        SCOPED_TRACE(pose.key());
        ASSERT_TRUE(pose->is_object());
        EXPECT_GE(pose->size(), 1u);
        EXPECT_LE(pose->size(), 12u);
        for (auto limb = pose->begin(); limb != pose->end(); ++limb) {
            EXPECT_TRUE(limbs.contains(limb.key())) << limb.key();
            // An entry is either a bare rotation or a map. Wrapping the bare form, so that -22.0
            // becomes {"rot": -22.0}, lets both go through the same checks.
            const Json entry = limb->is_object() ? *limb : Json{{"rot", *limb}};
            const double rot = get_real(entry, "rot");
            // Both ends are allowed: the right arm of Pose 06 sits exactly on the upper one,
            // 133.2.
            EXPECT_TRUE(rot >= -159.2 && rot <= 133.2) << limb.key() << " " << rot;
            for (const char* key : {"pos_x", "pos_y"}) {
                const double offset = get_real(entry, key);
                EXPECT_TRUE(offset >= -7.0 && offset <= 10.6) << limb.key() << " " << offset;
            }
            // Presence counts here, not the value, so even an explicit false is a flip key. The
            // comparison below works both ways: a new flip elsewhere fails, and so does losing one
            // of the expected flips.
            const bool flips = entry.contains("flip_h") || entry.contains("flip_v");
            const bool flipped_hand =
                listed(pose.key(), {"Pose 08", "Pose 09"}) && limb.key() == "Hand Right_1";
            const bool flipped_head = pose.key() == "Action 01" && limb.key() == "Head_1";
            EXPECT_EQ(flips, flipped_hand || flipped_head);
            if (entry.contains("z")) {
                EXPECT_TRUE(listed(pose.key(),
                                   {"Idle 01", "Idle 05", "Sit 01", "Sit 02", "Sit 04", "Sit 05"}));
            }
        }
    }
    for (const char* sit : {"Sit 01", "Sit 02", "Sit 04", "Sit 05"}) {
        // The fallback 0 makes a missing "z" fail here, which the one-way check above would let
        // pass.
        EXPECT_EQ(get_int(POSE_DEFS[sit]["Arm Right_1"], "z", 0), 105) << sit;
    }
}

TEST(PoseDefs, BuiltPosesMoveEveryPosedLimbAndMarkTheFrontArm) {
    // The size of 13 is one entry for each of the 12 posed limbs plus the "_front_arm" marker, so
    // code that walks a built pose meets a key that is no limb.
    const Json pose06 = build_pose_from_def("Pose 06", POSE_DEFS["Pose 06"]);
    EXPECT_EQ(pose06.size(), 13u);
    EXPECT_EQ(pose06["_front_arm"], "R");
    EXPECT_EQ(pose06["Arm Right_1"]["z"], 181);
    EXPECT_EQ(pose06["Hand Right_1"]["z"], 182);
    EXPECT_DOUBLE_EQ(pose06["Arm Right_1"]["rot"].get<double>(), 133.2);
    // A limb the table leaves out goes home with no flip keys.
    EXPECT_EQ(pose06["Head_1"], (Json{{"rot", 0.0}, {"pos_x", 0.0}, {"pos_y", 0.0}}));
    // The table states no flip for Pose 06, as the test above requires, so this false was filled
    // in by the builder.
    EXPECT_EQ(pose06["Shoulder Left_1"]["flip_h"], false);

    // A bare number is a rotation; a map's "z" stays only where the table gives one.
    const Json walk = build_pose_from_def("Walk 01", POSE_DEFS["Walk 01"]);
    EXPECT_EQ(walk["Thigh Right_1"], (Json{{"rot", -22.0}, {"pos_x", 0.0}, {"pos_y", 0.0}}));
    const Json sit = build_pose_from_def("Sit 01", POSE_DEFS["Sit 01"]);
    EXPECT_EQ(sit["Arm Right_1"]["z"], 105);
    EXPECT_EQ(sit["Arm Right_1"]["rot"], 0.0);
    EXPECT_FALSE(sit["Thigh Right_1"].contains("z"));
    // A layer number on the right arm is not enough to get the marker: this pose has 105 there and
    // still carries none.
    EXPECT_FALSE(sit.contains("_front_arm"));
}

class BuiltinPoses : public testing::CollectionFixture {
protected:
    // Every posed limb and the ears, some with a layer number of their own.
    Json posed_record() {
        Json items = Json::array();
        for (std::string_view limb : StudioPose::LIMB_UIDS) {
            std::string uid(limb);
            // Cutting at the last underscore turns "Arm Right_1" into the type "Arm Right". The
            // nonzero offset and rotation and the true flip make it visible whether a pose
            // overwrote a field or left it.
            Json item = {{"unique_id", uid},
                         {"base_type", uid.substr(0, uid.rfind('_'))},
                         {"pos_x", 3.0},
                         {"rot", 12.0},
                         {"flip_h", true}};
            // The right arm is left without a layer number so that both kinds of release can be
            // tested: the other limbs must return to 150, while the arm must lose custom_z
            // altogether.
            if (uid != "Arm Right_1") item["custom_z"] = 150;
            items.push_back(item);
        }
        items.push_back({{"unique_id", "Shirt_1"}, {"base_type", "Shirt"}, {"custom_z", 274}});
        return {{"profile_name", "Posed"}, {"items", items}};
    }
    // Returns a copy of the item as it is at the time of the call, so call it again after applying
    // a pose. Changing the copy does not change the record.
    Json limb(std::string_view uid) { return testing::find_item(gm->current_character_data, uid); }
    Json pose(std::string_view name) { return gm->preset_poses[std::string(name)]; }
};

TEST_F(BuiltinPoses, PoseSixPinsTheFrontArmAndReleasesAnEarlierPin) {
    activate(3, posed_record());
    gm->apply_pose_to_character(pose("Idle 05"));
    EXPECT_EQ(limb("Foot Left_1")["custom_z"], 182);
    gm->apply_pose_to_character(pose("Pose 06"));

    EXPECT_EQ(limb("Arm Right_1")["custom_z"], 181);
    // The arm had no number to save, and POSE_Z_NONE records that fact. The hand below had 150, so
    // that number is saved instead.
    EXPECT_EQ(limb("Arm Right_1")["z_prepose"], POSE_Z_NONE);
    EXPECT_EQ(limb("Hand Right_1")["custom_z"], 182);
    EXPECT_EQ(limb("Hand Right_1")["z_prepose"], 150);
    EXPECT_EQ(limb("Hand Right_1")["z_pinned"], true);
    // Idle 05's pin on the left foot is released back to its own layer number.
    EXPECT_EQ(limb("Foot Left_1")["custom_z"], 150);
    EXPECT_FALSE(limb("Foot Left_1").contains("z_prepose"));
    EXPECT_FALSE(limb("Foot Left_1").contains("z_pinned"));
    for (std::string_view uid : POSE_LIMBS) {
        SCOPED_TRACE(std::string(uid));
        EXPECT_EQ(limb(uid)["rot"], pose("Pose 06")[std::string(uid)]["rot"]);
        EXPECT_EQ(limb(uid)["pos_x"], 0.0);
    }
    // The ears are no posed limbs; the file holds what memory holds.
    EXPECT_EQ(limb("Ear_1")["rot"], 12.0);
    EXPECT_EQ(testing::by_content(fx.slot_json(3)["items"]),
              testing::by_content(gm->current_character_data["items"]));
}

TEST_F(BuiltinPoses, ReleasingAfterTwoPinsRestoresTheLayerFromBeforeTheFirst) {
    struct Case {
        const char* first;
        const char* second;
        Json expected_z;  // null: no custom_z
    };
    const Case cases[] = {
        {"Sit 01", "Pose 01", nullptr},   // Arm Right_1 had no layer number
        {"Idle 01", "Pose 06", nullptr},  // the second pin keeps the first z_prepose
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // A fresh record for each case keeps pins left by the previous one out of the result.
        activate(3, posed_record());
        gm->apply_pose_to_character(pose(c.first));
        gm->apply_pose_to_character(pose(c.second));
        // Pose 06 still pins the arm, so a third pose is needed to see the release. Had the second
        // pin saved the number set by the first, that number would now come back as custom_z.
        if (std::string(c.second) == "Pose 06") {
            EXPECT_EQ(limb("Arm Right_1")["z_prepose"], POSE_Z_NONE);
            gm->apply_pose_to_character(pose("Pose 01"));
        }
        EXPECT_FALSE(limb("Arm Right_1").contains("custom_z"));
        EXPECT_FALSE(limb("Arm Right_1").contains("z_pinned"));
        EXPECT_FALSE(limb("Arm Right_1").contains("z_prepose"));
        EXPECT_EQ(limb("Thigh Left_1")["custom_z"], 150);
        EXPECT_EQ(limb("Thigh Left_1")["rot"], 0.0);
    }
}

TEST_F(BuiltinPoses, UnnamedLimbsKeepPlacementAndFlipsAndForeignKeysAreIgnored) {
    activate(3, posed_record());
    // A hand-made pose may be partial, unlike a built one. The four entries try a rotation alone,
    // an ear, a piece that is no limb, and a "z" alone.
    Json custom = {{"Hand Right_1", {{"rot", 30.0}}},
                   {"Ear_1", {{"pos_y", 4.0}}},
                   {"Shirt_1", {{"rot", 90.0}, {"z", 1}}},
                   {"Head_1", {{"z", 300}}}};
    gm->apply_pose_to_character(custom, false);
    EXPECT_EQ(limb("Hand Right_1")["rot"], 30.0);
    EXPECT_EQ(limb("Hand Right_1")["pos_x"], 3.0);     // kept: the entry lacks it
    EXPECT_EQ(limb("Hand Right_1")["flip_h"], true);   // kept
    // A missing key would compare as null and fail, so the record must hold an explicit false by
    // now.
    EXPECT_EQ(limb("Hand Right_1")["flip_v"], false);  // absent reads false
    EXPECT_EQ(limb("Ear_1")["pos_y"], 4.0);            // ears take custom poses
    // Comparing the whole item also shows that no rotation or pin bookkeeping was added to it.
    EXPECT_EQ(limb("Shirt_1"),
              (Json{{"unique_id", "Shirt_1"}, {"base_type", "Shirt"}, {"custom_z", 274}}));
    // "z" alone pins without moving.
    EXPECT_EQ(limb("Head_1")["custom_z"], 300);
    EXPECT_EQ(limb("Head_1")["rot"], 12.0);
    // persist false wrote nothing.
    EXPECT_NE(fx.slot_json(3).value("profile_name", ""), "Posed");

    gm->apply_pose_to_character(pose("Pose 01"), false);
    // The two limbs differ because Pose 01 gives the right hand flip keys and the left arm none,
    // so the hand's flip is reset and the arm's stays true.
    EXPECT_EQ(limb("Hand Right_1")["flip_h"], false);
    EXPECT_EQ(limb("Arm Left_1")["flip_h"], true);
    EXPECT_EQ(limb("Ear_1")["pos_y"], 4.0);
}

TEST_F(BuiltinPoses, SeatedAndNeutralPosesAndTheFirstChair) {
    const Json sit = gm->sit_pose_data();
    EXPECT_EQ(sit.size(), 12u);
    EXPECT_EQ(sit["Foot Left_1"], (Json{{"rot", 80.0}, {"pos_x", 0.0}, {"pos_y", 0.0}}));
    EXPECT_EQ(sit["Head_1"]["rot"], 0.0);
    const Json neutral = gm->default_pose_data();
    EXPECT_EQ(neutral.size(), 12u);
    for (const Json& entry : neutral) {
        EXPECT_EQ(entry, (Json{{"rot", 0.0}, {"pos_x", 0.0}, {"pos_y", 0.0}}));
    }
    Json record = posed_record();
    activate(3, record);
    // The record has no chair yet, and the id still counts as the first one. The answer must stay
    // true once that chair is worn.
    EXPECT_TRUE(gm->is_first_wheelchair_item("Chair_1"));
    record["items"].push_back({{"unique_id", "Chair_1"}, {"base_type", "Chair"}});
    activate(3, record);
    EXPECT_TRUE(gm->is_first_wheelchair_item("Chair_1"));
    EXPECT_FALSE(gm->is_first_wheelchair_item("Wheel_1"));
}

TEST_F(BuiltinPoses, HandsGoToTypeOneOnlyWhereThatArtExists) {
    Json record = {{"items",
                    {{{"unique_id", "Hand Right_1"},
                      {"base_type", "Hand Right"},
                      {"prefix", "data:sprites/handr0012"}},
                     {{"unique_id", "Hand Left_1"},
                      {"base_type", "Hand Left"},
                      {"prefix", "data:sprites/handl0012"}},
                     {{"unique_id", "Hand Left_2"},
                      {"base_type", "Hand Left"},
                      {"prefix", "user:custom_assets/ca_1_2/asset"}}}}};
    // Only the right hand's type-1 art exists here.
    GameManagerSetup setup = fx.setup();
    // The check gets a path with no "data:" in front and with "_c1.png" added, so handr0012 is
    // tried as handr0001_c1.png. Set this before the setup is moved into the manager.
    setup.art_exists = [](std::string_view path) { return path == "sprites/handr0001_c1.png"; };
    GameManager manager(std::move(setup));
    manager.force_hand_type_one(record);
    EXPECT_EQ(record["items"][0]["prefix"], "data:sprites/handr0001");
    // The stub denies the left hand's type-1 art, so the hand keeps 0012 rather than point at a
    // picture that is not there.
    EXPECT_EQ(record["items"][1]["prefix"], "data:sprites/handl0012");
    EXPECT_EQ(record["items"][2]["prefix"], "user:custom_assets/ca_1_2/asset");
}

}  // namespace
}  // namespace pt
