// BMP from outside: uncompressed or bit-field pictures of 1, 4, 8, 16, 24 or 32 bits a pixel,
// with every size in the headers checked against the file before the picture is allocated.
#include <bit>
#include <limits>
#include <vector>

#include "engine/render/decode_budget.hpp"

namespace pt {

namespace {

constexpr std::size_t FILE_HEADER_BYTES = 14;
constexpr std::uint32_t CORE_HEADER = 12;
constexpr std::uint32_t INFO_HEADER = 40;
// Values of the header's compression field; the two bit-field kinds carry their own channel masks.
constexpr std::uint32_t RGB = 0, BITFIELDS = 3, ALPHA_BITFIELDS = 6;
constexpr std::uint8_t BLACK[4] = {0, 0, 0, 0};

// One colour channel of a 16 or 32-bit pixel, cut out by its mask and scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (mask == 0) return;
        // Mask 0x03e0 gives shift 5 and max 31. A zero mask returns earlier, which keeps max at 0
        // and the shift in range.
        shift = std::countr_zero(mask);
        max = mask >> shift;
    }
    // A channel with no mask yields the absent value, which also avoids dividing by a max of 0.
    std::uint8_t of(std::uint32_t value, std::uint8_t absent = 0) const {
        if (mask == 0) return absent;
        // 64 bits, as a wide mask times 255 overflows 32. Adding max / 2 rounds to nearest: 16 of
        // 31 gives (4080 + 15) / 31 = 132.
        const std::uint64_t v = (value & mask) >> shift;
        return std::uint8_t((v * 255 + max / 2) / max);
    }
};

struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows run top to bottom
    int bits = 0;
    std::uint32_t compression = RGB;
    std::uint32_t masks[4] = {};  // red, green, blue, alpha
    std::size_t palette_at = 0;
    std::size_t palette_entry = 4;
    std::uint32_t palette_size = 0;
    std::uint64_t pixels_at = 0;
};

// Collects the header fields and checks only that they lie inside the file. Whether sizes, depth
// and compression make sense is left to read_untrusted_bmp.
std::optional<Layout> read_layout(std::span<const std::uint8_t> b) {
    // Room for the file header and the four-byte header size after it; this also keeps the
    // subtraction below from wrapping.
    if (b.size() < FILE_HEADER_BYTES + 4) return std::nullopt;
    Layout l;
    l.pixels_at = read_le32(b, 10);
    const std::uint32_t header = read_le32(b, FILE_HEADER_BYTES);
    if (header > b.size() - FILE_HEADER_BYTES) return std::nullopt;
    const std::size_t h = FILE_HEADER_BYTES;
    // The short header has unsigned 16-bit sizes, so its rows cannot run top down, and its palette
    // entries take three bytes instead of four.
    if (header == CORE_HEADER) {
        l.width = read_le16(b, h + 4);
        l.height = read_le16(b, h + 6);
        if (read_le16(b, h + 8) != 1) return std::nullopt;
        l.bits = read_le16(b, h + 10);
        l.palette_entry = 3;
    } else if (header == INFO_HEADER || header == 52 || header == 56 || header == 108 ||
               header == 124) {
        l.width = std::int32_t(read_le32(b, h + 4));
        l.height = std::int32_t(read_le32(b, h + 8));
        if (read_le16(b, h + 12) != 1) return std::nullopt;
        l.bits = read_le16(b, h + 14);
        l.compression = read_le32(b, h + 16);
        l.palette_size = read_le32(b, h + 32);
        std::size_t masks_at = h + header;
        // In both layouts the masks begin at byte 14 + 40 = 54. Longer headers contain them, so
        // the palette still starts after the header; after a 40-byte header they push it to byte
        // 66 or 70.
        if (header > INFO_HEADER) {
            masks_at = h + INFO_HEADER;
        } else if (l.compression == BITFIELDS || l.compression == ALPHA_BITFIELDS) {
            // The masks follow a short header, and the palette follows them.
            masks_at = h + header;
            l.palette_at = masks_at + (l.compression == ALPHA_BITFIELDS ? 16 : 12);
        }
        if (l.compression == BITFIELDS || l.compression == ALPHA_BITFIELDS) {
            // Three masks leave alpha at 0, which Channel then reads as opaque.
            const int count = l.compression == ALPHA_BITFIELDS || header >= 56 ? 4 : 3;
            if (masks_at + 4 * std::size_t(count) > b.size()) return std::nullopt;
            for (int i = 0; i < count; ++i)
                l.masks[i] = read_le32(b, masks_at + 4 * std::size_t(i));
        }
    } else {
        return std::nullopt;
    }
    // Still 0 means no masks came between header and palette.
    if (l.palette_at == 0) l.palette_at = h + header;
    return l;
}

// Which masks a bit-field-less picture uses; the fourth byte of a 32-bit pixel is alpha.
void default_masks(Layout& l) {
    if (l.compression != RGB) return;
    if (l.bits == 16) {
        // Five bits a channel with the top bit unused; the zero alpha mask makes these pixels
        // opaque.
        l.masks[0] = 0x7c00, l.masks[1] = 0x03e0, l.masks[2] = 0x001f, l.masks[3] = 0;
    } else if (l.bits == 32) {
        l.masks[0] = 0x00ff0000, l.masks[1] = 0x0000ff00, l.masks[2] = 0x000000ff;
        l.masks[3] = 0xff000000;
    }
}

}  // namespace

// Works from cheap checks to costly steps: header, format, size, pixel cap, file length, palette,
// memory budget, and only then the allocation. The loop at the end does no bounds checks of its
// own for rows and palette entries, so it depends on all of these having passed.
DecodeResult read_untrusted_bmp(const ReaderInput& in) {
    const std::span<const std::uint8_t> b = in.bytes;
    std::optional<Layout> layout = read_layout(b);
    if (!layout) return decode_failure(DecodeError::BadHeader);
    Layout& l = *layout;
    const bool paletted = l.bits == 1 || l.bits == 4 || l.bits == 8;
    const bool fields = l.compression == BITFIELDS || l.compression == ALPHA_BITFIELDS;
    const bool supported =
        (l.compression == RGB && (paletted || l.bits == 16 || l.bits == 24 || l.bits == 32)) ||
        (fields && (l.bits == 16 || l.bits == 32));
    if (!supported) return decode_failure(DecodeError::Corrupt);
    // The lowest 32-bit height is refused because its magnitude, 2147483648, does not fit the int
    // used for the rows.
    if (l.width <= 0 || l.height == 0 || l.height == std::numeric_limits<std::int32_t>::min()) {
        return decode_failure(DecodeError::BadHeader);
    }
    const bool top_down = l.height < 0;
    const std::uint64_t width = std::uint64_t(l.width);
    const std::uint64_t height = std::uint64_t(top_down ? -l.height : l.height);
    if (over_pixel_cap(width, height, in.options.limits)) {
        return decode_failure(DecodeError::TooManyPixels);
    }

    // Rows are padded to four bytes; all of them must be in the file.
    const std::uint64_t stride_in = (width * std::uint64_t(l.bits) + 31) / 32 * 4;
    // A row of 3 pixels at 24 bits has 72 bits, so (72 + 31) / 32 * 4 = 12 bytes, 9 of them used.
    // The offset is compared first so that the subtraction cannot wrap.
    if (l.pixels_at > b.size() || stride_in * height > b.size() - l.pixels_at) {
        return decode_failure(DecodeError::Corrupt);
    }
    std::uint32_t palette_count = 0;
    if (paletted) {
        const std::uint32_t most = 1u << l.bits;
        // A stored size of 0 means the full palette: 16 entries at 4 bits. A larger count than the
        // depth can index is refused.
        palette_count = l.palette_size == 0 ? most : l.palette_size;
        if (palette_count > most) return decode_failure(DecodeError::Corrupt);
        if (l.palette_at > b.size() ||
            std::uint64_t(palette_count) * l.palette_entry > b.size() - l.palette_at) {
            return decode_failure(DecodeError::Corrupt);
        }
    }
    // Must come before the channels are built, as they copy the masks.
    default_masks(l);
    const Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]), alpha(l.masks[3]);

    const int w = int(width), h = int(height);
    in.budget.set_limit(decode_memory_bound(w, h));
    const std::size_t stride = std::size_t(w) * 4;
    // The output is charged to the budget before the vector allocates it.
    if (!take_picture(in.budget, stride * std::size_t(h)))
        return decode_failure(DecodeError::OverBudget);
    std::vector<std::uint8_t> pixels(stride * std::size_t(h));

    bool any_alpha = false;
    for (int y = 0; y < h; ++y) {
        // Output rows run top to bottom. A bottom-up file is read from its last stored row, so
        // with h = 4 output row 0 takes stored row 3.
        const std::uint8_t* row =
            b.data() + l.pixels_at + stride_in * std::uint64_t(top_down ? y : h - 1 - y);
        std::uint8_t* out = pixels.data() + stride * std::size_t(y);
        for (int x = 0; x < w; ++x, out += 4) {
            if (paletted) {
                // Pixels are packed from the high bits down. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 8 - 4 - 4 = 0, the low half; x = 2 has shift 4, the high half.
                const std::size_t bit = std::size_t(x) * std::size_t(l.bits);
                const unsigned shift = unsigned(8 - l.bits - int(bit % 8));
                const unsigned index = (row[bit / 8] >> shift) & ((1u << l.bits) - 1);
                // An index past the palette reads as black, as a short palette is padded.
                const std::uint8_t* entry = index < palette_count
                                                ? b.data() + l.palette_at + index * l.palette_entry
                                                : BLACK;
                // The file stores blue, green, red; the output is red, green, blue, alpha.
                out[0] = entry[2], out[1] = entry[1], out[2] = entry[0], out[3] = 255;
            } else if (l.bits == 24) {
                const std::uint8_t* p = row + std::size_t(x) * 3;
                out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = 255;
            } else {
                const std::uint32_t v =
                    l.bits == 16 ? read_le16(b, std::size_t(row - b.data()) + 2 * std::size_t(x))
                                 : read_le32(b, std::size_t(row - b.data()) + 4 * std::size_t(x));
                out[0] = red.of(v), out[1] = green.of(v), out[2] = blue.of(v);
                // With no alpha mask the pixel gets 255, which also sets any_alpha.
                out[3] = alpha.of(v, 255);
                any_alpha = any_alpha || out[3] != 0;
            }
        }
    }
    // Many writers leave the fourth byte of a 32-bit pixel at 0: such a picture is opaque.
    if (l.bits == 32 && alpha.mask != 0 && !any_alpha) {
        // Starts at 3 and steps by 4 to touch only alpha bytes. One pixel with non-zero alpha is
        // enough to keep the stored values for the whole picture.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }
    DecodeResult result;
    result.image = Image::from_pixels(w, h, std::move(pixels));
    return result;
}

}  // namespace pt
