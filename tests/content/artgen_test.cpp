#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/content/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[fs::relative(e.path(), root).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return out;
}

int run_small(const fs::path& out, int jobs) {
    const std::string cmd = std::string("\"") + ARTGEN_PATH + "\" --small --jobs " +
                            std::to_string(jobs) + " --content \"" +
                            (pt::testing::source_root() / "content").string() + "\" --out \"" +
                            out.string() + "\" > /dev/null";
    return std::system(cmd.c_str());
}

TEST(ArtgenTest, GenerationIsByteForByteRepeatable) {
    pt::testing::TempDir a, b;
    ASSERT_EQ(run_small(a.path(), 4), 0);
    // A different thread count and a folder holding stale output give the same bytes.
    fs::create_directories(b.path() / "sprites" / "stale");
    std::ofstream(b.path() / "sprites" / "stale" / "old_c1.png") << "x";
    ASSERT_EQ(run_small(b.path(), 1), 0);
    const auto sa = snapshot(a.path()), sb = snapshot(b.path());
    ASSERT_GT(sa.size(), 500u);
    EXPECT_TRUE(sa.count("thumbs.bank") && sa.count("sprites.bank") &&
                sa.count("data/sprite_rects.json") && sa.count("data/asset_tags.json"));
    ASSERT_EQ(sa.size(), sb.size());
    for (const auto& [path, bytes] : sa) {
        auto it = sb.find(path);
        ASSERT_NE(it, sb.end()) << path;
        EXPECT_TRUE(it->second == bytes) << path;
    }
}

TEST(ArtgenTest, PreviewComposesTheDefaultCharacter) {
    const fs::path data = pt::testing::data_root();
    pt::testing::TempDir out;
    const std::string cmd = std::string("\"") + ARTGEN_PATH + "\" --preview \"" +
                            (out.path() / "p.png").string() + "\" --data \"" + data.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_GT(fs::file_size(out.path() / "p.png"), 20000u);
}

}  // namespace
