// The notice as the player sees it, against a recorded picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/ui/containers.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/customiser/notice_toast.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/support/pictures/reference_picture.hpp"

namespace pt {
namespace {

using NoticeToastRender = testing::GlTest;

TEST_F(NoticeToastRender, ReadableOnceFadedInAndMatchesItsPicture) {
    SceneTree tree;
    // The test window is 512 pixels wide: two halves of the notice's corner, moved into view.
    auto* shift = tree.root()->make<Node2D>("Shift");
    auto* host = shift->make<ColorRect>("UI", Color{0.835f, 0.851f, 0.941f, 1.0f});
    host->set_bounds(0, 0, 1920, 1080);
    NoticeToast* toast = NoticeToast::notice(host, MenuUI::NOTICE_ALWAYS_CLOTHED);
    ASSERT_NE(toast, nullptr);
    toast->set_font(Theme::packaged_font(Theme::DEFAULT_FONT));
    tree.step_frames(12, 1.0 / 60);  // 0.2 s
    layout_controls(*tree.root());
    Image shot = Image::blank(800, 160);
    for (int half = 0; half < 2; ++half) {
        shift->set_position({-560.0f - 400.0f * float(half), -840.0f});
        shot.copy_rect(draw(*tree.root(), 400, 160), {0, 0, 400, 160}, 400 * half, 0);
    }

    // White letters inside the outline, in the label's own rectangle.
    int white = 0, ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Rgba8 p = shot.pixel(x, y);
            white += p[0] > 240 && p[1] > 240 && p[2] > 240;
            ink += p[0] < 60 && p[1] < 60 && p[2] < 110;
        }
    EXPECT_GT(white, 1500);
    EXPECT_GT(ink, 1500);

    EXPECT_REFERENCE_PICTURE(shot, "customiser/notice_toast.png");
}

}  // namespace
}  // namespace pt
