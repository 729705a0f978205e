/*
 * Turns PNG, JPEG, BMP and WebP bytes into images and writes images back as PNG. Decoding goes
 * from cheap checks to costly work: file size, leading bytes, header, pixel count, and only then
 * the pixels, with each refusal reported as its own error. WebP goes to libwebp and the rest to
 * stb_image, while libpng does the encoding. A process-wide counter, shared with the budgeted
 * path, records how many pixel decodes were started.
 */
#include "engine/render/image_codec.hpp"

#include <png.h>
#include <stb/stb_image.h>
#include <webp/decode.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/render/decode_budget.hpp"
#include "engine/resources/files.hpp"

namespace pt {

namespace {

// Relaxed ordering is enough for this count, since no other data is published through it.
std::atomic<std::uint64_t> g_decodes{0};

bool starts_with(std::span<const std::uint8_t> b, const char* magic, std::size_t n,
                 std::size_t at = 0) {
    // The length is tested first, so short input gives false instead of a read past its end.
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

}  // namespace

ImageFormat sniff_image_format(std::span<const std::uint8_t> b) {
    if (starts_with(b, "\x89PNG\r\n\x1a\n", 8)) return ImageFormat::Png;
    if (starts_with(b, "\xff\xd8\xff", 3)) return ImageFormat::Jpeg;
    if (starts_with(b, "BM", 2)) return ImageFormat::Bmp;
    // RIFF also wraps other kinds of file, such as WAV audio, so the type at byte 8 has to match
    // as well.
    if (starts_with(b, "RIFF", 4) && starts_with(b, "WEBP", 4, 8)) return ImageFormat::WebP;
    return ImageFormat::Unknown;
}

std::optional<ImageInfo> read_image_info(std::span<const std::uint8_t> bytes) {
    ImageInfo info;
    info.format = sniff_image_format(bytes);
    if (info.format == ImageFormat::Unknown) return std::nullopt;
    // stb_image takes the length as an int; a larger size would be mangled by the casts below.
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) return std::nullopt;
    if (info.format == ImageFormat::Png) {
        // Read straight from IHDR: stb's own check refuses very large sizes as a broken
        // header, and the caller should learn that the picture is too big.
        if (bytes.size() < 24 || !starts_with(bytes, "IHDR", 4, 12)) return std::nullopt;
        // PNG stores numbers with the high byte first: bytes 0, 0, 1, 0 read as 256. Width sits at
        // byte 16 and height at 20, hence the 24-byte minimum.
        auto be32 = [&](std::size_t at) {
            return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                   std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
        };
        std::uint32_t w = be32(16), h = be32(20);
        // Sizes above the int range are refused here because the casts below could turn them
        // negative.
        if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
        info.width = int(w);
        info.height = int(h);
    } else if (info.format == ImageFormat::WebP) {
        if (!WebPGetInfo(bytes.data(), bytes.size(), &info.width, &info.height))
            return std::nullopt;
    } else {
        int comp = 0;
        if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &info.width, &info.height,
                                   &comp))
            return std::nullopt;
    }
    if (info.width <= 0 || info.height <= 0) return std::nullopt;
    return info;
}

DecodeResult decode_image(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    DecodeResult r;
    if (bytes.empty()) {
        r.error = DecodeError::Empty;
        return r;
    }
    if (bytes.size() > limits.max_file_bytes) {
        r.error = DecodeError::FileTooLarge;
        return r;
    }
    // Checked separately because read_image_info returns nullopt both for an unknown format and
    // for a broken header, and callers get different errors for the two.
    if (sniff_image_format(bytes) == ImageFormat::Unknown) {
        r.error = DecodeError::UnknownFormat;
        return r;
    }
    auto info = read_image_info(bytes);
    if (!info) {
        r.error = DecodeError::BadHeader;
        return r;
    }
    // Multiplied in 64 bits: 65536 x 65536 would overflow a 32-bit product and could slip under
    // the limit.
    if (std::uint64_t(info->width) * std::uint64_t(info->height) > limits.max_pixels) {
        r.error = DecodeError::TooManyPixels;
        return r;
    }
    // Counted after the last refusal, so rejected input leaves the counter alone, while a decode
    // that then fails is still counted.
    g_decodes.fetch_add(1, std::memory_order_relaxed);
    std::size_t size = std::size_t(info->width) * std::size_t(info->height) * 4;
    if (info->format == ImageFormat::WebP) {
        std::vector<std::uint8_t> pixels(size);
        if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), pixels.data(), pixels.size(),
                                info->width * 4)) {
            r.error = DecodeError::Corrupt;
            return r;
        }
        r.image = Image::from_pixels(info->width, info->height, std::move(pixels));
        return r;
    }
    int w = 0, h = 0, comp = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp, 4);
    // The copy below takes its length from the header's size, so a decoded picture of another size
    // must stop here or the copy could read past stb's buffer.
    if (!data || w != info->width || h != info->height) {
        if (data) stbi_image_free(data);
        r.error = DecodeError::Corrupt;
        return r;
    }
    // The pixels are copied because stb's buffer has to be released with stbi_image_free and
    // cannot be handed to a vector.
    r.image = Image::from_pixels(w, h, std::vector<std::uint8_t>(data, data + size));
    stbi_image_free(data);
    return r;
}

DecodeResult decode_image_file(const std::filesystem::path& path, const DecodeLimits& limits) {
    DecodeResult r;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        r.error = DecodeError::Unreadable;
        return r;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory or reading.
    if (size > limits.max_file_bytes) {
        r.error = DecodeError::FileTooLarge;
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.error = DecodeError::Unreadable;
        return r;
    }
    std::vector<std::uint8_t> bytes(size);
    // An empty file skips the read and gets its Empty error from decode_image. A file that shrank
    // since its size was taken fails the read and counts as unreadable.
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        r.error = DecodeError::Unreadable;
        return r;
    }
    return decode_image(bytes, limits);
}

bool take_picture(DecodeBudget& budget, std::uint64_t bytes) {
    // A refused budget returns before the counter moves, so only accepted pictures count as
    // started decodes.
    if (!budget.take(bytes)) return false;
    g_decodes.fetch_add(1, std::memory_order_relaxed);
    return true;
}

std::uint64_t image_pixel_decodes_started() {
    return g_decodes.load(std::memory_order_relaxed);
}

std::vector<std::uint8_t> encode_png(const Image& image) {
    if (image.empty()) return {};
    png_image desc;
    // libpng expects the fields not set below to be zero, its internal pointer included.
    std::memset(&desc, 0, sizeof desc);
    desc.version = PNG_IMAGE_VERSION;
    desc.width = png_uint_32(image.width());
    desc.height = png_uint_32(image.height());
    desc.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // First of two passes: this one only asks how many bytes to reserve. A row stride of 0 means
    // tightly packed rows, which is how Image stores them.
    if (!png_image_write_get_memory_size(desc, size, 0, image.data(), 0, nullptr)) {
        png_image_free(&desc);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&desc, out.data(), &size, 0, image.data(), 0, nullptr)) {
        png_image_free(&desc);
        return {};
    }
    // The second pass sets size to the bytes really written, so any spare room is cut off.
    out.resize(size);
    return out;
}

bool save_png(const Image& image, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = encode_png(image);
    // An empty image or a failed encode stops here, before the target file is touched.
    if (bytes.empty()) return false;
    return Files::write_atomic(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pt
