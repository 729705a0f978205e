/*
 * Runs the grid of preset cards and the popups behind it. _refresh_preset_grid asks preset_cards
 * what to show, dresses the grid's buttons and starts a pass that fills in their pictures; the
 * role and payload stored on a button then decide what a press does. Applying, creating, updating
 * and drawing run as coroutines on the menu, so what they need after a wait is looked up again by
 * id or held through a NodeRef. Pictures are kept in _memory under keys that carry a custom
 * preset's stamp, and _preset_snap_pass ends a pass that a newer refresh has replaced.
 */
#include "game/collections/presets_tab.hpp"

#include <climits>

#include "engine/core/node_ref.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/render_target.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collection_tabs.hpp"
#include "game/collections/tab_nodes.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/mannequin.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

using tab_nodes::at;
using tab_nodes::show;

// _dress_preset_slot writes these two on a button; _on_preset_slot_pressed and _fill_snaps read
// them back, so a press acts on whatever the card shows at that moment.
constexpr const char* ROLE_KEY = "role";
constexpr const char* PAYLOAD_KEY = "payload";
constexpr const char* UPDATE_NOTICE =
    "You're about to update this preset to your current character.";

// A child of the card made on first use, kept for later dressings; it takes no input.
template <class T>
T* card_part(BaseButton* card, const char* name) {
    if (auto* found = dynamic_cast<T*>(card->get_node(name))) return found;
    auto* made = card->make<T>(name);
    made->set_mouse_filter(MouseFilter::Ignore);
    return made;
}

void inset(Control* c, float left, float top, float right, float bottom) {
    c->set_preset(LayoutPreset::FullRect);
    c->set_offsets(left, top, -right, -bottom);
}

}  // namespace

// Built on the first call and kept until the program ends, so pictures drawn for one tab are still
// there for the next one made.
PresetSnapCache& PresetSnapCache::run() {
    static PresetSnapCache cache;
    return cache;
}

PresetsTab::PresetsTab(CollectionTabs& tabs) : _tabs(tabs), _memory(PresetSnapCache::run()) {}

// --- wiring ---------------------------------------------------------------------------------

void PresetsTab::wire() {
    // Call it once: the handlers are added to what is already connected, and a second call would
    // open and close the category popup on a single press. Nodes the scene lacks are skipped. The
    // handlers hold this, so the tab must live as long as they can run.
    MenuUI& menu = _tabs.menu;
    Node* panel = _tabs.panel("PresetMenuUI");
    auto hook = [&](Node* from, const char* path, std::function<void()> fn) {
        if (auto* b = at<BaseButton>(from, path)) b->pressed.connect(&menu, std::move(fn));
    };
    hook(panel, "PresetCategoryBtn", [this] { _on_preset_category_btn_pressed(); });
    hook(panel, "FavToggleBtn", [this] { _on_fav_toggle_btn_pressed(); });
    Node* popup = at(panel, "PresetCategoryPopup");
    for (auto [name, category] : {std::pair{"CatAllBtn", "All"},
                                  {"CatTavisBtn", "Mascots"},
                                  {"CatFavsBtn", "Pipacrew"},
                                  {"CatCCBtn", "Creators"},
                                  {"CatCustomBtn", "Custom"}}) {
        std::string c = category;
        if (popup)
            if (auto* b = dynamic_cast<BaseButton*>(popup->find_child(name)))
                b->pressed.connect(&menu, [this, c] { _set_preset_category(c); });
    }
    hook(panel, "PrevPageBtn", [this] { _on_preset_prev_page(); });
    hook(panel, "NextPageBtn", [this] { _on_preset_next_page(); });
    if (popup) {
        if (auto* back = dynamic_cast<BaseButton*>(popup->find_child("PresetPopupBack")))
            back->pressed.connect(&menu, [this] { _close_preset_category_popup(); });
        if (auto* dark = dynamic_cast<Control*>(popup->find_child("DarkOverlay")))
            dark->gui_input.connect(&menu, [this](InputEvent& ev) {
                if (ev.is_press()) _close_preset_category_popup();
            });
    }
    _disable_preset_filter();

    // The name popup.
    Node* names = _tabs.panel("CustomNamePopup");
    show(names, false);
    hook(names, "Panel/SaveBtn", [this] { _on_custom_preset_save(); });
    hook(names, "Panel/CancelBtn", [this] { _close_custom_preset_popup(); });
    if (auto* dim = at<Control>(names, "Dim"))
        dim->gui_input.connect(&menu, [this](InputEvent& ev) {
            if (ev.is_press()) _close_custom_preset_popup();
        });
    if (auto* field = at<LineEdit>(names, "Panel/NameInput")) {
        field->add_to_group(UIStyle::NAME_FIELD_GROUP);
        UIStyle::style_input(field);
        show(at(names, "Panel/NameBar"), false);
        field->text_submitted.connect(&menu, [this](std::string) { _on_custom_preset_save(); });
    }
}

void PresetsTab::load_preset_favorites() {
    favorited_presets = read_name_list(_tabs.user_root / PRESET_FAV_PATH);
}

bool PresetsTab::save_preset_favorites() {
    return write_name_list(_tabs.user_root / PRESET_FAV_PATH, favorited_presets);
}

void PresetsTab::_disable_preset_filter() {
    Node* panel = _tabs.panel("PresetMenuUI");
    if (!panel || !_tabs.services) return;
    for (const char* name : PRESET_FILTERS_OFF)
        if (Node* b = panel->find_child(name)) _tabs.services->bounce().set_unavailable(b);
}

// --- the grid -------------------------------------------------------------------------------

std::vector<BaseButton*> PresetsTab::_cards() const {
    std::vector<BaseButton*> cards;
    Node* grid = at(_tabs.panel("PresetMenuUI"), "PresetGrid");
    if (!grid) return cards;
    // Grid order is card order: the button at index i is dressed with card i. Buttons queued for
    // deletion are still children until they go, and would take up a card that soon vanishes.
    for (const auto& child : grid->children())
        if (auto* b = dynamic_cast<BaseButton*>(child.get()); b && !b->is_queued_for_deletion())
            cards.push_back(b);
    return cards;
}

void PresetsTab::setup_preset_buttons() {
    MenuUI& menu = _tabs.menu;
    for (BaseButton* card : _cards()) {
        // Clearing first keeps one handler per card however often this is called; it also drops
        // whatever else was connected to pressed.
        card->pressed.disconnect_all();
        card->pressed.connect(&menu, [this, card] { _on_preset_slot_pressed(card); });
    }
}

void PresetsTab::_refresh_preset_grid() {
    Node* grid = at(_tabs.panel("PresetMenuUI"), "PresetGrid");
    if (!grid) return;
    // The order of premade_presets matters here, as mascot_keys and creator_keys choose by
    // position in this list.
    std::vector<std::string> keys;
    for (const auto& [key, record] : _tabs.game.premade_presets.items()) keys.push_back(key);
    const Json& customs = _tabs.game.custom_presets;
    // A delete can take away the page being shown: at page 1 with 10 presets, losing one leaves a
    // single page and preset_page drops to 0. It is corrected here as well as inside preset_cards
    // because the paging handlers work from the member.
    preset_page = std::clamp(preset_page, 0, custom_preset_pages(int(customs.size())) - 1);
    const std::vector<PresetCard> cards =
        preset_cards(current_preset_category, preset_page, keys, customs);
    const std::vector<BaseButton*> buttons = _cards();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->set_shown(true);
        _dress_preset_slot(buttons[i], i < cards.size() ? cards[i] : PresetCard{"blank", "", ""});
    }
    _tabs.fit_saved_grid(dynamic_cast<Control*>(grid), int(buttons.size()));
    // Comes after the dressing, which empties the picture of each card and sets the role and
    // payload the pass reads.
    _populate_preset_snaps();
}

// Buttons are reused from one category or page to the next, so each part is set and shown or
// hidden for whichever role comes; a part left alone would keep its last look.
void PresetsTab::_dress_preset_slot(BaseButton* card, const PresetCard& what) {
    if (!card) return;
    card->set_key(ROLE_KEY, what.role);
    card->set_key(PAYLOAD_KEY, what.payload);
    if (auto* face = dynamic_cast<PictureButton*>(card)) {
        face->normal = _tabs.card_frame;
        face->pressed_tex = {};
        face->stretch = StretchMode::Scale;
    }
    const bool pictured = what.role == "mascot" || what.role == "custom";
    const bool framed = pictured || what.role == "create";
    auto* back = card_part<Picture>(card, "Backdrop");
    inset(back, 7, 7, 7, 7);
    back->stretch = StretchMode::Scale;
    if (!back->texture && _tabs.services)
        back->texture = _tabs.services->assets().load_art(PRESET_CARD_BG);
    back->set_shown(framed);
    auto* snap = card_part<Picture>(card, "Snap");
    inset(snap, 14, 12, 14, 52);
    snap->stretch = StretchMode::KeepAspectCentered;
    // Emptied at once, since the right picture may take several frames to arrive and the previous
    // preset's would show until then.
    snap->texture = {};
    snap->set_shown(pictured);
    auto* name = card_part<Label>(card, "NameLabel");
    name->set_preset(LayoutPreset::FullRect);
    name->set_offsets(0, 0, 0, -10);
    // The top edge is hung from the bottom of the card too: with offsets of -50 and -10 the label
    // is a strip 40 high.
    name->set_anchor(1, 1.0f);
    name->set_offset(1, -50);
    name->halign = HAlign::Center;
    name->valign = VAlign::Center;
    name->set_clip_contents(true);
    name->set_font_size(26);
    name->text_colour = UIStyle::INK;
    if (std::shared_ptr<Font> font = UIStyle::font()) name->set_font(font);
    name->set_text(what.title);
    name->set_shown(framed);
    auto* empty = card_part<Picture>(card, "EmptyIcon");
    empty->set_preset(LayoutPreset::FullRect);
    empty->set_anchors(0.3f, 0.3f, 0.7f, 0.7f);
    if (!empty->texture && _tabs.services)
        empty->texture = _tabs.services->assets().load_art(PRESET_EMPTY_TEX);
    empty->set_shown(what.role == "blank");
    auto* plus = card_part<Label>(card, "PlusLabel");
    inset(plus, 0, 0, 0, 52);
    plus->halign = HAlign::Center;
    plus->valign = VAlign::Center;
    plus->set_font_size(110);
    plus->text_colour = UIStyle::INK;
    plus->set_text("+");
    plus->set_shown(what.role == "create");
}

void PresetsTab::_on_preset_slot_pressed(BaseButton* card) {
    if (!card) return;
    const std::string role = card->key_or(ROLE_KEY, std::string());
    const std::string payload = card->key_or(PAYLOAD_KEY, std::string());
    if (role == "mascot")
        _on_preset_clicked(payload);
    else if (role == "create")
        _open_custom_preset_name_popup();
    else if (role == "custom")
        _open_custom_preset_detail(payload);
}

void PresetsTab::_update_fav_text() {
    auto* fav = at<Button>(_tabs.panel("PresetMenuUI"), "FavToggleBtn");
    if (!fav) return;
    const bool on = std::find(favorited_presets.begin(), favorited_presets.end(),
                              selected_preset_id) != favorited_presets.end();
    fav->text = on ? "Remove Favorite" : "Add to Favorites";
}

void PresetsTab::_on_preset_clicked(const std::string& key) {
    if (!_tabs.game.premade_presets.contains(key)) return;
    _tabs.menu._save_history_state();
    // The favourite button acts on this id; applying a custom preset leaves it as it was.
    selected_preset_id = key;
    _update_fav_text();
    _tabs.menu.start_task(_apply_premade(key));
}

// The key is taken by value because the caller's string is gone by the time the coroutine resumes.
Task PresetsTab::_apply_premade(std::string key) {
    MenuUI& menu = _tabs.menu;
    co_await wait_frames(1);
    bool copy_colours = true;
    if (auto* toggle = at<BaseButton>(_tabs.panel("PresetMenuUI"), "CopyColorsBtn"))
        copy_colours = toggle->is_pressed();
    _tabs.game.apply_preset(key, menu.current_preset_mode, copy_colours);
    menu.rebuild_from_data(_tabs.game.current_character_data);
}

void PresetsTab::_on_preset_category_btn_pressed() {
    Node* popup = at(_tabs.panel("PresetMenuUI"), "PresetCategoryPopup");
    auto* c = dynamic_cast<Control*>(popup);
    if (!c) return;
    if (!c->visible()) MenuUI::_bring_to_front(popup);
    c->set_shown(!c->visible());
}

void PresetsTab::_close_preset_category_popup() {
    show(at(_tabs.panel("PresetMenuUI"), "PresetCategoryPopup"), false);
}

void PresetsTab::_set_preset_category(const std::string& category) {
    current_preset_category = category;
    preset_page = 0;
    _close_preset_category_popup();
    _refresh_preset_grid();
}

void PresetsTab::_on_preset_prev_page() {
    if (current_preset_category != "Custom" || preset_page <= 0) return;
    --preset_page;
    _refresh_preset_grid();
}

void PresetsTab::_on_preset_next_page() {
    if (!preset_can_page_on(current_preset_category, preset_page,
                            int(_tabs.game.custom_presets.size())))
        return;
    ++preset_page;
    _refresh_preset_grid();
}

void PresetsTab::_on_fav_toggle_btn_pressed() {
    if (selected_preset_id.empty()) return;
    toggle_name(favorited_presets, selected_preset_id);
    save_preset_favorites();  // a favourite that cannot be written still counts for this run
    _update_fav_text();
    _refresh_preset_grid();
}

// --- custom presets -------------------------------------------------------------------------

void PresetsTab::_open_custom_preset_name_popup() {
    Node* popup = _tabs.panel("CustomNamePopup");
    if (!popup) return;
    if (auto* field = at<LineEdit>(popup, "Panel/NameInput")) field->set_text("");
    MenuUI::_bring_to_front(popup);
    show(popup, true);
}

void PresetsTab::_close_custom_preset_popup() {
    show(_tabs.panel("CustomNamePopup"), false);
}

void PresetsTab::_on_custom_preset_save() {
    // A second Save or Enter while the first preset's picture is drawn would make two.
    if (_creating) return;
    Node* popup = _tabs.panel("CustomNamePopup");
    auto* field = at<LineEdit>(popup, "Panel/NameInput");
    const std::string name =
        custom_preset_name(field ? field->text() : "", int(_tabs.game.custom_presets.size()));
    // Set before the task starts: _create clears it on failure, possibly at once, and setting it
    // afterwards would then block later saves.
    _creating = true;
    _tabs.menu.start_task(_create(name));
}

// The popup stays open while the picture is drawn, and on failure too, so the typed name is still
// there for another try.
Task PresetsTab::_create(std::string name) {
    Json* made = _tabs.game.add_custom_preset(name);
    if (!made) {
        _creating = false;
        _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
        co_return;
    }
    // The id is copied out because the pointer may not survive changes to the list during the
    // wait.
    const std::string id = get_string(*made, "id");
    co_await _picture_custom_preset(id);
    _creating = false;
    _close_custom_preset_popup();
    current_preset_category = "Custom";
    // May point one page too far, which the clamp in _refresh_preset_grid takes back: the 9th
    // preset gives 9 / 9 = 1 and ends on page 0, the 10th gives 1 and stays there.
    preset_page = int(_tabs.game.custom_presets.size()) / CUSTOM_PRESETS_PER_PAGE;
    _refresh_preset_grid();
}

void PresetsTab::_open_custom_preset_detail(const std::string& id) {
    const Json* entry = _tabs.game.custom_preset_by_id(id);
    if (!entry || !_tabs.open_details) return;
    SavedItemInfo info;
    info.title = "CUSTOM PRESET";
    info.name = get_string(*entry, "name", "Preset");
    info.kind = "Preset  -  the whole character";
    info.created = get_int(*entry, "created", std::int64_t{0});
    info.can_update = true;
    info.update_notice = UPDATE_NOTICE;
    // The handlers carry the id, not the entry, and look the preset up when they run; it may have
    // been changed or deleted while the details were open.
    info.on_apply = [this, id] { _apply_custom_preset_entry(id); };
    info.on_update = [this, id] { _tabs.menu.start_task(_update(id)); };
    info.on_delete = [this, id] { _delete_custom_preset(id); };
    info.on_rename = [this, id](const std::string& name) {
        if (!_tabs.game.rename_custom_preset(id, name) && _tabs.game.custom_preset_by_id(id))
            _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
        _refresh_preset_grid();
    };
    if (auto it = _memory.pictures.find(custom_preset_snap_key(*entry));
        it != _memory.pictures.end())
        info.preview = it->second;
    _tabs.open_details(std::move(info));
}

void PresetsTab::_delete_custom_preset(const std::string& id) {
    const Json* entry = _tabs.game.custom_preset_by_id(id);
    const std::string key = entry ? custom_preset_snap_key(*entry) : "";
    if (_tabs.game.delete_custom_preset(id)) {
        // Its picture goes with it: a later preset never shows a stale one under a reused key.
        _memory.pictures.erase(key);
        if (!key.empty()) Files::remove_file(preset_snap_path(_tabs.user_root, key));
    } else if (_tabs.game.custom_preset_by_id(id)) {
        _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
    }
    _refresh_preset_grid();
}

// The picture comes after the update because its key and content are read from the changed entry;
// when the stamp has moved, _picture_task also sweeps out the picture under the old key.
Task PresetsTab::_update(std::string id) {
    if (!_tabs.game.update_custom_preset(id)) {
        if (_tabs.game.custom_preset_by_id(id)) _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
        co_return;
    }
    co_await _picture_custom_preset(id);
    _refresh_preset_grid();
}

void PresetsTab::_apply_custom_preset_entry(const std::string& id) {
    if (!_tabs.game.custom_preset_by_id(id)) return;
    _tabs.menu._save_history_state();
    _tabs.menu.start_task(_apply_custom(id));
}

Task PresetsTab::_apply_custom(std::string id) {
    co_await wait_frames(1);
    // Looked up after the wait, as the preset may have been deleted in that frame. A copy is
    // applied, so nothing done to the list while applying can reach the data.
    const Json* entry = _tabs.game.custom_preset_by_id(id);
    if (!entry || !_tabs.game.apply_custom_preset(Json(*entry))) co_return;
    _tabs.menu.rebuild_from_data(_tabs.game.current_character_data);
}

// --- pictures -------------------------------------------------------------------------------

std::string PresetsTab::_custom_preset_snap_key(const Json& entry) {
    // Besides making the key, this drops pictures of the same preset under other stamps, from
    // memory and from disk: with "cp:a@200" current, "cp:a@100" goes. The "@" ending the prefix
    // keeps id "1" from matching keys of id "12".
    const std::string key = custom_preset_snap_key(entry);
    const std::string prefix = custom_preset_key_prefix(get_string(entry, "id"));
    for (auto it = _memory.pictures.begin(); it != _memory.pictures.end();) {
        if (it->first.starts_with(prefix) && it->first != key) {
            Files::remove_file(preset_snap_path(_tabs.user_root, it->first));
            it = _memory.pictures.erase(it);
        } else {
            ++it;
        }
    }
    return key;
}

TextureRef PresetsTab::_baked_preset_snap(const std::string& key) const {
    // Custom keys are turned away at once, and a file that fails to decode counts as missing,
    // which sends the caller on to the next source.
    if (key.starts_with("cp:")) return {};
    const auto file = Paths::data_file(std::string(BAKED_DIR) + "/" + key + ".png");
    if (!file || !Files::exists(*file)) return {};
    DecodeResult baked = decode_image_file(*file);
    return baked.ok() && !baked.image.empty() ? Texture::create(std::move(baked.image))
                                              : TextureRef{};
}

TextureRef PresetsTab::_stored_preset_snap(const std::string& key) const {
    // Lower case applies to the shipped name alone; the user's file is looked up under the key as
    // given, the form _store_preset_snap hashes.
    std::string lower = key;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // A custom key names no shipped picture unless the path guard takes it.
    if (const auto shipped = Paths::data_file(std::string(SHIPPED_DIR) + "/" + lower + ".png");
        shipped && Files::exists(*shipped)) {
        DecodeResult found = decode_image_file(*shipped);
        if (found.ok() && !found.image.empty()) return Texture::create(std::move(found.image));
    }
    return CollectionTabs::load_user_picture(preset_snap_path(_tabs.user_root, key));
}

void PresetsTab::_store_preset_snap(const std::string& key, const Image& picture) const {
    if (picture.empty()) return;
    const std::filesystem::path file = preset_snap_path(_tabs.user_root, key);
    if (Files::make_folders(file.parent_path())) save_png(picture, file);
}

void PresetsTab::_populate_preset_snaps() {
    // The number goes up even when no new pass can start, which stops one still running from
    // filling cards that have since been redressed.
    const int pass = ++_preset_snap_pass;
    if (_tabs.menu.tree()) _tabs.menu.start_task(_fill_snaps(pass));
}

// Looks for one card's picture at a time: in memory, then for premades in the baked file, then
// among shipped and stored files, and last by drawing it. What is found goes into memory. Cards
// are held by NodeRef because the grid may lose them during a drawing.
Task PresetsTab::_fill_snaps(int pass) {
    std::vector<NodeRef<BaseButton>> cards;
    for (BaseButton* card : _cards()) cards.emplace_back(card);
    for (const NodeRef<BaseButton>& ref : cards) {
        if (pass != _preset_snap_pass) co_return;
        BaseButton* card = ref.get();
        if (!card) continue;
        const std::string role = card->key_or(ROLE_KEY, std::string());
        const std::string payload = card->key_or(PAYLOAD_KEY, std::string());
        if (role != "mascot" && role != "custom") continue;
        std::string key;
        Json record;
        if (role == "custom") {
            const Json* entry = _tabs.game.custom_preset_by_id(payload);
            if (!entry) continue;
            key = _custom_preset_snap_key(*entry);
            record = get_object(*entry, "data");
        } else {
            key = payload;
        }
        if (!at<Picture>(card, "Snap")) continue;
        auto put = [&](const TextureRef& tex) {
            if (auto* snap = at<Picture>(ref.get(), "Snap")) snap->texture = tex;
        };
        if (auto it = _memory.pictures.find(key); it != _memory.pictures.end()) {
            put(it->second);
            continue;
        }
        if (role == "mascot") {
            if (TextureRef baked = _baked_preset_snap(key)) {
                _memory.pictures[key] = baked;
                put(baked);
                continue;
            }
            if (!_tabs.game.premade_presets.contains(key)) continue;
            record = _tabs.game.preset_as_save(key);
        }
        if (TextureRef stored = _stored_preset_snap(key)) {
            _memory.pictures[key] = stored;
            put(stored);
            continue;
        }
        const Image picture = co_await _render_character_snapshot(record);
        // A refresh during the drawing may have given this card another preset, so the picture is
        // dropped and the newer pass fetches its own. This also keeps the picture of a preset
        // deleted meanwhile out of memory and off the disk.
        if (pass != _preset_snap_pass) co_return;
        // Not remembered, so a later refresh tries the drawing again.
        if (picture.empty()) continue;
        TextureRef tex = Texture::create(picture);
        _memory.pictures[key] = tex;
        _store_preset_snap(key, picture);
        put(tex);
    }
}

PendingResult<bool> PresetsTab::_picture_custom_preset(const std::string& id) {
    PendingResult<bool> out;
    // Resolved even with no tree to draw in, or _create would go on waiting and leave _creating
    // set.
    if (!_tabs.menu.tree()) {
        out.resolve(false);
        return out;
    }
    _tabs.menu.start_task(_picture_task(id, out));
    return out;
}

Task PresetsTab::_picture_task(std::string id, PendingResult<bool> out) {
    // Resolves on each way out, early returns and destruction of the coroutine included. True
    // means the wait is over, not that there is a picture; _create and _update do not look at it.
    struct Settle {
        PendingResult<bool> r;
        ~Settle() { r.resolve(true); }
    } settle{out};
    const Json* entry = _tabs.game.custom_preset_by_id(id);
    if (!entry) co_return;
    const std::string key = _custom_preset_snap_key(*entry);
    if (_memory.pictures.contains(key)) co_return;
    const Image picture = co_await _render_character_snapshot(get_object(*entry, "data"));
    // Kept in memory only: its file is written when a later run draws the key.
    if (!picture.empty()) _memory.pictures[key] = Texture::create(picture);
}

PendingResult<Image> PresetsTab::_render_character_snapshot(const Json& record) {
    PendingResult<Image> out;
    // An empty image stands for no picture throughout; the callers neither cache nor store it.
    if (!record.is_object() || record.empty() || !_tabs.menu.tree()) {
        out.resolve({});
        return out;
    }
    _tabs.menu.start_task(_draw(record, out));
    return out;
}

Task PresetsTab::_draw(Json record, PendingResult<Image> out) {
    // Its resolve also runs after the one at the end has delivered the picture, so the first
    // result has to be the one that stays.
    struct Settle {
        PendingResult<Image> r;
        ~Settle() { r.resolve({}); }
    } settle{out};
    MenuUI& menu = _tabs.menu;
    SceneTree* tree = menu.tree();
    if (!tree) co_return;
    ++drawings_started;
    auto target = std::make_unique<RenderTarget>("PresetSnapTarget", SNAP_SIZE, SNAP_SIZE);
    target->set_transparent(true);
    target->set_update_mode(RenderTarget::UpdateMode::Once);
    CharacterRig* figure = target->add(FigureScene::load("Character"));
    figure->set_position({SNAP_SIZE / 2.0f, SNAP_SIZE / 2.0f});
    figure->set_scale({SNAP_SCALE, SNAP_SCALE});
    // Joins the menu so that the tree draws it; the menu owns it from here and may free it during
    // the waits, hence the NodeRef.
    NodeRef<RenderTarget> placed(menu.add(std::move(target)));
    figure->apply_data(record);
    // The figure is not in the image until the tree has drawn it, so the reading waits for two
    // drawn frames.
    co_await wait_signal(tree->frame_drawn);
    co_await wait_signal(tree->frame_drawn);
    if (!placed) co_return;
    Image picture = placed->read_image();
    // Freed right after the reading, so the returns below leave no target behind in the menu.
    placed->queue_free();
    if (picture.empty()) co_return;
    picture = Mannequin::crop_to_content(picture);
    // A crop this narrow is treated as nothing drawn, and settle answers with an empty image.
    if (picture.width() <= 2) co_return;
    out.resolve(std::move(picture));
}

}  // namespace pt
