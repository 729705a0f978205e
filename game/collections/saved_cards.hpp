#pragma once

// The shared look of the customiser's saved-collection grids (imported pieces, outfits, poses,
// presets): picture cards fitted to the grid's designed size, and the one saved-item popup
// that every card opens, with what it shows for each kind of item.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node_ref.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "game/collections/saved_items.hpp"

namespace pt {

class Control;
class GridContainer;
class Node;
class SavedPopup;

// The actions of one opening of the popup; each is optional.
struct SavedItemActions {
    std::function<void()> on_apply;
    std::function<void()> on_update;
    std::function<void()> on_delete;
    std::function<void(const std::string&)> on_rename;
};

class SavedCards {
public:
    static constexpr const char* SAVED_CARD_TEX = "Textures/mainui/uimenus/savedslotbox.png";
    static constexpr const char* OUTFIT_UPDATE_NOTICE =
        "You're about to update this outfit to the one your character is wearing right now.";
    static constexpr const char* POSE_UPDATE_NOTICE =
        "You're about to update this pose to the one your character is holding right now.";

    // `frame` is the card frame picture that styled cards wear.
    explicit SavedCards(TextureRef frame = {}) : _frame(std::move(frame)) {}

    // The grid's size as its scene laid it out, taken on first sight and kept, so cells never
    // follow later layout changes.
    Vector2 _saved_grid_rect(const Control& grid);
    // Gives every card of the grid the cell size for `count` cards a page, and stretches each
    // card's picture over the cell less its inset. A designed size of 1 or less is left alone.
    void _fit_saved_grid(GridContainer* grid, int count);
    // The card's picture control: Frame/PreviewClip, else Frame/Preview; none.
    static Control* _saved_card_preview(Node* slot);
    // The frame picture on a picture-button Frame (its CardBack goes), name and delete hidden.
    void _style_saved_card(Node* card) const;

    // The one popup, made beside `menu` (a child of its parent) on first use.
    SavedPopup* _ensure_saved_popup(Node& menu);
    // Opens the popup; false when it cannot be made.
    bool open(Node& menu, SavedItemInfo info);

    // What the popup shows for each kind of saved item. Callbacks refer to the item as it
    // was when the popup opened: the caller binds indices, ids or keys into `actions`.
    static SavedItemInfo import_detail(const Json& piece, TextureRef preview,
                                       SavedItemActions actions);
    static SavedItemInfo outfit_detail(const Json& outfit, TextureRef preview,
                                       SavedItemActions actions);
    // A legacy entry (a bare pose) keeps its key as its name: no rename.
    static SavedItemInfo saved_pose_detail(std::string_view key, const Json& entry,
                                           TextureRef preview, SavedItemActions actions);

private:
    struct GridSize {
        NodeRef<const Control> grid;
        Vector2 size;
    };
    std::vector<GridSize> _saved_grid_rects;
    NodeRef<SavedPopup> _popup;
    TextureRef _frame;
};

}  // namespace pt
