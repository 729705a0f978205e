/*
 * Exercises file access on a real temporary folder: atomic writes singly and in batches, capped
 * reads, folder operations and the sweep of leftover temporaries. Each test makes its own folder,
 * so none depends on another's files. Write failures are provoked by a scoped object that is in
 * force only while it lives, and listings taken afterwards show whether a temporary was left
 * behind.
 */
#include "engine/resources/files.hpp"

#include "engine/resources/json_file.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pt {
// GoogleTest finds this printer by argument-dependent lookup, so it has to be in namespace pt,
// where Files is declared. Without it a failed list comparison would not show readable names.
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
        // A new fault is set up on each pass and lasts until the end of it, so it has to fail both
        // the plain write and the JSON write.
        pt::ScopedWriteFault fault(fail_after);
        EXPECT_FALSE(Files::write_atomic(slot, "{\"rev\":2,\"name\":\"x\"}")) << fail_after;
        EXPECT_FALSE(pt::write_json_file(slot, pt::Json{{"rev", 3}, {"name", "a longer name"}}));
    }
    EXPECT_EQ(Files::read(slot), "{\"rev\":1}");
    // No temporary file is left behind, and a new file is not made by a failed write.
    {
        // The inner braces end the fault before the successful write further down.
        pt::ScopedWriteFault fault(2);
        EXPECT_FALSE(Files::write_atomic(dir.path() / "slot_4.json", "{\"rev\":1}"));
    }
    EXPECT_EQ(Files::list(dir.path()), (Entries{{"slot_3.json", false}}));

    ASSERT_TRUE(pt::write_json_file(slot, pt::Json{{"rev", 2}, {"a", 4.0}}, pt::JsonStyle::Tabs));
    // Keys come out sorted although "rev" was given first, 4.0 keeps its decimal part, and no
    // newline follows the last brace.
    EXPECT_EQ(Files::read(slot), "{\n\t\"a\": 4.0,\n\t\"rev\": 2\n}");
    EXPECT_EQ(pt::read_json_file(slot), (pt::Json{{"a", 4.0}, {"rev", 2}}));
    EXPECT_EQ(Files::list(dir.path()), (Entries{{"slot_3.json", false}}));

    // Writing does not create the parent folder.
    EXPECT_FALSE(Files::write_atomic(dir.path() / "missing/slot_1.json", "{}"));
}

TEST(Files, ABatchWritesEachFileWholeAndReportsEachFailureByItself) {
    pt::testing::TempDir dir;
    const fs::path a = dir.path() / "a.json", b = dir.path() / "b.json";
    ASSERT_TRUE(Files::write_atomic(a, "old a"));
    // The result has one errno value per entry, in input order, with 0 for success. The missing
    // folder gives ENOENT and a path that ends without a file name gives EINVAL; the entry for b,
    // which lies between them, is still written.
    const std::vector<int> errors = Files::write_atomic_batch({{a, "new a"},
                                                               {dir.path() / "missing/c.json", "c"},
                                                               {b, std::string(100000, 'b')},
                                                               {dir.path() / "", "no name"}});
    EXPECT_EQ(errors, (std::vector<int>{0, ENOENT, 0, EINVAL}));
    EXPECT_EQ(Files::read(a), "new a");
    EXPECT_EQ(Files::read(b), std::string(100000, 'b'));
    EXPECT_EQ(Files::list(dir.path()), (Entries{{"a.json", false}, {"b.json", false}}));

    // A failing write keeps the old file and leaves no temporary file behind.
    {
        pt::ScopedWriteFault fault(2);
        const std::vector<int> failed = Files::write_atomic_batch({{a, "newer a"}, {b, "newer b"}});
        // Only "not 0" is asked for, so the test does not depend on which error the fault reports.
        EXPECT_NE(failed[0], 0);
        EXPECT_NE(failed[1], 0);
    }
    EXPECT_EQ(Files::read(a), "new a");
    EXPECT_EQ(Files::read(b), std::string(100000, 'b'));
    EXPECT_EQ(Files::list(dir.path()), (Entries{{"a.json", false}, {"b.json", false}}));
    EXPECT_EQ(Files::write_atomic_batch({}), std::vector<int>{});
}

TEST(Files, ReadHonoursItsCapAndRefusesWhatIsNotAFile) {
    pt::testing::TempDir dir;
    const fs::path file = dir.path() / "ten.bin";
    // The literal is split because "\056" would be read as one octal escape. The length 10 is
    // passed since construction from a plain literal would stop at the zero byte.
    ASSERT_TRUE(Files::write_atomic(file, std::string("0123\0"
                                                      "56789",
                                                      10)));
    EXPECT_EQ(Files::read(file, 10), std::string("0123\0"
                                                 "56789",
                                                 10));
    // A file over the cap gives no result, not its first 9 bytes.
    EXPECT_FALSE(Files::read(file, 9));
    EXPECT_FALSE(Files::read(dir.path() / "missing"));
    EXPECT_FALSE(Files::read(dir.path()));
    // A named pipe nobody writes to is refused at once, not waited on.
    const fs::path pipe = dir.path() / "pipe.json";
    // Opening a pipe for reading normally blocks until a writer opens it, so a reader that did not
    // guard against this would hang the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(Files::read(pipe));
    EXPECT_FALSE(pt::read_json_file(pipe));
    EXPECT_FALSE(pt::read_json_file(file));
    ASSERT_TRUE(Files::write_atomic(file, ""));
    // An empty file is a successful read of an empty string, unlike the refusals above.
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

    // Names sort by byte value, so "Z.json" comes before "b.json", and folders are mixed in with
    // files. Only direct children are listed.
    EXPECT_EQ(Files::list(root / "custom_assets"),
              (Entries{{"Z.json", false}, {"b.json", false}, {"ca_1", true}}));
    // A missing folder and a plain file both list as empty, so an empty list does not prove that a
    // folder exists.
    EXPECT_TRUE(Files::list(root / "nothing").empty());
    EXPECT_TRUE(Files::list(root / "custom_assets/b.json").empty());

    // Renaming onto an existing file replaces it.
    EXPECT_TRUE(Files::rename(root / "custom_assets/b.json", root / "custom_assets/Z.json"));
    EXPECT_FALSE(Files::exists(root / "custom_assets/b.json"));
    EXPECT_FALSE(Files::rename(root / "custom_assets/b.json", root / "c.json"));
    EXPECT_TRUE(Files::is_file(root / "custom_assets/Z.json"));
    EXPECT_TRUE(Files::is_folder(root / "custom_assets/ca_1"));

    // Removing a single file refuses a folder; only the tree removal below deletes one along with
    // its contents.
    EXPECT_FALSE(Files::remove_file(root / "custom_assets/ca_1"));
    EXPECT_TRUE(Files::remove_file(root / "custom_assets/Z.json"));
    EXPECT_TRUE(Files::remove_file(root / "custom_assets/Z.json"));  // already gone
    EXPECT_TRUE(Files::remove_tree(root / "custom_assets/ca_1"));
    EXPECT_EQ(Files::list(root / "custom_assets"), Entries{});
}

// A pid that no process has: a child that has ended and been waited for.
pid_t ended_pid() {
    const pid_t child = ::fork();
    // The child leaves through _exit, so it runs no exit handlers and does not flush output
    // buffers copied from the parent.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The wait matters: an ended child that nobody has waited for still holds its pid and would
    // look alive to a signal probe.
    return child;
}

TEST(Files, TheSweepRemovesOnlyTemporariesOfProcessesThatEnded) {
    pt::testing::TempDir dir;
    ASSERT_TRUE(Files::make_folders(dir.path() / "wardrobe_thumbs"));
    const std::string dead = std::to_string(ended_pid());
    const std::string live = std::to_string(::getpid());
    // The swept form is a dot, a name, ".tmp-", a pid, "-" and a number. The third name contains
    // ".tmp-" twice, so the pid must be taken from the last one. The second shows that subfolders
    // are searched.
    const std::vector<std::string> swept = {
        ".slot_3.json.tmp-" + dead + "-0",
        "wardrobe_thumbs/.outfit_1_2.png.tmp-" + dead + "-17",
        ".a.tmp-b.tmp-" + dead + "-3",
    };
    // Each name here misses one part of that form, or carries the pid of this test process, which
    // is still running.
    const std::vector<std::string> kept = {
        ".slot_3.json.tmp-" + live + "-1",  // its writer still runs
        ".slot_3.json.tmp-notes",
        "slot_3.json.tmp-" + dead + "-0",  // no leading dot
        ".slot_3.json.tmp-" + dead + "-",
        ".slot_3.json.tmp-" + dead,
        ".tmp-" + dead + "-0",  // no name
        ".slot_3.json.tmp-" + dead + "-0.bak",
        "slot_3.json",
    };
    for (const auto& names : {swept, kept}) {
        for (const std::string& name : names)
            ASSERT_TRUE(Files::write_atomic(dir.path() / name, "x"));
    }
    // Working folders of exports: a dead writer's goes with what it holds, a live one's stays.
    const std::string dead_folder = "Exports/.Head_1.tmp-" + dead + "-0";
    const std::string live_folder = "Exports/.Head_1.tmp-" + live + "-0";
    for (const std::string& folder : {dead_folder, live_folder}) {
        ASSERT_TRUE(Files::make_folders(dir.path() / folder));
        ASSERT_TRUE(Files::write_atomic(dir.path() / folder / "Hair.png", "x"));
    }
    // Three files and one folder make 4: a removed folder counts once, whatever it holds.
    EXPECT_EQ(Files::sweep_temporaries(dir.path()), int(swept.size()) + 1);
    EXPECT_FALSE(Files::exists(dir.path() / dead_folder));
    EXPECT_TRUE(Files::exists(dir.path() / live_folder / "Hair.png"));
    for (const std::string& name : swept) EXPECT_FALSE(Files::exists(dir.path() / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(Files::exists(dir.path() / name)) << name;
    EXPECT_EQ(Files::sweep_temporaries(dir.path() / "missing"), 0);
}

}  // namespace
