/*
 * Picks the outfits to list as indices into the stored array, so a caller can still reach the
 * original entry, and builds a picture path from an outfit's id only once the id's shape is
 * checked.
 */
#include "game/studio/wardrobe_list.hpp"

#include "engine/resources/json_value.hpp"

namespace pt {

namespace {

bool digits(std::string_view s) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::vector<std::size_t> WardrobeList::filtered(const Json& outfits, const Owned& owned,
                                                std::string_view filter) {
    std::vector<std::size_t> out;
    if (!outfits.is_array()) return out;
    for (std::size_t i = 0; i < outfits.size(); ++i) {
        const Json& outfit = outfits[i];
        // An empty predicate means no ownership check.
        if (!outfit.is_object() || (owned && !owned(outfit))) continue;
        // The first filter, "All", skips the part check, so an outfit without part types is still
        // listed.
        if (filter != WARDROBE_FILTERS[0]) {
            bool listed = false;
            for (const Json& part : get_array(outfit, "part_types"))
                listed = listed || (part.is_string() && part.get<std::string>() == filter);
            if (!listed) continue;
        }
        out.push_back(i);
    }
    return out;
}

std::string WardrobeList::thumb_relative(const Json& outfit) {
    const std::string id = get_string(outfit, "id");
    if (id.rfind("wd_", 0) != 0) return {};
    const std::string_view rest = std::string_view(id).substr(3);
    const std::size_t cut = rest.find('_');
    // For "wd_12_3" the rest is "12_3" and the cut is 2; a second underscore, as in "wd_1_2_3",
    // lands in the last part and fails the digit check.
    if (cut == std::string_view::npos || !digits(rest.substr(0, cut)) ||
        !digits(rest.substr(cut + 1)))
        return {};
    return "wardrobe_thumbs/" + id + ".png";
}

}  // namespace pt
