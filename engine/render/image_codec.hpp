#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/image.hpp"

namespace pt {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, WebP };

struct ImageInfo {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
};

// Caps checked before any pixel is decoded: the file size first, then the pixel count that the
// header announces.
struct DecodeLimits {
    std::uint64_t max_file_bytes = 64ull << 20;
    std::uint64_t max_pixels = 8192ull * 8192ull;
};

enum class DecodeError {
    None,
    Unreadable,     // the file could not be opened or read
    Empty,          // no bytes
    FileTooLarge,   // over max_file_bytes
    UnknownFormat,  // not PNG, JPEG, BMP or WebP
    BadHeader,      // the header gives no usable size
    TooManyPixels,  // the header's size is over max_pixels
    Corrupt,        // the pixels did not decode, or the file is cut short
    OverBudget,     // decoding would hold more memory than the picture's bound
};

struct DecodeResult {
    Image image;
    DecodeError error = DecodeError::None;
    bool ok() const { return error == DecodeError::None; }
};

ImageFormat sniff_image_format(std::span<const std::uint8_t> bytes);
// Reads the size from the header only; nullopt for unknown formats or a broken header.
std::optional<ImageInfo> read_image_info(std::span<const std::uint8_t> bytes);

// The packaged-art decoder, for pictures of the data folder that the build made (loose layer
// files, bank blobs); it is the fastest here. Pictures from anywhere else (picked files, the
// per-user folder) go through decode_untrusted_image instead.
// Thread-safe: the loader's workers call these concurrently.
DecodeResult decode_image(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});
DecodeResult decode_image_file(const std::filesystem::path& path, const DecodeLimits& limits = {});

// How many pixel decodes have started in this process; lets tests prove a refusal came first.
std::uint64_t image_pixel_decodes_started();

// PNG bytes of the image; empty on failure.
std::vector<std::uint8_t> encode_png(const Image& image);
// Writes the image as a PNG file atomically; false on failure (the old file stays).
bool save_png(const Image& image, const std::filesystem::path& path);

}  // namespace pt
