// The stage's free caption and its popup.
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/utf8.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/profanity.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/studio/chat_record.hpp"
#include "game/studio/speech_bubble.hpp"
#include "game/studio/studio_screen.hpp"
#include "game/studio/text_popup_parts.hpp"

#include <climits>
#include <cmath>

namespace pt {

namespace {

// Keeps one free-floating caption on the stage, described by a single JSON record in _text_state,
// and edits it through TextPopup. A typical edit normalises the record with _text_data, changes
// one member and calls _apply_text, which finds or builds the stage box and hands it the look and
// text, then does the same for the preview. Placement takes another path: _get_text_box applies
// scale, rotation and shift on every successful call. Writes that the code itself makes to the
// edit field are bracketed by _text_edit_guard, so that the change handler ignores them.
TextEdit* edit_of(Control* popup) {
    return popup ? dynamic_cast<TextEdit*>(popup->get_node("Preview/PreviewEdit")) : nullptr;
}

}  // namespace

// Stores the normalised record back into _text_state as well as returning it. Handlers call this
// for that effect alone and then write to _text_state itself.
Json StudioScreen::_text_data() {
    _text_state = ChatRecord::read(_text_state, ChatRecord::Kind::Text);
    return _text_state;
}

// Gives null without a stage; otherwise reuses or builds the caption and applies its placement.
// Look and text are left to _apply_text.
SpeechBubble* StudioScreen::_get_text_box() {
    Node2D* stage = _stage();
    if (!stage) return nullptr;
    auto* box = dynamic_cast<SpeechBubble*>(_text_node.get());
    // A queued box still exists for a while, so the reference alone does not show that it is
    // going. Reusing it would put new text on a node about to vanish.
    if (!box || box->is_queued_for_deletion()) {
        std::unique_ptr<Node> made;
        if (_services.screens().has(SpeechBubble::TEXT_PATH))
            if (auto loaded = _services.screens().load_now(SpeechBubble::TEXT_PATH))
                made = loaded->instantiate();
        // The cast takes no ownership. If the loaded scene is no SpeechBubble, assigning the built
        // one to made destroys it; after the move into the stage, box still points at the same
        // node.
        box = dynamic_cast<SpeechBubble*>(made.get());
        if (!box) {
            made = SpeechBubble::create_text(CAPTION);
            box = static_cast<SpeechBubble*>(made.get());
        }
        box->set_name(CAPTION);
        box->add_to_group(BUBBLE_GROUP);
        box->always_show = true;
        box->free_floating = true;
        // The caption is centred on the base area; the record's shift is kept apart from this in
        // pos_offset.
        box->free_center = ScreenFit::BASE * 0.5f;
        _dress_caption_box(box);
        stage->add_child(std::move(made));
        _text_node = box;
        _restack();
    }
    _apply_text_transform(box);
    return box;
}

// Serves the stage box and the popup's preview alike, so both carry the same art.
void StudioScreen::_dress_caption_box(SpeechBubble* box) {
    // The caption has one look of its own: the caption box art.
    if (!box) return;
    // Asks _picture first and goes to the loader only when that gives nothing. The loaded texture
    // is not added to pictures here, as _chat_style_tex does for bubble art.
    const auto art = [this](const char* layer) {
        const std::string path = std::string(ChatLooks::STYLE_DIR) + "captionbox_" + layer + ".png";
        TextureRef t = _picture(path);
        return t ? t : _services.loader().load_now(path);
    };
    box->set_style(art("c1"), art("c2"), art("lineart"), {});
}

// The record's rotation is in degrees and the node's in radians, so 90 becomes about 1.571.
// reposition comes last so that it works with the new scale, rotation and offset.
void StudioScreen::_apply_text_transform(Node2D* node) {
    auto* box = dynamic_cast<SpeechBubble*>(node);
    if (!box) return;
    const ChatRecord::Placement p = ChatRecord::placement(_text_data());
    const float s = float(p.scale) * ChatLooks::STUDIO_CHAT_SCALE;
    box->set_scale({s, s});
    box->set_rotation(float(p.rot * M_PI / 180.0));
    box->pos_offset = p.shift;
    box->reposition();
}

// Builds the caption when there is none, so opening the popup is enough to put one on the stage.
// The preview is refreshed only while the popup is visible.
void StudioScreen::_apply_text() {
    SpeechBubble* box = _get_text_box();
    if (!box) return;
    const Json record = _text_data();
    _apply_bubble_look(box, record, false);
    box->set_name_text("", get_bool(record, "name_on", false));
    // The record's text is laid out here, once per change, never per frame.
    box->set_text(get_string(record, "text"));
    Control* popup = _ui_child("TextPopup");
    if (popup && popup->visible()) _apply_text_preview();
}

// Takes the look and text from the record, but neither the name flag nor the placement, which
// belong to the stage box.
void StudioScreen::_apply_text_preview() {
    Control* popup = _ui_child("TextPopup");
    auto* preview =
        popup ? dynamic_cast<SpeechBubble*>(popup->get_node("Preview/PreviewBubble")) : nullptr;
    if (!preview) return;
    const Json record = _text_data();
    _apply_bubble_look(preview, record, false);
    preview->set_name_text("", false);
    preview->set_text(get_string(record, "text"));
}

// Expects pos in the space of world_rect. A hidden caption, or one queued for deletion, cannot be
// hit.
bool StudioScreen::_text_node_hit(Vector2 pos) const {
    auto* box = dynamic_cast<SpeechBubble*>(_text_node.get());
    if (!box || box->is_queued_for_deletion() || !box->visible()) return false;
    return box->world_rect().has_point(pos);
}

// ---- the popup ----------------------------------------------------------------------------------

void StudioScreen::_wire_text_popup() {
    _connect("TextBtn", [this] { _open_text_popup(); });
    Control* popup = _ui_child("TextPopup");
    if (!popup) return;
    TextPopupActions a;
    a.close = [this] { _close_text_popup(); };
    a.clear = [this] { _on_text_clear(); };
    a.colour_box = [this](const std::string& key) { _on_text_colour_box(key); };
    // The caption's cycles sit on the same buttons: opacity, text style and font.
    a.style_cycle = [this](int dir) { _on_text_opacity_cycle(dir); };
    a.font_cycle = [this](int dir) { _on_text_font_cycle(dir); };
    // The name buttons change text_style and the style buttons change opacity.
    // _refresh_text_labels follows the same pairing: NameLabel shows the text style and StyleLabel
    // the opacity.
    a.name_cycle = [this](int dir) { _on_text_style_cycle(dir); };
    a.name_toggle = [this](bool on) { _on_text_name_toggle(on); };
    a.preview_tap = [this] { _on_text_preview_tap(); };
    a.preview_changed = [this] { _on_text_preview_changed(); };
    a.preview_done = [this] { _on_text_preview_done(); };
    a.adjust_panel = "TextAdjust";
    a.open_adjust = [this] { _open_text_adjust(); };
    a.close_adjust = [this] { _close_text_adjust(); };
    a.adjust = [this](const AdjustStep& step) { _text_adjust_step(step); };
    _wire_text_popup_controls(popup, a);
    _dress_caption_box(dynamic_cast<SpeechBubble*>(popup->get_node("Preview/PreviewBubble")));
    if (auto* drag = dynamic_cast<BaseButton*>(popup->get_node("TextAdjust/Drag"))) {
        drag->toggle_mode = true;
        _wiring.connect_node(drag, &BaseButton::toggled, "TextPopup/Drag", *this,
                             [this](bool on) { _on_text_drag_toggle(on); });
    }
}

void StudioScreen::_open_text_popup() {
    Control* popup = _ui_child("TextPopup");
    if (!popup) return;
    for (const char* other : {"CharPopup", "WardrobePopup", "ChatPopup"})
        if (Control* p = _ui_child(other)) p->set_shown(false);
    _hide_chat_colour_menu();
    _close_text_adjust();
    if (Node* parent = popup->parent()) parent->move_child(popup, INT_MAX);
    // Shown before _apply_text, whose preview refresh depends on the popup being visible.
    popup->set_shown(true);
    if (TextEdit* edit = edit_of(popup)) edit->hide();
    _apply_text();
    _load_text_fields();
}

void StudioScreen::_close_text_popup() {
    if (Control* popup = _ui_child("TextPopup")) popup->set_shown(false);
    _hide_chat_colour_menu();
}

void StudioScreen::_load_text_fields() {
    Control* popup = _ui_child("TextPopup");
    if (!popup) return;
    const Json record = _text_data();
    for (auto [key, box] : TEXT_COLOUR_BOXES)
        if (auto* c = dynamic_cast<Control*>(popup->get_node(box)))
            c->set_self_modulate(ChatRecord::box_colour(record, key));
    if (TextEdit* edit = edit_of(popup)) {
        // Without the guard, a change signal from set_text would run _on_text_preview_changed and
        // write the record again while it is only being loaded.
        _text_edit_guard = true;
        edit->set_text(get_string(record, "text"));
        _text_edit_guard = false;
    }
    _style_name_toggle(popup, get_bool(record, "name_on", false));
    _refresh_text_labels();
    _apply_text_preview();
}

void StudioScreen::_refresh_text_labels() {
    Control* popup = _ui_child("TextPopup");
    if (!popup) return;
    const Json record = _text_data();
    // The counts 5, 3 and 12 recur in the cycle handlers and in _apply_bubble_look. They must
    // change together and stay within the table sizes, because the indices go straight into the
    // tables.
    const int opacity = ChatLooks::index_of(find_member(record, "opacity"), 5);
    const int text_style = ChatLooks::index_of(find_member(record, "text_style"), 3);
    const int font = ChatLooks::index_of(find_member(record, "font"), 12);
    set_popup_label(popup, "StyleLabel", ChatLooks::cycle_text("Opacity", opacity, 5, "Opacity"));
    set_popup_label(popup, "NameLabel",
                    ChatLooks::cycle_text("Text Style", text_style, 3,
                                          ChatLooks::CHAT_TEXT_STYLES[std::size_t(text_style)]));
    set_popup_label(popup, "FontLabel",
                    ChatLooks::cycle_text("Font Style", font, 12,
                                          ChatLooks::CHAT_FONTS[std::size_t(font)].name));
}

void StudioScreen::_text_cycle(const char* key, int dir, int count) {
    _text_data();
    ChatRecord::cycle_key(_text_state, key, dir, count);
    _refresh_text_labels();
    _apply_text();
}

void StudioScreen::_on_text_opacity_cycle(int dir) {
    _text_cycle("opacity", dir, 5);
}

void StudioScreen::_on_text_style_cycle(int dir) {
    _text_cycle("text_style", dir, 3);
}

void StudioScreen::_on_text_font_cycle(int dir) {
    _text_cycle("font", dir, 12);
}

void StudioScreen::_on_text_name_toggle(bool on) {
    _text_data();
    _text_state["name_on"] = on;
    _style_name_toggle(_ui_child("TextPopup"), on);
    _apply_text();
}

void StudioScreen::_on_text_preview_tap() {
    TextEdit* edit = edit_of(_ui_child("TextPopup"));
    if (!edit) return;
    _text_edit_guard = true;
    edit->set_text(get_string(_text_data(), "text"));
    // The caret counts characters, not bytes: a precomposed "é" takes two bytes in UTF-8 but moves
    // the caret by one.
    edit->set_caret(utf8::length(edit->text()));
    _text_edit_guard = false;
    edit->set_shown(true);
    edit->grab_focus();
}

void StudioScreen::_on_text_preview_changed() {
    TextEdit* edit = edit_of(_ui_child("TextPopup"));
    if (_text_edit_guard || !edit) return;
    const std::string text = Profanity::censor(edit->text());
    // The field is rewritten only if censoring changed something; otherwise each keystroke in the
    // middle of the text would throw the caret to the end.
    if (text != edit->text()) {
        _text_edit_guard = true;
        edit->set_text(text);
        edit->set_caret(utf8::length(text));
        _text_edit_guard = false;
    }
    _text_data();
    _text_state["text"] = text;
    _apply_text();
}

void StudioScreen::_on_text_preview_done() {
    if (TextEdit* edit = edit_of(_ui_child("TextPopup"))) edit->hide();
}

// Empties the text and turns the name flag off, but keeps colours, font, opacity and placement in
// the record. The chat popup's clear drops its whole record instead.
void StudioScreen::_on_text_clear() {
    Control* popup = _ui_child("TextPopup");
    _text_data();
    _text_state["text"] = "";
    _text_state["name_on"] = false;
    _style_name_toggle(popup, false);
    if (TextEdit* edit = edit_of(popup)) {
        _text_edit_guard = true;
        edit->set_text("");
        _text_edit_guard = false;
    }
    // The box is queued before the reset, which drops the reference needed to reach it.
    if (Node2D* box = _text_node.get()) box->queue_free();
    _text_node.reset();
    _refresh_text_labels();
    // Only the preview is refreshed: _apply_text would build a new stage box through _get_text_box
    // straight away.
    _apply_text_preview();
}

void StudioScreen::_on_text_colour_box(const std::string& key) {
    // Set before the menu opens, so that a colour signalled from then on reaches the caption and
    // not a character's bubble.
    _colour_ctx = "text";
    _show_colour_menu(_ui_child("TextPopup"), key, ChatRecord::box_colour(_text_data(), key));
}

// An empty key is refused, since it would add a nameless member to cols. The matching swatch is
// tinted directly, and _apply_text recolours the box.
void StudioScreen::_on_text_colour_changed(const Color& colour, const std::string& key) {
    if (key.empty()) return;
    _text_data();
    _text_state["cols"][key] = ChatRecord::colour_string(colour);
    if (Control* popup = _ui_child("TextPopup"))
        for (auto [k, box] : TEXT_COLOUR_BOXES)
            if (key == k)
                if (auto* c = dynamic_cast<Control*>(popup->get_node(box)))
                    c->set_self_modulate(colour);
    _apply_text();
}

// ---- adjust panel -------------------------------------------------------------------------------

void StudioScreen::_open_text_adjust() {
    if (show_adjust_panel(_ui_child("TextPopup"), "TextAdjust", true)) _update_text_adj_display();
}

void StudioScreen::_close_text_adjust() {
    show_adjust_panel(_ui_child("TextPopup"), "TextAdjust", false);
}

void StudioScreen::_on_text_drag_toggle(bool pressed) {
    // The state is inverted: a pressed button turns dragging off, a released one turns it on.
    _text_drag_enabled = !pressed;
}

void StudioScreen::_update_text_adj_display() {
    if (Control* popup = _ui_child("TextPopup"))
        show_adjust_values(popup, "TextAdjust", _text_data());
}

void StudioScreen::_text_adjust_step(const AdjustStep& step) {
    _text_data();
    step(_text_state);
    // Called for its side effect: it reads the changed record and applies the new placement. Look
    // and text need no rebuild here.
    _get_text_box();
    _update_text_adj_display();
}

}  // namespace pt
