#pragma once

#include <vector>

#include "engine/ui/control.hpp"

namespace pt {

// A value between a minimum and a maximum, snapped to a step (0: no snapping).
class Range : public Control {
    PT_NODE_COPY(Range)
public:
    explicit Range(std::string name = {}) : Control(std::move(name)) {}

    double min_value = 0;
    double max_value = 100;
    double step = 1;
    double page = 0;  // the part shown at once (scroll bars)

    double value() const { return _value; }
    // Clamps and snaps; emits `value_changed` when the value changes.
    void set_value(double v);
    // The same, without telling anyone: for showing a value the program chose.
    void set_value_no_signal(double v);
    void set_range(double lo, double hi, double step_ = 1);
    // 0 at the minimum, 1 at the maximum (less the page).
    double ratio() const;
    void set_ratio(double r);
    UiKind kind() const override { return UiKind::Range; }

    Signal<double> value_changed;

protected:
    double _clamped(double v) const;

private:
    double _value = 0;
};

struct GradientStop {
    float at;  // 0 .. 1 along the track
    Color colour;
};

// Draws a strip of colour stops from left to right (or top to bottom).
void draw_gradient(Painter& p, const Transform2D& xf, const RectF& r,
                   const std::vector<GradientStop>& stops, bool vertical = false);

// A strip showing colour stops, for the backgrounds of sliders (hue, saturation, alpha).
class GradientRect : public Control {
    PT_NODE_COPY(GradientRect)
public:
    explicit GradientRect(std::string name = {}, std::vector<GradientStop> stops = {})
        : Control(std::move(name)), stops(std::move(stops)) {
        set_mouse_filter(MouseFilter::Pass);
    }
    std::vector<GradientStop> stops;
    bool vertical = false;

protected:
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

// A slider: a press on the track jumps to that point, a drag follows the pointer. The track
// may show a gradient strip instead of the theme's track look.
class Slider : public Range {
    PT_NODE_COPY(Slider)
public:
    explicit Slider(std::string name = {}, bool vertical = false);

    bool vertical;
    std::vector<GradientStop> gradient;  // empty: the theme's track
    bool show_track = true;
    bool show_fill = true;
    bool show_grabber = true;

    bool is_dragging() const { return _dragging; }
    Signal<> drag_started;
    Signal<bool> drag_ended;  // whether the value changed during the drag

protected:
    bool _input(InputEvent& ev) override;
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
    bool _keeps_pointer() const override { return _dragging; }

private:
    double _value_at(Vector2 local) const;
    bool _dragging = false;
    double _drag_start_value = 0;
};

class ProgressBar : public Range {
    PT_NODE_COPY(ProgressBar)
public:
    explicit ProgressBar(std::string name = {});
    bool show_percentage = true;

protected:
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

// A scroll bar: `page` is the visible part, value the scroll offset.
class ScrollBar : public Range {
    PT_NODE_COPY(ScrollBar)
public:
    explicit ScrollBar(std::string name = {}, bool vertical = true);
    bool vertical;
    // The grabber's rectangle in local units.
    RectF grabber_rect() const;
    bool is_dragging() const { return _dragging; }

protected:
    bool _input(InputEvent& ev) override;
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
    bool _keeps_pointer() const override { return _dragging; }

private:
    bool _dragging = false;
    float _grab_offset = 0;
};

}  // namespace pt
