#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/render/image_codec.hpp"

namespace pt {

// Bytes a decode may hold at once besides twice its output picture: the decoders' tables, row
// buffers and stream state.
inline constexpr std::uint64_t DECODE_SLACK_BYTES = 4ull << 20;
// A JPEG coded in several scans (progressive ones) keeps every coefficient of the file until
// the last scan: 128 bytes per 8 x 8 block of each colour component, whatever size it is decoded
// at. That store is allowed on top of the bound up to this much, and only when the file is big
// enough to have coded it.
inline constexpr std::uint64_t MAX_JPEG_COEFFICIENT_BYTES = 128ull << 20;
// More scans than any encoder writes; each one is a pass over the whole coefficient store.
inline constexpr int MAX_JPEG_SCANS = 256;

struct UntrustedImageOptions {
    DecodeLimits limits;
    // The longest edge the caller keeps (it scales larger pictures down itself); 0 keeps the
    // full size. A larger JPEG is decoded at the smallest of its 1/8 .. 8/8 scales whose longest
    // edge still reaches this, so a big photo never sits in memory whole.
    int target_edge = 0;
    // The format to decode as; Unknown tells it from the first bytes.
    ImageFormat format = ImageFormat::Unknown;
};

// Most bytes a decode giving a w x h picture may hold at once: 2 x w x h x 4 + the slack.
std::uint64_t decode_memory_bound(int width, int height);

// The one decoder of pictures from outside the data folder: every picked or imported file and
// every picture the game reads back from the per-user folder comes through here. PNG (libpng),
// JPEG (libjpeg-turbo), WebP (libwebp) and BMP (a reader that checks every size) give straight
// RGBA, 8 bits a channel; 16-bit channels are reduced row by row.
//
// Before anything is allocated, the file-size and pixel caps of `options.limits` hold and every
// chunk length, row size and component buffer the header announces is checked against the
// bytes really there. While it runs, a decode holds at most decode_memory_bound() of its output
// picture (plus, for a JPEG in several scans, its coefficient store, see above); the PNG and
// JPEG libraries allocate through a counter that refuses more. A JPEG's orientation tag is
// applied, so a phone photo comes out upright.
//
// A refusal gives an empty image and the error; nothing is written anywhere. Thread-safe.
DecodeResult decode_untrusted_image(std::span<const std::uint8_t> bytes,
                                    const UntrustedImageOptions& options = {});
// The same over a file, which is read whole only when it is within the file-size cap.
DecodeResult decode_untrusted_image_file(const std::filesystem::path& path,
                                         const UntrustedImageOptions& options = {});

}  // namespace pt
