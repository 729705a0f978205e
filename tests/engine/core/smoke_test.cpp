/*
 * Checks that a temporary directory exists while its object lives and is gone afterwards.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"

TEST(TempDir, IsCreatedAndRemoved) {
    std::filesystem::path kept;
    {
        pt::testing::TempDir dir;
        kept = dir.path();
        EXPECT_TRUE(std::filesystem::is_directory(kept));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}
