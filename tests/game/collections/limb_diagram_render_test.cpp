// The limb diagram's glyph cards as the player first sees them, against a recorded picture.

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/control.hpp"
#include "game/collections/limb_diagram.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/support/pictures/reference_picture.hpp"

namespace pt {
namespace {

using LimbDiagramRender = testing::GlTest;

TEST_F(LimbDiagramRender, TheGlyphCardsMatchTheirPicture) {
    SceneTree tree;
    auto* box = tree.root()->make<Control>("Diagram");
    box->set_bounds(6, 30, 387, 338.5f);  // half the design size
    LimbDiagram::build(box, {}, nullptr);
    tree.step_frames(1, 1.0 / 60);
    layout_controls(*tree.root());
    const Image shot = draw(*tree.root(), 400, 400, Color::white());
    // Every body card shows its glyph, the blank extra cards none.
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Rgba8 p = shot.pixel(x, y);
            inked += p[0] < 120 && p[1] < 120 && p[2] < 160;
        }
    EXPECT_GT(inked, 2000) << "card borders and glyph lines";
    EXPECT_REFERENCE_PICTURE(shot, "collections/limb_diagram_glyphs.png");
}

}  // namespace
}  // namespace pt
