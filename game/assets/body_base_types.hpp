#pragma once

#include <array>
#include <string_view>

namespace pt {

// The fourteen piece types of the bare figure. The catalogue appends imported pieces to the
// lists of these types; the character service builds its body rules on the same list.
inline constexpr std::array<std::string_view, 14> BODY_BASE_TYPES = {
    "Head",       "Torso",     "Shoulder Right", "Shoulder Left", "Arm Right",  "Arm Left",
    "Hand Right", "Hand Left", "Thigh Right",    "Thigh Left",    "Foot Right", "Foot Left",
    "Ear",        "Ear Right"};

bool is_body_base_type(std::string_view type);

}  // namespace pt
