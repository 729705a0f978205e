/*
 * Renders small control trees offscreen and checks the pixels that come out: label text and
 * outline, clipping by a scroll area and by a plain control, and a panel's rounded box. Each test
 * builds a SceneTree, sets bounds and colours, runs layout_controls, and then draws the root into
 * an Image. Spots where nothing should be painted are expected to read as opaque black.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "tests/engine/render/gl_fixture.hpp"

namespace pt {
namespace {

using UiRender = testing::GlTest;

// The rectangle is not clamped to the image, so callers must pass one that lies inside it: {20,
// 20, 220, 100} ends at x 240 and y 120, within 256 x 160.
int count_pixels(const Image& img, RectI r, bool (*pred)(Rgba8)) {
    int n = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x)
            if (pred(img.pixel(x, y))) ++n;
    return n;
}

// The wide gap between the limits leaves blended edge pixels out: a half mix of red and blue,
// about (128, 0, 128), is neither reddish nor bluish.
bool reddish(Rgba8 p) {
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
}
bool bluish(Rgba8 p) {
    return p[2] > 200 && p[0] < 60 && p[1] < 60;
}

TEST_F(UiRender, LabelDrawsItsTextInItsColourWithTheOutlineAroundIt) {
    SceneTree tree;
    auto* label = tree.root()->make<Label>("Title", "HHH");
    label->set_font(Theme::packaged_font(Theme::DEFAULT_FONT));
    label->set_font_size(60);
    label->text_colour = Color(1, 0, 0);
    label->outline_colour = Color(0, 0, 1);
    label->set_bounds(20, 20, 220, 100);
    layout_controls(*tree.root());
    Image plain = draw(*tree.root(), 256, 160);
    EXPECT_GT(count_pixels(plain, {20, 20, 220, 100}, reddish), 300);
    // The outline colour is already blue here, so this shows that the colour alone paints nothing
    // until a width is set.
    EXPECT_EQ(count_pixels(plain, {0, 0, 256, 160}, bluish), 0);
    label->outline = 6;
    Image outlined = draw(*tree.root(), 256, 160);
    EXPECT_GT(count_pixels(outlined, {0, 0, 256, 160}, bluish), 300);
    // The letters stay on top of their outline.
    EXPECT_GT(count_pixels(outlined, {20, 20, 220, 100}, reddish), 200);
}

TEST_F(UiRender, ScrollAreaCutsItsContentToItsWindow) {
    SceneTree tree;
    auto* area = tree.root()->make<ScrollArea>("List");
    area->set_bounds(50, 50, 100, 100);
    area->vertical = ScrollArea::BarMode::Never;
    auto* big = area->make<ColorRect>("Big", Color(1, 0, 0));
    big->set_min_size({400, 400});
    layout_controls(*tree.root());
    Image img = draw(*tree.root(), 256, 256);
    EXPECT_TRUE(testing::pixel_near(img, 60, 60, {255, 0, 0, 255}));
    // Both points lie inside the 400 x 400 content but outside the window, which ends at 150. The
    // second one is beyond the bottom edge only.
    EXPECT_TRUE(testing::pixel_near(img, 200, 200, {0, 0, 0, 255}));
    EXPECT_TRUE(testing::pixel_near(img, 100, 160, {0, 0, 0, 255}));
}

TEST_F(UiRender, AClippingControlCutsDrawablesThatAreNotControlsToo) {
    SceneTree tree;
    auto* box = tree.root()->make<Control>("Window");
    box->set_bounds(50, 50, 100, 100);
    box->set_clip_contents(true);
    // The Node2D sits between the clipping control and the rectangle, so the clip has to pass
    // through a node that is no control.
    auto* spill = box->make<Node2D>("Holder")->make<FlatRect>("Spill", Vector2{400, 400},
                                                              Color(1, 0, 0));
    spill->set_position({-20, -20});
    layout_controls(*tree.root());
    Image img = draw(*tree.root(), 256, 256);
    EXPECT_TRUE(testing::pixel_near(img, 60, 60, {255, 0, 0, 255}));
    // The rectangle starts at 50 - 20 = 30, so this point is covered by it and is black only if
    // the top and left edges cut too.
    EXPECT_TRUE(testing::pixel_near(img, 40, 40, {0, 0, 0, 255}));
    EXPECT_TRUE(testing::pixel_near(img, 200, 200, {0, 0, 0, 255}));
}

TEST_F(UiRender, PanelFillsItsRectangleWithItsFlatBox) {
    SceneTree tree;
    auto* panel = tree.root()->make<Panel>("Box");
    panel->set_box("panel", flat_box(Color(0, 0, 1)).radius(10));
    panel->set_bounds(10, 10, 100, 60);
    layout_controls(*tree.root());
    Image img = draw(*tree.root(), 128, 128);
    EXPECT_TRUE(testing::pixel_near(img, 60, 40, {0, 0, 255, 255}));
    // The corner's circle is centred on (20, 20) with radius 10; this pixel is about 12 away.
    EXPECT_TRUE(testing::pixel_near(img, 11, 11, {0, 0, 0, 255}, 40));  // rounded corner
    EXPECT_TRUE(testing::pixel_near(img, 60, 100, {0, 0, 0, 255}));
}

}  // namespace
}  // namespace pt
