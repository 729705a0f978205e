// Undo and redo of the editing screen: whole-record snapshots and rebuilding from one.
#include "engine/core/scene_tree.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

void MenuUI::_save_history_state() {
    if (_rebuilding() || !game) return;
    _reset_export_button();
    history.snapshot(game->current_character_data);
}

void MenuUI::_on_undo_pressed() {
    if (_rebuilding() || !game) return;
    if (auto back = history.undo(game->current_character_data)) rebuild_from_data(std::move(*back));
}

void MenuUI::_on_redo_pressed() {
    if (_rebuilding() || !game) return;
    if (auto again = history.redo(game->current_character_data))
        rebuild_from_data(std::move(*again));
}

void MenuUI::rebuild_from_data(Json data) {
    auto now = _rebuild.request(std::move(data));
    if (!now) return;
    if (tree())
        start_task(_run_rebuild(std::move(*now)));
    else {
        // Off the tree there are no frames to wait for: the record is still replaced.
        game->current_character_data = std::move(*now);
        game->save_current_slot();
        while (auto next = _rebuild.finish()) {
            game->current_character_data = std::move(*next);
            game->save_current_slot();
        }
    }
}

void MenuUI::_free_all_cards() {
    for (auto* card : cards()) dynamic_cast<Node*>(card)->queue_free();
}

// Making the cards again repaginates the grid; on the Other tab its panel stays in front, with
// neither the pager nor the add button over it.
void MenuUI::_keep_panel_tab() {
    if (current_main_category != "Other") return;
    for (const char* path : {"GridPrevPage", "GridNextPage", "GridPageLabel"})
        if (auto* c = dynamic_cast<Control*>(get_node(path))) c->set_shown(false);
    if (current_sub_category == "Sheet")
        _on_sheet_pressed();
    else
        _on_character_pressed();
}

Task MenuUI::_run_rebuild(Json data) {
    for (;;) {
        _reset_export_button();
        game->current_character_data = std::move(data);
        // The slot store keeps `rev` rising past every value the slot has had.
        game->save_current_slot();
        _free_all_cards();
        co_await wait_frames(1);
        _redraw_figure();
        sync_ui_to_saved_character();
        _keep_panel_tab();
        _sync_profile_fields();
        _apply_skin_visuals();
        co_await wait_frames(1);
        auto next = _rebuild.finish();
        if (!next) break;
        data = std::move(*next);
    }
    rebuild_finished.emit();
}

}  // namespace pt
