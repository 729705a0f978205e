/*
 * Checks that a LogCapture records what pt::Log emits while it is alive. Lines are written through
 * the plain and the printf-style calls, then read back both with their level prefix and as bare
 * text. Further tests cover captures that overlap in lifetime and writers on several threads.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// lines() and problems() keep the level prefix, and problems() drops info lines. warnings() and
// errors() return the message alone.
TEST(Log, CaptureRecordsEveryLineInOrderWithItsLevel) {
    pt::LogCapture capture;
    pt::Log::info("starting");
    pt::Log::warning("slot 3 is damaged");
    pt::Log::errorf("cannot open %s (%d)", "a.json", 2);
    pt::Log::warningf("%.1f%%", 12.5);

    EXPECT_EQ(capture.lines(), (Lines{"INFO: starting", "WARNING: slot 3 is damaged",
                                      "ERROR: cannot open a.json (2)", "WARNING: 12.5%"}));
    EXPECT_EQ(capture.problems(), (Lines{"WARNING: slot 3 is damaged",
                                         "ERROR: cannot open a.json (2)", "WARNING: 12.5%"}));
    EXPECT_EQ(capture.warnings(), (Lines{"slot 3 is damaged", "12.5%"}));
    EXPECT_EQ(capture.errors(), (Lines{"cannot open a.json (2)"}));
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}

// An inner capture does not take lines away from the outer one: "two" reaches both. The inner
// block ends before "three", so destroying the inner capture must leave the outer one recording.
TEST(Log, CapturesNestAndStopRecordingWhenGone) {
    pt::LogCapture outer;
    pt::Log::warning("one");
    {
        pt::LogCapture inner;
        pt::Log::warning("two");
        EXPECT_EQ(inner.lines(), (Lines{"WARNING: two"}));
    }
    pt::Log::error("three");
    EXPECT_EQ(outer.lines(), (Lines{"WARNING: one", "WARNING: two", "ERROR: three"}));
}

TEST(Log, LinesFromManyThreadsArriveWhole) {
    pt::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) pt::Log::warning("thread " + std::to_string(t));
        });
    }
    // Joining first ensures all 4 * 100 = 400 lines are written before they are read.
    for (auto& th : threads) th.join();
    const Lines lines = capture.lines();
    ASSERT_EQ(lines.size(), 400u);
    // rfind with position 0 can match only at the start, so this is a prefix test. Order between
    // threads is not checked.
    for (const auto& line : lines) EXPECT_EQ(line.rfind("WARNING: thread ", 0), 0u) << line;
}

}  // namespace
