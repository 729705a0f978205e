#pragma once

#include "engine/resources/json.hpp"

#include <string_view>

namespace pt {

// Whole characters the player saved for reuse, in the per-user folder.
inline constexpr std::string_view CUSTOM_PRESETS_FILE = "custom_presets.json";

// Drops the items of imported pieces that are no longer in `custom_assets` (their art is
// gone). True when any was dropped.
bool drop_missing_imports(Json& record, const Json& custom_assets);

}  // namespace pt
