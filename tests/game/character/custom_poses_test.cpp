/*
 * Checks how the saved poses are cleaned when the service starts and what a later save writes. The
 * tests put text in the pose file, restart the service so that it loads the file, and look at
 * custom_poses. Cleaning happens in memory; the file keeps its old text until save_custom_poses()
 * is called.
 */
#include "game/character/custom_poses.hpp"

#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/collection_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pt {
namespace {

using testing::read_text;
using testing::write_text;

class CustomPoses : public testing::CollectionFixture {
protected:
    // The service reads the file at its start, so the text must be in place before the restart.
    void load(std::string_view text) {
        write_text(user_file(GLOBAL_POSE_FILE), text);
        restart();
    }
};

TEST_F(CustomPoses, LoadingKeepsOnlyLimbsAndMetaKeysInEveryFrame) {
    // A pose with a list of frames is cleaned frame by frame, and "ArmL_1" becomes "Arm Left_1".
    // Without such a list the pose itself is treated as one frame, so pose_1_3 loses "speeds",
    // "created" and "frames" and keeps its underscore keys. Values that aren't objects stay, which
    // keeps later frames at their index.
    const std::string text = R"({
      "pose_1_1": {"_type": "animated", "_name": "Wave", "_category": "Idle", "created": 5,
                   "speeds": [0.5, 2.0],
                   "frames": [{"ArmL_1": {"rot": 10}, "Shirt_1": {"rot": 1}, "_front_arm": "R"},
                              "not a frame",
                              {"Head_1": {"z": 300}, "Arm Left_1": {"rot": -4}}]},
      "pose_1_2": {"HandR_1": {"rot": 3}, "Pants_1": {"rot": 2}, "_front_arm": "R"},
      "pose_1_3": {"_type": "static", "_name": "Odd", "_category": "Sit", "speeds": [1.0],
                   "created": 9, "frames": "none"},
      "pose_1_4": 42
    })";
    load(text);
    const Json expected = Json::parse(R"({
      "pose_1_1": {"_type": "animated", "_name": "Wave", "_category": "Idle", "created": 5,
                   "speeds": [0.5, 2.0],
                   "frames": [{"Arm Left_1": {"rot": 10}, "_front_arm": "R"},
                              "not a frame",
                              {"Head_1": {"z": 300}, "Arm Left_1": {"rot": -4}}]},
      "pose_1_2": {"Hand Right_1": {"rot": 3}, "_front_arm": "R"},
      "pose_1_3": {"_type": "static", "_name": "Odd", "_category": "Sit"},
      "pose_1_4": 42
    })");
    EXPECT_EQ(gm->custom_poses, expected);
    EXPECT_EQ(gm->custom_poses.begin().key(), "pose_1_1");    // file order kept
    EXPECT_EQ(read_text(user_file(GLOBAL_POSE_FILE)), text);  // loading writes nothing

    // The cleaned content reaches the file with the next save, tab-indented and sorted.
    ASSERT_TRUE(gm->save_custom_poses());
    EXPECT_EQ(read_text(user_file(GLOBAL_POSE_FILE)), write_json(expected, JsonStyle::Tabs));
    restart();
    // Saving sorts the keys, so after the reload only the content can be compared, not the order.
    EXPECT_EQ(testing::by_content(gm->custom_poses), testing::by_content(expected));
}

TEST_F(CustomPoses, UnusableFilesGiveAnEmptyCollectionAndAreKeptAside) {
    // The cut-off text comes last because each round overwrites the file; it is the one the save
    // below finds and keeps aside.
    for (const char* text : {"{}", "[1,2]", "{\"pose_1\": "}) {
        SCOPED_TRACE(text);
        load(text);
        EXPECT_EQ(gm->custom_poses, Json::object());
    }
    gm->custom_poses["pose_2_2"] = {{"_type", "static"}, {"frames", {{{"Head_1", {{"rot", 1}}}}}}};
    ASSERT_TRUE(gm->save_custom_poses());
    EXPECT_EQ(read_text(user_file("global_custom_poses.json.bad")), "{\"pose_1\": ");
}

}  // namespace
}  // namespace pt
