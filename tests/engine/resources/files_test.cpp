#include "engine/resources/files.hpp"

#include "engine/resources/json_file.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pt {
void PrintTo(const Files::Entry& entry, std::ostream* out) {
    *out << (entry.is_folder ? "folder " : "file ") << entry.name;
}
}  // namespace pt

namespace {

namespace fs = std::filesystem;
using pt::Files;
using Entries = std::vector<Files::Entry>;

TEST(Files, AtomicWriteUnderAFailingWriteKeepsTheOldFile) {
    pt::testing::TempDir dir;
    const fs::path slot = dir.path() / "slot_3.json";
    ASSERT_TRUE(Files::write_atomic(slot, "{\"rev\":1}"));

    for (size_t fail_after : {0u, 1u, 5u, 13u}) {
        pt::ScopedWriteFault fault(fail_after);
        EXPECT_FALSE(Files::write_atomic(slot, "{\"rev\":2,\"name\":\"x\"}")) << fail_after;
        EXPECT_FALSE(pt::write_json_file(slot, pt::Json{{"rev", 3}, {"name", "a longer name"}}));
    }
    EXPECT_EQ(Files::read(slot), "{\"rev\":1}");
    // No temporary file is left behind, and a new file is not made by a failed write.
    {
        pt::ScopedWriteFault fault(2);
        EXPECT_FALSE(Files::write_atomic(dir.path() / "slot_4.json", "{\"rev\":1}"));
    }
    EXPECT_EQ(Files::list(dir.path()), (Entries{{"slot_3.json", false}}));

    ASSERT_TRUE(pt::write_json_file(slot, pt::Json{{"rev", 2}, {"a", 4.0}}, pt::JsonStyle::Tabs));
    EXPECT_EQ(Files::read(slot), "{\n\t\"a\": 4.0,\n\t\"rev\": 2\n}");
    EXPECT_EQ(pt::read_json_file(slot), (pt::Json{{"a", 4.0}, {"rev", 2}}));
    EXPECT_EQ(Files::list(dir.path()), (Entries{{"slot_3.json", false}}));

    EXPECT_FALSE(Files::write_atomic(dir.path() / "missing/slot_1.json", "{}"));
}

TEST(Files, ReadHonoursItsCapAndRefusesWhatIsNotAFile) {
    pt::testing::TempDir dir;
    const fs::path file = dir.path() / "ten.bin";
    ASSERT_TRUE(Files::write_atomic(file, std::string("0123\0"
                                                      "56789",
                                                      10)));
    EXPECT_EQ(Files::read(file, 10), std::string("0123\0"
                                                 "56789",
                                                 10));
    EXPECT_FALSE(Files::read(file, 9));
    EXPECT_FALSE(Files::read(dir.path() / "missing"));
    EXPECT_FALSE(Files::read(dir.path()));
    // A named pipe nobody writes to is refused at once, not waited on.
    const fs::path pipe = dir.path() / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(Files::read(pipe));
    EXPECT_FALSE(pt::read_json_file(pipe));
    EXPECT_FALSE(pt::read_json_file(file));
    ASSERT_TRUE(Files::write_atomic(file, ""));
    EXPECT_EQ(Files::read(file), "");
}

TEST(Files, FoldersCanBeMadeListedRenamedAndDeleted) {
    pt::testing::TempDir dir;
    const fs::path root = dir.path();
    ASSERT_TRUE(Files::make_folders(root / "custom_assets/ca_1/layers"));
    EXPECT_TRUE(Files::make_folders(root / "custom_assets"));  // already there
    ASSERT_TRUE(Files::write_atomic(root / "custom_assets/ca_1/asset_c1.png", "png"));
    ASSERT_TRUE(Files::write_atomic(root / "custom_assets/b.json", "{}"));
    ASSERT_TRUE(Files::write_atomic(root / "custom_assets/Z.json", "{}"));
    EXPECT_FALSE(Files::make_folders(root / "custom_assets/b.json/sub"));

    EXPECT_EQ(Files::list(root / "custom_assets"),
              (Entries{{"Z.json", false}, {"b.json", false}, {"ca_1", true}}));
    EXPECT_TRUE(Files::list(root / "nothing").empty());
    EXPECT_TRUE(Files::list(root / "custom_assets/b.json").empty());

    EXPECT_TRUE(Files::rename(root / "custom_assets/b.json", root / "custom_assets/Z.json"));
    EXPECT_FALSE(Files::exists(root / "custom_assets/b.json"));
    EXPECT_FALSE(Files::rename(root / "custom_assets/b.json", root / "c.json"));
    EXPECT_TRUE(Files::is_file(root / "custom_assets/Z.json"));
    EXPECT_TRUE(Files::is_folder(root / "custom_assets/ca_1"));

    EXPECT_FALSE(Files::remove_file(root / "custom_assets/ca_1"));
    EXPECT_TRUE(Files::remove_file(root / "custom_assets/Z.json"));
    EXPECT_TRUE(Files::remove_file(root / "custom_assets/Z.json"));  // already gone
    EXPECT_TRUE(Files::remove_tree(root / "custom_assets/ca_1"));
    EXPECT_EQ(Files::list(root / "custom_assets"), Entries{});
}

}  // namespace
