#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"

namespace pt::testing {

// One hidden GL window per test program; each test draws trees into its back buffer.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowConfig config;
        config.hidden = true;
        config.width = 512;
        config.height = 512;
        config.vsync = false;
        window() = GlWindow::open(config);
        if (window()) renderer() = std::make_unique<Renderer>();
    }
    static void TearDownTestSuite() {
        renderer().reset();
        window().reset();
    }
    void SetUp() override {
        ASSERT_TRUE(window()) << "no GL window";
        ASSERT_TRUE(renderer()->ok()) << "no usable GL context";
    }

    static std::unique_ptr<GlWindow>& window() {
        static std::unique_ptr<GlWindow> w;
        return w;
    }
    static std::unique_ptr<Renderer>& renderer() {
        static std::unique_ptr<Renderer> r;
        return r;
    }

    // Draws the tree one canvas unit per pixel on an opaque background and reads it back.
    Image draw(Node& root, int width, int height, Color background = Color::black()) {
        WindowCanvas c;
        c.width = width;
        c.height = height;
        c.clear_color = background;
        renderer()->draw_tree(root, c);
        return renderer()->read_window(width, height);
    }
};

inline Image solid_image(int w, int h, Rgba8 c) {
    Image img = Image::blank(w, h);
    img.fill(c);
    return img;
}

// Each channel within tol of the expected value.
inline ::testing::AssertionResult pixel_near(const Image& img, int x, int y, Rgba8 want,
                                             int tol = 1) {
    Rgba8 got = img.pixel(x, y);
    for (int i = 0; i < 4; ++i) {
        if (std::abs(int(got[i]) - int(want[i])) > tol)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is (" << int(got[0]) << ", " << int(got[1])
                   << ", " << int(got[2]) << ", " << int(got[3]) << "), expected (" << int(want[0])
                   << ", " << int(want[1]) << ", " << int(want[2]) << ", " << int(want[3]) << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace pt::testing
