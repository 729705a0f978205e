/*
 * Keeps a numeric range and an editable text field in step. The buttons and the typed text both go
 * through set_value(), and refresh_text() then writes the resulting value back with its decimals
 * and suffix. The child pointers must be set before _wire() can connect anything, in the
 * constructor or, for a copy, in on_ready().
 */
#include "engine/ui/spin_box.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pt {

SpinBox::SpinBox(std::string name) : Range(std::move(name)) {
    set_mouse_filter(MouseFilter::Pass);
    _field = make<LineEdit>("LineEdit");
    _field->align = HAlign::Center;
    _up = make<Button>("Up", "+");
    _down = make<Button>("Down", "-");
    _wire();
    refresh_text();
}

SpinBox::SpinBox(const SpinBox& o) : Range(o) {
    suffix = o.suffix;
    decimals = o.decimals;
}

void SpinBox::on_ready() {
    if (!_field) _field = dynamic_cast<LineEdit*>(find_child("LineEdit"));
    if (!_up) _up = dynamic_cast<Button*>(find_child("Up"));
    if (!_down) _down = dynamic_cast<Button*>(find_child("Down"));
    _wire();
}

void SpinBox::_wire() {
    // Wiring happens once, and only when all three children exist; a second round of connections
    // would make one press step twice.
    if (_wired || !_field || !_up || !_down) return;
    _wired = true;
    _up->pressed.connect(this, [this] {
        set_value(value() + (step > 0 ? step : 1));
        refresh_text();
    });
    _down->pressed.connect(this, [this] {
        set_value(value() - (step > 0 ? step : 1));
        refresh_text();
    });
    _field->text_submitted.connect(this, [this](const std::string& t) { _apply_text(t); });
    _field->focus_exited.connect(this, [this] { _apply_text(_field->text()); });
    value_changed.connect(this, [this](double) { refresh_text(); });
}

void SpinBox::_apply_text(const std::string& t) {
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // strtod stops at the first foreign character, so "12 kg" gives 12. Text without a number,
    // infinity and NaN leave the value alone, and the refresh below restores the field.
    if (end != t.c_str() && std::isfinite(v)) set_value(v);
    refresh_text();
}

void SpinBox::refresh_text() {
    if (!_field) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value());
    _field->set_text(std::string(buf) + suffix);
}

Vector2 SpinBox::_content_min_size() const {
    if (!_field || !_up || !_down) return {};
    const Vector2 f = _field->combined_min_size(), u = _up->combined_min_size(),
                  d = _down->combined_min_size();
    return {f.x + u.x + d.x + 12, std::max({f.y, u.y, d.y})};
}

void SpinBox::_layout_children() {
    if (!_field || !_up || !_down) return;
    const float h = size().y;
    // Both buttons share this width, at least square: at 200 by 40 with a 30 unit minimum, bw is
    // 40 and the field gets 108.
    const float bw = std::max(_up->combined_min_size().x, h);
    fit_child_in_rect(*_down, RectF(0, 0, bw, h));
    fit_child_in_rect(*_field, RectF(bw + 6, 0, size().x - 2 * bw - 12, h));
    fit_child_in_rect(*_up, RectF(size().x - bw, 0, bw, h));
}

}  // namespace pt
