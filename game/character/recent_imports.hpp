#pragma once

#include <string_view>

namespace pt {

// The codes the player imported lately, newest first.
inline constexpr std::string_view RECENT_IMPORTS_FILE = "recent_imports.json";
inline constexpr int MAX_RECENT_IMPORTS = 30;

}  // namespace pt
