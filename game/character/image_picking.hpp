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

// The outside-picture decoder (decode_untrusted_image) over a file, as the format its
// extension names; nothing for other extensions or when it cannot be decoded.
std::optional<Image> load_image_by_extension(const std::filesystem::path& path,
                                             const DecodeLimits& limits = {}, int target_edge = 0);

}  // namespace pt
