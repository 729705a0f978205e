#pragma once

#include "engine/resources/json.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace pt {

// The limbs a built-in, seated or neutral pose moves, in the order their entries are built.
inline constexpr std::array<std::string_view, 12> POSE_LIMBS = {
    "Shoulder Right_1", "Arm Right_1",     "Hand Right_1", "Thigh Right_1",
    "Foot Right_1",     "Shoulder Left_1", "Arm Left_1",   "Hand Left_1",
    "Thigh Left_1",     "Foot Left_1",     "Head_1",       "Torso_1"};

// Poses whose right arm is drawn in front of the torso.
inline constexpr std::array<std::string_view, 5> POSES_RIGHT_ARM_FRONT = {
    "Pose 06", "Pose 08", "Pose 09", "Pose 10", "Pose 11"};
inline constexpr int FRONT_ARM_Z = 181;
inline constexpr int FRONT_HAND_Z = 182;

// The seated pose's rotations; every other posed limb sits at 0.
inline constexpr std::array<std::pair<std::string_view, double>, 8> SIT_POSE = {{
    {"Thigh Right_1", -62.0},
    {"Foot Right_1", 76.0},
    {"Thigh Left_1", -68.0},
    {"Foot Left_1", 80.0},
    {"Shoulder Right_1", 16.0},
    {"Arm Right_1", 5.0},
    {"Shoulder Left_1", 14.0},
    {"Arm Left_1", 4.0},
}};
// Wearing a piece of these types seats the character.
inline constexpr std::array<std::string_view, 2> SIT_TRIGGER_TYPES = {"Chair", "Wheel"};

// `z_prepose` of a limb that had no layer number of its own before it was pinned.
inline constexpr int POSE_Z_NONE = -99999;

// The built-in pose table: pose name to limb unique id to a limb entry (a map of "rot",
// "pos_x", "pos_y", "flip_h", "flip_v", "z", or a bare rotation), in table order.
extern const Json POSE_DEFS;

// One built pose dictionary from a table row: every posed limb gets an entry.
Json build_pose_from_def(std::string_view name, const Json& limbs);

}  // namespace pt
