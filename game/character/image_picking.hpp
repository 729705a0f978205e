#pragma once

#include "engine/render/image.hpp"
#include "engine/render/image_codec.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace pt {

// The per-user folder holding the latest photo-picker result.
inline constexpr std::string_view IMPORT_CACHE_DIR = "import_cache";
inline constexpr std::string_view PICK_DIALOG_TITLE = "Choose an image";
inline constexpr std::string_view PICK_DIALOG_FILTER = "*.png ; PNG Images";
// The argument the photo picker is presented with.
inline constexpr int PHOTO_PICKER_LIBRARY = 1;

// The format a picked file's first bytes announce (13 bytes at least, else Unknown).
ImageFormat picked_image_format(std::span<const std::uint8_t> bytes);

// The engine decoder over a file whose extension names a picture format; nothing otherwise.
std::optional<Image> load_image_by_extension(const std::filesystem::path& path,
                                             const DecodeLimits& limits = {});

}  // namespace pt
