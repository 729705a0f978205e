/*
 * Draws whole figures through OpenGL and reads back the pixel at 64, 64, where the pieces are
 * placed, to check that stacking and colour survive from the record to the screen. Each test
 * declares flat-coloured art, starts the world, applies a record while the figure is outside the
 * tree so the images load at once, then hands the figure to a tree and draws it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/render/gl_fixture.hpp"
#include "tests/game/figure/placement_fixture.hpp"

namespace pt {
namespace {

using testing::ArtWorld;
using testing::GlTest;
using testing::item;
using testing::rig_of;
using testing::solid;

class FigureLayersRender : public GlTest {};

// A pre-cropped 40 x 40 picture whose content sits on the middle of the art canvas, so the
// piece draws it centred on its origin.
void centred_art(ArtWorld& w, const std::string& stored, Rgba8 colour) {
    // The crop's middle is 542 + 18 = 560 and 572 + 18 = 590, half of a 1120 x 1180 canvas. The
    // picture is 40 wide for a 36 wide crop, a margin of 2 on each side.
    w.art(stored, solid(40, 40, colour), RectI{542, 572, 36, 36});
}

TEST_F(FigureLayersRender, AChildInstanceDrawsInFrontOrBehindItsHostByNumberAlone) {
    ArtWorld w;
    centred_art(w, "data:sprites/arm0001_c1.png", {220, 30, 30, 255});
    centred_art(w, "data:sprites/hand0001_c1.png", {30, 30, 220, 255});
    w.start();
    // The arm stays at 10. The hand is its child, yet at 5 it must go behind, so tree order alone
    // cannot give the right picture.
    for (const auto& [hand_z, want] :
         std::vector<std::pair<int, Rgba8>>{{20, {30, 30, 220, 255}}, {5, {220, 30, 30, 255}}}) {
        std::unique_ptr<CharacterRig> figure = FigureScene::build(
            rig_of({{"Arm Right", "", {64, 64}}, {"Hand Right", "Arm Right", {0, 0}}}));
        Json record{{"items",
                     {item("Arm Right_1", "Arm Right",
                           {{"prefix", "data:sprites/arm0001"}, {"custom_z", 10}}),
                      item("Hand Right_1", "Hand Right",
                           {{"prefix", "data:sprites/hand0001"}, {"custom_z", hand_z}})}}};
        figure->apply_data(record);  // outside the tree: the pictures load at once
        ASSERT_EQ(figure->find_child("Hand Right_1")->parent(), figure->find_child("Arm Right_1"));
        SceneTree tree;
        tree.root()->add(std::move(figure));
        const Image picture = draw(*tree.root(), 128, 128);
        EXPECT_TRUE(testing::pixel_near(picture, 64, 64, want)) << "hand at " << hand_z;
    }
}

TEST_F(FigureLayersRender, ATintedFiguresPixelIsFillTimesItemColourTimesFigureTint) {
    ArtWorld w;
    const Rgba8 fill{200, 180, 160, 255};
    centred_art(w, "data:sprites/torso0001_c1.png", fill);
    w.start();
    std::unique_ptr<CharacterRig> figure = FigureScene::build(rig_of({{"Torso", "", {64, 64}}}));
    Json record{
        {"tint_colour", "eb1010"},
        {"tint_strength", 0.3},
        {"items",
         {item("Torso_1", "Torso", {{"prefix", "data:sprites/torso0001"}, {"c1", "80c0ffff"}})}}};
    figure->apply_data(record);
    SceneTree tree;
    tree.root()->add(std::move(figure));
    const Image picture = draw(*tree.root(), 128, 128);

    const double item_colour[3] = {0x80 / 255.0, 0xc0 / 255.0, 1.0};
    // Each channel is 1 - 0.3 * (1 - c) for the tint eb1010: red 235/255 gives 0.97647, green and
    // blue 16/255 give 0.71882.
    const double tint[3] = {0.97647, 0.71882, 0.71882};
    Rgba8 want{0, 0, 0, 255};
    // Worked through, red is 200 * 0.50196 * 0.97647 = 98, green 180 * 0.75294 * 0.71882 = 97 and
    // blue 160 * 1 * 0.71882 = 115.
    for (int i = 0; i < 3; ++i)
        want[i] = std::uint8_t(std::lround(fill[i] * item_colour[i] * tint[i]));
    EXPECT_TRUE(testing::pixel_near(picture, 64, 64, want));
}

}  // namespace
}  // namespace pt
