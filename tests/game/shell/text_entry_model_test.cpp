/*
 * Pins the pure text rules behind the text-entry panel with literal inputs and no UI: the title
 * chosen, the clean-up of single-line text on save, the caret offset, and where a paste button
 * fits. Lengths and offsets count code points, so non-ASCII samples guard against counting bytes.
 */
#include "game/shell/text_entry_model.hpp"

#include <gtest/gtest.h>

namespace pt::text_entry {
namespace {

TEST(TextEntryModel, TitleComesFromMetaPlaceholderOrDefault) {
    struct Case {
        const char* meta;
        const char* placeholder;
        bool single;
        const char* title;
    };
    // A single-line placeholder loses its trailing dots and has all-capitals words recased, with
    // underscores and digits splitting words: SLOT10_NAME gives "Slot 10 Name". A multi-line one
    // is kept as written.
    const Case cases[] = {
        {"Import Code", "PASTE CODE HERE", true, "Import Code"},
        {"", "Search\u2026", true, "Search"},
        {"", "Name...", true, "Name"},
        {"", "Wait...\u2026", true, "Wait"},  // one of each, in that order
        {"", "ENTER NAME", true, "Enter Name"},
        {"", "SLOT10_NAME", true, "Slot 10 Name"},
        {"", "Line one\nline two...", false, "Line one\nline two..."},
        {"", "", true, "Enter Text"},
        {"", "", false, "Enter Text"},
        {"BIRTHDAY", "", true, "Birthday"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(title_for(c.meta, c.placeholder, c.single), c.title) << c.placeholder;
}

TEST(TextEntryModel, SaveCutsInCodePointsThenJoinsLines) {
    EXPECT_EQ(length_hint(true, 7), "Max Length: 7");
    EXPECT_EQ(length_hint(true, 0), "");
    EXPECT_EQ(length_hint(false, 7), "");
    // The cut comes first: seven code points leave "abc\ndef", and then the break turns into a
    // space.
    EXPECT_EQ(single_line_text("abc\ndefghij", 7), "abc def");
    EXPECT_EQ(single_line_text("a\r\nb\rc", 0), "a b c");  // "\r\n" is one break
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "\u00e9";
    // Each of these letters takes two bytes in UTF-8, so 7 code points are 14 bytes.
    EXPECT_EQ(single_line_text(nine, 7), nine.substr(0, 14));
    const std::string paste(1 << 20, 'x');
    EXPECT_EQ(single_line_text(paste, 7), "xxxxxxx");
}

TEST(TextEntryModel, CaretOffsetCountsLinesAndBreaks) {
    EXPECT_EQ(caret_offset("hello", 0, 3), 3u);
    EXPECT_EQ(caret_offset("ab\n\u00e9\u00e9\u00e9\nxy", 2, 1), 2u + 1 + 3 + 1 + 1);
    EXPECT_EQ(caret_offset("ab\n", 1, 0), 3u);
}

TEST(TextEntryModel, PasteSitsInTheGapAndTheHintMovesBelow) {
    // Wide gap: 206 wide; narrow gap: gap - 24; tiny gap: the pill's least width.
    const RectF erase(18, 300, 190, 74);
    const PastePlacement wide = paste_between(erase, RectF(700, 300, 190, 74), 80);
    EXPECT_FLOAT_EQ(wide.paste.size.x, 206);
    // The gap runs from 18 + 190 = 208 to 700, which is 492 wide.
    EXPECT_FLOAT_EQ(wide.paste.position.x, 208 + (492 - 206) / 2.0f);
    EXPECT_FLOAT_EQ(wide.paste.position.y, 300);
    EXPECT_FLOAT_EQ(wide.paste.size.y, 74);
    EXPECT_FLOAT_EQ(wide.hint.position.x, 18);
    EXPECT_FLOAT_EQ(wide.hint.position.y, 378);
    EXPECT_FLOAT_EQ(wide.hint.size.x, 890 - 18);
    EXPECT_FLOAT_EQ(wide.hint.size.y, 30);
    EXPECT_FLOAT_EQ(paste_between(erase, RectF(408, 300, 190, 74), 80).paste.size.x, 176);
    // A gap of 50 less 24 leaves 26, so the least width of 80 wins.
    EXPECT_FLOAT_EQ(paste_between(erase, RectF(258, 300, 190, 74), 80).paste.size.x, 80);
    const RectF fallback = paste_fallback({920, 400});
    EXPECT_EQ(fallback.position, Vector2(24, 320));
    EXPECT_EQ(fallback.size, Vector2(206, 64));
}

}  // namespace
}  // namespace pt::text_entry
