#pragma once

// Which poses the Poses tab lists: the built-in grid with its search, category and favourites,
// the animated grid and the saved poses, page by page, and the names of the stored pictures.

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/json.hpp"

namespace pt {

inline constexpr int POSES_PER_PAGE = 10;
inline constexpr int SAVED_POSE_PER_PAGE = 10;
// The saved-pose pager never counts further, so at most 200 saved poses are reachable.
inline constexpr int SAVED_POSE_MAX_PAGES = 20;
inline constexpr const char* ALL_CATEGORIES = "All Categories";

// The entries of every pose category list: "All Categories", then the five categories.
const std::vector<std::string>& pose_category_entries();
// A list entry as a filter: "All Categories" is "All", any other entry reads as it is.
std::string pose_category_of_entry(std::string_view entry);

// A built-in pose is in "All"; in "Other" when its first word is none of "Idle", "Walk", "Sit",
// "Action"; in any other category when its lower-cased name holds the lower-cased word.
bool builtin_pose_in_category(std::string_view name, std::string_view category);

struct PoseFilter {
    std::string search;  // part of the name, any case; "" lists every name
    std::string category = "All";
    bool favourites_only = false;
};

// The names of the pose table (an object of name to pose) that pass, in ascending order.
std::vector<std::string> filtered_pose_names(const Json& poses, const PoseFilter& filter,
                                             const std::vector<std::string>& favourites = {});

// max(1, ceil(count / per_page)), at most max_pages.
int page_count(int count, int per_page, int max_pages = 1 << 30);
int clamp_page(int page, int pages);

// The picture file of a built-in pose: "p4_" + the name with spaces and "/" made "_", ".png".
std::string pose_thumb_file(std::string_view cache_name);
// The cache name of an animated pose's picture.
std::string animated_thumb_name(std::string_view pose_name);

// The keys of the saved poses of a category, in collection order: "All" keeps every key, any
// other category the entries whose "_category" is exactly that (a bare entry has none).
std::vector<std::string> saved_pose_keys(const Json& custom_poses, std::string_view category);
// "_name" plus " (anim)" for an animated entry; the key for an entry without a name.
std::string pose_display_name(std::string_view key, const Json& entry);
// Whether the entry plays as an animation: "_type" "animated" with more than one frame.
bool plays_as_animation(const Json& entry);

// Only ids of this form name pose picture files: "pose_<digits>_<digits>".
bool is_saved_pose_key(std::string_view key);

}  // namespace pt
