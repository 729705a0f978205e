/*
 * Works out what the wardrobe shows from plain data, with no node or file involved. Outfits are
 * handed back as indices into the caller's array and owners as slot numbers, so an outfit index
 * holds just until the collection changes. The save popup's ticks are the one piece of state, and
 * their names are the same strings that an outfit's "part_types" and the filter are compared by.
 */
#include "game/collections/wardrobe_listing.hpp"

#include <algorithm>

#include "engine/resources/json_value.hpp"
#include "game/collections/pose_listing.hpp"
#include "game/customiser/profile_codes.hpp"

namespace pt {

namespace {

// Gives part_names its order, which the map behind the ticks would otherwise sort alphabetically.
constexpr const char* SAVED_ORDER[] = {"Hair", "Clothing", "Face", "Accessories", "Limbs"};

}  // namespace

const std::vector<std::string>& wardrobe_filters() {
    static const std::vector<std::string> filters = {"All",  "Clothing",    "Hair",
                                                     "Face", "Accessories", "Limbs"};
    return filters;
}

const std::vector<std::string>& wardrobe_tick_keys() {
    static const std::vector<std::string> keys = {"All",  "Hair",        "Clothing",
                                                  "Face", "Accessories", "Limbs"};
    return keys;
}

// Returns positions in `outfits`: with owner slots 0, 2, 0 and owner 0 the result is 0 and 2.
// Anything but an array gives an empty list, and entries that are not objects are skipped without
// shifting the positions of the rest.
std::vector<int> wardrobe_listed(const Json& outfits, int owner, std::string_view filter) {
    std::vector<int> listed;
    if (!outfits.is_array()) return listed;
    for (std::size_t i = 0; i < outfits.size(); ++i) {
        const Json& outfit = outfits[i];
        if (!outfit.is_object() || get_int(outfit, "owner_slot", 0) != owner) continue;
        if (filter != "All") {
            const Json& parts = get_array(outfit, "part_types");
            if (std::find(parts.begin(), parts.end(), Json(std::string(filter))) == parts.end())
                continue;
        }
        listed.push_back(int(i));
    }
    return listed;
}

void WardrobeTicks::reset() {
    // Every known key is put in the map here, and toggle relies on that to ignore unknown ones.
    _on.clear();
    for (const std::string& key : wardrobe_tick_keys()) _on[key] = key == "All";
}

void WardrobeTicks::toggle(const std::string& key, bool pressed) {
    if (!_on.contains(key)) return;
    _on[key] = pressed;
    // Unticking changes nothing else, so all ticks can be off at once, "All" included; part_names
    // then returns an empty list.
    if (!pressed) return;
    if (key == "All") {
        for (auto& [k, on] : _on)
            if (k != "All") on = false;
    } else {
        _on["All"] = false;
    }
}

bool WardrobeTicks::ticked(const std::string& key) const {
    auto it = _on.find(key);
    return it != _on.end() && it->second;
}

std::vector<std::string> WardrobeTicks::part_names() const {
    if (ticked("All")) return {"Hair", "Clothing", "Face", "Accessories"};
    std::vector<std::string> parts;
    for (const char* part : SAVED_ORDER)
        if (ticked(part)) parts.emplace_back(part);
    return parts;
}

bool outfit_picture_is_whole(const std::vector<std::string>& parts) {
    return parts.size() >= 4;
}

std::vector<int> owner_entries(const std::vector<int>& occupied) {
    std::vector<int> entries{0};
    entries.insert(entries.end(), occupied.begin(), occupied.end());
    return entries;
}

// The shared entry takes the first place, so the seventh entry is the sixth slot: index 6 / 6
// gives page 1.
int owner_start_page(const std::vector<int>& entries, int current) {
    auto it = std::find(entries.begin(), entries.end(), current);
    return it == entries.end() ? 0 : int(it - entries.begin()) / OWNER_PER_PAGE;
}

std::vector<int> owner_page(const std::vector<int>& entries, int page) {
    // An out-of-range page is clamped rather than refused. With 8 entries, page 1 runs from 6 to
    // min(8, 12), which is two entries.
    page = clamp_page(page, page_count(int(entries.size()), OWNER_PER_PAGE));
    const std::size_t from = std::size_t(page) * OWNER_PER_PAGE;
    const std::size_t to = std::min(entries.size(), from + OWNER_PER_PAGE);
    return from < to ? std::vector<int>(entries.begin() + std::ptrdiff_t(from),
                                        entries.begin() + std::ptrdiff_t(to))
                     : std::vector<int>{};
}

std::string owner_card_name(int slot, const Json& record) {
    if (slot == 0) return "SHARED";
    // Trimming comes before the empty test, so a name of spaces in slot 3 shows as "Slot 3".
    const std::string name = ProfileText::trimmed(get_string(record, "profile_name"));
    return name.empty() ? "Slot " + std::to_string(slot) : name;
}

}  // namespace pt
