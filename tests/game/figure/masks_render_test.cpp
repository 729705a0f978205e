/*
 * Draws masked sprites with a real renderer and checks the pixels that come out. Scenes that are
 * drawn go through three kinds of output: stage picks the node a scene hangs under, shoot steps
 * the tree once, draws it and returns a Shot, and Shot::at turns canvas points into picture
 * pixels, so one set of coordinates serves the three. stage has to run before shoot, because it
 * creates the off-screen target that shoot reads. The last test draws nothing and only checks a
 * push that cannot fit the texture limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/render_target.hpp"
#include "engine/render/sprite.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/game/figure/mask_fixture.hpp"

namespace pt {
namespace {

using testing::GlTest;
using testing::mask_item;
using testing::mask_tmpl;
using testing::MaskWorld;
using testing::pixel_near;
using testing::solid_image;

constexpr int SIZE = 96;
// Matches the clear colour given to both the off-screen target and the window, so a pixel of this
// colour means that nothing was drawn there.
const Rgba8 BACK{0, 0, 255, 255};
const Rgba8 RED{255, 0, 0, 255};
const Rgba8 WHITE{255, 255, 255, 255};
const Rgba8 BLACK{0, 0, 0, 255};

// The same scene drawn into the window one unit per pixel, into an off-screen picture, and
// into the window under a screen-fit scale with a margin.
enum class Where { Window, Target, Scaled };
constexpr Where EVERYWHERE[] = {Where::Window, Where::Target, Where::Scaled};

const char* name_of(Where w) {
    return w == Where::Window ? "window" : w == Where::Target ? "render target" : "scaled";
}

struct Shot {
    Image image;
    float scale = 1;
    Vector2 pad;
    // The pixel at canvas point (x + 0.5, y + 0.5).
    Rgba8 at(int x, int y) const {
        // Margin first, then scale, as in main_to_pixels: for the scaled picture at(24, 48) reads
        // pixel ((24.5 + 3) * 2, (48.5 + 2) * 2) = (55, 101). The half unit aims at the pixel's
        // centre.
        return image.pixel(int((float(x) + 0.5f + pad.x) * scale),
                           int((float(y) + 0.5f + pad.y) * scale));
    }
};

class MaskRender : public GlTest {
protected:
    // Where the scene's nodes go for this kind of picture.
    Node* stage(SceneTree& tree, Where w) {
        if (w != Where::Target) return tree.root();
        auto* t = tree.root()->make<RenderTarget>("Shot", SIZE, SIZE);
        t->set_transparent(false);
        t->set_clear_color(Color(0, 0, 1, 1));
        // Kept for shoot, and owned by this tree; a new tree needs a new call to stage.
        _target = t;
        return t;
    }
    // One frame (the masks' late step), then the picture.
    Shot shoot(SceneTree& tree, Where w) {
        tree.step(1.0 / 60.0);
        Shot shot;
        if (w == Where::Scaled) {
            shot.scale = 2;
            shot.pad = {3, 2};
        }
        WindowCanvas c;
        c.width = int((SIZE + shot.pad.x) * shot.scale);
        c.height = int((SIZE + shot.pad.y) * shot.scale);
        c.main_to_pixels =
            Transform2D::diag(shot.scale, shot.scale) * Transform2D::translation(shot.pad);
        c.screen_to_pixels = Transform2D::diag(shot.scale, shot.scale);
        c.clear_color = Color(0, 0, 1, 1);
        renderer()->draw_tree(*tree.root(), c);
        shot.image =
            w == Where::Target ? _target->read_image() : renderer()->read_window(c.width, c.height);
        return shot;
    }

    RenderTarget* _target = nullptr;
};

// An eye (a 20 x 20 eye white, a 20 x 2 line across it, a 40 x 40 red iris) at (24, 48), and
// a head (20 x 20 white) with 40 x 40 red makeup at (72, 48).
TEST_F(MaskRender, IrisStaysInsideTheEyeWhiteUnderItsLineAndMakeupInsideTheHead) {
    for (const Where where : EVERYWHERE) {
        SCOPED_TRACE(name_of(where));
        MaskWorld f;
        f.world.art("data:sprites/e/eye0001_c1.png", solid_image(20, 20, WHITE));
        f.world.art("data:sprites/e/eye0001_line.png", solid_image(20, 2, WHITE));
        f.world.art("data:sprites/e/iris0001_c1.png", solid_image(40, 40, RED));
        f.world.art("data:sprites/e/head0001_c1.png", solid_image(20, 20, WHITE));
        f.world.art("data:sprites/e/mk0001_c1.png", solid_image(40, 40, RED));
        Json eye = mask_tmpl("Eyeshape Left", "", 300);
        eye["position"] = {-24, 0};
        Json iris = mask_tmpl("Iris Left", "", 310);
        iris["position"] = {-24, 0};
        Json head = mask_tmpl("Head", "", 190, {"c1"});
        head["position"] = {24, 0};
        f.start(Json::array({eye, iris, head, mask_tmpl("Makeup", "Head", 200, {"c1"})}));
        Json record{
            {"items",
             {mask_item("Eyeshape Left_1", "Eyeshape Left", "data:sprites/e/eye0001",
                        {{"custom_z", 898}}),
              mask_item("Iris Left_1", "Iris Left", "data:sprites/e/iris0001", {{"custom_z", 952}}),
              mask_item("Head_1", "Head", "data:sprites/e/head0001"),
              mask_item("Makeup_1", "Makeup", "data:sprites/e/mk0001")}}};
        f.rig->apply_data(record);
        // With the templates at -24 and 24, this puts the eye's centre at (24, 48) and the head's
        // at (72, 48).
        f.rig->set_position({48, 48});
        SceneTree& tree = f.tree;
        stage(tree, where)->add_child(std::move(f.owned));

        const Shot shot = shoot(tree, where);
        EXPECT_TRUE(pixel_near(shot.image, 0, 0, BACK)) << "background";
        // The eye white covers x 14 to 34 and y 38 to 58, the iris x 4 to 44 and y 28 to 68, so
        // (29, 53) lies in both while (39, 63) lies in the iris alone.
        EXPECT_EQ(shot.at(29, 53), RED) << "iris over the eye white";
        // The line picture is white as well, but the figure draws it black, which tells it apart
        // from the white beneath.
        EXPECT_EQ(shot.at(24, 48), BLACK) << "line art over the iris";
        EXPECT_EQ(shot.at(39, 63), BACK) << "iris outside the eye white";
        EXPECT_EQ(shot.at(9, 48), BACK);
        EXPECT_EQ(shot.at(77, 53), RED) << "makeup on the head";
        EXPECT_EQ(shot.at(87, 63), BACK) << "makeup beside the head";
        EXPECT_EQ(shot.at(72, 30), BACK);
    }
}

struct Raw {
    SceneTree tree;
    Node* where = nullptr;
    Sprite* add(Image img, Vector2 at) {
        auto* s = where->make<Sprite>("s");
        s->set_texture(Texture::create(std::move(img)));
        s->set_position(at);
        return s;
    }
};

TEST_F(MaskRender, ATurnedScaledMaskShowsTheTargetOnlyInsideIt) {
    for (const Where where : EVERYWHERE) {
        SCOPED_TRACE(name_of(where));
        Raw r;
        r.where = stage(r.tree, where);
        Sprite* target = r.add(solid_image(80, 80, RED), {48, 48});
        Sprite* mask = r.add(solid_image(20, 10, WHITE), {44, 50});
        mask->set_rotation(float(std::numbers::pi / 6));
        mask->set_scale({2.0f, 1.5f});
        mask->set_offset({3, 1});
        mask->set_visible(false);  // a mask need not be drawn itself
        const MaterialRef m = testing::packaged_mask_material();
        target->set_material(m);
        MaskSlots slots;
        ASSERT_TRUE(slots.push_mask(m.get(), mask));

        const Shot shot = shoot(r.tree, where);
        // Undoing the mask's transform and offset gives a point relative to the centre of its 20 x
        // 10 picture, so the test is a plain box check with half sizes 10 and 5.
        const Transform2D inv = mask->global_transform().inverse();
        int inside = 0, wrong = 0;
        // The target covers 8 to 88 on both axes, so a blue pixel within this range comes from
        // masking and not from the target's edge.
        for (int y = 10; y < 86; ++y) {
            for (int x = 10; x < 86; ++x) {
                const Vector2 local = inv.apply({float(x) + 0.5f, float(y) + 0.5f}) - Vector2{3, 1};
                const float ex = std::abs(local.x) - 10, ey = std::abs(local.y) - 5;
                if (ex > -1 && ex < 1 && ey < 1) continue;  // too near the edge to judge
                if (ey > -1 && ey < 1 && ex < 1) continue;
                const bool in = ex < 0 && ey < 0;
                inside += in;
                if (shot.at(x, y) != (in ? RED : BACK)) ++wrong;
            }
        }
        // Guards against a loop that judged too little: the mask covers 40 x 15 units, and about
        // 36 x 12 = 432 of them remain once the edge band is left out.
        EXPECT_GT(inside, 300);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(MaskRender, TwoMasksThroughOneAtlasShowTheirUnion) {
    for (const Where where : EVERYWHERE) {
        SCOPED_TRACE(name_of(where));
        Raw r;
        r.where = stage(r.tree, where);
        Sprite* target = r.add(solid_image(80, 80, RED), {48, 48});
        // Each mask opaque only in its left half, so a wrong atlas rectangle shows.
        Image a = Image::blank(12, 12);
        a.fill_rect({0, 0, 6, 12}, WHITE);
        Image b = Image::blank(16, 8);
        b.fill_rect({0, 0, 8, 8}, WHITE);
        Sprite* ma = r.add(std::move(a), {28, 48});
        Sprite* mb = r.add(std::move(b), {68, 48});
        ma->set_visible(false);
        mb->set_visible(false);
        const MaterialRef m = testing::packaged_mask_material();
        target->set_material(m);
        MaskSlots slots;
        ASSERT_TRUE(slots.push_masks(m.get(), {ma, mb}));
        EXPECT_EQ(slots.atlas().atlases_built(), 1u);

        const Shot shot = shoot(r.tree, where);
        // The first mask spans x 22 to 34 and is opaque up to 28, the second spans 60 to 76 and is
        // opaque up to 68; the points are picked on either side of those limits.
        EXPECT_EQ(shot.at(24, 44), RED) << "left half of the first mask";
        EXPECT_EQ(shot.at(31, 44), BACK) << "its transparent right half";
        EXPECT_EQ(shot.at(62, 50), RED) << "left half of the second mask";
        EXPECT_EQ(shot.at(73, 50), BACK);
        EXPECT_EQ(shot.at(48, 48), BACK) << "between the masks";
        EXPECT_EQ(shot.at(28, 56), BACK) << "below the first";
    }
}

TEST_F(MaskRender, MaskingOffDrawsExactlyAsNoMaterial) {
    Image art = Image::blank(30, 30);
    // At x = 29 the alpha is 29 * 8 + 7 = 239, so values stay within a byte and each pixel is
    // partly transparent, which makes blending differences visible.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            art.set_pixel(x, y,
                          {std::uint8_t(x * 8), std::uint8_t(y * 8), 90, std::uint8_t(x * 8 + 7)});
    for (const Where where : EVERYWHERE) {
        SCOPED_TRACE(name_of(where));
        Shot shots[2];
        for (int with = 0; with < 2; ++with) {
            Raw r;
            r.where = stage(r.tree, where);
            Sprite* s = r.add(art, {40.3f, 50.6f});
            s->set_rotation(0.4f);
            s->set_modulate(Color(0.8f, 1.0f, 0.6f, 0.9f));
            if (with) s->set_material(testing::packaged_mask_material());
            shots[with] = shoot(r.tree, where);
        }
        // Compared without tolerance: a material whose masks were never pushed must not change a
        // single byte.
        EXPECT_EQ(shots[0].image, shots[1].image);
    }
}

TEST_F(MaskRender, AnAtlasLargerThanTheGpuTakesSwitchesMaskingOff) {
    const int limit = Texture::max_size();
    ASSERT_GT(limit, 0);
    Raw r;
    r.where = r.tree.root();
    // Too wide to share a row, so the two stack past the limit.
    Sprite* a = r.add(Image::blank(1100, limit / 2 + 1), {});
    Sprite* b = r.add(Image::blank(1100, limit / 2 + 1), {});
    const MaterialRef m = testing::packaged_mask_material();
    MaskSlots slots;
    EXPECT_FALSE(slots.push_masks(m.get(), {a, b}));
    EXPECT_EQ(testing::param_float(*m, "mask_enabled"), 0.0f);
    EXPECT_EQ(slots.atlas().pack_cache_size(), 0u);
}

}  // namespace
}  // namespace pt
