#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/customiser/piece_card_access.hpp"
#include "game/editors/asset_box.hpp"

namespace pt {

// The editing screen's piece card: the editors' card, seen by the screen through
// PieceCardAccess, set up and wired from a PieceCardSetup.
class CustomiserCard : public AssetBox, public PieceCardAccess {
    PT_NODE_COPY(CustomiserCard)
public:
    explicit CustomiserCard(CardServices services) : AssetBox(services) {}

    // A card with its nodes, set up in the card's own order and wired to the setup's handlers;
    // its first equip follows at the end of the frame it enters the tree in.
    static std::unique_ptr<CustomiserCard> make(CardServices services, const TextureRef& slot_art,
                                                PieceCardSetup setup);
    static PieceCardMaker maker(CardServices services, TextureRef slot_art);

    std::string card_unique_id() const override { return unique_id(); }
    std::string card_sub_category() const override { return sub_category(); }
    std::string card_asset_type() const override { return asset_type(); }
    const std::vector<GachaAsset>& card_items() const override { return item_database(); }
    int card_current_index() const override { return current_index(); }
    bool card_did_initial_sync() const override { return did_initial_sync(); }
    void card_select_index(int index) override { select_index(index); }
    void card_confirm_delete() override { confirm_delete(); }
    std::vector<GachaAsset>* card_items_for_edit() override { return &item_database(); }
    void card_set_current_index(int index) override { set_current_index(index); }
    void card_equip_current() override { load_and_equip_item(); }
    void card_refresh_icon() override { refresh_mirror_icon(); }
    void card_sync_from_record() override { force_sync_to_game_manager(); }
    void card_set_chest(bool on) override { update_chest_preview(on); }
    void card_refresh_censor_adjust() override { refresh_censor_adjust(); }
    void card_set_link(Color colour, bool is_child, const std::string& primary_name) override {
        set_link_color(colour);
        set_linked_child(is_child, primary_name);
    }
    std::string card_title() const override { return title(); }
};

}  // namespace pt
