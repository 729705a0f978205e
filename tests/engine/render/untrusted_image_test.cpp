/*
 * Feeds decode_untrusted_image with PNG, JPEG, WebP and BMP files, sound and broken, and checks
 * the pixels, errors and memory use that result. The helpers build files byte by byte, so that a
 * single header field can disagree with the data behind it, and fixtures() lists them with the
 * size or refusal expected. metered_decode runs a decode under the allocation meter, whose figures
 * are compared with the decoder's own bounds. Later tests cover exact pixels, caps, the
 * orientation tag and scaled decoding.
 */
#include "engine/render/untrusted_image.hpp"

#include <gtest/gtest.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/decode_budget.hpp"
#include "tests/support/pictures/alloc_meter.hpp"
#include "tests/support/pictures/alloc_meter.inc"
#include "tests/support/pictures/picture_files.hpp"

namespace pt {
namespace {

using testing::concat;
using testing::encode_jpeg;
using testing::JpegOptions;
using testing::photo_like;
using testing::PictureBytes;
using testing::png_chunk;
using testing::png_ihdr;
using testing::PNG_SIGNATURE;
using testing::put_be32;
using testing::put_le32;

struct Metered {
    DecodeResult result;
    testing::AllocReport report;
};

// Only the decode runs between start and stop, so building the input and checking the result stay
// out of the figures. Keep other allocations out of that span.
Metered metered_decode(const PictureBytes& bytes, UntrustedImageOptions options = {}) {
    Metered m;
    testing::alloc_meter_start();
    m.result = decode_untrusted_image(bytes, options);
    m.report = testing::alloc_meter_stop();
    return m;
}

PictureBytes zlib_of(const PictureBytes& raw) {
    // compressBound gives the largest size the output can need. compress2 then overwrites size
    // with the real length, and the resize cuts the buffer down to it.
    uLongf size = compressBound(uLong(raw.size()));
    PictureBytes out(size);
    compress2(out.data(), &size, raw.data(), uLong(raw.size()), 9);
    out.resize(size);
    return out;
}

// A PNG of whole-byte samples from `sample(x, y, channel)`, each row with filter 0, interlaced
// or not.
template <typename Sample>
PictureBytes png_of(std::uint32_t w, std::uint32_t h, int depth, int colour, int channels,
                    bool interlaced, Sample sample,
                    std::initializer_list<PictureBytes> extra = {}) {
    PictureBytes raw;
    const auto add_rows = [&](std::uint32_t x0, std::uint32_t y0, std::uint32_t dx,
                              std::uint32_t dy) {
        for (std::uint32_t y = y0; y < h; y += dy) {
            // A pass that starts past the right edge has no pixels, and PNG then stores no rows
            // for it, not even filter bytes. In a picture 4 wide, the pass starting at x = 4 adds
            // nothing.
            if (x0 >= w) return;
            raw.push_back(0);
            for (std::uint32_t x = x0; x < w; x += dx) {
                for (int c = 0; c < channels; ++c) {
                    const unsigned v = sample(x, y, c);
                    // PNG keeps 16-bit samples high byte first, so 0xabcd is written as ab, cd. At
                    // other depths only the low byte goes out.
                    if (depth == 16) raw.push_back(std::uint8_t(v >> 8));
                    raw.push_back(std::uint8_t(v));
                }
            }
        }
    };
    if (interlaced) {
        // The seven interlace passes as first x, first y, step in x and step in y. In a 9 x 9
        // picture the first pass takes x and y of 0 and 8, four pixels in all.
        const std::uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : passes) add_rows(p[0], p[1], p[2], p[3]);
    } else {
        add_rows(0, 0, 1, 1);
    }
    PictureBytes out =
        concat({PNG_SIGNATURE, png_chunk("IHDR", png_ihdr(w, h, depth, colour, interlaced))});
    // Extra chunks go between the header and the data, which is where PNG requires a palette and
    // its transparency to stand.
    for (const PictureBytes& chunk : extra) out = concat({out, chunk});
    return concat({out, png_chunk("IDAT", zlib_of(raw)), png_chunk("IEND", {})});
}

PictureBytes small_png() {
    return encode_png(photo_like(40, 30));
}

PictureBytes webp_lossless(int w, int h) {
    const Image image = photo_like(w, h);
    std::uint8_t* out = nullptr;
    // The WebP library allocates the output and the caller owns it, so the bytes are copied into
    // the vector before WebPFree releases them. The stride is four bytes for each pixel of a row.
    const std::size_t size = WebPEncodeLosslessRGBA(image.data(), w, h, w * 4, &out);
    PictureBytes bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

PictureBytes webp_lossy(int w, int h) {
    const Image image = photo_like(w, h);
    std::uint8_t* out = nullptr;
    // The same ownership as in the lossless helper. At quality 80 the pixels change, so tests
    // using this file compare only its size.
    const std::size_t size = WebPEncodeRGBA(image.data(), w, h, w * 4, 80, &out);
    PictureBytes bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

// A lossless WebP whose extended header claims a canvas the picture inside does not have.
PictureBytes webp_claiming(int canvas_w, int canvas_h) {
    const PictureBytes inner = webp_lossless(4, 4);
    // The chunk's 10 bytes of content are four for flags and reserved space, left zero here, then
    // two canvas sides of three bytes each.
    PictureBytes vp8x = {'V', 'P', '8', 'X', 10, 0, 0, 0, 0, 0, 0, 0};
    for (int v : {canvas_w - 1, canvas_h - 1}) {
        // Each side is stored minus one, lowest byte first: 8192 becomes 8191 = 0x1fff and is
        // written ff, 1f, 00.
        for (int i = 0; i < 3; ++i) vp8x.push_back(std::uint8_t(v >> (8 * i)));
    }
    PictureBytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    // Skipping 12 bytes drops the inner file's RIFF header, so its picture chunk follows the new
    // extended header directly.
    out = concat({out, vp8x, PictureBytes(inner.begin() + 12, inner.end())});
    // The RIFF size leaves out its own four bytes and the four of the tag before it, hence the 8.
    // It is written last, once the full length is known.
    put_le32(out, 4, std::uint32_t(out.size() - 8));
    return out;
}

// A BMP with a 40-byte header and whatever the test puts in it.
PictureBytes bmp_header(std::int32_t w, std::int32_t h, int bits, std::uint32_t compression = 0,
                        std::size_t pixel_bytes = 0, std::uint32_t palette = 0) {
    // Up to 8 bits a palette follows the header, four bytes an entry. A count of 0 means the full
    // set: at 8 bits that is 256 entries, 1024 bytes.
    const std::size_t palette_bytes =
        bits <= 8 ? 4 * std::size_t(palette ? palette : 1u << bits) : 0;
    // The file header takes 14 bytes and the info header 40, which makes 54. The vector starts
    // zeroed, so fields not written below are 0.
    PictureBytes b(54 + palette_bytes + pixel_bytes);
    b[0] = 'B', b[1] = 'M';
    put_le32(b, 2, std::uint32_t(b.size()));
    put_le32(b, 10, std::uint32_t(54 + palette_bytes));
    put_le32(b, 14, 40);
    put_le32(b, 18, std::uint32_t(w));
    // A negative height keeps its bits through the cast, and BMP reads it as rows stored from the
    // top down.
    put_le32(b, 22, std::uint32_t(h));
    b[26] = 1;
    b[28] = std::uint8_t(bits);
    put_le32(b, 30, compression);
    put_le32(b, 46, palette);
    return b;
}

// A top-down 4 x 2 picture of 8-bit palette indices 0..3 (blue, green, red, white).
PictureBytes bmp_palette_top_down() {
    PictureBytes b = bmp_header(4, -2, 8, 0, 8, 4);
    // Entries are stored blue, green, red and a spare byte, so 255, 0, 0, 0 is blue.
    const std::uint8_t palette[16] = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0};
    std::memcpy(b.data() + 54, palette, 16);
    const std::uint8_t rows[8] = {0, 1, 2, 3, 3, 2, 1, 0};
    // The rows follow the 16 palette bytes, at 54 + 16 = 70. A row of four one-byte pixels already
    // fills BMP's multiple of four, so there is no padding.
    std::memcpy(b.data() + 70, rows, 8);
    return b;
}

// A 2 x 1 32-bit picture with bit fields after the header: 0xAARRGGBB words.
PictureBytes bmp_bitfields32() {
    // The 20 bytes are three masks of four bytes and two pixels of four. The helper counts them
    // all as pixels, so the next line moves the pixel offset past the masks, from 54 to 66.
    PictureBytes b = bmp_header(2, 1, 32, 3, 12 + 8);
    put_le32(b, 10, 54 + 12);
    put_le32(b, 54, 0x00ff0000);
    put_le32(b, 58, 0x0000ff00);
    put_le32(b, 62, 0x000000ff);
    // No mask covers the top byte 0x80, so it must not turn up as alpha in the decoded pixel.
    put_le32(b, 66, 0x80102030);
    put_le32(b, 70, 0xff405060);
    return b;
}

// Keeps the first part of a file, with the length rounded down; the fraction must lie between 0
// and 1.
PictureBytes cut(const PictureBytes& bytes, double fraction) {
    return PictureBytes(bytes.begin(),
                        bytes.begin() + std::ptrdiff_t(double(bytes.size()) * fraction));
}

PictureBytes progressive_claiming(std::uint16_t w, std::uint16_t h) {
    PictureBytes jpeg = encode_jpeg(photo_like(16, 16), {.progressive = true});
    for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
        // Finds the progressive frame header, marker ff c2. After the marker come two length bytes
        // and one for precision, so the height starts at i + 5 and the width at i + 7, high byte
        // first. Only these four bytes change: the scans still hold a 16 x 16 picture, so a tiny
        // file claims a huge one.
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc2) {
            jpeg[i + 5] = std::uint8_t(h >> 8), jpeg[i + 6] = std::uint8_t(h);
            jpeg[i + 7] = std::uint8_t(w >> 8), jpeg[i + 8] = std::uint8_t(w);
            break;
        }
    }
    return jpeg;
}

// A baseline JPEG with one more DHT segment after its start: `tables` tables of one code each,
// or one table whose 16 counts add up to far more than 256.
PictureBytes jpeg_with_tables(int tables, bool overfull = false) {
    const PictureBytes jpeg = encode_jpeg(photo_like(16, 16));
    PictureBytes dht;
    for (int t = 0; t < tables; ++t) {
        // This byte names the table: class in the high half, slot in the low half. JPEG has slots
        // 0 to 3, so counting t up to 15 runs past them.
        dht.push_back(std::uint8_t(t));
        // Sixteen counts follow, one for each code length. An ordinary table has a single one-bit
        // code; the overfull one claims 16 * 255 = 4080 codes and brings that many symbol bytes
        // along.
        for (int i = 0; i < 16; ++i) dht.push_back(overfull ? 255 : i == 0 ? 1 : 0);
        dht.insert(dht.end(), overfull ? 255 * 16 : 1, 0);
    }
    // The length field counts its own two bytes and has 16 bits, so it is capped and the tables
    // are cut to match. For 16 small tables it is 16 * 18 + 2 = 290.
    const std::size_t length = std::min<std::size_t>(dht.size() + 2, 0xffff);
    dht.resize(length - 2);
    // The first two bytes are the start marker, which has to stay in front of the inserted
    // segment.
    PictureBytes out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), {0xff, 0xc4, std::uint8_t(length >> 8), std::uint8_t(length)});
    out = concat({out, dht, PictureBytes(jpeg.begin() + 2, jpeg.end())});
    return out;
}

PictureBytes with_bad_crc(PictureBytes png, std::size_t chunk_at) {
    const std::uint32_t length = std::uint32_t(png[chunk_at]) << 24 | png[chunk_at + 1] << 16 |
                                 png[chunk_at + 2] << 8 | png[chunk_at + 3];
    // The checksum follows the four length bytes, the four type bytes and the data. For the header
    // at 8, with 13 data bytes, the flipped byte is 8 + 8 + 13 = 29. The file was passed by value,
    // so the caller's copy is unchanged.
    png[chunk_at + 8 + length] ^= 0xff;
    return png;
}

// The second chunk starts after the signature and the 25-byte IHDR.
constexpr std::size_t SECOND_CHUNK = 8 + 25;

// Walks from chunk to chunk by their length fields and returns the offset of the first one of the
// given type, counted from its length field. A return of 0 means not found, which cannot be
// mistaken for a chunk because the signature stands there.
std::size_t chunk_at(const PictureBytes& png, const char* type) {
    for (std::size_t at = 8; at + 8 <= png.size();) {
        if (std::memcmp(png.data() + at + 4, type, 4) == 0) return at;
        // Length, type and checksum add 12 bytes to the data: from the header at 8 the step is 12
        // + 13 = 25, to 33.
        at += 12 + (std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                    std::size_t(png[at + 2]) << 8 | png[at + 3]);
    }
    return 0;
}

struct Fixture {
    std::string name;
    PictureBytes bytes;
    int width = 0;  // 0: refused
    int height = 0;
    // Passed to the decoder as target_edge. The rows that leave it at 0 expect their picture at
    // full size.
    int target = 0;
    // Bytes allowed on top of the picture's bound: the coefficient store of a many-scan JPEG.
    std::uint64_t allowance = 0;
};

std::vector<Fixture> fixtures() {
    const auto grey_alpha_16 = [](std::uint32_t x, std::uint32_t y, int c) {
        // The mask is needed because x * 4000 passes 16 bits from x = 17 on.
        return c == 0 ? (x * 4000 + y * 7) & 0xffff : 0xabcd;
    };
    const auto index = [](std::uint32_t x, std::uint32_t y, int) { return (x + y) % 3; };
    const PictureBytes plte = png_chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255});
    // Two alpha values for three colours: PNG treats palette entries beyond the list as opaque.
    const PictureBytes trns = png_chunk("tRNS", {0, 128});
    const PictureBytes palette_png = png_of(9, 9, 8, 3, 1, true, index, {plte, trns});
    const PictureBytes png = small_png();
    const PictureBytes jpeg = encode_jpeg(photo_like(40, 30));
    const PictureBytes webp = webp_lossless(40, 30);
    const PictureBytes bmp = testing::encode_bmp24(photo_like(40, 30));

    PictureBytes huge_idat = concat({PNG_SIGNATURE, png_chunk("IHDR", png_ihdr(1, 1, 8, 6))});
    // A chunk header with no data behind it. Its length 0x80000000 is 2 GiB, so a decoder that
    // reserved the claimed size first would break the memory bound.
    huge_idat.insert(huge_idat.end(), {0x80, 0, 0, 0, 'I', 'D', 'A', 'T'});
    PictureBytes deep_idat = zlib_of(PictureBytes(100, 0));
    // Twelve data bytes fix the file's size: 8 for the signature, 25 for the header, 24 for the
    // data chunk and 12 for the end, 69 in all. The header claims 8192 * 8192 pixels of 8 bytes,
    // which is 512 MiB.
    deep_idat.resize(12);
    const PictureBytes deep_16 =
        concat({PNG_SIGNATURE, png_chunk("IHDR", png_ihdr(8192, 8192, 16, 6)),
                png_chunk("IDAT", deep_idat), png_chunk("IEND", {})});
    PictureBytes past_end = png;
    // Overwrites the length of the data chunk with 1 MiB, far more than this 40 x 30 file holds.
    put_be32(past_end, chunk_at(png, "IDAT"), 1u << 20);
    PictureBytes garbage_idat =
        concat({PNG_SIGNATURE, png_chunk("IHDR", png_ihdr(4, 4, 8, 2)),
                png_chunk("IDAT", PictureBytes(40, 0x5a)), png_chunk("IEND", {})});
    const PictureBytes text = png_chunk("tEXt", {'a', 0, 'b'});
    const PictureBytes noted = concat({PictureBytes(png.begin(), png.begin() + SECOND_CHUNK), text,
                                       PictureBytes(png.begin() + SECOND_CHUNK, png.end())});

    PictureBytes riff_long = webp;
    // The right value is the file size minus 8, so the full size claims eight bytes that are not
    // there.
    put_le32(riff_long, 4, std::uint32_t(webp.size()));
    PictureBytes chunk_long = webp;
    // Offset 16 holds the first chunk's length, after the 12-byte RIFF header and the 4-byte tag.
    // Set to the whole file's size, it reaches past the end.
    put_le32(chunk_long, 16, std::uint32_t(webp.size()));
    // Rows of 1000 pixels at three bytes would need 3000000 bytes, and only 64 are there.
    PictureBytes bmp_rows_short = bmp_header(1000, 1000, 24, 0, 64);
    PictureBytes bmp_offset_out = bmp_header(1, 1, 24, 0, 4);
    // Offset 10 says where the pixels start, here 1 GiB into a tiny file.
    put_le32(bmp_offset_out, 10, 1u << 30);

    // At 128 bytes a block, the 32 blocks take 4096 bytes; the constant allows 8192.
    const std::uint64_t progressive_store = 16 * 4 * 128;  // 40 x 30, 4:2:0: 20 + 2 * 6 blocks
    // A row gives name, bytes, width, height, target edge and allowance; one that stops after the
    // bytes expects a refusal. The scaled JPEG is decoded at 3/8: 400 becomes 150, and 300 becomes
    // 112.5, rounded up to 113.
    return {
        // Decoded, each within its picture's bound.
        {"png rgba", png, 40, 30},
        {"png 16-bit grey and alpha", png_of(33, 17, 16, 4, 2, false, grey_alpha_16), 33, 17},
        {"png palette, transparency, interlaced", palette_png, 9, 9},
        {"png with a text chunk", noted, 40, 30},
        {"png with a broken text chunk", with_bad_crc(noted, SECOND_CHUNK), 40, 30},
        {"png without its end chunk", cut(png, 1.0 - 12.0 / double(png.size())), 40, 30},
        {"jpeg baseline", jpeg, 40, 30},
        {"jpeg progressive", encode_jpeg(photo_like(40, 30), {.progressive = true}), 40, 30, 0,
         progressive_store},
        {"jpeg scaled to a target", encode_jpeg(photo_like(400, 300)), 150, 113, 150},
        {"webp lossless", webp, 40, 30},
        {"webp lossy", webp_lossy(40, 30), 40, 30},
        {"bmp 24-bit", bmp, 40, 30},
        {"bmp 8-bit palette, top down", bmp_palette_top_down(), 4, 2},
        {"bmp 32-bit bit fields", bmp_bitfields32(), 2, 1},
        // Refused before the picture is allocated.
        {"jpeg of 9 bytes", {0xff, 0xd8, 0xff, 0xc4, 0x01, 0x00, 0x00, 0x46, 0xbd}},
        {"jpeg with 16 huffman tables", jpeg_with_tables(16)},
        {"jpeg with an overfull huffman table", jpeg_with_tables(1, true)},
        {"jpeg progressive 8192 x 8192 in tiny scans", progressive_claiming(8192, 8192)},
        {"jpeg cut short", cut(jpeg, 0.6)},
        {"png claiming a 2 GiB data chunk", huge_idat},
        {"png 16-bit 8192 x 8192 in 69 bytes", deep_16},
        {"png header crc broken", with_bad_crc(png, 8)},
        {"png data crc broken", with_bad_crc(png, chunk_at(png, "IDAT"))},
        {"png without a header first",
         concat({PNG_SIGNATURE, text, PictureBytes(png.begin() + 8, png.end())})},
        {"png bit depth 3", png_of(4, 4, 3, 0, 1, false, index)},
        {"png width 0", concat({PNG_SIGNATURE, png_chunk("IHDR", png_ihdr(0, 4, 8, 2)),
                                PictureBytes(png.begin() + SECOND_CHUNK, png.end())})},
        {"png palette without PLTE", png_of(4, 4, 8, 3, 1, false, index)},
        {"png chunk past the end", past_end},
        {"png data not a stream", garbage_idat},
        {"png cut in its data", cut(png, 0.5)},
        {"webp riff longer than the file", riff_long},
        {"webp chunk longer than the riff", chunk_long},
        {"webp canvas 8192 x 8192 around 4 x 4", webp_claiming(8192, 8192)},
        {"webp cut short", cut(webp, 0.7)},
        {"bmp negative width", bmp_header(-5, 5, 24, 0, 64)},
        {"bmp height of int min",
         bmp_header(1, std::numeric_limits<std::int32_t>::min(), 24, 0, 64)},
        {"bmp 2^31 - 1 wide", bmp_header(0x7fffffff, 1, 24, 0, 64)},
        {"bmp 60000 x 60000", bmp_header(60000, 60000, 24, 0, 64)},
        {"bmp rows past the end", bmp_rows_short},
        {"bmp pixels past the end", bmp_offset_out},
        {"bmp palette of 1000", bmp_header(2, 2, 8, 0, 8, 1000)},
        {"bmp run-length coded", bmp_header(2, 2, 8, 1, 8, 4)},
        {"bmp cut short", cut(bmp, 0.5)},
    };
}

TEST(UntrustedImage, EveryFixtureIsRefusedOrDecodedWithinItsBound) {
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        UntrustedImageOptions options;
        options.target_edge = f.target;
        const Metered m = metered_decode(f.bytes, options);
        if (f.width == 0) {
            EXPECT_FALSE(m.result.ok());
            EXPECT_TRUE(m.result.image.empty());
        } else {
            // A failed decode ends the test here, since the size checks that follow would say
            // nothing about an image that was refused.
            ASSERT_TRUE(m.result.ok()) << int(m.result.error);
            EXPECT_EQ(m.result.image.width(), f.width);
            EXPECT_EQ(m.result.image.height(), f.height);
        }
        // Without a meter the report holds nothing to check, but the result above has still been
        // tested.
        if (!testing::alloc_meter_available()) continue;
        // A refusal comes before the picture is allocated: within the slack alone.
        const std::uint64_t bound = f.width == 0
                                        ? DECODE_SLACK_BYTES
                                        : decode_memory_bound(f.width, f.height) + f.allowance;
        // The peak limits what is held at one time, the next line the largest single request.
        EXPECT_LE(m.report.peak, bound);
        EXPECT_LE(m.report.largest, bound);
    }
}

TEST(UntrustedImage, PixelsComeOutAsTheFileHoldsThem) {
    const Image photo = photo_like(40, 30);
    // These three formats keep pixels exactly, so the whole images must be equal, not just close.
    EXPECT_EQ(decode_untrusted_image(encode_png(photo)).image, photo);
    EXPECT_EQ(decode_untrusted_image(testing::encode_bmp24(photo)).image, photo);
    // The helper encodes its own photo_like(40, 30), so this comparison relies on that function
    // giving the same picture for the same size.
    EXPECT_EQ(decode_untrusted_image(webp_lossless(40, 30)).image, photo);

    // 16-bit samples keep their high byte.
    const auto grey_alpha_16 = [](std::uint32_t x, std::uint32_t, int c) {
        return c == 0 ? x * 0x0701u : 0xabcdu;
    };
    // The largest sample is 32 * 0x0701 = 0xe020, which fits 16 bits, so no mask is needed here.
    const Image grey = decode_untrusted_image(png_of(33, 2, 16, 4, 2, false, grey_alpha_16)).image;
    ASSERT_EQ(grey.width(), 33);
    EXPECT_EQ(grey.pixel(5, 1), (Rgba8{0x23, 0x23, 0x23, 0xab}));  // 5 * 0x0701 = 0x2305
    // Palette entries, with the second one half transparent, through all seven passes.
    const auto index = [](std::uint32_t x, std::uint32_t y, int) { return (x + y) % 3; };
    const Image paletted =
        decode_untrusted_image(png_of(9, 9, 8, 3, 1, true, index,
                                      {png_chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}),
                                       png_chunk("tRNS", {255, 128})}))
            .image;
    ASSERT_EQ(paletted.width(), 9);
    EXPECT_EQ(paletted.pixel(0, 0), (Rgba8{255, 0, 0, 255}));
    // (5 + 5) % 3 = 1 picks green, whose alpha is 128. Below, (8 + 3) % 3 = 2 picks blue, which
    // has no tRNS entry and stays opaque. Both lie on odd rows, which only the last pass fills,
    // while (0, 0) comes from the first.
    EXPECT_EQ(paletted.pixel(5, 5), (Rgba8{0, 255, 0, 128}));
    EXPECT_EQ(paletted.pixel(8, 3), (Rgba8{0, 0, 255, 255}));

    const Image top_down = decode_untrusted_image(bmp_palette_top_down()).image;
    // The first stored row is the top one and starts with index 0, blue. Read from the bottom up,
    // this pixel would be index 3, white.
    EXPECT_EQ(top_down.pixel(0, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(top_down.pixel(3, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(top_down.pixel(1, 1), (Rgba8{255, 0, 0, 255}));
    const Image fields = decode_untrusted_image(bmp_bitfields32()).image;
    // Three masks and no alpha mask: opaque.
    EXPECT_EQ(fields.pixel(0, 0), (Rgba8{0x10, 0x20, 0x30, 0xff}));
    EXPECT_EQ(fields.pixel(1, 0), (Rgba8{0x40, 0x50, 0x60, 0xff}));
}

TEST(UntrustedImage, CapsHoldBeforeDecoding) {
    UntrustedImageOptions tight;
    tight.limits.max_file_bytes = 100;
    EXPECT_EQ(decode_untrusted_image(small_png(), tight).error, DecodeError::FileTooLarge);
    UntrustedImageOptions few;
    // One pixel fewer than the 1200 of each picture below, so even the smallest excess must be
    // refused in all four formats.
    few.limits.max_pixels = 40 * 30 - 1;
    for (const PictureBytes& bytes :
         {small_png(), encode_jpeg(photo_like(40, 30)), webp_lossless(40, 30),
          testing::encode_bmp24(photo_like(40, 30))}) {
        EXPECT_EQ(decode_untrusted_image(bytes, few).error, DecodeError::TooManyPixels);
    }
    EXPECT_EQ(decode_untrusted_image(PictureBytes{}).error, DecodeError::Empty);
    // Twenty equal letters match none of the four file signatures, which must give a different
    // error from no bytes at all.
    EXPECT_EQ(decode_untrusted_image(PictureBytes(20, 'x')).error, DecodeError::UnknownFormat);
}

// Block colours of a 4 x 2 grid of 8 px blocks; the first two mark the top corners.
constexpr Rgba8 RED = {255, 0, 0, 255}, GREEN = {0, 255, 0, 255};

// The coloured squares lie exactly on JPEG's 8 px block grid, so no block mixes two colours and
// compression leaves the corners nearly pure.
Image marked_blocks() {
    Image image = Image::blank(32, 16);
    image.fill({128, 128, 128, 255});
    image.fill_rect({0, 0, 8, 8}, RED);
    image.fill_rect({24, 0, 8, 8}, GREEN);
    return image;
}

bool near(Rgba8 a, Rgba8 b) {
    for (int i = 0; i < 4; ++i) {
        // Allows 24 in each channel, alpha included, for JPEG's losses: 231 still passes for 255,
        // while 230 does not.
        if (std::abs(int(a[std::size_t(i)]) - int(b[std::size_t(i)])) > 24) return false;
    }
    return true;
}

TEST(UntrustedImage, TheOrientationTagTurnsThePictureUpright) {
    enum Corner { TL, TR, BL, BR };
    // Tags 5 to 8 swap width and height. With tag 6 the picture turns a quarter clockwise, so the
    // stored top-left red is seen at the top right and the green at the bottom right.
    const struct {
        int tag;
        int w, h;
        Corner red, green;  // where the stored top-left and top-right blocks are seen
    } cases[] = {
        {1, 32, 16, TL, TR}, {2, 32, 16, TR, TL}, {3, 32, 16, BR, BL}, {4, 32, 16, BL, BR},
        {5, 16, 32, TL, BL}, {6, 16, 32, TR, BR}, {7, 16, 32, BR, TR}, {8, 16, 32, BL, TL},
    };
    // High quality and full chroma keep the red and green squares from bleeding into the grey,
    // which would upset the colour checks.
    const PictureBytes stored = encode_jpeg(marked_blocks(), {.quality = 100, .full_chroma = true});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const Image seen = decode_untrusted_image(testing::with_orientation(stored, c.tag)).image;
        ASSERT_EQ(seen.width(), c.w);
        ASSERT_EQ(seen.height(), c.h);
        const auto at = [&](Corner corner) {
            // Probes 3 px in from the corner, inside its 8 px block. At width 32 the right-hand
            // probe is x = 28, within the block from 24 to 32.
            return seen.pixel(corner == TL || corner == BL ? 3 : c.w - 4,
                              corner == TL || corner == TR ? 3 : c.h - 4);
        };
        EXPECT_TRUE(near(at(c.red), RED));
        EXPECT_TRUE(near(at(c.green), GREEN));
    }
    // A broken or unknown tag leaves the picture as stored.
    PictureBytes odd = testing::with_orientation(stored, 9);
    // Orientation values run from 1 to 8, so 9 is unknown. A width of 32 shows that the sides were
    // not swapped.
    EXPECT_EQ(decode_untrusted_image(odd).image.width(), 32);
}

TEST(UntrustedImage, ABigPhotoForASmallTargetNeverSitsInMemoryWhole) {
    const PictureBytes photo = encode_jpeg(photo_like(6000, 4000), {.quality = 85});
    UntrustedImageOptions options;
    // JPEG can be decoded at eighths of its size. One eighth gives a long edge of 750, too small
    // for 1500, so two eighths is the smallest step that reaches it.
    options.target_edge = 1500;
    const Metered m = metered_decode(testing::with_orientation(photo, 6), options);
    ASSERT_TRUE(m.result.ok());
    // 2/8 of 6000 x 4000 reaches 1500, turned upright.
    EXPECT_EQ(m.result.image.width(), 1000);
    EXPECT_EQ(m.result.image.height(), 1500);
    if (testing::alloc_meter_available()) {
        // The full picture at four bytes a pixel would take 96000000 bytes, more than twice this
        // limit of 41943040, while the scaled one takes 6000000. Decoding everything and shrinking
        // afterwards would therefore fail here.
        EXPECT_LT(m.report.peak, 40u << 20);
        EXPECT_LE(m.report.peak, decode_memory_bound(1000, 1500));
    }
}

}  // namespace
}  // namespace pt
