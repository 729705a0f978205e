#pragma once

#include "engine/resources/json.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace pt {

inline constexpr std::string_view CUSTOM_ASSETS_FILE = "custom_assets.json";
// The per-user folder holding one folder per imported piece.
inline constexpr std::string_view CUSTOM_ASSETS_DIR = "custom_assets";
inline constexpr int MAX_CUSTOM_ASSETS = 1000;

// The stored art prefix of an imported piece: "user:custom_assets/<id>/asset".
std::string custom_asset_prefix(std::string_view id);
// The record's "created"; without one, the seconds inside its id (0 when it has none).
std::int64_t custom_asset_created(const Json& record);
// Whether a stored art prefix lies in the per-user "custom_assets" folder.
bool in_custom_assets(std::string_view prefix);
// Drops the items of imported pieces that are no longer in `custom_assets` (their art is
// gone). True when any was dropped.
bool drop_missing_imports(Json& record, const Json& custom_assets);

}  // namespace pt
