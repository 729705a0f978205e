// The character popup, the typed value boxes, popup exclusivity and popup drags.
#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/studio/stage_pick.hpp"
#include "game/studio/studio_screen.hpp"
#include "game/studio/typed_value.hpp"

#include <cmath>
#include <numbers>

namespace pt {

namespace {

// Drives the character popup for the rig held in active_rig: step buttons and typed values change
// the rig, and _update_popup_values writes the result back into labels and edits. It also lays
// editable fields over the value readouts of the character and prop popups, notes which popup is
// being pressed, and closes or restores popups that exclude each other. The edits are made from
// the readout labels, so those must exist first, and seating them needs rows that already have a
// size. _popup_guard keeps the exclusivity handler from reacting to its own changes.
constexpr double DEG = std::numbers::pi / 180.0;

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character fall outside a to z and
// pass through, so "Zoé" becomes "ZOé" and stays valid.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// The value window of a row's art, as fractions of the row's rectangle.
constexpr float VALUE_BOX[4] = {0.342f, 0.4747f, 0.316f, 0.3976f};
// Pairs each readout label with the path of the row it sits in. The angle row is nested inside the
// scale row, and the edit for a label carries the label's name plus "Edit".
constexpr const char* VALUE_ROWS[2][2] = {{"ScaleValue", "AdjustPanel/ScaleBox"},
                                          {"AngleValue", "AdjustPanel/ScaleBox/ScaleBox"}};

}  // namespace

void StudioScreen::_wire_char_popup() {
    _connect("CharPopup/CloseBtn", [this] {
        // The popup is looked up at each press instead of being captured, so the handler holds no
        // pointer that could go stale.
        if (Control* p = _ui_child("CharPopup")) p->set_shown(false);
    });
    _connect("CharPopup/LockBtn", [this] { _on_lock(); });
    _connect("CharPopup/AdjustPanel/ScaleDown", [this] { _on_scale(-TypedValue::SCALE_STEP); });
    _connect("CharPopup/AdjustPanel/ScaleUp", [this] { _on_scale(TypedValue::SCALE_STEP); });
    _connect("CharPopup/AdjustPanel/RotateLeft", [this] { _on_rotate(-TypedValue::ROT_STEP); });
    _connect("CharPopup/AdjustPanel/RotateRight", [this] { _on_rotate(TypedValue::ROT_STEP); });
    _connect("CharPopup/FlipBtn", [this] { _on_flip(); });
    // The pose picker, the wardrobe and the chat popup come with their own parts; until their
    // popups exist the buttons say so.
    for (auto [button, popup] : {std::pair{"CharPopup/PoseBtn", "PosePopup"},
                                 std::pair{"CharPopup/WardrobeBtn", "WardrobePopup"},
                                 std::pair{"CharPopup/ChatBtn", "ChatPopup"}})
        if (!_ui_child(popup)) _services.bounce().set_unavailable(_ui_child(button));
}

void StudioScreen::_wire_popup_drags() {
    const std::pair<const char*, bool*> popups[] = {{"CharPopup", &_popup_dragging},
                                                    {"PosePopup", &_pose_popup_dragging},
                                                    {"WardrobePopup", &_wardrobe_popup_dragging},
                                                    {"ChatPopup", &_chat_popup_dragging},
                                                    {"TextPopup", &_text_popup_dragging},
                                                    {"PropPopup", &_prop_popup_dragging}};
    for (const auto& [name, flag_ptr] : popups) {
        // The handler outlives the popups array, so it captures a copy of the pointer. The bool
        // behind it is a member of the screen and remains reachable.
        bool* flag = flag_ptr;
        Control* popup = _ui_child(name);
        if (!popup) continue;
        _wiring.connect_node(
            popup, &Control::gui_input, std::string(name) + ":drag", *this, [flag](InputEvent& e) {
                // The flag goes up on a press and down on a release, for touch or the left button.
                // Other events leave it as it is, and the event is not marked as handled, so this
                // handler only observes.
                if ((e.type == InputType::PointerDown || e.type == InputType::PointerUp) &&
                    (e.touch || e.button == PointerButton::Left))
                    *flag = e.type == InputType::PointerDown;
            });
    }
}

void StudioScreen::_set_title(Node2D* rig) {
    auto* title = dynamic_cast<Label*>(_ui_child("CharPopup/Title"));
    if (!title || !rig) return;
    // A missing char_name reads as empty, and both cases show "CHARACTER".
    const std::string name = rig->key_or<std::string>("char_name", "");
    title->set_text(name.empty() ? "CHARACTER" : upper(name));
}

// The rig becomes active even when the popup does not exist, and a null rig clears the selection.
// The other handlers here act on active_rig, so this assignment decides what they change.
void StudioScreen::_open_char_popup(Node2D* rig) {
    active_rig = rig;
    Control* popup = _ui_child("CharPopup");
    if (!popup || !rig) return;
    _set_title(rig);
    if (Node* parent = popup->parent()) parent->move_child(popup, 1 << 30);
    popup->set_shown(true);
    for (const char* other : {"PosePopup", "WardrobePopup", "TextPopup"})
        if (Control* p = _ui_child(other)) p->set_shown(false);
    // Laid out before it is placed, because both branches below use the popup's size.
    popup->layout();
    // Until the popup has been moved it opens beside the rig. After that it keeps its own place,
    // pulled back inside the screen if needed.
    if (!_char_popup_moved) {
        _position_popup_near(rig);
    } else {
        const Vector2 to = _clamp_in_screen(*popup, {popup->offset(0), popup->offset(1)});
        // Right and bottom are rebuilt from the size, so moving does not stretch the popup: one of
        // 300 by 400 put at (100, 50) gets offsets 100, 50, 400 and 450.
        popup->set_offsets(to.x, to.y, to.x + popup->size().x, to.y + popup->size().y);
    }
    _update_popup_values();
}

void StudioScreen::_position_popup_near(Node2D* rig) {
    Control* popup = _ui_child("CharPopup");
    Control* ui = _ui();
    if (!popup || !ui || !rig || rig->is_queued_for_deletion()) return;
    const Vector2 size = popup->size();
    // The x scale goes in with its sign, which is negative for a rig mirrored by _on_flip.
    const Vector2 to = StagePick::popup_beside(rig->position(), rig->scale().x, size, ui->size());
    popup->set_offsets(to.x, to.y, to.x + size.x, to.y + size.y);
}

// Without a UI root to measure, an area of 1920 by 1080 is assumed.
Vector2 StudioScreen::_clamp_in_screen(const Control& ctrl, Vector2 pos) const {
    Control* ui = _ui();
    return StagePick::clamp_in_area(pos, ctrl.size(), ui ? ui->size() : Vector2{1920, 1080});
}

// Brings the popup in line with the rig after a change. The labels are written even where an edit
// covers them.
void StudioScreen::_update_popup_values() {
    Node2D* rig = active_rig.get();
    if (!rig) return;
    const std::string scale = TypedValue::scale_text(rig->scale());
    const std::string angle = TypedValue::angle_text(double(rig->rotation()) / DEG);
    if (auto* l = dynamic_cast<Label*>(_ui_child("CharPopup/AdjustPanel/ScaleBox/ScaleValue")))
        l->set_text(scale);
    if (Node* popup = _ui_child("CharPopup"))
        if (auto* l = dynamic_cast<Label*>(popup->find_child("AngleValue"))) l->set_text(angle);
    // An edit that has the focus is left alone, or a refresh would overwrite what the user is
    // typing.
    if (LineEdit* e = _scale_edit.get(); e && !e->has_focus()) e->set_text(scale);
    if (LineEdit* e = _angle_edit.get(); e && !e->has_focus()) e->set_text(angle);
    if (auto* lock = dynamic_cast<PictureButton*>(_ui_child("CharPopup/LockBtn")))
        lock->normal = _picture(rig->key_or<bool>("locked", false) ? TEX_LOCK : TEX_UNLOCK);
}

void StudioScreen::_on_scale(double delta) {
    Node2D* rig = active_rig.get();
    if (!rig) return;
    rig->set_scale(TypedValue::stepped_scale(rig->scale(), delta));
    _update_popup_values();
}

void StudioScreen::_on_rotate(double delta) {
    Node2D* rig = active_rig.get();
    if (!rig) return;
    // The delta is in degrees and the sum is not wrapped: 350 plus a delta of 15 is stored as 365
    // degrees in radians.
    rig->set_rotation(float(double(rig->rotation()) + delta * DEG));
    _update_popup_values();
}

void StudioScreen::_on_flip() {
    Node2D* rig = active_rig.get();
    if (!rig) return;
    // Mirrors by turning the sign of x and keeps the size, so a second flip restores the first
    // state.
    rig->set_scale({-rig->scale().x, rig->scale().y});
}

void StudioScreen::_on_lock() {
    Node2D* rig = active_rig.get();
    if (!rig) return;
    // A rig without the key counts as unlocked, so its first press locks it.
    rig->set_key("locked", !rig->key_or<bool>("locked", false));
    _update_popup_values();
}

// Text that does not parse leaves the rig unchanged. The refresh runs either way, so an edit
// without the focus returns to the rig's real value.
void StudioScreen::_on_scale_typed(const std::string& text) {
    Node2D* rig = active_rig.get();
    if (!rig) return;
    if (std::optional<double> v = TypedValue::parse(text))
        rig->set_scale(TypedValue::typed_scale(rig->scale(), *v));
    _update_popup_values();
}

void StudioScreen::_on_angle_typed(const std::string& text) {
    Node2D* rig = active_rig.get();
    if (!rig) return;
    // The typed number replaces the angle, where the buttons add to it: typing 90 gives 90 degrees
    // whatever the rotation was.
    if (std::optional<double> v = TypedValue::parse(text)) rig->set_rotation(float(*v * DEG));
    _update_popup_values();
}

void StudioScreen::_build_value_edits() {
    using Commit = void (StudioScreen::*)(const std::string&);
    // Holds, for one popup, where the two edits are remembered and which methods commit them, so
    // that characters and props share the same building code.
    struct Boxes {
        const char* popup;
        NodeRef<LineEdit>* scale;
        Commit on_scale;
        NodeRef<LineEdit>* angle;
        Commit on_angle;
    };
    for (const Boxes& b :
         {Boxes{"CharPopup", &_scale_edit, &StudioScreen::_on_scale_typed, &_angle_edit,
                &StudioScreen::_on_angle_typed},
          Boxes{"PropPopup", &_prop_scale_edit, &StudioScreen::_on_prop_scale_typed,
                &_prop_angle_edit, &StudioScreen::_on_prop_angle_typed}}) {
        Node* popup = _ui_child(b.popup);
        if (!popup) continue;
        _build_value_edits_in(*popup, b.popup, *b.scale, b.on_scale, *b.angle, b.on_angle);
    }
}

// Puts an edit in the place of each readout, copying its geometry, font, size and colour. The
// label is hidden, not removed: _update_popup_values still writes to it and _seat_value_boxes_in
// still places it.
void StudioScreen::_build_value_edits_in(Node& box, const std::string& key,
                                         NodeRef<LineEdit>& scale_out,
                                         void (StudioScreen::*on_scale)(const std::string&),
                                         NodeRef<LineEdit>& angle_out,
                                         void (StudioScreen::*on_angle)(const std::string&)) {
    Node* popup = &box;
    const auto make = [&](const char* name, NodeRef<LineEdit>& out,
                          void (StudioScreen::*commit)(const std::string&)) {
        auto* readout = dynamic_cast<Label*>(popup->find_child(name));
        Node* parent = readout ? readout->parent() : nullptr;
        // An edit that already exists is kept, so a second call adds no duplicate.
        if (!readout || !parent || out) return;
        auto edit = std::make_unique<LineEdit>(std::string(name) + "Edit", readout->text());
        edit->set_anchors(readout->anchor(0), readout->anchor(1), readout->anchor(2),
                          readout->anchor(3));
        edit->set_offsets(readout->offset(0), readout->offset(1), readout->offset(2),
                          readout->offset(3));
        edit->align = HAlign::Center;
        edit->max_length = TypedValue::MAX_CHARS;
        edit->set_focus_mode(FocusMode::Click);
        // A box without fill lets the row's art show through, both normally and with the focus.
        FlatBox none;
        none.no_fill();
        for (const char* look : {"field.normal", "field.focus"}) edit->set_box(look, none);
        if (readout->font()) edit->set_font(readout->font());
        edit->set_font_size(readout->font_size());
        if (readout->text_colour) edit->set_colour("field.text", *readout->text_colour);
        LineEdit* placed = parent->add(std::move(edit));
        readout->hide();
        out = placed;
        // The key joins popup, label and event, as in "CharPopup/ScaleValue:submit", which keeps
        // the two popups' connections apart.
        _wiring.connect_node(placed, &LineEdit::text_submitted, key + "/" + name + ":submit", *this,
                             [this, commit, ref = NodeRef<LineEdit>(placed)](std::string t) {
                                 (this->*commit)(t);
                                 // The edit is fetched again after the commit, which may have
                                 // changed the tree. Giving up the focus can also fire the handler
                                 // below, which commits the field's text once more.
                                 if (LineEdit* e = ref.get()) e->release_focus();
                             });
        _wiring.connect_node(placed, &Control::focus_exited, key + "/" + name + ":focus", *this,
                             [this, commit, ref = NodeRef<LineEdit>(placed)] {
                                 if (LineEdit* e = ref.get()) (this->*commit)(e->text());
                             });
    };
    make("ScaleValue", scale_out, on_scale);
    make("AngleValue", angle_out, on_angle);
}

void StudioScreen::_seat_value_boxes() {
    for (const char* name : {"CharPopup", "PropPopup"})
        if (Control* popup = _ui_child(name)) _seat_value_boxes_in(*popup);
}

void StudioScreen::_seat_value_boxes_in(Control& box) {
    Control* popup = &box;
    for (const auto& row_spec : VALUE_ROWS) {
        auto* row = dynamic_cast<Control*>(popup->get_node(row_spec[1]));
        if (!row) continue;
        const Vector2 size = row->size();
        // A row this small has no usable layout yet, so its boxes stay where they are until a
        // later call.
        if (size.x <= 1 || size.y <= 1) continue;
        // The fractions scale with the row: one of 200 by 100 gives a window at (68.4, 47.47) that
        // is 63.2 wide and 39.76 high.
        const RectF window(size.x * VALUE_BOX[0], size.y * VALUE_BOX[1], size.x * VALUE_BOX[2],
                           size.y * VALUE_BOX[3]);
        for (const std::string& name :
             {std::string(row_spec[0]), std::string(row_spec[0]) + "Edit"}) {
            auto* c = dynamic_cast<Control*>(ButtonWiring::direct_child(*row, name));
            if (!c) continue;
            // A leftover minimum size could force the control beyond the window. With all anchors
            // at zero, the offsets below are plain distances from the row's top left corner.
            c->set_min_size({});
            c->set_anchors(0, 0, 0, 0);
            c->set_offsets(window.position.x, window.position.y, window.end().x, window.end().y);
        }
    }
}

// ---- exclusivity --------------------------------------------------------------------------------

void StudioScreen::_wire_popup_exclusivity() {
    Control* ui = _ui();
    if (!ui) return;
    for (const char* name : EXCLUSIVE_POPUPS) {
        auto* popup = dynamic_cast<Control*>(ButtonWiring::direct_child(*ui, name));
        if (!popup) continue;
        // The handler owns a copy of the name and finds the popup again each time it runs.
        _wiring.connect_node(popup, &Control::visibility_changed, std::string(name) + ":excl",
                             *this, [this, n = std::string(name)] { _on_exclusive_visibility(n); });
    }
}

void StudioScreen::_on_exclusive_visibility(const std::string& name) {
    Control* ui = _ui();
    if (_popup_guard || !ui) return;
    auto* p = dynamic_cast<Control*>(ButtonWiring::direct_child(*ui, name));
    if (!p) return;
    // set_shown below can raise visibility_changed on other popups and lead back here. The guard
    // must stay up until the work is done, and a new early return after this line would leave it
    // up for good.
    _popup_guard = true;
    const auto popup = [ui](std::string_view n) {
        return dynamic_cast<Control*>(ButtonWiring::direct_child(*ui, n));
    };
    if (p->visible()) {
        // _exclusive decides which popups must give way to the one just shown; the callback tells
        // it which are visible now.
        for (const std::string& other : _exclusive.shown(name, [&](std::string_view n) {
                 Control* c = popup(n);
                 return c && c->visible();
             }))
            if (Control* c = popup(other)) c->set_shown(false);
    } else {
        // After a popup closes, _exclusive may name one to bring back. A name that matches no
        // direct child of the UI shows nothing.
        const std::string back =
            _exclusive.hidden(name, [&](std::string_view n) { return popup(n) != nullptr; });
        if (Control* c = popup(back)) c->set_shown(true);
    }
    _popup_guard = false;
}

}  // namespace pt
