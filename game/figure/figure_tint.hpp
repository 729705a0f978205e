#pragma once

#include <array>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"

namespace pt {

// The body's skin parts: their fill and outline sprites take the record's skin colours unless
// the piece carries a different colour of its own.
inline constexpr std::array<std::string_view, 14> SKIN_TINT_PARTS = {
    "Head",       "Ear",        "Ear Right",  "Shoulder Right", "Shoulder Left",
    "Arm Right",  "Arm Left",   "Hand Right", "Hand Left",      "Thigh Right",
    "Thigh Left", "Foot Right", "Foot Left",  "Torso"};

// Colours closer than this in every channel (r, g, b and alpha, 0 to 1) are the same colour.
inline constexpr float SKIN_COLOUR_TOLERANCE = 0.00001f;

// The whole-figure tint of a record: white at `tint_strength` 0, exactly `tint_colour` at 1,
// always opaque (the caller keeps the figure's own alpha).
Color character_tint_of(const Json& record);

}  // namespace pt
