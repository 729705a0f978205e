/*
 * Checks the credits data and the arithmetic behind the screen without building a scene.
 * CreditsContent::load reads the lists and licence texts below a given root folder, while the
 * functions in credits take plain numbers or names and return rows, sizes and positions. The
 * expected figures therefore follow directly from the arguments.
 */
#include "game/shell/credits_model.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/ui/utf8.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

// Without the environment variable the path is relative, so the tests then depend on the working
// directory.
std::filesystem::path data_root() {
    const char* d = std::getenv("PIPATAVI_DATA_DIR");
    return d ? d : "data";
}

TEST(CreditsContent, PackagedListsHaveTheirCountsAndFitTheColumn) {
    LogCapture log;
    const CreditsContent c = CreditsContent::load(data_root());
    EXPECT_TRUE(log.problems().empty());
    EXPECT_EQ(c.directors.size(), 2u);
    EXPECT_FALSE(c.musician.empty());
    EXPECT_EQ(c.team.size(), 48u);
    EXPECT_EQ(c.supporters.size(), 187u);
    std::vector<std::string> all = c.directors;
    all.push_back(c.musician);
    all.insert(all.end(), c.team.begin(), c.team.end());
    all.insert(all.end(), c.supporters.begin(), c.supporters.end());
    // Length is counted in characters, not bytes, so accented names are not judged too long.
    for (const std::string& n : all) EXPECT_LE(utf8::length(n), credits::LONG_NAME) << n;
    EXPECT_NE(c.engine_line.find("PipaTavi"), std::string::npos);
    EXPECT_NE(c.engine_licence.find("SDL"), std::string::npos);
    EXPECT_FALSE(c.typeface_licence.empty());
    // Names go two to a row: 48 fill 24 rows, and 187 fill 93 with one left alone in the 94th.
    EXPECT_EQ(credits::name_rows(c.team).size(), 24u);
    const auto rows = credits::name_rows(c.supporters);
    EXPECT_EQ(rows.size(), 94u);
    EXPECT_EQ(rows.back().size(), 1u);
}

TEST(CreditsContent, MissingFileGivesEmptyListsAndAWarning) {
    testing::TempDir dir;
    LogCapture log;
    const CreditsContent c = CreditsContent::load(dir.path());
    EXPECT_TRUE(c.team.empty() && c.supporters.empty() && c.directors.empty());
    EXPECT_EQ(log.warnings(),
              std::vector<std::string>{"Credits: data/credits.json missing or unreadable"});

    std::filesystem::create_directories(dir.path() / "Fonts");
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it. The notice is read even though credits.json is still missing; both kinds of line
    // break become one space and the blank end is dropped.
    std::ofstream(dir.path() / "Fonts/NOTICE.txt") << "Line one\r\nline two\n\n";
    EXPECT_EQ(CreditsContent::load(dir.path()).typeface_licence, "Line one line two");
}

TEST(CreditsModel, NameSizeShrinksPastThirtyFourCharacters) {
    const std::string n34(34, 'a'), n35(35, 'a');
    EXPECT_EQ(credits::name_size(n34, 30), 30);
    EXPECT_EQ(credits::name_size(n35, 30), 22);
    // The reduced size is a fixed 22, not a share of the normal one: 30 and 44 both end there.
    EXPECT_EQ(credits::name_size(n35, 44), 22);
    std::string e34;
    for (int i = 0; i < 34; ++i) e34 += "\u00e9";  // 68 bytes, 34 characters
    EXPECT_EQ(credits::name_size(e34, 30), 30);
}

// The scale is 2340 / 1920 = 1.21875. The window's x is 48 * 1.21875 - 210 = -151.5 and its y is
// 236 * 1.21875 = 287.625. A scaled height of 826 * 1.21875 = 1006.6875 would run past the screen,
// so the window is cut to end at 1064, 16 above the bottom.
TEST(CreditsModel, FitsTheWindowToTheArt) {
    const credits::Fit wide = credits::fit({2340, 1080}, {210, 0});
    EXPECT_FLOAT_EQ(wide.scale, 1.21875f);
    EXPECT_EQ(wide.background.position, Vector2(-210, 0));
    EXPECT_FLOAT_EQ(wide.window.position.x, -151.5f);
    EXPECT_FLOAT_EQ(wide.window.position.y, 287.625f);
    EXPECT_FLOAT_EQ(wide.window.size.x, 645.9375f);
    EXPECT_FLOAT_EQ(wide.window.size.y, 776.375f);
    EXPECT_EQ(wide.fill.size, Vector2(2340, 1080));
    const credits::Fit design = credits::fit({1920, 1080}, {0, 0});
    EXPECT_EQ(design.window.position, Vector2(48, 236));
    EXPECT_EQ(design.window.size, Vector2(530, 826));
}

TEST(CreditsModel, ScrollsAndRestartsAndScalesAtTheEdges) {
    // The speed is 70 units a second: 0.5 s takes 35 off 100.
    EXPECT_FLOAT_EQ(credits::scroll(100, 5000, 800, 0.5), 65);
    // Restart once the top reaches minus (height + 200): 200 units after the last line left.
    EXPECT_FLOAT_EQ(credits::scroll(-5199, 5000, 800, 1.0 / 70), 800);
    EXPECT_FLOAT_EQ(credits::scroll(-5100, 5000, 800, 1.0 / 70), -5101);
    // Full size in the middle of the window, the same 0.918 at either edge, and never below 0.8
    // however far outside.
    EXPECT_FLOAT_EQ(credits::edge_scale(400, 800), 1);
    EXPECT_NEAR(credits::edge_scale(0, 800), 0.918, 0.001);
    EXPECT_NEAR(credits::edge_scale(800, 800), 0.918, 0.001);
    EXPECT_FLOAT_EQ(credits::edge_scale(-5000, 800), 0.8f);
}

}  // namespace
}  // namespace pt
