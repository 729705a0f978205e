/*
 * Runs the character customiser screen: it fills tabs, item cards and popups from the character
 * record and turns presses into changes to that record. Start-up wires the buttons, then runs a
 * list of named steps in order, since later steps use what earlier ones load. A tab press sets the
 * current sub-category, which decides what cards the pager may show. A card's choice is stored as
 * an item, goes through the garment or link syncs, and is then drawn on the figure and saved. The
 * record held by the game manager is the shared state; cards and figure are refreshed from it.
 */
#include "game/customiser/menu_ui.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/log.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/assets/body_base_types.hpp"
#include "game/assets/global_inventory.hpp"
#include "game/character/custom_assets.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/customiser_tables.hpp"
#include "game/customiser/item_record.hpp"
#include "game/customiser/main_categories.hpp"
#include "game/customiser/notice_toast.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/asset_grid_popup.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/clothing_slot.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/settings.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/shell/ui_overlay.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

// A typed lookup that gives null both for a null start and for a node that isn't a T, so callers
// have one pointer to test.
template <class T = Node>
T* at(const Node* from, std::string_view path) {
    return from ? dynamic_cast<T*>(from->get_node(path)) : nullptr;
}

// Three kinds of node have their own visibility setter, so the node's type picks one. A null node
// fails each cast and nothing happens, which lets callers pass a failed lookup straight in.
void show_node(Node* node, bool on) {
    if (auto* c = dynamic_cast<Control*>(node))
        c->set_shown(on);
    else if (auto* n = dynamic_cast<Node2D*>(node))
        n->set_visible(on);
    else if (auto* l = dynamic_cast<CanvasLayer*>(node))
        l->set_visible(on);
}

constexpr std::string_view MAIN_MENU = "scene/main_menu";

}  // namespace

// Without services the pointers set here keep their defaults. Steps that test `_services` then
// skip their work, but the load step uses `game` without a test, so it has to be set by other
// means before the screen is ready.
MenuUI::MenuUI(GameServices* services) : Control("MenuUI"), _services(services) {
    set_preset(LayoutPreset::FullRect);
    set_mouse_filter(MouseFilter::Pass);
    if (services) {
        game = &services->game();
        inventory = &services->inventory();
        busy = &services->overlay();
        clipboard = &services->platform().clipboard;
        assets = &services->assets();
    }
}

MenuUI::~MenuUI() = default;

// Gives a reference into the game manager, not a copy: what a caller writes through it changes the
// live character. It needs `game` to be set.
Json& MenuUI::_record() {
    return game->current_character_data;
}

// The figure hangs beside this menu's layer, so the search goes two parents up and then down to
// "Character". It is looked up afresh on each call; code that waits a frame should ask again
// rather than keep the pointer.
CharacterRig* MenuUI::figure() const {
    Node* layer = parent();
    Node* root = layer ? layer->parent() : nullptr;
    return root ? dynamic_cast<CharacterRig*>(root->get_node("Character")) : nullptr;
}

void MenuUI::on_ready() {
    // A factory that was set beforehand is kept. This has to come before the set-up starts,
    // because the heavy_update_timer step makes its timer from it.
    if (!timer_factory && tree()) timer_factory = SceneTreeTimer::factory(*tree());
    start_task(_set_up());
}

// Builds the steps as pairs of name and action without running them; `_set_up` runs them in list
// order. The order matters: load_slot fills the record before draw_figure and restore_cards read
// it, first_shirt looks for an empty grid only after the cards are restored, and clear_undo
// follows the shirt, whose spawn records an undo state of its own.
std::vector<std::pair<std::string, std::function<void()>>> MenuUI::startup_steps() {
    // The `_ext` call happens when the step's turn comes, not here. The inner function holds its
    // own copy of the name, as the argument is gone by then.
    auto later = [this](std::string name) { return [this, name] { _ext(name); }; };
    return {
        {"pose_thumb_warmup",
         [this] {
             // At the end of the screen's first frame.
             if (tree())
                 tree()->create_timer(
                     0.0, [this] { start_task(_warm_pose_thumbs()); }, this);
         }},
        {"text_entry_titles",
         [this] {
             static constexpr std::pair<std::string_view, std::string_view> titles[] = {
                 {"../ProfileMenuUI/ImportCodeInput", "Import Code"},
                 {"../ProfileMenuUI/BirthdayInput", "Birthday"},
                 {"../ProfileMenuUI/ExportCodeDisplay", "Export Code"}};
             for (auto [path, title] : titles)
                 if (Node* field = get_node(path)) field->set_key("teo_title", std::string(title));
         }},
        {"menu_music",
         [this] {
             if (_services) _services->settings().play_music_for("menu");
         }},
        {"style_scrollbars", [this] { _style_all_scrollbars(); }},
        {"load_slot",
         [this] {
             Json& loaded = game->load_slot(game->active_character_slot);
             // The record takes a copy of the slot, and only when the slot holds an object;
             // otherwise it stays as it was.
             if (loaded.is_object()) game->current_character_data = Json(loaded);
         }},
        {"draw_figure",
         [this] {
             if (auto* fig = figure()) {
                 fig->begin_fresh_build();
                 fig->apply_data(_record());
             }
         }},
        {"skin_visuals", [this] { _apply_skin_visuals(); }},
        {"restore_animation", [this] { game->restore_active_animation(true); }},
        {"wire_skin_panel", [this] { _wire_skin_menu(); }},
        {"dress_subtabs",
         [this] {
             _disable_locked_subtabs();
             _pad_subtab_rows();
             _disable_shadow_control();
         }},
        {"menu_background",
         [this] {
             Node* root = parent() ? parent()->parent() : nullptr;
             if (!_services || !root) return;
             _services->settings().apply_menu_background({root->find_child("MenuBackground"),
                                                          root->find_child("CustomBgL1"),
                                                          root->find_child("CustomBgL2")});
         }},
        {"open_pending_category", [this] { _open_pending_category(); }},
        {"restore_cards",
         [this] {
             sync_ui_to_saved_character();
             _keep_panel_tab();
         }},
        {"wire_panels", [this] { _wire_adjust_menus(); }},
        {"pose_tab_wiring",
         [this] {
             load_pose_favorites();
             _ext("_wire_pose_search");
         }},
        {"preset_tab_wiring", later("load_preset_favorites")},
        {"pose_category_dropdowns", later("_fill_pose_category_dropdowns")},
        {"saved_pose_buttons",
         [this] {
             Node* stop = get_node("../SavedPoseMenuUI/StopBtn");
             _wiring.connect_node(stop, &BaseButton::pressed, "stop_animation", *this,
                                  [this] { _stop_animation(); });
             show_node(stop, false);
             _ext("_wire_saved_pose_panel");
         }},
        {"heavy_update_timer",
         [this] {
             // Without a factory the timer stays null, and a linked equip then runs the heavy
             // updates at once instead of after the wait.
             if (timer_factory)
                 heavy_update_timer =
                     timer_factory(HEAVY_UPDATE_WAIT, [this] { _run_heavy_updates(); });
         }},
        {"invisible_checkboxes",
         [this] {
             _setup_invisible_checkboxes();
             _wire_icon_hair_picker();
         }},
        {"profile_fields", [this] { _wire_profile_fields(); }},
        {"sheet_export_buttons", [this] { _wire_export_buttons(); }},
        {"link_popups", [this] { _wire_link_popups(); }},
        {"delete_popup", [this] { show_node(get_node("DeleteBoxPopup"), false); }},
        {"first_shirt",
         [this] {
             // One restored card is enough to prevent the extra shirt. The card is filed under
             // "Upper" whatever tab is open, and the open tab is put back afterwards.
             if (cards().empty()) spawn_asset_box_override("Shirt", "Upper");
         }},
        {"refresh_poses", [this] { _refresh_poses(); }},
        {"lift_curtain", [] {}},        // after one frame, in _set_up
        {"grid_pager_buttons", [] {}},  // wired with the other buttons
        {"clear_undo", [this] { history.clear(); }},
        {"seat_delete_popups", [this] { _seat_delete_popups(); }},
    };
}

// A coroutine, so the steps can be spread over frames. The steps before "lift_curtain" run in one
// go behind the curtain; those after it run once it has been told to lift.
Task MenuUI::_set_up() {
    // The scene's own connections: every button press reaches its handler from the start.
    _wire();
    auto steps = startup_steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The wait is done here because a step is a plain function returning nothing and so can't
        // co_await. The name in the list only marks the place, and its empty action is never
        // called.
        if (steps[i].first == "lift_curtain") {
            co_await wait_frames(1);
            if (_services) _services->transition().lift_curtain();
            continue;
        }
        steps[i].second();
    }
}

void MenuUI::_wire() {
    // A second call must do nothing: connecting a button twice would run its handler twice for one
    // press.
    if (_wired) return;
    _wired = true;
    auto hook = [this](std::string_view path, std::function<void()> fn) {
        if (auto* b = at<BaseButton>(this, path)) b->pressed.connect(this, std::move(fn));
    };
    // A tab or sub-tab press shows that button alone pressed in its row.
    auto tab_hook = [this](std::string_view path, std::function<void()> fn) {
        // The raw `b` doesn't outlive its button, as the connection lives in that button's own
        // signal. The row is marked before the handler runs.
        if (auto* b = at<BaseButton>(this, path))
            b->pressed.connect(this, [this, b, fn = std::move(fn)] {
                _show_pressed(b);
                fn();
            });
    };
    // The buttons come from the table, so a tab added there is wired with no change here, provided
    // its button carries the tab's name. "Other" and the keys "Character" and "Sheet" are split
    // off because they open a panel in place of the grid.
    for (const auto& tab : CustomiserTables::main_tabs()) {
        std::string name(tab.name);
        if (name == "Other")
            tab_hook("MainCategories/CategoryList/Other", [this] { _on_other_pressed(); });
        else
            tab_hook("MainCategories/CategoryList/" + name, [this, name] { _open_main_tab(name); });
        for (auto [button, key] : CustomiserTables::subtab_buttons(tab.row)) {
            std::string path = std::string(tab.row) + "/" + std::string(button);
            // The key is copied into a string that the handler keeps, as the handler runs long
            // after this loop has ended.
            std::string k(key);
            if (k == "Character")
                tab_hook(path, [this] { _on_character_pressed(); });
            else if (k == "Sheet")
                tab_hook(path, [this] { _on_sheet_pressed(); });
            else
                tab_hook(path, [this, k] { _open_sub_key(k); });
        }
    }
    tab_hook("MainCategories/CategoryList/Presets", [this] { _on_presets_pressed(); });
    tab_hook("MainCategories/CategoryList/Poses", [this] { _on_poses_pressed(); });
    tab_hook("MainCategories/CategoryList/Wardrobe", [this] { _on_wardrobe_pressed(); });
    tab_hook("MainCategories/CategoryList/Import", [this] { _on_import_category_pressed(); });
    hook("GridPrevPage", [this] { _on_grid_prev_page_pressed(); });
    hook("GridNextPage", [this] { _on_grid_next_page_pressed(); });
    hook("Addbutton", [this] { _on_addbutton_pressed(); });
    hook("AddAssetPopup/Frame/AddAssetBack", [this] { _on_close_add_popup_pressed(); });
    hook("DeleteBoxPopup/Box/DeleteYes", [this] { _confirm_box_delete(); });
    hook("DeleteBoxPopup/Box/DeleteNo", [this] { _cancel_box_delete(); });
    hook("ZoomIn", [this] { _on_zoomin_pressed(); });
    hook("ZoomOut", [this] { _on_zoomout_pressed(); });
    hook("HomeButton", [this] { _on_home_button_pressed(); });
    hook("../Eye", [this] { _on_eye_pressed(); });
    hook("UndoButton", [this] { _on_undo_pressed(); });
    hook("RedoButton", [this] { _on_redo_pressed(); });
    _wire_tab_entries();
}

// --- tabs -----------------------------------------------------------------------------------

void MenuUI::_show_pressed(BaseButton* button) {
    // Goes by the button's own parent, so pressing in one row doesn't touch another. Siblings that
    // aren't buttons are left alone.
    if (!button || !button->parent()) return;
    for (const auto& child : button->parent()->children())
        if (auto* other = dynamic_cast<BaseButton*>(child.get()))
            other->set_pressed(other == button, true);
}

// Clears the screen between tabs. Callers run it before they show their own row or panel; in the
// other order it would hide what they had just opened. A new panel that a tab opens needs a place
// in the list below, or it would stay up over the next tab.
void MenuUI::hide_all_subtabs() {
    _close_custom_preset_popup();
    for (const auto& tab : CustomiserTables::main_tabs()) show_node(get_node(tab.row), false);
    for (std::string_view path :
         {"SubTabs_Poses", "../PoseMenuUI", "../AnimatedMenuUI", "../CustomPoseMenuUI",
          "../ProfileMenuUI", "../ProfileSheetUI", "../PresetMenuUI", "SubTabs_Presets",
          "SubTabs_Wardrobe", "SubTabs_Import", "../SavedPoseMenuUI", "../NewMenuUI",
          "../ImportSavedMenuUI", "../WardrobeMenuUI"})
        show_node(get_node(path), false);
    _clear_live_preview();
    for (std::string_view path : {"GridPrevPage", "GridNextPage", "GridPageLabel"})
        show_node(get_node(path), false);
    // The adjust popup works on the pieces of the card tabs; the tabs that show a panel of
    // their own in place of the grid (the Import workbench has its own adjusting) go without.
    show_node(get_node("Adjust"), false);
    _refresh_poses();
}

// Gives the grid's cards in child order, which is also the order they are paged in. A card queued
// for deletion may still be a child of the grid, so it is left out here; otherwise it would be
// counted and could hold a page open. The list is built anew on each call.
std::vector<PieceCardAccess*> MenuUI::cards() const {
    std::vector<PieceCardAccess*> out;
    Node* grid = find_child("AssetGridContainer");
    if (!grid) return out;
    for (const auto& child : grid->children())
        if (auto* card = dynamic_cast<PieceCardAccess*>(child.get());
            card && !child->is_queued_for_deletion())
            out.push_back(card);
    return out;
}

PieceCardAccess* MenuUI::card_of(std::string_view unique_id) const {
    for (auto* card : cards())
        if (card->card_unique_id() == unique_id) return card;
    return nullptr;
}

// Sorts the cards by the current key: those of other keys are hidden, and the pager decides which
// of the rest fall on the current page. A change to the key, the page or the set of cards doesn't
// reach the grid until this has run, so callers set those first and call it last.
void MenuUI::update_grid_pagination() {
    std::vector<Node*> mine;
    for (auto* card : cards()) {
        auto* node = dynamic_cast<Node*>(card);
        if (card->card_sub_category() == current_sub_category)
            mine.push_back(node);
        else
            show_node(node, false);
    }
    // Skin lies between the two other cases: it keeps Adjust, but the add button, the pager and
    // the grid area give way to SkinMenuUI. It is let past the next test whether or not it has
    // options.
    const bool skin = current_sub_category == "Skin";
    // A tab that shows a panel of its own (a collection, the profile) keeps the grid hidden.
    if (!skin && !CustomiserTables::options_for(current_sub_category)) {
        for (std::string_view path :
             {"GridPrevPage", "GridNextPage", "GridPageLabel", "PageLabel", "Addbutton", "Adjust"})
            show_node(get_node(path), false);
        Node* grid = find_child("AssetGridContainer");
        show_node(grid ? grid->parent() : nullptr, false);
        _set_empty_grid_state(false);
        return;
    }
    const bool paging = get_node("GridPrevPage") || get_node("GridNextPage");
    // The result holds one flag for each card in `mine`, in the same order, which is what lets the
    // loop below pair them by index.
    auto shown = pager.paginate(current_sub_category, int(mine.size()), paging);
    for (std::size_t i = 0; i < mine.size(); ++i) show_node(mine[i], shown[i]);
    for (std::string_view path : {"GridPrevPage", "GridNextPage", "GridPageLabel"})
        show_node(get_node(path), paging && !skin);
    // Pages count from 0 inside and from 1 on the label, so page 0 of three is passed on as 1 and
    // 3.
    GameManager::set_page_label(at<Label>(this, "GridPageLabel"), pager.current_grid_page + 1,
                                GridPager::page_count(int(mine.size())));
    show_node(get_node("PageLabel"), false);
    Node* grid = find_child("AssetGridContainer");
    Node* area = grid ? grid->parent() : nullptr;
    show_node(get_node("Addbutton"), !skin);
    show_node(get_node("Adjust"), true);
    show_node(get_node("SkinMenuUI"), skin);
    show_node(area, !skin);
    if (skin) {
        // The toggle is set from the record each time the Skin tab is drawn, and a record without
        // the flag counts as off.
        if (auto* chest = at<BaseButton>(this, "SkinMenuUI/chesttoggle"))
            chest->set_pressed(get_bool(_record(), "is_chest_active", false), true);
        _refresh_skin_swatches();
        _refresh_icon_hair_preview();
        _set_empty_grid_state(false);
    } else {
        _set_empty_grid_state(mine.empty());
    }
}

int MenuUI::_remembered_page() const {
    return pager.remembered_page(current_sub_category);
}

// Counts the cards on all pages of the current key, hidden ones included. The add limit and the
// page reached after an add both rest on this number.
int MenuUI::_count_boxes_in_subcategory() const {
    int n = 0;
    for (auto* card : cards()) n += card->card_sub_category() == current_sub_category;
    return n;
}

void MenuUI::_set_empty_grid_state(bool on) {
    show_node(get_node("EmptyGridState"), on);
}

void MenuUI::_on_grid_prev_page_pressed() {
    pager.prev_page();
    update_grid_pagination();
}

void MenuUI::_on_grid_next_page_pressed() {
    // A step forward needs the card count to know where the pages end; a step back doesn't.
    pager.next_page(_count_boxes_in_subcategory());
    update_grid_pagination();
}

void MenuUI::_on_asset_box_deleted(const std::string&) {
    // The card leaves the tree at the end of its frame; count only after that.
    if (!tree()) return;
    tree()->create_timer(
        0.0, [this] { update_grid_pagination(); }, this);
}

// An unknown name changes nothing. For a known one the key and page are set first, then the old
// rows are hidden, the tab's own row and default button are shown, and the grid is drawn last from
// the new key.
void MenuUI::_open_main_tab(std::string_view name) {
    const MainTab* tab = CustomiserTables::main_tab(name);
    if (!tab) return;
    if (name == "Other") return _on_other_pressed();
    current_main_category = std::string(tab->name);
    current_sub_category = std::string(tab->default_key);
    // The page is looked up by the current key, so the key has to be set before this line.
    pager.current_grid_page = _remembered_page();
    hide_all_subtabs();
    show_node(get_node(tab->row), true);
    _show_pressed(
        at<BaseButton>(this, std::string(tab->row) + "/" + std::string(tab->default_button)));
    update_grid_pagination();
}

// A sub-tab press leaves the main tab and its row as they are; the new key alone decides which
// cards appear, on the page remembered for it.
void MenuUI::_open_sub_key(std::string_view key) {
    current_sub_category = std::string(key);
    pager.current_grid_page = _remembered_page();
    update_grid_pagination();
}

// Opens on the Character panel. Unlike the grid tabs it ends in the panel's own handler rather
// than in pagination, and that handler hides the grid area.
void MenuUI::_on_other_pressed() {
    current_main_category = "Other";
    current_sub_category = "Character";
    pager.current_grid_page = _remembered_page();
    hide_all_subtabs();
    show_node(get_node("SubTabs_Other"), true);
    _show_pressed(at<BaseButton>(this, "SubTabs_Other/Character"));
    _on_character_pressed();
}

void MenuUI::_on_character_pressed() {
    _show_other_panel("Character", "../ProfileMenuUI", "../ProfileSheetUI");
}

void MenuUI::_on_sheet_pressed() {
    _show_other_panel("Sheet", "../ProfileSheetUI", "../ProfileMenuUI");
}

// The Other tab shows one panel in place of the grid and never repaginates.
void MenuUI::_show_other_panel(const char* key, const char* shown, const char* hidden) {
    current_sub_category = key;
    pager.current_grid_page = _remembered_page();
    Node* grid = find_child("AssetGridContainer");
    show_node(grid ? grid->parent() : nullptr, false);
    _set_empty_grid_state(false);
    show_node(get_node("Addbutton"), false);
    show_node(get_node(shown), true);
    show_node(get_node(hidden), false);
}

// Acts out a press on a main tab from code. False means that the button wasn't found and nothing
// was done, so the caller can fall back to another tab.
bool MenuUI::_press_main_category(const std::string& btn_name) {
    auto* list = get_node("MainCategories/CategoryList");
    auto* button = list ? dynamic_cast<BaseButton*>(list->get_node(btn_name)) : nullptr;
    if (!button) return false;
    if (auto* strip = dynamic_cast<MainCategories*>(get_node("MainCategories"))) {
        const int per = strip->items_per_page < 1 ? 1 : strip->items_per_page;
        // Turns the strip to the page that holds the button: with five per page, index 6 gives
        // page 1. Without this the tab would open while its button was out of sight.
        strip->current_page = button->index_in_parent() / per;
        strip->update_visibility();
    }
    _show_pressed(button);
    // Both signals are sent, in the order of a real press, so that listeners on either one react.
    button->button_down.emit();
    button->pressed.emit();
    return true;
}

void MenuUI::_open_pending_category() {
    const std::string request = game->pending_category;
    // Cleared as soon as it is read, so a request is served once and the next visit doesn't repeat
    // it.
    game->pending_category.clear();
    static constexpr std::pair<std::string_view, std::string_view> map[] = {
        {"Wardrobe", "Wardrobe"},
        {"Preset", "Presets"},
        {"Poses", "Poses"},
        {"Import", "Import"},
        {"Profile", "Other"}};
    for (auto [req, button] : map) {
        // The request and the button may differ in name: "Preset" presses "Presets", and "Profile"
        // presses "Other" and then that row's Profile button. A missing button breaks out to the
        // Body tab below rather than leaving no tab open.
        if (req != request) continue;
        if (!_press_main_category(std::string(button))) break;
        if (request == "Profile")
            if (auto* profile = at<BaseButton>(this, "SubTabs_Other/Profile")) {
                _show_pressed(profile);
                profile->pressed.emit();
            }
        return;
    }
    // Reached with no request, with one the map doesn't know, or by the `break` above.
    _press_main_category("Body");
    _on_body_pressed();
}

// Fills up the sub-tab rows with blank cells and gives them the anchors, offsets, spacing and
// mouse filter of SubTabs_Body, so they line up with it. Only direct children whose names start
// with "SubTabs_" are touched, and without the Body row nothing is done.
void MenuUI::_pad_subtab_rows() {
    auto* tmpl = at<HBox>(this, "SubTabs_Body");
    if (!tmpl) return;
    for (const auto& child : children()) {
        auto* row = dynamic_cast<HBox*>(child.get());
        if (!row || !row->name().starts_with("SubTabs_")) continue;
        // The real buttons are gathered before any blank is added: their number decides which
        // blanks are made, and the first of them gives the blanks their size and stretch. A
        // picture button without a normal image isn't counted.
        std::vector<PictureButton*> real;
        for (const auto& b : row->children())
            if (auto* pb = dynamic_cast<PictureButton*>(b.get()); pb && pb->normal)
                real.push_back(pb);
        if (real.empty()) continue;
        if (row != tmpl) {
            for (int side = 0; side < 4; ++side) {
                row->set_anchor(side, tmpl->anchor(side));
                row->set_offset(side, tmpl->offset(side));
            }
            row->set_mouse_filter(tmpl->mouse_filter());
            row->separation = tmpl->separation;
        }
        // The loop over the row's children has ended by now, so adding to the row can't disturb
        // it.
        for (const auto& name : GridPager::blank_cells(int(real.size()))) {
            auto* blank = row->make<PictureButton>(name);
            blank->set_min_size(real.front()->min_size());
            blank->stretch = real.front()->stretch;
            blank->normal = subtab_empty;
            // Disabled, without focus and ignoring the mouse, a blank does nothing but fill its
            // place in the row.
            blank->set_disabled(true);
            blank->set_focus_mode(FocusMode::None);
            blank->set_mouse_filter(MouseFilter::Ignore);
            blank->material = ButtonBounce::dull_material();
        }
    }
}

void MenuUI::_disable_locked_subtabs() {
    for (auto path : CustomiserTables::LOCKED_SUBTABS) {
        auto* button = at<BaseButton>(this, path);
        if (!button) {
            // A renamed button shows up in the log this way instead of quietly staying unlocked,
            // and the remaining paths are still handled.
            Log::warning("Locked sub-tab not found: " + std::string(path));
            continue;
        }
        _apply_locked_style(button);
    }
}

// The two arrow buttons get the full locked style, which stops presses; the box and the label
// beside them take just the dull material.
void MenuUI::_disable_shadow_control() {
    if (SHADOW_ENABLED) return;
    for (std::string_view path : {"SkinMenuUI/shadowbac", "SkinMenuUI/shadownext"})
        if (auto* b = at<BaseButton>(this, path)) _apply_locked_style(b);
    for (Node* n : {get_node("SkinMenuUI/box3"), find_child("LblShadow")})
        if (auto* c = dynamic_cast<Control*>(n)) c->material = ButtonBounce::dull_material();
}

// Gives both check boxes a one-pixel blank image for the unticked state, enabled or disabled. The
// ticked icons aren't touched, and the one texture is shared.
void MenuUI::_setup_invisible_checkboxes() {
    Image clear = Image::blank(1, 1);
    auto texture = Texture::create(std::move(clear));
    for (std::string_view name : {"ZipCheckBox", "AssetCheckBox"})
        if (Node* sheet = get_node("../ProfileSheetUI"))
            if (auto* box = dynamic_cast<CheckBox*>(sheet->find_child(name))) {
                box->unchecked_icon = texture;
                box->unchecked_disabled_icon = texture;
            }
}

// Without services there is no bounce helper to mark the node unavailable, so plain disabling
// stands in for it.
void MenuUI::_apply_locked_style(Node* node) {
    if (_services)
        _services->bounce().set_unavailable(node);
    else if (auto* c = dynamic_cast<Control*>(node))
        c->set_disabled(true);
}

// Both run at the end of the start-up frame, once every panel exists.
void MenuUI::_style_all_scrollbars() {
    if (!tree()) return;
    tree()->create_timer(
        0.0, [this] { UIStyle::style_scrollbars(tree()->root()); }, this);
}

void MenuUI::_seat_delete_popups() {
    _ext("_seat_delete_popups");
    if (!tree()) return;
    tree()->create_timer(
        0.0, [this] { UIStyle::conform_all_delete_popups(tree()->root()); }, this);
}

// --- zoom, viewing mode, home -------------------------------------------------------------------

void MenuUI::_on_zoomin_pressed() {
    // An empty result from the zoom helper means no change, and the figure keeps its scale.
    // Zooming out works the same way.
    if (auto* fig = figure())
        if (auto s = zoom.zoom_in(fig->scale())) fig->set_scale(*s);
}

void MenuUI::_on_zoomout_pressed() {
    if (auto* fig = figure())
        if (auto s = zoom.zoom_out(fig->scale())) fig->set_scale(*s);
}

// Enters viewing mode: the figure slides to x 960 at its own height, the menu's layer hides and a
// listener waits for a press. The guard against a second entry matters, because entering again
// would store the shifted position as the home position.
void MenuUI::_on_eye_pressed() {
    auto* fig = figure();
    if (_viewing_mode || !fig || !tree()) return;
    _viewing_mode = true;
    _char_home_pos = fig->position();
    // The earlier slide is stopped first; two tweens on the same position would pull against each
    // other.
    if (_figure_slide) _figure_slide->kill();
    _figure_slide = tree()->create_tween(this);
    _figure_slide->tween_property(fig, &Node2D::position, &Node2D::set_position,
                                  Vector2{960, _char_home_pos.y}, 0.25, Ease::SineOut);
    show_node(ui_layer(), false);
    _viewing_listener.listen(*this, [this](InputEvent& ev) {
        // A pointer press anywhere ends the mode. It is marked as handled so that the same press
        // doesn't also work a button of the menu that has just come back.
        if (!_viewing_mode || ev.type != InputType::PointerDown) return;
        _exit_viewing_mode();
        ev.handled = true;
    });
}

void MenuUI::_exit_viewing_mode() {
    if (!_viewing_mode) return;
    _viewing_mode = false;
    _viewing_listener.stop();
    show_node(ui_layer(), true);
    if (auto* eye = at<BaseButton>(this, "../Eye")) eye->set_pressed(false, true);
    auto* fig = figure();
    // What brings the menu back stands above this return, so the player gets it back even when
    // there is no figure to slide.
    if (!fig || !tree()) return;
    if (_figure_slide) _figure_slide->kill();
    _figure_slide = tree()->create_tween(this);
    _figure_slide->tween_property(fig, &Node2D::position, &Node2D::set_position, _char_home_pos,
                                  0.25, Ease::SineOut);
}

// Each pending change lands in the record first; then the slot is written once.
void MenuUI::flush_pending_saves() {
    if (auto* adjust = find_host<AdjustmentMenu>(this, "AdjustmentMenu"))
        adjust->_end_item_drag(true, false);
    // A running timer means that a linked equip still waits for its redraw and save. It is stopped
    // so that it can't fire later, its redraw is done here, and the save at the end of the
    // function takes the place of its own.
    if (heavy_update_timer && heavy_update_timer->is_running()) {
        heavy_update_timer->stop();
        _redraw_linked_result();
    }
    if (auto* colours = find_host<ColourMenu>(this, "ColourMenu")) colours->stop_pattern_timer();
    game->save_current_slot();
}

void MenuUI::_on_home_button_pressed() {
    // Pending changes are still held by this screen's panels and timer, so they have to be written
    // before the scene changes.
    flush_pending_saves();
    if (_services) _services->transition().change_scene(std::string(MAIN_MENU), true);
}

// --- cards ------------------------------------------------------------------------------------

std::vector<GachaAsset> MenuUI::_inventory_for(std::string_view type, bool custom_only) const {
    return inventory ? inventory->box_list(type, custom_only) : std::vector<GachaAsset>{};
}

// Body base types never count as custom, even when a custom asset names one as its base type.
// `spawn_loaded_asset_box` keeps the same rule.
bool MenuUI::_has_custom_assets(std::string_view type) const {
    if (is_body_base_type(type)) return false;
    for (const Json& entry : game->custom_assets)
        if (entry.is_object() && get_string(entry, "base_type") == type) return true;
    return false;
}

void MenuUI::_on_addbutton_pressed() {
    auto* popup = get_node("AddAssetPopup");
    auto* list = popup ? popup->find_child("OptionsList") : nullptr;
    if (list)
        while (list->child_count()) list->child(0)->queue_free();
    const auto* types = CustomiserTables::options_for(current_sub_category);
    // A sub-category without options returns here, before the popup is shown.
    if (!types || !list) return;
    auto entry = [&](const std::string& text, int size, std::function<void()> fn) {
        auto* b = list->make<Button>("", text);
        b->set_min_size({300, 84});
        b->set_font_size(size);
        if (fn) b->pressed.connect(this, std::move(fn));
    };
    for (auto type : *types) {
        std::string t(type);
        // A type that has custom assets gets two entries: "Custom Shirt" above "Shirt", for
        // example. The first spawns a card whose list is asked for with custom pieces only. The
        // check is made on each press, so newly added assets count at once.
        if (_has_custom_assets(t))
            entry("Custom " + t, 27, [this, t] { spawn_asset_box(t, true); });
        entry(t, 33, [this, t] { spawn_asset_box(t); });
    }
    show_node(popup, true);
}

void MenuUI::_on_close_add_popup_pressed() {
    show_node(get_node("AddAssetPopup"), false);
}

// Apart from browsing, the callbacks hand over a unique id and not a card pointer. The menu looks
// the card up when it needs it, and one that has gone is simply not found.
void MenuUI::_connect_card(PieceCardSetup& s) {
    s.on_equipped = [this](const std::string& uid, const std::string& type,
                           const GachaAsset& item) { _on_ui_item_equipped(uid, type, item); };
    // The record is changed first. The grid is repaginated only later, because the card is still
    // in the tree while this runs.
    s.on_deleted = [this](const std::string& uid) {
        _on_ui_item_deleted(uid);
        _on_asset_box_deleted(uid);
    };
    s.on_delete_requested = [this](const std::string& uid) { _on_box_delete_requested(uid); };
    s.on_browse_requested = [this](Node* box) { _on_box_browse_requested(box); };
    s.on_link_requested = [this](const std::string& uid) { _on_box_link_requested(uid); };
}

// Returns the card's node once it is in the grid, or null when the grid or the maker is absent or
// the maker gives no card. The callbacks must be in the setup before it is moved into the maker.
Node* MenuUI::_add_card(PieceCardSetup setup) {
    Node* grid = find_child("AssetGridContainer");
    if (!grid || !card_maker) return nullptr;
    _connect_card(setup);
    auto card = card_maker(std::move(setup));
    return card ? grid->add_child(std::move(card)) : nullptr;
}

void MenuUI::spawn_asset_box(const std::string& type, bool custom_box) {
    _on_close_add_popup_pressed();
    // The limit holds for one sub-category, not the whole grid. Testing it before the undo state
    // is saved means that a refused add leaves no empty step in the history.
    if (_count_boxes_in_subcategory() >= GridPager::MAX_CARDS_PER_KEY) return;
    _save_history_state();
    PieceCardSetup s;
    s.asset_type = type;
    // The type and its instance number make the id: "Shirt" with instance 2 becomes "Shirt_2".
    // Other code relies on this form, such as the test for "Chair_" and "Wheel_" after a delete.
    s.instance = game->next_unique_id(type);
    s.unique_id = type + "_" + std::to_string(s.instance);
    s.sub_category = current_sub_category;
    s.items = _inventory_for(type, custom_box);
    s.chest_active = get_bool(_record(), "is_chest_active", false);
    // Only instance 1 of such a type can carry this flag; a second card of the same type doesn't.
    s.always_clothed = s.instance == 1 && is_always_clothed_type(type);
    s.custom = custom_box;
    if (!_add_card(std::move(s))) return;
    // The count is taken again now that the card is in, so a card that starts a new page is shown
    // on it.
    pager.current_grid_page = GridPager::last_page_for(_count_boxes_in_subcategory());
    update_grid_pagination();
}

// A spawn files its card under the current key, so the key is swapped for the length of the call.
// The second pagination is needed because the spawn has just drawn the grid for the forced key.
void MenuUI::spawn_asset_box_override(const std::string& type, const std::string& forced) {
    const std::string kept = current_sub_category;
    current_sub_category = forced;
    spawn_asset_box(type);
    current_sub_category = kept;
    update_grid_pagination();
}

void MenuUI::sync_ui_to_saved_character() {
    const Json items = get_array(_record(), "items");  // a copy: equips may change the record
    for (const Json& item : items) {
        if (!item.is_object()) continue;
        // An item with an owner in `managed_by` belongs to another piece and gets no card of its
        // own. A missing, null or empty owner counts as none.
        if (const Json* owner = find_member(item, "managed_by");
            owner && !owner->is_null() &&
            !(owner->is_string() && owner->get<std::string>().empty()))
            continue;
        spawn_loaded_asset_box(get_string(item, "base_type"), item);
    }
    update_grid_pagination();
    _update_all_link_colors();
}

// Makes the card for an item already in the record. Unlike `spawn_asset_box` it saves no undo
// state, tests no limit and leaves the page alone; the caller paginates once after the last card.
void MenuUI::spawn_loaded_asset_box(const std::string& type, const Json& saved) {
    // Whether the card is custom is worked out from the saved prefix, not from a stored flag, and
    // it decides which inventory list the plan searches.
    const bool custom = in_custom_assets(get_string(saved, "prefix")) && !is_body_base_type(type);
    // Tells the plan how many cards of this type are already up, so the outcome can depend on the
    // order in which items are restored.
    int before = 0;
    for (auto* card : cards()) before += card->card_asset_type() == type;
    PieceCardSetup s;
    s.asset_type = type;
    s.items = _inventory_for(type, custom);
    RestoredCard plan = plan_restore(saved, type, custom, before, s.items);
    s.instance = plan.instance;
    s.sub_category = plan.sub_category;
    s.chest_active = get_bool(_record(), "is_chest_active", false);
    s.always_clothed = plan.always_clothed;
    s.unique_id = plan.unique_id;
    s.custom = custom;
    // When the plan finds no matching piece, the card starts at index 0.
    s.current_index = int(plan.selected.value_or(0));
    _add_card(std::move(s));
}

void MenuUI::_on_box_browse_requested(Node* box) {
    auto* popup = dynamic_cast<AssetGridPopup*>(get_node("AssetGridPopup"));
    auto* card = dynamic_cast<AssetBox*>(box);
    if (!popup || !card) return;
    // INT_MAX asks for the last place among the siblings, so that the popup is drawn above them.
    move_child(popup, INT_MAX);
    popup->open(card);
}

// --- equip ------------------------------------------------------------------------------------

std::string MenuUI::_prefix_number(std::string_view pfx) {
    return prefix_number(pfx);
}

// Turns a card's choice into a record item and follows it through. Garment parts are synced with
// their family, redrawn, put up for saving, and leave early. Other types go on to the link sync
// and the mirrored choice, and then update just the slots concerned when those exist on the
// figure.
void MenuUI::_on_ui_item_equipped(const std::string& uid, const std::string& base_type,
                                  const GachaAsset& piece) {
    Json& record = _record();
    const Json* found = find_item(record, uid);
    // The old item is copied because updating the record may move its items in memory. After the
    // update `found` serves only to tell whether the piece was there before; it must not be read
    // through.
    const Json existing = found ? *found : Json();
    EquipEvent ev{uid, base_type, &piece, ""};
    if (auto* card = card_of(uid)) ev.card_sub_category = card->card_sub_category();
    Json proposed = Json::object();
    std::optional<int> z;
    // Only a piece new to the record gets a proposed placement. If that placement brings its own
    // `custom_z`, `z` stays empty; otherwise the type's spawn value fills it.
    if (!found) {
        proposed = game->spawn_placement_for(base_type);
        if (!proposed.contains("custom_z")) z = game->spawn_z_for(base_type);
    }
    Json item = build_item_record(ev, found ? &existing : nullptr, proposed, z);
    if (base_type == "Head") record["preview_skin"] = item["c1"];
    if (base_type == "Front Hair") record["preview_hair"] = item["c1"];
    // A new sleeve part takes on the colours of the Sleeves item, if there is one, before it is
    // stored. A part that was already in the record keeps its own.
    if (!found && (base_type == "Upper Sleeve Left" || base_type == "Upper Sleeve Right" ||
                   base_type == "Lower Sleeve Left" || base_type == "Lower Sleeve Right"))
        if (const Json* sleeves = first_item_of_type(record, "Sleeves"))
            adopt_garment_colours(item, *sleeves);
    // Worked out before the piece is stored, while the record is still as it was. The change of
    // pose waits until the piece is in.
    const bool seat = !found && (base_type == "Chair" || base_type == "Wheel") &&
                      game->is_first_wheelchair_item(uid);
    game->update_item_in_data(item);
    if (base_type == "Torso") _refresh_censor_adjust();
    if (seat) {
        // The undo state is taken after the chair or wheel is stored but before the pose changes,
        // so the two are separate steps in the history.
        _save_history_state();
        game->apply_pose_to_character(game->sit_pose_data());
        _redraw_figure();
    }

    // The sync may add or change pieces, so the redraw has to follow it. The callers below return
    // with this, which keeps garment parts out of the link code further down.
    auto garment = [&](auto sync) {
        sync();
        _redraw_figure();
        game->request_save();
    };
    if (base_type == "Pants" || base_type == "Pant Right" || base_type == "Pant Left") {
        // The same borrowing of colours as for sleeves, but here the item is already in the
        // record, so it has to be stored a second time.
        if (!found && base_type != "Pants")
            if (const Json* pants = first_item_of_type(record, "Pants")) {
                adopt_garment_colours(item, *pants);
                game->update_item_in_data(item);
            }
        return garment([&] { game->sync_pants_pieces(record, true); });
    }
    if (base_type == "Sock Left" || base_type == "Sock Right")
        return garment([&] { game->sync_socks_pieces(record, true); });
    if (base_type == "Sleeves" || base_type == "Upper Sleeve Left" ||
        base_type == "Upper Sleeve Right" || base_type == "Lower Sleeve Left" ||
        base_type == "Lower Sleeve Right")
        return garment([&] { game->sync_sleeves_pieces(record, true); });
    if (base_type == "Glove Left" || base_type == "Glove Right")
        return garment([&] { game->sync_gloves_pieces(record, true); });

    // While `_mirroring` is set, this equip was itself caused by a linked card. Skipping the sync
    // then, as `_mirror_linked_selection` also does, keeps two linked cards from answering each
    // other without end.
    const bool linked =
        !_mirroring && game->sync_linked_items(uid, item, false, LinkSyncMode::Colors);
    _mirror_linked_selection(uid, base_type, &piece);

    if (auto* fig = figure()) {
        const bool chest = get_bool(record, "is_chest_active", false);
        auto* slot = dynamic_cast<ClothingSlot*>(fig->find_child(uid));
        // A piece that already has a slot just gets its new data. One without a slot needs the
        // whole figure applied again to get one.
        if (slot) {
            slot->apply_item_data(item, chest);
            if (CustomiserTables::is_eye_part(base_type)) fig->invalidate_eyes();
            // The gloves are fitted again after a change of hand, and since that can alter other
            // slots, the whole figure is redrawn.
            if (base_type == "Hand Left" || base_type == "Hand Right") {
                game->sync_gloves_pieces(record, false);
                _redraw_figure();
            }
        } else {
            _redraw_figure();
        }
        // The colour sync has changed the other members in the record, so their slots are updated
        // now rather than when the timer fires. The loop ends at the first group that holds the
        // id, as an id is in at most one.
        if (linked)
            for (const Json& group : get_array(record, "linked_groups")) {
                if (!group.is_array() ||
                    std::find(group.begin(), group.end(), Json(uid)) == group.end())
                    continue;
                for (const Json& other : group) {
                    if (!other.is_string() || other == uid) continue;
                    const std::string o = other.get<std::string>();
                    if (auto* s = dynamic_cast<ClothingSlot*>(fig->find_child(o)))
                        if (const Json* it = find_item(record, o)) s->apply_item_data(*it, chest);
                }
                break;
            }
    }
    if (linked) {
        // Kept for the later redraw, which refreshes the linked boxes of this id. A newer linked
        // equip replaces it. Starting the timer puts off the save and the full redraw; unlinked
        // pieces just ask for a save.
        pending_sync_uid = uid;
        if (heavy_update_timer)
            heavy_update_timer->start();
        else
            _run_heavy_updates();
    } else {
        game->request_save();
    }
}

// Carries a choice over to linked cards of the counterpart type, so that both sides show the same
// design. Types without a counterpart and pieces outside every group are left alone.
void MenuUI::_mirror_linked_selection(const std::string& uid, const std::string& base_type,
                                      const GachaAsset* item) {
    if (_mirroring || !item) return;
    auto counterpart = CustomiserTables::mirror_of(base_type);
    if (!counterpart) return;
    PieceCardAccess* source = card_of(uid);
    // Until its first sync is done, a card is only reporting the piece it started with. Mirroring
    // that could overwrite the choice saved for the other side.
    if (!source || !source->card_did_initial_sync()) return;
    const Json* group = nullptr;
    for (const Json& g : get_array(_record(), "linked_groups"))
        if (g.is_array() && std::find(g.begin(), g.end(), Json(uid)) != g.end()) {
            group = &g;
            break;
        }
    if (!group) return;
    const Json members = *group;  // the counterpart's flow may change the record
    const std::string number = prefix_number(item->file_prefix);
    const int source_index = source->card_current_index();
    for (auto* card : cards()) {
        if (card->card_asset_type() != *counterpart) continue;
        if (std::find(members.begin(), members.end(), Json(card->card_unique_id())) ==
            members.end())
            continue;
        const auto& list = card->card_items();
        int target = -1;
        // The number in the file prefix is tried first, since the two lists needn't have the same
        // order: a piece at index 4 here may have its match at index 6 there, and then 6 is taken.
        if (!number.empty())
            for (std::size_t i = 0; i < list.size(); ++i)
                if (prefix_number(list[i].file_prefix) == number) {
                    target = int(i);
                    break;
                }
        // With no number or no match the same position is used, if the list reaches that far.
        // Source index 7 in a list of five gives no target, and that card keeps its piece.
        if (target < 0 && source_index >= 0 && std::size_t(source_index) < list.size())
            target = source_index;
        // A card that already shows the target is passed over, which spares a needless equip.
        if (target < 0 || target == card->card_current_index()) continue;
        // Raised only around the selection, which may come back through the equip handler while it
        // runs. It must be lowered again afterwards, or later choices would neither sync nor
        // mirror.
        _mirroring = true;
        card->card_select_index(target);
        _mirroring = false;
    }
}

void MenuUI::_run_heavy_updates() {
    game->save_current_slot();
    _redraw_linked_result();
}

// Kept apart from the save so that `flush_pending_saves` can do the redraw and still write the
// slot once, at its own end.
void MenuUI::_redraw_linked_result() {
    _redraw_figure();
    _refresh_linked_boxes(pending_sync_uid);
}

void MenuUI::_redraw_figure() {
    if (auto* fig = figure()) fig->apply_data(_record());
}

// --- delete and notices -----------------------------------------------------------------------

void MenuUI::_on_box_delete_requested(const std::string& uid) {
    // Refused before the id is noted and the popup opened, so the player gets the reason at once
    // and has nothing to confirm.
    if (game->censor_blocks_delete(uid)) {
        _notice_toast(NOTICE_ALWAYS_CLOTHED);
        return;
    }
    // The popup's buttons carry no id, so it is held here until Yes or No clears it.
    _pending_delete_uid = uid;
    show_node(get_node("DeleteBoxPopup"), true);
}

void MenuUI::_confirm_box_delete() {
    // Deletes through the card, not straight from the record. If the card has gone in the meantime
    // nothing is deleted, and the popup closes all the same.
    if (auto* card = card_of(_pending_delete_uid)) card->card_confirm_delete();
    _pending_delete_uid.clear();
    show_node(get_node("DeleteBoxPopup"), false);
}

void MenuUI::_cancel_box_delete() {
    _pending_delete_uid.clear();
    show_node(get_node("DeleteBoxPopup"), false);
}

// The undo state is saved first, while the item is still there. Then the item, the pieces it
// manages and its links are taken out, and only after that are the garments synced, so that they
// work on a record without it. The slot is saved before the visible refresh starts.
void MenuUI::_on_ui_item_deleted(const std::string& uid) {
    _save_history_state();
    game->remove_item_from_data(uid);
    Json& record = _record();
    remove_managed_pieces(record, uid);
    game->prune_item_links(uid);
    game->sync_pants_pieces(record, false);
    game->sync_sleeves_pieces(record, false);
    game->sync_gloves_pieces(record, false);
    game->sync_socks_pieces(record, false);
    // The type is read from the id, "Chair_1" for instance, because the item itself is no longer
    // in the record.
    if ((uid.starts_with("Chair_") || uid.starts_with("Wheel_")) &&
        game->is_first_wheelchair_item(""))
        game->apply_pose_to_character(game->default_pose_data());
    game->save_current_slot();
    if (tree()) start_task(_soft_refresh_after_delete(uid));
}

// The id is taken by value because the coroutine runs on after its caller has returned; a
// reference would dangle after the first wait.
Task MenuUI::_soft_refresh_after_delete(std::string uid) {
    _refresh_censor_adjust();
    co_await wait_frames(1);
    if (auto* fig = figure()) {
        _redraw_figure();
        co_await wait_frames(1);
        // The figure is looked up again, as it may have gone during the wait. A node that still
        // bears the deleted id after a redraw and a frame is removed by hand and logged.
        if (auto* fig2 = figure())
            if (Node* live = fig2->find_child(uid)) {
                Log::warningf("Deleted asset '%s' left a live node; removing it", uid.c_str());
                live->queue_free();
            }
        (void)fig;
    }
    const auto uids = record_uids(_record());
    // Drops cards whose items have left the record along with the deleted one, such as pieces it
    // managed. A card with no id is kept.
    for (auto* card : cards()) {
        const std::string id = card->card_unique_id();
        if (!id.empty() && !uids.count(id)) dynamic_cast<Node*>(card)->queue_free();
    }
    _update_all_link_colors();
    Node* root = tree() ? tree()->root() : nullptr;
    auto* layers = dynamic_cast<LayerMenuUI*>(root ? root->find_child("LayerMenuUI") : nullptr);
    // A hidden layer menu isn't rebuilt here; only one the player can see has a scroll position
    // worth keeping.
    if (layers && layers->is_visible_in_tree()) {
        // The rebuild starts the list at its top; the player's place comes back a frame later.
        ScrollArea* scroll = layers->scroll_area();
        const float offset = scroll ? scroll->scroll().y : 0.0f;
        layers->refresh_open();
        if (scroll) {
            // The menu may be freed during the waited frame. The reference then gives null, where
            // the plain pointer would dangle. The scroll area is fetched again for the same
            // reason.
            NodeRef<LayerMenuUI> ref(layers);
            co_await wait_frames(1);
            if (LayerMenuUI* l = ref.get())
                if (ScrollArea* s = l->scroll_area()) s->set_scroll_v(offset);
        }
    }
}

void MenuUI::_notice_toast(const std::string& msg) {
    Node* host = ui_layer();
    // Above an open popup, whose refusal it may be telling.
    if (NoticeToast* toast = NoticeToast::notice(host, msg)) toast->set_z_index(POPUP_Z + 1);
}

}  // namespace pt
