#pragma once

#include "engine/resources/json.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace pt {

// The pose dictionary's pure rules: which limbs a pose may hold and move, and how a pose is
// cleaned. The character data service and the figure share them; a kit of static functions.
class PoseRules {
public:
    // The posable limbs: the only limb keys a pose dictionary keeps.
    static constexpr std::array<std::string_view, 14> LIMB_UIDS = {
        "Head_1",        "Ear_1",        "Ear Right_1",     "Torso_1",    "Shoulder Right_1",
        "Arm Right_1",   "Hand Right_1", "Shoulder Left_1", "Arm Left_1", "Hand Left_1",
        "Thigh Right_1", "Foot Right_1", "Thigh Left_1",    "Foot Left_1"};

    static bool is_limb_uid(std::string_view unique_id) {
        return std::find(LIMB_UIDS.begin(), LIMB_UIDS.end(), unique_id) != LIMB_UIDS.end();
    }

    // The item's `unique_id`, read as text, is one of the posable limbs.
    static bool posable_item(const Json& item) {
        if (!item.is_object()) return false;
        const auto it = item.find("unique_id");
        return it != item.end() && is_limb_uid(_text(*it));
    }

    // A pose may set the item's layer only when it is posable and has no `managed_by` key.
    static bool pose_z_allowed(const Json& item) {
        return posable_item(item) && !item.contains("managed_by");
    }

    // The entry moves or flips its limb; a "z" alone is no transform.
    static bool has_transform(const Json& entry) {
        if (!entry.is_object()) return false;
        for (const char* key : {"pos_x", "pos_y", "rot", "flip_h", "flip_v"}) {
            if (entry.contains(key)) return true;
        }
        return false;
    }

    // A new pose holding only the limb keys and the "_" meta keys, in the pose's order.
    static Json sanitize_pose(const Json& pose) {
        Json clean = Json::object();
        if (!pose.is_object()) return clean;
        for (auto it = pose.begin(); it != pose.end(); ++it) {
            const std::string& key = it.key();
            if (key.starts_with('_') || is_limb_uid(key)) clean[key] = it.value();
        }
        return clean;
    }

protected:
    // A key as text: strings as they are, numbers and flags as written; anything else empty.
    static std::string _text(const Json& value) {
        if (value.is_string()) return value.get<std::string>();
        if (value.is_number() || value.is_boolean()) return value.dump();
        return {};
    }
};

}  // namespace pt
