// A frame whose picture would be the one already shown is not drawn; anything that changes the
// picture draws exactly one frame more.
#include <gtest/gtest.h>

#include "engine/platform/app.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {
namespace {

// Runs an app on a clock that moves when a test says so, and counts the window frames drawn. A
// test makes one change, runs several frames and expects a count of 1: the change was drawn, and
// the frames after it were skipped.
class StillFrames : public ::testing::Test {
protected:
    // Hidden, 480 x 270, without vsync.
    StillFrames() : app({"StillFrames", 480, 270, true, true, false}), ui(app.tree()) {
        // Time stands still between calls of drawn_by, so how long the test machine takes cannot
        // move a tween.
        app.tree().set_clock([this] { return now; });
        set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0});
        ui.cursor_sink = nullptr;
    }

    // Window frames drawn by `frames` frames of 1/60 s on the fake clock.
    std::uint64_t drawn_by(int frames) {
        // The renderer's counter runs on over the whole test, so the difference gives the frames
        // of this call.
        const std::uint64_t before = app.renderer().frames_drawn();
        for (int i = 0; i < frames; ++i) {
            now += 1.0 / 60;
            app.frame();
        }
        return app.renderer().frames_drawn() - before;
    }

    Node* root() { return app.tree().root(); }

    // Order matters: the clock lambda reads `now` and the router is built on the app's tree, so
    // each is declared after what it uses and destroyed before it.
    double now = 0.0;
    App app;
    UiInput ui;
};

TEST_F(StillFrames, NothingMovingDrawsOnceAndEachChangeDrawsOneFrameMore) {
    ASSERT_TRUE(app.ok());
    auto* rect = root()->make<FlatRect>("Box", Vector2{200, 200}, Color(1, 0, 0));
    Image pixels = Image::blank(4, 4);
    pixels.fill({0, 255, 0, 255});
    auto* sprite = root()->make<Sprite>("Picture");
    sprite->set_texture(Texture::create(pixels));
    sprite->set_position({600, 300});
    auto* label = root()->make<Label>("Caption", "Hello");
    label->set_font(Theme::packaged_font(Theme::DEFAULT_FONT));
    label->set_font_size(40);
    label->set_bounds(100, 600, 600, 100);
    auto* button = root()->make<Button>("Go", "Go");
    button->set_bounds(1000, 600, 300, 120);
    layout_controls(*root());

    EXPECT_EQ(drawn_by(1), 1u) << "the first frame draws";
    EXPECT_EQ(drawn_by(30), 0u) << "a still tree draws no more";
    // The first frame was drawn, so the skipped ones are exactly the 30 still frames.
    EXPECT_EQ(app.renderer().frames_skipped(), 30u);

    // A tween that ends within one step.
    app.tree().create_tween(rect)->tween_property(rect, &Node2D::position, &Node2D::set_position,
                                                  {50, 0}, 0.001);
    // The tween lasts 0.001 s and a frame 1/60 s, so the first of the ten frames finishes it and
    // nine are still.
    EXPECT_EQ(drawn_by(10), 1u) << "a tween step";

    rect->set_position({60, 10});
    EXPECT_EQ(drawn_by(10), 1u) << "a node moved";

    pixels.fill({0, 0, 255, 255});
    sprite->set_texture(Texture::create(pixels));
    EXPECT_EQ(drawn_by(10), 1u) << "a texture landing";
    // The sprite keeps the same texture object here, so a check that compares which texture is set
    // would miss the change.
    sprite->texture()->set_image(Image::blank(4, 4));
    EXPECT_EQ(drawn_by(10), 1u) << "a texture's pixels changed in place";

    label->set_text("Hello there");
    EXPECT_EQ(drawn_by(10), 1u) << "a text change";

    // The lambda is called on the spot to build the event. The point (1100, 650) lies in the
    // button, which spans 1000 to 1300 across and 600 to 720 down.
    ui.dispatch([] {
        InputEvent e;
        e.type = InputType::PointerMove;
        e.position = {1100, 650};
        return e;
    }());
    EXPECT_EQ(drawn_by(10), 1u) << "a pointer motion over a hover look";

    // Nothing in the picture has changed, yet the frame must be drawn so that there are pixels to
    // read back.
    app.set_capture_frames(true);
    EXPECT_EQ(drawn_by(1), 1u) << "a read-back request";
    // The captured picture has the window's width, not the 1920 of the design area.
    EXPECT_EQ(app.last_frame().width(), 480);
    app.set_capture_frames(false);
    // Turning the capture off changes nothing on screen, so it costs no frame.
    EXPECT_EQ(drawn_by(10), 0u);

    rect->set_visible(false);
    EXPECT_EQ(drawn_by(10), 1u) << "a node hidden";
}

TEST_F(StillFrames, SameShaderValuesDrawNothingNewAndRenderTargetsRedrawTheWindow) {
    ASSERT_TRUE(app.ok());
    auto material = Material::create(Shader::default_sprite());
    auto* rect = root()->make<FlatRect>("Box", Vector2{200, 200}, Color(1, 0, 0));
    rect->set_material(material);
    material->set_param("u_amount", 0.5f);
    EXPECT_EQ(drawn_by(1), 1u);
    // Written every frame, but with the value it already holds: the picture is the same.
    for (int i = 0; i < 5; ++i) {
        // Setting a parameter must compare values, not just note that a write took place;
        // otherwise a script writing each frame would keep the window drawing.
        material->set_param("u_amount", 0.5f);
        EXPECT_EQ(drawn_by(1), 0u);
    }
    material->set_param("u_amount", 0.75f);
    EXPECT_EQ(drawn_by(5), 1u) << "a changed shader value";

    // A target drawn this frame may change what the window shows through its picture.
    auto* target = root()->make<RenderTarget>("Target", 32, 32);
    // On request, the target's own redraws are in the test's hands and can be counted.
    target->set_update_mode(RenderTarget::UpdateMode::OnRequest);
    target->make<FlatRect>("Inside", Vector2{32, 32}, Color(0, 1, 0));
    auto* shown = root()->make<Sprite>("Shown");
    shown->set_texture(target->texture());
    EXPECT_EQ(drawn_by(5), 1u);
    // Neither the sprite nor its texture is touched; the target's redraw alone has to make the
    // window draw.
    target->request_update();
    EXPECT_EQ(drawn_by(5), 1u) << "a render target drawn";
    // One draw came with the target's first appearance and one with the request; the remaining
    // frames left it alone.
    EXPECT_EQ(target->draw_count(), 2u);

    // The tree is still, so without the switch this would count 0.
    app.set_skip_still_frames(false);
    EXPECT_EQ(drawn_by(3), 3u) << "with skipping off every frame draws";
}

}  // namespace
}  // namespace pt
