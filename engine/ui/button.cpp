/*
 * Turns pointer and key events into button signals and draws the buttons. BaseButton tracks a
 * press in _held and a toggle in _pressed_state; _input updates them and calls _fire, which flips
 * the toggle if there is one and then emits pressed. draw_state folds both flags with disabled and
 * hover into one state, from which Button and PictureButton choose their look, while CheckBox
 * looks at the toggle and disabled flags directly.
 */
#include "engine/ui/button.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pt {

BaseButton::BaseButton(std::string name) : Control(std::move(name)) {
    set_focus_mode(FocusMode::Click);
    set_cursor_shape(CursorShape::PointingHand);
}

void BaseButton::set_disabled(bool d) {
    Control::set_disabled(d);
    // Ends a running press here, because _input no longer handles the release once the button is
    // disabled. _held is cleared before the signal, so a handler sees the press as over and
    // button_up is not emitted twice.
    if (d && _held) {
        _held = false;
        button_up.emit();
    }
}

// Works in local coordinates. A button 100 wide with a margin of 8 takes x from -8 up to, but not
// including, 108.
bool BaseButton::has_point(Vector2 p) const {
    return p.x >= -hit_margin.x && p.y >= -hit_margin.y && p.x < size().x + hit_margin.x &&
           p.y < size().y + hit_margin.y;
}

void BaseButton::set_pressed(bool on, bool silent) {
    // Setting the same state again emits nothing, which also stops a toggled handler that calls
    // back with the value it was given.
    if (on == _pressed_state) return;
    _pressed_state = on;
    if (!silent) toggled.emit(on);
}

// The order is the priority: disabled hides everything else, and a press or a toggle that is on
// hides hover. A held button looks pressed even while the pointer is outside it.
BaseButton::State BaseButton::draw_state() const {
    if (disabled()) return State::Disabled;
    if (_held || _pressed_state) return State::Pressed;
    if (is_hovered()) return State::Hover;
    return State::Normal;
}

void BaseButton::_fire() {
    // The toggle flips first, so toggled is emitted before pressed and a pressed handler reads the
    // new state.
    if (toggle_mode) set_pressed(!_pressed_state);
    pressed.emit();
}

bool BaseButton::_input(InputEvent& ev) {
    // A disabled button still answers true to pointer events, but false to keys.
    if (disabled()) return ev.is_pointer();
    switch (ev.type) {
        case InputType::PointerDown:
            if (ev.button != PointerButton::Left) return false;
            _held = true;
            button_down.emit();
            // With action_on_press the action comes right after button_down, and the release then
            // only emits button_up.
            if (action_on_press) _fire();
            return true;
        case InputType::PointerUp:
            // A release counts only when the press began on this button.
            if (!_held) return false;
            _held = false;
            button_up.emit();
            // Letting go outside the button, hit margin included, drops the action, so a user can
            // slide off to change their mind.
            if (!action_on_press && has_point(ev.local)) _fire();
            return true;
        case InputType::PointerCancel:
            // A cancelled press is closed with button_up but never fires.
            if (_held) {
                _held = false;
                button_up.emit();
            }
            return true;
        case InputType::PointerMove:
            return _held;
        case InputType::Key:
            // Repeats are ignored, so holding the key down fires once. A key press goes straight
            // to _fire, without _held, button_down or button_up.
            if (ev.pressed && !ev.repeat && has_focus() &&
                (ev.key == SDLK_RETURN || ev.key == SDLK_KP_ENTER || ev.key == SDLK_SPACE)) {
                _fire();
                return true;
            }
            return false;
        default:
            return false;
    }
}

Button::Button(std::string name, std::string t) : BaseButton(std::move(name)), text(std::move(t)) {}

TextStyle Button::_text_style() const {
    TextStyle st;
    st.font = font();
    st.size = font_size();
    st.color = colour(disabled() ? "button.text_disabled" : "button.text");
    st.outline = outline;
    st.outline_color = outline_colour ? *outline_colour : colour("label.outline");
    return st;
}

Vector2 Button::_content_min_size() const {
    // Uses the normal box in every state, so hovering or pressing does not change the minimum
    // size.
    const FlatBox& b = box(box_prefix + ".normal");
    Vector2 s{};
    if (!text.empty()) {
        const TextStyle st = _text_style();
        // The text is measured again only when the string, the font object or the font size
        // differs from the last measurement.
        if (text != _measured.text || st.font.get() != _measured.font ||
            st.size != _measured.size) {
            _measured = {text, st.font.get(), st.size, measure_text(text, st)};
        }
        s = _measured.result;
    }
    // Icon and text sit side by side: an icon of 24 by 24, a gap of 8 and text of 100 by 30 need
    // 132 by 30 before the box margins.
    if (icon) {
        s.x += float(icon->width()) + (text.empty() ? 0 : icon_gap);
        s.y = std::max(s.y, float(icon->height()));
    }
    return s + b.margin_size();
}

void Button::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    const char* state = "normal";
    switch (draw_state()) {
        case State::Disabled:
            state = "disabled";
            break;
        case State::Pressed:
            state = "pressed";
            break;
        case State::Hover:
            state = "hover";
            break;
        case State::Normal:
            break;
    }
    // A toggle that is on shows "checked" even when held or hovered, but "disabled" still wins.
    if (toggle_mode && is_pressed() && draw_state() != State::Disabled) state = "checked";
    const FlatBox& b = box(box_prefix + "." + state);
    tinted(b, m).draw(p, xf, local_rect());
    const RectF inner = b.content_rect(local_rect());
    TextBox tb;
    tb.size = inner.size;
    tb.halign = text_align;
    tb.valign = VAlign::Center;
    const TextLayout L = layout_text(text, _text_style(), tb);
    float x = inner.position.x;
    if (icon) {
        const float iw = float(icon->width()), ih = float(icon->height());
        const float total = iw + (text.empty() ? 0 : icon_gap + L.size.x);
        // Centres icon, gap and text as one group: with 200 of room and a total of 132, x moves by
        // 34. Rounding down keeps the offset whole.
        if (text_align == HAlign::Center) x += std::floor((inner.size.x - total) / 2);
        RectF r(x, inner.position.y + std::floor((inner.size.y - ih) / 2), iw, ih);
        p.draw_texture_rect(xf, r, icon, RectF(0, 0, iw, ih), m);
        if (!text.empty()) {
            TextLayout shifted = L;
            // Line offsets count from inner.position, which draw_text adds again, so it is taken
            // off here. With the icon 34 in, 24 wide and a gap of 8, each line starts at 66.
            for (auto& line : shifted.lines) line.left = x + iw + icon_gap - inner.position.x;
            draw_text(p, xf, inner.position, shifted, m);
        }
        return;
    }
    draw_text(p, xf, inner.position, L, m);
}

PictureButton::PictureButton(std::string name, TextureRef n)
    : BaseButton(std::move(name)), normal(std::move(n)) {}

// Asks for no room of its own, whatever the texture's size; the picture is fitted to the rectangle
// the control is given.
Vector2 PictureButton::_content_min_size() const {
    return {};
}

void PictureButton::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    TextureRef t = normal;
    Color tint = m;
    // A texture made for the state is used untinted; without one, disabled and pressed tint the
    // normal picture, while hover leaves it as it is.
    switch (draw_state()) {
        case State::Disabled:
            if (disabled_tex) {
                t = disabled_tex;
            } else {
                tint = tint * disabled_tint;
            }
            break;
        case State::Pressed:
            if (pressed_tex) {
                t = pressed_tex;
            } else {
                tint = tint * held_tint;
            }
            break;
        case State::Hover:
            if (hover) t = hover;
            break;
        case State::Normal:
            break;
    }
    draw_picture(p, xf, local_rect(), t, stretch, tint);
}

CheckBox::CheckBox(std::string name, std::string t)
    : BaseButton(std::move(name)), text(std::move(t)) {
    // Makes every _fire flip the tick.
    toggle_mode = true;
}

Vector2 CheckBox::_content_min_size() const {
    const float side = size_value("check.size", 36);
    TextStyle st;
    st.font = font();
    st.size = font_size();
    const Vector2 ts = text.empty() ? Vector2{} : measure_text(text, st);
    // With a side of 36 and text of 80 by 20 this gives 128 by 36. The gap of 12 must match the
    // one in _draw.
    return {side + (text.empty() ? 0 : 12 + ts.x), std::max(side, ts.y)};
}

void CheckBox::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    const float side = size_value("check.size", 36);
    const RectF r(0, std::floor((size().y - side) / 2), side, side);
    // Halves the alpha of icon, box, tick and text alike when disabled.
    const Color dim = disabled() ? Color(1, 1, 1, 0.5f) : Color::white();
    // A disabled, unticked box has a face of its own when one is given.
    const TextureRef icon = is_pressed()                            ? checked_icon
                            : disabled() && unchecked_disabled_icon ? unchecked_disabled_icon
                                                                    : unchecked_icon;
    if (icon) {
        draw_picture(p, xf, r, icon, StretchMode::KeepAspectCentered, m * dim);
    } else {
        // Without an icon for the current state, the box and tick are drawn by hand.
        tinted(box(is_pressed() ? "check.box_checked" : "check.box"), m * dim).draw(p, xf, r);
        if (is_pressed()) {
            const Vector2 o = r.position;
            // The points are fractions of the side, so the tick scales with the box: at 36 it runs
            // from (8.64, 18.72) through (15.48, 25.2) to (27.36, 10.8), 4.32 thick.
            const Vector2 pts[3] = {o + Vector2{side * 0.24f, side * 0.52f},
                                    o + Vector2{side * 0.43f, side * 0.7f},
                                    o + Vector2{side * 0.76f, side * 0.3f}};
            p.draw_polyline(xf, pts, colour("check.mark") * m * dim, side * 0.12f);
        }
    }
    if (text.empty()) return;
    TextStyle st;
    st.font = font();
    st.size = font_size();
    st.color = colour("check.text");
    TextBox tb;
    tb.size = {size().x - side - 12, size().y};
    tb.valign = VAlign::Center;
    draw_text(p, xf, {side + 12, 0}, layout_text(text, st, tb), m * dim);
}

}  // namespace pt
