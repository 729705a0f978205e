#pragma once

#include <filesystem>

namespace artgen {

// Pattern images, the character icon's layers and the empty-slot picture.
void write_extra_art(const std::filesystem::path& out);

}  // namespace artgen
