#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/render/image_codec.hpp"
#include "engine/render/untrusted_image.hpp"

namespace pt {

// The memory one decode may hold: every buffer of the decoder and of the libraries under it is
// taken from here first, and a request past the limit is refused.
class DecodeBudget {
public:
    explicit DecodeBudget(std::uint64_t limit = 0) : _limit(limit) {}

    void set_limit(std::uint64_t limit) { _limit = limit; }
    std::uint64_t limit() const { return _limit; }
    std::uint64_t held() const { return _held; }
    bool refused() const { return _refused; }

    bool take(std::uint64_t bytes) {
        if (bytes > _limit || _held > _limit - bytes) {
            _refused = true;
            return false;
        }
        _held += bytes;
        return true;
    }
    void give(std::uint64_t bytes) { _held = bytes > _held ? 0 : _held - bytes; }

    // malloc and free through the budget, for libraries that take an allocator.
    void* allocate(std::size_t bytes);
    void release(void* block);

private:
    std::uint64_t _limit;
    std::uint64_t _held = 0;
    bool _refused = false;
};

// What a format reader gets and gives. Readers check the file's structure, size their output
// and take it from the budget before they decode into it.
struct ReaderInput {
    std::span<const std::uint8_t> bytes;
    const UntrustedImageOptions& options;
    DecodeBudget& budget;
};

DecodeResult read_untrusted_png(const ReaderInput& in);
DecodeResult read_untrusted_jpeg(const ReaderInput& in);
DecodeResult read_untrusted_webp(const ReaderInput& in);
DecodeResult read_untrusted_bmp(const ReaderInput& in);

// Byte readers that never read past the span; out of range gives 0.
inline std::uint32_t read_le32(std::span<const std::uint8_t> b, std::size_t at) {
    if (b.size() < 4 || at > b.size() - 4) return 0;
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
inline std::uint16_t read_le16(std::span<const std::uint8_t> b, std::size_t at) {
    if (b.size() < 2 || at > b.size() - 2) return 0;
    return std::uint16_t(b[at] | b[at + 1] << 8);
}
inline std::uint32_t read_be32(std::span<const std::uint8_t> b, std::size_t at) {
    if (b.size() < 4 || at > b.size() - 4) return 0;
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | std::uint32_t(b[at + 3]);
}

// Takes the output picture's bytes from the budget and counts the pixel decode as started.
bool take_picture(DecodeBudget& budget, std::uint64_t bytes);

inline DecodeResult decode_failure(DecodeError error) {
    DecodeResult r;
    r.error = error;
    return r;
}

// The orientation tag (1 to 8) of a JPEG's Exif block; 1 when there is none or it is broken.
int jpeg_orientation(std::span<const std::uint8_t> bytes);
// The picture as an orientation tag says it is meant to be seen.
Image oriented(const Image& src, int orientation);

bool over_pixel_cap(std::uint64_t width, std::uint64_t height, const DecodeLimits& limits);

}  // namespace pt
