/*
 * Draws a busy spinner and tap ripples through one full-rect control that ignores the mouse. Calls
 * and presses only change the spinner or ripple state and switch processing on; on_process then
 * advances both and switches processing off again once neither needs more frames. Drawing reads
 * the same state and changes none of it.
 */
#include "game/shell/ui_overlay.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/painter.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/ui_input.hpp"

#include <cmath>
#include <numbers>

namespace pt {

UIOverlay::UIOverlay() : CanvasLayer("UIOverlay", LAYER) {
    _feedback = make<CustomDraw>("Feedback", [this](Painter& p, const Transform2D& xf,
                                                    const Control& c) { _draw(p, xf, c); });
    _feedback->set_preset(LayoutPreset::FullRect);
    _feedback->set_mouse_filter(MouseFilter::Ignore);
}

void UIOverlay::on_enter_tree() {
    set_layer(LAYER);
    listen_input();
}

// The flag is set only once a router was found, so a call made too early can be repeated, while a
// repeat after success does not connect twice and leave two ripples per press.
void UIOverlay::listen_input() {
    if (_listening) return;
    if (UiInput* input = UiInput::of(tree())) {
        input->before_controls_done.connect(this, [this](const InputEvent& e) { _on_input(e); });
        _listening = true;
    }
}

std::int64_t UIOverlay::_now_ms() const {
    return tree() ? std::int64_t(std::llround(tree()->time() * 1000.0)) : 0;
}

void UIOverlay::show_loading() {
    _spinner.show(_now_ms());
    set_process(true);
}

void UIOverlay::hide_loading() {
    _spinner.hide();
    // Hiding needs frames too: on_process keeps advancing the spinner until it reports idle, then
    // stops itself.
    set_process(true);
}

void UIOverlay::clear_loading() {
    _spinner.clear();
    set_process(true);
}

void UIOverlay::_on_input(const InputEvent& event) {
    if (event.handled || event.type != InputType::PointerDown) return;
    // A touch counts whatever its button value; otherwise only the left button does.
    if (!event.touch && event.button != PointerButton::Left) return;
    _ripples.add(event.position);
    set_process(true);
}

void UIOverlay::on_process(double delta) {
    const std::int64_t now = _now_ms();
    _spinner.advance(delta, now);
    _ripples.advance(delta);
    if (_ripples.empty() && _spinner.idle(now)) set_process(false);
}

void UIOverlay::_draw(Painter& painter, const Transform2D& xf, const Control& surface) const {
    constexpr float TURN = float(2.0 * std::numbers::pi);
    for (const TapRipple& ripple : _ripples.list()) {
        const TapRipple::Look look = ripple.look();
        Color ring = ACCENT;
        ring.a = look.opacity;
        painter.draw_arc(xf, ripple.pos, look.radius, 0, TURN, ring, look.width);
        Color inner = Color::white();
        inner.a = 0.75f * look.opacity;
        // The radius is held at 1 or more: a ring of radius 5 and width 7 would otherwise give -2.
        painter.draw_arc(xf, ripple.pos, std::max(look.radius - look.width, 1.0f), 0, TURN, inner,
                         look.width * 0.5f);
    }
    const float opacity = _spinner.opacity();
    if (opacity <= 0.001f) return;
    const Vector2 centre = surface.size() * 0.5f;
    Color track = INK;
    track.a = 0.18f * opacity;
    painter.draw_arc(xf, centre, SPIN_RADIUS, 0, TURN, track, SPIN_WIDTH);
    Color arc = ACCENT;
    arc.a = opacity;
    const float start = float(_spinner.phase());
    // SWEEP is a share of a full turn, hence the factor TURN, while the phase is used as an angle
    // directly.
    painter.draw_arc(xf, centre, SPIN_RADIUS, start, start + float(BusySpinner::SWEEP) * TURN, arc,
                     SPIN_WIDTH);
}

}  // namespace pt
