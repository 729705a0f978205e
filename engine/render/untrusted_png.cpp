// PNG from outside: the chunk layout is walked and sized against the file before libpng runs,
// and libpng allocates through the decode's budget.
#include <png.h>

#include <array>
#include <csetjmp>
#include <vector>

#include "engine/render/decode_budget.hpp"

namespace pt {

namespace {

// DEFLATE cannot inflate one byte to more than 1032 (a 258-byte match in two bits).
constexpr std::uint64_t MAX_INFLATE_RATIO = 1032;
// Added on top of the ratio, so 100 bytes of image data may announce up to 100 x 1032 + 65536 =
// 168736 inflated bytes.
constexpr std::uint64_t INFLATE_ALLOWANCE = 64 * 1024;
constexpr std::size_t PNG_SIGNATURE_BYTES = 8;
constexpr std::size_t CHUNK_FRAME_BYTES = 12;  // length, type, CRC
constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7fffffffu;
// The ancillary chunks besides tRNS change nothing we keep, and some of them (text, colour
// profiles) inflate or pile up: libpng skips them unread.
constexpr char IGNORED_CHUNKS[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sCAL\0sBIT\0sPLT\0sRGB\0tEXt\0"
    "tIME\0zTXt";
// Must equal the number of names above: libpng steps through the list five bytes at a time, four
// letters and a zero, for as many entries as this says.
constexpr int IGNORED_CHUNK_COUNT = 17;

// What the chunk walk learns without libpng: the IHDR fields the checks need and the summed length
// of all IDAT chunks.
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    bool interlaced = false;
    std::uint64_t idat_bytes = 0;
};

// Does no bounds check: the caller must know that four bytes lie at this offset, as the walk does
// once a whole chunk frame fits.
bool type_is(std::span<const std::uint8_t> b, std::size_t at, const char* type) {
    return std::memcmp(b.data() + at, type, 4) == 0;
}

// Every chunk from IHDR on must lie whole inside the file.
std::optional<Header> scan_chunks(std::span<const std::uint8_t> b) {
    Header header;
    std::size_t at = PNG_SIGNATURE_BYTES;
    bool first = true;
    while (at < b.size()) {
        // This test must precede the length test, whose subtraction would wrap if fewer than 12
        // bytes were left. With 20 left, a length of 8 fits and 9 is refused.
        if (b.size() - at < CHUNK_FRAME_BYTES) return std::nullopt;
        const std::uint32_t length = read_be32(b, at);
        if (length > MAX_CHUNK_LENGTH || length > b.size() - at - CHUNK_FRAME_BYTES) {
            return std::nullopt;
        }
        const std::size_t type = at + 4;
        if (first) {
            if (!type_is(b, type, "IHDR") || length != 13) return std::nullopt;
            header.width = read_be32(b, type + 4);
            header.height = read_be32(b, type + 8);
            header.bit_depth = b[type + 12];
            header.colour_type = b[type + 13];
            header.interlaced = b[type + 16] == 1;
            first = false;
        } else if (type_is(b, type, "IDAT")) {
            header.idat_bytes += length;
        }
        at += CHUNK_FRAME_BYTES + length;
        // The offset has already moved on, but the type offset still points at this chunk.
        // Whatever follows IEND is not looked at.
        if (type_is(b, type, "IEND")) break;
    }
    // A file with no chunk at all, or with no image data, has nothing to decode.
    if (first || header.idat_bytes == 0) return std::nullopt;
    return header;
}

// Zero marks a colour type PNG does not define; the reader refuses it before the row sizes are
// worked out.
int channels_of(int colour_type) {
    switch (colour_type) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 0;
    }
}

// Bytes the image data inflates to: each row of each pass with its filter byte.
std::uint64_t filtered_bytes(const Header& h) {
    const std::uint64_t bits =
        std::uint64_t(h.bit_depth) * std::uint64_t(channels_of(h.colour_type));
    const auto rows = [&](std::uint64_t w, std::uint64_t n) {
        // One filter byte, then the row's bits rounded up to bytes: 10 pixels at 1 bit give 1 +
        // (10 + 7) / 8 = 3 bytes. An empty pass has no rows, and so no filter bytes either.
        return w == 0 || n == 0 ? 0 : n * (1 + (w * bits + 7) / 8);
    };
    if (!h.interlaced) return rows(h.width, h.height);
    struct Pass {
        std::uint64_t x0, y0, dx, dy;
    };
    static constexpr std::array<Pass, 7> ADAM7 = {{{0, 0, 8, 8},
                                                   {4, 0, 8, 8},
                                                   {0, 4, 4, 8},
                                                   {2, 0, 4, 4},
                                                   {0, 2, 2, 4},
                                                   {1, 0, 2, 2},
                                                   {0, 1, 1, 2}}};
    std::uint64_t total = 0;
    for (const Pass& p : ADAM7) {
        // Counts the columns from x0 on in steps of dx, rounded up. In the second pass (x0 4, dx
        // 8) a picture 5 wide has (5 - 4 + 7) / 8 = 1 column; one 4 wide has none, and the test
        // keeps the unsigned subtraction from wrapping.
        const std::uint64_t w = h.width > p.x0 ? (h.width - p.x0 + p.dx - 1) / p.dx : 0;
        const std::uint64_t n = h.height > p.y0 ? (h.height - p.y0 + p.dy - 1) / p.dy : 0;
        total += rows(w, n);
    }
    return total;
}

struct PngRead {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int passes = 1;
};

void read_bytes(png_structp png, png_bytep out, png_size_t count) {
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    // The position never passes the end, so the subtraction cannot wrap. png_error does not
    // return: it ends in fail(), which jumps back to the step that is running.
    if (count > read->bytes.size() - read->at) png_error(png, "cut short");
    std::memcpy(out, read->bytes.data() + read->at, count);
    read->at += count;
}

// The memory pointer is the budget given to png_create_read_struct_2. A null return tells libpng
// that the allocation failed.
png_voidp budget_malloc(png_structp png, png_alloc_size_t bytes) {
    return static_cast<DecodeBudget*>(png_get_mem_ptr(png))->allocate(bytes);
}

void budget_free(png_structp png, png_voidp block) {
    static_cast<DecodeBudget*>(png_get_mem_ptr(png))->release(block);
}

// libpng requires its error handler not to return, so this jumps to the setjmp point set last.
[[noreturn]] void fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void quiet(png_structp, png_const_charp) {}

// The two steps below hold no object with a destructor: libpng leaves them by longjmp.
bool start(PngRead& r) {
    // Each step sets its own jump point, because jumping into a function that has already returned
    // is undefined.
    if (setjmp(png_jmpbuf(r.png))) return false;
    // With no list this sets the default for chunks libpng does not know; the second call names
    // known ones to be skipped as well.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER,
                                reinterpret_cast<png_const_bytep>(IGNORED_CHUNKS),
                                IGNORED_CHUNK_COUNT);
    png_set_chunk_cache_max(r.png, 64);
    png_set_chunk_malloc_max(r.png, 1 << 20);
    png_read_info(r.png, r.info);
    // Whatever the file holds, the transforms below lead to four 8-bit channels. Grey at 4 bits
    // without tRNS, for example, is widened to 8 bits, spread to RGB and given an opaque filler
    // byte; where alpha or tRNS exists, that supplies the fourth channel instead.
    const int type = png_get_color_type(r.png, r.info);
    const int depth = png_get_bit_depth(r.png, r.info);
    const bool transparency = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
    if (transparency) png_set_tRNS_to_alpha(r.png);
    if (depth == 16) png_set_strip_16(r.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(r.png);
    }
    if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) {
        png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);
    }
    // Gives 7 passes for an interlaced picture and 1 otherwise. It must come before the update
    // call, which settles the row size the caller then checks against its stride.
    r.passes = png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    return true;
}

bool read_rows(PngRead& r, std::uint8_t* out, std::size_t stride, std::uint32_t height) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    for (int pass = 0; pass < r.passes; ++pass) {
        // Every pass visits all rows of the same buffer, since libpng adds the pixels of a later
        // pass to those already there.
        for (std::uint32_t y = 0; y < height; ++y) png_read_row(r.png, out + y * stride, nullptr);
    }
    return true;
}

}  // namespace

DecodeResult read_untrusted_png(const ReaderInput& in) {
    if (in.bytes.size() < PNG_SIGNATURE_BYTES || png_sig_cmp(in.bytes.data(), 0, 8) != 0) {
        return decode_failure(DecodeError::UnknownFormat);
    }
    const std::optional<Header> header = scan_chunks(in.bytes);
    if (!header || header->width == 0 || header->height == 0 ||
        channels_of(header->colour_type) == 0) {
        return decode_failure(DecodeError::BadHeader);
    }
    if (over_pixel_cap(header->width, header->height, in.options.limits)) {
        return decode_failure(DecodeError::TooManyPixels);
    }
    // A header that promises more rows than its data could inflate to is cut short or lying.
    if (filtered_bytes(*header) > MAX_INFLATE_RATIO * header->idat_bytes + INFLATE_ALLOWANCE) {
        return decode_failure(DecodeError::Corrupt);
    }

    const int width = int(header->width);
    const int height = int(header->height);
    in.budget.set_limit(decode_memory_bound(width, height));
    const std::size_t stride = std::size_t(width) * 4;
    const std::size_t out_bytes = stride * std::size_t(height);
    // The vector does not allocate through the budget, so its bytes are charged by hand before it
    // is made.
    if (!take_picture(in.budget, out_bytes)) return decode_failure(DecodeError::OverBudget);
    std::vector<std::uint8_t> pixels(out_bytes);

    PngRead r;
    r.bytes = in.bytes;
    r.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, fail, quiet, &in.budget,
                                     budget_malloc, budget_free);
    if (r.png != nullptr) r.info = png_create_info_struct(r.png);
    bool ok = r.png != nullptr && r.info != nullptr;
    if (ok) {
        png_set_read_fn(r.png, &r, read_bytes);
        // The buffer was sized from the chunk walk, so libpng must agree on width, height and row
        // length before any row is written; a longer row would run past the end.
        ok = start(r) && png_get_image_width(r.png, r.info) == header->width &&
             png_get_image_height(r.png, r.info) == header->height &&
             png_get_rowbytes(r.png, r.info) == stride;
    }
    if (ok) ok = read_rows(r, pixels.data(), stride, header->height);
    // Runs on success and failure alike, and hands libpng's blocks back through budget_free.
    if (r.png != nullptr) png_destroy_read_struct(&r.png, &r.info, nullptr);
    if (!ok) {
        // A refused allocation reaches this point as an ordinary libpng error; the budget's own
        // flag tells it apart from broken data.
        return decode_failure(in.budget.refused() ? DecodeError::OverBudget : DecodeError::Corrupt);
    }
    DecodeResult result;
    result.image = Image::from_pixels(width, height, std::move(pixels));
    return result;
}

}  // namespace pt
