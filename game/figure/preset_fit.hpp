#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"

namespace pt {

// Piece types that follow the body preset's foot, garment and head offsets (no type is in two
// lists), and the limb templates that take the preset's node offsets, in fitting order.
// clang-format off
inline constexpr std::array<std::string_view, 10> FOOT_FITTED_TYPES = {
    "Shoe Left", "Shoe Right", "Sock Left", "Sock Right", "UpSock Left", "UpSock Right",
    "LoSock Left", "LoSock Right", "Foot Accessory Left", "Foot Accessory Right"};

inline constexpr std::array<std::string_view, 25> PRESET_FITTED_TYPES = {
    "Shirt", "Jacket", "Dress", "Sleeves", "Upper Sleeve Left", "Upper Sleeve Right",
    "Lower Sleeve Left", "Lower Sleeve Right", "UpSleeve Left", "UpSleeve Right", "Sleeve Left",
    "Sleeve Right", "Pants", "Pant Right", "Pant Left", "Pant Belt", "Upper Pant L",
    "Upper Pant R", "Pant L", "Pant R", "Skirt", "Skirts", "Belt", "Torso Accessory",
    "Neck Accessory"};

inline constexpr std::array<std::string_view, 27> HEAD_FITTED_TYPES = {
    "Front Hair", "Rear Hair", "Back Hair", "Side Hair", "Side Hair Back", "Ponytail",
    "Ponytail Back", "Ahoge", "Eyeshape Left", "Eyeshape Right", "Iris Left", "Iris Right",
    "Pupil Left", "Pupil Right", "Highlight Left", "Highlight Right", "Eyebrow Left",
    "Eyebrow Right", "Mouth", "Nose", "Makeup", "Blush", "Emotes", "Face Accessory",
    "Head Accessory", "Ear Accessory Left", "Ear Accessory Right"};

inline constexpr std::array<std::string_view, 10> PRESET_LIMB_NODES = {
    "Shoulder Right", "Shoulder Left", "Arm Right", "Arm Left", "Hand Right", "Hand Left",
    "Thigh Right", "Thigh Left", "Foot Right", "Foot Left"};
// clang-format on

// What one body preset moves, in pixels.
struct PresetOffsets {
    Vector2 garment;
    Vector2 head;
    Vector2 foot;
    // Limb template name to offset.
    std::map<std::string, Vector2, std::less<>> nodes;

    // The shipped preset of that index; all zero (and no node offsets) outside the table.
    static PresetOffsets shipped(int idx);
};

// The offset of one item under a preset: none for imported art, and none at all while the
// garment and head offsets are both zero (a foot offset alone moves nothing).
Vector2 preset_offset_for(const Json& item, const PresetOffsets& offsets);

}  // namespace pt
