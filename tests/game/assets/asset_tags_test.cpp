/*
 * Checks the search words that AssetTags derives from an art prefix, and how a query is matched
 * against them. Each fixture test runs against a small tag table written to a temporary data
 * folder, which use_data_root makes current for the static calls tags_for and matches. The last
 * test has no table at first and then tables that can't be used, and expects the words from the
 * name to go on working.
 */
#include "game/assets/asset_tags.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/game/assets/art_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

using testing::TempDir;
using testing::write_file;
using Words = std::vector<std::string>;

constexpr const char* MISSING =
    "AssetTags: data/asset_tags.json missing - search will fall back to names only";

class AssetTagsTest : public ::testing::Test {
protected:
    // The table goes to disk before the root is set, so a lookup can't run ahead of it. Its
    // entries cover plain text tags, a key with a capital, non-text tags and a value that is no
    // list.
    void SetUp() override {
        write_file(_dir.path() / "data/asset_tags.json",
                   std::string(R"({"p0105_upperl": ["Jeans", "Blue Denim"],
                                   "Cap0001": ["hat"],
                                   "p0002": [5, true],
                                   "p0003": "not a list"})"));
        AssetTags::use_data_root(_dir.path());
    }
    // The root is static state shared by the whole test program, so it is cleared before _dir is
    // destroyed and its folder goes away.
    void TearDown() override { AssetTags::use_data_root({}); }

    TempDir _dir;
};

TEST_F(AssetTagsTest, WordsAreStemDigitsNumberAndTags) {
    // The blanks and folders are dropped, then come the stem, its digits "0105", the same number
    // without leading zeros "105", and the table's tags in lower case.
    EXPECT_EQ(AssetTags::tags_for(" sprites/character/pants/p0105_upperl "),
              (Words{"p0105_upperl", "0105", "105", "jeans", "blue denim"}));
    EXPECT_EQ(AssetTags::tags_for("sprites/P0002"), (Words{"p0002", "0002", "2", "5", "true"}));
    // The tag "hat" is absent: the name is looked up in lower case, so a table key with a capital
    // isn't found.
    EXPECT_EQ(AssetTags::tags_for("Cap0001"), (Words{"cap0001", "0001", "1"}));  // capital key
    EXPECT_EQ(AssetTags::tags_for("p0003"), (Words{"p0003", "0003", "3"}));
    // Digits are joined across letters, so 1, 0 and 3 give "103". With no leading zero to strip,
    // the same word appears twice, and duplicates are kept.
    EXPECT_EQ(AssetTags::tags_for("a1b0c3"), (Words{"a1b0c3", "103", "103"}));
    // When there are nothing but zeros, one is left as the number instead of an empty word.
    EXPECT_EQ(AssetTags::tags_for("x00y0"), (Words{"x00y0", "000", "0"}));
    EXPECT_EQ(AssetTags::tags_for("belt"), (Words{"belt"}));
    EXPECT_TRUE(AssetTags::tags_for("").empty());
    EXPECT_TRUE(AssetTags::tags_for("sprites/").empty());

    // A digit run of any length keeps all its digits; only leading zeros go.
    const std::string long_run = std::string(30, '0') + "1234567890123456789012345";
    // These 25 digits don't fit a 64-bit integer, so the number has to be handled as text.
    EXPECT_EQ(AssetTags::tags_for("p" + long_run).back(), "1234567890123456789012345");
}

TEST_F(AssetTagsTest, EveryTermMustBeInSomeWord) {
    struct Case {
        const char* prefix;
        const char* query;
        bool expected;
    };
    // A term may match inside a word, as "05" does in "0105". Case, order and extra blanks don't
    // matter, and a blank query matches even an empty prefix.
    const Case cases[] = {
        {"sprites/character/pants/p0105_upperl", "05", true},
        {"sprites/character/pants/p0105_upperl", "105", true},
        {"sprites/character/pants/p0105_upperl", "  UPPER   JEANS ", true},
        {"sprites/character/pants/p0105_upperl", "denim blue", true},
        {"sprites/character/pants/p0105_upperl", "blue shirt", false},
        {"sprites/character/pants/p0002", "pants", false},  // folders are not words
        {"sprites/character/pants/p0002", "sprites", false},
        {"sprites/character/pants/p0002", "2", true},
        {"sprites/character/pants/p0002", "   ", true},
        {"sprites/character/pants/p0002", "", true},
        {"", "", true},
        {"", " \t ", true},
        {"", "p", false},
        {"cap0001", "hat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " / " + c.query);
        EXPECT_EQ(AssetTags::matches(c.prefix, c.query), c.expected);
    }
}

TEST(AssetTagsTable, MissingTableWarnsOnceAndNamesStillMatch) {
    TempDir dir;
    LogCapture log;
    AssetTags::use_data_root(dir.path());
    EXPECT_TRUE(AssetTags::matches("sprites/p0105_upperl", "105"));
    EXPECT_FALSE(AssetTags::matches("sprites/p0105_upperl", "jeans"));
    EXPECT_TRUE(AssetTags::matches("sprites/p0002", ""));
    // Three lookups ran under this root, yet the warning was logged once.
    EXPECT_EQ(log.warnings(), std::vector<std::string>{MISSING});

    // A table that cannot be used is silent.
    for (const char* text : {"[]", "{\"p0002\": [", "\"x\""}) {
        write_file(dir.path() / "data/asset_tags.json", std::string(text));
        AssetTags::use_data_root(dir.path());
        EXPECT_EQ(AssetTags::tags_for("p0002"), (Words{"p0002", "0002", "2"})) << text;
    }
    EXPECT_EQ(log.warnings().size(), 1u);
    AssetTags::use_data_root({});
}

}  // namespace
}  // namespace pt
