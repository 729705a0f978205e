/*
 * Lists the saved poses of one category as pages of cards and carries out what the details card
 * asks for: apply, rename, update or delete. The list of keys is worked out again from
 * game.custom_poses at each refresh, so the grid itself holds just the page and the category, and
 * the handlers that change these or the collection finish with _refresh_saved_pose_grid. Changes
 * to the collection are made in memory first, then saved, and put back with a notice when the save
 * fails. Callbacks carry the pose key, not a pointer or an index, and look the entry up again when
 * they run.
 */
#include "game/collections/saved_pose_grid.hpp"

#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/pose_rules.hpp"
#include "game/collections/collection_tabs.hpp"
#include "game/collections/custom_pose_menu_ui.hpp"
#include "game/collections/pose_listing.hpp"
#include "game/collections/tab_nodes.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/pose_thumbs.hpp"
#include "game/figure/studio_pose.hpp"

namespace pt {

namespace {

using tab_nodes::at;
using tab_nodes::show;

}  // namespace

// A missing panel or button makes at() return null, and that button is then left unconnected while
// the others still work.
void SavedPoseGrid::wire() {
    Node* panel = _tabs.panel("SavedPoseMenuUI");
    MenuUI& menu = _tabs.menu;
    if (auto* b = at<BaseButton>(panel, "previousbutton"))
        b->pressed.connect(&menu, [this] { _on_saved_pose_prev(); });
    if (auto* b = at<BaseButton>(panel, "nextbutton"))
        b->pressed.connect(&menu, [this] { _on_saved_pose_next(); });
    if (auto* b = at<BaseButton>(&menu, "SubTabs_Poses/Saved"))
        b->pressed.connect(&menu, [this, b] {
            // Makes the sub-tab buttons exclusive: each sibling button is set by comparing it with
            // this one, so this one ends up pressed and the rest released. Children that are not
            // buttons are passed over.
            for (const auto& child : b->parent()->children())
                if (auto* other = dynamic_cast<BaseButton*>(child.get()))
                    other->set_pressed(other == b, true);
            _on_pose_saved_pressed();
        });
}

void SavedPoseGrid::_on_pose_saved_pressed() {
    MenuUI& menu = _tabs.menu;
    menu.current_main_category = "Poses";
    menu.current_sub_category = "SavedPoses";
    menu.pager.current_grid_page = menu._remembered_page();
    menu.hide_all_subtabs();
    show(menu.get_node("SubTabs_Poses"), true);
    Node* grid = menu.find_child("AssetGridContainer");
    // The container's parent is hidden, not the container itself, so whatever else sits in that
    // parent goes with it.
    show(grid ? grid->parent() : nullptr, false);
    menu._set_empty_grid_state(false);
    show(menu.get_node("Addbutton"), false);
    for (const char* pager : {"GridPrevPage", "GridNextPage", "GridPageLabel"})
        show(menu.get_node(pager), false);
    Node* panel = _tabs.panel("SavedPoseMenuUI");
    if (!panel) return;
    show(panel, true);
    // The page starts over at each visit, but the category picked earlier is kept.
    saved_pose_current_page = 0;
    _refresh_saved_pose_grid();
}

std::vector<std::string> SavedPoseGrid::_saved_filtered() const {
    return saved_pose_keys(_tabs.game.custom_poses, current_saved_category);
}

void SavedPoseGrid::_on_saved_category_selected(int index) {
    const auto& entries = pose_category_entries();
    // An index outside the list leaves category, page and cards as they were.
    if (index < 0 || std::size_t(index) >= entries.size()) return;
    current_saved_category = pose_category_of_entry(entries[std::size_t(index)]);
    // The new category may have fewer pages than the old one, so paging starts from the first.
    saved_pose_current_page = 0;
    _refresh_saved_pose_grid();
}

void SavedPoseGrid::_on_saved_pose_prev() {
    if (saved_pose_current_page <= 0) return;
    --saved_pose_current_page;
    _refresh_saved_pose_grid();
}

// The page is zero-based and `pages` is a count: with 3 pages the last index is 2, and a press
// there does nothing. The keys are filtered again here, so the limit follows the collection as it
// is now.
void SavedPoseGrid::_on_saved_pose_next() {
    const int pages =
        page_count(int(_saved_filtered().size()), SAVED_POSE_PER_PAGE, SAVED_POSE_MAX_PAGES);
    if (saved_pose_current_page >= pages - 1) return;
    ++saved_pose_current_page;
    _refresh_saved_pose_grid();
}

void SavedPoseGrid::_refresh_saved_pose_grid() {
    Node* panel = _tabs.panel("SavedPoseMenuUI");
    Node* grid = at(panel, "PoseGrid");
    if (!grid) return;
    while (grid->child_count() > 0) grid->child(0)->queue_free();
    const std::vector<std::string> keys = _saved_filtered();
    const int pages = page_count(int(keys.size()), SAVED_POSE_PER_PAGE, SAVED_POSE_MAX_PAGES);
    // A delete can empty the last page, and a page number kept from before would then point past
    // the keys. Clamping has to come before the label and the card indices, which both use it.
    saved_pose_current_page = clamp_page(saved_pose_current_page, pages);
    GameManager::set_page_label(at<Label>(panel, "Label2"), saved_pose_current_page + 1, pages);
    MenuUI& menu = _tabs.menu;
    // Fills every place of the page, not just those with a key. With ten cards a page and 23 keys,
    // page 2 starts at index 20: places 0 to 2 get keys 20 to 22, and the other seven become
    // blank, disabled cards.
    for (int i = 0; i < SAVED_POSE_PER_PAGE; ++i) {
        std::unique_ptr<Node> made = _tabs.make_card(PoseBrowser::POSE_SLOT_SCENE);
        // When a card cannot be made the loop ends, and the cards made so far are still fitted
        // below.
        if (!made) break;
        Node* card = grid->add_child(std::move(made));
        const std::size_t index = std::size_t(saved_pose_current_page) * SAVED_POSE_PER_PAGE + i;
        auto* frame = at<BaseButton>(card, "Frame");
        auto* label = at<Label>(card, "NameLabel");
        auto* preview = at<Picture>(card, "Frame/PreviewClip/Preview");
        const bool has_key = index < keys.size();
        GameManager::set_slot_empty(preview, !has_key);
        if (has_key) {
            // The handler captures the key by value because `keys` is gone by the time the card is
            // pressed.
            const std::string key = keys[index];
            const Json* entry = find_member(_tabs.game.custom_poses, key);
            if (label) label->set_text(pose_display_name(key, entry ? *entry : Json()));
            if (preview) preview->texture = _load_pose_thumb(key);
            if (frame) frame->pressed.connect(&menu, [this, key] { _open_saved_pose_detail(key); });
        } else {
            if (label) label->set_text("");
            if (frame) frame->set_disabled(true);
        }
        _tabs.style_saved_card(card);
    }
    _tabs.fit_saved_grid(dynamic_cast<Control*>(grid), SAVED_POSE_PER_PAGE);
}

std::optional<std::filesystem::path> SavedPoseGrid::_pose_thumb_path(const std::string& key) const {
    // The key becomes part of a file name, so one that is not a saved-pose id gets no path.
    // _load_pose_thumb turns that into an empty texture, and _update_task takes it as a reason not
    // to draw a picture.
    if (!is_saved_pose_key(key)) return std::nullopt;
    return PathGuard::resolve(_tabs.user_root,
                              std::string(PoseThumbs::FOLDER) + "/" + key + ".png");
}

TextureRef SavedPoseGrid::_load_pose_thumb(const std::string& key) const {
    const auto path = _pose_thumb_path(key);
    return path ? CollectionTabs::load_user_picture(*path) : TextureRef{};
}

// Does nothing when the pose is gone or no open_details callback is set. The actions outlive this
// call, so they hold the key and not `entry`, which could be stale by the time a button is
// pressed.
void SavedPoseGrid::_open_saved_pose_detail(const std::string& key) {
    const Json* entry = find_member(_tabs.game.custom_poses, key);
    if (!entry || !_tabs.open_details) return;
    SavedItemActions actions;
    actions.on_apply = [this, key] { _on_saved_pose_clicked(key); };
    actions.on_update = [this, key] { _update_saved_pose(key); };
    actions.on_delete = [this, key] { _delete_saved_pose_entry(key); };
    actions.on_rename = [this, key](const std::string& name) {
        Json* e = find_member(_tabs.game.custom_poses, key);
        if (!e || !e->is_object()) return;
        // The whole entry is kept, so a failed save also restores the case where it had no "_name"
        // at all.
        const Json before = *e;
        (*e)["_name"] = name;
        if (!_tabs.game.save_custom_poses()) {
            *e = before;
            _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
        }
        // Runs after success and failure alike, so the card shows the name the collection really
        // holds.
        _refresh_saved_pose_grid();
    };
    _tabs.open_details(
        SavedCards::saved_pose_detail(key, *entry, _load_pose_thumb(key), std::move(actions)));
}

void SavedPoseGrid::_on_saved_pose_clicked(const std::string& key) {
    GameManager& game = _tabs.game;
    const Json* found = find_member(game.custom_poses, key);
    if (!found) return;
    // Held by value, so the frames handed on below do not refer into game.custom_poses.
    const Json entry = *found;
    MenuUI& menu = _tabs.menu;
    menu._editing_pose_key = key;
    // Recorded before the pose goes onto the character, so the history holds the state from before
    // the click.
    menu._save_history_state();
    // Entries come in two shapes: an object with a "frames" list, or the bare pose itself, which
    // the else branch applies directly.
    if (entry.is_object() && entry.contains("frames")) {
        const Json& frames = get_array(entry, "frames");
        // An animated pose returns early: playback takes over, the Stop button appears, and the
        // single redraw at the end is not used.
        if (plays_as_animation(entry)) {
            game.play_pose_animation(frames, get_array(entry, "speeds"), key);
            show(at(_tabs.panel("SavedPoseMenuUI"), "StopBtn"), true);
            return;
        }
        // Without this, frames[0] would read from an empty list. A running animation is left
        // playing in that case.
        if (frames.empty()) return;
        game.stop_pose_animation();
        game.apply_pose_to_character(frames[0]);
    } else {
        game.stop_pose_animation();
        game.apply_pose_to_character(entry);
    }
    // The still pose is now in current_character_data, and the figure on screen is redrawn from
    // there.
    if (CharacterRig* fig = menu.figure()) fig->apply_data(game.current_character_data);
}

void SavedPoseGrid::_update_saved_pose(const std::string& key) {
    if (!find_member(_tabs.game.custom_poses, key)) return;
    _tabs.menu.start_task(_update_task(key));
}

// The key is taken by value because a coroutine can outlive its caller: a reference parameter
// could dangle once the task has been suspended at co_await.
Task SavedPoseGrid::_update_task(std::string key) {
    GameManager& game = _tabs.game;
    Json* entry = find_member(game.custom_poses, key);
    if (!entry) co_return;
    const Json before = *entry;
    const Json pose =
        PoseRules::sanitize_pose(StudioPose::pose_of_data(game.current_character_data));
    // A bare pose is replaced by a new object named after its key, while an entry with frames
    // keeps its name and category. Either way the result is one frame at speed 1.0, so updating an
    // animated pose turns it into a static one.
    if (!entry->is_object() || !entry->contains("frames"))
        *entry = Json{{"_type", "static"}, {"_name", key}, {"_category", ""}};
    (*entry)["frames"] = Json::array({pose});
    (*entry)["speeds"] = Json::array({1.0});
    (*entry)["_type"] = "static";
    // On failure the old entry comes back whole, with any frames and speeds the update replaced.
    if (!game.save_custom_poses()) {
        *find_member(game.custom_poses, key) = before;
        _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
        _refresh_saved_pose_grid();
        co_return;
    }
    // The pose editor draws the card picture, as it does for its own saves.
    Node* screen = _tabs.menu.parent() ? _tabs.menu.parent()->parent() : nullptr;
    // The editor is looked for under the menu's grandparent. Without an editor, or without a path
    // for this key, the picture step is skipped and the pose data stays updated.
    if (auto* editor = dynamic_cast<CustomPoseMenuUI*>(
            screen ? screen->find_child("CustomPoseMenuUI") : nullptr);
        editor && _pose_thumb_path(key))
        co_await editor->_save_thumb(key);
    // Comes after the awaited drawing because the cards load their pictures from file, and an
    // earlier refresh would show the old one.
    _refresh_saved_pose_grid();
}

void SavedPoseGrid::_delete_saved_pose_entry(const std::string& key) {
    GameManager& game = _tabs.game;
    MenuUI& menu = _tabs.menu;
    // An empty key would equal an anim_key that is empty too, so it is ruled out first.
    if (!key.empty() && game.anim_key == key) menu._stop_animation();
    // The character stops naming the pose before the pose is removed. The contains test limits the
    // erase and the slot save to characters that have the field.
    if (get_string(game.current_character_data, "active_pose") == key &&
        game.current_character_data.contains("active_pose")) {
        game.current_character_data.erase("active_pose");
        game.save_current_slot();
    }
    if (!game.custom_poses.is_object() || !game.custom_poses.contains(key)) return;
    // Put back where it was when the collection file does not take the delete.
    const Json kept = game.custom_poses;
    game.custom_poses.erase(key);
    if (!game.save_custom_poses()) {
        game.custom_poses = kept;
        _tabs.notice(NOTICE_COLLECTION_SAVE_FAILED);
        _refresh_saved_pose_grid();
        return;
    }
    // Left until the collection is saved, since a pose put back after a failed save still needs
    // its pictures.
    _delete_pose_pictures(key);
    _refresh_saved_pose_grid();
}

void SavedPoseGrid::_delete_pose_pictures(const std::string& key) {
    // The file names below are joined straight from the key, so the id test has to come first.
    if (!is_saved_pose_key(key)) return;
    const std::filesystem::path folder = _tabs.user_root / PoseThumbs::FOLDER;
    Files::remove_file(folder / (key + ".png"));
    // Frame pictures are taken as numbered without gaps: if _f0 and _f1 exist and _f2 does not,
    // two are removed and the loop ends. The highest number tried is MAX_FRAME_PICTURES - 1, here
    // 199.
    for (int i = 0; i < MAX_FRAME_PICTURES; ++i) {
        const std::filesystem::path frame = folder / (key + "_f" + std::to_string(i) + ".png");
        if (!Files::exists(frame)) break;
        Files::remove_file(frame);
    }
}

}  // namespace pt
