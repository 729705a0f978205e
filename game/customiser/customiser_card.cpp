/*
 * Creates the screen's piece cards from a setup record: it builds the nodes, loads the piece into
 * them, restores the chosen entry and only then connects the handlers that were supplied.
 */
#include "game/customiser/customiser_card.hpp"

#include <algorithm>
#include <climits>

namespace pt {

std::unique_ptr<CustomiserCard> CustomiserCard::make(CardServices services,
                                                     const TextureRef& slot_art, PieceCardSetup s) {
    auto card = std::make_unique<CustomiserCard>(services);
    build_nodes(*card, slot_art);
    CustomiserCard* c = card.get();
    // Saturated digits ("Shirt_99999999999999999999") keep their id; the title shows the cap.
    const int instance = int(std::clamp<long long>(s.instance, INT_MIN, INT_MAX));
    c->setup_box(s.asset_type, instance, s.sub_category, s.items, s.chest_active, s.always_clothed,
                 s.unique_id, s.custom);
    // Index 0 needs no call, and an index outside the card's items is ignored: with 5 items only 1
    // to 4 are applied.
    const int n = int(c->item_database().size());
    if (s.current_index > 0 && s.current_index < n) c->set_current_index(s.current_index);

    // Connected after the setup, so signals sent while the card is being filled do not reach the
    // handler. Empty handlers are not connected at all.
    if (auto fn = std::move(s.on_equipped))
        c->item_equipped.connect(c, [fn](const std::string& uid, const std::string& type,
                                         GachaAsset& item) { fn(uid, type, item); });
    if (auto fn = std::move(s.on_deleted)) c->box_deleted.connect(c, fn);
    if (auto fn = std::move(s.on_delete_requested)) c->delete_requested.connect(c, fn);
    if (auto fn = std::move(s.on_browse_requested))
        c->browse_requested.connect(c, [fn](AssetBox* box) { fn(box); });
    if (auto fn = std::move(s.on_link_requested)) c->link_requested.connect(c, fn);
    return card;
}

PieceCardMaker CustomiserCard::maker(CardServices services, TextureRef slot_art) {
    // Services and art are captured by value, so the maker can outlive the call that created it.
    return [services, slot_art](PieceCardSetup setup) -> std::unique_ptr<Node> {
        return make(services, slot_art, std::move(setup));
    };
}

}  // namespace pt
