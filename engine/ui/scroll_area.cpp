/*
 * Scrolls one content control inside a clipped window by placing it at minus the scroll offset.
 * The wheel, drags, bar signals and ensure_visible() end in set_scroll(), which clamps the offset,
 * moves the content and writes the offset back to the bars without a signal, so no loop arises. A
 * left press is recorded first; a move past the dead zone turns it into a drag, which follows the
 * pointer until the release. Layout sizes the content and the bars, then clamps the offset again
 * because the range may have shrunk.
 */
#include "engine/ui/scroll_area.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

namespace {
constexpr const char* VBAR = "_VScrollBar";
constexpr const char* HBAR = "_HScrollBar";
}  // namespace

ScrollArea::ScrollArea(std::string name) : Control(std::move(name)) {
    set_clip_contents(true);
    _vbar = make<ScrollBar>(VBAR, true);
    _hbar = make<ScrollBar>(HBAR, false);
    _vbar->hide();
    _hbar->hide();
    _vbar->value_changed.connect([this](double v) { set_scroll({_scroll.x, float(v)}); });
    _hbar->value_changed.connect([this](double v) { set_scroll({float(v), _scroll.y}); });
}

// The bars, the offset and a press in progress are not copied; the bar pointers stay null until
// on_ready() finds the bars by name.
ScrollArea::ScrollArea(const ScrollArea& o) : Control(o) {
    horizontal = o.horizontal;
    vertical = o.vertical;
    drag_dead_zone = o.drag_dead_zone;
    wheel_step = o.wheel_step;
    drag_to_scroll = o.drag_to_scroll;
}

void ScrollArea::on_ready() {
    // A copy gets its bars from the copied children; find them again.
    if (!_vbar && (_vbar = dynamic_cast<ScrollBar*>(find_child(VBAR))))
        _vbar->value_changed.connect(this, [this](double v) { set_scroll({_scroll.x, float(v)}); });
    if (!_hbar && (_hbar = dynamic_cast<ScrollBar*>(find_child(HBAR))))
        _hbar->value_changed.connect(this, [this](double v) { set_scroll({float(v), _scroll.y}); });
}

Control* ScrollArea::content() const {
    for (const auto& ch : children()) {
        auto* c = ch->as_control();
        // The bars are children too, so they are passed over, as is a child awaiting deletion,
        // which lets its replacement count as the content at once.
        if (c && c != _vbar && c != _hbar && !c->is_queued_for_deletion()) return c;
    }
    return nullptr;
}

Vector2 ScrollArea::_content_min_size() const {
    Control* c = content();
    if (!c) return {};
    const Vector2 m = c->combined_min_size();
    // An axis that cannot scroll has to fit the content's full minimum; a scrolling axis asks for
    // 0, so the area may be smaller than what it holds.
    return {horizontal == BarMode::Disabled ? m.x : 0.0f,
            vertical == BarMode::Disabled ? m.y : 0.0f};
}

Vector2 ScrollArea::max_scroll() const {
    Control* c = content();
    if (!c) return {};
    return {std::max(0.0f, c->size().x - size().x), std::max(0.0f, c->size().y - size().y)};
}

void ScrollArea::set_scroll(Vector2 s) {
    const Vector2 mx = max_scroll();
    _scroll = {std::clamp(s.x, 0.0f, mx.x), std::clamp(s.y, 0.0f, mx.y)};
    if (Control* c = content()) fit_child_in_rect(*c, RectF(-_scroll, c->size()));
    if (_vbar) _vbar->set_value_no_signal(_scroll.y);
    if (_hbar) _hbar->set_value_no_signal(_scroll.x);
}

void ScrollArea::ensure_visible(const Control& target) {
    Control* c = content();
    if (!c) return;
    const Transform2D to_content = c->global_transform().inverse() * target.global_transform();
    const Vector2 top = to_content.apply({}), bottom = to_content.apply(target.size());
    Vector2 s = _scroll;
    // The far edge is tested first so that the near edge wins for a target larger than the view.
    // With a view 400 high at scroll 0, a target from 500 to 1000 gives 600, then 500, which shows
    // its top.
    if (bottom.y > s.y + size().y) s.y = bottom.y - size().y;
    if (top.y < s.y) s.y = top.y;
    if (bottom.x > s.x + size().x) s.x = bottom.x - size().x;
    if (top.x < s.x) s.x = top.x;
    set_scroll(s);
}

void ScrollArea::_layout_children() {
    Control* c = content();
    const float t = size_value("scroll.thickness", 14);
    Vector2 need = c ? c->combined_min_size() : Vector2{};
    const bool h_on = horizontal != BarMode::Disabled;
    const bool v_on = vertical != BarMode::Disabled;
    // A shown bar takes its room from the content's side, so it never covers a child.
    auto shows = [](BarMode m, float need_len, float view) {
        return m == BarMode::Always || (m == BarMode::Auto && need_len > view);
    };
    const float room_x = size().x - (shows(vertical, need.y, size().y) ? t : 0.0f);
    const float room_y = size().y - (shows(horizontal, need.x, size().x) ? t : 0.0f);
    // A scrolling axis takes the larger of need and room, a disabled one exactly the room. In a
    // 300 by 400 area that scrolls only vertically, content needing 1000 in height gets 286 by
    // 1000 beside a 14 unit bar.
    const Vector2 csize{h_on ? std::max(need.x, room_x) : room_x,
                        v_on ? std::max(need.y, room_y) : room_y};
    // The bars stay the last children: drawn over the content and hit before it.
    for (ScrollBar* bar : {_vbar, _hbar})
        if (bar && bar->index_in_parent() < int(child_count()) - 2)
            move_child(bar, int(child_count()) - 1);
    if (c) fit_child_in_rect(*c, RectF(-_scroll, csize));
    // max_scroll() reads the content's size, so the fit above comes first and the fit below
    // applies the clamped offset. If the content shrinks from 1000 to 700 in a 400 view, an offset
    // of 600 drops to 300.
    const Vector2 mx = max_scroll();
    _scroll = {std::clamp(_scroll.x, 0.0f, mx.x), std::clamp(_scroll.y, 0.0f, mx.y)};
    if (c) fit_child_in_rect(*c, RectF(-_scroll, csize));

    auto place = [&](ScrollBar* bar, BarMode mode, float content_len, float view_len, bool vert) {
        if (!bar) return;
        const bool show = shows(mode, content_len, view_len);
        bar->set_visible(show);
        bar->set_range(0, content_len, 0);
        bar->page = view_len;
        bar->set_value_no_signal(vert ? _scroll.y : _scroll.x);
        const RectF r =
            vert ? RectF(size().x - t, 0, t, size().y) : RectF(0, size().y - t, size().x, t);
        fit_child_in_rect(*bar, r);
    };
    place(_vbar, vertical, csize.y, room_y, true);
    place(_hbar, horizontal, csize.x, room_x, false);
}

// With vertical scrolling only, a move of (40, 10) counts as 10 and stays inside a dead zone of
// 24, so a sideways swipe does not start a drag.
bool ScrollArea::_past_dead_zone(Vector2 screen) const {
    const Vector2 d = screen - _press_at;
    const Vector2 mx = max_scroll();
    // Only a movement the area can scroll along counts.
    const float along = std::hypot(mx.x > 0 ? d.x : 0.0f, mx.y > 0 ? d.y : 0.0f);
    return along > drag_dead_zone;
}

void ScrollArea::_drag_to(Vector2 screen) {
    // Screen units to this area's units (it may be scaled).
    const Vector2 d = screen_to_local(screen) - screen_to_local(_press_at);
    // Measured from the press, not from the last move: a press at scroll 100 dragged up by 60
    // gives 160.
    set_scroll(_press_scroll - d);
}

void ScrollArea::_end_drag() {
    const bool was = _dragging;
    _pressing = false;
    _dragging = false;
    // The flags are cleared before this, so handlers see no drag, and a second call for the same
    // release emits nothing.
    if (was) scroll_ended.emit();
}

void ScrollArea::_begin_press(const InputEvent& ev) {
    _pressing = ev.button == PointerButton::Left;
    _dragging = false;
    _press_at = ev.position;
    _press_scroll = _scroll;
}

bool ScrollArea::_start_drag_if_far(Vector2 screen) {
    if (!_pressing || _dragging || !_past_dead_zone(screen)) return false;
    _dragging = true;
    scroll_started.emit();
    return true;
}

bool ScrollArea::_intercept(InputEvent& ev) {
    if (!drag_to_scroll) return false;
    switch (ev.type) {
        case InputType::PointerDown:
            _begin_press(ev);
            return false;
        case InputType::PointerMove:
            return _start_drag_if_far(ev.position);
        case InputType::PointerUp:
        case InputType::PointerCancel:
            _end_drag();
            return false;
        default:
            return false;
    }
}

bool ScrollArea::_input(InputEvent& ev) {
    switch (ev.type) {
        case InputType::Wheel: {
            const Vector2 mx = max_scroll();
            // With no range on either axis the wheel is reported as unhandled.
            if (mx.x <= 0 && mx.y <= 0) return false;
            Vector2 s = _scroll;
            if (mx.y > 0) {
                s.y -= ev.wheel.y * wheel_step;
                s.x += ev.wheel.x * wheel_step;
            } else {
                s.x -= (ev.wheel.y + ev.wheel.x) * wheel_step;
            }
            set_scroll(s);
            return true;
        }
        case InputType::PointerDown:
            if (drag_to_scroll) _begin_press(ev);
            return true;
        case InputType::PointerMove:
            _start_drag_if_far(ev.position);
            if (_dragging) _drag_to(ev.position);
            return _pressing;
        case InputType::PointerUp:
        case InputType::PointerCancel: {
            const bool was = _pressing;
            _end_drag();
            return was;
        }
        default:
            return false;
    }
}

}  // namespace pt
