#include "engine/platform/child_process.hpp"

#include <gtest/gtest.h>

#include "tests/engine/platform/fake_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

TEST(ChildProcess, ArgumentsOutputAndExitCodeComeBackUnchanged) {
    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin");
    programs.add("tool");
    programs.set_output("tool", "line one\nline two\n");
    programs.set_exit_code("tool", 3);

    const auto tool = find_on_path("tool");
    ASSERT_TRUE(tool);
    EXPECT_EQ(*tool, dir.path() / "bin" / "tool");

    const std::vector<std::string> args{testing::AWKWARD_NAME, "", "--flag", "two\nlines"};
    ChildProcess child;
    ASSERT_TRUE(child.start(*tool, args, {.capture_output = true}));
    child.wait();
    EXPECT_TRUE(child.finished());
    EXPECT_EQ(child.exit_code(), 3);
    EXPECT_EQ(child.output(), "line one\nline two\n");
    EXPECT_EQ(programs.arguments("tool"), args);
}

TEST(ChildProcess, PollingCollectsALargeOutputUntilTheEnd) {
    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin");
    programs.add("chatty");
    const std::string big(300000, 'x');  // more than a pipe holds
    programs.set_output("chatty", big);

    ChildProcess child;
    ASSERT_TRUE(child.start(*find_on_path("chatty"), {}, {.capture_output = true}));
    for (int i = 0; i < 20000 && !child.poll(); ++i) ::usleep(1000);
    ASSERT_TRUE(child.finished());
    EXPECT_EQ(child.exit_code(), 0);
    EXPECT_EQ(child.output().size(), big.size());
}

TEST(ChildProcess, ProgramsAreFoundOnlyAsExecutablesInAbsolutePathFolders) {
    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin", /*keep_system_path=*/false);
    programs.add("runnable");
    std::ofstream(dir.path() / "bin" / "plain") << "not a program\n";
    std::filesystem::create_directory(dir.path() / "bin" / "folder");

    EXPECT_TRUE(find_on_path("runnable"));
    EXPECT_FALSE(find_on_path("plain"));
    EXPECT_FALSE(find_on_path("folder"));
    EXPECT_FALSE(find_on_path("missing"));
    EXPECT_FALSE(find_on_path("bin/runnable"));
    EXPECT_FALSE(find_on_path(""));

    ChildProcess child;
    EXPECT_FALSE(child.start(dir.path() / "bin" / "missing", {}, {}));
    EXPECT_FALSE(child.running());
}

}  // namespace
}  // namespace pt
