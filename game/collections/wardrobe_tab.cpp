/*
 * Drives the wardrobe panel of the customiser menu. Opening it hides the shared asset grid, wires
 * the panel once and fills a page of cards from the game's outfit list, narrowed by owner and
 * filter. Page, filter and owner are read again at each refresh, so a handler changes the value
 * and then redraws the grid. Saving and updating change the list in memory first, then store it,
 * and take the change back if storing fails. Both end in a task that draws the outfit's picture
 * and redraws the grid.
 */
#include "game/collections/wardrobe_tab.hpp"

#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/style.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collection_tabs.hpp"
#include "game/collections/tab_nodes.hpp"
#include "game/collections/wardrobe_owner_popup.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_icon.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

using tab_nodes::at;
using tab_nodes::show;

// Tint for filter buttons not chosen and part ticks that are off; the others get plain white,
// which leaves their colours as they are.
constexpr Color DIM{0.7f, 0.7f, 0.7f, 1.0f};

// Node name, then filter key. Wiring and highlight both walk this table and pass over a name that
// has no button in the panel.
const std::pair<const char*, const char*> FILTER_BUTTONS[] = {
    {"FilterAll", "All"},   {"FilterClothing", "Clothing"},       {"FilterHair", "Hair"},
    {"FilterFace", "Face"}, {"FilterAccessories", "Accessories"}, {"FilterLimbs", "Limbs"}};
// The limbs tick is not listed because it may stand under either of two node names; _ticks() adds
// it separately under the key "Limbs".
const std::pair<const char*, const char*> TICKS[] = {{"TickAll", "All"},
                                                     {"TickHair", "Hair"},
                                                     {"TickClothing", "Clothing"},
                                                     {"TickFace", "Face"},
                                                     {"TickAccessories", "Accessories"}};

Json groups_of(const std::vector<std::string>& parts) {
    Json groups = Json::array();
    for (const std::string& p : parts) groups.push_back(p);
    return groups;
}

Node* view(CollectionTabs& tabs) {
    return tabs.panel("WardrobeMenuUI");
}

}  // namespace

void WardrobeTab::_on_wardrobe_saved_pressed() {
    MenuUI& menu = _tabs.menu;
    menu.current_sub_category = "WardrobeSaved";
    show(menu.get_node("SubTabs_Wardrobe"), true);
    // The grid's parent is hidden rather than the grid itself, so whatever surrounds the grid goes
    // with it.
    Node* grid = menu.find_child("AssetGridContainer");
    show(grid ? grid->parent() : nullptr, false);
    menu._set_empty_grid_state(false);
    show(menu.get_node("Addbutton"), false);
    show(menu.get_node("SkinMenuUI"), false);
    for (const char* pager : {"GridPrevPage", "GridNextPage", "GridPageLabel"})
        show(menu.get_node(pager), false);
    // Later visits pass straight through here and only fill the grid again, which picks up outfits
    // changed in the meantime.
    if (!_build_wardrobe_menu()) return;
    show(view(_tabs), true);
    _refresh_wardrobe_grid();
}

// Gives false only when the panel does not exist. The wardrobe_wired flag keeps the connections to
// a single round: a second one would make one press run its handler twice, turning two pages for
// example.
bool WardrobeTab::_build_wardrobe_menu() {
    Node* v = view(_tabs);
    if (!v) return false;
    if (wardrobe_wired) return true;
    wardrobe_wired = true;
    MenuUI& menu = _tabs.menu;
    Node* popup = at(v, "SavePopup");
    show(popup, false);
    // Must come before _ticks(), which lists just the buttons that exist; a limbs tick made
    // afterwards would stay unconnected.
    _ensure_limbs_tick();
    for (const auto& [key, tick] : _ticks()) {
        // The handler outlives the map that _ticks() returned, so it needs its own copy of the
        // key.
        std::string k = key;
        tick->toggle_mode = true;
        tick->toggled.connect(&menu, [this, k](bool on) { _on_wardrobe_part_toggled(on, k); });
    }
    for (auto [name, filter] : FILTER_BUTTONS) {
        std::string f = filter;
        if (auto* b = dynamic_cast<BaseButton*>(v->find_child(name)))
            b->pressed.connect(&menu, [this, f] { _on_wardrobe_filter_selected(f); });
    }
    // Connects a press by node name and passes over a button the scene lacks.
    auto hook = [&](Node* from, const char* name, std::function<void()> fn) {
        if (auto* b = at<BaseButton>(from, name)) b->pressed.connect(&menu, std::move(fn));
    };
    hook(v, "previousbutton", [this] { _on_wardrobe_prev(); });
    hook(v, "nextbutton", [this] { _on_wardrobe_next(); });
    hook(v, "SaveBtn", [this] { _open_wardrobe_save_popup(); });
    hook(popup, "ConfirmBtn", [this] { _on_wardrobe_save_confirm(); });
    hook(popup, "CancelBtn", [this] { _close_wardrobe_save_popup(); });
    _build_personal_wardrobe_button();
    _update_wardrobe_filter_highlight();
    return true;
}

// Prefers a tick the scene already has under either name and makes one only when both are missing,
// so a second call finds the button made by the first.
BaseButton* WardrobeTab::_ensure_limbs_tick() {
    Node* popup = at(view(_tabs), "SavePopup");
    if (!popup) return nullptr;
    for (const char* name : {"TickBody", "TickLimbs"})
        if (auto* own = at<BaseButton>(popup, name)) return own;
    auto* tick = popup->make<Button>("TickLimbs", "BODY");
    // Written as right minus left and bottom minus top: x 584 to 794 and y 232 to 348 give a
    // button of 210 by 116.
    tick->set_bounds(584, 232, 794 - 584, 348 - 232);
    tick->toggle_mode = true;
    tick->set_font_size(34);
    if (std::shared_ptr<Font> font = UIStyle::font()) tick->set_font(font);
    tick->set_colour("button.text", UIStyle::INK);
    tick->set_box("button.normal", flat_box(UIStyle::CARD).border(3, UIStyle::INK).radius(16));
    tick->set_box("button.hover", flat_box(UIStyle::CARD).border(3, UIStyle::INK).radius(16));
    tick->set_box("button.pressed", flat_box(UIStyle::HILITE).border(6, UIStyle::INK).radius(16));
    return tick;
}

// Looks the buttons up afresh at each call, so no pointer is kept that could go stale. Missing
// buttons are left out, and callers loop over what is there.
std::map<std::string, BaseButton*> WardrobeTab::_ticks() const {
    std::map<std::string, BaseButton*> out;
    Node* popup = at(view(_tabs), "SavePopup");
    if (!popup) return out;
    for (auto [name, key] : TICKS)
        if (auto* b = at<BaseButton>(popup, name)) out[key] = b;
    // Same order as in _ensure_limbs_tick(), and the first name found wins, so both methods agree
    // on which button is the limbs tick.
    for (const char* name : {"TickBody", "TickLimbs"})
        if (auto* b = at<BaseButton>(popup, name)) {
            out["Limbs"] = b;
            break;
        }
    return out;
}

// The old page number belongs to a different list, so a new filter starts again at page 0.
void WardrobeTab::_on_wardrobe_filter_selected(const std::string& filter) {
    wardrobe_filter = filter;
    wardrobe_current_page = 0;
    _update_wardrobe_filter_highlight();
    _refresh_wardrobe_grid();
}

void WardrobeTab::_update_wardrobe_filter_highlight() {
    Node* v = view(_tabs);
    if (!v) return;
    for (auto [name, filter] : FILTER_BUTTONS)
        if (auto* b = dynamic_cast<Control*>(v->find_child(name)))
            b->set_modulate(wardrobe_filter == filter ? Color::white() : DIM);
}

void WardrobeTab::_on_wardrobe_prev() {
    if (wardrobe_current_page <= 0) return;
    --wardrobe_current_page;
    _refresh_wardrobe_grid();
}

// Pages count from 0, so with 3 pages this stops at page 2. The count comes from the filtered list
// each time, since owner and filter change its length.
void WardrobeTab::_on_wardrobe_next() {
    const int pages = page_count(int(_wardrobe_filtered().size()), WARDROBE_PER_PAGE);
    if (wardrobe_current_page >= pages - 1) return;
    ++wardrobe_current_page;
    _refresh_wardrobe_grid();
}

// Belongs to the one-time wiring, because it connects the press without looking for an earlier
// connection. A PersonalBtn from the scene is used as it is; one is made only when it is missing.
void WardrobeTab::_build_personal_wardrobe_button() {
    auto* v = dynamic_cast<Control*>(view(_tabs));
    if (!v) return;
    auto* button = at<BaseButton>(v, "PersonalBtn");
    if (!button) {
        auto* made = v->make<Button>("PersonalBtn");
        made->set_anchors(1, 0, 1, 0);
        // Measured from the panel's top right corner: -78 to 25 across and -25 to 78 down, a
        // square of 103 that sticks out by 25 above and to the right.
        made->set_offsets(-103 + 25, -25, 25, 103 - 25);
        made->set_box("button.normal", flat_box(Color::white()).border(3, UIStyle::INK).radius(16));
        made->set_box("button.hover", flat_box(Color::white()).border(3, UIStyle::INK).radius(16));
        made->set_box("button.pressed",
                      flat_box(UIStyle::HILITE).border(3, UIStyle::INK).radius(16));
        button = made;
    }
    if (!button->get_node("OwnerIcon")) {
        std::unique_ptr<CharacterIcon> icon = CharacterIcon::create("OwnerIcon");
        icon->set_preset(LayoutPreset::FullRect, 10);
        // The icon lies over the button, so it has to let the mouse through or it would take the
        // presses itself.
        icon->set_mouse_filter(MouseFilter::Ignore);
        button->add(std::move(icon));
    }
    button->pressed.connect(&_tabs.menu, [this] { _open_wardrobe_owner_picker(); });
    _refresh_personal_wardrobe_button();
}

// Owner 0 has no save slot to peek at, so an empty record stands in, the figure icon is hidden and
// EmptyIcon is shown instead. The name label is worked out from the same record.
void WardrobeTab::_refresh_personal_wardrobe_button() {
    Node* button = at(view(_tabs), "PersonalBtn");
    if (!button) return;
    GameManager& game = _tabs.game;
    const int owner = game.wardrobe_owner;
    const Json record = owner > 0 ? game.peek_slot(owner) : Json::object();
    if (auto* icon = at<CharacterIcon>(button, "OwnerIcon")) {
        icon->apply_from_data(record);
        icon->set_shown(owner > 0);
    }
    show(button->get_node("EmptyIcon"), owner <= 0);
    if (auto* label = at<Label>(button, "NameLabel"))
        label->set_text(game.wardrobe_owner_name(record));
}

void WardrobeTab::_open_wardrobe_owner_picker() {
    MenuUI& menu = _tabs.menu;
    if (!wardrobe_owner_popup) {
        std::unique_ptr<Node> made = _tabs.make_card(OWNER_SCENE);
        auto* popup = dynamic_cast<WardrobeOwnerPopup*>(made.get());
        // Here `made` still owns the node, so leaving early also frees it.
        if (!popup || !menu.parent()) return;
        popup->game = &_tabs.game;
        // Ownership passes to the parent's child list. Without the release, two unique_ptrs would
        // own the same node.
        made.release();
        wardrobe_owner_popup = static_cast<WardrobeOwnerPopup*>(
            menu.parent()->add_child(std::unique_ptr<Node>(popup)));
    }
    // Runs when a card is picked. Another owner means another list, so the page goes back to 0
    // before the grid is redrawn, and the button has to show the new owner as well.
    wardrobe_owner_popup->open(_tabs.game.wardrobe_owner, [this](int slot) {
        _tabs.game.wardrobe_owner = slot;
        wardrobe_current_page = 0;
        _refresh_personal_wardrobe_button();
        _refresh_wardrobe_grid();
    });
}

// Gives positions in wardrobe_outfits, not copies of outfits, so a result must not be kept across
// an insert or erase.
std::vector<int> WardrobeTab::_wardrobe_filtered() const {
    return wardrobe_listed(_tabs.game.wardrobe_outfits, _tabs.game.wardrobe_owner, wardrobe_filter);
}

void WardrobeTab::_refresh_wardrobe_grid() {
    Node* v = view(_tabs);
    Node* grid = at(v, "WardrobeSlots");
    if (!grid) return;
    const std::vector<int> listed = _wardrobe_filtered();
    const int pages = page_count(int(listed.size()), WARDROBE_PER_PAGE);
    // The list may have shrunk since the page was set, for instance after deleting the last page's
    // only outfit, so the page is brought into range before the label and cards use it.
    wardrobe_current_page = clamp_page(wardrobe_current_page, pages);
    GameManager::set_page_label(at<Label>(v, "PageLabel"), wardrobe_current_page + 1, pages);
    while (grid->child_count() > 0) grid->child(0)->queue_free();
    MenuUI& menu = _tabs.menu;
    // A page gets its full number of cards unless one cannot be made. With 23 outfits at ten a
    // page, page 2 shows list positions 20 to 22, and the other seven cards are empty and
    // disabled.
    for (int i = 0; i < WARDROBE_PER_PAGE; ++i) {
        std::unique_ptr<Node> made = _tabs.make_card(WARDROBE_SLOT_SCENE);
        if (!made) break;
        Node* card = grid->add_child(std::move(made));
        const std::size_t at_index = std::size_t(wardrobe_current_page) * WARDROBE_PER_PAGE + i;
        auto* frame = at<BaseButton>(card, "Frame");
        auto* preview = at<Picture>(card, "Frame/Preview");
        if (at_index < listed.size()) {
            const int index = listed[at_index];
            GameManager::set_slot_empty(preview, false);
            if (preview)
                preview->texture = _load_wardrobe_thumb(_tabs.game.wardrobe_outfits[index]);
            // Captures the place in the whole outfit list, not the place on the page, because the
            // details look the outfit up there.
            if (frame)
                frame->pressed.connect(&menu, [this, index] { _open_wardrobe_detail(index); });
        } else {
            GameManager::set_slot_empty(preview, true);
            if (preview) preview->texture = {};
            if (frame) frame->set_disabled(true);
        }
        _tabs.style_saved_card(card);
    }
    _tabs.fit_saved_grid(dynamic_cast<Control*>(grid), WARDROBE_PER_PAGE);
}

// An outfit whose id yields no path gets an empty texture.
TextureRef WardrobeTab::_load_wardrobe_thumb(const Json& outfit) const {
    const auto path = _tabs.game.outfit_thumb_path(get_string(outfit, "id"));
    return path ? CollectionTabs::load_user_picture(*path) : TextureRef{};
}

// Name and ticks start afresh at each opening, so nothing carries over from a cancelled save. The
// reset comes before the button update, which copies the state of `ticks`.
void WardrobeTab::_open_wardrobe_save_popup() {
    Node* popup = at(view(_tabs), "SavePopup");
    if (!popup) return;
    if (auto* field = at<LineEdit>(popup, "NameInput")) field->set_text("");
    ticks.reset();
    _update_wardrobe_part_checks();
    MenuUI::_bring_to_front(popup);
    show(popup, true);
}

void WardrobeTab::_close_wardrobe_save_popup() {
    show(at(view(_tabs), "SavePopup"), false);
}

// `ticks` holds the real state and the buttons only mirror it, so after a press all of them are
// set again from it, whatever toggle() made of the change.
void WardrobeTab::_on_wardrobe_part_toggled(bool pressed, const std::string& key) {
    if (_syncing_ticks) return;
    ticks.toggle(key, pressed);
    _update_wardrobe_part_checks();
}

void WardrobeTab::_update_wardrobe_part_checks() {
    // Setting the buttons below can raise their toggled signal; while this flag is up the handler
    // ignores it, so the update neither alters `ticks` nor calls itself again.
    _syncing_ticks = true;
    for (const auto& [key, tick] : _ticks()) {
        tick->set_pressed(ticks.ticked(key), true);
        tick->set_modulate(ticks.ticked(key) ? Color::white() : DIM);
    }
    _syncing_ticks = false;
}

// Picks the pieces to draw from what the character wears now. A whole-figure picture takes every
// item; otherwise an item counts only if its base type is among those the chosen parts capture.
std::vector<std::string> WardrobeTab::_picture_uids(const std::vector<std::string>& parts) const {
    std::vector<std::string> uids;
    const Json& items = get_array(_tabs.game.current_character_data, "items");
    const std::vector<std::string> types =
        _tabs.game.outfit_capture_base_types(groups_of(parts), items);
    const bool whole = outfit_picture_is_whole(parts);
    for (const Json& item : items) {
        if (!item.is_object()) continue;
        const std::string type = get_string(item, "base_type");
        if (whole || std::find(types.begin(), types.end(), type) != types.end())
            uids.push_back(get_string(item, "unique_id"));
    }
    return uids;
}

// With no part ticked, or when the capture gives nothing, this returns with the popup still open
// and the list untouched.
void WardrobeTab::_on_wardrobe_save_confirm() {
    const std::vector<std::string> parts = ticks.part_names();
    if (parts.empty()) return;
    Node* popup = at(view(_tabs), "SavePopup");
    auto* field = at<LineEdit>(popup, "NameInput");
    GameManager& game = _tabs.game;
    std::optional<Json> outfit = game.capture_outfit(field ? field->text() : "", groups_of(parts));
    if (!outfit) return;
    game.wardrobe_outfits.push_back(*outfit);
    if (!game.save_wardrobe()) {
        // The list in memory must match what is stored, so the outfit just added at the end comes
        // off again. The popup stays open with its name and ticks for another try.
        game.wardrobe_outfits.erase(game.wardrobe_outfits.size() - 1);
        _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
        return;
    }
    _close_wardrobe_save_popup();
    _tabs.menu.start_task(_rerender(get_string(*outfit, "id"), _picture_uids(parts)));
}

// Takes id and uids by value: the coroutine can go on after its caller has returned, when
// references to the caller's temporaries would be dead.
Task WardrobeTab::_rerender(std::string id, std::vector<std::string> uids) {
    if (const auto path = _tabs.game.outfit_thumb_path(id))
        co_await _tabs.menu._render_wardrobe_thumb(path->string(), uids);
    // Counted even when there was no path to draw to, so the number rises once for each task that
    // finishes. The refresh then loads the new picture into its card.
    ++saves_finished;
    _refresh_wardrobe_grid();
}

void WardrobeTab::_open_wardrobe_detail(int index) {
    const Json& outfits = _tabs.game.wardrobe_outfits;
    if (index < 0 || std::size_t(index) >= outfits.size() || !_tabs.open_details) return;
    const Json& outfit = outfits[std::size_t(index)];
    const std::string id = get_string(outfit, "id");
    SavedItemActions actions;
    // Apply and update carry the list position and check its range again when they run. Delete and
    // rename carry the id, which still finds the outfit after others have moved.
    actions.on_apply = [this, index] { _on_wardrobe_outfit_clicked(index); };
    actions.on_update = [this, index] { _update_wardrobe_outfit(index); };
    actions.on_delete = [this, id] { _delete_wardrobe_outfit(id); };
    actions.on_rename = [this, id](const std::string& name) {
        GameManager& game = _tabs.game;
        for (Json& o : game.wardrobe_outfits) {
            if (get_string(o, "id") != id) continue;
            // Kept so that a failed save can put the old name back.
            const Json before = o;
            o["name"] = name;
            if (!game.save_wardrobe()) {
                o = before;
                _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
            }
            break;
        }
        _refresh_wardrobe_grid();
    };
    _tabs.open_details(
        SavedCards::outfit_detail(outfit, _load_wardrobe_thumb(outfit), std::move(actions)));
}

void WardrobeTab::_on_wardrobe_outfit_clicked(int index) {
    GameManager& game = _tabs.game;
    if (index < 0 || std::size_t(index) >= game.wardrobe_outfits.size()) return;
    Json& outfit = game.wardrobe_outfits[std::size_t(index)];
    // Done before the copy below, so the pieces put on the character come from the pruned outfit.
    if (game.prune_missing_imports(outfit)) {
        _tabs.notice(IMPORT_GONE_NOTICE);
        _refresh_wardrobe_grid();
    }
    const Json chosen = outfit;
    MenuUI& menu = _tabs.menu;
    // Has to run before the items are replaced, so that the history gets the look from before the
    // outfit.
    menu._save_history_state();
    const Json& parts = get_array(chosen, "part_types");
    game.apply_item_set(get_array(chosen, "items"), GameManager::outfit_replace_base_types(parts),
                        get_object(chosen, "limb_z"));
    // Needed only when the outfit brings its own limbs, and only after they are in place, since
    // garments are fitted to the limbs now worn.
    if (std::find(parts.begin(), parts.end(), Json("Limbs")) != parts.end())
        game.fit_garments_to_limbs();
    menu.rebuild_from_data(game.current_character_data);
}

void WardrobeTab::_update_wardrobe_outfit(int index) {
    GameManager& game = _tabs.game;
    if (index < 0 || std::size_t(index) >= game.wardrobe_outfits.size()) return;
    Json& outfit = game.wardrobe_outfits[std::size_t(index)];
    // Copied before the recapture, which works on the list entry itself; a failed save puts this
    // copy back.
    const Json before = outfit;
    if (!game.recapture_outfit(outfit)) return;
    if (!game.save_wardrobe()) {
        game.wardrobe_outfits[std::size_t(index)] = before;
        _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
        return;
    }
    // The picture follows the outfit's own part groups, not the ticks of the save popup. Entries
    // that are not strings are skipped.
    std::vector<std::string> parts;
    for (const Json& p : get_array(outfit, "part_types"))
        if (p.is_string()) parts.push_back(p.get<std::string>());
    _tabs.menu.start_task(_rerender(get_string(outfit, "id"), _picture_uids(parts)));
}

void WardrobeTab::_delete_wardrobe_outfit(const std::string& id) {
    GameManager& game = _tabs.game;
    if (!game.delete_outfit(id)) {
        // A false result can also mean the id was not in the list. The notice appears only if the
        // outfit is still there, which is when the delete really failed.
        for (const Json& o : game.wardrobe_outfits)
            if (get_string(o, "id") == id) {
                _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
                break;
            }
    }
    _refresh_wardrobe_grid();
}

}  // namespace pt
