#pragma once

#include <string_view>

namespace pt {

// The player's saved poses, shared by every slot, in the per-user folder.
inline constexpr std::string_view GLOBAL_POSE_FILE = "global_custom_poses.json";
// The editors keep at most this many frames in an animated pose.
inline constexpr int MAX_POSE_FRAMES = 120;

}  // namespace pt
