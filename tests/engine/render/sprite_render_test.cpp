/*
 * Draws small scenes of Sprite nodes through the GL fixture and compares single pixels of the
 * returned image with values worked out by hand. Each test builds its own SceneTree, sets up the
 * sprites, calls draw with a canvas size and then probes points well inside or just outside the
 * expected shape. Sprites are centred on their position unless set_centered(false) is called, and
 * the probe coordinates depend on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/node2d.hpp"
#include "engine/render/sprite.hpp"
#include "tests/engine/render/gl_fixture.hpp"

namespace pt {
namespace {

using testing::GlTest;
using testing::pixel_near;
using testing::solid_image;

class SpriteRender : public GlTest {};

TEST_F(SpriteRender, OwnTintTimesInheritedTint) {
    SceneTree tree;
    auto* parent = tree.root()->make<Node2D>("Parent");
    parent->set_modulate({1, 1, 1, 0.5f});
    auto* s = parent->make<Sprite>("White");
    s->set_texture(Texture::create(solid_image(16, 16, {255, 255, 255, 255})));
    s->set_self_modulate({1, 0.5f, 0.25f, 1});
    s->set_position({16, 16});
    // Half alpha over black: each channel is the tint product times one half.
    Image img = draw(*tree.root(), 32, 32);
    EXPECT_TRUE(pixel_near(img, 16, 16, {128, 64, 32, 255}));
    // The 16 px sprite centred on (16, 16) covers 8 to 24 on both axes, so (2, 2) must still show
    // the background.
    EXPECT_TRUE(pixel_near(img, 2, 2, {0, 0, 0, 255}));
}

TEST_F(SpriteRender, SkewedRotatedMirroredSpriteCornersLandWhereTheTransformSays) {
    SceneTree tree;
    auto* s = tree.root()->make<Sprite>("S");
    s->set_texture(Texture::create(solid_image(40, 24, {255, 255, 255, 255})));
    s->set_offset({6, -4});
    s->set_position({128, 120});
    s->set_rotation(0.5f);
    s->set_skew(0.3f);
    s->set_scale({-1.5f, 2.0f});
    Image img = draw(*tree.root(), 256, 256);

    // These are the same numbers the setters got, in the order position, rotation, scale, skew.
    // Change one side and the other must follow, or the expected corners move away from the drawn
    // ones.
    Transform2D xf = Transform2D::compose({128, 120}, 0.5f, {-1.5f, 2.0f}, 0.3f);
    RectF r = s->rect();
    Vector2 corners[4] = {
        r.position, {r.end().x, r.position.y}, r.end(), {r.position.x, r.end().y}};
    Vector2 centre = xf.apply(r.position + r.size * 0.5f);
    for (const Vector2& c : corners) {
        Vector2 p = xf.apply(c);
        // Stepping along the line to the centre finds the inside whichever way mirroring and skew
        // turned the corner. Three pixels keep both probes clear of edge pixels that may be only
        // partly covered.
        Vector2 in = (centre - p).normalized() * 3.0f;
        Vector2 inside = p + in, outside = p - in;
        EXPECT_GT(img.pixel(int(inside.x), int(inside.y))[0], 200)
            << "inside corner at " << p.x << ", " << p.y;
        EXPECT_LT(img.pixel(int(outside.x), int(outside.y))[0], 50)
            << "outside corner at " << p.x << ", " << p.y;
    }
}

TEST_F(SpriteRender, DrawLayerAloneDecidesWhichOfTwoOverlappingSpritesIsOnTop) {
    SceneTree tree;
    auto* red = tree.root()->make<Sprite>("Red");
    red->set_texture(Texture::create(solid_image(20, 20, {255, 0, 0, 255})));
    red->set_position({20, 20});
    auto* blue = tree.root()->make<Sprite>("Blue");
    blue->set_texture(Texture::create(solid_image(20, 20, {0, 0, 255, 255})));
    blue->set_position({24, 24});

    // With equal layers the sibling added later, blue, ends on top. The other rows put red above
    // with 1 over 0 and -3 over -4, and blue above with 5 over 2.
    struct Case {
        int red_z, blue_z;
        Rgba8 on_top;
    } cases[] = {{0, 0, {0, 0, 255, 255}},
                 {1, 0, {255, 0, 0, 255}},
                 {-3, -4, {255, 0, 0, 255}},
                 {2, 5, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        red->set_z_index(c.red_z);
        blue->set_z_index(c.blue_z);
        Image img = draw(*tree.root(), 48, 48);
        // Red covers 10 to 30 and blue 14 to 34, so (22, 22) lies in both.
        EXPECT_TRUE(pixel_near(img, 22, 22, c.on_top, 0)) << c.red_z << " vs " << c.blue_z;
    }
}

TEST_F(SpriteRender, RegionDrawMatchesTheWholeImageWhereTheyOverlap) {
    Image art = Image::blank(40, 30);
    // Neighbouring texels differ and the largest values, 39 * 6 = 234 and 29 * 8 = 232, fit a
    // byte, so a shift by one texel shows up as a wrong colour.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            art.set_pixel(x, y,
                          {std::uint8_t(x * 6), std::uint8_t(y * 8), std::uint8_t(x ^ y), 255});
    TextureRef tex = Texture::create(art);
    SceneTree whole_tree, region_tree;
    auto* whole = whole_tree.root()->make<Sprite>("Whole");
    whole->set_texture(tex);
    whole->set_position({30, 20});
    auto* part = region_tree.root()->make<Sprite>("Part");
    part->set_texture(tex);
    part->set_region_enabled(true);
    part->set_region_rect({11, 7, 17, 13});
    // Centred sprites: moving the region's centre onto the same canvas point.
    part->set_offset({11 + 8.5f - 20, 7 + 6.5f - 15});
    part->set_position({30, 20});
    Image a = draw(*whole_tree.root(), 100, 80);
    Image b = draw(*region_tree.root(), 100, 80);
    // The whole sprite starts at (10, 5), so texel (11, 7) lands on (21, 12). The part's centre is
    // (30 - 0.5, 20 - 1.5), and taking off half its size, (8.5, 6.5), gives the same corner.
    int x0 = 30 - 20 + 11, y0 = 20 - 15 + 7;
    for (int y = y0; y < y0 + 13; ++y)
        for (int x = x0; x < x0 + 17; ++x)
            ASSERT_TRUE(pixel_near(b, x, y, a.pixel(x, y), 0)) << x << ", " << y;
    // One pixel left of the region must be background, which shows that the neighbouring texels of
    // the shared texture stay out.
    EXPECT_TRUE(pixel_near(b, x0 - 1, y0 + 3, {0, 0, 0, 255}, 0));
}

TEST_F(SpriteRender, TextureRepeatTilesARegionLargerThanTheTexture) {
    Image tile = Image::blank(4, 4);
    tile.fill({0, 0, 0, 255});
    // Columns 0 and 1 are white, 2 and 3 black. Over the 16 px region this gives four periods: x =
    // 5 is white (5 % 4 = 1) and x = 6 is black.
    tile.fill_rect({0, 0, 2, 4}, {255, 255, 255, 255});
    SceneTree tree;
    auto* s = tree.root()->make<Sprite>("Tiles");
    s->set_texture(Texture::create(tile));
    s->set_centered(false);
    s->set_region_enabled(true);
    s->set_region_rect({0, 0, 16, 4});
    s->set_texture_repeat(TextureRepeat::Enabled);
    // A green background makes an undrawn pixel differ from both tile colours.
    Image img = draw(*tree.root(), 16, 4, {0, 255, 0, 255});
    for (int x = 0; x < 16; ++x)
        EXPECT_TRUE(
            pixel_near(img, x, 1, (x % 4) < 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255}, 2))
            << x;
}

}  // namespace
}  // namespace pt
