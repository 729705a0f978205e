#pragma once

// The Wardrobe tab's listing: which outfits of the collection the current owner and filter
// show, the ticks of the save popup, and the owner picker's pages of slots.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/json.hpp"

namespace pt {

inline constexpr int WARDROBE_PER_PAGE = 10;
inline constexpr const char* WARDROBE_THUMB_DIR = "wardrobe_thumbs";
inline constexpr const char* IMPORT_GONE_NOTICE =
    "This outfit had a custom imported asset that has now been deleted. It has been removed.";

// The filters in button order, and the tick keys of the save popup.
const std::vector<std::string>&
wardrobe_filters();  // All, Clothing, Hair, Face, Accessories, Limbs
const std::vector<std::string>&
wardrobe_tick_keys();  // All, Hair, Clothing, Face, Accessories, Limbs

// The outfits of `owner` (their "owner_slot", 0 when absent or not a number) that the filter
// keeps ("All", or a part name their "part_types" list holds), in collection order.
std::vector<int> wardrobe_listed(const Json& outfits, int owner, std::string_view filter);

// The save popup's ticks: "All" and the parts exclude each other, parts combine freely.
class WardrobeTicks {
public:
    WardrobeTicks() { reset(); }
    // "All" alone, as at every opening.
    void reset();
    void toggle(const std::string& key, bool pressed);
    bool ticked(const std::string& key) const;
    // The part names a save records: with "All", Hair, Clothing, Face, Accessories; else the
    // ticked parts in the order Hair, Clothing, Face, Accessories, Limbs.
    std::vector<std::string> part_names() const;

private:
    std::map<std::string, bool> _on;
};

// Whether the picture of an outfit shows the whole figure: four or more part names.
bool outfit_picture_is_whole(const std::vector<std::string>& parts);

// --- the owner picker -----------------------------------------------------------------------

inline constexpr int OWNER_PER_PAGE = 6;

// 0 (the shared wardrobe) first, then the occupied slots.
std::vector<int> owner_entries(const std::vector<int>& occupied);
// The page of the first entry equal to `current`; 0 when it is not listed.
int owner_start_page(const std::vector<int>& entries, int current);
// The entries of one page.
std::vector<int> owner_page(const std::vector<int>& entries, int page);
// A card's text: "SHARED" for slot 0, else the record's trimmed "profile_name" as stored, or
// "Slot %d" when that is empty.
std::string owner_card_name(int slot, const Json& record);

}  // namespace pt
