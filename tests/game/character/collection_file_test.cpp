/*
 * Checks how a JSON collection on disk is read, saved and protected when its content has the wrong
 * shape. Each test works in a temporary folder: it puts text in the file, calls read(), then
 * save(), and compares the bytes on disk. The order matters, since read() finds out that the
 * content is unusable and the following save() has to keep it aside first. The last test covers
 * the form of collection ids separately.
 */
#include "game/character/collection_file.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "tests/game/character/service_fixture.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pt {
namespace {

using testing::read_text;
using testing::write_text;

TEST(CollectionFile, ReadsItsShapeAndWritesTabIndentedAtomically) {
    testing::TempDir dir;
    CollectionFile poses(dir.path() / "global_custom_poses.json", CollectionFile::Shape::Object);
    EXPECT_EQ(poses.read(), Json::object());
    EXPECT_FALSE(poses.keeps_aside());
    const Json value = {{"wave", {{"frames", 2}}}};
    ASSERT_TRUE(poses.save(value));
    EXPECT_EQ(read_text(poses.path()), write_json(value, JsonStyle::Tabs));
    EXPECT_EQ(poses.read(), value);

    // A list where a keyed map belongs is not this collection: kept aside before a save.
    write_text(poses.path(), "[1, 2]");
    EXPECT_EQ(poses.read(), Json::object());
    EXPECT_TRUE(poses.keeps_aside());
    {
        // The save fails on the write, yet the old content is already under the ".bad" name.
        // Keeping aside therefore comes before writing, and the ".bad" file is the single entry
        // the folder listing below counts.
        ScopedWriteFault full_disk(3);
        ASSERT_FALSE(poses.save(value));
    }
    EXPECT_EQ(read_text(dir.path() / "global_custom_poses.json.bad"), "[1, 2]");
    EXPECT_EQ(Files::list(dir.path()).size(), 1u);  // the failed write left no file behind

    CollectionFile recent(dir.path() / "recent_imports.json", CollectionFile::Shape::List,
                          JsonStyle::Compact);
    ASSERT_TRUE(recent.save(Json::array({{{"code", "x"}}})));
    EXPECT_EQ(read_text(recent.path()), R"([{"code":"x"}])");
}

TEST(CollectionFile, AnUnreadableFileThatCannotBeKeptAsideIsNotReplaced) {
    testing::TempDir dir;
    CollectionFile presets(dir.path() / "custom_presets.json", CollectionFile::Shape::List);
    write_text(presets.path(), "[{\"name\": ");
    // A folder in the way of the ".bad" name makes keeping it aside fail.
    ASSERT_TRUE(Files::make_folders(dir.path() / "custom_presets.json.bad" / "full"));
    EXPECT_EQ(presets.read(), Json::array());

    // Capture starts after read(), so the exact comparison below covers just what the refused save
    // logs.
    LogCapture log;
    EXPECT_FALSE(presets.save(Json::array({1})));
    EXPECT_EQ(read_text(presets.path()), "[{\"name\": ");
    EXPECT_EQ(log.warnings(), std::vector<std::string>{
                                  "custom_presets.json was unreadable and could not be kept as "
                                  "custom_presets.json.bad; it was not replaced"});
    // It stays protected for later saves of the run.
    EXPECT_FALSE(presets.save(Json::array({2})));
    // The second refusal shows that the protection doesn't wear off after one failed attempt.
    EXPECT_EQ(read_text(presets.path()), "[{\"name\": ");
}

TEST(CollectionId, OnlyTheTagDigitsDigitsFormPasses) {
    struct Case {
        const char* id;
        bool valid;
    } cases[] = {
        {"ca_1700000000_42", true}, {"ca_1_2", true}, {"wd_1_2", false},   {"ca_1", false},
        {"ca__2", false},           {"ca_1_", false}, {"ca_1_2_3", false}, {"ca_-1_2", false},
        {"ca_1/../x_2", false},     {"..", false},    {"", false},         {"ca_1_2 ", false}};
    // The tag must match, and exactly two runs of digits must follow it: "ca_1_2" passes, "ca_1"
    // lacks the second number, and "ca_1_2 " fails on its trailing space.
    for (const Case& c : cases) EXPECT_EQ(is_collection_id(c.id, "ca"), c.valid) << c.id;
}

}  // namespace
}  // namespace pt
