/*
 * Builds one scene of tinted sprites, a masked sprite, a node drawing a style box with shapes, and
 * an overlay, runs it through the app for three frames and probes single pixels of the captured
 * frame. The textures are generated here, so expected colours can be worked out by hand. Canvas
 * probes go through one mapping to window pixels, while the overlay probe is read in window pixels
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/canvas_layer.hpp"
#include "engine/platform/app.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/sprite.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/x_display.hpp"

namespace pt {
namespace {

::testing::AssertionResult pixel_near(Rgba8 got, Rgba8 want) {
    // One step of slack per channel absorbs rounding: 0.3 is 76.5 in bytes and may land on 76 or
    // 77.
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(got[i]) - int(want[i])) > 1)
            return ::testing::AssertionFailure() << "channel " << i << " is " << int(got[i]);
    return ::testing::AssertionSuccess();
}

// White disc on a transparent square. Distance is taken from pixel centres, hence the 0.5; pixels
// outside keep zero alpha, which is what the mask shader reads.
Image disc(int size) {
    Image img = Image::blank(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x + 0.5f - r, y + 0.5f - r) < r)
                img.set_pixel(x, y, {255, 255, 255, 255});
    return img;
}

Image stripes(int w, int h) {
    Image img = Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set_pixel(x, y, (x / 20) % 2 ? Rgba8{250, 200, 40, 255} : Rgba8{40, 90, 220, 255});
    return img;
}

// Draws in local coordinates, so item.transform alone places the box and its shapes.
class Boxes : public Node2D, public Drawable {
public:
    void draw(DrawContext& context, const DrawItem& item) override {
        Painter* p = painter_of(context);
        StyleBox box;
        box.bg_color = {0.95f, 0.93f, 0.98f, 1};
        box.border_color = {0.45f, 0.25f, 0.7f, 1};
        box.corner_radius[0] = 40;
        box.corner_radius[1] = 10;
        box.corner_radius[2] = 40;
        box.corner_radius[3] = 0;
        box.border_width[0] = 12;
        box.border_width[1] = 4;
        box.border_width[2] = 4;
        box.border_width[3] = 12;
        box.shadow_size = 24;
        box.shadow_offset = {10, 12};
        p->draw_style_box(item.transform, {0, 0, 560, 320}, box);
        p->draw_arc(item.transform, {140, 160}, 70, -1.2f, 3.6f, {0.9f, 0.3f, 0.4f, 1}, 14);
        p->draw_ring(item.transform, {330, 160}, 40, 64, {0.2f, 0.7f, 0.5f, 1});
        // Ten corners alternate between radius 64 and 28, 36 degrees apart, starting straight up:
        // corner 0 is at (470, 96).
        Vector2 star[10];
        for (int i = 0; i < 10; ++i) {
            float r = i % 2 ? 28.0f : 64.0f, a = -1.5708f + 0.6283f * i;
            star[i] = Vector2(470 + r * std::cos(a), 160 + r * std::sin(a));
        }
        p->draw_polygon(item.transform, star, {1.0f, 0.75f, 0.1f, 1});
    }
};

// One frame with every kind of draw together: tinted sprites, a masked sprite, a style box
// with shapes, and an overlay. Checks that no draw's state leaks into the next.
TEST(DemoFrame, EveryKindOfDrawInOneFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    ASSERT_TRUE(testing::hold_x_display());
    WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.vsync = false;
    App app(config);
    ASSERT_TRUE(app.ok());
    app.set_clear_color({0.12f, 0.12f, 0.16f, 1});
    Node* root = app.tree().root();
    root->make<FlatRect>("Design", Vector2{1920, 1080}, Color{0.2f, 0.22f, 0.3f, 1});

    TextureRef white = Texture::create([] {
        Image i = Image::blank(200, 260);
        i.fill({255, 255, 255, 255});
        return i;
    }());
    auto* tinted = root->make<Node2D>("Tinted");
    // The parent's half alpha multiplies into each child's own tint, which the first probe below
    // measures.
    tinted->set_modulate({1, 1, 1, 0.5f});
    Color tints[3] = {{1, 0.5f, 0.25f, 1}, {0.3f, 0.9f, 0.4f, 1}, {0.4f, 0.5f, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        auto* s = tinted->make<Sprite>("T" + std::to_string(i));
        s->set_texture(white);
        s->set_self_modulate(tints[i]);
        s->set_position({200.0f + 130 * i, 260});
        s->set_rotation(-0.2f + 0.2f * i);
    }

    auto* mask = root->make<Sprite>("Mask");
    mask->set_texture(Texture::create(disc(260)));
    mask->set_position({1500, 300});
    mask->set_scale({1.3f, 0.7f});
    mask->set_rotation(0.6f);
    // Hidden because only its texture and transform are used; the stripes are what gets drawn.
    mask->set_visible(false);
    auto* masked = root->make<Sprite>("Masked");
    masked->set_texture(Texture::create(stripes(420, 420)));
    masked->set_position({1500, 300});
    MaterialRef m =
        Material::create(Shader::from_source("demo_mask", testing::ONE_SLOT_MASK_SHADER));
    masked->set_material(m);
    // A snapshot: the mask must be placed, scaled and rotated before this, or the shader would cut
    // at the old spot.
    Transform2D inv = mask->global_transform().inverse();
    m->set_param("mask_atlas", mask->texture());
    m->set_param("atlas_rect", 0, 0, 1, 1);
    m->set_param("inv_x", inv.x.x, inv.x.y);
    m->set_param("inv_y", inv.y.x, inv.y.y);
    m->set_param("inv_o", inv.origin.x, inv.origin.y);
    // The mask is centred on its node, so local coordinates run from -130 to 130 and become 0..1
    // in the shader.
    m->set_param("mask_tl", -130, -130);
    m->set_param("mask_size", 260, 260);
    m->set_param("mask_enabled", std::getenv("NOMASK") ? 0.0f : 1.0f);

    auto* boxes = root->make<Boxes>();
    boxes->set_position({700, 620});
    auto* overlay = root->make<CanvasLayer>("Overlay", 5);
    overlay->make<FlatRect>("Corner", Vector2{60, 60}, Color{1, 0, 0, 1});

    app.set_capture_frames(true);
    for (int i = 0; i < 3; ++i) app.frame();
    const Image& f = app.last_frame();
    ASSERT_FALSE(f.empty());
    float s = app.viewport().scale;
    Vector2 o = app.canvas_origin();
    // Canvas units to window pixels. 1280 x 720 fits 1920 x 1080 at scale 2/3 with no margin, so
    // (1500, 300) reads near pixel (1000, 200).
    auto at = [&](float x, float y) { return f.pixel(int((x + o.x) * s), int((y + o.y) * s)); };
    // Tint: white x (1, .5, .25) at half alpha over the design fill (0.2, 0.22, 0.3).
    Rgba8 t = at(200, 200);
    // Only T0 covers this point, since T1 starts at x = 230. Red is 127.5 + 25.5 = 153.
    EXPECT_NEAR(t[0], 0.5 * 255 + 0.5 * 51, 2);
    EXPECT_NEAR(t[1], 0.25 * 255 + 0.5 * 56, 2);
    EXPECT_NEAR(t[2], 0.125 * 255 + 0.5 * 76.5, 2);
    // Masked: the stripe shows at the mask's centre, the design fill where the rotated
    // ellipse does not reach (inside the unmasked sprite's square).
    EXPECT_GT(at(1500, 300)[0] + at(1500, 300)[2], 200);
    // About 262 units from the mask's centre, while the ellipse's longer half axis is 130 x 1.3 =
    // 169.
    EXPECT_TRUE(pixel_near(at(1320, 110), {51, 56, 77, 255}));
    // Style box: the thick left border, the fill, the border colour under the shadow side.
    EXPECT_NEAR(at(706, 800)[2], 0.7 * 255, 2);
    EXPECT_NEAR(at(900, 900)[0], 0.95 * 255, 2);
    EXPECT_EQ(f.pixel(10, 10), (Rgba8{255, 0, 0, 255}));

    if (const char* keep = std::getenv("PIPATAVI_SCREENSHOT_DIR")) {
        std::string cmd = std::string("import -window root '") + keep + "/demo_frame.png'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
}

}  // namespace
}  // namespace pt
