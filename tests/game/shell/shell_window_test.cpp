// The shell on a real window: screens fill the margins, the transition's black with the
// spinner over it, and the colour-blind filter beneath the notice pill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/node2d.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/shell/ui_overlay.hpp"
#include "game/shell/ui_style.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/x_display.hpp"
#include "tests/support/pictures/reference_picture.hpp"

namespace pt {
namespace {

using testing::wait_until;

constexpr Color MAGENTA{1, 0, 1, 1};

bool near(Rgba8 got, int r, int g, int b, int tolerance = 1) {
    return std::abs(got[0] - r) <= tolerance && std::abs(got[1] - g) <= tolerance &&
           std::abs(got[2] - b) <= tolerance;
}

std::string text_of(Rgba8 p) {
    return std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]);
}

class ShellWindow : public ::testing::Test {
protected:
    void open(int width, int height) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
        ASSERT_TRUE(testing::hold_x_display());
        WindowConfig config;
        config.width = width;
        config.height = height;
        config.vsync = false;
        app.emplace(config);
        ASSERT_TRUE(app->ok());
        input.emplace(app->tree());
        input->attach(*app);
        services.emplace(
            app->tree(), fake.platform(), [this] { fake.update(); },
            GameServices::Folders{testing::packaged_data_root(), user.path()});
        services->screen_fit().attach(*app);
        app->set_capture_frames(true);
    }
    // A screen of a full-rect fill on its own layer, under a white left half and a red right
    // half on the main canvas.
    void register_screen(bool halves) {
        services->screens().add("scene/test", [halves](ScreenContext&) -> std::unique_ptr<Node> {
            auto root = std::make_unique<Node2D>("TestScreen");
            auto* back = root->make<CanvasLayer>("Back", -1);
            back->make<ColorRect>("Fill", MAGENTA)->set_preset(LayoutPreset::FullRect);
            if (halves) {
                root->make<ColorRect>("White", Color::white())->set_bounds(0, 0, 960, 1080);
                root->make<ColorRect>("Red", Color(1, 0, 0))->set_bounds(960, 0, 960, 1080);
            }
            return root;
        });
    }
    bool settle(const char* what) {
        return wait_until([&] { return !services->transition().is_changing(); }, 20.0, what,
                          [&] { app->frame(); });
    }
    Rgba8 at(int x, int y) const { return app->last_frame().pixel(x, y); }

    std::optional<App> app;
    std::optional<UiInput> input;
    testing::TempDir user;
    FakePlatform fake;
    std::optional<GameServices> services;
};

struct Size {
    int width, height;
};
class ShellWindowSizes : public ShellWindow, public ::testing::WithParamInterface<Size> {};

TEST_P(ShellWindowSizes, FullRectFillCoversTheMargins) {
    const Size s = GetParam();
    open(s.width, s.height);
    if (!services) return;
    register_screen(false);
    services->transition().change_scene("scene/test");
    ASSERT_TRUE(settle("the change to the test screen"));
    app->frame();
    for (auto [x, y] : {std::pair{0, 0}, std::pair{s.width - 1, s.height - 1},
                        std::pair{0, s.height - 1}, std::pair{s.width - 1, 0}})
        EXPECT_TRUE(near(at(x, y), 255, 0, 255)) << x << ", " << y << ": " << text_of(at(x, y));
}

INSTANTIATE_TEST_SUITE_P(Windows, ShellWindowSizes,
                         ::testing::Values(Size{1170, 540}, Size{960, 720}));

TEST_F(ShellWindow, MidChangeIsBlackWithTheSpinnerInTheMiddle) {
    open(1170, 540);
    if (!services) return;
    register_screen(false);
    services->transition().change_scene("scene/test", true);  // it never lifts: 3 s of cover
    ASSERT_TRUE(wait_until(
        [&] {
            return services->transition().fade_rect()->color.a >= 1.0f &&
                   services->overlay().spinner().opacity() >= 1.0f;
        },
        10.0, "black with the spinner up", [&] { app->frame(); }));
    app->frame();
    EXPECT_TRUE(near(at(585, 270), 0, 0, 0)) << text_of(at(585, 270));
    EXPECT_TRUE(near(at(20, 20), 0, 0, 0)) << text_of(at(20, 20));
    // Somewhere on the ring 30 units (15 pixels) from the centre the arc shows in ACCENT.
    int accent = 0;
    for (int deg = 0; deg < 360; deg += 3) {
        const double a = deg * 3.14159265 / 180;
        const Rgba8 p =
            at(585 + int(std::lround(15 * std::cos(a))), 270 + int(std::lround(15 * std::sin(a))));
        accent += near(p, 90, 98, 183, 8);
    }
    EXPECT_GT(accent, 20);
}

TEST_F(ShellWindow, FilterRecoloursEverythingButThePill) {
    open(1170, 540);
    if (!services) return;
    register_screen(true);
    services->settings().set_colourblind(true);
    services->transition().change_scene("scene/test");
    ASSERT_TRUE(settle("the change to the test screen"));
    app->frame();
    // White and red under the filter; the margins' magenta too.
    EXPECT_TRUE(near(at(400, 270), 255, 255, 219)) << text_of(at(400, 270));
    EXPECT_TRUE(near(at(800, 270), 204, 51, 0)) << text_of(at(800, 270));

    ButtonBounce& bounce = services->bounce();
    bounce.show_coming_soon();
    // The pill grows while it fades in, and how far it has grown at full opacity depends on
    // the frame times of a busy machine: measure it once it has settled at full size.
    ASSERT_TRUE(wait_until(
        [&] { return bounce.pill()->modulate().a >= 1.0f && bounce.pill()->scale().x == 1.0f; },
        5.0, "the pill at full opacity and size", [&] { app->frame(); }));
    app->frame();
    const RectF pill = bounce.pill()->global_rect();
    EXPECT_NEAR(pill.position.y, 0.16f * 1080, 0.5f);
    EXPECT_NEAR(pill.position.x + pill.size.x / 2, 1170.0f, 0.5f);
    // Its fill just inside the border on the left, unfiltered: 0.94 of (0.16, 0.18, 0.36) over
    // its shadow (0.45 of (0.05, 0.06, 0.16)) over the filtered white (255, 255, 219). Filtered
    // it would be about (58, 68, 85).
    const int x = int((pill.position.x + 20) * 0.5f),
              y = int((pill.position.y + pill.size.y / 2) * 0.5f);
    EXPECT_TRUE(near(at(x, y), 47, 52, 95, 3)) << text_of(at(x, y));

    // The pill once grown, against its reference picture: recorded with
    // PIPATAVI_RECORD_REFERENCE=1 and looked at before it was committed; skipped when the font
    // is not the one it was drawn with.
    ASSERT_TRUE(wait_until([&] { return bounce.pill()->scale().x == 1.0f; }, 5.0,
                           "the pill at its full size", [&] { app->frame(); }));
    app->frame();
    const RectF grown = bounce.pill()->global_rect();
    const Image shot =
        app->last_frame().cropped({int(grown.position.x * 0.5f), int(grown.position.y * 0.5f),
                                   int(grown.size.x * 0.5f), int(grown.size.y * 0.5f)});
    const std::string font = std::to_string(
        Files::read(testing::packaged_data_root() / UIStyle::FONT_PATH).value_or("").size());
    EXPECT_REFERENCE_PICTURE(shot, "shell/notice_pill.png", {.mark = font});
}

}  // namespace
}  // namespace pt
