#pragma once

#include "engine/resources/json.hpp"

#include <string_view>

namespace pt {

// Whole characters the player saved for reuse, in the per-user folder.
inline constexpr std::string_view CUSTOM_PRESETS_FILE = "custom_presets.json";

}  // namespace pt
