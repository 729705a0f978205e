// The colour editor's saved and recent colours: the picker tab's grids and the saved tab with
// the player's palettes.
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/character/game_manager.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/colour_menu_parts.hpp"
#include "game/editors/colour_palette.hpp"

#include <algorithm>

namespace pt {

namespace {

std::string capitals(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Returns a plain Control, which is enough for painting and outlining. A missing grid, a bad index
// or a child of another type gives null.
Control* cell_at(Node* grid, int i) {
    return grid && i >= 0 && i < int(grid->child_count())
               ? dynamic_cast<Control*>(grid->child(static_cast<size_t>(i)))
               : nullptr;
}

// Cells carry one of the two outlines or none, so both names are tried and a missing one is
// skipped.
void outline(Control* cell, bool on) {
    if (!cell) return;
    for (const char* name : {"SelOutline", "Highlight"}) {
        if (auto* o = dynamic_cast<Control*>(cell->find_child(name))) o->set_shown(on);
    }
}

bool contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// A press in the saved tab's grids: in select mode the cell joins or leaves the selection,
// otherwise it becomes the only selected cell.
void select_cell(std::vector<int>& selection, int index, bool select_mode) {
    if (!select_mode) {
        selection = {index};
        return;
    }
    // With 2 and 5 selected, pressing 5 leaves 2, while pressing 7 gives 2, 5, 7. New cells go to
    // the end, so the list keeps the order of the presses.
    const auto it = std::find(selection.begin(), selection.end(), index);
    if (it != selection.end()) {
        selection.erase(it);
    } else {
        selection.push_back(index);
    }
}

// Takes an index into the whole saved list, not a cell on a page. A missing store or an index
// outside the list reads as an empty cell, so callers need no range check.
ColourCell saved_cell(const PaletteStore* store, int index) {
    if (!store || index < 0 || index >= static_cast<int>(store->saved().size()))
        return std::nullopt;
    return store->saved()[static_cast<size_t>(index)];
}

}  // namespace

// ---- picker tab ----

void ColourMenu::_repaint_recent() {
    Node* grid = find_child("RecentGrid");
    // A named empty list, so the reference below has something to bind to for the whole loop when
    // there is no store.
    const std::vector<Color> none;
    const std::vector<Color>& recent = _store ? _store->recent() : none;
    for (int i = 0; i < RECENT_SLOTS; ++i) {
        _paint_cell(cell_at(grid, i), i < static_cast<int>(recent.size())
                                          ? ColourCell(recent[static_cast<size_t>(i)])
                                          : std::nullopt);
    }
}

// Cells past the end of the recent list are painted empty, and a press on one does nothing.
void ColourMenu::_on_recent_slot_pressed(int cell) {
    if (!_store || cell < 0 || cell >= static_cast<int>(_store->recent().size())) return;
    _apply_cell_colour(_store->recent()[static_cast<size_t>(cell)]);
}

void ColourMenu::_repaint_saved() {
    // Clamped before use, as the page decides which part of the saved list is read below.
    saved_page = std::clamp(saved_page, 0, MAX_PAGES - 1);
    GameManager::set_page_label(dynamic_cast<Label*>(find_child("PageLabel")), saved_page + 1,
                                MAX_PAGES);
    Node* grid = find_child("SavedGrid");
    for (int i = 0; i < PICKER_SLOTS_PER_PAGE; ++i) {
        // The index runs on across pages, so cell 0 of page 2 is 2 * PICKER_SLOTS_PER_PAGE.
        // selected_palette_index is kept in the same form, which ties the outline to its own page.
        const int index = saved_page * PICKER_SLOTS_PER_PAGE + i;
        const ColourCell colour = saved_cell(_store.get(), index);
        _paint_cell(cell_at(grid, i), colour);
        // An empty slot is not outlined even when it is the selected one.
        outline(cell_at(grid, i), index == selected_palette_index && colour);
    }
}

// The selection moves even to an empty slot, which drops the earlier outline, but a colour is
// applied just when the slot holds one.
void ColourMenu::_on_saved_colour_slot_pressed(int cell) {
    const int index = saved_page * PICKER_SLOTS_PER_PAGE + cell;
    selected_palette_index = index;
    _repaint_saved();
    if (const ColourCell colour = saved_cell(_store.get(), index)) _apply_cell_colour(*colour);
}

void ColourMenu::_on_prevpage_pressed() {
    saved_page = std::max(0, saved_page - 1);
    _repaint_saved();
}

void ColourMenu::_on_nextpage_pressed() {
    saved_page = std::min(MAX_PAGES - 1, saved_page + 1);
    _repaint_saved();
}

// The picker tab and the saved tab show the same store, so both are repainted along with the
// recent colours.
void ColourMenu::_on_save_to_palette_pressed() {
    if (!_store) return;
    _store->save_colour(_preview_colour, saved_page);
    _repaint_recent();
    _repaint_saved();
    _repaint_bottom();
}

void ColourMenu::_on_delete_col_palette_pressed() {
    // Asks for confirmation first, and just when the selected slot holds a colour. The deletion
    // itself waits for _on_yes_button_pressed.
    if (saved_cell(_store.get(), selected_palette_index)) _show_popup("DeletePopupLayer", true);
}

void ColourMenu::_on_yes_button_pressed() {
    if (_store) _store->delete_saved(selected_palette_index);
    // Reset before the repaint, so whatever the slot holds now is not outlined as selected.
    selected_palette_index = -1;
    _repaint_saved();
    _repaint_bottom();
    _show_popup("DeletePopupLayer", false);
}

void ColourMenu::_on_no_button_pressed() {
    _show_popup("DeletePopupLayer", false);
}

// The path may be a bare name or a name followed by a path below it, as find_path reads it. A
// popup that is not found is ignored.
void ColourMenu::_show_popup(const char* path, bool on) {
    auto* popup = dynamic_cast<Control*>(find_path(*this, path));
    if (!popup) return;
    popup->set_shown(on);
    // Moved to the end of its siblings on showing, so they are not drawn over it.
    if (on && popup->parent()) popup->parent()->move_child(popup, INT_MAX);
}

// ---- saved tab ----

void ColourMenu::_repaint_saved_tab() {
    _repaint_bottom();
    _repaint_top();
    _rebuild_slot_list();
}

// Shows the same saved list as the picker tab, but with its own page number and page size. An
// index into the list, not a cell number, is what the two grids have in common.
void ColourMenu::_repaint_bottom() {
    bottom_current_page = std::clamp(bottom_current_page, 0, MAX_PAGES - 1);
    if (auto* label = dynamic_cast<Label*>(find_child("savpageLabel"))) {
        label->set_text("SAVED COLOURS\n" + std::to_string(bottom_current_page + 1) + "/" +
                        std::to_string(MAX_PAGES));
    }
    Node* grid = find_child("BottomSavedGrid");
    for (int i = 0; i < CUSTOM_SLOTS_PER_PAGE; ++i) {
        const int index = bottom_current_page * CUSTOM_SLOTS_PER_PAGE + i;
        _paint_cell(cell_at(grid, i), saved_cell(_store.get(), index));
        // The selection holds list-wide indices, so it survives turning the page and can span
        // several pages.
        outline(cell_at(grid, i), contains(selected_saved_indices, index));
    }
}

void ColourMenu::_repaint_top() {
    top_current_page = std::clamp(top_current_page, 0, MAX_PAGES - 1);
    // Brings the working palette up to full length before it is indexed without a check below.
    // This holds as long as MAX_PAGES * CUSTOM_SLOTS_PER_PAGE does not exceed PALETTE_CELLS.
    if (new_palette_data.size() < static_cast<size_t>(PALETTE_CELLS)) {
        new_palette_data.resize(PALETTE_CELLS);
    }
    // An empty name stands for a palette that has not been saved or loaded yet.
    const std::string title =
        active_editing_palette.empty() ? "NEW PALETTE" : capitals(active_editing_palette);
    if (auto* bar = find_child("NewPaletteBar")) {
        if (auto* label = dynamic_cast<Label*>(bar->find_child("Title"))) label->set_text(title);
    }
    if (auto* label = dynamic_cast<Label*>(find_child("newpageLabel"))) {
        label->set_text(title + "\n" + std::to_string(top_current_page + 1) + "/" +
                        std::to_string(MAX_PAGES));
    }
    Node* grid = find_child("NewPaletteGrid");
    for (int i = 0; i < CUSTOM_SLOTS_PER_PAGE; ++i) {
        const int index = top_current_page * CUSTOM_SLOTS_PER_PAGE + i;
        _paint_cell(cell_at(grid, i), new_palette_data[static_cast<size_t>(index)]);
        outline(cell_at(grid, i), contains(selected_top_indices, index));
    }
}

void ColourMenu::_on_bottom_grid_slot_pressed(int cell) {
    const int index = bottom_current_page * CUSTOM_SLOTS_PER_PAGE + cell;
    // Empty cells cannot be selected, so a press on one leaves the selection as it was.
    if (!saved_cell(_store.get(), index)) return;
    select_cell(selected_saved_indices, index, is_select_mode);
    _repaint_bottom();
}

// Works like the bottom grid, but on the working palette, which has a selection of its own.
void ColourMenu::_on_top_grid_slot_pressed(int cell) {
    const int index = top_current_page * CUSTOM_SLOTS_PER_PAGE + cell;
    if (index < 0 || index >= static_cast<int>(new_palette_data.size()) ||
        !new_palette_data[static_cast<size_t>(index)]) {
        return;
    }
    select_cell(selected_top_indices, index, is_select_mode);
    _repaint_top();
}

void ColourMenu::_on_savprevpage_pressed() {
    bottom_current_page = std::max(0, bottom_current_page - 1);
    _repaint_bottom();
}
void ColourMenu::_on_savnextpage_pressed() {
    // Stops at the last page and does not wrap round to the first.
    bottom_current_page = std::min(MAX_PAGES - 1, bottom_current_page + 1);
    _repaint_bottom();
}
void ColourMenu::_on_newprevpage_pressed() {
    top_current_page = std::max(0, top_current_page - 1);
    _repaint_top();
}
void ColourMenu::_on_newnextpage_pressed() {
    top_current_page = std::min(MAX_PAGES - 1, top_current_page + 1);
    _repaint_top();
}

void ColourMenu::_on_select_mode_toggled(bool on) {
    is_select_mode = on;
    if (auto* select = dynamic_cast<Control*>(find_child("SelectButton"))) {
        select->set_self_modulate(on ? Color::white() : SELECT_OFF_TINT);
    }
    // Turning the mode on keeps what is already selected. Turning it off drops the selection in
    // both grids.
    if (on) return;
    selected_saved_indices.clear();
    selected_top_indices.clear();
    _repaint_bottom();
    _repaint_top();
}

// The store fills the working palette directly from the selected indices, which arrive in the
// order they were pressed. The selection is then dropped, so the repaint does not outline those
// slots.
void ColourMenu::_on_move_button_pressed() {
    if (!_store || selected_saved_indices.empty()) return;
    _store->move_into(selected_saved_indices, new_palette_data);
    selected_saved_indices.clear();
    _repaint_bottom();
    _repaint_top();
}

void ColourMenu::_on_clear_new_palette_pressed() {
    _show_popup("SavedColoursMenu/ClearConfirmPopup", true);
}

void ColourMenu::_on_clear_confirm_yes_pressed() {
    // Without a selection the whole working palette is emptied, on all its pages. With cells 3 and
    // 7 selected, just those two are. The stored palette stays as it is until it is updated or
    // saved.
    if (selected_top_indices.empty()) {
        new_palette_data.assign(PALETTE_CELLS, std::nullopt);
    } else {
        for (int index : selected_top_indices) {
            if (index >= 0 && index < static_cast<int>(new_palette_data.size())) {
                new_palette_data[static_cast<size_t>(index)].reset();
            }
        }
    }
    selected_top_indices.clear();
    _repaint_top();
    _show_popup("SavedColoursMenu/ClearConfirmPopup", false);
}

void ColourMenu::_on_clear_confirm_no_pressed() {
    _show_popup("SavedColoursMenu/ClearConfirmPopup", false);
}

void ColourMenu::_on_save_new_palette_pressed() {
    _show_popup("SavedColoursMenu/NamingPopup", true);
}

void ColourMenu::_on_confirm_save_pressed() {
    auto* field = dynamic_cast<LineEdit*>(find_child("PaletteNameInput"));
    if (!_store || !field) return;
    std::string name = field->text();
    const auto first = name.find_first_not_of(" \t\r\n");
    // Trims the ends but keeps inner spaces: with two spaces before \"Sky blue\" and one after,
    // first is 2 and last is 9, so 8 characters are kept.
    const auto last = name.find_last_not_of(" \t\r\n");
    // A name of blanks alone has no first character, and substr would throw on npos, so it becomes
    // empty and is left to the store to judge.
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    // When the store refuses the palette, the popup stays open with the typed name still in it.
    if (!_store->store_palette(name, new_palette_data)) return;
    // From here on the update button writes to the palette just saved.
    active_editing_palette = name;
    _show_popup("SavedColoursMenu/NamingPopup", false);
    field->clear();
    _rebuild_slot_list();
    _repaint_top();
    _refresh_chooser();
}

void ColourMenu::_on_naming_back_pressed() {
    _show_popup("SavedColoursMenu/NamingPopup", false);
    if (auto* field = dynamic_cast<LineEdit*>(find_child("PaletteNameInput"))) field->clear();
}

void ColourMenu::_on_update_palette_pressed() {
    // A palette without a name has nothing to update and must first go through the naming popup.
    if (!_store || active_editing_palette.empty()) return;
    _store->update_palette(active_editing_palette, new_palette_data);
    _rebuild_slot_list();
    _refresh_chooser();
}

// Makes rows for one window of names, starting at slot_list_scroll_index. It has to run again
// whenever the names or the scroll position change.
void ColourMenu::_rebuild_slot_list() {
    Node* list = find_child("CustomSlotsList");
    if (!list || !_store) return;
    while (list->child_count() > 0) list->child(0)->queue_free();
    const std::vector<std::string> names = _store->palette_names();
    // The window is cut short at the end of the list: if VISIBLE_SLOTS were 3, then 5 names
    // scrolled to 3 would give rows for names 3 and 4.
    for (int i = slot_list_scroll_index;
         i < std::min<int>(static_cast<int>(names.size()), slot_list_scroll_index + VISIBLE_SLOTS);
         ++i) {
        // The handlers below capture this string by value, because the list of names is gone by
        // the time a row is pressed.
        const std::string name = names[static_cast<size_t>(i)];
        auto* row = list->make<PictureButton>("Slot" + std::to_string(i - slot_list_scroll_index),
                                              _slot_tex);
        row->set_min_size({276, 70});
        row->stretch = StretchMode::Scale;
        if (!_slot_tex) row->custom_draw = draw_colour_cell;
        // Capitals are for display. The handlers keep the name as stored, since the store is
        // searched with it.
        auto* label = row->make<Label>("Name", capitals(name));
        label->set_anchors(0, 0, 1, 1);
        label->set_offsets(34, 4, -8, -4);
        label->halign = HAlign::Center;
        label->valign = VAlign::Center;
        label->autowrap = true;
        label->max_lines = 2;
        label->clip_text = true;
        label->set_font_size(22);
        // The label covers the row, so it has to let presses through to the button beneath.
        label->set_mouse_filter(MouseFilter::Ignore);
        auto* remove = row->make<Button>("X", "X");
        remove->set_bounds(2, 2, 30, 30);
        row->pressed.connect(this, [this, name] { _on_custom_slot_pressed(name); });
        remove->pressed.connect(this, [this, name] { _on_delete_slot_request(name); });
    }
}

void ColourMenu::_on_slot_up_arrow_pressed() {
    if (slot_list_scroll_index <= 0) return;
    slot_list_scroll_index = std::max(0, slot_list_scroll_index - VISIBLE_SLOTS);
    _rebuild_slot_list();
}

void ColourMenu::_on_slot_down_arrow_pressed() {
    if (!_store) return;
    // Scrolls by whole windows and stays put when the next one would be empty: with 6 palettes and
    // a window of 3, scroll position 3 is the last.
    if (slot_list_scroll_index + VISIBLE_SLOTS >= static_cast<int>(_store->palettes().size()))
        return;
    slot_list_scroll_index += VISIBLE_SLOTS;
    _rebuild_slot_list();
}

void ColourMenu::_on_custom_slot_pressed(const std::string& name) {
    const NamedPalette* palette = _store ? _store->find_palette(name) : nullptr;
    if (!palette) return;
    active_editing_palette = name;
    // The editor works on a copy, so changes to the cells reach the store just through saving or
    // updating.
    new_palette_data = palette->cells;
    if (new_palette_data.size() < static_cast<size_t>(PALETTE_CELLS))
        new_palette_data.resize(PALETTE_CELLS);
    top_current_page = 0;
    _repaint_top();
}

void ColourMenu::_on_delete_slot_request(const std::string& name) {
    // The answer comes later as a separate press, so the name is kept here until yes or no clears
    // it.
    slot_to_delete = name;
    _show_popup("SavedColoursMenu/DeleteSlotPopup", true);
}

void ColourMenu::_on_delete_slot_yes_pressed() {
    if (_store && _store->find_palette(slot_to_delete)) {
        _store->delete_palette(slot_to_delete);
        // If the deleted palette is the one being edited, its name and cells are let go, so the
        // update button no longer points at it.
        if (active_editing_palette == slot_to_delete) {
            active_editing_palette.clear();
            new_palette_data.assign(PALETTE_CELLS, std::nullopt);
            _repaint_top();
        }
        const int count = static_cast<int>(_store->palettes().size());
        // Steps back when the deletion empties the window: with a window of 3 and 4 palettes
        // scrolled to 3, deleting one leaves 3, and the list returns to 0.
        if (slot_list_scroll_index >= count && slot_list_scroll_index > 0) {
            slot_list_scroll_index = std::max(0, slot_list_scroll_index - VISIBLE_SLOTS);
        }
        _rebuild_slot_list();
        _refresh_chooser();
    }
    slot_to_delete.clear();
    _show_popup("SavedColoursMenu/DeleteSlotPopup", false);
}

void ColourMenu::_on_delete_slot_no_pressed() {
    slot_to_delete.clear();
    _show_popup("SavedColoursMenu/DeleteSlotPopup", false);
}

// Called after a palette is saved, updated or deleted, so the palettes tab offers the names the
// store now has.
void ColourMenu::_refresh_chooser() {
    auto* chooser = dynamic_cast<ColourPalette*>(find_child("SelectPaletteMenu"));
    if (chooser && _store) chooser->set_custom_palettes(_store->palette_names());
}

}  // namespace pt
