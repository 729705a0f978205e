#pragma once

// Building the item record of an equip event, and the plain record work around cards: what a
// restored card selects and how it is filed, and the pieces a deletion takes with it.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/json.hpp"
#include "game/assets/gacha_asset.hpp"

namespace pt {

// The item of a record with this unique id; items that are not objects are skipped.
const Json* find_item(const Json& record, std::string_view unique_id);
// The first item of this piece type; null when none.
const Json* first_item_of_type(const Json& record, std::string_view base_type);

struct EquipEvent {
    std::string unique_id;
    std::string base_type;
    const GachaAsset* piece = nullptr;
    std::string card_sub_category;  // the key of the card that raised it
};

// The rebuilt item: the event's prefix and nine colours, the placement and per-item keys
// carried from `existing` (or, for a first equip, from `proposed` and `proposed_z`). Every
// other key of the existing item is dropped.
Json build_item_record(const EquipEvent& event, const Json* existing, const Json& proposed,
                       std::optional<int> proposed_z);

// A one-sided sleeve or pants part takes every colour of its full garment and its layer
// number as a whole number.
void adopt_garment_colours(Json& item, const Json& garment);

// What a card restored from a saved item is: its key, instance number, id and selection.
struct RestoredCard {
    std::string sub_category;
    long long instance = 1;
    std::string unique_id;
    std::optional<std::size_t> selected;  // none for an empty list and no saved prefix
    bool always_clothed = false;
};
// `list` gains the placeholder entry when the saved prefix is not offered; the chosen entry
// and then the whole list take the saved colours.
RestoredCard plan_restore(const Json& saved, std::string_view base_type, bool custom_card,
                          int same_type_cards_before, std::vector<GachaAsset>& list);

// Removes the item pieces a multi-piece garment generated for `owner_uid`, from the end.
void remove_managed_pieces(Json& record, std::string_view owner_uid);
// Unique ids of the record's items.
std::set<std::string> record_uids(const Json& record);

// The always-clothed types: instance 1 of them cannot be deleted from its card.
bool is_always_clothed_type(std::string_view base_type);

}  // namespace pt
