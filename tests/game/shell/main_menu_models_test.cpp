/*
 * Checks the arithmetic behind the main menu on plain objects and static functions, with no scene
 * tree, services or frames: paging through save slots, podium zoom and framing, where panels slide
 * to, banner swipes and the routing of colour keys. The pager, podium and carousel keep state
 * between calls, so in their tests the order of the lines matters: an expectation often rests on
 * what the calls before it left behind. The slide and colour route functions take all they need as
 * arguments, and their expectations can be read one at a time.
 */
#include "game/shell/banner_carousel.hpp"
#include "game/shell/menu_popups.hpp"
#include "game/shell/panel_slides.hpp"
#include "game/shell/podium_view.hpp"
#include "game/shell/slot_pager.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

// A page holds ten slots counted from 1, so the page is (slot - 1) / 10: slot 10 is still on page
// 0 and slot 11 opens page 1. Slots below 1 or above 1000 land on the first or last page instead
// of failing.
TEST(SlotPager, PagesHoldTheActiveSlotAndStopAtBothEnds) {
    struct Case {
        int slot, page;
    };
    for (Case c : {Case{1, 0},
                   {10, 0},
                   {11, 1},
                   {23, 2},
                   {991, 99},
                   {1000, 99},
                   {5000, 99},
                   {0, 0},
                   {-40, 0}}) {
        SlotPager pager;
        pager.show_slot(c.slot);
        EXPECT_EQ(pager.current_page(), c.page) << "slot " << c.slot;
    }
    SlotPager pager;
    EXPECT_FALSE(pager.prev());
    EXPECT_EQ(pager.current_page(), 0);
    // A page past the end is pulled back to 99, whose first card is 99 * 10 + 1 = 991 and whose
    // tenth is 1000.
    pager.set_page(150);
    EXPECT_EQ(pager.current_page(), 99);
    EXPECT_EQ(pager.slot_for_card(0), 991);
    EXPECT_EQ(pager.slot_for_card(9), 1000);
    EXPECT_FALSE(pager.next());
    EXPECT_EQ(pager.current_page(), 99);
    EXPECT_TRUE(pager.prev());
    EXPECT_EQ(pager.current_page(), 98);
    EXPECT_EQ(SlotPager::PAGE_COUNT, 100);
    EXPECT_FLOAT_EQ(SlotPager::rest_scale(23, 23), 1.1f);
    EXPECT_FLOAT_EQ(SlotPager::rest_scale(24, 23), 1.0f);
}

TEST(PodiumView, ZoomStepsRoundAndBackHomeWithoutMovingTheFigure) {
    PodiumView view;
    view.set_home({700, 560}, {0.8f, 0.8f});
    // Each step multiplies by 1.12 (1.12 * 1.12 = 1.2544), and the sixth press wraps to the home
    // scale instead of growing further.
    const float expected[] = {1.12f, 1.2544f, 1.404928f, 1.573519f, 1.762342f, 1.0f};
    for (float factor : expected) {
        view.zoom_in();
        EXPECT_NEAR(view.zoom_scale().x, 0.8f * factor, 1e-4f) << "level " << view.zoom_level();
        EXPECT_EQ(view.rest_placement().position, Vector2(700, 560));
    }
    EXPECT_EQ(view.zoom_level(), 0);
}

TEST(PodiumView, FramingFillsTheDesignAreaStandingOnTheFloor) {
    // The box is centred on x = 960, so x stays put. Its foot lies 400 below the position; after
    // the fit of 1.548 it stands at 396 + 400 * 1.548 = 1015.2, and the box is 600 * 1.548 = 928.8
    // tall. The fit multiplies the scale passed in, here 0.5.
    auto placed = PodiumView::frame(RectF({860, 340}, {200, 600}), {960, 540}, {0.5f, 0.5f});
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->position.x, 960.0f, 1e-3f);
    EXPECT_NEAR(placed->position.y, 396.0f, 1e-3f);
    EXPECT_NEAR(placed->scale.x, 0.5f * 1.548f, 1e-4f);
    // A tiny box cannot blow the figure up without bound, a huge one not to nothing.
    EXPECT_FLOAT_EQ(PodiumView::fit_for(RectF({0, 0}, {1, 1})), 4.0f);
    EXPECT_FLOAT_EQ(PodiumView::fit_for(RectF({0, 0}, {1e6f, 1e6f})), 0.05f);
    // A box with no width, no height or a negative side gives no placement at all, so the caller
    // has to check the result before using it.
    for (RectF empty : {RectF({5, 5}, {0, 100}), RectF({5, 5}, {100, 0}), RectF({}, {-3, 4})})
        EXPECT_FALSE(PodiumView::frame(empty, {0, 0}, {1, 1}));
}

TEST(PodiumView, ViewingModeTogglesOnceAndKeepsTheZoomLevel) {
    PodiumView view;
    view.set_home({100, 200}, {1, 1});
    view.zoom_in();
    EXPECT_TRUE(view.enter_view());
    EXPECT_FALSE(view.enter_view());
    // Zooming while viewing still counts: one step before and one during give 1.12 * 1.12 = 1.2544
    // at rest.
    view.zoom_in();
    EXPECT_TRUE(view.exit_view());
    EXPECT_FALSE(view.exit_view());
    EXPECT_NEAR(view.rest_placement().scale.y, 1.2544f, 1e-5f);
    EXPECT_EQ(view.rest_placement().position, Vector2(100, 200));
}

TEST(PanelSlides, SlotsGoUpPastTheMarginAndDockAtTheirAwayPlace) {
    using D = PanelSlides::Dock;
    // Both edges move up by the design height of 1080: 120 becomes -960 and 900 becomes -180. The
    // margin of 180 goes into the position alone (-960 - 180 = -1140), while dock_home keeps the
    // edges without it. Start subtracts the margin, End adds it and None ignores it.
    auto up = PanelSlides::slots(120, 900, true, D::Start, 180);
    EXPECT_EQ(up.dock_home, Vector2(120 - 1080, 900 - 1080));
    EXPECT_FLOAT_EQ(up.position, 120 - 1080 - 180);
    auto back = PanelSlides::slots(120, 900, false, D::Start, 180);
    EXPECT_EQ(back.dock_home, Vector2(120, 900));
    EXPECT_FLOAT_EQ(back.position, 120 - 180);
    EXPECT_FLOAT_EQ(PanelSlides::slots(120, 900, true, D::End, 180).position, 120 - 1080 + 180);
    EXPECT_FLOAT_EQ(PanelSlides::slots(120, 900, true, D::None, 180).position, 120 - 1080);
}

TEST(PanelSlides, BannerDistanceAndHandleRoom) {
    // The distance is the gap 1500 - 1100 = 400, never below zero when the target lies behind the
    // start. If either edge is unknown, the fixed 680 is used.
    EXPECT_FLOAT_EQ(PanelSlides::banner_distance(1500, 1100), 400);
    EXPECT_FLOAT_EQ(PanelSlides::banner_distance(1000, 1100), 0);
    EXPECT_FLOAT_EQ(PanelSlides::banner_distance(std::nullopt, 1100), 680);
    EXPECT_FLOAT_EQ(PanelSlides::banner_distance(1500, std::nullopt), 680);
    // 1100 - 1040 - 80 / 2 = 20: half of the 80 is taken off, not the whole.
    EXPECT_FLOAT_EQ(PanelSlides::tab_room(1100, 1040, 80), 20);
    EXPECT_FLOAT_EQ(PanelSlides::tab_room(std::nullopt, 1040, 80), 0);
    auto out = PanelSlides::banner(1100, 1800, 400, PanelSlides::Dock::End, 90);
    EXPECT_EQ(out.dock_home, Vector2(1500, 2200));
    EXPECT_FLOAT_EQ(out.position, 1590);
    EXPECT_FLOAT_EQ(PanelSlides::banner(1100, 1800, 400, PanelSlides::Dock::Start, 90).position,
                    1410);
}

TEST(BannerCarousel, SwipesPastTheThresholdStepAndWrap) {
    BannerCarousel c;
    c.drag(40);
    // The threshold itself does not count as a swipe, and release clears the sum even when no step
    // follows; otherwise the next drag would start from 60.
    c.drag(20);  // exactly 60
    EXPECT_FALSE(c.release());
    EXPECT_FLOAT_EQ(c.swipe_accum(), 0);
    c.drag(61);  // back from the first shows the last
    auto m = c.release();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->slide, 2);
    EXPECT_FALSE(m->snap_home);
    EXPECT_EQ(c.index(), 2);
    c.drag(-30);
    c.drag(-31);  // forward from the last runs on to the repeat, then sits at the start
    m = c.release();
    ASSERT_TRUE(m);
    // Slide 3 is the repeat of the first picture placed after the last one. The strip runs on to
    // it and then snaps home, so the index is already 0 while the move still names slide 3.
    EXPECT_EQ(m->slide, 3);
    EXPECT_TRUE(m->snap_home);
    EXPECT_EQ(c.index(), 0);
    c.drag(-61);
    EXPECT_EQ(c.release()->slide, 1);
    EXPECT_EQ(c.dot_colour(1), Color(1, 1, 1, 1));
    EXPECT_EQ(c.dot_colour(0), BannerCarousel::DOT_DIM);
    // A dot outside the three pictures gives no move and leaves the index alone.
    EXPECT_FALSE(c.dot(3));
    EXPECT_FALSE(c.dot(-1));
    EXPECT_EQ(c.index(), 1);
}

TEST(BannerCarousel, StepsFiveSecondsAfterTheLastSwipeOrDot) {
    BannerCarousel c;
    EXPECT_FALSE(c.advance(4.0));
    c.drag(-80);
    c.release();  // now on picture 1, period restarted
    // 4.0 + 4.9 seconds have passed in all, so a step here would mean that the swipe had not
    // restarted the period.
    EXPECT_FALSE(c.advance(4.9));
    auto m = c.advance(0.1);
    ASSERT_TRUE(m);
    EXPECT_EQ(c.index(), 2);
    EXPECT_FALSE(c.advance(3.0));
    c.dot(0);
    EXPECT_FALSE(c.advance(4.5));
    EXPECT_EQ(c.advance(0.5)->slide, 1);
    EXPECT_EQ(c.advance(5.0)->slide, 2);
    m = c.advance(5.0);  // from the last it wraps through the repeat
    ASSERT_TRUE(m);
    EXPECT_EQ(m->slide, 3);
    EXPECT_TRUE(m->snap_home);
    EXPECT_EQ(c.index(), 0);
    // A single picture has nowhere to go, so a full period brings no move.
    BannerCarousel one(1);
    EXPECT_FALSE(one.advance(5.0));
}

TEST(ColourRoute, OnlyTheTintAndTheThreeLayersGoAnywhere) {
    using K = ColourRoute::Kind;
    struct Case {
        const char* key;
        K kind;
        int layer;
    };
    // The key must match as a whole: "01", "1 " and "Tint" are refused, and so is a digit string
    // too long for an integer. Whatever is not a layer carries layer -1.
    for (Case c : {Case{"tint", K::Tint, -1},
                   {"0", K::Layer, 0},
                   {"1", K::Layer, 1},
                   {"2", K::Layer, 2},
                   {"3", K::None, -1},
                   {"7", K::None, -1},
                   {"x", K::None, -1},
                   {"", K::None, -1},
                   {"01", K::None, -1},
                   {"-1", K::None, -1},
                   {"1 ", K::None, -1},
                   {"Tint", K::None, -1},
                   {"99999999999999999999", K::None, -1}}) {
        const ColourRoute r = ColourRoute::of(c.key);
        EXPECT_EQ(r.kind, c.kind) << '"' << c.key << '"';
        EXPECT_EQ(r.layer, c.layer) << '"' << c.key << '"';
    }
}

}  // namespace
}  // namespace pt
