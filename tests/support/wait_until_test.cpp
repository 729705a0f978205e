#include "tests/support/wait_until.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pt::testing {
namespace {

TEST(WaitUntil, PumpsUntilTheConditionHolds) {
    int pumps = 0;
    EXPECT_TRUE(wait_until([&] { return pumps >= 3; }, 10.0, "three pumps", [&] { ++pumps; }));
    EXPECT_EQ(pumps, 3);
    // A condition that already holds is met on the first poll, without waiting.
    EXPECT_TRUE(wait_until([] { return true; }, 0.0, "nothing"));
}

TEST(WaitUntil, TimesOutNamingWhatWasMissing) {
    int polls = 0;
    const ::testing::AssertionResult result = wait_until(
        [&] {
            ++polls;
            return false;
        },
        0.05, "the main menu");
    EXPECT_FALSE(result);
    EXPECT_GT(polls, 1);  // polled again after the first miss
    EXPECT_NE(std::string(result.message()).find("waiting for the main menu"), std::string::npos)
        << result.message();
}

}  // namespace
}  // namespace pt::testing
