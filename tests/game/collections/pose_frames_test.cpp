// The pose editors' frame model and the frame picture files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "game/collections/pose_frame_files.hpp"
#include "game/collections/pose_frames.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

// Holds one key of each kind: a limb, a garment and an underscore key. The model drops "Shirt_1"
// and keeps the other two, so expected poses below list only those.
Json pose(double rot) {
    return {{"Head_1", {{"rot", rot}}}, {"Shirt_1", {{"rot", 1.0}}}, {"_front_arm", "R"}};
}

// Frame i has its head at i degrees, which tells the frames apart, and nothing is selected.
PoseFrames with_frames(int n) {
    PoseFrames m;
    for (int i = 0; i < n; ++i) m.add_frame(pose(i), false);
    return m;
}

TEST(PoseFrames, SpeedsCycleAndLabelTheMoveOutOfEachFrame) {
    // The first four pairs are the loop 0.25, 0.5, 1, 2 and back to 0.25. The last two are speeds
    // outside it, which enter the loop at 0.25 instead of being rounded to a neighbour.
    const std::pair<double, double> cycle[] = {{0.25, 0.5}, {0.5, 1.0},   {1.0, 2.0},
                                               {2.0, 0.25}, {0.75, 0.25}, {-3.0, 0.25}};
    for (auto [from, to] : cycle) EXPECT_EQ(PoseFrames::next_speed(from), to) << from;

    PoseFrames m = with_frames(3);
    // 0.75 has no word of its own, so the label shows the number. Cycling from it gives 0.25,
    // labelled "Fast": the value is the length of the move, so smaller is quicker.
    m.frames[0].speed = 0.75;
    EXPECT_EQ(m.speed_label(0), "0.75");
    EXPECT_EQ(m.speed_label(1), "Normal");
    EXPECT_EQ(m.speed_label(2), "") << "the last frame's move is never played";
    // Index 3 is past the end and gives an empty label, just like the last frame.
    EXPECT_EQ(m.speed_label(3), "");
    ASSERT_TRUE(m.cycle_speed(0));
    EXPECT_EQ(m.speed_label(0), "Fast");
    EXPECT_FALSE(m.cycle_speed(5));
    EXPECT_EQ(with_frames(1).speed_label(0), "") << "a lone frame shows no speed";
}

TEST(PoseFrames, CounterPagesAndCells) {
    PoseFrames none;
    EXPECT_EQ(none.frame_count_label(), "FRAME 1/?");
    EXPECT_EQ(none.frame_for_cell(0), -1);

    PoseFrames nine = with_frames(9);
    // A page has four cells, so nine frames fill pages 0 and 1 and leave frame 8 alone on page 2.
    // Cell 1 there would be frame 9, which does not exist, hence the -1.
    EXPECT_EQ(nine.frame_page, 2) << "the newest frame is on view";
    EXPECT_EQ(nine.frame_count_label(), "FRAME 9/9");
    EXPECT_EQ(nine.frame_for_cell(0), 8);
    EXPECT_EQ(nine.frame_for_cell(1), -1);
    EXPECT_FALSE(nine.next_page());
    ASSERT_TRUE(nine.prev_page());
    // The counter names the first frame on the page, counted from one: page 1 starts at index 4
    // and reads 5. Its cell 3 is index 4 + 3 = 7.
    EXPECT_EQ(nine.frame_count_label(), "FRAME 5/9");
    EXPECT_EQ(nine.frame_for_cell(3), 7);
    EXPECT_EQ(nine.selected_frame, -1) << "adding selects nothing unless asked";
    EXPECT_EQ(nine.frames[0].pose, (Json{{"Head_1", {{"rot", 0.0}}}, {"_front_arm", "R"}}))
        << "a frame keeps only limb and '_' keys";
}

TEST(PoseFrames, AddStopsAtTheLimitAndDeletingKeepsAPlace) {
    PoseFrames full = with_frames(PoseFrames::MAX_FRAMES);
    // add_frame returns the new frame's id, and 0 means it was refused, so 0 cannot be the id of a
    // frame.
    EXPECT_EQ(full.add_frame(pose(1), true), 0u);
    EXPECT_EQ(full.count(), PoseFrames::MAX_FRAMES);
    // The limit is 120, so 119 is the last index. Deleting it leaves 119 frames, the selection
    // steps back to 118, and the page follows: 118 / 4 = 29.
    full.selected_frame = 119;
    ASSERT_TRUE(full.delete_selected());
    EXPECT_EQ(full.selected_frame, 118) << "the new last frame";
    EXPECT_EQ(full.frame_page, 29);
    // Passing true selects the added frame, which takes the freed index 119.
    EXPECT_NE(full.add_frame(pose(1), true), 0u);
    EXPECT_EQ(full.selected_frame, 119);

    PoseFrames one = with_frames(1);
    one.selected_frame = 0;
    ASSERT_TRUE(one.delete_selected());
    // With nothing left to step back to, the selection becomes -1, and a further delete has
    // nothing to act on.
    EXPECT_EQ(one.selected_frame, -1);
    EXPECT_EQ(one.frame_count_label(), "FRAME 1/?");
    EXPECT_FALSE(one.delete_selected());
}

// A picture can arrive after the frames have shifted, so it is matched by the id from add_frame
// and not by position. Here frame b moves from index 1 to 0 when a is deleted, and its picture
// still reaches it.
TEST(PoseFrames, PicturesFindTheirFrameWhereverItStands) {
    PoseFrames m;
    const auto a = m.add_frame(pose(1), false);
    const auto b = m.add_frame(pose(2), false);
    m.selected_frame = 0;
    m.delete_selected();
    const TextureRef pic = Texture::create(Image::blank(2, 2));
    EXPECT_FALSE(m.set_picture(a, pic)) << "its frame is gone";
    EXPECT_TRUE(m.set_picture(b, pic));
    EXPECT_EQ(m.frames[0].picture, pic);
    // The pose put back equals the first one, yet the old id must not match: ids belong to frames,
    // not to their content.
    m.replace(Json::array({pose(1)}), Json::array());
    EXPECT_FALSE(m.set_picture(b, pic)) << "replaced frames are new frames";
}

TEST(PoseFrames, AngleReadout) {
    // Rounding comes before wrapping, as the two halves show. 359.5 rounds to 360 and wraps to 0;
    // -0.5 rounds away from zero to -1 and wraps to 359, where wrapping first would have made it
    // 359.5 and the same as the other case.
    const std::pair<double, const char*> cases[] = {{-5, "355"},   {359.5, "0"}, {0.4, "0"},
                                                    {-0.5, "359"}, {725, "5"},   {180, "180"}};
    for (auto [deg, text] : cases) EXPECT_EQ(PoseFrames::angle_text(deg), text) << deg;
    // NaN has no angle to wrap, so it reads as 0.
    EXPECT_EQ(PoseFrames::angle_text(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(PoseFrames, SaveEntryNamesKeysAndKeepsCreated) {
    // Four poses are already saved, so a blank name becomes number 4 + 1: "Anim 5", with "Anim"
    // because there is more than one frame.
    Json poses = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    PoseFrames m = with_frames(3);
    m.save_name = "   ";
    m.save_category = "Walk";
    // The fourth argument is the time stored as "created"; the last one makes a key and is needed
    // because editing_key is empty.
    const auto saved = m.save_entry(poses, Json::object(), false, 500, [] { return "pose_9_9"; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->key, "pose_9_9");
    EXPECT_EQ(saved->entry["_name"], "Anim 5");
    EXPECT_EQ(saved->entry["_type"], "animated");
    EXPECT_EQ(saved->entry["_category"], "Walk");
    EXPECT_EQ(saved->entry["speeds"], Json::array({1.0, 1.0, 1.0}));
    EXPECT_EQ(saved->entry["created"], 500);

    // Saving over an existing entry keeps its key and its creation time, 77 rather than 900, and
    // the key maker's "new" is not used. The name is trimmed on the way in.
    poses["pose_1_1"] = {{"created", 77}};
    m.editing_key = "pose_1_1";
    m.save_name = " Wave ";
    const auto again = m.save_entry(poses, Json::object(), false, 900, [] { return "new"; });
    EXPECT_EQ(again->key, "pose_1_1");
    EXPECT_EQ(again->entry["created"], 77);
    EXPECT_EQ(again->entry["_name"], "Wave");

    // No frames: the record's pose is the one frame; a pose at rest saves nothing unless the
    // editor saves empty poses.
    PoseFrames empty;
    EXPECT_FALSE(empty.save_entry(poses, Json::object(), false, 1, [] { return "k"; }));
    // The record passed in is empty, so the single frame is an empty pose. Five poses exist by
    // now, giving "Pose 6", and a single frame has no move to store a speed for.
    const auto rest = empty.save_entry(poses, Json::object(), true, 1, [] { return "k"; });
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->entry["frames"], Json::array({Json::object()}));
    EXPECT_EQ(rest->entry["_name"], "Pose 6");
    EXPECT_EQ(rest->entry["speeds"], Json::array());
}

TEST(PoseFrames, LoadReadsWhatAFileMayHold) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One frame more than the model can hold, for the cut checked at the end.
    Json frames121 = Json::array();
    for (int i = 0; i < 121; ++i) frames121.push_back(pose(i));
    // The first three entries offer no list of frames to load: no "frames" key, an empty list, and
    // text in its place. Together with a key that is not there, load refuses them all.
    const Json poses = {{"bare", {{"Head_1", {{"rot", 3}}}}},
                        {"empty", {{"frames", Json::array()}}},
                        {"text", {{"frames", "x"}}},
                        {"odd",
                         {{"frames", {1, pose(2), "x"}},
                          {"speeds", {"fast", nan, 0, -1, 0.5}},
                          {"_name", 7},
                          {"_category", "Dance"}}},
                        {"long", {{"frames", frames121}, {"_name", "Long"}, {"_category", "Sit"}}}};
    PoseFrames m;
    for (const char* key : {"bare", "empty", "text", "missing"})
        EXPECT_FALSE(m.load(poses, key, {})) << key;

    // The callback is asked for a picture by frame index; an empty reference leaves that frame
    // without one.
    ASSERT_TRUE(m.load(poses, "odd", [](int i) {
        return i == 1 ? Texture::create(Image::blank(1, 1)) : TextureRef{};
    }));
    EXPECT_EQ(m.editing_key, "odd");
    const Json kept = {{"Head_1", {{"rot", 2.0}}}, {"_front_arm", "R"}};
    EXPECT_EQ(m.animation_frames(), Json::array({Json::object(), kept, Json::object()}))
        << "frames that are not maps load as empty poses";
    // Three frames use the first three speeds, and text, NaN and 0 each fall back to 1.0. The -1
    // and 0.5 after them belong to no frame.
    EXPECT_EQ(m.frame_speeds(), Json::array({1.0, 1.0, 1.0}));
    EXPECT_TRUE(m.frames[1].picture);
    EXPECT_FALSE(m.frames[0].picture);
    // A name that is not text loads as empty, and "Dance" is not kept as a category but becomes
    // "Idle". "Sit" below does load as it stands.
    EXPECT_EQ(m.save_name, "");
    EXPECT_EQ(m.save_category, "Idle");

    // Captured from here on, so the one warning counted is about the frame that was cut.
    LogCapture log;
    ASSERT_TRUE(m.load(poses, "long", {}));
    EXPECT_EQ(m.count(), PoseFrames::MAX_FRAMES);
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(m.save_name, "Long");
    EXPECT_EQ(m.save_category, "Sit");
    EXPECT_EQ(m.selected_frame, -1);
}

// Points the user root at a temporary folder for each test and clears it afterwards, so pictures
// are written there and later tests do not inherit the path.
class PoseFrameFilesTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::set_user_root(user.path()); }
    void TearDown() override { Paths::set_user_root({}); }
    // Spells out the folder by hand instead of asking PoseFrameFiles, so a change in where
    // pictures are stored fails the tests.
    std::filesystem::path file(const std::string& name) const {
        return user.path() / "pose_thumbs" / name;
    }
    // One flat shade per picture, so the first channel of pixel (0, 0) tells which picture a file
    // holds.
    static TextureRef picture(std::uint8_t shade) {
        Image img = Image::blank(3, 2);
        img.fill({shade, shade, shade, 255});
        return Texture::create(std::move(img));
    }
    testing::TempDir user;
};

TEST_F(PoseFrameFilesTest, ACutPoseRewritesItsFramesAndDropsTheRest) {
    const std::string key = "pose_1700000000_42";
    ASSERT_TRUE(PoseFrameFiles::write_all(
        key, {picture(1), picture(2), picture(3), picture(4), picture(5)}));
    ASSERT_TRUE(Files::exists(file(key + "_f4.png")));
    // An index without a picture keeps its older file.
    ASSERT_TRUE(PoseFrameFiles::write_all(key, {picture(9), {}, picture(9)}));
    EXPECT_TRUE(Files::exists(file(key + "_f4.png"))) << "writing removes nothing";
    // Removes index 3 and everything after it. Shortening a pose therefore takes both calls:
    // write_all for the frames that remain, then remove_from with the new count.
    PoseFrameFiles::remove_from(key, 3);
    for (int i : {0, 1, 2})
        EXPECT_TRUE(Files::exists(file(key + "_f" + std::to_string(i) + ".png")));
    for (int i : {3, 4}) EXPECT_FALSE(Files::exists(file(key + "_f" + std::to_string(i) + ".png")));
    EXPECT_EQ(PoseFrameFiles::read(key, 0)->image().pixel(0, 0)[0], 9);
    // Still shade 2 from the first write, since the second had no picture for index 1.
    EXPECT_EQ(PoseFrameFiles::read(key, 1)->image().pixel(0, 0)[0], 2);
    EXPECT_FALSE(PoseFrameFiles::read(key, 3));
}

TEST_F(PoseFrameFilesTest, OnlyCollectionKeysNameFiles) {
    // An accepted key is "pose_" and two numbers, as in pose_5_5. The last one tried here is a
    // good key with a frame suffix, which is refused as well.
    for (const char* key : {"", "../x", "pose_1_2/../../y", "pose_a_1", "pose_1_2_f0"}) {
        LogCapture log;
        // A refused key is not reported as a failed write: the result is true and a warning is
        // logged.
        EXPECT_TRUE(PoseFrameFiles::write_all(key, {picture(1)})) << key;
        EXPECT_EQ(log.warnings().size(), 1u) << key;
        EXPECT_FALSE(PoseFrameFiles::frame_file(key, 0)) << key;
        EXPECT_FALSE(PoseFrameFiles::read(key, 0)) << key;
    }
    // Not even the folder appears, so the key is checked before anything is created on disk.
    EXPECT_FALSE(std::filesystem::exists(user.path() / "pose_thumbs"));
    EXPECT_FALSE(std::filesystem::exists(user.path().parent_path() / "y_f0.png"));
}

TEST_F(PoseFrameFilesTest, UnreadablePicturesLeaveTheCellEmpty) {
    const std::string key = "pose_5_5";
    ASSERT_TRUE(PoseFrameFiles::write_all(key, {picture(7)}));
    const auto bytes = Files::read(file(key + "_f0.png"));
    ASSERT_TRUE(bytes);
    // An empty file, the first half of a real PNG, and plain text. They go to indexes 1 to 3,
    // leaving the good picture at 0 in place.
    const std::pair<int, std::string> broken[] = {
        {1, ""}, {2, bytes->substr(0, bytes->size() / 2)}, {3, "not a picture at all"}};
    for (const auto& [i, content] : broken) {
        Files::write_atomic(file(key + "_f" + std::to_string(i) + ".png"), content);
        EXPECT_FALSE(PoseFrameFiles::read(key, i)) << i;
    }
    // Over the pixel cap.
    ASSERT_TRUE(save_png(Image::blank(4097, 1025), file(key + "_f4.png")));
    EXPECT_FALSE(PoseFrameFiles::read(key, 4));
    // The good picture still reads, so a broken neighbour does not spoil the rest of the pose.
    EXPECT_TRUE(PoseFrameFiles::read(key, 0));
}

}  // namespace
}  // namespace pt
