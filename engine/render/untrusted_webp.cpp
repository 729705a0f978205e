// WebP from outside, through libwebp: the RIFF chunks are sized against the file first, and the
// picture decodes straight into a buffer taken from the budget.
#include <webp/decode.h>

#include <vector>

#include "engine/render/decode_budget.hpp"

namespace pt {

namespace {

constexpr std::size_t RIFF_HEADER_BYTES = 12;  // "RIFF", size, "WEBP"
// A four-letter type, then the payload size as 32 bits, little-endian.
constexpr std::size_t CHUNK_HEADER_BYTES = 8;

// The RIFF size and every chunk inside it must fit the file; the picture's own chunk must be
// there.
bool chunks_fit(std::span<const std::uint8_t> b) {
    if (b.size() < RIFF_HEADER_BYTES + CHUNK_HEADER_BYTES) return false;
    // The size field leaves out the 8 bytes up to its own end, so a value of 100 means the
    // container ends at 108. The sum is made in 64 bits and cannot wrap. Bytes after that end are
    // not walked.
    const std::uint64_t riff_end = std::uint64_t(read_le32(b, 4)) + 8;
    if (riff_end > b.size() || riff_end < RIFF_HEADER_BYTES + CHUNK_HEADER_BYTES) return false;
    bool picture = false;
    std::uint64_t at = RIFF_HEADER_BYTES;
    while (at < riff_end) {
        // Checked first so that the subtraction two lines on cannot wrap.
        if (riff_end - at < CHUNK_HEADER_BYTES) return false;
        const std::uint64_t size = read_le32(b, std::size_t(at) + 4);
        if (size > riff_end - at - CHUNK_HEADER_BYTES) return false;
        const std::uint8_t* type = b.data() + at;
        if (std::memcmp(type, "VP8 ", 4) == 0 || std::memcmp(type, "VP8L", 4) == 0) picture = true;
        // Payloads are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14. If the
        // last pad byte is absent, the offset ends one past the end and the loop still stops.
        at += CHUNK_HEADER_BYTES + size + (size & 1);
    }
    return picture;
}

}  // namespace

DecodeResult read_untrusted_webp(const ReaderInput& in) {
    if (!chunks_fit(in.bytes)) return decode_failure(DecodeError::Corrupt);
    WebPDecoderConfig config;
    // Fails when the libwebp headers and the linked library have incompatible interfaces.
    if (!WebPInitDecoderConfig(&config)) return decode_failure(DecodeError::Corrupt);
    if (WebPGetFeatures(in.bytes.data(), in.bytes.size(), &config.input) != VP8_STATUS_OK) {
        return decode_failure(DecodeError::BadHeader);
    }
    const WebPBitstreamFeatures& features = config.input;
    // The result holds a single picture, so animations are refused.
    if (features.has_animation) return decode_failure(DecodeError::Corrupt);
    if (features.width <= 0 || features.height <= 0) return decode_failure(DecodeError::BadHeader);
    if (over_pixel_cap(std::uint64_t(features.width), std::uint64_t(features.height),
                       in.options.limits)) {
        return decode_failure(DecodeError::TooManyPixels);
    }
    const int width = features.width;
    const int height = features.height;
    in.budget.set_limit(decode_memory_bound(width, height));
    const std::size_t stride = std::size_t(width) * 4;
    const std::size_t out_bytes = stride * std::size_t(height);
    // Charged before the vector exists, as the vector itself knows nothing of the budget.
    if (!take_picture(in.budget, out_bytes)) return decode_failure(DecodeError::OverBudget);
    std::vector<std::uint8_t> pixels(out_bytes);

    config.output.colorspace = MODE_RGBA;
    // libwebp writes straight into the vector and does not own it, so the free call below leaves
    // the pixels alone. For 100 x 50 the stride is 400 and the size 20000. The vector must not be
    // resized before decoding ends.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.data();
    config.output.u.RGBA.stride = int(stride);
    config.output.u.RGBA.size = out_bytes;
    const VP8StatusCode status = WebPDecode(in.bytes.data(), in.bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    // After a failed decode the buffer may be partly filled; it is dropped with the vector.
    if (status != VP8_STATUS_OK || config.output.width != width || config.output.height != height) {
        return decode_failure(DecodeError::Corrupt);
    }
    DecodeResult result;
    result.image = Image::from_pixels(width, height, std::move(pixels));
    return result;
}

}  // namespace pt
