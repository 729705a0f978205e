/*
 * Decides which poses a list shows and in which order, and works out page numbers, captions and
 * picture names for them. The functions hold no changing state: callers filter names or keys
 * first, then use page_count and clamp_page on the size of the result. Built-in poses are sorted
 * by their category through the name, saved ones through the stored "_category".
 */
#include "game/collections/pose_listing.hpp"

#include <algorithm>
#include <cctype>

#include "engine/resources/json_value.hpp"
#include "game/character/collection_file.hpp"

namespace pt {

namespace {

// Works byte by byte; the cast is needed because tolower is undefined for negative char values.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

constexpr std::string_view NAMED_CATEGORIES[] = {"Idle", "Walk", "Sit", "Action"};

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& pose_category_entries() {
    static const std::vector<std::string> entries = {ALL_CATEGORIES, "Idle",   "Walk",
                                                     "Sit",          "Action", "Other"};
    return entries;
}

std::string pose_category_of_entry(std::string_view entry) {
    return entry == ALL_CATEGORIES ? "All" : std::string(entry);
}

// Categories can overlap: "Long Walk" is in "Walk" by its text and in "Other" by its first word.
// The first-word test is case-sensitive, and a name without a space is its own first word.
bool builtin_pose_in_category(std::string_view name, std::string_view category) {
    if (category == "All") return true;
    if (category == "Other") {
        const std::string_view first = name.substr(0, name.find(' '));
        return std::find(std::begin(NAMED_CATEGORIES), std::end(NAMED_CATEGORIES), first) ==
               std::end(NAMED_CATEGORIES);
    }
    return lower(name).find(lower(category)) != std::string::npos;
}

std::vector<std::string> filtered_pose_names(const Json& poses, const PoseFilter& filter,
                                             const std::vector<std::string>& favourites) {
    std::vector<std::string> names;
    if (!poses.is_object()) return names;
    const std::string search = lower(filter.search);
    for (const auto& [name, pose] : poses.items()) {
        if (!search.empty() && lower(name).find(search) == std::string::npos) continue;
        if (filter.favourites_only &&
            std::find(favourites.begin(), favourites.end(), name) == favourites.end())
            continue;
        if (!builtin_pose_in_category(name, filter.category)) continue;
        names.push_back(name);
    }
    // The order is by bytes, so capitals come before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

int page_count(int count, int per_page, int max_pages) {
    if (per_page <= 0) return 1;
    // Rounds up without adding to `count`: 10 poses at 10 per page give 1 page, 11 give 2. An
    // empty list still has one page.
    const int pages = count <= 0 ? 1 : (count - 1) / per_page + 1;
    // A `max_pages` below 1 is raised to 1, because clamp needs its upper bound not to be below
    // the lower.
    return std::clamp(pages, 1, std::max(1, max_pages));
}

// Pages count from 0, so page 5 of a list that shrank to 2 pages becomes 1.
int clamp_page(int page, int pages) {
    return std::clamp(page, 0, std::max(0, pages - 1));
}

// "Walk/Run 1" gives "p4_Walk_Run_1.png".
std::string pose_thumb_file(std::string_view cache_name) {
    std::string file = "p4_" + std::string(cache_name);
    for (char& c : file)
        if (c == ' ' || c == '/') c = '_';
    return file + ".png";
}

// The prefix keeps an animated pose apart from a still one of the same name.
std::string animated_thumb_name(std::string_view pose_name) {
    return "anim_" + std::string(pose_name);
}

std::vector<std::string> saved_pose_keys(const Json& custom_poses, std::string_view category) {
    std::vector<std::string> keys;
    if (!custom_poses.is_object()) return keys;
    for (const auto& [key, entry] : custom_poses.items()) {
        // An entry that is no object gets an empty category, and so is listed under "All".
        const std::string cat = entry.is_object() ? get_string(entry, "_category") : "";
        if (category == "All" || cat == category) keys.push_back(key);
    }
    return keys;
}

std::string pose_display_name(std::string_view key, const Json& entry) {
    const Json* name = entry.is_object() ? find_member(entry, "_name") : nullptr;
    if (!name || !name->is_string()) return std::string(key);
    std::string shown = name->get<std::string>();
    if (get_string(entry, "_type", "static") == "animated") shown += " (anim)";
    return shown;
}

// Both the type and the frame count are tested: an "animated" entry with a single frame is treated
// as still.
bool plays_as_animation(const Json& entry) {
    return entry.is_object() && get_string(entry, "_type", "static") == "animated" &&
           get_array(entry, "frames").size() > 1;
}

// The same test as PoseFrameFiles::is_frame_key; the two must agree on which keys own pictures.
bool is_saved_pose_key(std::string_view key) {
    return is_collection_id(key, "pose");
}

}  // namespace pt
