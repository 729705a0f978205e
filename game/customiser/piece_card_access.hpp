#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "game/assets/gacha_asset.hpp"

namespace pt {

class Node;

// What the customiser needs of a piece card in its grid. The piece card itself lives in the
// editors library; the screen reaches it through this view, and a grid child without one is
// not counted as a card.
class PieceCardAccess {
public:
    virtual ~PieceCardAccess() = default;
    virtual std::string card_unique_id() const = 0;
    virtual std::string card_sub_category() const = 0;
    virtual std::string card_asset_type() const = 0;
    virtual const std::vector<GachaAsset>& card_items() const = 0;
    virtual int card_current_index() const = 0;
    virtual bool card_did_initial_sync() const = 0;
    // Takes the card's own undo snapshot and equips the entry.
    virtual void card_select_index(int index) = 0;
    // Emits the card's deletion and removes the card.
    virtual void card_confirm_delete() = 0;

    // What the body panel, the randomiser and linked groups ask of a card. A card that offers
    // less keeps its look: these do nothing unless the card gives them.
    // The card's own entries, which the randomiser recolours in place; null: not offered.
    virtual std::vector<GachaAsset>* card_items_for_edit() { return nullptr; }
    // Moves to an entry without an equip event.
    virtual void card_set_current_index(int) {}
    // Equips the current entry, through the equip flow.
    virtual void card_equip_current() {}
    virtual void card_refresh_icon() {}
    // Takes its colours from the record's item and redraws its icon.
    virtual void card_sync_from_record() {}
    // The chest variant changed: the card wears its entry again.
    virtual void card_set_chest(bool) {}
    virtual void card_refresh_censor_adjust() {}
    // The group colour, and whether it follows a primary card of that name.
    virtual void card_set_link(Color, bool /*is_child*/, const std::string& /*primary_name*/) {}
    // The card's title ("TopLabel"); empty when it shows none.
    virtual std::string card_title() const { return {}; }
};

// How a card is set up, in the card's own order, and where its events go.
struct PieceCardSetup {
    std::string asset_type;
    long long instance = 1;
    std::string sub_category;
    std::vector<GachaAsset> items;
    bool chest_active = false;
    bool always_clothed = false;
    std::string unique_id;
    bool custom = false;
    int current_index = 0;

    std::function<void(const std::string& uid, const std::string& type, const GachaAsset& item)>
        on_equipped;
    std::function<void(const std::string& uid)> on_deleted;
    std::function<void(const std::string& uid)> on_delete_requested;
    std::function<void(Node* card)> on_browse_requested;
    std::function<void(const std::string& uid)> on_link_requested;
};

// Makes one card; none when the game has no piece card.
using PieceCardMaker = std::function<std::unique_ptr<Node>(PieceCardSetup setup)>;

}  // namespace pt
