/*
 * Holds a number between two limits and offers sliders, progress bars and scroll bars to show or
 * change it. Range owns the value, and each write to it goes through _clamped. Widgets turn a
 * pointer position into a value or a ratio and store it with set_value or set_ratio, which emit
 * value_changed; drawing goes the other way, from ratio() to a position. The limits are plain
 * fields, so changing one directly leaves the stored value as it was until the next write.
 */
#include "engine/ui/range.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pt {

double Range::_clamped(double v) const {
    // NaN would pass through clamp unchanged, and infinities would upset the snapping, so both
    // become the minimum.
    if (!std::isfinite(v)) v = min_value;
    // Steps count from the minimum, not from zero: with a minimum of 1 and a step of 5, 8 becomes
    // 1 + round(1.4) * 5 = 6.
    if (step > 0) v = min_value + std::round((v - min_value) / step) * step;
    // The page comes off the top, so a scroll offset stops when the last page shows. A page larger
    // than the range leaves only the minimum.
    const double hi = std::max(min_value, max_value - page);
    // Clamping after snapping keeps the limit reachable off the grid: for 0 to 10 in steps of 4,
    // 10 snaps to 12 and comes back to 10.
    return std::clamp(v, min_value, hi);
}

void Range::set_value(double v) {
    v = _clamped(v);
    // Stopping here on an equal value also ends the loop when two controls set each other from
    // value_changed.
    if (v == _value) return;
    _value = v;
    value_changed.emit(v);
}

void Range::set_value_no_signal(double v) {
    _value = _clamped(v);
}

void Range::set_range(double lo, double hi, double step_) {
    min_value = lo;
    max_value = std::max(lo, hi);
    step = step_;
    // The old value is fitted to the new limits without a signal; a caller that needs to react
    // must read value() afterwards.
    _value = _clamped(_value);
}

double Range::ratio() const {
    const double span = max_value - page - min_value;
    // With nothing to move through, the ratio is 0 rather than a division by zero.
    return span > 0 ? (_value - min_value) / span : 0.0;
}

void Range::set_ratio(double r) {
    // The result is still snapped by set_value, so ratio() may differ from r afterwards. For 0 to
    // 100 with a page of 20, 0.5 gives 40.
    set_value(min_value + std::clamp(r, 0.0, 1.0) * (max_value - page - min_value));
}

void draw_gradient(Painter& p, const Transform2D& xf, const RectF& r,
                   const std::vector<GradientStop>& stops, bool vertical) {
    if (stops.empty()) return;
    if (stops.size() == 1) {
        p.draw_rect(xf, r, stops[0].colour);
        return;
    }
    std::vector<DrawVertex> v;
    std::vector<std::uint32_t> idx;
    auto vert = [&](Vector2 at, const Color& c) {
        v.push_back({at.x, at.y, 0, 0, c.r, c.g, c.b, c.a});
    };
    for (const GradientStop& s : stops) {
        // Stops are used in list order, not sorted. The strip runs from the first stop to the
        // last, so stops at 0.25 and 0.75 paint only the middle half.
        const float t = std::clamp(s.at, 0.0f, 1.0f);
        if (vertical) {
            const float y = r.position.y + r.size.y * t;
            vert({r.position.x, y}, s.colour);
            vert({r.end().x, y}, s.colour);
        } else {
            const float x = r.position.x + r.size.x * t;
            vert({x, r.position.y}, s.colour);
            vert({x, r.end().y}, s.colour);
        }
    }
    for (std::uint32_t i = 0; i + 1 < stops.size(); ++i) {
        // Stop i owns vertices 2i and 2i + 1, one on each long edge. Two triangles join them to
        // the next pair, and the colours blend between.
        const std::uint32_t a = i * 2;
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    p.draw_triangles(xf, v, idx);
}

void GradientRect::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    // Tints a copy, so that repeated draws do not darken the stored stops.
    std::vector<GradientStop> t = stops;
    for (auto& s : t) s.colour = s.colour * m;
    draw_gradient(p, xf, local_rect(), t, vertical);
}

Slider::Slider(std::string name, bool vert) : Range(std::move(name)), vertical(vert) {
    set_focus_mode(FocusMode::Click);
    set_cursor_shape(CursorShape::PointingHand);
    // Range's default step of 1 would leave a 0 to 1 slider with just its two ends.
    step = 0;
    max_value = 1;
}

double Slider::_value_at(Vector2 local) const {
    const float g = size_value("slider.grabber_size", 32);
    // The grabber's centre travels from half a grabber inside one end to half inside the other. At
    // a width of 232 and a grabber of 32, len is 200 and x = 66 gives (66 - 16) / 200 = 0.25. The
    // track in _draw uses the same inset, so the grabber sits under the pointer.
    const float len = (vertical ? size().y : size().x) - g;
    if (len <= 0) return min_value;
    float t = ((vertical ? local.y : local.x) - g / 2) / len;
    // Local y grows downwards, but the maximum is at the top.
    if (vertical) t = 1 - t;
    return min_value + double(std::clamp(t, 0.0f, 1.0f)) * (max_value - min_value);
}

bool Slider::_input(InputEvent& ev) {
    if (disabled()) return ev.is_pointer();
    switch (ev.type) {
        case InputType::PointerDown:
            if (ev.button != PointerButton::Left) return false;
            _dragging = true;
            // Saved before the press moves the value, so drag_ended also reports a change made by
            // the jump alone.
            _drag_start_value = value();
            drag_started.emit();
            set_value(_value_at(ev.local));
            return true;
        case InputType::PointerMove:
            if (!_dragging) return false;
            set_value(_value_at(ev.local));
            return true;
        case InputType::PointerUp:
        case InputType::PointerCancel:
            if (!_dragging) return false;
            _dragging = false;
            drag_ended.emit(value() != _drag_start_value);
            return true;
        default:
            return false;
    }
}

Vector2 Slider::_content_min_size() const {
    const float g = size_value("slider.grabber_size", 32);
    // Twice the grabber along the track leaves it one grabber length of travel.
    return vertical ? Vector2{g, g * 2} : Vector2{g * 2, g};
}

void Slider::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    const float g = size_value("slider.grabber_size", 32);
    // A gradient fills the slider's whole thickness; the theme's track is a thinner bar, centred.
    const float th =
        gradient.empty() ? size_value("slider.track_height", 16) : (vertical ? size().x : size().y);
    const float r = float(ratio());
    RectF track, fill;
    Vector2 centre;
    if (vertical) {
        track = RectF(std::floor((size().x - th) / 2), g / 2, th, size().y - g);
        const float y = track.position.y + track.size.y * (1 - r);
        // A vertical fill hangs from the value down to the bottom end, as the minimum is there.
        fill = RectF(track.position.x, y, th, track.end().y - y);
        centre = {size().x / 2, y};
    } else {
        track = RectF(g / 2, std::floor((size().y - th) / 2), size().x - g, th);
        const float x = track.position.x + track.size.x * r;
        fill = RectF(track.position, {x - track.position.x, th});
        centre = {x, size().y / 2};
    }
    if (!gradient.empty()) {
        std::vector<GradientStop> t = gradient;
        for (auto& s : t) s.colour = s.colour * m;
        draw_gradient(p, xf, track, t, vertical);
    } else {
        if (show_track) tinted(box("slider.track"), m).draw(p, xf, track);
        // At the minimum the fill has no length and its box is not drawn.
        if (show_fill && fill.size.x > 0 && fill.size.y > 0)
            tinted(box("slider.fill"), m).draw(p, xf, fill);
    }
    if (show_grabber) {
        const Color dim = disabled() ? Color(1, 1, 1, 0.5f) : Color::white();
        tinted(box("slider.grabber"), m * dim)
            .draw(p, xf, RectF(centre - Vector2{g / 2, g / 2}, {g, g}));
    }
}

ProgressBar::ProgressBar(std::string name) : Range(std::move(name)) {
    set_mouse_filter(MouseFilter::Ignore);
    step = 0;
}

Vector2 ProgressBar::_content_min_size() const {
    return {40, 28};
}

void ProgressBar::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    tinted(box("progress.bg"), m).draw(p, xf, local_rect());
    const float w = size().x * float(ratio());
    if (w > 0) tinted(box("progress.fill"), m).draw(p, xf, RectF(0, 0, w, size().y));
    if (!show_percentage) return;
    char buf[16];
    // Rounded to the nearest whole number, so 99.6 percent already reads 100%.
    std::snprintf(buf, sizeof buf, "%d%%", int(std::lround(ratio() * 100)));
    TextStyle st;
    st.font = font();
    // The text follows the bar's height: 28 gives a size of 19, and low bars stop at 12.
    st.size = std::max(12, int(size().y * 0.7f));
    st.color = colour("progress.text");
    TextBox tb;
    tb.size = size();
    tb.halign = HAlign::Center;
    tb.valign = VAlign::Center;
    draw_text(p, xf, {}, layout_text(buf, st, tb), m);
}

ScrollBar::ScrollBar(std::string name, bool vert) : Range(std::move(name)), vertical(vert) {
    step = 0;
}

Vector2 ScrollBar::_content_min_size() const {
    const float t = size_value("scroll.thickness", 14);
    return vertical ? Vector2{t, t * 2} : Vector2{t * 2, t};
}

RectF ScrollBar::grabber_rect() const {
    const FlatBox& track = box("scroll.track");
    const RectF area = track.content_rect(local_rect());
    const double span = max_value - min_value;
    const float len = vertical ? area.size.y : area.size.x;
    // The grabber takes the page's share of the track: a page of 250 in 0 to 1000 on a 200 long
    // track gives 50.
    float glen = span > 0 ? float(page / span) * len : len;
    // At least 24 long, so that it can still be grabbed, but never longer than the track, which
    // also keeps clamp's bounds in order.
    glen = std::clamp(glen, std::min(len, 24.0f), len);
    // Only the rest of the track is travel. With the sizes above, a value of 375 has ratio 375 /
    // 750 = 0.5 and starts at 75.
    const float at = float(ratio()) * (len - glen);
    return vertical ? RectF(area.position.x, area.position.y + at, area.size.x, glen)
                    : RectF(area.position.x + at, area.position.y, glen, area.size.y);
}

bool ScrollBar::_input(InputEvent& ev) {
    const RectF g = grabber_rect();
    const float along = vertical ? ev.local.y : ev.local.x;
    const float gstart = vertical ? g.position.y : g.position.x;
    const float glen = vertical ? g.size.y : g.size.x;
    const RectF area = box("scroll.track").content_rect(local_rect());
    // The travel left beside the grabber. It is 0 when the grabber fills the track, hence the
    // checks before each division.
    const float len = (vertical ? area.size.y : area.size.x) - glen;
    const float origin = vertical ? area.position.y : area.position.x;
    switch (ev.type) {
        case InputType::PointerDown:
            if (ev.button != PointerButton::Left) return false;
            _dragging = true;
            if (along >= gstart && along < gstart + glen) {
                // Remembering where the grabber was held keeps it from jumping to the pointer on
                // the first move.
                _grab_offset = along - gstart;
            } else {
                // Half the length centres the grabber on the press: at 100 on that 200 long track,
                // (100 - 25) / 150 = 0.5. A drag can go on from there with the same offset.
                _grab_offset = glen / 2;  // a press on the track jumps there
                if (len > 0) set_ratio((along - origin - _grab_offset) / len);
            }
            return true;
        case InputType::PointerMove:
            if (!_dragging) return false;
            if (len > 0) set_ratio((along - origin - _grab_offset) / len);
            return true;
        case InputType::PointerUp:
        case InputType::PointerCancel:
            _dragging = false;
            return true;
        default:
            return false;
    }
}

void ScrollBar::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    tinted(box("scroll.track"), m).draw(p, xf, local_rect());
    // The highlight stays during a drag even when the pointer has left the bar.
    const bool hot = _dragging || is_hovered();
    tinted(box(hot ? "scroll.grabber_hover" : "scroll.grabber"), m).draw(p, xf, grabber_rect());
}

}  // namespace pt
