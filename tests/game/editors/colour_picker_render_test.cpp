/*
 * Draws the colour picker and compares pixels of its square with the colour it reports. For two
 * hues, a 5 by 5 grid of points goes out through the square's picked signal, the picker answers on
 * final_color_selected, and a fresh drawing must show that colour under the same point, within a
 * tolerance of 2.
 */
#include "game/editors/colour_picker.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/resources/colour.hpp"
#include "tests/engine/render/gl_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pt {
namespace {

using PickerRender = testing::GlTest;

// Clamping first keeps a channel slightly outside 0 to 1 within the byte range. Halves round away
// from zero, so 0.5 gives 127.5 and then 128.
int to_byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The colour the player is told they picked is the colour drawn under the cursor.
TEST_F(PickerRender, ThePixelUnderTheCursorIsTheReportedColour) {
    for (float hue : {0.0f, 0.6f}) {
        SceneTree tree;
        ColourPicker* picker = tree.root()->add(ColourPicker::create("Picker", {300, 440}));
        picker->set_position({10, 10});
        Color reported;
        picker->final_color_selected.connect([&](Color c) { reported = c; });
        tree.step(1.0 / 60);
        picker->set_color(hsv_to_rgb({hue, 1.0f, 1.0f}));
        layout_controls(*tree.root());
        const RectF square = picker->square()->global_rect();
        for (int gy = 0; gy < 5; ++gy) {
            for (int gx = 0; gx < 5; ++gx) {
                // Inside the square, off its very edges where the cursor point would round out.
                const Vector2 local{square.size.x * (0.02f + 0.24f * gx),
                                    square.size.y * (0.02f + 0.24f * gy)};
                // Emitting the signal skips pointer input. The handler must have filled reported
                // before the drawing is compared, so the emit comes first.
                picker->square()->picked.emit(local);
                const Image shot = draw(*tree.root(), 330, 470);
                const Vector2 at = square.position + local;
                const Rgba8 want = {static_cast<std::uint8_t>(to_byte(reported.r)),
                                    static_cast<std::uint8_t>(to_byte(reported.g)),
                                    static_cast<std::uint8_t>(to_byte(reported.b)), 255};
                SCOPED_TRACE("hue " + std::to_string(hue) + " at " + std::to_string(gx) + "," +
                             std::to_string(gy));
                EXPECT_TRUE(testing::pixel_near(shot, static_cast<int>(at.x),
                                                static_cast<int>(at.y), want, 2));
            }
        }
    }
}

}  // namespace
}  // namespace pt
