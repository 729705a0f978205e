// The packaged shader of the dulled look, drawn on a coloured square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/shader_library.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/paths.hpp"
#include "tests/content/content_files.hpp"
#include "tests/engine/render/gl_fixture.hpp"

namespace pt {
namespace {

using testing::GlTest;
using testing::pixel_near;
using testing::solid_image;

// Points the data root at the source tree's content folder for the length of a test. The shader
// library is cleared after the root is set and again before it is reset, so that no shader loaded
// under one root is used under the other.
class DisabledUiRender : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        Paths::set_data_root(testing::source_root() / "content");
        ShaderLibrary::clear();
    }
    void TearDown() override {
        ShaderLibrary::clear();
        Paths::set_data_root({});
    }
};

struct Case {
    Rgba8 colour;
    float grey, wash;
    Color wash_colour;
};

// The look the shader promises: drained toward the brightness, washed toward the colour,
// alpha kept; drawn over black.
Rgba8 expected(const Case& c) {
    const double rgb[3] = {c.colour[0] / 255.0, c.colour[1] / 255.0, c.colour[2] / 255.0};
    const double a = c.colour[3] / 255.0;
    const double luma = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
    const double wc[3] = {c.wash_colour.r, c.wash_colour.g, c.wash_colour.b};
    // The wash colour's alpha scales the strength: wash 0.3 with alpha 0.5 moves the colour only
    // 0.15 of the way.
    const double w = c.wash * c.wash_colour.a;
    Rgba8 out{0, 0, 0, 255};
    for (int i = 0; i < 3; ++i) {
        const double drained = rgb[i] + (luma - rgb[i]) * c.grey;
        const double washed = drained + (wc[i] - drained) * w;
        // Over black, blending leaves colour times alpha. For {220, 90, 40} with grey 1 and wash
        // 0.55 toward dull, the brightness is about 123 and red becomes 123 + (199 - 123) * 0.55,
        // about 165. At alpha 128 the same red comes out as 83.
        out[i] = uint8_t(std::lround(std::clamp(washed * a, 0.0, 1.0) * 255));
    }
    return out;
}

TEST_F(DisabledUiRender, ColouredSquareMatchesTheFormula) {
    const Color dull{0.78f, 0.79f, 0.86f, 1.0f};
    const Case cases[] = {
        {{220, 90, 40, 255}, 1.0f, 0.55f, dull},  // the look the button feedback asks for
        {{40, 160, 230, 255}, 1.0f, 0.55f, dull},
        {{220, 90, 40, 255}, 0.0f, 0.0f, dull},  // no effect at all
        {{220, 90, 40, 255}, 1.0f, 0.0f, dull},  // grey only
        {{30, 200, 90, 255}, 0.5f, 0.3f, {0.2f, 0.4f, 0.9f, 0.5f}},
        {{220, 90, 40, 128}, 1.0f, 0.55f, dull},  // the control's own alpha stays
    };
    for (const auto& c : cases) {
        MaterialRef m = ShaderLibrary::material("disabledui");
        ASSERT_TRUE(m) << "shaders/disabledui is not packaged";
        // Every case sets all three parameters, so no result rests on values left by the case
        // before.
        m->set_param("grey", c.grey);
        m->set_param("wash", c.wash);
        m->set_param("wash_colour", c.wash_colour);
        SceneTree tree;
        auto* s = tree.root()->make<Sprite>("Square");
        s->set_texture(Texture::create(solid_image(32, 32, c.colour)));
        s->set_position({32, 32});
        s->set_material(m);
        Image img = draw(*tree.root(), 64, 64);
        // The tolerance of 2 leaves room for rounding in the drawing, while the background below
        // must be exactly black.
        EXPECT_TRUE(pixel_near(img, 32, 32, expected(c), 2))
            << "grey " << c.grey << " wash " << c.wash;
        EXPECT_TRUE(pixel_near(img, 2, 2, {0, 0, 0, 255}, 0)) << "drew outside the square";
    }
}

}  // namespace
}  // namespace pt
