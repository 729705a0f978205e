#pragma once

#include "engine/resources/json.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// The studio pose popup's lists: built-in and saved poses by tab and category filter, paged
// eight to a card grid. Plain data in, pose items out; pictures are the screen's business.
class PosePicker {
public:
    static constexpr int POSES_PER_PAGE = 8;
    static constexpr int GRID_COLS = 4;
    static constexpr int GRID_ROWS = 2;
    static constexpr std::array<std::string_view, 6> POSE_FILTERS = {
        "All Categories", "Idle", "Walk", "Sit", "Action", "Other"};

    // A non-empty saved category wins; else the name's first word when it is a category
    // (case-sensitive), else "Other".
    static std::string category_of(std::string_view name, std::string_view saved_category);

    // The items of a tab ("Static", "Animated", "Saved") under a filter ("All Categories" for
    // every category). Each item: "name", "type", "key", "frames", "speeds".
    static std::vector<Json> items(std::string_view tab, std::string_view filter,
                                   const Json& preset_poses, const Json& animated_poses,
                                   const Json& custom_poses);

    static int page_count(std::size_t items) {
        return std::max(1, int((items + POSES_PER_PAGE - 1) / POSES_PER_PAGE));
    }
    static int clamp_page(int page, std::size_t items) {
        return std::clamp(page, 0, page_count(items) - 1);
    }
    // Name, key and type all equal.
    static bool same_item(const Json& a, const Json& b);
    // "%s:%s:%s" of type, key and name: one card picture per character.
    static std::string cache_key(const Json& item);
    // "Textures/mainui/uimenus/studio/poses/<kind>_<name lower-cased, spaces as _>.png".
    static std::string builtin_thumb_path(std::string_view kind, std::string_view name);
};

// The timing of a looping animation of n frames: segment i runs from frame i to frame
// (i + 1) mod n in steps + 1 calls, one a displayed frame. A stored duration that is missing,
// not a number or not finite takes 1.0 s; 0 or below gives one step.
class RigAnimSchedule {
public:
    static int segment_steps(const Json& speeds, std::size_t segment);
    // A restored "anim": its non-map frames dropped; loops only with two frames or more.
    static Json clean_anim(const Json& anim);
    static bool loops(const Json& anim);
};

}  // namespace pt
