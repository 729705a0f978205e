#include "game/editors/compact_colour_popup.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/colour.hpp"
#include "engine/ui/containers.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace pt {
namespace {

using PopupRender = testing::GlTest;

// Saved cells show their colours, the preview the current colour; PIPATAVI_SHOT_DIR keeps a
// picture of the popup for a look.
TEST_F(PopupRender, DrawsTheSavedColoursAndThePreview) {
    testing::TempDir dir;
    std::ofstream(dir.path() / PALETTE_FILE_NAME)
        << R"({"saved_colours":["ff0000",null,"0000ff","ffcc00","33aa55"]})";
    SceneTree tree;
    auto* popup = tree.root()->add(CompactColourPopup::create("ColourMenu"));
    popup->set_palette_file(dir.path() / PALETTE_FILE_NAME);
    tree.step(1.0 / 60);
    popup->open("key", Color(0.9f, 0.3f, 0.6f));
    tree.step(1.0 / 60);
    // The test window is 512 units wide: the picker's left part is left out of the shot.
    popup->set_bounds(-250, 0, 760, 600);
    layout_controls(*tree.root());
    const Image shot = draw(*tree.root(), 512, 512, Color(0.3f, 0.3f, 0.35f));
    if (const char* out = std::getenv("PIPATAVI_SHOT_DIR")) {
        save_png(shot, std::filesystem::path(out) / "compact_colour_popup.png");
    }
    const RectF first = dynamic_cast<Control*>(popup->find_child("Saved0"))->global_rect();
    const RectF third = dynamic_cast<Control*>(popup->find_child("Saved2"))->global_rect();
    const Vector2 a = first.position + first.size / 2.0f;
    const Vector2 b = third.position + third.size / 2.0f;
    EXPECT_TRUE(testing::pixel_near(shot, int(a.x), int(a.y), {255, 0, 0, 255}));
    EXPECT_TRUE(testing::pixel_near(shot, int(b.x), int(b.y), {0, 0, 255, 255}));
    const RectF preview = dynamic_cast<Control*>(popup->find_child("Preview"))->global_rect();
    const Vector2 p = preview.position + preview.size / 2.0f;
    EXPECT_TRUE(testing::pixel_near(shot, int(p.x), int(p.y), {230, 77, 153, 255}));
}

}  // namespace
}  // namespace pt
