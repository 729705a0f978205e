/*
 * Watches the scene tree for text fields and, when one gains focus, lets the player edit a copy of
 * its text in a panel. The panel comes from an authored scene or is built here, and both fill the
 * same member pointers, so the later code serves either. Focus leads to open_for, which records
 * the target and the current screen; save writes the text back, and save, the close button, the
 * dim, the cancel action and on_process all end in close. The target is read through target(),
 * because the field may be destroyed while the panel is open.
 */
#include "game/shell/text_entry_overlay.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/task.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/platform/screen_keyboard.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/utf8.hpp"
#include "game/shell/text_entry_look.hpp"
#include "game/shell/text_entry_model.hpp"

namespace pt {

using namespace text_entry_look;

namespace {

bool is_text_field(const Node* node) {
    return dynamic_cast<const LineEdit*>(node) || dynamic_cast<const TextEdit*>(node);
}

bool is_editable(const Control* field) {
    if (auto* line = dynamic_cast<const LineEdit*>(field)) return line->editable;
    if (auto* text = dynamic_cast<const TextEdit*>(field)) return text->editable;
    return false;
}

// A press that counts for the dim and for plain controls acting as buttons: the primary
// button or a touch (the router delivers each physical tap once).
bool counts_as_press(const InputEvent& ev) {
    return ev.type == InputType::PointerDown && (ev.touch || ev.button == PointerButton::Left);
}

}  // namespace

TextEntryOverlay::TextEntryOverlay(Services services)
    : CanvasLayer("TextEntryOverlay", LAYER), _services(std::move(services)) {
    std::unique_ptr<Node> scene = _services.load_authored ? _services.load_authored() : nullptr;
    // A missing scene, or one that _adopt turns down, falls back to the built-in layout, so _panel
    // and _edit are set from here on.
    if (!scene || !_adopt(std::move(scene))) _build_builtin();
    if (_dim) _dim->set_shown(false);
    _panel->set_shown(false);
    set_process(true);
}

TextEntryOverlay::~TextEntryOverlay() = default;

bool TextEntryOverlay::_adopt(std::unique_ptr<Node> scene) {
    auto* panel = dynamic_cast<Control*>(scene->get_node("Panel"));
    auto* edit = dynamic_cast<TextEdit*>(scene->get_node("Panel/Edit"));
    // Panel and Edit are the required nodes. They are checked before any member changes, so a
    // refusal leaves the overlay untouched for _build_builtin, and the scene is destroyed with its
    // pointer.
    if (!panel || !edit) return false;
    Node* root = add_child(std::move(scene));
    _authored = true;
    _panel = panel;
    _panel->set_key(AUTHORED_KEY, true);
    _edit = edit;
    // These parts are optional: a missing node, or one of another type, leaves a null pointer that
    // later code tests for.
    _dim = dynamic_cast<Control*>(root->get_node("Dim"));
    _title = dynamic_cast<Label*>(root->get_node("Panel/Head/Title"));
    _hint = dynamic_cast<Label*>(root->get_node("Panel/Hint"));
    _close = dynamic_cast<Control*>(root->get_node("Panel/Head/CloseBtn"));
    _erase = dynamic_cast<Control*>(root->get_node("Panel/EraseBtn"));
    _save = dynamic_cast<Control*>(root->get_node("Panel/SaveBtn"));
    _paste = dynamic_cast<Control*>(root->get_node("Panel/PasteBtn"));
    // Must follow the Erase, Save and Hint lookups, since the placement reads those members, and
    // come before the wiring of _paste.
    if (!_paste) _add_paste_button(*_panel);
    _wire_button(_close, &TextEntryOverlay::close);
    _wire_button(_erase, &TextEntryOverlay::erase);
    _wire_button(_save, &TextEntryOverlay::save);
    _wire_button(_paste, &TextEntryOverlay::paste);
    _edit->set_key(IGNORE_KEY, true);
    return true;
}

void TextEntryOverlay::_add_paste_button(Control& panel) {
    auto button = std::make_unique<Button>("PasteBtn", "PASTE");
    style_pill(*button, HEADER, HEADER_DARK, _services.font);
    Button* paste = button.get();
    // Lays the panel out before the rectangles and size below are read from it.
    panel.layout();
    if (_erase && _save) {
        // The pill's least size, but never taller than the Erase button it sits beside.
        const float min_width = paste->combined_min_size().x;
        // The least width is read first because this call drops it. Without the drop the pill's
        // least height of 74 would still apply beside, say, a 60 high Erase button.
        paste->set_min_size({0, 0});
        const auto place = text_entry::paste_between(_erase->rect(), _save->rect(), min_width);
        paste->set_bounds(place.paste);
        if (_hint) {
            _hint->set_bounds(place.hint);
            _hint->halign = HAlign::Center;
            _hint->valign = VAlign::Center;
        }
    } else {
        paste->set_bounds(text_entry::paste_fallback(panel.size()));
    }
    _paste = panel.add(std::move(button));
}

void TextEntryOverlay::_wire_button(Control* control, void (TextEntryOverlay::*action)()) {
    // Lets callers pass the optional parts of an authored layout without testing them.
    if (!control) return;
    if (auto* button = dynamic_cast<BaseButton*>(control)) {
        button->pressed.connect(this, [this, action] { (this->*action)(); });
        return;
    }
    // A plain control of the authored layout acts on the press itself, after the grace.
    control->set_mouse_filter(MouseFilter::Stop);
    control->set_key(PRESS_KEY, true);
    control->gui_input.connect(this, [this, action](InputEvent& ev) {
        if (!counts_as_press(ev)) return;
        ev.handled = true;
        // The press is already marked handled here, so one within the grace is swallowed instead
        // of reaching something else.
        if (_now_ms() - _opened_ms < OPEN_GRACE_MS) return;
        (this->*action)();
    });
}

// Fills the same members as _adopt, except that no paste button is made and _paste is not set
// here.
void TextEntryOverlay::_build_builtin() {
    const std::shared_ptr<Font>& font = _services.font;
    auto* dim = make<ColorRect>("Dim", Color(0, 0, 0, 0.45f));
    dim->set_preset(LayoutPreset::FullRect);
    _dim = dim;

    auto* panel = make<PanelContainer>("Panel");
    panel->set_box("panel", flat_box(BODY)
                                .radius(26)
                                .border(5, HEADER_DARK)
                                .shadow(Color(0.1f, 0.12f, 0.3f, 0.35f), 14, {0, 6})
                                .margins(0, 0, 0, 14));
    // Fixes the least width and leaves the height to the content; open_for reads the resulting
    // minimum size to place the panel.
    panel->set_min_size({920, 0});
    _panel = panel;
    auto* column = panel->make<VBox>("Column");
    column->separation = 12;

    auto* head = column->make<PanelContainer>("Head");
    head->set_box("panel", flat_box(HEADER).radius(20, 20, 0, 0).margins(16, 8, 16, 8));
    auto* head_row = head->make<HBox>("Row");
    auto* title = head_row->make<Label>("Title", text_entry::DEFAULT_TITLE);
    // The title takes the spare width of the row, which pushes the close button to the far end.
    title->h_flags.expand = true;
    style_title(*title, font);
    _title = title;
    auto* x = head_row->make<Button>("CloseBtn", "X");
    const FlatBox x_box =
        flat_box(ERASE_FILL).radius(14).border(3, ERASE_EDGE).margins(16, 8, 16, 8);
    for (const char* state : {"button.normal", "button.hover", "button.focus"})
        x->set_box(state, x_box);
    x->set_box("button.pressed", FlatBox(x_box).fill(darkened(ERASE_FILL, 0.15f)));
    x->set_colour("button.text", Color::white());
    x->set_font_size(28);
    if (font) x->set_font(font);
    x->set_min_size({56, 46});
    _close = x;

    auto* edit_margin = column->make<MarginContainer>("EditMargin");
    edit_margin->set_margins(18, 0, 18, 0);
    auto* edit = edit_margin->make<TextEdit>("Edit");
    edit->wrap = true;
    edit->set_min_size({0, 170});
    edit->set_font_size(28);
    if (font) edit->set_font(font);
    edit->set_colour("field.text", INK);
    edit->set_colour("field.caret", INK);
    const FlatBox field = flat_box(Color(0.937f, 0.949f, 1.0f))
                              .radius(18)
                              .border(3, Color(0.66f, 0.7f, 0.87f))
                              .margins(16, 8, 16, 8);
    edit->set_box("field.normal", field);
    edit->set_box("field.focus", FlatBox(field).border(4, HEADER));
    // Marks the overlay's own edit so that _examine does not hook it and _on_focus does not take
    // it for a target.
    edit->set_key(IGNORE_KEY, true);
    _edit = edit;

    auto* foot_margin = column->make<MarginContainer>("FootMargin");
    foot_margin->set_margins(18, 0, 18, 0);
    auto* foot = foot_margin->make<HBox>("Foot");
    foot->separation = 16;
    auto* erase = foot->make<Button>("EraseBtn", "Erase");
    style_pill(*erase, ERASE_FILL, ERASE_EDGE, font);
    _erase = erase;
    auto* hint = foot->make<Label>("Hint");
    // The hint takes the spare width, keeping Erase and Save at opposite ends even when its text
    // is empty.
    hint->h_flags.expand = true;
    hint->halign = HAlign::Center;
    hint->valign = VAlign::Center;
    hint->set_font_size(24);
    hint->text_colour = HINT;
    if (font) hint->set_font(font);
    _hint = hint;
    auto* save = foot->make<Button>("SaveBtn", "Save");
    style_pill(*save, SAVE_FILL, SAVE_EDGE, font);
    _save = save;

    _wire_button(_close, &TextEntryOverlay::close);
    _wire_button(_erase, &TextEntryOverlay::erase);
    _wire_button(_save, &TextEntryOverlay::save);
}

void TextEntryOverlay::on_enter_tree() {
    if (_dim) {
        _dim->set_mouse_filter(MouseFilter::Stop);
        _dim->gui_input.connect(this, [this](InputEvent& ev) {
            if (!counts_as_press(ev)) return;
            ev.handled = true;
            if (_now_ms() - _opened_ms < OPEN_GRACE_MS) return;
            close();
        });
    }
    _cancel.listen(*this, [this](InputEvent& ev) {
        // Leaves the action to others while the overlay is closed or when something has already
        // handled it.
        if (!_shown || ev.handled || !ev.is_action(Action::Cancel)) return;
        ev.handled = true;
        close();
    });
    // The signal covers fields that enter later, and the walk from the root covers those already
    // present. A field met by both is hooked once, thanks to HOOKED_KEY.
    _entered = tree()->node_entered.connect(this, [this](Node* n) { _examine(n); });
    _examine_tree(tree()->root());
}

void TextEntryOverlay::on_exit_tree() {
    if (tree()) tree()->node_entered.disconnect(_entered);
    _cancel.stop();
}

void TextEntryOverlay::_examine_tree(Node* node) {
    _examine(node);
    for (const auto& child : node->children()) _examine_tree(child.get());
}

void TextEntryOverlay::_examine(Node* node) {
    // A spinner's own field enters the tree as a node of its own and is examined then.
    if (!is_text_field(node)) return;
    // HOOKED_KEY stays on the field, so one that leaves the tree and enters again does not get a
    // second connection. Fields inside the overlay are left out as well.
    if (node->has_key(HOOKED_KEY) || node->has_key(IGNORE_KEY) || is_ancestor_of(node)) return;
    auto* field = static_cast<Control*>(node);
    field->set_key(HOOKED_KEY, true);
    field->focus_entered.connect(this, [this, field] { _on_focus(field); });
}

void TextEntryOverlay::_on_focus(Control* field) {
    if (!EVERY_PLATFORM && !_services.is_phone) return;
    // An overlay still marked as shown, but hidden through one of its ancestors, would block each
    // later opening at the next test, so it is closed first.
    if (_shown && !_panel->is_visible_in_tree()) close();
    if (_shown) return;
    // Tested at focus time and not when hooking, so a field whose visibility or editable flag has
    // changed since is judged by its present state.
    if (field->has_key(IGNORE_KEY) || !field->is_visible_in_tree() || !is_editable(field)) return;
    open_for(field);
}

bool TextEntryOverlay::is_open() const {
    return _shown;
}

Control* TextEntryOverlay::target() const {
    // The raw pointer may dangle once the field is destroyed; the expired token is what tells, so
    // other methods go through here before using it.
    return _target_life.expired() ? nullptr : _target;
}

double TextEntryOverlay::_now_ms() const {
    // Tree time is in seconds, so 1.5 gives 1500. Outside a tree the result is 0.
    return tree() ? tree()->time() * 1000.0 : 0.0;
}

void TextEntryOverlay::open_for(Control* field) {
    if (!field) return;
    // The fields recorded here are what target(), the press grace and on_process compare against
    // later; close clears the target and the screen.
    _target = field;
    _target_life = field->life_token();
    _opened_ms = _now_ms();
    _screen_at_open = _services.current_screen ? _services.current_screen() : nullptr;
    _screen_life = _screen_at_open ? _screen_at_open->life_token() : std::weak_ptr<const void>();

    const std::string meta = field->key_or<std::string>(TITLE_KEY, "");
    auto* line = dynamic_cast<LineEdit*>(field);
    auto* text = dynamic_cast<TextEdit*>(field);
    const std::string placeholder = line ? line->placeholder : text ? text->placeholder : "";
    if (_title) _title->set_text(text_entry::title_for(meta, placeholder, line != nullptr));
    // The edit works on a copy, so the field keeps its old text until save.
    _edit->set_text(line ? line->text() : text ? text->text() : "");
    // A multi-line field passes 0 and gets an empty hint, which also clears one left from an
    // earlier opening.
    if (_hint)
        _hint->set_text(text_entry::length_hint(line != nullptr, line ? line->max_length : 0));

    _shown = true;
    if (_dim) _dim->set_shown(true);
    _panel->set_shown(true);
    if (!_authored) {
        // Shrunk to its content, and in place at once so no frame shows it elsewhere.
        const Vector2 size = _panel->combined_min_size();
        _panel->set_bounds((ui_visible_size().x - size.x) / 2, 48, size.x, size.y);
    }
    // The new serial outdates a task still waiting from an earlier opening.
    start_task(_after_open(++_open_serial));
}

Task TextEntryOverlay::_after_open(std::uint64_t serial) {
    co_await wait_frames(1);
    // The overlay may have closed or reopened during the wait. If opening 4 is closed and opening
    // 5 follows within the frame, _shown is true again, but the task holding 4 sees 5 and stops.
    if (!_shown || serial != _open_serial || !target()) co_return;
    if (!_authored) {
        const Vector2 size = _panel->size();
        // Centres again with the size the panel has after a frame: 920 wide in a visible width of
        // 1280 puts it at x = 180.
        _panel->set_bounds((ui_visible_size().x - size.x) / 2, 48, size.x, size.y);
    }
    // Puts the caret after the last character; the position counts code points, not bytes.
    _edit->set_caret(utf8::length(_edit->text()));
    if (_edit->has_focus())
        _show_keyboard_again();
    else
        _edit->grab_focus();
}

void TextEntryOverlay::_show_keyboard_again() {
    // Callers come here when the edit already holds focus and use grab_focus otherwise. The
    // keyboard service is optional.
    if (!_services.keyboard || !_edit->has_focus()) return;
    _services.keyboard->show();
}

void TextEntryOverlay::save() {
    // If the field is gone, nothing is written and the overlay just closes.
    if (Control* field = target()) {
        const std::string text = _edit->text();
        if (auto* line = dynamic_cast<LineEdit*>(field)) {
            // The same cut text goes into the field and to both signals, so listeners see what was
            // stored.
            const std::string cut = text_entry::single_line_text(text, line->max_length);
            line->set_text(cut);
            line->text_changed.emit(cut);
            line->text_submitted.emit(cut);
        } else if (auto* multi = dynamic_cast<TextEdit*>(field)) {
            // Multi-line text keeps its breaks and is not cut, and no submit signal follows.
            multi->set_text(text);
            multi->text_changed.emit(text);
        }
    }
    close();
}

void TextEntryOverlay::erase() {
    // Empties just the overlay's edit; the field itself changes if the player then saves.
    _edit->set_text("");
    if (_edit->has_focus())
        _show_keyboard_again();
    else
        _edit->grab_focus();
}

void TextEntryOverlay::paste() {
    const std::string text = _services.clipboard ? _services.clipboard->text() : std::string();
    // An empty or absent clipboard leaves text, focus and keyboard as they are.
    if (text.empty()) return;
    _edit->insert_text(text);
    if (_edit->has_focus())
        _show_keyboard_again();
    else
        _edit->grab_focus();
}

void TextEntryOverlay::close() {
    if (!_shown) return;
    // Cleared before focus is released and the hooks run, so a nested call to close returns at
    // once.
    _shown = false;
    if (_dim) _dim->set_shown(false);
    _panel->set_shown(false);
    if (_edit->has_focus()) _edit->release_focus();
    // Opening hangs on focus_entered, so the field gives up focus here and can gain it anew on the
    // next tap. This has to come before _target is cleared.
    if (Control* field = target(); field && field->has_focus()) field->release_focus();
    _target = nullptr;
    _target_life.reset();
    _screen_at_open = nullptr;
    _screen_life.reset();
    if (_services.keyboard) _services.keyboard->hide();
    if (!_services.refit) return;
    // Runs once now and, while in a tree, again after each delay in REFIT_AGAIN. The timers hold
    // their own copy of the callback.
    _services.refit();
    if (!tree()) return;
    for (double later : REFIT_AGAIN)
        tree()->create_timer(
            later, [refit = _services.refit] { refit(); }, this);
}

void TextEntryOverlay::on_process(double) {
    if (!_shown) return;
    Control* field = target();
    // Comparing pointers alone would miss a new screen created at the address of a destroyed one;
    // the expired token catches that. Without a current_screen callback this test is off.
    const bool screen_changed =
        _services.current_screen && (_services.current_screen() != _screen_at_open ||
                                     (_screen_at_open && _screen_life.expired()));
    // Checked on each processed frame while open, so the overlay does not outlast its field or the
    // screen it was opened on. Closing this way drops the unsaved text.
    if (!field || !field->is_inside_tree() || screen_changed) close();
}

}  // namespace pt
