#pragma once

#include "engine/core/color.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

#include <memory>

namespace pt {

class GradientRect;
class Slider;

// The saturation/value square of the picker, drawn from its hue alone: the pure hue, white
// fading to clear from left to right over it, clear darkening to black from top to bottom over
// that. So the colour drawn at a point is exactly HSV(hue, x / width, 1 - y / height).
class ColourSquare : public Control {
    PT_NODE_COPY(ColourSquare)
public:
    explicit ColourSquare(std::string name = {});

    float hue = 0.0f;
    // A primary press, and every move while it is held, at a point in local units (not
    // clamped).
    Signal<Vector2> picked;

protected:
    bool _input(InputEvent& event) override;
    void _draw(Painter& p, const Transform2D& xf, const Color& modulate) override;
    bool _keeps_pointer() const override { return _held; }

private:
    bool _held = false;
};

// The hue, saturation, value and alpha picker: a square and four sliders over strips showing
// what each would give. It reports every colour the player makes through
// `final_color_selected` and shows one silently through `set_color`. Its children are found by
// name when it becomes ready, so a scene may lay them out its own way; `create` gives the
// standard layout.
class ColourPicker : public Control {
    PT_NODE_COPY(ColourPicker)
public:
    explicit ColourPicker(std::string name = {});

    // The picker with its square and four strips, `size` units big.
    static std::unique_ptr<ColourPicker> create(std::string name, Vector2 size = {420, 560});

    Color current_color = Color::white();
    Signal<Color> final_color_selected;

    // Shows the colour without reporting it; before the picker is ready the colour is kept and
    // the controls follow once it is.
    void set_color(const Color& colour);

    ColourSquare* square() const { return _square; }
    Slider* slider(int index) const { return _sliders[index]; }  // hue, sat, val, alpha

protected:
    void on_ready() override;

private:
    ColourPicker(const ColourPicker& other);

    void _on_slider_changed();
    void _on_square_picked(Vector2 local);
    void _show_controls();
    void _refresh_strips();
    void _place_cursor(float saturation, float value);

    ColourSquare* _square = nullptr;
    Control* _cursor = nullptr;
    Slider* _sliders[4] = {nullptr, nullptr, nullptr, nullptr};
    GradientRect* _strips[4] = {nullptr, nullptr, nullptr, nullptr};
    bool _ready = false;
};

}  // namespace pt
