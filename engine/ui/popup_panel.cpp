/*
 * Shows a panel over a dim and closes it on a press outside it or on the cancel action. Opening
 * puts the pop-up on a stack shared by the whole program and starts listening for cancel; closing,
 * leaving the tree or destruction undoes both. The stack decides which open pop-up answers a
 * cancel. Presses on the panel arrive through its gui_input signal and may drag it, while those
 * that reach the pop-up itself count as presses on the dim.
 */
#include "engine/ui/popup_panel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {

namespace {
// Open pop-ups, the topmost last. The weak pointer tells whether an entry's pop-up still lives, so
// a raw pointer is never followed on trust.
std::vector<std::pair<PopupPanel*, std::weak_ptr<const void>>>& popup_stack() {
    static std::vector<std::pair<PopupPanel*, std::weak_ptr<const void>>> s;
    return s;
}
void stack_remove(PopupPanel* p) {
    auto& s = popup_stack();
    std::erase_if(s, [p](const auto& e) { return e.first == p || e.second.expired(); });
}
}  // namespace

PopupPanel::PopupPanel(std::string name, std::string box_name)
    : Control(std::move(name)), dim(Theme::current().colour("popup.dim")) {
    set_preset(LayoutPreset::FullRect);
    hide();
    _panel = make<PanelContainer>("Panel", std::move(box_name));
    _wire_panel();
}

// The panel pointer and the wired flag keep their defaults here, as the source's panel belongs to
// the source. on_ready finds the copy's own panel by name and connects it.
PopupPanel::PopupPanel(const PopupPanel& o) : Control(o) {
    dim = o.dim;
    close_on_dim = o.close_on_dim;
    close_on_cancel = o.close_on_cancel;
    draggable = o.draggable;
}

PopupPanel::~PopupPanel() {
    _listen(false);
    stack_remove(this);
}

void PopupPanel::on_ready() {
    if (!_panel) _panel = dynamic_cast<PanelContainer*>(get_node("Panel"));
    _wire_panel();
    if (visible()) _listen(true);
}

void PopupPanel::on_exit_tree() {
    _listen(false);
    stack_remove(this);
    _dragging = false;
}

void PopupPanel::_wire_panel() {
    // Both the constructor and on_ready come here; the flag keeps the drag handler from being
    // connected twice.
    if (_panel_wired || !_panel) return;
    _panel_wired = true;
    _panel->gui_input.connect(this, [this](InputEvent& ev) {
        if (!draggable) return;
        switch (ev.type) {
            case InputType::PointerDown:
                if (ev.button != PointerButton::Left) return;
                _dragging = true;
                _drag_last = ev.position;
                ev.handled = true;
                break;
            case InputType::PointerMove: {
                if (!_dragging) return;
                // Both points are converted before subtracting, so the step is in local units even
                // when the pop-up is scaled.
                const Vector2 d = screen_to_local(ev.position) - screen_to_local(_drag_last);
                _drag_last = ev.position;
                // Keep the whole panel inside this (screen-sized) rectangle.
                const RectF r = _panel->rect();
                Vector2 to = r.position + d;
                // In a width of 800 a panel of 300 may sit at x from 0 to 500. For a panel wider
                // than the pop-up the inner max keeps the upper bound at 0, since clamp needs low
                // <= high.
                to.x = std::clamp(to.x, 0.0f, std::max(0.0f, size().x - r.size.x));
                to.y = std::clamp(to.y, 0.0f, std::max(0.0f, size().y - r.size.y));
                _panel_pos = to;
                // From now on _layout_children keeps this position instead of centring the panel
                // again.
                _moved = true;
                fit_child_in_rect(*_panel, RectF(to, r.size));
                ev.handled = true;
                break;
            }
            case InputType::PointerUp:
            case InputType::PointerCancel:
                if (_dragging) ev.handled = true;
                _dragging = false;
                break;
            default:
                break;
        }
    });
}

void PopupPanel::_listen(bool on) {
    if (!on) {
        _cancel.stop();
        return;
    }
    _cancel.listen(*this, [this](InputEvent& ev) {
        if (!ev.is_action(Action::Cancel) || ev.handled || !close_on_cancel || !is_open()) return;
        auto& s = popup_stack();
        std::erase_if(s, [](const auto& e) { return e.second.expired(); });
        // An empty stack passes, so a pop-up that was already visible in on_ready, without open(),
        // can still be cancelled.
        if (!s.empty() && s.back().first != this) return;  // the topmost closes first
        ev.handled = true;
        close();
    });
}

void PopupPanel::open() {
    _opened_frame = tree() ? tree()->frame_number() : 0;
    show();
    if (Node* p = parent()) p->move_child(this, int(p->child_count()) - 1);
    // Removing first means that opening again moves the entry to the top rather than adding a
    // second one.
    stack_remove(this);
    popup_stack().emplace_back(this, life_token());
    _listen(true);
    opened.emit();
}

void PopupPanel::close() {
    // A second close() does nothing, so `closed` fires once per closing. It fires last, when the
    // pop-up is already hidden and off the stack, which lets a handler open it again.
    if (!visible()) return;
    hide();
    _dragging = false;
    _listen(false);
    stack_remove(this);
    closed.emit();
}

void PopupPanel::_layout_children() {
    Control::_layout_children();
    if (!_panel) return;
    const Vector2 m = _panel->combined_min_size();
    const Vector2 centred{std::floor((size().x - m.x) / 2), std::floor((size().y - m.y) / 2)};
    fit_child_in_rect(*_panel, RectF(_moved ? _panel_pos : centred, m));
}

void PopupPanel::set_panel_position(Vector2 p) {
    _panel_pos = p;
    _moved = true;
}

bool PopupPanel::_input(InputEvent& ev) {
    if (ev.type == InputType::PointerDown) {
        // The press that opened the pop-up may reach it in the same frame; it is consumed but does
        // not close.
        const bool same_frame = tree() && tree()->frame_number() == _opened_frame;
        if (close_on_dim && !same_frame) close();
        return true;
    }
    return ev.is_pointer() || ev.type == InputType::Wheel;
}

void PopupPanel::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    if (dim.a > 0) p.draw_rect(xf, local_rect(), dim * m);
}

}  // namespace pt
