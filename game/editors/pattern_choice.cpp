/*
 * Reads and edits the pattern an item wears, kept as two JSON maps whose entries share a channel
 * key, one for ids and one for colours. Finding the worn channel comes first in the reads and
 * edits of an item, so the id and its colour stay paired. An edit is tested for effect before
 * anything is written, and the same channel choice serves the test and the write. A separate step
 * hands a changed record to the sync routine for its garment type.
 */
#include "game/editors/pattern_choice.hpp"

#include "engine/resources/colour.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/character/garments.hpp"
#include "game/character/rule_hooks.hpp"
#include "game/figure/clothing_slot.hpp"

#include <algorithm>

namespace pt {

namespace {

bool is_colour_channel(std::string_view channel) {
    return std::find(GachaAsset::COLOUR_LAYERS.begin(), GachaAsset::COLOUR_LAYERS.end(), channel) !=
           GachaAsset::COLOUR_LAYERS.end();
}

template <size_t N>
bool listed(const std::array<std::string_view, N>& types, std::string_view type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A map that is not an object, a missing key and a non-text value read as empty, so damaged data
// counts as no pattern.
std::string text_at(const Json& map, std::string_view key) {
    if (!map.is_object()) return {};
    const auto it = map.find(std::string(key));
    if (it == map.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// Creates the entry when it is missing, and replaces a value of another kind with an empty object,
// losing what it held.
Json& object_at(Json& item, const char* key) {
    Json& value = item[key];
    if (!value.is_object()) value = Json::object();
    return value;
}

}  // namespace

std::optional<std::string> PatternChoice::pattern_slot(const Json& item) {
    if (!item.is_object()) return std::nullopt;
    const auto it = item.find("patterns");
    if (it == item.end()) return std::nullopt;
    for (std::string_view channel : GachaAsset::COLOUR_LAYERS) {
        if (!text_at(*it, channel).empty()) return std::string(channel);
    }
    return std::nullopt;
}

Color PatternChoice::pattern_colour(const Json& item) {
    const Color fallback = *parse_colour(ClothingSlot::PATTERN_DEFAULT_COLOUR);
    const std::optional<std::string> slot = pattern_slot(item);
    if (!slot) return fallback;
    const auto it = item.find("pattern_cols");
    if (it == item.end()) return fallback;
    return parse_colour(text_at(*it, *slot)).value_or(fallback);
}

int PatternChoice::worn_cell(const Json& item) {
    const std::optional<std::string> slot = pattern_slot(item);
    if (!slot) return 0;
    // Indexing the const item needs the key to exist, which the slot found above proves.
    const std::string id = text_at(item["patterns"], *slot);
    const auto it = std::find(PATTERN_IDS.begin(), PATTERN_IDS.end(), id);
    // "stripes_h" at index 0 gives cell 1 and "sparkle" at index 29 gives cell 30; an id outside
    // the list shows as cell 0.
    return it == PATTERN_IDS.end() ? 0 : static_cast<int>(it - PATTERN_IDS.begin()) + 1;
}

// The worn channel wins over the edited one, so a new pick replaces the old pattern instead of
// adding a second.
std::string PatternChoice::_target_channel(const Json& item, std::string_view current_channel) {
    if (std::optional<std::string> slot = pattern_slot(item)) return *slot;
    return is_colour_channel(current_channel) ? std::string(current_channel) : "c1";
}

bool PatternChoice::would_change(const Json& item, int cell, std::string_view current_channel) {
    if (!item.is_object() || cell < 0 || cell > static_cast<int>(PATTERN_IDS.size())) return false;
    // Cell 0 must be answered here, because the lookup below subtracts one from the cell.
    if (cell == 0) return pattern_slot(item).has_value();
    const std::string channel = _target_channel(item, current_channel);
    const auto it = item.find("patterns");
    const std::string worn = it == item.end() ? "" : text_at(*it, channel);
    return worn != PATTERN_IDS[static_cast<size_t>(cell - 1)];
}

bool PatternChoice::choose(Json& item, int cell, std::string_view current_channel) {
    // Passing this test also proves that the item is an object, the cell is in range and, for cell
    // 0, that a slot exists to dereference.
    if (!would_change(item, cell, current_channel)) return false;
    if (cell == 0) {
        // The colour stays under its channel, so choosing again there brings it back.
        object_at(item, "patterns").erase(*pattern_slot(item));
        return true;
    }
    const std::string channel = _target_channel(item, current_channel);
    // Cell 7 stores index 6, "dots_small".
    object_at(item, "patterns")[channel] = std::string(PATTERN_IDS[static_cast<size_t>(cell - 1)]);
    return true;
}

bool PatternChoice::set_colour(Json& item, const Color& colour) {
    const std::optional<std::string> slot = pattern_slot(item);
    if (!slot) return false;
    object_at(item, "pattern_cols")[*slot] = colour_to_hex8(colour);
    return true;
}

void PatternChoice::propagate(Json& record, std::string_view base_type,
                              const RecordRuleHooks& hooks) {
    if (listed(PANTS_COMPOSITE_TYPES, base_type)) {
        Garments::sync_pants_pieces(record, hooks, false);
    } else if (listed(SLEEVES_COMPOSITE_TYPES, base_type)) {
        Garments::sync_sleeves_pieces(record, hooks, false);
    } else if (listed(SOCKS_COMPOSITE_TYPES, base_type)) {
        Garments::sync_socks_pieces(record, hooks, false);
    } else if (listed(GLOVES_COMPOSITE_TYPES, base_type)) {
        Garments::sync_gloves_pieces(record, hooks, false);
    }
}

}  // namespace pt
