#pragma once

#include <optional>
#include <string_view>

#include "engine/resources/paths.hpp"

namespace pt {

// The folder of imported art, in stored form: an item whose prefix starts with it draws
// the player's own pictures.
inline constexpr std::string_view CUSTOM_ASSETS_DIR = "user:custom_assets/";
inline constexpr std::string_view PACKAGED_ART_DIR = "data:sprites/";

// A layer picture's file, checked: packaged art under the data folder's "sprites/" or imported
// art under the per-user "custom_assets/", through the path guard. Every other path (another
// folder, "..", a missing folder prefix) gives nothing, so it draws nothing.
std::optional<StoredPath> art_location(std::string_view stored_path);

// The prefix names imported art (`CUSTOM_ASSETS_DIR`).
bool is_custom_asset_prefix(std::string_view prefix);

}  // namespace pt
