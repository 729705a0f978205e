#pragma once

#include <array>
#include <string_view>

namespace pt {

// One eye side: its eye-shape piece type and the interior types clipped to its eye white.
struct EyeGroup {
    std::string_view shape;
    std::array<std::string_view, 2> interior;
};

// Left before Right: the order of all eye work.
inline constexpr std::array<EyeGroup, 2> EYE_GROUPS = {{
    {"Eyeshape Left", {"Iris Left", "Pupil Left"}},
    {"Eyeshape Right", {"Iris Right", "Pupil Right"}},
}};

// What an emotive eye shape (a design that replaces the whole eye) hides on its side.
struct EmotiveHide {
    std::string_view shape;
    std::array<std::string_view, 3> hides;
};

inline constexpr std::array<EmotiveHide, 2> EMOTIVE_HIDES = {{
    {"Eyeshape Left", {"Iris Left", "Pupil Left", "Highlight Left"}},
    {"Eyeshape Right", {"Iris Right", "Pupil Right", "Highlight Right"}},
}};

}  // namespace pt
