/*
 * Checks the way from bytes to placed lines: the utf8 helpers first, then layout_text with its
 * spacing, wrapping, line cap and alignment, then the Label on top of it. The layout tests share
 * one style with the packaged font at size 30. Where a box must just fit or just miss, its width
 * comes from measure_text, so those cases do not hang on the font's exact measures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "engine/ui/label.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/utf8.hpp"

namespace pt {
namespace {

// Positions and counts are in code points: a is 0, é is 1, the emoji is 2 and b is 3. Erasing 2
// from position 1 thus removes six bytes and leaves "ab".
TEST(Utf8, CountsCutsAndEditsByCodePoint) {
    const std::string s = "aé😀b";  // 1 + 2 + 4 + 1 bytes
    EXPECT_EQ(utf8::length(s), 4u);
    EXPECT_EQ(utf8::left(s, 2), "aé");
    EXPECT_EQ(utf8::substr(s, 2, 1), "😀");
    EXPECT_EQ(utf8::erase(s, 1, 2), "ab");
    EXPECT_EQ(utf8::insert(s, 3, "x"), "aé😀xb");
    // A position past the end is held to the end of the string, here byte 8.
    EXPECT_EQ(utf8::byte_offset(s, 10), s.size());
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
    // Each bad byte gives its own U+FFFD, so the three bytes of the surrogate give three. The last
    // input is split into two literals because b is a hex digit and would otherwise be read as
    // part of the \xFF escape.
    const struct {
        std::string bytes;
        std::u32string want;
    } cases[] = {
        {"\xC3", U"\uFFFD"},                      // cut sequence
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::decode(c.bytes), c.want) << c.bytes;
    EXPECT_EQ(utf8::encode(U"é😀"), "é😀");
}

// Holds the style the layout tests start from; a test may change it, since each gets a fresh
// fixture.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        style.font = Theme::packaged_font(Theme::DEFAULT_FONT);
        ASSERT_TRUE(style.font) << "packaged font missing";
        style.size = 30;
    }
    TextStyle style;
};

TEST_F(TextTest, NegativeLineSpacingDrawsLinesCloser) {
    const TextLayout plain = layout_text("PAGE\n1/100", style);
    style.line_spacing = -12;
    const TextLayout tight = layout_text("PAGE\n1/100", style);
    ASSERT_EQ(plain.lines.size(), 2u);
    ASSERT_EQ(tight.lines.size(), 2u);
    EXPECT_FLOAT_EQ(tight.lines[1].top - tight.lines[0].top,
                    plain.lines[1].top - plain.lines[0].top - 12);
    EXPECT_LT(tight.size.y, plain.size.y);
}

TEST_F(TextTest, WrapsAtWordsAndBreaksLongWords) {
    TextBox box;
    box.wrap = true;
    // One unit less than the whole text needs, so the second word must wrap. The height of 0 does
    // not limit the number of lines.
    box.size = {measure_text("hello world", style).x - 1, 0};
    const TextLayout two = layout_text("hello world", style, box);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[1].first, 6u);  // the blank is eaten by the break
    // Room for about three letters and no blank to break at, so the word itself is cut. Letter
    // widths differ, hence a lower bound and not an exact count.
    box.size.x = measure_text("abc", style).x;
    EXPECT_GE(layout_text("abcdefghij", style, box).lines.size(), 3u);
}

TEST_F(TextTest, LineCapEndsInEllipsisThatFits) {
    TextBox box;
    box.wrap = true;
    box.size = {200, 0};
    box.max_lines = 2;
    const TextLayout L =
        layout_text("one two three four five six seven eight nine ten", style, box);
    ASSERT_EQ(L.lines.size(), 2u);
    EXPECT_TRUE(L.truncated);
    EXPECT_TRUE(L.lines.back().ellipsis);
    // The ellipsis is a glyph of the line, so the width checked next includes it: letters have to
    // give way until both fit.
    EXPECT_EQ(L.lines.back().glyphs.back().cp, U'\u2026');
    EXPECT_LE(L.lines.back().width, 200.0f);
    // Short text keeps every line and no ellipsis.
    EXPECT_FALSE(layout_text("one", style, box).truncated);
    EXPECT_FALSE(layout_text("one", style, box).lines.back().ellipsis);
    // One capped line that does not wrap is cut to the box's width too.
    box.wrap = false;
    box.max_lines = 1;
    const TextLayout one = layout_text("a single line far too long for its box", style, box);
    EXPECT_TRUE(one.lines.back().ellipsis);
    EXPECT_LE(one.lines.back().width, 200.0f);
}

// Text at every size the interface asks for (labels that shrink to fit, tweened sizes) must not
// take a file handle per size: a long session would run out of them.
TEST_F(TextTest, FacesAtManySizesTakeNoFileHandles) {
    // Counts the entries of Linux's list of this process's open files. The iterator's own handle
    // is in both counts and cancels out.
    const auto open_handles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    // Uses the font once before counting, so a handle taken on first use would not be blamed on
    // the sizes that follow.
    style.font->height(12);
    const auto before = open_handles();
    for (int size = 8; size < 72; ++size) {
        EXPECT_GT(style.font->height(size), 0.0f);
        EXPECT_GT(style.font->glyph(U'A', size, size % 3).advance, 0.0f);
    }
    EXPECT_EQ(open_handles(), before);
}

TEST_F(TextTest, MissingGlyphsComeFromTheFallbackFont) {
    ASSERT_FALSE(style.font->fallbacks().empty());
    const char32_t arrow = U'\u2192';  // not in the first font
    // If the first font had the arrow, the lookup below would pass without any fallback.
    ASSERT_FALSE(style.font->provides(arrow));
    const Glyph& g = style.font->glyph(arrow, 30);
    EXPECT_TRUE(g.page);
    EXPECT_GT(g.advance, 0);
}

TEST_F(TextTest, AlignmentCentresAndRightAlignsInTheBox) {
    TextBox box;
    box.size = {400, 100};
    box.halign = HAlign::Center;
    box.valign = VAlign::Center;
    const TextLayout c = layout_text("Hi", style, box);
    // For centred text the space on both sides is equal, so twice the left edge plus the width
    // gives the box width. The tolerance of 1.01 allows the edge to be rounded by half a unit,
    // which counts double.
    EXPECT_NEAR(c.lines[0].left * 2 + c.lines[0].width, 400, 1.01);
    EXPECT_NEAR(c.lines[0].top * 2 + c.size.y, 100, 1.01);
    box.halign = HAlign::Right;
    const TextLayout r = layout_text("Hi", style, box);
    EXPECT_FLOAT_EQ(r.lines[0].left + r.lines[0].width, 400);
}

TEST_F(TextTest, LabelWithLineCapReportsItsLines) {
    Label label("L", "alpha beta gamma delta epsilon zeta eta theta");
    label.autowrap = true;
    label.max_lines = 1;
    label.set_font(style.font);
    label.set_font_size(30);
    label.set_bounds(0, 0, 180, 60);
    EXPECT_EQ(label.line_count(), 1);
    EXPECT_TRUE(label.laid_out().lines[0].ellipsis);
    // line_count() obeys the cap of 1, while line_count_for() tells how many lines the text would
    // take without it.
    EXPECT_GE(label.line_count_for("alpha beta gamma delta epsilon zeta eta theta"), 3);
}

TEST_F(TextTest, ALabelThatShrinksToFitKeepsItsTextWithinItsWidth) {
    Label label("L", "Ponytail Back (1)");
    label.set_font(style.font);
    label.set_font_size(30);
    label.set_bounds(0, 0, 150, 40);
    // Makes sure that the text is too wide at size 30; otherwise the shrinking below would prove
    // nothing.
    ASSERT_GT(label.laid_out().size.x, 150);
    // This is a plain field set after a layout was already made, so the next laid_out() has to
    // notice the change by itself.
    label.shrink_to_fit = true;
    EXPECT_LE(label.laid_out().size.x, 150);
    EXPECT_LT(label.text_style().size, 30);
    // The largest size that fits: one step up would not.
    TextStyle bigger = label.text_style();
    ++bigger.size;
    EXPECT_GT(measure_text(label.text(), bigger).x, 150);
    // A text that fits keeps its size; one that cannot fit stops at the least size.
    label.set_text("Hat (1)");
    // The size starts again from the 30 that was set, not from the smaller size the longer text
    // needed.
    EXPECT_EQ(label.text_style().size, 30);
    label.set_text(std::string(200, 'W'));
    EXPECT_EQ(label.text_style().size, Label::MIN_FIT_SIZE);
}

}  // namespace
}  // namespace pt
