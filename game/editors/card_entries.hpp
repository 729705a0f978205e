#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/json.hpp"
#include "game/assets/gacha_asset.hpp"

namespace pt {

// The piece card's own list of art-piece records and the rules for which one is worn and what
// colours it carries. No nodes: the card copies the results into its controls.
class CardEntries {
public:
    // A lilac ramp, light to dark, that every entry of a newly added ordinary piece wears.
    static const std::array<std::pair<std::string_view, std::string_view>, 9> SPAWN_TINTS;
    // The always-clothed card of the key type may be adjusted while the value type wears
    // imported art.
    static constexpr std::pair<std::string_view, std::string_view> CENSOR_ADJUST_UNLOCK = {"Shirt",
                                                                                           "Torso"};

    std::string unique_id;
    std::string asset_type;
    std::string sub_category;
    bool is_custom_box = false;
    bool is_censor_box = false;
    std::vector<GachaAsset> item_database;
    int current_index = 0;

    // Fills the fields as set-up does: deep copies of the records, the unique id (forced or
    // "<type>_<n>"); a custom card is never always-clothed.
    void setup(std::string_view type_name, int instance_number, std::string_view sub,
               const std::vector<GachaAsset>& available, bool is_censorship,
               std::string_view forced_uid, bool custom_variant);
    static std::string title(std::string_view type_name, int instance_number, bool custom);

    bool empty() const { return item_database.empty(); }
    // The worn entry; null without entries (an index out of range counts as the first).
    GachaAsset* current();
    const GachaAsset* current() const;

    // Arrow steps and picks: true when the worn entry changed (the caller then takes one
    // snapshot and equips). One entry, or an index out of range or already worn, changes nothing.
    bool step(int delta);
    bool select(int index);

    // Before an equip: the record's item of this card decides the worn entry's colours.
    void settle_colours(const Json& items);
    // The item's colours onto every entry; false when the record has no such item.
    bool pull_colours(const Json& items);
    void share_current_colours();

    // The always-clothed card may only be adjusted under the unlock rule; `has_custom_limb`
    // answers for a piece type.
    bool adjust_allowed(const std::function<bool(std::string_view)>& has_custom_limb) const;
    bool can_delete() const { return !is_censor_box; }

private:
    const Json* _item_in(const Json& items) const;
};

}  // namespace pt
