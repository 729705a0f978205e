/*
 * Builds the popup's node tree and connects its buttons and name field to a SavedPopupState, which
 * decides when to rename, close or run an action. open() fills the nodes, hands the info to the
 * state and shows the popup; button handlers pass the field's current text back in. When the state
 * closes, its on_closed hides the popup and emits `closed`, before the action's callback runs.
 * Nodes are looked up by path at each use and a missing one is skipped. The Confirm layer has to
 * be shown and hidden here in step with the state's pending question.
 */
#include "game/collections/saved_popup.hpp"

#include <climits>

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/theme.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

void show_node(Node* n, bool on) {
    if (auto* c = dynamic_cast<Control*>(n)) c->set_shown(on);
}

// Mouse input is ignored so that a label never takes a click meant for something beneath it. Text
// too long for the rectangle is clipped; a caller wanting several lines changes that afterwards.
Label* caption(Node* parent, const std::string& name, RectF r, int size,
               HAlign align = HAlign::Left) {
    auto* l = parent->make<Label>(name);
    l->set_bounds(r);
    l->set_font_size(size);
    l->halign = align;
    l->valign = VAlign::Center;
    l->clip_text = true;
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

Button* button(Node* parent, const std::string& name, const std::string& text, RectF r) {
    auto* b = parent->make<Button>(name, text);
    b->set_bounds(r);
    b->set_font_size(32);
    return b;
}

// Moves a control to another top edge, keeping its height.
void set_top(Control& c, float y) {
    // Read before either edge moves, because offset 1 is both the old top and the value being
    // replaced.
    const float height = c.offset(3) - c.offset(1);
    c.set_offset(1, y);
    c.set_offset(3, y + height);
}

}  // namespace

// Sets up the full-size control alone; the panel and its children come from create().
SavedPopup::SavedPopup(std::string name) : Control(std::move(name)) {
    set_preset(LayoutPreset::FullRect);
}

// The caller owns the returned popup, and the popup owns everything made under it. The names given
// here are the paths that the other methods look up, so renaming a node silently disconnects it
// from its behaviour.
std::unique_ptr<SavedPopup> SavedPopup::create(std::string name) {
    auto popup = std::make_unique<SavedPopup>(std::move(name));
    auto* dim = popup->make<ColorRect>("Dim", Color{0.0f, 0.0f, 0.1f, 0.45f});
    dim->set_preset(LayoutPreset::FullRect);

    auto* panel = popup->make<Panel>("Panel");
    panel->set_bounds(400, 150, 1080, 780);
    auto* well = panel->make<Panel>("PreviewWell");
    well->set_bounds(40, 140, 460, 460);
    auto* preview = well->make<Picture>("Preview");
    preview->set_preset(LayoutPreset::FullRect, 16);
    preview->stretch = StretchMode::KeepAspectCentered;
    preview->set_mouse_filter(MouseFilter::Ignore);
    auto* field = panel->make<LineEdit>("NameEdit");
    field->set_bounds(540, 140, 500, 90);
    field->max_length = 40;
    field->add_to_group(UIStyle::NAME_FIELD_GROUP);
    caption(panel, "KindLabel", {{540, 250}, {500, 60}}, 28);
    caption(panel, "CreatedLabel", {{540, 320}, {500, 60}}, 26);
    button(panel, "ApplyBtn", "Apply", {{540, 420}, {240, 90}});
    button(panel, "CloseBtn", "Close", {{800, 420}, {240, 90}});
    button(panel, "UpdateBtn", "Update", {{540, 530}, {500, 90}});
    button(panel, "DeleteBtn", "Delete", {{540, 640}, {500, 90}});

    // The update question; the delete question is the shared delete box, made on first use.
    auto* confirm = popup->make<Control>("Confirm");
    confirm->set_preset(LayoutPreset::FullRect);
    // Hidden from the start; _show_confirm() brings it up with one of its two boxes.
    confirm->hide();
    auto* shade = confirm->make<ColorRect>("ConfirmDim", Color{0.0f, 0.0f, 0.0f, 0.55f});
    shade->set_preset(LayoutPreset::FullRect);
    auto* box = confirm->make<Panel>("ConfirmBox");
    box->set_bounds(560, 340, 800, 400);
    auto* text = caption(box, "ConfirmText", {{40, 30}, {720, 200}}, 30, HAlign::Center);
    // The question may run over several lines, so it wraps and the clipping set by caption() is
    // turned off.
    text->autowrap = true;
    text->clip_text = false;
    button(box, "ConfirmYes", "Yes", {{100, 270}, {260, 90}});
    button(box, "ConfirmNo", "No", {{440, 270}, {260, 90}});
    return popup;
}

std::unique_ptr<Node> SavedPopup::build(ScreenContext&) {
    return create();
}

void SavedPopup::on_ready() {
    Control::on_ready();
    hide();
    _ensure_title();
    // Hiding and the title check may be repeated, but the connections below are made once. A
    // second round would run each handler twice per press.
    if (_wired) return;
    _wired = true;
    auto hook = [this](std::string_view path, std::function<void()> fn) {
        if (auto* b = dynamic_cast<BaseButton*>(get_node(path)))
            b->pressed.connect(this, std::move(fn));
    };
    hook("Panel/ApplyBtn", [this] { _on_apply(); });
    hook("Panel/UpdateBtn", [this] { _on_update(); });
    hook("Panel/DeleteBtn", [this] { _on_delete(); });
    hook("Panel/CloseBtn", [this] { close(); });
    hook("Confirm/ConfirmBox/ConfirmYes", [this] { _on_confirm_yes(); });
    hook("Confirm/ConfirmBox/ConfirmNo", [this] { _on_confirm_no(); });
    if (auto* field = dynamic_cast<LineEdit*>(get_node("Panel/NameEdit")))
        field->text_submitted.connect(this,
                                      [this](const std::string& t) { _on_name_submitted(t); });
    // The one place where a closing state reaches the nodes. The state is already cleared at this
    // point, so listeners to `closed` cannot read the item from it.
    _state.on_closed = [this] {
        hide();
        closed.emit();
    };
    _cancel.listen(*this, [this](InputEvent& ev) {
        // Takes Cancel only while the popup is open and nobody has handled it, then marks it
        // handled so that one press does not also act on a screen behind.
        if (!ev.is_action(Action::Cancel) || ev.handled || !is_open()) return;
        ev.handled = true;
        _state.cancel(_field_text());
        // Still open means that only the question was taken away, so its layer goes too. Otherwise
        // on_closed has already hidden the popup.
        if (_state.is_open()) _hide_confirm();
    });
}

void SavedPopup::_ensure_title() {
    auto* panel = dynamic_cast<Control*>(get_node("Panel"));
    if (!panel) return;
    auto* title = dynamic_cast<Label*>(panel->get_node("TitleLabel"));
    // A scene may bring its own title; one is made only where none exists.
    if (!title) {
        title = caption(panel, "TitleLabel", TITLE_BAND, 0, HAlign::Center);
        title->set_font_size(0);
    }
    // A font or size equal to the theme's counts as not chosen by the scene.
    if (title->font() == title->active_theme().font)
        if (auto font = UIStyle::font()) title->set_font(font);
    if (title->font_size() == title->active_theme().font_size) title->set_font_size(TITLE_SIZE);
    // Fill and outline are set together, and only when no text colour was chosen, so a title with
    // its own colour keeps its own outline as well.
    if (!title->text_colour) {
        title->text_colour = TITLE_FILL;
        title->outline_colour = TITLE_OUTLINE;
        title->outline = TITLE_OUTLINE_SIZE;
    }
}

std::string SavedPopup::_field_text() const {
    auto* field = dynamic_cast<LineEdit*>(get_node("Panel/NameEdit"));
    // Without a field the text is empty, which the state takes as no rename.
    return field ? field->text() : std::string{};
}

void SavedPopup::_set_label(std::string_view path, const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(get_node(path))) l->set_text(text);
}

void SavedPopup::open(SavedItemInfo info) {
    // Both values are taken out here because `info` is moved into the state before the Update
    // button is set.
    const bool can_update = info.can_update;
    TextureRef preview = info.preview;
    _set_label("Panel/TitleLabel", info.title);
    _set_label("Panel/KindLabel", info.kind);
    _set_label("Panel/CreatedLabel", _created_text(info.created));
    if (auto* field = dynamic_cast<LineEdit*>(get_node("Panel/NameEdit")))
        field->set_text(info.name);
    if (auto* pic = dynamic_cast<Picture*>(get_node("Panel/PreviewWell/Preview")))
        pic->texture = std::move(preview);
    _state.open(std::move(info));
    show_node(get_node("Panel/UpdateBtn"), can_update);
    _seat_delete_button(can_update);
    // Clears a question left showing from an earlier opening, to match the state, which has just
    // dropped its pending one.
    _hide_confirm();
    // Moves the popup to the last place among its siblings, past any that were added since it was
    // made.
    if (Node* p = parent()) p->move_child(this, INT_MAX);
    show();
}

// Closes the gap left by a hidden Update button by moving Delete into its place. In the layout
// from create(), Delete goes from 640 up to 530, and back to 640 when Update shows again.
void SavedPopup::_seat_delete_button(bool update_shows) {
    auto* del = dynamic_cast<Control*>(get_node("Panel/DeleteBtn"));
    auto* upd = dynamic_cast<Control*>(get_node("Panel/UpdateBtn"));
    if (!del || !upd) return;
    // The designed top is stored once, before the first move. Reading it on each call would take
    // the moved position, 530, for the home position.
    if (!del->has_key(HOME_Y_KEY)) del->set_key(HOME_Y_KEY, double(del->offset(1)));
    set_top(*del, update_shows ? float(del->key_or<double>(HOME_Y_KEY, 0.0)) : upd->offset(1));
}

void SavedPopup::_hide_confirm() {
    show_node(get_node("Confirm"), false);
}

void SavedPopup::close() {
    _hide_confirm();
    // An open state closes through on_closed, with the rename committed and `closed` emitted. One
    // that is not open is only hidden, with no signal.
    if (_state.is_open())
        _state.close(_field_text());
    else
        hide();
}

void SavedPopup::_commit_rename() {
    _state.commit_rename(_field_text());
}

// Enter commits the name and leaves the popup open. Closing later with the same text does not
// rename a second time.
void SavedPopup::_on_name_submitted(const std::string& text) {
    _state.commit_rename(text);
    if (auto* field = dynamic_cast<Control*>(get_node("Panel/NameEdit"))) field->release_focus();
}

void SavedPopup::_on_apply() {
    // Only the layer is hidden here; the state drops any pending question itself as it closes.
    _hide_confirm();
    _state.apply(_field_text());
}

void SavedPopup::_on_update() {
    if (!_state.is_open()) return;
    // The state records the question first, since confirm_yes() does nothing without a pending
    // one.
    _state.ask_update();
    _set_label("Confirm/ConfirmBox/ConfirmText", _state.update_notice());
    _show_confirm(false);
}

void SavedPopup::_on_delete() {
    if (!_state.is_open()) return;
    _state.ask_delete();
    _show_confirm(true);
}

// Adds just the parts that are absent, so a Box or button already in the scene keeps its own look
// and place.
void SavedPopup::_ensure_delete_box() {
    auto* confirm = get_node("Confirm");
    if (!confirm) return;
    auto* box = dynamic_cast<Picture*>(confirm->get_node("Box"));
    if (!box) {
        box = confirm->make<Picture>("Box");
        box->stretch = StretchMode::KeepAspectCentered;
        box->set_mouse_filter(MouseFilter::Ignore);
        box->set_bounds(460, 320, 1000, 440);
    }
    // In a box 1000 wide, the buttons span 60 to 480 and 520 to 940, leaving 60 at each side and
    // 40 between them.
    for (auto [name, x] : {std::pair{"DeleteYes", 60.0f}, std::pair{"DeleteNo", 520.0f}}) {
        if (box->get_node(name)) continue;
        auto* b = box->make<PictureButton>(name);
        b->stretch = StretchMode::KeepAspectCentered;
        b->set_bounds(x, 260, 420, 140);
    }
    // This method runs for every question, so the flag keeps the buttons from being connected
    // again each time.
    if (_box_wired) return;
    _box_wired = true;
    if (auto* yes = dynamic_cast<BaseButton*>(box->get_node("DeleteYes")))
        yes->pressed.connect(this, [this] { _on_confirm_yes(); });
    if (auto* no = dynamic_cast<BaseButton*>(box->get_node("DeleteNo")))
        no->pressed.connect(this, [this] { _on_confirm_no(); });
}

// Shows exactly one question: Box for a delete, ConfirmBox for an update. Both are set on each
// call, because the other may still be showing from the previous question.
void SavedPopup::_show_confirm(bool deleting) {
    _ensure_delete_box();
    Node* confirm = get_node("Confirm");
    if (!confirm) return;
    show_node(confirm, true);
    if (Node* box = confirm->get_node("Box")) {
        show_node(box, deleting);
        if (deleting) UIStyle::conform_delete_popup(dynamic_cast<Control*>(confirm));
    }
    // The shared look dims the customiser's side only; over this popup the whole screen dims.
    if (auto* dim = dynamic_cast<Control*>(confirm->get_node("ConfirmDim")))
        dim->set_preset(LayoutPreset::FullRect);
    show_node(confirm->get_node("ConfirmBox"), !deleting);
}

void SavedPopup::_on_confirm_yes() {
    // Hidden before the state acts, because the callback may open the popup for another item, and
    // hiding afterwards could take away a question that belongs to it.
    _hide_confirm();
    _state.confirm_yes(_field_text());
}

// Withdraws the question only; the popup stays open with the typed name uncommitted.
void SavedPopup::_on_confirm_no() {
    _state.confirm_no();
    _hide_confirm();
}

}  // namespace pt
