#pragma once

// The layouts of the saved collections in the editing screen (the Poses, Presets and Wardrobe
// panels, the name popup, the card scenes, the owner popup and the drop-down), and their
// registration.

#include "engine/core/color.hpp"

namespace pt {

class ScreenRegistry;

inline constexpr Color CHEVRON{0.176f, 0.204f, 0.455f};
inline constexpr const char* CUSTOM_DROPDOWN_SCENE = "scene/customdropdown";

// The panels beside MenuUI (the editing screen makes them by these paths), the card scenes,
// the owner popup and the drop-down.
void register_collection_screens(ScreenRegistry& registry);

}  // namespace pt
