// The slot manager's previews, drawn for real off screen.
#include "game/studio/slots_popup.hpp"

#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/studio/studio_screen.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

class SlotsPopupRender : public testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (IsSkipped()) return;
        WindowConfig config;
        config.hidden = true;
        config.vsync = false;
        window = GlWindow::open(config);
        ASSERT_TRUE(window) << "no GL window";
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->ok());
        // Every frame is drawn, so off-screen pictures are made and can be read.
        tree.set_draw_hook([this] {
            WindowCanvas canvas;
            canvas.width = 64;
            canvas.height = 64;
            renderer->draw_tree(*tree.root(), canvas);
        });
    }
    void TearDown() override { tree.set_draw_hook({}); }
    ~SlotsPopupRender() override {
        renderer.reset();
        window.reset();
    }

    StudioScreen* open() {
        ScreenContext ctx(&services(), nullptr, &services().loader());
        auto root = StudioScreen::build(ctx);
        StudioScreen* s =
            show(std::unique_ptr<StudioScreen>(static_cast<StudioScreen*>(root.release())));
        for (int i = 0; i < 30 && !s->is_set_up(); ++i) step_frames(1);
        return s;
    }
    Control* cell(int i) { return node<Control>("TopGrid_" + std::to_string(i)); }

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(SlotsPopupRender, QuickTapsRenderTheLastOnceAndARevisionRendersAgain) {
    StudioScreen* s = open();
    s->_open_slots_popup();
    auto* popup = node<SlotsPopup>("SlotsPopup");
    ASSERT_TRUE(popup && cell(0) && cell(2));
    // The slot manager's own: other studio popups have pictures of that name too.
    auto* preview = dynamic_cast<Picture*>(popup->find_child("Preview"));
    for (int i : {0, 1, 2}) {
        popup->_on_slot_pressed(cell(i));
        step(0.1);
    }
    EXPECT_EQ(popup->preview_renders(), 0);
    step(0.2);
    EXPECT_EQ(popup->preview_renders(), 1);
    step(0.1);
    EXPECT_EQ(node<Label>("PreviewName")->text(), "Quill");
    ASSERT_TRUE(preview->texture);
    EXPECT_TRUE(popup->has_cached_preview(3));
    // Again without a change: the cached picture.
    popup->_on_slot_pressed(cell(2));
    step(0.4);
    EXPECT_EQ(popup->preview_renders(), 1);
    // A swap writes the slot: the next tap renders anew.
    popup->_toggle_select_mode();
    popup->_on_slot_pressed(cell(2));
    popup->_on_slot_pressed(cell(4));
    ASSERT_EQ(popup->_do_swap().size(), 1u);
    popup->_toggle_select_mode();
    popup->_on_slot_pressed(cell(2));
    step(0.4);
    EXPECT_EQ(popup->preview_renders(), 2);
    EXPECT_EQ(node<Label>("PreviewName")->text(), "Wren");
}

}  // namespace
}  // namespace pt
