/*
 * Keeps one card's private list of art records, which of them is worn, and the colours they carry.
 * setup fills the list, step and select move the worn index, and settle_colours then decides the
 * colours from the saved items before the piece is equipped. Colours are spread over the whole
 * list by share_current_colours, so stepping to other art keeps the look. The saved item is found
 * through unique_id, which must therefore match the id in the record.
 */
#include "game/editors/card_entries.hpp"

#include <algorithm>

#include "game/assets/body_base_types.hpp"

namespace pt {

// settle_colours writes these pairs as they stand, so each key has to be a layer name; a layer
// left out would keep the colour its record came with.
const std::array<std::pair<std::string_view, std::string_view>, 9> CardEntries::SPAWN_TINTS = {{
    {"lineart", "2e1660"},
    {"c1", "b9a8e6"},
    {"c2", "9d87d6"},
    {"c3", "8a6fc9"},
    {"c4", "7a5cbb"},
    {"c5", "6b4aad"},
    {"c6", "5d3a9e"},
    {"c7", "4f2c8f"},
    {"c8", "422081"},
}};

void CardEntries::setup(std::string_view type_name, int instance_number, std::string_view sub,
                        const std::vector<GachaAsset>& available, bool is_censorship,
                        std::string_view forced_uid, bool custom_variant) {
    asset_type = type_name;
    sub_category = sub;
    is_custom_box = custom_variant;
    // The custom flag wins: a card asked to be both custom and censorship ends up only custom, so
    // can_delete() stays true for it.
    is_censor_box = is_censorship && !custom_variant;
    unique_id = !forced_uid.empty()
                    ? std::string(forced_uid)
                    : std::string(type_name) + "_" + std::to_string(instance_number);
    item_database = available;  // value copies: the card shares nothing with the catalogue
    current_index = 0;
}

std::string CardEntries::title(std::string_view type_name, int instance_number, bool custom) {
    return std::string(custom ? "Custom " : "") + std::string(type_name) + " (" +
           std::to_string(instance_number) + ")";
}

GachaAsset* CardEntries::current() {
    if (item_database.empty()) return nullptr;
    const int n = static_cast<int>(item_database.size());
    // An index out of range falls back to the first entry for this call; current_index itself is
    // not corrected.
    return &item_database[static_cast<std::size_t>(
        current_index >= 0 && current_index < n ? current_index : 0)];
}

const GachaAsset* CardEntries::current() const {
    // Casting away const is harmless to the object because the other overload only reads the
    // fields and returns a pointer.
    return const_cast<CardEntries*>(this)->current();
}

bool CardEntries::step(int delta) {
    const int n = static_cast<int>(item_database.size());
    if (n <= 1) return false;
    // The second modulo wraps negative results, since % keeps the sign in C++: from index 0 with
    // delta -1 and 5 entries, -1 + 5 gives 4.
    current_index = ((current_index + delta) % n + n) % n;
    return true;
}

bool CardEntries::select(int index) {
    const int n = static_cast<int>(item_database.size());
    if (index < 0 || index >= n || index == current_index) return false;
    current_index = index;
    return true;
}

// Returns the first item with this card's id, skipping entries that aren't objects or have no
// string id. The pointer leads into `items` and is good only while that array stays unchanged.
const Json* CardEntries::_item_in(const Json& items) const {
    if (!items.is_array()) return nullptr;
    for (const auto& item : items) {
        if (!item.is_object()) continue;
        const auto it = item.find("unique_id");
        if (it != item.end() && it->is_string() && it->get<std::string>() == unique_id) {
            return &item;
        }
    }
    return nullptr;
}

void CardEntries::share_current_colours() {
    const GachaAsset* cur = current();
    if (!cur) return;
    // The loop below also writes to the worn entry, so the colours are read from a copy.
    const GachaAsset source = *cur;
    for (auto& entry : item_database) {
        for (const auto layer : GachaAsset::ALL_LAYERS) {
            entry.set_layer_colour(layer, source.layer_colour(layer));
        }
    }
}

void CardEntries::settle_colours(const Json& items) {
    GachaAsset* cur = current();
    if (!cur) return;
    if (const Json* item = _item_in(items)) {
        const auto prefix = item->find("prefix");
        if (prefix == item->end() || !prefix->is_string() ||
            prefix->get<std::string>() != cur->file_prefix) {
            return;  // stepped to other art: it already carries the shared colours
        }
        // Layers the item doesn't hold as strings keep the entry's present colour, whereas
        // pull_colours resets them to a default.
        for (const auto layer : GachaAsset::ALL_LAYERS) {
            const auto it = item->find(std::string(GachaAsset::layer_item_key(layer)));
            if (it != item->end() && it->is_string()) {
                cur->set_layer_colour(layer, it->get<std::string>());
            }
        }
        share_current_colours();
        return;
    }
    // No saved item means the card is new. Custom cards, body bases and emotive eyes keep the
    // colours of their own records; other pieces get the spawn tints.
    const bool body = std::find(BODY_BASE_TYPES.begin(), BODY_BASE_TYPES.end(), asset_type) !=
                      BODY_BASE_TYPES.end();
    if (is_custom_box || body || GachaAsset::is_emotive_eye(cur->file_prefix)) return;
    for (const auto& [layer, colour] : SPAWN_TINTS) cur->set_layer_colour(layer, colour);
    share_current_colours();
}

bool CardEntries::pull_colours(const Json& items) {
    const Json* item = _item_in(items);
    if (!item) return false;
    if (GachaAsset* cur = current()) {
        for (const auto layer : GachaAsset::ALL_LAYERS) {
            const auto it = item->find(std::string(GachaAsset::layer_item_key(layer)));
            const bool has = it != item->end() && it->is_string();
            // A layer missing from the item becomes black for line art and white otherwise, so no
            // colour from before the pull is left on the entry.
            cur->set_layer_colour(layer,
                                  has ? it->get<std::string>()
                                      : std::string(layer == "lineart" ? "000000" : "ffffff"));
        }
        share_current_colours();
    }
    // True means the item was found, even when the card has no entries to colour.
    return true;
}

bool CardEntries::adjust_allowed(
    const std::function<bool(std::string_view)>& has_custom_limb) const {
    if (!is_censor_box) return true;
    // Without the callback the unlock can't be confirmed, so the card stays locked.
    return asset_type == CENSOR_ADJUST_UNLOCK.first && has_custom_limb &&
           has_custom_limb(CENSOR_ADJUST_UNLOCK.second);
}

}  // namespace pt
