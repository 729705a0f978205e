// The saved-item popup's own title band as the player sees it, against a recorded picture.

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/theme.hpp"
#include "game/collections/saved_popup.hpp"
#include "game/shell/ui_style.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/support/pictures/reference_picture.hpp"

namespace pt {
namespace {

using SavedPopupRender = testing::GlTest;

TEST_F(SavedPopupRender, TheTitleBandMatchesItsPicture) {
    SceneTree tree;
    // This outer node lets the test slide the whole interface past a small view, while the host
    // inside it keeps its full 1920 by 1080 bounds and so its normal layout.
    auto* shift = tree.root()->make<Node2D>("Shift");
    auto* host = shift->make<Control>("UI");
    host->set_bounds(0, 0, 1920, 1080);
    SavedPopup* popup = host->add(SavedPopup::create());
    tree.step_frames(1, 1.0 / 60);
    auto* title = dynamic_cast<Label*>(popup->get_node("Panel/TitleLabel"));
    ASSERT_NE(title, nullptr);
    // The packaged bold font, whatever folder the test runs in.
    title->set_font(Theme::packaged_font(UIStyle::FONT_PATH));
    SavedItemInfo info;
    info.title = "CUSTOM ASSET";
    popup->open(info);
    tree.step_frames(1, 1.0 / 60);
    layout_controls(*tree.root());

    // The band in three pieces of the 400-pixel test window.
    const RectF band = title->global_rect();
    // The exact size is required because the picture and the three pieces below are cut with the
    // same 1040 and 114.
    ASSERT_EQ(band.size, (Vector2{1040, 114}));
    Image shot = Image::blank(1040, 114);
    for (int piece = 0; piece < 3; ++piece) {
        // The band was measured while the shift was still zero, so negating its position puts its
        // corner at the window's origin. Piece 1 goes 400 further left, which brings band columns
        // 400 to 799 into view.
        shift->set_position({-band.position.x - 400.0f * float(piece), -band.position.y});
        // The last piece is narrower: 1040 - 800 leaves 240 columns.
        const int width = std::min(400, 1040 - 400 * piece);
        shot.copy_rect(draw(*tree.root(), 400, 114), {0, 0, width, 114}, 400 * piece, 0);
    }
    int fill = 0, outline = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Rgba8 p = shot.pixel(x, y);
            fill += p[0] > 240 && p[1] > 240 && p[2] > 240;
            outline +=
                std::abs(p[0] - 71) < 6 && std::abs(p[1] - 70) < 6 && std::abs(p[2] - 147) < 6;
        }
    // The two counts fail with a reason of their own, so missing letters can be told from a small
    // difference in the picture.
    EXPECT_GT(fill, 1500) << "white letters";
    EXPECT_GT(outline, 3000) << "the outline colour around them";
    EXPECT_REFERENCE_PICTURE(shot, "collections/saved_popup_title.png");
}

}  // namespace
}  // namespace pt
