/*
 * Checks how ScreenFit adapts a 1920 x 1080 layout to a visible area of another shape. The fixture
 * feeds it a size and a keyboard height through callbacks, builds a small screen in a real
 * SceneTree and steps the tree once so the fit runs. Tests then change the size, call size_changed
 * or refit, and read the pad, which is half the extra space on each axis, along with the offsets
 * of docked controls, fills and the background.
 */
#include "game/shell/screen_fit.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/picture.hpp"
#include "game/shell/screen_registry.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    ScreenFitTest()
        : fit(tree, {[this] { return visible; }, [this] { return keyboard; },
                     [this](Vector2 o) { origin = o; }}) {
        // The UI screen is set through a free function and outlives the fixture, so it is put back
        // to the design size both before and after each test.
        set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0});
    }
    ~ScreenFitTest() override { set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0}); }

    // A registry-style screen: a layer with a full-rect fill and a framed one, docked controls
    // on the main canvas and a background.
    void enter_screen() {
        auto root = std::make_unique<Node2D>("Screen");
        root->set_key(ScreenRegistry::SCREEN_KEY, std::string("scene/test"));
        layer = root->make<CanvasLayer>("Layer", 1);
        fill = layer->make<ColorRect>("Fill");
        fill->set_preset(LayoutPreset::FullRect);
        framed = layer->make<ColorRect>("Framed");
        framed->set_bounds(100, 100, 50, 50);
        background = root->make<Picture>("Background");
        background->set_bounds(0, 0, 1920, 1080);
        right = dock(root->make<Control>("Right"), ScreenFit::DOCK_RIGHT, {1700, 20, 1900, 80});
        span = dock(root->make<Control>("Span"), ScreenFit::DOCK_SPAN, {0, 0, 1920, 60});
        top = dock(root->make<Control>("Top"), ScreenFit::DOCK_TOP, {0, 0, 100, 50});
        bottom = dock(root->make<Control>("Bottom"), ScreenFit::DOCK_BOTTOM, {0, 1000, 100, 1080});
        corner = dock(root->make<Control>("Corner"), ScreenFit::DOCK_RIGHT, {1800, 0, 1900, 40});
        corner->add_to_group(ScreenFit::DOCK_TOP);
        // The screen enters the tree complete, with its key, groups and offsets already set.
        screen = tree.root()->add(std::move(root));
        tree.step(1.0 / 60);  // the fit waits for the next timer phase
    }
    // The four numbers are left, top, right and bottom offsets, not a position and a size: {1700,
    // 20, 1900, 80} is 200 wide.
    Control* dock(Control* c, const char* group, RectF offsets) {
        c->set_offsets(offsets.position.x, offsets.position.y, offsets.size.x, offsets.size.y);
        c->add_to_group(group);
        return c;
    }
    static Vector2 lr(const Control* c) { return {c->offset(0), c->offset(2)}; }
    static Vector2 tb(const Control* c) { return {c->offset(1), c->offset(3)}; }

    SceneTree tree;
    Vector2 visible{1920, 1080};
    int keyboard = 0;
    // Starts at a value no pad takes, so a match with the pad shows that the callback ran.
    Vector2 origin{-1, -1};
    // Declared after the tree and the values its callbacks use, so it is built after them and
    // destroyed before them.
    ScreenFit fit;
    Node* screen = nullptr;
    CanvasLayer* layer = nullptr;
    ColorRect *fill = nullptr, *framed = nullptr;
    Picture* background = nullptr;
    Control *right = nullptr, *span = nullptr, *top = nullptr, *bottom = nullptr, *corner = nullptr;
};

TEST_F(ScreenFitTest, MarginsFromTheVisibleArea) {
    struct Case {
        Vector2 visible, pad;
    };
    // Half the extra space, in whole units and never below zero: 2341 - 1920 = 421 gives 210, and
    // 1600 gives 0.
    const Case cases[] = {{{1920, 1080}, {0, 0}},   {{2340, 1080}, {210, 0}},
                          {{2341, 1080}, {210, 0}}, {{1920, 1440}, {0, 180}},
                          {{1600, 1080}, {0, 0}},   {{1920, 900}, {0, 0}}};
    enter_screen();
    // One screen goes through all sizes in turn, so the margins must also shrink back, as from 180
    // to 0.
    for (const Case& c : cases) {
        visible = c.visible;
        fit.size_changed();
        EXPECT_EQ(fit.pad, c.pad) << c.visible.x << " x " << c.visible.y;
        EXPECT_EQ(origin, c.pad);
        EXPECT_EQ(layer->offset(), c.pad);
    }
}

TEST_F(ScreenFitTest, WiderScreenDocksGrowsAndCovers) {
    visible = {2340, 1080};
    enter_screen();
    ASSERT_EQ(fit.pad, Vector2(210, 0));
    EXPECT_EQ(lr(right), Vector2(1910, 2110));
    EXPECT_EQ(lr(span), Vector2(-210, 2130));  // 420 wider
    // In two groups at once: it moves right by 210, while the top group adds nothing because the
    // vertical pad is 0.
    EXPECT_EQ(lr(corner), Vector2(2010, 2110));
    EXPECT_EQ(tb(corner), Vector2(0, 40));
    EXPECT_EQ(background->rect(), RectF(-210, 0, 2340, 1080));
    EXPECT_EQ(background->pivot(), Vector2(1170, 540));
    EXPECT_EQ(background->stretch, StretchMode::KeepAspectCovered);
    EXPECT_EQ(fit.to_design({210, 0}), Vector2(0, 0));
    EXPECT_EQ(fit.to_screen({0, 0}), Vector2(210, 0));
    // Only full-rect fills on the screen's layers grow.
    EXPECT_EQ(fill->offset(0), -210);
    // The layer itself is shifted by the pad, so the fill reaches back 210 on the left and 210
    // past the design width on the right.
    EXPECT_EQ(fill->offset(2), 210);
    EXPECT_EQ(framed->rect(), RectF(100, 100, 50, 50));

    // Fitting again changes nothing.
    fit.refit();
    EXPECT_EQ(lr(right), Vector2(1910, 2110));
    EXPECT_EQ(fill->offset(0), -210);
    EXPECT_EQ(background->rect(), RectF(-210, 0, 2340, 1080));
}

TEST_F(ScreenFitTest, TallerScreenMovesTopAndBottomGroups) {
    visible = {1920, 1440};
    enter_screen();
    EXPECT_EQ(fit.pad, Vector2(0, 180));
    // The top group goes up by the pad (50 - 180 = -130) and the bottom group goes down by it
    // (1080 + 180 = 1260).
    EXPECT_EQ(tb(top), Vector2(-180, -130));
    EXPECT_EQ(tb(bottom), Vector2(1180, 1260));
    EXPECT_EQ(tb(corner), Vector2(-180, -140));
    EXPECT_EQ(fill->offset(1), -180);
    EXPECT_EQ(fill->offset(3), 180);
}

TEST_F(ScreenFitTest, RewrittenHomesAndPansSurviveARefit) {
    visible = {2340, 1080};
    enter_screen();
    right->set_key(ScreenFit::DOCK_HOME, Vector2(1000, 1100));
    // Another screen pans the background 50 units right of its home.
    background->set_bounds(RectF(background->rect().position + Vector2(50, 0), background->size()));
    visible = {2000, 1080};
    fit.size_changed();
    EXPECT_EQ(fit.pad, Vector2(40, 0));
    // Docking starts from the stored home, not from the present offsets: 1000 + 40 and 1100 + 40.
    EXPECT_EQ(lr(right), Vector2(1040, 1140));
    EXPECT_EQ(background->rect(), RectF(-40 + 50, 0, 2000, 1080));
    // The home is kept without the pan. Were the pan stored in it, each refit would lose track of
    // how far the picture had been moved.
    EXPECT_EQ(background->key_or<Vector2>(ScreenFit::BG_HOME, {}), Vector2(-40, 0));
}

TEST_F(ScreenFitTest, KeyboardUpStopsRefitsAndControlsDockAsTheyEnter) {
    visible = {2340, 1080};
    enter_screen();
    keyboard = 300;
    visible = {2340, 700};
    fit.size_changed();
    EXPECT_EQ(fit.pad, Vector2(210, 0));
    EXPECT_EQ(tb(bottom), Vector2(1000, 1080));

    // A docked control arriving later is docked at once with the present pad.
    auto* late = dock(new Control("Late"), ScreenFit::DOCK_LEFT, {10, 0, 60, 10});
    // The screen takes ownership here. Group and offsets are already set, and no tree step is
    // needed: 10 - 210 = -200, 60 - 210 = -150.
    screen->add_child(std::unique_ptr<Node>(late));
    EXPECT_EQ(lr(late), Vector2(-200, -150));
    // A layer under a node that no registry built starts no fit.
    auto* other = tree.root()->make<Node2D>("Plain");
    auto* plain_layer = other->make<CanvasLayer>("L", 1);
    // Gives a waiting fit its timer phase, so the zero offset below means that none was started.
    tree.step(1.0 / 60);
    EXPECT_EQ(plain_layer->offset(), Vector2(0, 0));
}

TEST_F(ScreenFitTest, NoCurrentScreenFitsNothing) {
    visible = {2340, 1080};
    fit.refit();
    fit.refit_backgrounds();
    // A width of 2340 would give a pad of 210 if there were a screen to fit.
    EXPECT_EQ(fit.pad, Vector2(0, 0));
}

}  // namespace
}  // namespace pt
