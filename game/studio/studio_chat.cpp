// Speech bubbles of stage characters and props, the chat popup and the shared colour menu.
#include "engine/core/scene_tree.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/utf8.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/menu_popups.hpp"
#include "game/shell/profanity.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/text_entry_overlay.hpp"
#include "game/studio/chat_record.hpp"
#include "game/studio/speech_bubble.hpp"
#include "game/studio/studio_screen.hpp"
#include "game/studio/text_popup_parts.hpp"

#include <climits>
#include <cmath>

namespace pt {

namespace {

// Gives characters and props on the stage a speech bubble whose settings live in a record on the
// node itself, under CHAT_KEY, and edits the active rig's record through ChatPopup. An edit takes
// the record from _chat_data, changes it, stores it with set_key and then calls _apply_chat, which
// reads the node again; a change not stored first would be lost. Bubbles are found by a name
// derived from their node. The popup wiring, the look code and the colour menu serve the caption
// too, and _colour_ctx decides who receives a picked colour.
bool alive(const Node2D* n) {
    return n && !n->is_queued_for_deletion();
}

// A missing key, or a value of another type, yields an empty Json, which _chat_data hands to
// ChatRecord::read like a stored one.
Json stored_record(const Node& node, const char* key) {
    const auto* v = node.key_as<JsonValue>(key);
    return v ? v->value : Json();
}

void tint_box(Control* popup, const char* path, const Color& c) {
    if (!popup) return;
    if (auto* box = dynamic_cast<Control*>(popup->get_node(path))) box->set_self_modulate(c);
}

}  // namespace

// ---- records and bubbles ------------------------------------------------------------------------

std::string StudioScreen::bubble_name(const Node2D& node) {
    // A slot_id may be held as a number or as text, and 3 gives "ChatBubble_3" either way; without
    // one the node's name is used. This name is how chat_bubble_of finds the bubble, so a node
    // whose slot_id changes no longer matches its earlier bubble.
    if (const auto* n = node.key_as<std::int64_t>("slot_id"))
        return "ChatBubble_" + std::to_string(*n);
    if (const auto* s = node.key_as<std::string>("slot_id")) return "ChatBubble_" + *s;
    return "ChatBubble_" + node.name();
}

// More than a read: the normalised record is written back, so a live node owns a record after the
// first call. A null or dying node gets the defaults and nothing is stored.
Json StudioScreen::_chat_data(Node2D* node) {
    if (!alive(node)) return ChatRecord::defaults(ChatRecord::Kind::Chat);
    Json record = ChatRecord::read(stored_record(*node, CHAT_KEY), ChatRecord::Kind::Chat);
    node->set_key(CHAT_KEY, JsonValue{record});
    return record;
}

// Looks only at the stage's direct children, so bubbles have to be added to the stage itself.
SpeechBubble* StudioScreen::chat_bubble_of(const Node2D* node) const {
    Node2D* stage = _stage();
    if (!stage || !node) return nullptr;
    return dynamic_cast<SpeechBubble*>(ButtonWiring::direct_child(*stage, bubble_name(*node)));
}

// Finds or builds the bubble and applies the record's placement every time, so callers that
// changed only the placement need nothing else. Look and text come from _apply_chat.
SpeechBubble* StudioScreen::_get_chat_bubble(Node2D* node) {
    Node2D* stage = _stage();
    if (!stage || !alive(node)) return nullptr;
    SpeechBubble* bubble = chat_bubble_of(node);
    // The name can match while the node does not, for instance when another node takes over the
    // same slot_id. The bubble is then bound to the new node.
    if (bubble && !bubble->_owner_rig.is(node)) bubble->setup(node);
    if (!bubble) {
        std::unique_ptr<Node> made;
        if (_services.screens().has(SpeechBubble::CHAT_PATH))
            if (auto loaded = _services.screens().load_now(SpeechBubble::CHAT_PATH))
                made = loaded->instantiate();
        auto* as_bubble = dynamic_cast<SpeechBubble*>(made.get());
        // A scene that is missing or has the wrong root type is replaced by a bubble built in
        // code. Assigning to made destroys the unsuitable node.
        if (!as_bubble) {
            made = SpeechBubble::create_chat("ChatBubble");
            as_bubble = static_cast<SpeechBubble*>(made.get());
        }
        as_bubble->set_name(bubble_name(*node));
        as_bubble->add_to_group(BUBBLE_GROUP);
        as_bubble->always_show = true;
        as_bubble->_owner_rig = node;
        // The stage takes ownership here. as_bubble remains valid because the move transfers the
        // same node, and setup then runs with the bubble already in place.
        stage->add_child(std::move(made));
        bubble = as_bubble;
        bubble->setup(node);
        _restack();
    }
    // The record is read again on each call, so a stored change takes effect here. Rotation goes
    // from degrees to radians: 45 becomes about 0.785.
    const ChatRecord::Placement p = ChatRecord::placement(_chat_data(node));
    const float s = float(p.scale) * ChatLooks::STUDIO_CHAT_SCALE;
    bubble->set_scale({s, s});
    bubble->set_rotation(float(p.rot * M_PI / 180.0));
    bubble->pos_offset = p.shift;
    bubble->reposition();
    return bubble;
}

// Dresses stage bubbles and previews of both kinds. Chat bubbles take their art from the record's
// bubble_style, while the caption gets only an opacity here, because its art is set by
// _dress_caption_box.
void StudioScreen::_apply_bubble_look(SpeechBubble* bubble, const Json& record, bool chat) {
    if (!bubble) return;
    const ChatRecord::Kind kind = chat ? ChatRecord::Kind::Chat : ChatRecord::Kind::Text;
    // The transparent comparator lets the map be searched with a string_view without building a
    // string.
    std::map<std::string, Color, std::less<>> cols;
    for (std::string_view key : ChatRecord::COLOUR_KEYS)
        cols[std::string(key)] = ChatRecord::colour(record, key, kind);
    bubble->set_colours(cols);
    if (chat) {
        // The index is used directly by the style, opacity and outline tables, so the count given
        // to index_of must not exceed the table it serves.
        const int style = ChatLooks::index_of(find_member(record, "bubble_style"), 3);
        bubble->set_style(_chat_style_tex(style, "c1"), _chat_style_tex(style, "c2"),
                          _chat_style_tex(style, "lineart"), _chat_style_text_rect(style));
    } else {
        const int opacity = ChatLooks::index_of(find_member(record, "opacity"), 5);
        bubble->set_box_opacity(ChatLooks::TEXT_OPACITY[std::size_t(opacity)]);
    }
    const int font = ChatLooks::index_of(find_member(record, "font"), 12);
    const int text_style = ChatLooks::index_of(find_member(record, "text_style"), 3);
    bubble->set_font(_chat_font(font), ChatLooks::CHAT_TEXT_OUTLINE[std::size_t(text_style)]);
}

// Builds the bubble if the node has none, then sets look, name and text. The preview follows only
// when the popup is visible and this node is the active one, so changes to other nodes do not
// disturb it.
void StudioScreen::_apply_chat(Node2D* node) {
    if (!alive(node)) return;
    SpeechBubble* bubble = _get_chat_bubble(node);
    if (!bubble) return;
    const Json record = _chat_data(node);
    _apply_bubble_look(bubble, record, true);
    bubble->set_name_text(node->key_or<std::string>("char_name", ""),
                          get_bool(record, "name_on", false));
    bubble->set_text(get_string(record, "text"));
    Control* popup = _ui_child("ChatPopup");
    if (popup && popup->visible() && active_rig.is(node)) _apply_preview(node);
}

// Shows the look and text, with the name always off and no placement taken from the record.
void StudioScreen::_apply_preview(Node2D* node) {
    Control* popup = _ui_child("ChatPopup");
    auto* preview =
        popup ? dynamic_cast<SpeechBubble*>(popup->get_node("Preview/PreviewBubble")) : nullptr;
    if (!preview || !alive(node)) return;
    const Json record = _chat_data(node);
    _apply_bubble_look(preview, record, true);
    preview->set_name_text("", false);
    preview->set_text(get_string(record, "text"));
}

// The removal is deferred: the bubble stays a child of the stage until the queue is worked off.
void StudioScreen::_remove_chat_bubble(Node2D* node) {
    if (!alive(node)) return;
    if (SpeechBubble* bubble = chat_bubble_of(node)) bubble->queue_free();
}

// ---- looks --------------------------------------------------------------------------------------

std::shared_ptr<Font> StudioScreen::_chat_font(int idx) {
    // Indices outside the table are clamped, so -1 gives the first font and a number past the end
    // the last one.
    idx = std::clamp(idx, 0, int(ChatLooks::CHAT_FONTS.size()) - 1);
    const std::string file = ChatLooks::CHAT_FONTS[std::size_t(idx)].file;
    // An entry without a file gives null, and the cache is not consulted.
    if (file.empty()) return nullptr;
    if (auto it = _fonts.find(idx); it != _fonts.end()) return it->second;
    std::shared_ptr<Font> font = Font::open(_services.folders().data_root / file);
    // The result is kept per index whatever it is. If opening gave null, later calls return that
    // null without trying the file again.
    _fonts[idx] = font;
    return font;
}

// Tries _picture, then the loader, and remembers a loaded texture in pictures under its path.
TextureRef StudioScreen::_chat_style_tex(int idx, const std::string& layer) {
    if (TextureRef t = _picture(ChatLooks::style_path(idx, layer))) return t;
    const std::string path = ChatLooks::style_path(idx, layer);
    if (TextureRef t = _services.loader().load_now(path)) {
        pictures[path] = t;
        return t;
    }
    // Each layer falls back by itself: if style 2 has no "c1", the "c1" of style 0 is used while
    // its other layers stay. Style 0 ends the recursion with an empty texture.
    return idx == 0 ? TextureRef() : _chat_style_tex(0, layer);
}

RectF StudioScreen::_chat_style_text_rect(int idx) const {
    // Clamped in the same way as the font index, so any number yields a valid rectangle.
    const auto& s = ChatLooks::CHAT_BUBBLE_STYLES[std::size_t(
        std::clamp(idx, 0, int(ChatLooks::CHAT_BUBBLE_STYLES.size()) - 1))];
    return RectF(s.text_rect[0], s.text_rect[1], s.text_rect[2], s.text_rect[3]);
}

// ---- wiring shared with the caption popup -------------------------------------------------------

void StudioScreen::_tap_p(Control* popup, const std::string& name, std::function<void()> action) {
    Node* node = popup ? popup->get_node(name) : nullptr;
    // The popup's name is part of the key, as in "TextPopup/Close:tap", because both popups have
    // controls with the same names.
    const std::string key = (popup ? popup->name() : std::string()) + "/" + name + ":tap";
    // Real buttons use their own pressed signal. Other controls act as soon as a touch or the left
    // button goes down, and the event is then marked as handled.
    if (auto* button = dynamic_cast<BaseButton*>(node)) {
        _wiring.connect_node(button, &BaseButton::pressed, key, *this, std::move(action));
        return;
    }
    _wiring.connect_node(
        node, &Control::gui_input, key, *this, [action = std::move(action)](InputEvent& e) {
            if (e.type == InputType::PointerDown && (e.touch || e.button == PointerButton::Left)) {
                action();
                e.handled = true;
            }
        });
}

void StudioScreen::_signal_p(Control* popup, const std::string& name,
                             std::function<void()> action) {
    _tap_p(popup, name, std::move(action));
}

// Accepts a null popup, so handlers can pass on the result of a lookup unchecked.
void StudioScreen::_style_name_toggle(Control* popup, bool on) {
    auto* toggle = popup ? dynamic_cast<BaseButton*>(popup->get_node("NameToggle")) : nullptr;
    if (!toggle) return;
    toggle->set_pressed(on, true);
    toggle->set_self_modulate(on ? Color::white() : NAME_OFF_TINT);
}

void StudioScreen::_hide_edit_field(Control* popup) {
    auto* edit = popup ? dynamic_cast<TextEdit*>(popup->get_node("Preview/PreviewEdit")) : nullptr;
    if (!edit) return;
    // Typing goes into this field while the preview bubble shows the text: it keeps the focus
    // and draws nothing of its own.
    for (const char* c : {"field.text", "field.placeholder", "field.caret", "field.selection"})
        edit->set_colour(c, Color::transparent());
    FlatBox none;
    none.no_fill();
    // The box names are built from the field's own prefix, so the empty box reaches all three
    // states whatever that prefix is.
    for (const char* b : {".normal", ".focus", ".readonly"})
        edit->set_box(edit->box_prefix + b, none);
    // Typed in place: the preview bubble is where the text shows.
    edit->set_key(TextEntryOverlay::IGNORE_KEY, true);
    edit->hide();
}

// Each button stands for a step that edits a record. The caller's apply decides which record that
// is and what is refreshed, so one wiring serves both the caption and the chat.
void StudioScreen::_wire_adjust_panel(Control* popup, const std::string& panel,
                                      const std::function<void(const AdjustStep&)>& apply) {
    const auto tap = [&](const char* name, AdjustStep step) {
        // The connection outlives this call, so the handler holds its own copy of apply and its
        // own step instead of references.
        _tap_p(popup, panel + "/" + name, [apply, step = std::move(step)] { apply(step); });
    };
    tap("RotL", [](Json& r) { ChatRecord::rotate(r, -ChatRecord::ADJ_ROT); });
    tap("RotR", [](Json& r) { ChatRecord::rotate(r, ChatRecord::ADJ_ROT); });
    tap("ScaleUp", [](Json& r) { ChatRecord::scale(r, ChatRecord::ADJ_SCALE); });
    tap("ScaleDown", [](Json& r) { ChatRecord::scale(r, -ChatRecord::ADJ_SCALE); });
    for (auto [name, dir] : ADJUST_MOVES) tap(name, [d = dir](Json& r) { ChatRecord::move(r, d); });
    tap("Reset", [](Json& r) { ChatRecord::reset(r); });
    tap("Middle", [](Json& r) { ChatRecord::centre(r); });
}

// Wires the controls that both popups have under the same names. The functions are copied into the
// connections, so the caller's TextPopupActions may go out of scope afterwards.
void StudioScreen::_wire_text_popup_controls(Control* popup, const TextPopupActions& a) {
    const std::string name = popup->name();
    _tap_p(popup, "Close", a.close);
    _tap_p(popup, "Clear", a.clear);
    for (auto [key, box] : TEXT_COLOUR_BOXES)
        _tap_p(popup, box, [pick = a.colour_box, k = std::string(key)] { pick(k); });
    // Button names are put together from the cycle and a direction: "styleback" passes -1 and
    // "stylefront" passes 1.
    for (const auto& [cycle, step] :
         {std::pair{"style", a.style_cycle}, std::pair{"font", a.font_cycle},
          std::pair{"name", a.name_cycle}}) {
        _tap_p(popup, std::string(cycle) + "back", [fn = step] { fn(-1); });
        _tap_p(popup, std::string(cycle) + "front", [fn = step] { fn(1); });
    }
    if (auto* toggle = dynamic_cast<BaseButton*>(popup->get_node("NameToggle"))) {
        toggle->toggle_mode = true;
        _wiring.connect_node(toggle, &BaseButton::toggled, name + "/NameToggle", *this,
                             a.name_toggle);
    }
    _tap_p(popup, "Preview/PreviewTap", a.preview_tap);
    if (auto* edit = dynamic_cast<TextEdit*>(popup->get_node("Preview/PreviewEdit"))) {
        // The text carried by the signal is dropped; the handlers read the field themselves, since
        // they may have to rewrite it.
        _wiring.connect_node(edit, &TextEdit::text_changed, name + "/PreviewEdit:changed", *this,
                             [changed = a.preview_changed](std::string) { changed(); });
        _wiring.connect_node(edit, &Control::focus_exited, name + "/PreviewEdit:done", *this,
                             a.preview_done);
    }
    _hide_edit_field(popup);
    _tap_p(popup, "Adjust", a.open_adjust);
    _tap_p(popup, a.adjust_panel + "/Close", a.close_adjust);
    _wire_adjust_panel(popup, a.adjust_panel, a.adjust);
}

// Matches _wire_text_popup, except that the style buttons change bubble_style instead of opacity.
// The colour menu shared with the caption is connected here as well, so that step depends on
// ChatPopup being present.
void StudioScreen::_wire_chat_popup() {
    Control* popup = _ui_child("ChatPopup");
    if (!popup) return;
    TextPopupActions a;
    a.close = [this] { _close_chat_popup(); };
    a.clear = [this] { _on_chat_clear(); };
    a.colour_box = [this](const std::string& key) { _on_chat_colour_box(key); };
    a.style_cycle = [this](int dir) { _on_chat_style_cycle(dir); };
    a.font_cycle = [this](int dir) { _on_chat_font_cycle(dir); };
    a.name_cycle = [this](int dir) { _on_chat_name_cycle(dir); };
    a.name_toggle = [this](bool on) { _on_chat_name_toggle(on); };
    a.preview_tap = [this] { _on_preview_tap(); };
    a.preview_changed = [this] { _on_preview_text_changed(); };
    a.preview_done = [this] { _on_preview_edit_done(); };
    a.adjust_panel = "ChatAdjust";
    a.open_adjust = [this] { _open_chat_adjust(); };
    a.close_adjust = [this] { _close_chat_adjust(); };
    a.adjust = [this](const AdjustStep& step) { _chat_adjust_step(step); };
    _wire_text_popup_controls(popup, a);
    // The character popup's ChatBtn.
    _connect("CharPopup/ChatBtn", [this] { _open_chat_popup(); });
    // The shared colour menu.
    if (Control* menu = _colour_menu()) {
        menu->set_shown(false);
        if (auto* keyed = dynamic_cast<KeyedColourPopup*>(menu)) {
            // This signal is connected directly, not through connect_node, so the mark is what
            // keeps a second wiring pass from delivering each colour twice.
            if (!_wiring.is_wired("ChatColourMenu.changed")) {
                keyed->colour_changed_signal().connect(
                    this, [this](Color c, std::string k) { _on_shared_colour_changed(c, k); });
                _wiring.mark("ChatColourMenu.changed", menu);
            }
        }
    }
}

// ---- the chat popup -----------------------------------------------------------------------------

void StudioScreen::_open_chat_popup() {
    Node2D* node = active_rig.get();
    Control* popup = _ui_child("ChatPopup");
    // The chat popup edits a node, so it does not open without a live active rig. The caption
    // popup has no such condition.
    if (!alive(node) || !popup) return;
    for (const char* other : {"CharPopup", "WardrobePopup", "TextPopup"})
        if (Control* p = _ui_child(other)) p->set_shown(false);
    _hide_chat_colour_menu();
    _close_chat_adjust();
    if (Node* parent = popup->parent()) parent->move_child(popup, INT_MAX);
    // Must come before _apply_chat, which skips the preview while the popup is hidden.
    popup->set_shown(true);
    if (auto* edit = dynamic_cast<Control*>(popup->get_node("Preview/PreviewEdit"))) edit->hide();
    // Also creates the stage bubble for a node that had none.
    _apply_chat(node);
    _load_chat_fields();
}

void StudioScreen::_close_chat_popup() {
    if (Control* popup = _ui_child("ChatPopup")) popup->set_shown(false);
    _hide_chat_colour_menu();
}

// Copies the active node's record into swatches, edit field, name toggle, labels and preview.
// Nothing is loaded once the node is gone.
void StudioScreen::_load_chat_fields() {
    Control* popup = _ui_child("ChatPopup");
    Node2D* node = active_rig.get();
    if (!popup || !alive(node)) return;
    const Json record = _chat_data(node);
    for (auto [key, box] : TEXT_COLOUR_BOXES)
        tint_box(popup, box, ChatRecord::box_colour(record, key));
    if (auto* edit = dynamic_cast<TextEdit*>(popup->get_node("Preview/PreviewEdit"))) {
        // Keeps a change signal from set_text from being taken for typing, which would censor, cut
        // and store the text again.
        _chat_edit_guard = true;
        edit->set_text(get_string(record, "text"));
        _chat_edit_guard = false;
    }
    _style_name_toggle(popup, get_bool(record, "name_on", false));
    _refresh_chat_labels();
    _apply_preview(node);
}

// Reads the record anew from the node, so callers must store their change first. The counts have
// to agree with those in the cycle handlers, or a label and its setting would drift apart.
void StudioScreen::_refresh_chat_labels() {
    Control* popup = _ui_child("ChatPopup");
    Node2D* node = active_rig.get();
    if (!popup || !alive(node)) return;
    const Json record = _chat_data(node);
    const int style = ChatLooks::index_of(find_member(record, "bubble_style"), 3);
    const int text_style = ChatLooks::index_of(find_member(record, "text_style"), 3);
    const int font = ChatLooks::index_of(find_member(record, "font"), 12);
    set_popup_label(popup, "StyleLabel",
                    ChatLooks::cycle_text("Bubble Style", style, 3,
                                          ChatLooks::CHAT_BUBBLE_STYLES[std::size_t(style)].name));
    set_popup_label(popup, "NameLabel",
                    ChatLooks::cycle_text("Text Style", text_style, 3,
                                          ChatLooks::CHAT_TEXT_STYLES[std::size_t(text_style)]));
    set_popup_label(popup, "FontLabel",
                    ChatLooks::cycle_text("Font Style", font, 12,
                                          ChatLooks::CHAT_FONTS[std::size_t(font)].name));
}

void StudioScreen::_chat_cycle(const char* key, int dir, int count) {
    Node2D* node = active_rig.get();
    if (!alive(node)) return;
    Json record = _chat_data(node);
    ChatRecord::cycle_key(record, key, dir, count);
    // Stored before the two calls below, because both fetch the record from the node and not from
    // this local.
    node->set_key(CHAT_KEY, JsonValue{record});
    _refresh_chat_labels();
    _apply_chat(node);
}

void StudioScreen::_on_chat_style_cycle(int dir) {
    _chat_cycle("bubble_style", dir, 3);
}

void StudioScreen::_on_chat_font_cycle(int dir) {
    _chat_cycle("font", dir, 12);
}

// The name buttons step through text_style, which _refresh_chat_labels shows in NameLabel.
void StudioScreen::_on_chat_name_cycle(int dir) {
    _chat_cycle("text_style", dir, 3);
}

void StudioScreen::_on_chat_name_toggle(bool on) {
    Node2D* node = active_rig.get();
    if (!alive(node)) return;
    Json record = _chat_data(node);
    record["name_on"] = on;
    node->set_key(CHAT_KEY, JsonValue{record});
    _style_name_toggle(_ui_child("ChatPopup"), on);
    _apply_chat(node);
}

void StudioScreen::_on_preview_tap() {
    Control* popup = _ui_child("ChatPopup");
    Node2D* node = active_rig.get();
    auto* edit = popup ? dynamic_cast<TextEdit*>(popup->get_node("Preview/PreviewEdit")) : nullptr;
    if (!edit || !alive(node)) return;
    // Covers both the text and the caret, so filling the field does not count as an edit.
    _chat_edit_guard = true;
    edit->set_text(get_string(_chat_data(node), "text"));
    edit->set_caret(utf8::length(edit->text()));
    _chat_edit_guard = false;
    // Shown first, then focused. Losing the focus later runs _on_preview_edit_done, which hides
    // the field again.
    edit->set_shown(true);
    edit->grab_focus();
}

void StudioScreen::_on_preview_text_changed() {
    Control* popup = _ui_child("ChatPopup");
    Node2D* node = active_rig.get();
    auto* edit = popup ? dynamic_cast<TextEdit*>(popup->get_node("Preview/PreviewEdit")) : nullptr;
    // Stops on the code's own writes, and also when the node vanished while its text was being
    // typed.
    if (_chat_edit_guard || !edit || !alive(node)) return;
    auto* preview = dynamic_cast<SpeechBubble*>(popup->get_node("Preview/PreviewBubble"));
    // Censoring comes before fitting, because it can change the text that has to be measured.
    std::string text = Profanity::censor(edit->text());
    if (preview)
        text = TextFit::longest_fitting(text, [preview](std::string_view t) {
            return preview->line_count_for(t) <= SpeechBubble::MSG_MAX_LINES;
        });
    // An unchanged text is not written back, so the caret keeps its place during ordinary typing.
    if (text != edit->text()) {
        _chat_edit_guard = true;
        edit->set_text(text);
        edit->set_caret(utf8::length(text));
        _chat_edit_guard = false;
    }
    Json record = _chat_data(node);
    record["text"] = text;
    node->set_key(CHAT_KEY, JsonValue{record});
    _apply_chat(node);
}

void StudioScreen::_on_preview_edit_done() {
    Control* popup = _ui_child("ChatPopup");
    if (auto* edit =
            popup ? dynamic_cast<Control*>(popup->get_node("Preview/PreviewEdit")) : nullptr)
        edit->hide();
}

// Takes away the bubble and the whole record, so colours, font, style and placement go back to
// defaults along with the text.
void StudioScreen::_on_chat_clear() {
    Control* popup = _ui_child("ChatPopup");
    Node2D* node = active_rig.get();
    if (!alive(node)) return;
    _style_name_toggle(popup, false);
    if (auto* edit =
            popup ? dynamic_cast<TextEdit*>(popup->get_node("Preview/PreviewEdit")) : nullptr) {
        _chat_edit_guard = true;
        edit->set_text("");
        _chat_edit_guard = false;
    }
    _remove_chat_bubble(node);
    // The two refreshes below go through _chat_data, which stores a fresh record on the node at
    // once. _apply_chat is not called, since it would bring a bubble back.
    node->remove_key(CHAT_KEY);
    _refresh_chat_labels();
    _apply_preview(node);
}

// ---- colours ------------------------------------------------------------------------------------

void StudioScreen::_on_chat_colour_box(const std::string& key) {
    Node2D* node = active_rig.get();
    if (!alive(node)) return;
    // Set before the menu opens, so that its colour signal is routed to _on_chat_colour_changed.
    _colour_ctx = "chat";
    _show_colour_menu(_ui_child("ChatPopup"), key, ChatRecord::box_colour(_chat_data(node), key));
}

// Ignores an empty key, which would add a nameless member to cols. The colour is stored as a
// string, the matching swatch is tinted directly, and the bubble follows through _apply_chat.
void StudioScreen::_on_chat_colour_changed(const Color& colour, const std::string& key) {
    Node2D* node = active_rig.get();
    if (!alive(node) || key.empty()) return;
    Json record = _chat_data(node);
    record["cols"][key] = ChatRecord::colour_string(colour);
    node->set_key(CHAT_KEY, JsonValue{record});
    for (auto [k, box] : TEXT_COLOUR_BOXES)
        if (key == k) tint_box(_ui_child("ChatPopup"), box, colour);
    _apply_chat(node);
}

// Searches from the screen itself, so the menu is found both before and after _show_colour_menu
// moves it.
Control* StudioScreen::_colour_menu() const {
    return dynamic_cast<Control*>(find_child(COLOUR_MENU));
}

void StudioScreen::_show_colour_menu(Control* popup, const std::string& key, const Color& colour) {
    Control* menu = _colour_menu();
    if (!menu || !popup) return;
    // The props have a colour menu of their own; it is hidden so that two menus do not stand open
    // together.
    if (Control* prop_colours = prop_colour_menu.get()) prop_colours->set_shown(false);
    Control* ui = _ui();
    if (ui && menu->parent() != ui) {
        if (Node* parent = menu->parent()) {
            // remove_child hands over ownership, and moved keeps the menu alive between its two
            // parents. Under the UI root the menu becomes a sibling of the popups there and can be
            // ordered after them.
            std::unique_ptr<Node> moved = parent->remove_child(menu);
            ui->add_child(std::move(moved));
        }
    }
    if (Node* parent = menu->parent()) parent->move_child(menu, INT_MAX);
    if (auto* keyed = dynamic_cast<KeyedColourPopup*>(menu)) keyed->open(key, colour);
    // Placed after opening, because only visible controls are measured.
    _place_colour_menu();
}

void StudioScreen::_place_colour_menu() {
    Control* menu = _colour_menu();
    if (!menu) return;
    // Hidden on every opening, before the check that lets the placement run only once.
    if (auto* dim = dynamic_cast<Control*>(ButtonWiring::direct_child(*menu, "Dim"))) dim->hide();
    if (_colour_menu_placed) return;
    // Positions and sizes are read from the children below, so the layout has to be up to date.
    menu->layout();
    // The popup's own extent: its visible controls but the dim.
    RectF r;
    bool any = false;
    for (const auto& child : menu->children()) {
        auto* c = dynamic_cast<Control*>(child.get());
        if (!c || !c->visible() || c->name() == "Dim") continue;
        const RectF cr(c->position(), c->size());
        if (!any) {
            r = cr;
            any = true;
        } else {
            // Grows r to cover both rectangles: (10, 20) sized 100 by 50 and (60, 0) sized 100 by
            // 40 give (10, 0) sized 150 by 70.
            const Vector2 a{std::min(r.position.x, cr.position.x),
                            std::min(r.position.y, cr.position.y)};
            const Vector2 b{std::max(r.end().x, cr.end().x), std::max(r.end().y, cr.end().y)};
            r = RectF(a, b - a);
        }
    }
    // With nothing to measure, it leaves before _colour_menu_placed is set, so the next opening
    // tries again.
    if (!any || r.size.x <= 1 || r.size.y <= 1) return;
    const ScreenFit& fit = _services.screen_fit();
    // The screen starts at minus the pad: with a pad of (100, 0) its left edge is at -100. The
    // menu is thus aligned to the whole screen and not just to the base area.
    const RectF screen(Vector2{} - fit.pad, fit.screen_size());
    // r is relative to the menu; adding the menu's position gives the place of its content in the
    // parent.
    const Vector2 at = menu->position() + r.position;
    // Moves the content's right edge to COLOUR_MENU_MARGIN inside the screen and centres it
    // vertically. With a screen from 0 to 1080, content 400 high and at.y of 100, the vertical
    // move is 340 - 100 = 240. Rounding keeps the move to whole units.
    const Vector2 move{std::round(screen.end().x - COLOUR_MENU_MARGIN - (at.x + r.size.x)),
                       std::round(screen.position.y + (screen.size.y - r.size.y) / 2 - at.y)};
    const Vector2 p = menu->position() + move;
    // With zero anchors the offsets are plain coordinates in the parent, so position and size can
    // be written directly.
    menu->set_anchors(0, 0, 0, 0);
    menu->set_offsets(p.x, p.y, p.x + menu->size().x, p.y + menu->size().y);
    menu->layout();
    _colour_menu_placed = true;
}

void StudioScreen::_hide_chat_colour_menu() {
    if (Control* menu = _colour_menu()) menu->set_shown(false);
}

void StudioScreen::_on_shared_colour_changed(const Color& colour, const std::string& key) {
    // The signal carries only a colour and a key, and the same keys serve the caption and the
    // chat. The context set when a colour box was tapped picks the record to change.
    switch (colour_context_of(_colour_ctx)) {
        case ColourContext::Text:
            _on_text_colour_changed(colour, key);
            break;
        case ColourContext::Stage:
        case ColourContext::Prop:
            // The props' handler serves the stage popup's colours too.
            _on_prop_colour_changed(colour, key);
            break;
        case ColourContext::Chat:
            _on_chat_colour_changed(colour, key);
            break;
    }
}

// ---- adjust panel -------------------------------------------------------------------------------

void StudioScreen::_open_chat_adjust() {
    // The values are filled in only if the panel could be shown.
    if (show_adjust_panel(_ui_child("ChatPopup"), "ChatAdjust", true)) _update_chat_adj_display();
}

void StudioScreen::_close_chat_adjust() {
    show_adjust_panel(_ui_child("ChatPopup"), "ChatAdjust", false);
}

void StudioScreen::_update_chat_adj_display() {
    Control* popup = _ui_child("ChatPopup");
    Node2D* node = active_rig.get();
    // Shows the stored record, so a step has to be saved on the node before this runs.
    if (popup && alive(node)) show_adjust_values(popup, "ChatAdjust", _chat_data(node));
}

void StudioScreen::_chat_adjust_step(const AdjustStep& step) {
    Node2D* node = active_rig.get();
    if (!alive(node)) return;
    Json record = _chat_data(node);
    step(record);
    node->set_key(CHAT_KEY, JsonValue{record});
    // Called for its placement work: it reads the record just stored and moves, turns or scales
    // the bubble. Look and text are not touched.
    _get_chat_bubble(node);
    _update_chat_adj_display();
}

}  // namespace pt
