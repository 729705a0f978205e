#pragma once

#include <array>
#include <string_view>

namespace pt {

// Pieces clipped to the head's first colour layer whatever the record says.
inline constexpr std::string_view HEAD_CLIP_TARGET = "Head_1";
inline constexpr std::array<std::string_view, 3> HEAD_CLIP_PREFIXES = {"Makeup_", "Blush_",
                                                                       "Emotes_"};
// Pieces clipped to the skin of the limbs (the underscore only after "Tattoo", so the left and
// right variants of body paint and skin accessories count too).
inline constexpr std::array<std::string_view, 3> SKIN_CLIP_PREFIXES = {"Body Paint", "Tattoo_",
                                                                       "Skin Accessory"};

}  // namespace pt
