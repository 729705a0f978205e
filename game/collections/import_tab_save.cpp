// The Import tab's saving and its Saved view: the save popup, the new piece's files, record and
// card picture, putting a piece on, the card grid, the detail popup and deleting.

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/custom_assets.hpp"
#include "game/collections/customiser_collections.hpp"
#include "game/collections/import_bake.hpp"
#include "game/collections/import_tab.hpp"
#include "game/collections/import_views.hpp"
#include "game/collections/imported_pieces.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/mannequin.hpp"

namespace pt {

namespace {

// Tint of the main category buttons that are not chosen; the chosen one is set back to full white.
constexpr Color MAIN_DIM{0.7f, 0.7f, 0.7f, 1.0f};

// Takes the result of a node lookup as it comes: a null pointer, or a node that is not a Control,
// is passed over without effect.
void show_node(Node* n, bool on) {
    if (auto* c = dynamic_cast<Control*>(n)) c->set_shown(on);
}

}  // namespace

// --- the save popup -------------------------------------------------------------------------

void ImportTab::_open_import_save_popup() {
    // Without a picked layer there is nothing to save, so the popup stays closed.
    if (!bench.any_picked()) return;
    Control* fresh = new_view();
    Node* popup = fresh ? fresh->get_node("SavePopup") : nullptr;
    if (!popup) return;
    if (auto* name = dynamic_cast<LineEdit*>(popup->get_node("NameInput"))) name->set_text("");
    // Selecting the kept category again fills the type list, the label and the button tints; the
    // popup is built with an empty list, so skipping this would leave no type to choose.
    _on_import_main_selected(bench.maincat);
    // The popup counts among its parent's children, so the last place is the count less one: of
    // ten children, index 9.
    if (Node* p = popup->parent()) p->move_child(popup, int(p->child_count()) - 1);
    show_node(popup, true);
}

// The choice is stored before the popup is looked up, so it holds even when the view is not there
// to show it.
void ImportTab::_on_import_main_selected(const std::string& main) {
    bench.maincat = main;
    Control* fresh = new_view();
    Node* popup = fresh ? fresh->get_node("SavePopup") : nullptr;
    if (!popup) return;
    if (auto* label = dynamic_cast<Label*>(popup->get_node("MainLabel")))
        label->set_text("Selected: " + main);
    if (auto* types = dynamic_cast<DropDown*>(popup->get_node("TypeDropdown")))
        types->set_items(import_types_for_main(main));
    // These buttons sit inside the popup's MainRow and not directly under the popup, hence
    // find_child in place of get_node. The node names must match the ones build_save_popup gives
    // them.
    for (auto [node, category] : {std::pair{"MainBody", "Body"}, std::pair{"MainHead", "Head"},
                                  std::pair{"MainUpper", "Upper"}, std::pair{"MainLower", "Lower"},
                                  std::pair{"MainSpecial", "Special"}})
        if (auto* b = dynamic_cast<Control*>(popup->find_child(node)))
            b->set_self_modulate(category == main ? Color::white() : MAIN_DIM);
}

void ImportTab::_close_import_save_popup() {
    Control* fresh = new_view();
    show_node(fresh ? fresh->get_node("SavePopup") : nullptr, false);
}

// --- saving ---------------------------------------------------------------------------------

void ImportTab::_on_import_save_confirm() {
    // The busy overlay lets taps through: a second press while a save runs makes nothing.
    if (_saving || !bench.any_picked() || !_menu() || !_game()) return;
    // Raised before the task starts, so a press arriving while the task waits is turned away; the
    // guard in _save_task lowers it again.
    _saving = true;
    _host.start_task(_save_task());
}

// The steps run in a fixed order: room check, popup fields, files and record, card picture,
// emptying the bench, putting the piece on, Saved view. A piece deleted while its picture is drawn
// is no longer found by its id, and then nothing is put on.
Task ImportTab::_save_task() {
    // The destructor runs at each co_return and also when a waiting task is destroyed, so the flag
    // cannot stay up. It holds a reference to the tab's own flag, so the tab must outlive the
    // task.
    struct Done {
        bool& saving;
        ~Done() { saving = false; }
    } done{_saving};
    MenuUI* m = _menu();
    GameManager* g = _game();
    if (!m || !g) co_return;
    // A full collection is turned away before the overlay appears and any work is done;
    // save_imported_piece can still report the same state, which is handled below.
    if (g->custom_assets.size() >= std::size_t(MAX_CUSTOM_ASSETS)) {
        _close_import_save_popup();
        _notice(NOTICE_IMPORT_FULL);
        co_return;
    }
    // Declared at task level so that the overlay lasts across the wait for the card picture;
    // optional because the menu may have no overlay.
    std::optional<BusyScope> busy;
    if (m->busy) busy.emplace(*m->busy);

    ImportSaveChoice choice;
    choice.main_cat = bench.maincat;
    Control* fresh = new_view();
    Node* popup = fresh ? fresh->get_node("SavePopup") : nullptr;
    if (auto* name = popup ? dynamic_cast<LineEdit*>(popup->get_node("NameInput")) : nullptr)
        choice.name = name->text();
    if (auto* types = popup ? dynamic_cast<DropDown*>(popup->get_node("TypeDropdown")) : nullptr)
        choice.base_type = types->get_selected_text();
    // The fallback only serves the placement below. An empty choice.base_type goes to
    // save_imported_piece as it is.
    const std::string type = choice.base_type.empty() ? std::string("Shirt") : choice.base_type;
    const Transform2D bake = import_worn_bake(m->figure(), type);
    // A copy made before the save, so the card picture uses the offsets as they were when saving
    // began, whatever happens to the bench meanwhile.
    const Json workbench_offsets = bench.layer_offsets;

    const ImportSaveResult saved = save_imported_piece(*g, bench, choice, bake);
    if (saved.status == ImportSaveResult::Status::full) {
        _close_import_save_popup();
        _notice(NOTICE_IMPORT_FULL);
        co_return;
    }
    if (saved.status != ImportSaveResult::Status::saved) {
        // Nothing was kept: the workbench and the popup stay for another try.
        _notice(NOTICE_IMPORT_SAVE_FAILED);
        co_return;
    }
    // The id is read at once, while saved.index still fits the list; after the wait only the id is
    // relied on.
    const std::string id = get_string(g->custom_assets[saved.index], "id");
    // The record is already kept here, so a missing picture is logged and does not undo the save.
    const bool pictured = co_await _render_custom_asset_thumb(saved.folder, workbench_offsets);
    if (!pictured) Log::warningf("Imported piece %s has no card picture", id.c_str());

    // The bench is emptied only once the save has succeeded, and before the slots are redrawn, so
    // that they are drawn from the emptied state.
    bench.empty();
    _textures.clear();
    for (int i = 0; i < IMPORT_SLOT_COUNT; ++i) _set_slot_thumb(i);
    _clear_live_preview();
    _close_import_save_popup();
    // The index may have moved while the picture was drawn; the id has not.
    for (std::size_t i = 0; i < g->custom_assets.size(); ++i)
        if (get_string(g->custom_assets[i], "id") == id) _on_import_equip(i);
    _show_import_view("Saved");
}

// The task resolves its copy of the result while the caller awaits the returned one, so both must
// share one state. Folder and offsets are moved into the task, which may outlive this call.
PendingResult<bool> ImportTab::_render_custom_asset_thumb(std::filesystem::path folder,
                                                          Json offsets) {
    PendingResult<bool> done;
    _host.start_task(_thumb_task(std::move(folder), std::move(offsets), done));
    return done;
}

Task ImportTab::_thumb_task(std::filesystem::path folder, Json offsets, PendingResult<bool> done) {
    // Any early exit settles the result as false, so the save waiting on it is not left hanging.
    // After a success this still runs, which requires that a settled result keeps its first value.
    struct Settle {
        PendingResult<bool> r;
        ~Settle() { r.resolve(false); }
    } settle{done};
    MenuUI* m = _menu();
    GameManager* g = _game();
    if (!m || !g || !m->tree()) co_return;
    auto root = std::make_unique<Node2D>("ThumbRoot");
    // Layers are placed around the root's origin, so the origin goes to the middle of the square
    // picture.
    root->set_position({THUMB_SIZE / 2.0f, THUMB_SIZE / 2.0f});
    // Starting at 1 keeps the division for the scale valid even when no layer could be read.
    int largest = 1;
    // Reads the piece's own files, such as asset_c1.png and asset_line.png, and not the bench; a
    // layer that was not picked has no file and is skipped.
    for (std::string_view layer : IMPORT_DRAW_ORDER) {
        const std::filesystem::path file = folder / ("asset" + import_layer_suffix(layer));
        if (!Files::exists(file)) continue;
        std::optional<Image> image = g->load_picked_image(file.string());
        if (!image || image->empty()) continue;
        // The longest edge over all layers: pictures of 400 x 900 and 600 x 600 give 900. Offsets
        // do not count.
        largest = std::max({largest, image->width(), image->height()});
        std::unique_ptr<Sprite> sprite = layer_sprite(layer, Texture::create(std::move(*image)));
        const Transform2D placed = offset_transform(get_object(offsets, layer));
        sprite->set_transform(placed);
        root->add(std::move(sprite));
    }
    // One scale for the whole root keeps the layers aligned with each other; the cap at 1 means
    // small pieces are not blown up.
    const float fit = std::min(1.0f, THUMB_FILL / float(largest));
    root->set_scale({fit, fit});
    Image picture = co_await Mannequin::draw_uncropped(m->_picture_host(), std::move(root),
                                                       THUMB_SIZE, THUMB_SIZE);
    if (picture.empty()) co_return;
    picture = Mannequin::crop_to_content(picture);
    // The result tells whether the file was written, not merely whether the picture was drawn.
    done.resolve(save_png(picture, folder / "thumb.png"));
}

// --- putting a piece on ---------------------------------------------------------------------

void ImportTab::_on_import_equip(std::size_t index) {
    MenuUI* m = _menu();
    GameManager* g = _game();
    if (!m || !g || index >= g->custom_assets.size()) return;
    // Called before the piece changes the character data, so that the history can hold the look
    // without it.
    m->_save_history_state();
    if (!wear_imported_piece(*g, index)) return;
    m->rebuild_from_data(g->current_character_data);
}

// --- the Saved grid -------------------------------------------------------------------------

void ImportTab::_refresh_import_grid() {
    // Builds the whole page anew, so callers change the list, filter or page first and then call
    // this. The clearing loop ends only because queue_free takes a card out of the grid's children
    // at once.
    Control* view = saved_view();
    GameManager* g = _game();
    auto* grid = view ? dynamic_cast<GridContainer*>(view->get_node("ImportSlots")) : nullptr;
    if (!grid || !g) return;
    // Freed at the end of the frame: the press being handled may be on one of these cards.
    while (grid->child_count()) grid->child(0)->queue_free();
    // Holds positions in custom_assets, not records: if the filter lets 2, 5 and 9 through, the
    // first card stands for record 2.
    const std::vector<std::size_t> filtered = import_filtered(g->custom_assets, import_filter_cat);
    // Pages count from 0 here and from 1 on the label.
    import_current_page = clamp_import_page(import_current_page);
    GameManager::set_page_label(dynamic_cast<Label*>(view->get_node("Label")),
                                import_current_page + 1, IMPORT_TOTAL_PAGES);
    const auto entries = import_page_entries(filtered, import_current_page);
    for (const std::optional<std::size_t>& entry : entries) {
        Control* card = grid->add(make_import_slot());
        auto* frame = dynamic_cast<BaseButton*>(card->get_node("Frame"));
        Node* preview = card->get_node("Frame/Preview");
        GameManager::set_slot_empty(preview, !entry);
        auto* name = dynamic_cast<Label*>(card->get_node("NameLabel"));
        if (entry) {
            const Json& piece = g->custom_assets[*entry];
            if (auto* pic = dynamic_cast<Picture*>(preview))
                if (std::optional<Image> thumb = load_custom_thumb(*g, piece))
                    pic->texture = Texture::create(std::move(*thumb));
            if (name) name->set_text(get_string(piece, "name", "Custom"));
            // The handler keeps the index by value, since the piece reference and the loop entry
            // do not last until a press. The index fits only the present list, which is why
            // deleting rebuilds the grid.
            const std::size_t index = *entry;
            if (frame)
                frame->pressed.connect(&_host, [this, index] { _open_import_detail(index); });
        } else {
            if (name) name->set_text("");
            if (frame) frame->set_disabled(true);
        }
        _host.saved_cards._style_saved_card(card);
    }
    _host.saved_cards._fit_saved_grid(grid, IMPORT_PER_PAGE);
}

void ImportTab::_on_import_prev() {
    if (import_current_page <= 0) return;
    --import_current_page;
    _refresh_import_grid();
}

void ImportTab::_on_import_next() {
    if (import_current_page >= IMPORT_TOTAL_PAGES - 1) return;
    ++import_current_page;
    _refresh_import_grid();
}

void ImportTab::_on_import_filter_selected(const std::string& category) {
    import_filter_cat = category;
    // The new filter may leave fewer pieces than the old page needs, so it starts at the first.
    import_current_page = 0;
    _refresh_import_grid();
}

void ImportTab::_on_import_category_dropdown_selected(int index) {
    Control* view = saved_view();
    auto* dropdown =
        view ? dynamic_cast<DropDown*>(view->get_node("ImportCategoryDropdown")) : nullptr;
    // Negative values are ruled out before the cast, which would turn -1 into a huge index.
    if (!dropdown || index < 0 || std::size_t(index) >= dropdown->items().size()) return;
    _on_import_filter_selected(dropdown->items()[std::size_t(index)]);
}

// --- details and deleting -------------------------------------------------------------------

void ImportTab::_open_import_detail(std::size_t index) {
    MenuUI* m = _menu();
    GameManager* g = _game();
    if (!m || !g || index >= g->custom_assets.size()) return;
    const Json piece = g->custom_assets[index];
    TextureRef preview;
    if (std::optional<Image> thumb = load_custom_thumb(*g, piece))
        preview = Texture::create(std::move(*thumb));
    // Renaming finds its record by id, so it works even if the list has moved since the popup
    // opened. The handler asks for the game again when it runs, as it may be gone by then.
    const std::string id = get_string(piece, "id");
    SavedItemActions actions;
    actions.on_apply = [this, index] { _on_import_equip(index); };
    actions.on_delete = [this, index] { _delete_custom_asset(index); };
    actions.on_rename = [this, id](const std::string& name) {
        GameManager* game = _game();
        if (!game) return;
        for (Json& record : game->custom_assets)
            if (record.is_object() && get_string(record, "id") == id) record["name"] = name;
        game->save_custom_assets();
        _refresh_import_grid();
    };
    _host.saved_cards.open(*m, SavedCards::import_detail(piece, preview, std::move(actions)));
}

void ImportTab::_delete_custom_asset(std::size_t index) {
    MenuUI* m = _menu();
    GameManager* g = _game();
    if (!m || !g) return;
    // When the delete is refused, neither the grid nor the figure is rebuilt. Otherwise the grid
    // goes first, as its cards hold indices into the changed list, then the figure, which may have
    // worn the piece.
    if (!delete_imported_piece(*g, index, m->history.history_stack, m->history.redo_stack)) return;
    _refresh_import_grid();
    m->rebuild_from_data(g->current_character_data);
}

}  // namespace pt
