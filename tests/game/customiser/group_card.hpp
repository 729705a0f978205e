#pragma once

// A piece card as clipping and the card grid see one: its ids, its caption "TopLabel" (the
// type and " card", blank for a Ponytail) and the group every card joins.

#include "engine/ui/label.hpp"
#include "game/customiser/piece_card_access.hpp"

namespace pt::testing {

class GroupCard : public Control, public PieceCardAccess {
    PT_NODE_COPY(GroupCard)
public:
    explicit GroupCard(PieceCardSetup setup) : Control(setup.unique_id), s(std::move(setup)) {
        add_to_group("AssetBoxes");
        set_min_size({200, 200});
        make<Label>("TopLabel", s.asset_type == "Ponytail" ? "" : s.asset_type + " card");
    }
    std::string card_unique_id() const override { return s.unique_id; }
    std::string card_sub_category() const override { return s.sub_category; }
    std::string card_asset_type() const override { return s.asset_type; }
    const std::vector<GachaAsset>& card_items() const override { return s.items; }
    int card_current_index() const override { return s.current_index; }
    bool card_did_initial_sync() const override { return true; }
    void card_select_index(int i) override { s.current_index = i; }
    void card_confirm_delete() override { queue_free(); }
    std::string card_title() const override {
        auto* top = dynamic_cast<const Label*>(get_node("TopLabel"));
        return top ? top->text() : "";
    }
    static PieceCardMaker maker() {
        return [](PieceCardSetup setup) -> std::unique_ptr<Node> {
            return std::make_unique<GroupCard>(std::move(setup));
        };
    }
    PieceCardSetup s;
};

}  // namespace pt::testing
