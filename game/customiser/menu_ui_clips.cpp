// The Adjust button's popup and clipping: one worn piece drawn only inside another's first
// colour layer. Every clip and unclip takes its undo snapshot, changes the record's `clips`,
// saves and has the figure redraw its masks.

#include "engine/render/sprite.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/clip_popup.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/game_services.hpp"

namespace pt {

namespace {

// Accepts null: the cast then yields null and nothing happens, so callers can pass a `get_node`
// result straight in. A node that is not a Control is left alone too.
void show_node(Node* n, bool on) {
    if (auto* c = dynamic_cast<Control*>(n)) c->set_shown(on);
}

// Casts across from the node to its card interface; null comes back both for a null node and for a
// node that is not a piece card.
const PieceCardAccess* access(const Node* card) {
    return dynamic_cast<const PieceCardAccess*>(card);
}

// The record's clips; anything but a map counts as none.
Json clips_of(const Json& record) {
    // The result is a copy, so a caller that edits it must store it back under "clips" for the
    // record to change.
    const Json* clips = find_member(record, "clips");
    return clips && clips->is_object() ? *clips : Json::object();
}

}  // namespace

void MenuUI::_wire_adjust_menus() {
    // The popup is hidden before anything is wired, so it starts closed. Without one, no button is
    // connected, the Adjust button included.
    Node* popup = get_node("AdjustPopup");
    show_node(popup, false);
    if (!popup) return;
    _wiring.connect_node(get_node("Adjust"), &BaseButton::pressed, "adjust", *this,
                         [this] { _open_adjust_popup(); });
    _wiring.connect_node(popup->get_node("Dark"), &Control::gui_input, "adjust_dark", *this,
                         [this](InputEvent& ev) {
                             // Only a press closes the popup. Other input, such as movement or a
                             // release, leaves the handler with `handled` untouched.
                             if (!ev.is_press()) return;
                             ev.handled = true;
                             show_node(get_node("AdjustPopup"), false);
                         });
    _wiring.connect_node(popup->get_node("Box/LayerBtn"), &BaseButton::pressed, "adjust_layer",
                         *this, [this] { _on_adjust_layer(); });
    _wiring.connect_node(popup->get_node("Box/ClippingBtn"), &BaseButton::pressed,
                         "adjust_clipping", *this, [this] { _on_adjust_clipping(); });
    _wiring.connect_node(popup->get_node("Box/CloseBtn"), &BaseButton::pressed, "adjust_close",
                         *this, [this] { show_node(get_node("AdjustPopup"), false); });
}

void MenuUI::_open_adjust_popup() {
    Node* popup = get_node("AdjustPopup");
    if (!popup) return;
    _bring_to_front(popup);
    show_node(popup, true);
}

void MenuUI::_on_adjust_layer() {
    show_node(get_node("AdjustPopup"), false);
    // The layer menu beside this one opens flat on the active record.
    if (auto* layers = dynamic_cast<LayerMenuUI*>(get_node("../LayerMenuUI"))) layers->open_menu();
}

void MenuUI::_on_adjust_clipping() {
    show_node(get_node("AdjustPopup"), false);
    _open_clipping_popup();
}

namespace {

// Reuses the popup `ref` still points to; otherwise makes one from the scene at `path`, or in code
// when that scene is absent or fails to load. The host node takes ownership and `ref` only
// remembers it.
ClipPopup* ensure_popup(MenuUI& menu, NodeRef<ClipPopup>& ref, const char* path,
                        GameServices* services) {
    if (ClipPopup* live = ref.get()) return live;
    std::unique_ptr<Node> made;
    if (services && services->screens().has(path))
        if (auto loaded = services->screens().load_now(path)) made = loaded->instantiate();
    // Also replaces a loaded scene whose root is not a ClipPopup. The static_cast below relies on
    // this check.
    if (!dynamic_cast<ClipPopup*>(made.get())) made = ClipPopup::create();
    // The popup becomes a sibling of the menu, or its child when the menu has no parent.
    Node* host = menu.parent() ? menu.parent() : &menu;
    auto* popup = static_cast<ClipPopup*>(host->add_child(std::move(made)));
    ref = popup;
    return popup;
}

}  // namespace

ClipPopup* MenuUI::_ensure_clip_popup() {
    return ensure_popup(*this, _clip_popup, ClipPopup::CLIP_PATH, _services);
}

ClipPopup* MenuUI::_ensure_unclip_popup() {
    return ensure_popup(*this, _unclip_popup, ClipPopup::UNCLIP_PATH, _services);
}

// Lists the current sub-tab's cards: first those from `cards()`, then other live ones in the
// "AssetBoxes" group, each node once.
std::vector<Node*> MenuUI::_clip_boxes_in_menu() const {
    std::vector<Node*> out;
    for (PieceCardAccess* card : cards())
        if (card->card_sub_category() == current_sub_category)
            out.push_back(dynamic_cast<Node*>(card));
    if (tree())
        for (Node* n : tree()->nodes_in_group("AssetBoxes")) {
            const PieceCardAccess* card = access(n);
            if (!card || n->is_queued_for_deletion() ||
                card->card_sub_category() != current_sub_category)
                continue;
            // A card found by both routes would otherwise appear twice in the popup's lists.
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
        }
    return out;
}

// Tries the card's title, then the text of its "TopLabel", then its asset type, taking the first
// that is not empty for the first two.
std::string MenuUI::_clip_label(const Node* card) {
    const PieceCardAccess* a = access(card);
    if (!a) return "";
    if (std::string title = a->card_title(); !title.empty()) return title;
    if (auto* top = dynamic_cast<const Label*>(card->find_child("TopLabel")))
        if (!top->text().empty()) return top->text();
    return a->card_asset_type();
}

// Unlike `_clip_boxes_in_menu`, this does not filter by sub-tab, so a clip made under another tab
// can still find its card.
Node* MenuUI::_clip_box_for(const std::string& uid) const {
    if (tree())
        for (Node* n : tree()->nodes_in_group("AssetBoxes"))
            if (const PieceCardAccess* a = access(n); a && a->card_unique_id() == uid) return n;
    return dynamic_cast<Node*>(card_of(uid));
}

// Line art is preferred to the first colour layer. For the prefix "a/hat" the order is
// "a/hat_line.png", "a/hat_flat_line.png", "a/hat_c1.png", "a/hat_flat_c1.png"; the first one in
// the bank wins.
TextureRef MenuUI::_clip_icon_for_prefix(const std::string& prefix) const {
    if (prefix.empty() || !assets) return nullptr;
    for (const char* suffix : {"_line.png", "_flat_line.png", "_c1.png", "_flat_c1.png"})
        if (const std::string path = prefix + suffix; assets->has_entry(path))
            return assets->thumb_texture(path);
    return nullptr;
}

TextureRef MenuUI::_clip_icon(const Node* card) const {
    const PieceCardAccess* a = access(card);
    if (!a || !assets) return nullptr;
    const auto& items = a->card_items();
    const int index = a->card_current_index();
    // The sign is tested before the cast, since -1 as a size_t would be huge. With no items, index
    // 0 is refused as well.
    if (index < 0 || std::size_t(index) >= items.size()) return nullptr;
    const std::string prefix = items[std::size_t(index)].file_prefix;
    if (prefix.empty() || !assets->load_bank_header()) return nullptr;
    if (TextureRef icon = _clip_icon_for_prefix(prefix)) return icon;
    // A garment's own card shows the art of its first generated piece that has any.
    const std::string uid = a->card_unique_id();
    for (const Json& item : get_array(game->current_character_data, "items"))
        if (item.is_object() && get_string(item, "managed_by") == uid)
            if (TextureRef icon = _clip_icon_for_prefix(get_string(item, "prefix"))) return icon;
    return nullptr;
}

// True only when the figure has a node for the piece and none of its direct children named "c1" is
// a sprite with a texture. Without a figure or such a node the answer is false, so no note is
// shown.
bool MenuUI::_clip_mask_missing(const std::string& uid) const {
    CharacterRig* fig = figure();
    Node* node = fig ? fig->find_child(uid) : nullptr;
    if (!node) return false;
    for (const auto& child : node->children())
        if (child->name() == "c1")
            if (auto* sprite = dynamic_cast<Sprite*>(child.get()); sprite && sprite->texture())
                return false;
    return true;
}

void MenuUI::_open_clipping_popup() {
    std::vector<ClipPopup::Entry> sources, targets;
    for (Node* card : _clip_boxes_in_menu()) {
        const std::string uid = access(card)->card_unique_id();
        if (uid.empty()) continue;
        ClipPopup::Entry entry{uid, _clip_label(card), _clip_icon(card), ""};
        // The source entry is copied before the note is set. The note concerns only the target,
        // whose colour layer does the masking.
        sources.push_back(entry);
        entry.note = _clip_mask_missing(uid) ? CLIP_NOTE_NO_MASK : "";
        targets.push_back(entry);
    }
    ClipPopup* popup = _ensure_clip_popup();
    popup->open_clip(
        "CLIPPING", sources, targets,
        [this](const std::string& s, const std::string& t) { _apply_clip(s, t); },
        [this] { _open_unclip_popup(); });
}

void MenuUI::_apply_clip(const std::string& src_uid, const std::string& tgt_uid) {
    // Refused pairs return before the snapshot, so they leave no undo step behind.
    if (src_uid.empty() || tgt_uid.empty() || src_uid == tgt_uid) return;
    _save_history_state();
    Json& record = _record();
    Json clips = clips_of(record);
    // Each source has one target, so clipping it again replaces the old one, while several sources
    // may share a target. With {B: A} stored, clipping A to B gives {B: A, A: B}, and the erase
    // below leaves {A: B}.
    clips[src_uid] = tgt_uid;
    // A pair and its reverse never both stand.
    if (const Json* back = find_member(clips, tgt_uid); back && *back == src_uid)
        clips.erase(tgt_uid);
    record["clips"] = std::move(clips);
    game->save_current_slot();
    if (CharacterRig* fig = figure()) fig->refresh_clips();
}

void MenuUI::_open_unclip_popup() {
    std::vector<ClipPopup::Pair> pairs;
    // Kept in a named local because `items()` refers to it throughout the loop.
    const Json clips = clips_of(_record());
    for (const auto& [source, target] : clips.items()) {
        // A target that is not a string still gets a row, with an empty target label, so it can be
        // removed.
        const std::string to =
            target.is_string() ? _uid_clip_label(target.get<std::string>()) : std::string();
        const Node* card = _clip_box_for(source);
        pairs.push_back({source, _uid_clip_label(source), to, card ? _clip_icon(card) : nullptr});
    }
    // Reads the reference directly, so a clip popup is not created merely to be closed.
    if (ClipPopup* clip = _clip_popup.get(); clip && clip->is_open()) clip->close();
    _ensure_unclip_popup()->open_unclip("UNCLIP", pairs,
                                        [this](const std::string& id) { _on_unclip_row(id); });
}

void MenuUI::_on_unclip_row(const std::string& src_uid) {
    _save_history_state();
    Json& record = _record();
    Json clips = clips_of(record);
    clips.erase(src_uid);
    record["clips"] = std::move(clips);
    game->save_current_slot();
    if (CharacterRig* fig = figure()) fig->refresh_clips();
    // Opens the list again with rows built from the changed record, so the removed pair disappears
    // and further ones can be unclipped.
    _open_unclip_popup();
}

}  // namespace pt
