/*
 * Connects the slot manager's nodes to SlotManagerModel, which holds the rows, pages and marks.
 * Button handlers change the model and then call refresh(), which writes the state back into the
 * nodes. Cells are built once and carry their current slot in the "slot_id" key, so paging
 * rewrites keys instead of making nodes. Previews take a slower path: on_process() waits for the
 * model's delay, then _update_preview() shows a cached texture or starts a coroutine that renders
 * one. Slot revisions decide whether icons and cached previews are still current.
 */
#include "game/studio/slots_popup.hpp"
#include "game/studio/slot_entry.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/render_target.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/figure/character_icon.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"

#include <cmath>

namespace pt {

// `services` may be null: records then come from _default_data, revisions read as 0 and swapping
// does nothing.
SlotsPopup::SlotsPopup(GameServices* services) : Control("SlotsPopup"), _services(services) {}

// Gives null when the panel or the child is missing or is no Control, so callers test the result
// before using it.
Control* SlotsPopup::_panel_child(std::string_view name) const {
    Node* panel = ButtonWiring::direct_child(*this, "Panel");
    return panel ? dynamic_cast<Control*>(ButtonWiring::direct_child(*panel, name)) : nullptr;
}

// The order matters: refresh() falls back on _default_data for empty slots and fills the cells
// that _build_cells() makes, so both must come first.
void SlotsPopup::on_ready() {
    if (_services) _default_data = _services->game().generate_default_character();
    Node* panel = ButtonWiring::direct_child(*this, "Panel");
    const auto wire = [&](const char* name, std::function<void()> fn) {
        _wiring.connect(panel, name, &BaseButton::pressed, name, *this, std::move(fn));
    };
    wire("BackBtn", [this] { close(); });
    wire("Row1", [this] { _select_row(0); });
    wire("Row2", [this] { _select_row(1); });
    wire("PrevPage", [this] { _prev_page(); });
    wire("NextPage", [this] { _next_page(); });
    wire("SelectBtn", [this] { _toggle_select_mode(); });
    wire("SwapBtn", [this] { _do_swap(); });
    _build_cells();
    set_process(true);
    refresh();
}

void SlotsPopup::_build_cells() {
    Node* tmpl = ButtonWiring::direct_child(*this, "TemplateSlot");
    // The flag keeps a second call from adding another set of cells to the grids.
    if (!tmpl || _built) return;
    _built = true;
    for (auto [grid_name, count] : {std::pair{"TopGrid", SlotManagerModel::ROW_SIZE},
                                    std::pair{"AdditionalGrid", SlotManagerModel::ADD_PER_PAGE}}) {
        auto* grid = dynamic_cast<GridContainer*>(_panel_child(grid_name));
        if (!grid) continue;
        // Square cells that fill the grid's own rectangle.
        const Vector2 size{grid->offset(2) - grid->offset(0), grid->offset(3) - grid->offset(1)};
        const int cols = std::max(grid->columns, 1);
        // Rounds up, so 18 cells in 6 columns take 3 rows and 7 cells in 6 columns take 2.
        const int rows = (count + cols - 1) / cols;
        // The side is the smaller of the width share and the height share once the gaps are taken
        // off. A 640 x 310 grid with 6 columns, 3 rows and gaps of 8 allows 100 across and 98
        // down, so cells are 98 square.
        const float side =
            std::max(std::min((size.x - grid->h_separation * float(cols - 1)) / float(cols),
                              (size.y - grid->v_separation * float(rows - 1)) / float(rows)),
                     1.0f);
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<Node> copy = tmpl->duplicate();
            auto* cell = dynamic_cast<Control*>(copy.get());
            if (!cell) return;
            cell->set_name(std::string(grid_name) + "_" + std::to_string(i));
            cell->set_shown(true);
            cell->set_key(ButtonBounce::SFX_SPECIAL_META, true);
            // A grid without a real rectangle gives no useful side, so the template's own minimum
            // size is kept.
            if (size.x > 1 && size.y > 1) cell->set_min_size({side, side});
            grid->add_child(std::move(copy));
            // The handler looks the cell up when pressed and reads its slot then, so one
            // connection serves whatever page the cell is showing.
            _wiring.connect_node(cell, &BaseButton::pressed, cell->name(), *this,
                                 [this, ref = NodeRef<Control>(cell)] {
                                     if (Control* c = ref.get()) _on_slot_pressed(c);
                                 });
        }
    }
}

void SlotsPopup::open() {
    // The model is reset and the cells refilled before the popup is shown, so the previous page
    // and marks do not appear.
    _model.open();
    refresh();
    set_shown(true);
}

void SlotsPopup::close() {
    set_shown(false);
}

void SlotsPopup::_select_row(int r) {
    _model.select_row(r);
    refresh();
}

void SlotsPopup::_prev_page() {
    if (_model.prev_page()) refresh();
}

void SlotsPopup::_next_page() {
    if (_model.next_page()) refresh();
}

void SlotsPopup::_toggle_select_mode() {
    _model.toggle_select_mode();
    refresh();
}

std::vector<std::pair<int, int>> SlotsPopup::_do_swap() {
    std::vector<std::pair<int, int>> swapped;
    // Leaves before take_swap_pairs(), which clears the marks, so a single mark survives a press
    // on the swap button.
    if (_model.selected_slots.size() < 2 || !_services) return swapped;
    std::vector<int> affected;
    for (auto [a, b] : _model.take_swap_pairs()) {
        // A pair whose records did not move is not reported: redrawing it would show nothing
        // new and would throw away the figure's place in the scene for no reason.
        if (!_services->game().swap_slots(a, b)) continue;
        swapped.emplace_back(a, b);
        affected.push_back(a);
        affected.push_back(b);
    }
    if (tree()) {
        // The current screen is asked first and an ancestor only if that screen is no
        // SlotSwapHost, so at most one of them is told.
        if (auto* host = dynamic_cast<SlotSwapHost*>(ScreenRegistry::current_screen(*tree()))) {
            host->on_slots_swapped(affected);
        } else if (auto* owner = find_ancestor<SlotSwapHost>()) {
            owner->on_slots_swapped(affected);
        }
    }
    refresh();
    return swapped;
}

void SlotsPopup::_on_slot_pressed(Control* cell) {
    // Cells past the slot limit hold -1, and a cell not yet filled has no key and reads the same;
    // both are ignored.
    const std::int64_t slot = cell ? cell->key_or<std::int64_t>("slot_id", -1) : -1;
    if (slot <= 0) return;
    _model.tap(int(slot));
    refresh();
}

void SlotsPopup::on_process(double delta) {
    if (std::optional<int> due = _model.advance(delta)) _update_preview(*due);
}

Json SlotsPopup::_record_of(int slot) {
    Json record = _services ? _services->game().peek_slot(slot) : Json::object();
    // An empty slot is drawn with the default character instead of a blank figure.
    if (!record.is_object() || record.empty()) record = _default_data;
    return record;
}

void SlotsPopup::refresh() {
    const auto tab = [&](const char* name, bool chosen) {
        if (Control* c = _panel_child(name)) c->set_modulate(chosen ? Color::white() : TAB_DIM);
    };
    tab("Row1", _model.active_row == 0);
    tab("Row2", _model.active_row == 1);
    tab("SelectBtn", true);
    tab("SwapBtn", true);
    if (auto* b = dynamic_cast<Button*>(_panel_child("SelectBtn")))
        b->text = _model.select_mode ? "Selecting" : "Select";
    _fill(_panel_child("TopGrid"), _model.top_slots());
    _fill(_panel_child("AdditionalGrid"), _model.add_slots());
    if (auto* label = dynamic_cast<Label*>(_panel_child("PageLabel")))
        label->set_text(_model.page_text());
}

void SlotsPopup::_fill(Control* grid, const std::vector<int>& slots) {
    if (!grid) return;
    // Counts cells rather than children: a child that is no button, or is about to be deleted,
    // uses up no slot number.
    std::size_t i = 0;
    for (const auto& child : grid->children()) {
        auto* cell = dynamic_cast<BaseButton*>(child.get());
        if (!cell || cell->is_queued_for_deletion() || i >= slots.size()) continue;
        const int slot = slots[i++];
        auto* icon = dynamic_cast<CharacterIcon*>(ButtonWiring::direct_child(*cell, "Icon"));
        auto* name = dynamic_cast<Label*>(ButtonWiring::direct_child(*cell, "NameBar"));
        if (slot < 0) {
            cell->set_key("slot_id", std::int64_t(-1));
            cell->set_modulate(Color{1, 1, 1, 0.25f});
            if (_services) _services->bounce().set_rest_scale(cell, 1.0f);
            if (name) name->set_text("");
            if (icon) icon->hide();
            // Forgetting the slot forces a redraw when the cell is next given one. Otherwise
            // paging back to the same slot would pass the check below and leave the icon hidden
            // and the name blank.
            cell->remove_key("icon_sid");
            continue;
        }
        cell->set_key("slot_id", std::int64_t(slot));
        // Tint and scale are set before the revision check, because marks and the selected slot
        // change without the record changing.
        cell->set_modulate(_model.is_marked(slot) ? SELECT_TINT : Color::white());
        if (_services)
            _services->bounce().set_rest_scale(cell, slot == _model.selected_slot ? 1.1f : 1.0f);
        const int rev = _services ? _services->game().slot_revision(slot) : 0;
        // The cell already shows this slot at this revision, so rebuilding its icon is skipped.
        // This keeps refresh() cheap enough to run after each tap.
        if (cell->key_or<std::int64_t>("icon_sid", -1) == slot &&
            cell->key_or<std::int64_t>("icon_rev", -1) == rev)
            continue;
        cell->set_key("icon_sid", std::int64_t(slot));
        cell->set_key("icon_rev", std::int64_t(rev));
        const Json record = _record_of(slot);
        if (icon) {
            icon->show();
            icon->apply_from_data(record);
        }
        if (name) name->set_text(SlotEntry::profile_name(record));
    }
}

void SlotsPopup::_update_preview(int slot) {
    // Raised even when the cache answers, so a render still running for an earlier slot cannot
    // replace the newer preview.
    const int token = ++_preview_token;
    Json record = _record_of(slot);
    if (auto* name = dynamic_cast<Label*>(_panel_child("PreviewName")))
        name->set_text(SlotEntry::profile_name(record));
    const int rev = _services ? _services->game().slot_revision(slot) : 0;
    // There is one entry per slot, valid only for the revision it was drawn from; a later render
    // overwrites it.
    if (auto it = _preview_cache.find(slot); it != _preview_cache.end() && it->second.rev == rev) {
        _show_preview(it->second.tex);
        return;
    }
    // The coroutine waits on a signal of the scene tree, so it cannot run outside one.
    if (!is_inside_tree()) return;
    start_task(_render_preview(slot, rev, token, std::move(record)));
}

// The record is taken by value because the coroutine outlives the call that starts it; a reference
// to the caller's local would dangle after the first wait.
Task SlotsPopup::_render_preview(int slot, int rev, int token, Json record) {
    ++_renders;
    auto target = std::make_unique<RenderTarget>("PreviewTarget", PREVIEW_SIZE, PREVIEW_SIZE);
    target->set_transparent(true);
    target->set_update_mode(RenderTarget::UpdateMode::Once);
    RenderTarget* placed = add(std::move(target));
    CharacterRig* figure = placed->add(FigureScene::load("Character"));
    figure->set_position({PREVIEW_SIZE / 2.0f, PREVIEW_SIZE / 2.0f});
    figure->set_scale({PREVIEW_SCALE, PREVIEW_SCALE});
    // The figure holds the record's items by reference: the record lives on the figure.
    figure->set_key("pose_data", JsonValue{record});
    // Uses the copy stored on the figure, not `record`, which is destroyed with the coroutine
    // while the figure may still be queued for deletion.
    if (auto* data = const_cast<JsonValue*>(figure->key_as<JsonValue>("pose_data")))
        figure->apply_data(data->value);
    // The target can be removed during the waits, so it is looked up again afterwards instead of
    // trusting `placed`.
    NodeRef<RenderTarget> ref(placed);
    co_await wait_signal(tree()->frame_drawn);
    co_await wait_signal(tree()->frame_drawn);
    RenderTarget* live = ref.get();
    const Image picture = live ? live->read_image() : Image();
    // Comes before the token check, so an outdated render releases its target too.
    if (live) live->queue_free();
    // An outdated picture is dropped without being cached, so that slot is rendered again when it
    // is next previewed.
    if (token != _preview_token || picture.empty()) co_return;
    TextureRef tex = Texture::create(SlotManagerModel::preview_picture(picture));
    // Stores the revision read before rendering started. If the record changed meanwhile, the
    // revisions differ and the next request renders afresh.
    _preview_cache[slot] = {rev, tex};
    _show_preview(tex);
}

void SlotsPopup::_show_preview(const TextureRef& tex) {
    if (auto* preview = dynamic_cast<Picture*>(_panel_child("Preview"))) preview->texture = tex;
}

}  // namespace pt
