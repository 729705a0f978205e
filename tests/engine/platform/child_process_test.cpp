/*
 * Runs real child processes and checks what the handle reports about them. FakePrograms puts
 * scripted programs in front of PATH, find_on_path resolves them, and a ChildProcess is started
 * and then followed by wait or by repeated poll before its exit code and output are read. The
 * dropped-handle test uses the system's sleep instead and counts zombies in /proc, so it needs
 * Linux and no unreaped children left by an earlier test.
 */
#include "engine/platform/child_process.hpp"
#include "engine/resources/files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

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

    // The empty string and the line break are the hard cases: joining arguments into one command
    // line would lose the first and split the second. The script records arguments separated by
    // NUL, so both can be compared exactly.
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
    // Polling has to drain the pipe while the child still runs. A child that writes 300000 bytes
    // blocks once the pipe is full, so reading only after its end would wait for good. The bound
    // gives up after at least 20 seconds.
    for (int i = 0; i < 20000 && !child.poll(); ++i) ::usleep(1000);
    ASSERT_TRUE(child.finished());
    EXPECT_EQ(child.exit_code(), 0);
    EXPECT_EQ(child.output().size(), big.size());
}

// Children of this process that have ended but were not waited for.
int zombie_children() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only folders named entirely in digits are processes; names such as "meminfo" are
        // skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process may end while it is read: that reads as nothing.
        const std::string text = Files::read(entry.path() / "stat").value_or("");
        // "pid (name) state ppid ...": the name may hold anything, so read after its last ")".
        const std::size_t paren = text.rfind(')');
        if (paren == std::string::npos) continue;
        // For "42 (a) b) Z 7 ..." the text after the last bracket is " Z 7 ...", which gives state
        // "Z" and parent 7.
        std::istringstream rest(text.substr(paren + 1));
        std::string state;
        long parent = 0;
        rest >> state >> parent;
        if (state == "Z" && parent == ::getpid()) ++zombies;
    }
    return zombies;
}

// Tries the condition up to 10000 times with a pause of 1 ms between tries, so it fails after at
// least 10 seconds. A condition that already holds returns without sleeping.
bool waited_until(const std::function<bool()>& condition) {
    for (int i = 0; i < 10000; ++i) {
        if (condition()) return true;
        ::usleep(1000);
    }
    return false;
}

TEST(ChildProcess, ADroppedHandleIsReapedAtTheNextStartAndAtShutdown) {
    const auto sleeper = find_on_path("sleep");
    ASSERT_TRUE(sleeper);
    for (bool by_start : {true, false}) {
        SCOPED_TRACE(by_start ? "next start" : "shutdown");
        {
            // The handle goes out of scope while the sleep of 0.2 seconds is normally still
            // running, so its destructor meets a live child.
            ChildProcess child;
            ASSERT_TRUE(child.start(*sleeper, {"0.2"}, {}));
            ASSERT_TRUE(child.running());
        }
        // Seeing the zombie first proves that the child has ended and nobody has collected it yet.
        // Without this wait the later check for zero could pass merely because the child was still
        // running.
        ASSERT_TRUE(waited_until([] { return zombie_children() == 1; }))
            << "the dropped child never ended";
        if (by_start) {
            ChildProcess next;
            ASSERT_TRUE(next.start(*sleeper, {"0"}, {}));
            // Collects the second child itself, so a zombie counted below can only be the dropped
            // one.
            next.wait();
        } else {
            // Zero is expected although one ended child is waiting, so the result is not the
            // number of children reaped.
            EXPECT_EQ(ChildProcess::reap_dropped(), 0);
        }
        EXPECT_EQ(zombie_children(), 0);
    }
}

TEST(ChildProcess, ProgramsAreFoundOnlyAsExecutablesInAbsolutePathFolders) {
    testing::TempDir dir;
    testing::FakePrograms programs(dir.path() / "bin", /*keep_system_path=*/false);
    programs.add("runnable");
    std::ofstream(dir.path() / "bin" / "plain") << "not a program\n";
    // A folder normally carries execute permission too, so a test of the permission bits alone
    // would take it for a program.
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
