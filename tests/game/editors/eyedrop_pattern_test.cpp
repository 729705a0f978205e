/*
 * Checks how a pointer position becomes a pixel of a still, where the loupe reads and sits, and
 * how a pattern choice is stored in an item's record. The mapping functions are compared by plain
 * input and result. PatternChoice edits the Json in place: choose sets or clears a pattern under
 * one channel, set_colour colours that channel, and propagate carries both to the pieces the item
 * manages.
 */
#include "engine/resources/colour.hpp"
#include "game/character/rule_hooks.hpp"
#include "game/editors/eyedrop_mapping.hpp"
#include "game/editors/pattern_choice.hpp"
#include "tests/game/character/rule_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pt {
namespace {

TEST(EyedropMapping, ScalesClampsAndKeepsTheLoupeInside) {
    const Vector2 screen{2000.0f, 1000.0f};
    // A still of twice the visible size reads twice the coordinates.
    EXPECT_EQ(still_pixel_at({100.6f, 50.2f}, screen, 4000, 2000), (PixelPos{201, 100}));
    // Scaling comes first and clamping second: 5000 doubles to 10000 and is held at the last row,
    // 1999.
    EXPECT_EQ(still_pixel_at({-5.0f, 5000.0f}, screen, 4000, 2000), (PixelPos{0, 1999}));
    EXPECT_EQ(still_pixel_at({10.0f, 10.0f}, screen, 0, 0), (PixelPos{0, 0}));
    // A degenerate screen size skips the scaling rather than dividing by zero.
    EXPECT_EQ(still_pixel_at({10.0f, 10.0f}, {0.0f, 0.0f}, 50, 50), (PixelPos{10, 10}));

    // The pixel sits in the middle of a 21 pixel square, so the corner is 500 - 10 and 300 - 10.
    EXPECT_EQ(loupe_source({500, 300}, 1000, 800), (RectI{490, 290, 21, 21}));
    // At an edge the square shifts instead of shrinking: 799 - 10 is 789, but the last full square
    // starts at 800 - 21 = 779.
    EXPECT_EQ(loupe_source({0, 799}, 1000, 800), (RectI{0, 779, 21, 21}));
    EXPECT_EQ(loupe_source({999, 0}, 1000, 800), (RectI{979, 0, 21, 21}));
    // A still under 21 pixels a side gives the square cut to the still; none gives nothing.
    EXPECT_EQ(loupe_source({3, 3}, 10, 30), (RectI{0, 0, 10, 21}));
    EXPECT_TRUE(loupe_source({3, 3}, 0, 30).empty());

    const Vector2 design{1920.0f, 1080.0f};
    const Vector2 size{200.0f, 200.0f};
    // The loupe is centred on the pointer, 960 - 100, and stands above it with a gap of 70: 540 -
    // 200 - 70 = 270.
    EXPECT_EQ(loupe_position({960.0f, 540.0f}, size, design), (Vector2{860.0f, 270.0f}));
    EXPECT_EQ(loupe_position({0.0f, 0.0f}, size, design), (Vector2{8.0f, 8.0f}));
    // A margin of 8 holds at the edges: 1920 - 200 - 8 = 1712.
    EXPECT_EQ(loupe_position({1920.0f, 1080.0f}, size, design), (Vector2{1712.0f, 810.0f}));
    EXPECT_EQ(loupe_position({1920.0f, 0.0f}, size, design), (Vector2{1712.0f, 8.0f}));
    EXPECT_EQ(loupe_position({0.0f, 1080.0f}, size, design), (Vector2{8.0f, 810.0f}));
}

// Cells count from 1 because cell 0 means no pattern. An unknown id gives -1, which choose
// refuses.
int cell_of(const char* id) {
    for (size_t i = 0; i < PATTERN_IDS.size(); ++i) {
        if (PATTERN_IDS[i] == id) return static_cast<int>(i) + 1;
    }
    return -1;
}

TEST(PatternChoice, ChoosesUnderOneChannelAndKeepsItsColour) {
    // Valid cells are 0 to 30, which makes 31 the first one out of range below.
    ASSERT_EQ(PATTERN_CELLS, 31);
    // Cell 0 takes the first place in the row, so the row's last cell holds the id at PATTERN_COLS
    // - 2.
    EXPECT_EQ(PATTERN_IDS[PATTERN_COLS - 2], "stripes_diag_bold");  // end of the first row

    const struct {
        const char* current;
        const char* stored_under;
    } targets[] = {{"lineart", "c1"}, {"c3", "c3"}, {"pattern", "c1"}, {"c8", "c8"}};
    // A numbered channel stores under itself, while lineart and pattern fall back to c1.
    for (const auto& t : targets) {
        SCOPED_TRACE(t.current);
        Json item = {{"unique_id", "Shirt_1"}};
        ASSERT_TRUE(PatternChoice::choose(item, cell_of("dots_big"), t.current));
        EXPECT_EQ(item["patterns"][t.stored_under], "dots_big");
        EXPECT_EQ(PatternChoice::pattern_slot(item), t.stored_under);
    }

    Json item = {{"patterns", {{"c3", "hearts"}}}};
    EXPECT_EQ(PatternChoice::worn_cell(item), cell_of("hearts"));
    EXPECT_EQ(PatternChoice::pattern_colour(item), *parse_colour("2f3350ff"));
    // The same pattern again, or none cells out of range, change nothing.
    EXPECT_FALSE(PatternChoice::choose(item, cell_of("hearts"), "c1"));
    EXPECT_FALSE(PatternChoice::choose(item, 31, "c1"));
    EXPECT_FALSE(PatternChoice::choose(item, -1, "c1"));
    // A second pattern replaces the first under the same channel, whatever is current.
    ASSERT_TRUE(PatternChoice::choose(item, cell_of("camo"), "c1"));
    EXPECT_EQ(item["patterns"], (Json{{"c3", "camo"}}));

    const Color glass(0.2f, 0.4f, 0.6f, 0.5f);
    ASSERT_TRUE(PatternChoice::set_colour(item, glass));
    EXPECT_EQ(item["pattern_cols"]["c3"], colour_to_hex8(glass));
    ASSERT_TRUE(PatternChoice::choose(item, 0, "pattern"));  // removed, its colour kept
    EXPECT_FALSE(PatternChoice::pattern_slot(item));
    EXPECT_EQ(PatternChoice::worn_cell(item), 0);
    EXPECT_FALSE(PatternChoice::choose(item, 0, "c1"));
    // With no pattern worn there is no channel to colour, so the call changes nothing.
    EXPECT_FALSE(PatternChoice::set_colour(item, glass));
    ASSERT_TRUE(PatternChoice::choose(item, cell_of("stars"), "c3"));
    // The colour went through 8 bits per channel, so the hex forms are compared rather than the
    // floats.
    EXPECT_EQ(colour_to_hex8(PatternChoice::pattern_colour(item)), colour_to_hex8(glass));

    // Damaged keys read as no pattern and are replaced on the next choice.
    Json odd = {{"patterns", "stripes"}, {"pattern_cols", 4}};
    EXPECT_FALSE(PatternChoice::pattern_slot(odd));
    ASSERT_TRUE(PatternChoice::choose(odd, 1, "c2"));
    ASSERT_TRUE(PatternChoice::set_colour(odd, glass));
    EXPECT_EQ(odd["patterns"], (Json{{"c2", "stripes_h"}}));
}

TEST(PatternChoice, OneLeggedPantsCarryThePatternToBothPieces) {
    const std::string prefix = "data:sprites/character/pants/p0089";
    testing::RuleFixture fx;
    fx.add_art({prefix + "_upperr", prefix + "_pantr"});
    Json record = {{"items", Json::array({testing::item("Pant Right_1", "Pant Right",
                                                        {{"prefix", prefix}})})}};
    // This reference is not used after propagate, which adds pieces to the same array and can
    // leave it dangling.
    Json& marker = record["items"][0];
    ASSERT_TRUE(PatternChoice::choose(marker, cell_of("plaid"), "c1"));
    ASSERT_TRUE(PatternChoice::set_colour(marker, *parse_colour("ff0000ff")));
    PatternChoice::propagate(record, "Pant Right", fx.hooks());
    int carried = 0;
    for (const Json& piece : record["items"]) {
        if (piece.value("managed_by", "") != "Pant Right_1") continue;
        ++carried;
        EXPECT_EQ(piece["patterns"], (Json{{"c1", "plaid"}}));
        EXPECT_EQ(piece["pattern_cols"], (Json{{"c1", "ff0000ff"}}));
    }
    // Without the count the loop would also pass if no piece had been made.
    EXPECT_EQ(carried, 2);
}

}  // namespace
}  // namespace pt
