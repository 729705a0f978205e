/*
 * Draws scenes with RenderTarget nodes, materials with parameters, a shader that reads the screen,
 * and clip rectangles, then checks pixels and draw counts. Most tests call the fixture's draw
 * once; those about frames first install a draw hook, so that step_frames makes the renderer draw
 * the tree. A target's picture is checked either by reading it back or by showing its texture on a
 * sprite in the window.
 */
#include <gtest/gtest.h>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/drawable.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/sprite.hpp"
#include "tests/engine/render/gl_fixture.hpp"

namespace pt {
namespace {

using testing::GlTest;
using testing::pixel_near;
using testing::solid_image;

class TargetRender : public GlTest {
protected:
    // Frames drawn by the renderer through the tree's own loop, as the app runs them.
    void hook(SceneTree& tree, int width = 64, int height = 64) {
        // The hook keeps a reference to the tree but copies the size, so the tree must still exist
        // whenever the hook runs. It must be installed before step_frames, since it is what calls
        // the renderer.
        tree.set_draw_hook([&tree, width, height] {
            WindowCanvas c;
            c.width = width;
            c.height = height;
            renderer()->draw_tree(*tree.root(), c);
        });
    }
};

TEST_F(TargetRender, TransparentTargetReadsBackWithCorrectAlphaAfterTwoFrames) {
    SceneTree tree;
    hook(tree);
    auto* target = tree.root()->make<RenderTarget>("Thumb", 32, 32);
    target->set_update_mode(RenderTarget::UpdateMode::Once);
    auto* a = target->make<Sprite>("A");
    a->set_texture(Texture::create(solid_image(20, 20, {255, 0, 0, 128})));
    a->set_position({12, 16});
    auto* b = target->make<Sprite>("B");
    b->set_texture(Texture::create(solid_image(20, 20, {0, 0, 255, 128})));
    b->set_position({20, 16});

    int drawn = 0;
    Image picture;
    tree.frame_drawn.connect([&] {
        // Reading only on the second frame shows that a target drawn once keeps its picture
        // through a frame in which it is not drawn again.
        if (++drawn == 2) picture = target->read_image();
    });
    tree.step_frames(2, 1.0 / 60);
    ASSERT_EQ(picture.width(), 32);
    EXPECT_EQ(target->draw_count(), 1u) << "drawn once";
    // Red covers x from 2 to 22 and blue from 10 to 30, so x = 5 meets red alone, 28 blue alone
    // and 16 both. At 16 the red share is 0.25 and the blue 0.5 of an alpha of 0.75; dividing
    // gives 1/3 and 2/3, or 85 and 170.
    EXPECT_TRUE(pixel_near(picture, 0, 0, {0, 0, 0, 0}, 0));
    EXPECT_TRUE(pixel_near(picture, 5, 16, {255, 0, 0, 128}));
    EXPECT_TRUE(pixel_near(picture, 28, 16, {0, 0, 255, 128}));
    // Blue half over red half: alpha 0.5 + 0.5 * 0.5, colour blue over red, unpremultiplied.
    EXPECT_TRUE(pixel_near(picture, 16, 16, {85, 0, 170, 191}, 2));
}

TEST_F(TargetRender, UpdateModesDecideWhichFramesDraw) {
    SceneTree tree;
    hook(tree);
    auto* t = tree.root()->make<RenderTarget>("T", 8, 8);
    t->set_update_mode(RenderTarget::UpdateMode::OnRequest);
    tree.step_frames(2, 0.016);
    EXPECT_EQ(t->draw_count(), 1u) << "a new target draws its first frame";
    tree.step_frames(2, 0.016);
    EXPECT_EQ(t->draw_count(), 1u);
    // One request pays for one draw: of the two frames stepped next, only one raises the count,
    // from 1 to 2.
    t->request_update();
    tree.step_frames(2, 0.016);
    EXPECT_EQ(t->draw_count(), 2u);
    // In this mode every stepped frame draws, so three frames take the count from 2 to 5.
    t->set_update_mode(RenderTarget::UpdateMode::Always);
    tree.step_frames(3, 0.016);
    EXPECT_EQ(t->draw_count(), 5u);
}

TEST_F(TargetRender, TargetShownInTheWindowBlendsWithoutDarkFringe) {
    SceneTree tree;
    auto* t = tree.root()->make<RenderTarget>("T", 16, 16);
    auto* s = t->make<Sprite>("Half");
    s->set_texture(Texture::create(solid_image(16, 16, {255, 255, 255, 128})));
    s->set_centered(false);
    auto* shown = tree.root()->make<Sprite>("Shown");
    // The sprite gets the texture before the target has been drawn. The single draw below must
    // therefore fill the target first and the window second.
    shown->set_texture(t->texture());
    shown->set_centered(false);
    // Half-transparent white over mid grey: (255 + 128) / 2, not darker.
    Image img = draw(*tree.root(), 16, 16, {128.0f / 255, 128.0f / 255, 128.0f / 255, 1});
    // If the white were multiplied by its alpha a second time on the way to the window, the sum
    // would be about 64 + 64 = 128 and not 192, which is the dark fringe this guards against.
    EXPECT_TRUE(pixel_near(img, 8, 8, {192, 192, 192, 255}, 2));
    // The target's children never reach the window on their own.
    EXPECT_EQ(t->draw_count(), 1u);
}

TEST_F(TargetRender, TargetInsideATargetIsDrawnFirstAndCopiesDrawIntoTheirOwnPicture) {
    SceneTree tree;
    auto* outer = tree.root()->make<RenderTarget>("Outer", 16, 16);
    auto* inner = outer->make<RenderTarget>("Inner", 8, 8);
    inner->make<FlatRect>("Red", Vector2{8, 8}, Color{1, 0, 0, 1});
    auto* shown = outer->make<Sprite>("ShowsInner");
    // The sprite in the outer target samples the inner one, so the inner picture has to be
    // finished before the outer is drawn. With the opposite order (4, 4) would miss the red of
    // this frame.
    shown->set_texture(inner->texture());
    shown->set_centered(false);
    draw(*tree.root(), 4, 4);
    Image picture = outer->read_image();
    ASSERT_EQ(picture.width(), 16);
    EXPECT_TRUE(pixel_near(picture, 4, 4, {255, 0, 0, 255}, 0)) << "this frame's inner picture";
    // The inner picture is 8 px wide and shown from the corner, so (12, 12) lies beyond it and
    // stays transparent.
    EXPECT_TRUE(pixel_near(picture, 12, 12, {0, 0, 0, 0}, 0));

    std::unique_ptr<Node> copy = inner->duplicate();
    // The copy is owned by the unique_ptr and twin only points into it, so twin is valid while
    // copy lives. A texture shared with the original would make both targets draw into one
    // picture.
    auto* twin = dynamic_cast<RenderTarget*>(copy.get());
    ASSERT_TRUE(twin);
    EXPECT_NE(twin->texture(), inner->texture());
    EXPECT_EQ(twin->width(), 8);
}

TEST_F(TargetRender, SpriteMaskedByRotatedMaskShowsOnlyInside) {
    SceneTree tree;
    auto* mask = tree.root()->make<Sprite>("Mask");
    mask->set_texture(Texture::create(solid_image(40, 40, {255, 255, 255, 255})));
    mask->set_position({64, 64});
    mask->set_rotation(0.785398f);
    // The mask sprite itself must not appear; only its texture and transform are used, and both
    // are still available while it is hidden.
    mask->set_visible(false);
    auto* target = tree.root()->make<Sprite>("Target");
    target->set_texture(Texture::create(solid_image(128, 128, {0, 255, 0, 255})));
    target->set_position({64, 64});
    MaterialRef m = Material::create(Shader::from_source("masktest", testing::ONE_SLOT_MASK_SHADER));
    target->set_material(m);

    // Take the inverse after position and rotation are set, because the material gets plain values
    // that do not follow the mask. It turns canvas points into the mask's own space, where the 40
    // px square runs from -20 to 20, matching mask_tl and mask_size.
    Transform2D inv = mask->global_transform().inverse();
    m->set_param("mask_atlas", mask->texture());
    m->set_param("atlas_rect", 0, 0, 1, 1);
    m->set_param("inv_x", inv.x);
    m->set_param("inv_y", inv.y);
    m->set_param("inv_o", inv.origin);
    m->set_param("mask_tl", Vector2(-20, -20));
    m->set_param("mask_size", 40, 40);
    m->set_param("mask_enabled", 1.0f);
    Image img = draw(*tree.root(), 128, 128);
    // Turned by 45 degrees, the square reaches 20 * 1.414 = 28.3 px along the axes. So (89, 64),
    // 25 px out, is shown and (96, 64), 32 px out, is not. At (82, 82) the distance towards the
    // edge is 36 / 1.414 = 25.5, beyond 20, although an unrotated square would include it.
    struct Probe {
        int x, y;
        bool shown;
    } probes[] = {{64, 64, true},  {89, 64, true},  {64, 40, true}, {82, 82, false},
                  {46, 46, false}, {96, 64, false}, {5, 5, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(img.pixel(p.x, p.y)[1] > 128, p.shown) << p.x << ", " << p.y;

    m->set_param("mask_enabled", 0.0f);
    Image unmasked = draw(*tree.root(), 128, 128);
    // The same point was hidden a moment ago, so the new parameter value must have reached the
    // second draw.
    EXPECT_TRUE(pixel_near(unmasked, 82, 82, {0, 255, 0, 255}, 0));
}

TEST_F(TargetRender, PerSpriteParametersRideOnOneSharedMaterial) {
    const char* shader = R"(
uniform vec4 tint_add;
void main() { frag_color = pt_texel(u_texture, v_uv) * v_color + tint_add; }
)";
    SceneTree tree;
    MaterialRef m = Material::create(Shader::from_source("add", shader));
    m->set_param("tint_add", 0, 0, 0, 0);
    TextureRef black = Texture::create(solid_image(8, 8, {0, 0, 0, 255}));
    // The texture is black, so the result is the added tint alone. The middle sprite has no value
    // of its own and shows the material's zero; a value left over from the first sprite would turn
    // it red.
    Rgba8 want[3] = {{255, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 255, 255}};
    Sprite* s[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = tree.root()->make<Sprite>("S" + std::to_string(i));
        s[i]->set_texture(black);
        s[i]->set_material(m);
        // Centres at 6, 18 and 30 with 8 px sprites leave gaps, so no sprite covers another's
        // probe.
        s[i]->set_position({6.0f + 12 * i, 6});
    }
    s[0]->set_instance_param("tint_add", ParamVec4{1, 0, 0, 0});
    s[2]->set_instance_param("tint_add", ParamVec4{0, 0, 1, 0});
    Image img = draw(*tree.root(), 40, 12);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(pixel_near(img, 6 + 12 * i, 6, want[i], 1)) << i;
}

// Filters what lies beneath, like a colour-blind filter: R' = .8R + .258G, G' = .2R + .742G +
// .142B, B' = .858B.
TEST_F(TargetRender, ScreenTextureFilterReadsWhatIsDrawnBeneath) {
    // GLSL fills a mat3 column by column: the first three numbers are what red input adds to R, G
    // and B. The clamp matters for white, whose red sum is 0.8 + 0.258 = 1.058.
    const char* filter = R"(
void main() {
    vec3 c = pt_texel(u_screen_texture, v_screen_uv).rgb;
    mat3 m = mat3(0.8, 0.2, 0.0, 0.258, 0.742, 0.0, 0.0, 0.142, 0.858);
    frag_color = vec4(clamp(m * c, 0.0, 1.0), 1.0);
}
)";
    SceneTree tree;
    tree.root()->make<FlatRect>("Red", Vector2{16, 16}, Color{1, 0, 0, 1});
    auto* white = tree.root()->make<FlatRect>("White", Vector2{16, 16}, Color::white());
    white->set_position({16, 0});
    // The cover must be drawn after both rectangles, since its shader reads the screen as it
    // stands beneath it.
    auto* layer = tree.root()->make<CanvasLayer>("Filter", 128);
    auto* cover = layer->make<FlatRect>("Cover", Vector2{32, 16}, Color::white());
    cover->set_material(Material::create(Shader::from_source("cb", filter)));
    Image img = draw(*tree.root(), 32, 16);
    // Red becomes 0.8 and 0.2, or 204 and 51. White keeps full red and green after clamping, and
    // its blue falls to 0.858 * 255 = 219.
    EXPECT_TRUE(pixel_near(img, 8, 8, {204, 51, 0, 255}, 1));
    EXPECT_TRUE(pixel_near(img, 24, 8, {255, 255, 219, 255}, 1));
}

// Draws one rectangle under a clip and a second after the clip is popped. The second starts at x =
// 20, outside the clip, so it appears only if the pop really ended the clip.
class ClippedRects : public Node2D, public Drawable {
public:
    void draw(DrawContext& context, const DrawItem& item) override {
        Painter* p = painter_of(context);
        p->push_clip({4, 4, 8, 8});
        p->draw_rect(item.transform, {0, 0, 16, 16}, Color::white());
        p->pop_clip();
        p->draw_rect(item.transform, {20, 0, 4, 4}, {0, 1, 0, 1});
    }
};

TEST_F(TargetRender, ScissorClipKeepsDrawsInsideTheRectangle) {
    SceneTree tree;
    tree.root()->make<ClippedRects>();
    Image img = draw(*tree.root(), 32, 16);
    // The clip starts at 4 and is 8 wide, so 4 and 11 are the first and last pixels drawn, and 3
    // and 12 the nearest ones left out.
    EXPECT_TRUE(pixel_near(img, 4, 4, {255, 255, 255, 255}, 0));
    EXPECT_TRUE(pixel_near(img, 11, 11, {255, 255, 255, 255}, 0));
    EXPECT_TRUE(pixel_near(img, 3, 8, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(pixel_near(img, 12, 8, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(pixel_near(img, 21, 1, {0, 255, 0, 255}, 0)) << "clip ends with its pop";
}

// A node that draws nothing itself and limits its descendants to a rectangle given in its own
// space: placed at (4, 4), a box of 0 to 20 clips to 4 to 24 on the canvas.
class ClipBox : public Node2D, public ClipsChildren {
public:
    explicit ClipBox(RectF r) : _r(r) {}
    RectF child_clip_rect() const override { return _r; }

private:
    RectF _r;
};

TEST_F(TargetRender, ClippingAncestorsLimitEveryDescendantAndNest) {
    SceneTree tree;
    auto* outer = tree.root()->make<ClipBox>(RectF{0, 0, 20, 20});
    outer->set_position({4, 4});
    auto* inner = outer->make<ClipBox>(RectF{10, 10, 30, 30});
    // This node has no clip of its own, so the test also shows that clips pass through a plain
    // node to deeper descendants.
    auto* deep = inner->make<Node2D>("Plain");
    auto* fill = deep->make<FlatRect>("Fill", Vector2{40, 40}, Color::white());
    // The offset cancels the outer box's position, so the fill spans 0 to 40 and covers the whole
    // overlap. The edges found below therefore come from the clips and not from the fill.
    fill->set_position({-4, -4});
    tree.root()->make<FlatRect>("Free", Vector2{4, 4}, Color{0, 1, 0, 1});
    Image img = draw(*tree.root(), 48, 48);
    // Only the overlap of (4..24) and (14..44) on both axes is drawn.
    EXPECT_TRUE(pixel_near(img, 14, 14, {255, 255, 255, 255}, 0));
    EXPECT_TRUE(pixel_near(img, 23, 23, {255, 255, 255, 255}, 0));
    EXPECT_TRUE(pixel_near(img, 13, 20, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(pixel_near(img, 24, 20, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(pixel_near(img, 30, 30, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(pixel_near(img, 1, 1, {0, 255, 0, 255}, 0)) << "outside the clipper: unclipped";
}

}  // namespace
}  // namespace pt
