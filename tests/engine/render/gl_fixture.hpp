#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"

namespace pt::testing {

// The hidden GL window and renderer of a test program, for fixtures that cannot derive from
// GlTest.
struct SharedGl {
    static void open(int width = 512, int height = 512) {
        WindowConfig config;
        config.hidden = true;
        config.width = width;
        config.height = height;
        config.vsync = false;
        window() = GlWindow::open(config);
        if (window()) renderer() = std::make_unique<Renderer>();
    }
    static void close() {
        renderer().reset();
        window().reset();
    }
    static bool ok() { return window() && renderer()->ok(); }
    static std::unique_ptr<GlWindow>& window() {
        static std::unique_ptr<GlWindow> w;
        return w;
    }
    static std::unique_ptr<Renderer>& renderer() {
        static std::unique_ptr<Renderer> r;
        return r;
    }
};

// One hidden GL window per test program; each test draws trees into its back buffer.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SharedGl::open(); }
    static void TearDownTestSuite() { SharedGl::close(); }
    void SetUp() override {
        ASSERT_TRUE(window()) << "no GL window";
        ASSERT_TRUE(renderer()->ok()) << "no usable GL context";
    }

    static std::unique_ptr<GlWindow>& window() { return SharedGl::window(); }
    static std::unique_ptr<Renderer>& renderer() { return SharedGl::renderer(); }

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

// A one-slot version of the mask contract: draw only where the mask sprite is opaque.
inline constexpr const char* ONE_SLOT_MASK_SHADER = R"(
uniform float mask_enabled;
uniform sampler2D mask_atlas;
uniform vec4 atlas_rect;
uniform vec2 inv_x;
uniform vec2 inv_y;
uniform vec2 inv_o;
uniform vec2 mask_tl;
uniform vec2 mask_size;
void main() {
    vec4 c = pt_texel(u_texture, v_uv) * v_color;
    if (mask_enabled > 0.5) {
        vec2 local = inv_x * v_canvas_pos.x + inv_y * v_canvas_pos.y + inv_o;
        vec2 uv = (local - mask_tl) / mask_size;
        float a = 0.0;
        if (uv.x >= 0.0 && uv.y >= 0.0 && uv.x <= 1.0 && uv.y <= 1.0)
            a = texture(mask_atlas, atlas_rect.xy + uv * atlas_rect.zw).a;
        c.a *= a;
    }
    frag_color = c;
}
)";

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
