// The Presets, Poses and Wardrobe main tabs: they open the saved-collection panels in place of
// the card grid. Also the preset copy mode, the pose favourites, applying a built-in pose and
// the background warm-up of the built-in pose thumbnails.

#include "engine/core/scene_tree.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_file.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

namespace {

// Accepts null, so the result of a failed lookup can be passed straight in.
void show_node(Node* n, bool on) {
    if (auto* c = dynamic_cast<Control*>(n)) c->set_shown(on);
}

// The pose sub-tabs show their panels in place of the card grid, which has no cards for them.
void hide_grid(MenuUI& menu) {
    Node* grid = menu.find_child("AssetGridContainer");
    // The grid's parent is hidden, taking the grid with it. The add button, empty-state notice and
    // pager are looked up on the menu and hidden one by one.
    show_node(grid ? grid->parent() : nullptr, false);
    show_node(menu.get_node("Addbutton"), false);
    show_node(menu.get_node("EmptyGridState"), false);
    for (const char* pager : {"GridPrevPage", "GridNextPage", "GridPageLabel"})
        show_node(menu.get_node(pager), false);
}

// Marks the tab as pressed without announcing it. The callers run the tab's handler themselves
// straight afterwards, so an announced press would run it twice.
void press_silently(Node* n) {
    if (auto* b = dynamic_cast<BaseButton*>(n)) b->set_pressed(true, true);
}

// Pairs each button's node name with the mode it selects; both the wiring and the highlighting go
// through this table.
constexpr std::pair<std::string_view, std::string_view> COPY_MODES[] = {
    {"AllCopyBtn", "ALL"}, {"ClothesOnlyBtn", "CLOTHES"}, {"HairOnlyBtn", "HAIR"}};

}  // namespace

void MenuUI::_on_presets_pressed() {
    current_main_category = "Presets";
    current_sub_category = "PresetMenu";
    // Asked for only after both category names are set, since _remembered_page takes no argument
    // and has just the menu's state to go by.
    pager.current_grid_page = _remembered_page();
    hide_all_subtabs();
    show_node(get_node("SubTabs_Presets"), true);
    press_silently(get_node("SubTabs_Presets/PresetMenu"));
    _on_preset_menu_pressed();
}

void MenuUI::_on_preset_menu_pressed() {
    // Set again here because the sub-tab button also leads straight to this method, without
    // passing through _on_presets_pressed.
    current_sub_category = "PresetMenu";
    Node* grid = find_child("AssetGridContainer");
    show_node(grid ? grid->parent() : nullptr, false);
    _set_empty_grid_state(false);
    show_node(get_node("Addbutton"), false);
    Node* panel = get_node("../PresetMenuUI");
    show_node(panel, true);
    if (panel)
        for (auto [name, mode] : COPY_MODES) {
            // Each handler keeps its own std::string, which _set_preset_mode takes and which
            // outlives the loop. The same text makes the wiring key distinct, as in
            // "copy_mode_HAIR".
            std::string m(mode);
            _wiring.connect_node(panel->find_child(name), &BaseButton::pressed, "copy_mode_" + m,
                                 *this, [this, m] { _set_preset_mode(m); });
        }
    // Applies the remembered mode again so that the right button is lit as the panel opens.
    _set_preset_mode(current_preset_mode);
    _ext("setup_preset_buttons");
    _ext("_refresh_preset_grid");
}

void MenuUI::_set_preset_mode(const std::string& mode) {
    // Stored before the panel is looked up, so the choice is kept even with no panel to show it.
    current_preset_mode = mode;
    Node* panel = get_node("../PresetMenuUI");
    if (!panel) return;
    for (auto [name, m] : COPY_MODES)
        if (auto* b = dynamic_cast<Control*>(panel->find_child(name)))
            b->set_modulate(m == mode ? Color::white() : COPY_MODE_DIM);
}

void MenuUI::_on_poses_pressed() {
    current_main_category = "Poses";
    current_sub_category = "Static";
    pager.current_grid_page = _remembered_page();
    hide_all_subtabs();
    show_node(get_node("SubTabs_Poses"), true);
    press_silently(get_node("SubTabs_Poses/Static"));
    _on_static_pressed();
}

void MenuUI::_on_static_pressed() {
    current_sub_category = "Static";
    // Comes before hide_grid, so any pager controls it leaves showing are hidden again.
    update_grid_pagination();
    hide_grid(*this);
    if (Node* poses = get_node("../PoseMenuUI")) {
        show_node(poses, true);
        show_node(get_node("../AnimatedMenuUI"), false);
        show_node(get_node("../SavedPoseMenuUI"), false);
        // Runs before the built-in list is filled; _fill_builtin_pose_list then adds buttons only
        // if the list is still empty.
        _refresh_poses();
        _fill_builtin_pose_list();
        show_node(get_node("../CustomPoseMenuUI"), false);
    }
}

// The customiser's own list of the built-in poses, one button each, where the pose panel of
// the saved collections has not replaced it.
void MenuUI::_fill_builtin_pose_list() {
    Node* list = get_node("../PoseMenuUI/PoseScroll/PoseList");
    // A list that already has children is left alone, which prevents a second set of buttons on
    // each visit and keeps entries put there by others.
    if (!list || list->child_count() > 0 || !game->preset_poses.is_object()) return;
    for (const auto& [name, pose] : game->preset_poses.items()) {
        auto* b = list->make<Button>("", name);
        b->set_min_size({264, 84});
        b->set_font_size(24);
        // The handler holds a copy of the name, because the loop's reference is gone by the time
        // the button is pressed. The pose itself is looked up again at that moment.
        const std::string pose_name = name;
        b->pressed.connect(this, [this, pose_name] { _on_pose_selected(pose_name); });
    }
}

void MenuUI::_on_animated_pressed() {
    current_sub_category = "Animated";
    update_grid_pagination();
    hide_grid(*this);
    for (const char* path : {"../PoseMenuUI", "../CustomPoseMenuUI", "../SavedPoseMenuUI"})
        show_node(get_node(path), false);
    if (Node* animated = get_node("../AnimatedMenuUI")) {
        show_node(animated, true);
        _ext("_refresh_animated_grid");
    }
}

void MenuUI::_on_custom_pressed() {
    current_sub_category = "Custom";
    update_grid_pagination();
    hide_grid(*this);
    for (const char* path : {"../PoseMenuUI", "../AnimatedMenuUI", "../SavedPoseMenuUI"})
        show_node(get_node(path), false);
    show_node(get_node("../CustomPoseMenuUI"), true);
    // A saved pose applied from the saved-poses panel opens once in the editor.
    if (!_editing_pose_key.empty() && get_node("../CustomPoseMenuUI")) {
        _ext("CustomPoseMenuUI.load_pose");
        // Cleared only after the load call, so the key is still set while the editor loads. If the
        // editor panel is absent, the key stays for a later visit.
        _editing_pose_key.clear();
    }
}

void MenuUI::_on_wardrobe_pressed() {
    current_main_category = "Wardrobe";
    hide_all_subtabs();
    show_node(get_node("SubTabs_Wardrobe"), true);
    // Calls the sub-tab's handler directly, so the outfit grid opens without a second press.
    _on_wardrobe_saved_pressed();
}

void MenuUI::_on_wardrobe_saved_pressed() {
    current_sub_category = "WardrobeSaved";
    show_node(get_node("SubTabs_Wardrobe"), true);
    hide_grid(*this);
    show_node(get_node("SkinMenuUI"), false);
    _ext("_on_wardrobe_saved_pressed");  // the wardrobe panel shows its outfit grid
}

std::vector<std::string> MenuUI::_wardrobe_base_types_for(const std::vector<std::string>& parts) {
    Json groups = Json::array();
    for (const std::string& part : parts) groups.push_back(part);
    return GameManager::outfit_replace_base_types(groups);
}

void MenuUI::load_pose_favorites() {
    // Emptied before reading, so a missing, unreadable or non-array file leaves no favourites
    // rather than the old ones. Entries that are not strings are skipped.
    favorited_poses.clear();
    const auto file = Paths::user_file(POSE_FAV_PATH);
    if (!file || !Files::exists(*file)) return;
    const std::optional<Json> list = read_json_file(*file);
    if (!list || !list->is_array()) return;
    for (const Json& name : *list)
        if (name.is_string()) favorited_poses.push_back(name.get<std::string>());
}

void MenuUI::_on_pose_selected(const std::string& pose_name) {
    const Json* pose = find_member(game->preset_poses, pose_name);
    // An unknown name stops here, before an undo step is recorded or the running animation is
    // stopped.
    if (!pose) return;
    _save_history_state();
    // Stopped before the pose is applied, so a running animation does not carry on over it.
    game->stop_pose_animation();
    game->apply_pose_to_character(*pose);
    _redraw_figure();
}

// Replaces spaces and slashes so the name fits in one file name: "Sit / Wave" becomes
// "p4_Sit___Wave".
std::string MenuUI::pose_thumb_key(std::string_view pose_name) {
    std::string key = "p4_" + std::string(pose_name);
    for (char& c : key)
        if (c == ' ' || c == '/') c = '_';
    return key;
}

Task MenuUI::_warm_pose_thumbs() {
    co_await wait_seconds(POSE_WARMUP_WAIT);
    const Json poses = game->preset_poses;  // a copy: the table may be rebuilt meanwhile
    if (!poses.is_object()) co_return;
    for (const auto& [name, pose] : poses.items()) {
        // Checked on each round, because the menu may have left the tree during one of the waits.
        if (!tree()) co_return;
        const std::string file = pose_thumb_key(name) + ".png";
        const auto baked = Paths::data_file(std::string(POSE_THUMB_BAKED_DIR) + "/" + file);
        const auto stored = Paths::user_file(std::string(POSE_THUMB_DIR) + "/" + file);
        if (!baked || !stored) continue;  // a name no file can carry
        // A thumbnail found in either the data folder or the user folder is enough, so only poses
        // without one are drawn.
        if (Files::exists(*baked) || Files::exists(*stored)) continue;
        // Without a hook nothing can be drawn, so the whole run ends at the first pose that needs
        // a picture.
        if (!pose_thumb_hook) co_return;
        // Each picture is awaited before the next is asked for, so poses are drawn one at a time.
        const TextureRef made = co_await pose_thumb_hook(name, pose);
        (void)made;
        // The pause follows drawn poses only; those that already have a picture are passed without
        // waiting.
        co_await wait_seconds(POSE_WARMUP_GAP);
    }
}

// Connects the sub-tab buttons to the same handlers that the main tabs call directly, so both ways
// in give the same panel.
void MenuUI::_wire_tab_entries() {
    auto wire = [this](std::string_view path, const char* key, std::function<void()> fn) {
        _wiring.connect_node(get_node(path), &BaseButton::pressed, key, *this, std::move(fn));
    };
    wire("SubTabs_Presets/PresetMenu", "preset_menu", [this] { _on_preset_menu_pressed(); });
    wire("SubTabs_Poses/Static", "poses_static", [this] { _on_static_pressed(); });
    wire("SubTabs_Poses/Animated", "poses_animated", [this] { _on_animated_pressed(); });
    wire("SubTabs_Poses/Custom", "poses_custom", [this] { _on_custom_pressed(); });
}

}  // namespace pt
