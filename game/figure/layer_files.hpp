#pragma once

#include <string>

#include "engine/render/texture.hpp"

namespace pt {

// Plain access to the pictures a piece shows, by folder-relative path. Data-folder pictures go
// through the installed loader (which keeps the engine's texture cache), or straight to the
// folder without one; per-user pictures are read and decoded anew every time.
bool data_picture_exists(const std::string& relative);
TextureRef load_data_picture(const std::string& relative);
bool user_picture_exists(const std::string& relative);
TextureRef load_user_picture(const std::string& relative);

}  // namespace pt
