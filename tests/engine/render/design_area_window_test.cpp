/*
 * Checks how the 1920 x 1080 design area is fitted into windows of other shapes: scaled to fit,
 * centred, with black margins on the axis that has room. The parameterised test probes pixels of
 * the captured frame, then polls a screenshot of the real window until the same probes match. A
 * second test resizes a live window and expects the viewport, the canvas origin and the resize
 * callback to agree on the new margin.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.hpp"
#include "engine/platform/app.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/sprite.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/x_display.hpp"

// Last: the X headers behind it define macros such as None.
#include <SDL_syswm.h>

namespace pt {
namespace {

// What the X server shows of one window, decoded.
Image screenshot(const std::filesystem::path& file, const std::string& window_id) {
    std::string cmd = "import -window " + window_id + " '" + file.string() + "' 2>/dev/null";
    // A failed command gives an empty image, which the caller treats as a reason to try again.
    if (std::system(cmd.c_str()) != 0) return {};
    return decode_image_file(file).image;
}

struct WindowCase {
    int width, height;
    Vector2 pad;  // expected margin in design units
};

class DesignAreaWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(DesignAreaWindow, DesignAreaIsCentredWithTheMarginOnTheAxisWithRoom) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    ASSERT_TRUE(testing::hold_x_display());
    const WindowCase c = GetParam();
    WindowConfig config;
    config.width = c.width;
    config.height = c.height;
    config.vsync = false;
    App app(config);
    ASSERT_TRUE(app.ok());
    // The smaller ratio sets the scale. For 1170 x 540 that is 540 / 1080 = 0.5, so the window is
    // 2340 units wide and (2340 - 1920) / 2 = 210 remain on each side.
    EXPECT_EQ(app.viewport().pad, c.pad);

    // The design area in green, a red marker at the screen's top-left on an overlay layer.
    auto* root = app.tree().root();
    root->make<FlatRect>("Design", Vector2{1920, 1080}, Color{0, 1, 0, 1});
    auto* overlay = root->make<CanvasLayer>("Overlay", 10);
    overlay->make<FlatRect>("Marker", Vector2{40, 40}, Color{1, 0, 0, 1});
    app.set_capture_frames(true);
    for (int i = 0; i < 5; ++i) app.frame();

    const Image& frame = app.last_frame();
    // The size is settled first, so that the probe coordinates below lie inside the frame.
    ASSERT_EQ(frame.width(), c.width);
    ASSERT_EQ(frame.height(), c.height);
    float s = app.viewport().scale;
    // Design area edges in window pixels, x1 and y1 being one past the end. For 1170 x 540 they
    // are x 105 to 1065 and y 0 to 540.
    int x0 = int(c.pad.x * s), y0 = int(c.pad.y * s);
    int x1 = int((c.pad.x + 1920) * s), y1 = int((c.pad.y + 1080) * s);
    Rgba8 green{0, 255, 0, 255}, black{0, 0, 0, 255}, red{255, 0, 0, 255};
    struct Probe {
        int x, y;
        Rgba8 want;
    };
    // The first probe sits 50 pixels down to clear the red marker, which covers 40 x 40 pixels at
    // scale 1 when there is no margin.
    std::vector<Probe> probes = {{x0 + 2, y0 + 50, green},
                                 {x1 - 3, y1 - 3, green},
                                 {(x0 + x1) / 2, (y0 + y1) / 2, green},
                                 {5, 5, red}};
    // Margin probes exist only where there is a margin; without one, these coordinates would fall
    // outside the frame.
    if (c.pad.x > 0) {
        probes.push_back({x0 - 3, c.height / 2, black});
        probes.push_back({x1 + 2, c.height / 2, black});
    }
    if (c.pad.y > 0) {
        probes.push_back({c.width / 2, y0 - 3, black});
        probes.push_back({c.width / 2, y1 + 2, black});
    }
    for (const Probe& p : probes) EXPECT_EQ(frame.pixel(p.x, p.y), p.want) << p.x << ", " << p.y;

    // What the X server shows of the window is that frame. The window is taken by its X id,
    // not by where SDL reports it (without a window manager that can be stale), and looked at
    // again until a busy server shows it.
    testing::TempDir dir;
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the call, which fails otherwise.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(app.window().sdl_window(), &info)) << SDL_GetError();
    const std::string window_id = std::to_string(info.info.x11.window);
    std::vector<std::string> mismatches;
    const auto shown = testing::wait_until(
        [&] {
            Image shot = screenshot(dir.path() / "screen.png", window_id);
            // Cleared on each try, so a failure reports the latest attempt and not mismatches
            // since resolved.
            mismatches.clear();
            if (shot.empty()) mismatches.push_back("no screenshot (import failed)");
            for (const Probe& p : probes) {
                if (shot.empty()) break;
                Rgba8 got = shot.pixel(p.x, p.y);
                // Only colour is compared; the screenshot's alpha says nothing about the frame.
                got[3] = 255;
                if (got != p.want)
                    mismatches.push_back("window at " + std::to_string(p.x) + ", " +
                                         std::to_string(p.y));
            }
            return mismatches.empty();
        },
        20.0, "the window to show the frame", [&] { app.frame(); });
    EXPECT_TRUE(shown) << mismatches.front();
}

TEST(DesignAreaResize, AResizedWindowRefitsTheDesignArea) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    ASSERT_TRUE(testing::hold_x_display());
    WindowConfig config;
    config.width = 1170;
    config.height = 540;
    config.vsync = false;
    App app(config);
    ASSERT_TRUE(app.ok());
    std::vector<Vector2> pads;
    // Collects each reported margin. Only the last is checked, so sizes passed through on the way
    // do no harm.
    app.set_resize_callback([&](const DesignViewport& v) { pads.push_back(v.pad); });
    EXPECT_EQ(app.viewport().pad, Vector2(210, 0));
    app.window().set_size(960, 720);
    // The resize may take some frames to arrive, so frames are run while waiting. At 960 x 720 the
    // scale is 0.5 and (1440 - 1080) / 2 = 180.
    EXPECT_TRUE(testing::wait_until([&] { return app.viewport().pad == Vector2(0, 180); }, 10.0,
                                    "the resized window's new margin", [&] { app.frame(); }));
    EXPECT_EQ(app.viewport().pad, Vector2(0, 180));
    EXPECT_EQ(app.canvas_origin(), Vector2(0, 180));
    ASSERT_FALSE(pads.empty());
    EXPECT_EQ(pads.back(), Vector2(0, 180));
}

// One window wider than the design, one taller, and one that matches it and has no margin.
INSTANTIATE_TEST_SUITE_P(Sizes, DesignAreaWindow,
                         ::testing::Values(WindowCase{1170, 540, {210, 0}},
                                           WindowCase{960, 720, {0, 180}},
                                           WindowCase{1920, 1080, {0, 0}}));

}  // namespace
}  // namespace pt
