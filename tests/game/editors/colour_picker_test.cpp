/*
 * Checks how the picker's sliders, square and current colour stay in step, and which changes are
 * reported. Colours go in through set_color, which is silent, or through slider changes and
 * pointer events on the square, which arrive in the fixture's reports. Tests therefore count
 * reports as well as compare colours, and a frame has to run before the picker's controls are
 * read.
 */
#include "game/editors/colour_picker.hpp"

#include "engine/resources/colour.hpp"
#include "engine/ui/range.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace pt {
namespace {

class Picker : public testing::UiFixture {
protected:
    ColourPicker* make_picker() {
        auto* picker = tree.root()->add(ColourPicker::create("CustomPickerPanel"));
        picker->final_color_selected.connect([this](Color c) { reports.push_back(c); });
        frame();
        return picker;
    }
    // The square's point in screen units.
    Vector2 on_square(ColourPicker* picker, float sx, float sy) {
        // sx and sy are fractions of the square's size, with y running down. Values outside 0 to 1
        // give points beyond its edges, which the clamping test uses.
        const RectF r = picker->square()->global_rect();
        return r.position + Vector2{r.size.x * sx, r.size.y * sy};
    }

    std::vector<Color> reports;
};

TEST_F(Picker, SetColorShowsSilentlyAndWaitsForReady) {
    auto unready = ColourPicker::create("Picker");
    unready->set_color(Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(unready->current_color, Color(0.2f, 0.4f, 0.6f, 0.5f));
    ColourPicker* picker = tree.root()->add(std::move(unready));
    picker->final_color_selected.connect([this](Color c) { reports.push_back(c); });
    frame();
    // Slider 0 holds the hue and slider 3 the alpha. For this colour the largest channel is blue
    // and the spread is 0.4, so the hue is (4 - 0.2 / 0.4) / 6, about 0.583.
    const Hsv hsv = rgb_to_hsv(Color(0.2f, 0.4f, 0.6f));
    EXPECT_FLOAT_EQ(float(picker->slider(0)->value()), hsv.h);
    EXPECT_FLOAT_EQ(float(picker->slider(3)->value()), 0.5f);
    EXPECT_TRUE(reports.empty());

    // Grey puts the hue at 0 (a red square) and keeps the grey itself.
    picker->set_color(Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(picker->slider(0)->value(), 0.0);
    EXPECT_EQ(picker->square()->hue, 0.0f);
    EXPECT_EQ(picker->slider(1)->value(), 0.0);
    // Black sits on the bottom-left corner, white on the top-left.
    const Control* cursor = dynamic_cast<Control*>(picker->get_node("CustomColourSquare/Cursor"));
    // Saturation runs along x and value runs up, so black (value 0) lies at y = side.y. The
    // cursor's own position is its corner, hence the half size added below.
    const Vector2 side = picker->square()->size();
    picker->set_color(Color::black());
    EXPECT_EQ(cursor->rect().position + cursor->size() / 2.0f, (Vector2{0, side.y}));
    picker->set_color(Color::white());
    EXPECT_EQ(cursor->rect().position + cursor->size() / 2.0f, (Vector2{0, 0}));
    EXPECT_TRUE(reports.empty());

    // The next slider change reports the colour rebuilt from all four.
    picker->set_color(Color(0.2f, 0.4f, 0.6f, 0.5f));
    // Red and blue go through HSV and back, so they are compared with a tolerance; the alpha skips
    // that conversion and 0.75 must come back exactly.
    picker->slider(3)->set_value(0.75);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].r, 0.2f, 1e-5f);
    EXPECT_NEAR(reports[0].b, 0.6f, 1e-5f);
    EXPECT_EQ(reports[0].a, 0.75f);
}

TEST_F(Picker, SquareReportsEachPressAndMoveClampedAndNothingOnRelease) {
    ColourPicker* picker = make_picker();
    picker->set_color(hsv_to_rgb({0.6f, 1.0f, 1.0f}));
    // A quarter across gives saturation 0.25; halfway down gives value 1 - 0.5 = 0.5.
    press(on_square(picker, 0.25f, 0.5f));
    ASSERT_EQ(reports.size(), 1u);
    const Hsv first = rgb_to_hsv(reports[0]);
    EXPECT_NEAR(first.h, 0.6f, 1e-4f);
    EXPECT_NEAR(first.s, 0.25f, 1e-4f);
    EXPECT_NEAR(first.v, 0.5f, 1e-4f);
    move(on_square(picker, 2.0f, -1.0f));  // past the top-right corner
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(rgb_to_hsv(reports[1]).s, 1.0f, 1e-5f);
    EXPECT_NEAR(rgb_to_hsv(reports[1]).v, 1.0f, 1e-5f);
    release(on_square(picker, 2.0f, -1.0f));
    EXPECT_EQ(reports.size(), 2u);
    move(on_square(picker, 0.5f, 0.5f));  // hovering with the button up
    EXPECT_EQ(reports.size(), 2u);

    InputEvent right = pointer(InputType::PointerDown, on_square(picker, 0.5f, 0.5f));
    right.button = PointerButton::Right;
    ui.dispatch(right);
    EXPECT_EQ(reports.size(), 2u);

    // Hue recolours the square and every strip; saturation leaves the square alone.
    const auto* val = dynamic_cast<GradientRect*>(picker->get_node("ValBG"));
    const auto before = val->stops[1].colour;
    picker->slider(1)->set_value(0.1);
    EXPECT_NE(val->stops[1].colour, before);
    EXPECT_NEAR(picker->square()->hue, 0.6f, 1e-5f);
    picker->slider(0)->set_value(0.3);
    EXPECT_NEAR(picker->square()->hue, 0.3f, 1e-5f);
}

TEST_F(Picker, ASquareWithNoAreaIgnoresPresses) {
    ColourPicker* picker = make_picker();
    // With zero width a press has no fraction across the square, so no saturation can be worked
    // out. The event is delivered straight to the square with its local point filled in by hand,
    // so the outcome does not hang on hit testing.
    picker->square()->set_bounds(0, 0, 0, 300);
    frame();
    InputEvent down = pointer(InputType::PointerDown, {0, 10});
    down.local = {0, 10};
    picker->square()->deliver(down);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(picker->current_color, Color::white());
}

}  // namespace
}  // namespace pt
