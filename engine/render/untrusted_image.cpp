/*
 * Turns the bytes of an outside picture into a decode result: it applies the file-size cap,
 * settles the format and passes the input to that format's reader. The file entry point checks the
 * size on disk, loads the bytes and then goes through the in-memory one. Every decode makes its
 * own budget, which the reader reaches through its input and charges as it allocates. The allocate
 * and release pair lets a library's malloc-style hooks draw on that budget.
 */
#include "engine/render/untrusted_image.hpp"

#include <cstdlib>
#include <fstream>
#include <new>
#include <system_error>
#include <vector>

#include "engine/render/decode_budget.hpp"

namespace pt {

namespace {

// Every block keeps its size in front, so release() can give back what allocate() took.
constexpr std::size_t BLOCK_HEADER = alignof(std::max_align_t);

}  // namespace

void* DecodeBudget::allocate(std::size_t bytes) {
    // The first test keeps the sum from wrapping round to a tiny block; the budget is charged
    // before malloc, so a refused request never reaches the heap.
    if (bytes > SIZE_MAX - BLOCK_HEADER || !take(bytes + BLOCK_HEADER)) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(bytes + BLOCK_HEADER));
    if (block == nullptr) {
        give(bytes + BLOCK_HEADER);
        return nullptr;
    }
    std::memcpy(block, &bytes, sizeof bytes);
    // The header is as long as the strictest alignment, so the pointer handed out stays aligned
    // like malloc's own.
    return block + BLOCK_HEADER;
}

void DecodeBudget::release(void* pointer) {
    if (pointer == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(pointer) - BLOCK_HEADER;
    std::size_t bytes = 0;
    std::memcpy(&bytes, block, sizeof bytes);
    give(bytes + BLOCK_HEADER);
    std::free(block);
}

bool over_pixel_cap(std::uint64_t width, std::uint64_t height, const DecodeLimits& limits) {
    // Dividing avoids a product that could overflow: with a cap of 100 and width 30, 100 / 30 = 3,
    // so height 3 passes and 4 is refused. The zero tests come first because width is the divisor.
    return width == 0 || height == 0 || width > limits.max_pixels ||
           height > limits.max_pixels / width;
}

std::uint64_t decode_memory_bound(int width, int height) {
    if (width <= 0 || height <= 0) return DECODE_SLACK_BYTES;
    return 2 * std::uint64_t(width) * std::uint64_t(height) * 4 + DECODE_SLACK_BYTES;
}

DecodeResult decode_untrusted_image(std::span<const std::uint8_t> bytes,
                                    const UntrustedImageOptions& options) {
    if (bytes.empty()) return decode_failure(DecodeError::Empty);
    if (bytes.size() > options.limits.max_file_bytes) {
        return decode_failure(DecodeError::FileTooLarge);
    }
    const ImageFormat format =
        options.format != ImageFormat::Unknown ? options.format : sniff_image_format(bytes);
    DecodeBudget budget;
    const ReaderInput in{bytes, options, budget};
    DecodeResult result;
    switch (format) {
        case ImageFormat::Png:
            result = read_untrusted_png(in);
            break;
        case ImageFormat::Jpeg:
            result = read_untrusted_jpeg(in);
            break;
        case ImageFormat::WebP:
            result = read_untrusted_webp(in);
            break;
        case ImageFormat::Bmp:
            result = read_untrusted_bmp(in);
            break;
        case ImageFormat::Unknown:
            return decode_failure(DecodeError::UnknownFormat);
    }
    if (!result.ok()) result.image = Image();
    return result;
}

DecodeResult decode_untrusted_image_file(const std::filesystem::path& path,
                                         const UntrustedImageOptions& options) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return decode_failure(DecodeError::Unreadable);
    if (size > options.limits.max_file_bytes) return decode_failure(DecodeError::FileTooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in) return decode_failure(DecodeError::Unreadable);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank since its size was taken fails here; an empty one skips the read and is
    // refused as Empty by the call below.
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        return decode_failure(DecodeError::Unreadable);
    }
    return decode_untrusted_image(bytes, options);
}

}  // namespace pt
