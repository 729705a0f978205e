/*
 * Fits saved-item cards to their grid, gives them one look, and turns a stored piece, outfit or
 * pose into the SavedItemInfo that the popup shows. A caller builds the info with one of the
 * detail functions and passes it to open(), which finds or makes the popup and hands the info on.
 * Grid sizes and the popup are remembered per SavedCards object, through NodeRefs that are checked
 * before use. The detail functions are static and share no state.
 */
#include "game/collections/saved_cards.hpp"

#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "game/collections/saved_popup.hpp"

namespace pt {

namespace {

// A null node, or one that is not a Control, is passed over, so a get_node result can go straight
// in.
void show_node(Node* n, bool on) {
    if (auto* c = dynamic_cast<Control*>(n)) c->set_shown(on);
}

SavedItemInfo with_actions(SavedItemInfo info, SavedItemActions actions) {
    info.on_apply = std::move(actions.on_apply);
    info.on_update = std::move(actions.on_update);
    info.on_delete = std::move(actions.on_delete);
    info.on_rename = std::move(actions.on_rename);
    return info;
}

}  // namespace

Vector2 SavedCards::_saved_grid_rect(const Control& grid) {
    for (const GridSize& known : _saved_grid_rects)
        if (known.grid.is(&grid)) return known.size;
    // Reached only for a grid not yet known. Entries whose grid has gone are dropped first, so the
    // list does not keep growing as screens are rebuilt.
    std::erase_if(_saved_grid_rects, [](const GridSize& g) { return !g.grid; });
    // Offsets 0 to 3 are left, top, right and bottom: 40, 100, 660, 510 give a size of 620 x 410.
    const Vector2 size{grid.offset(2) - grid.offset(0), grid.offset(3) - grid.offset(1)};
    _saved_grid_rects.push_back({&grid, size});
    return size;
}

void SavedCards::_fit_saved_grid(GridContainer* grid, int count) {
    if (!grid) return;
    const Vector2 size = _saved_grid_rect(*grid);
    const SavedGridFit fit = fit_saved_grid(size.x, size.y, grid->columns, count,
                                            grid->h_separation, grid->v_separation);
    if (!fit.fitted) return;
    const Vector2 cell{fit.cell_width, fit.cell_height};
    for (const auto& child : grid->children()) {
        auto* card = dynamic_cast<Control*>(child.get());
        // A card queued for deletion stays among the children until it is freed, so it has to be
        // skipped here.
        if (!card || child->is_queued_for_deletion()) continue;
        card->set_min_size(cell);
        card->set_bounds(card->offset(0), card->offset(1), cell.x, cell.y);
        if (Control* preview = _saved_card_preview(card)) {
            // The picture sits in the Frame, which covers the card.
            preview->set_bounds(fit.inset_x, fit.inset_y, cell.x - 2 * fit.inset_x,
                                cell.y - 2 * fit.inset_y);
        }
    }
}

Control* SavedCards::_saved_card_preview(Node* slot) {
    if (!slot) return nullptr;
    // The order matters on a card that has both: the clip is fitted and Preview is left alone.
    for (std::string_view path : {"Frame/PreviewClip", "Frame/Preview"})
        if (auto* c = dynamic_cast<Control*>(slot->get_node(path))) return c;
    return nullptr;
}

void SavedCards::_style_saved_card(Node* card) const {
    if (!card) return;
    if (auto* frame = dynamic_cast<PictureButton*>(card->get_node("Frame"))) {
        // Without a frame picture the card keeps the one it has, but it still gets the Scale
        // stretch and loses its CardBack.
        if (_frame) frame->normal = _frame;
        frame->stretch = StretchMode::Scale;
        if (Node* back = frame->get_node("CardBack")) back->queue_free();
    }
    show_node(card->get_node("NameLabel"), false);
    show_node(card->get_node("DeleteBtn"), false);
}

SavedPopup* SavedCards::_ensure_saved_popup(Node& menu) {
    // A live popup is reused whichever menu asks; `menu` only decides where a new one goes, and a
    // menu without a parent hosts it itself.
    if (SavedPopup* live = _popup.get()) return live;
    Node* host = menu.parent() ? menu.parent() : &menu;
    SavedPopup* popup = host->add(SavedPopup::create());
    _popup = popup;
    return popup;
}

bool SavedCards::open(Node& menu, SavedItemInfo info) {
    SavedPopup* popup = _ensure_saved_popup(menu);
    if (!popup) return false;
    popup->open(std::move(info));
    return true;
}

SavedItemInfo SavedCards::import_detail(const Json& piece, TextureRef preview,
                                        SavedItemActions actions) {
    SavedItemInfo info;
    info.title = "CUSTOM ASSET";
    info.name = get_string(piece, "name", "Custom");
    info.kind = import_kind_text(piece);
    info.created = import_created(piece);
    info.preview = std::move(preview);
    info.can_update = false;
    // Cleared along with can_update, so a callback the caller passed in by habit cannot reach the
    // popup.
    actions.on_update = nullptr;
    return with_actions(std::move(info), std::move(actions));
}

SavedItemInfo SavedCards::outfit_detail(const Json& outfit, TextureRef preview,
                                        SavedItemActions actions) {
    SavedItemInfo info;
    info.title = "SAVED OUTFITS";
    info.name = get_string(outfit, "name", "Outfit");
    info.kind = outfit_kind_text(outfit);
    info.created = get_int<std::int64_t>(outfit, "created", 0);
    info.preview = std::move(preview);
    info.can_update = true;
    info.update_notice = OUTFIT_UPDATE_NOTICE;
    return with_actions(std::move(info), std::move(actions));
}

SavedItemInfo SavedCards::saved_pose_detail(std::string_view key, const Json& entry,
                                            TextureRef preview, SavedItemActions actions) {
    const bool keyed = entry.is_object() && entry.contains("_type");
    const bool animated = keyed && get_string(entry, "_type", "static") == "animated";
    SavedItemInfo info;
    info.title = "SAVED POSES";
    // A legacy entry is swapped for an empty object, so the name comes from the key and not from a
    // "_name" inside the bare pose.
    info.name = pose_detail_name(key, keyed ? entry : Json::object());
    info.kind = pose_kind_text(entry);
    info.created = keyed ? get_int<std::int64_t>(entry, "created", 0) : 0;
    info.preview = std::move(preview);
    info.can_update = !animated;
    info.update_notice = POSE_UPDATE_NOTICE;
    if (!keyed) actions.on_rename = nullptr;
    if (animated) actions.on_update = nullptr;
    return with_actions(std::move(info), std::move(actions));
}

}  // namespace pt
