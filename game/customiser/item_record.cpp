/*
 * Builds the record item of an equip event and turns saved items back into cards.
 * build_item_record starts from an empty object and copies over a fixed set of keys, so a new
 * per-item key has to be added there or it is lost at the next equip. plan_restore goes the other
 * way: it works out a card's key, number and id and puts the saved colours on the asset list. The
 * lookups and remove_managed_pieces treat a missing or non-array items member as no items.
 */
#include "game/customiser/item_record.hpp"

#include <array>
#include <cmath>

#include "engine/resources/json_value.hpp"
#include "game/assets/global_inventory.hpp"
#include "game/customiser/customiser_tables.hpp"

namespace pt {

namespace {

// Returns a reference, not a copy, because find_item and first_item_of_type hand out pointers into
// the record. Those pointers last only while its items array is not changed.
const Json& items_of(const Json& record) {
    static const Json none = Json::array();
    const Json* items = find_member(record, "items");
    return items && items->is_array() ? *items : none;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool not_empty_container(const Json* v) {
    return v && (v->is_object() || v->is_array()) && !v->empty();
}

constexpr std::array<std::string_view, 9> COLOUR_KEYS = {"c_line", "c1", "c2", "c3", "c4",
                                                         "c5",     "c6", "c7", "c8"};

}  // namespace

const Json* find_item(const Json& record, std::string_view unique_id) {
    for (const Json& item : items_of(record))
        if (item.is_object() && get_string(item, "unique_id") == unique_id) return &item;
    return nullptr;
}

const Json* first_item_of_type(const Json& record, std::string_view base_type) {
    for (const Json& item : items_of(record))
        if (item.is_object() && get_string(item, "base_type") == base_type) return &item;
    return nullptr;
}

Json build_item_record(const EquipEvent& event, const Json* existing, const Json& proposed,
                       std::optional<int> proposed_z) {
    Json item = Json::object();
    item["unique_id"] = event.unique_id;
    item["base_type"] = event.base_type;
    const GachaAsset blank;
    const GachaAsset& piece = event.piece ? *event.piece : blank;
    item["prefix"] = piece.file_prefix;
    item["c_line"] = lower(piece.layer_colour("lineart"));
    for (auto layer : GachaAsset::COLOUR_LAYERS)
        item[std::string(layer)] = lower(piece.layer_colour(layer));

    static constexpr std::array<std::pair<std::string_view, double>, 6> reals = {
        {{"pos_x", 0}, {"pos_y", 0}, {"scale_x", 1}, {"scale_y", 1}, {"rot", 0}, {"skew", 0}}};
    // One source serves all placement keys: when an item exists, a key it lacks gets the default,
    // not the proposed value.
    const Json& source = existing ? *existing : proposed;
    for (auto [key, fallback] : reals) {
        const Json* v = find_member(source, key);
        item[std::string(key)] = v && v->is_number() ? *v : Json(fallback);
    }
    for (std::string_view key : {"flip_h", "flip_v"})
        item[std::string(key)] = get_bool(source, key, false);
    if (const Json* v = find_member(source, "skew_v"); v && !v->is_null()) item["skew_v"] = *v;

    // An existing item keeps its custom_z as stored, even when it is not a number, and both
    // proposed layers are ignored. A first equip takes the proposed item's custom_z if it is a
    // number, then proposed_z, and otherwise gets no custom_z key.
    if (existing) {
        if (const Json* z = find_member(*existing, "custom_z")) item["custom_z"] = *z;
        if (get_bool(*existing, "z_pinned", false)) item["z_pinned"] = true;
        if (const Json* v = find_member(*existing, "z_prepose"); v && !v->is_null())
            item["z_prepose"] = *v;
        for (std::string_view key : {"layer_offsets", "layer_clips", "patterns", "pattern_cols"})
            if (const Json* v = find_member(*existing, key); not_empty_container(v))
                item[std::string(key)] = *v;
    } else if (const Json* z = find_member(proposed, "custom_z"); z && z->is_number()) {
        item["custom_z"] = *z;
    } else if (proposed_z) {
        item["custom_z"] = *proposed_z;
    }

    // The stored key wins over the event's, so equipping again from another card does not refile
    // the item.
    std::string key = existing ? get_string(*existing, "sub_category") : std::string();
    if (key.empty()) key = event.card_sub_category;
    if (!key.empty()) item["sub_category"] = key;
    return item;
}

// Keys the garment lacks, or holds in another type, leave the item's own values standing.
void adopt_garment_colours(Json& item, const Json& garment) {
    for (auto key : COLOUR_KEYS)
        if (const Json* v = find_member(garment, key); v && v->is_string())
            item[std::string(key)] = *v;
    if (const Json* z = find_member(garment, "custom_z"); z && z->is_number())
        item["custom_z"] = as_int<int>(*z);
}

RestoredCard plan_restore(const Json& saved, std::string_view base_type, bool custom_card,
                          int same_type_cards_before, std::vector<GachaAsset>& list) {
    RestoredCard card;
    const long long fallback = 1 + (long long)same_type_cards_before;
    card.sub_category = get_string(saved, "sub_category");
    if (card.sub_category.empty())
        card.sub_category = CustomiserTables::sub_category_for(base_type);
    const std::string saved_uid = get_string(saved, "unique_id");
    // An id without an underscore is not searched for a number. With two cards of the type before
    // it, such an item gets instance 3, and an empty id of type Hat becomes Hat_3.
    auto number =
        saved_uid.find('_') != std::string::npos ? uid_instance_number(saved_uid) : std::nullopt;
    card.instance = number ? *number : fallback;
    card.unique_id = saved_uid.empty()
                         ? std::string(base_type) + "_" + std::to_string(card.instance)
                         : saved_uid;
    card.always_clothed = card.instance == 1 && is_always_clothed_type(base_type) && !custom_card;

    // Has to run before the list is tested or indexed, since it may add the placeholder entry.
    card.selected = GlobalInventory::restore_selection(list, saved);
    if (!list.empty() && card.selected) {
        GachaAsset& chosen = list[*card.selected];
        chosen.set_layer_colour("lineart", get_string(saved, "c_line", "000000"));
        for (auto layer : GachaAsset::COLOUR_LAYERS)
            chosen.set_layer_colour(layer, get_string(saved, layer, "ffffff"));
        // `chosen` refers into the list that the loop below writes, so the colours are read from a
        // copy.
        const GachaAsset colours = chosen;
        for (GachaAsset& entry : list)
            for (auto layer : GachaAsset::ALL_LAYERS)
                entry.set_layer_colour(layer, colours.layer_colour(layer));
    }
    return card;
}

void remove_managed_pieces(Json& record, std::string_view owner_uid) {
    Json* items = find_member(record, "items");
    if (!items || !items->is_array()) return;
    // Going backwards keeps the indexes still to be visited valid, since an erase shifts only
    // later items.
    for (std::size_t i = items->size(); i-- > 0;) {
        const Json& item = (*items)[i];
        if (item.is_object() && get_string(item, "managed_by") == owner_uid)
            items->erase(items->begin() + std::ptrdiff_t(i));
    }
}

std::set<std::string> record_uids(const Json& record) {
    std::set<std::string> uids;
    for (const Json& item : items_of(record))
        if (item.is_object()) uids.insert(get_string(item, "unique_id"));
    return uids;
}

bool is_always_clothed_type(std::string_view base_type) {
    return base_type == "Shirt" || base_type == "Pants";
}

}  // namespace pt
