/*
 * Checks two GameManager helpers: one writes a two-line page counter into a label, the other shows
 * or hides an icon on an empty preview. The counter tests derive the line spacing from the font
 * size, then measure laid-out lines to see it take effect. The icon tests call the second helper
 * repeatedly on one control, because its result depends on whether an earlier call already made
 * the child.
 */
#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace pt {
namespace {

TEST(PageLabel, TwoLineCounterWithSpacingFromTheFontSize) {
    GameManager::set_page_label(nullptr, 1, 2);  // no label: nothing happens

    struct Case {
        int font_size;
        float spacing;
    };
    // 0 falls back to 18; 24 * 0.42 = 10.08; 30 * 0.42 = 12.6 rounds up.
    for (const Case c : {Case{18, -8}, Case{24, -10}, Case{30, -13}, Case{0, -8}}) {
        SCOPED_TRACE(c.font_size);
        Label label("Page");
        auto theme = std::make_shared<Theme>();
        theme->font_size = c.font_size;
        label.theme = theme;
        GameManager::set_page_label(&label, 3, 12);
        EXPECT_EQ(label.text(), "PAGE\n3/12");
        EXPECT_EQ(label.line_spacing, c.spacing);
    }
}

TEST(PageLabel, CounterLinesSitCloserThanPlainText) {
    Label plain("Plain", "PAGE\n1/100");
    plain.set_font_size(24);
    Label counter("Page");
    counter.set_font_size(24);
    GameManager::set_page_label(&counter, 1, 100);
    ASSERT_EQ(counter.line_count(), 2);
    ASSERT_EQ(plain.line_count(), 2);
    const float plain_gap = plain.laid_out().lines[1].top - plain.laid_out().lines[0].top;
    const float counter_gap = counter.laid_out().lines[1].top - counter.laid_out().lines[0].top;
    // Both labels use size 24, so the font's own line height cancels out and only the spacing is
    // left: 24 * 0.42 = 10.08, rounded to 10.
    EXPECT_FLOAT_EQ(plain_gap - counter_gap, 10);
}

// Gives null when no direct child has the name or the match is not a Control. A duplicate fails
// the test without stopping it.
Control* icon_of(const Control& preview) {
    Control* found = nullptr;
    int count = 0;
    for (const auto& child : preview.children())
        if (child->name() == "EmptyIcon") {
            found = dynamic_cast<Control*>(child.get());
            ++count;
        }
    EXPECT_LE(count, 1);
    return found;
}

TEST(SlotEmpty, IconIsMadeOnceOnTheFirstEmptyStateThenShownAndHidden) {
    Control preview("Preview");
    GameManager::set_slot_empty(&preview, false);  // never empty: never an icon
    EXPECT_EQ(preview.child_count(), 0u);

    GameManager::set_slot_empty(&preview, true);
    GameManager::set_slot_empty(&preview, true);
    ASSERT_EQ(preview.child_count(), 1u);
    auto* icon = dynamic_cast<Picture*>(icon_of(preview));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->visible());
    ASSERT_NE(icon->texture, nullptr);  // the packaged empty-cell picture
    EXPECT_FALSE(icon->texture->empty());
    EXPECT_EQ(icon->stretch, StretchMode::KeepAspectCentered);
    EXPECT_EQ(icon->mouse_filter(), MouseFilter::Ignore);  // taps reach the preview
    for (int side = 0; side < 4; ++side) {
        // Sides run left, top, right, bottom.
        EXPECT_FLOAT_EQ(icon->anchor(side), side < 2 ? 0.21f : 0.79f);
        EXPECT_FLOAT_EQ(icon->offset(side), 0);
    }
    preview.set_bounds(0, 0, 200, 100);
    preview.layout();
    // With zero offsets the anchors alone place it: left 200 * 0.21 = 42, height 100 * (0.79 -
    // 0.21) = 58.
    EXPECT_FLOAT_EQ(icon->rect().position.x, 42);
    EXPECT_FLOAT_EQ(icon->rect().size.y, 58);

    // Hiding keeps the child, so the icon pointer stays good for the next toggle.
    GameManager::set_slot_empty(&preview, false);
    EXPECT_FALSE(icon->visible());
    GameManager::set_slot_empty(&preview, true);
    EXPECT_TRUE(icon->visible());
    EXPECT_EQ(preview.child_count(), 1u);
}

TEST(SlotEmpty, NothingHappensWithoutAPreviewControl) {
    GameManager::set_slot_empty(nullptr, true);
    Node plain("NotAControl");
    GameManager::set_slot_empty(&plain, true);
    EXPECT_EQ(plain.child_count(), 0u);
}

}  // namespace
}  // namespace pt
