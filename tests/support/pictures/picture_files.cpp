/*
 * Builds picture files in memory as byte vectors, without touching the disk. JPEGs go through
 * libjpeg, and an orientation tag can then be spliced into the finished bytes. PNG chunks and BMPs
 * are laid out by hand over the two little put functions, which overwrite bytes in place, so their
 * callers size the vector first. The PNG pieces are meant to be joined with concat, and photo_like
 * supplies repeatable pixels to encode.
 */
#include "tests/support/pictures/picture_files.hpp"

#include <zlib.h>

// jpeglib.h takes size_t and FILE as declared.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pt::testing {

PictureBytes encode_jpeg(const Image& image, const JpegOptions& options) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer itself and may replace it as it grows, so out and size are
    // final only after jpeg_finish_compress. The caller owns it, hence the copy and std::free
    // below.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    // jpeg_set_defaults gives the luma component factors of 2x2 against 1x1 for chroma; equal
    // factors keep chroma at full resolution. This has to follow the defaults, which would
    // overwrite it, and precede jpeg_start_compress.
    if (options.full_chroma) {
        for (int i = 0; i < cinfo.num_components; ++i) {
            cinfo.comp_info[i].h_samp_factor = 1;
            cinfo.comp_info[i].v_samp_factor = 1;
        }
    }
    if (options.progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = std::size_t(image.width()) * 4;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    PictureBytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

PictureBytes with_orientation(const PictureBytes& jpeg, int orientation) {
    // "Exif\0\0", a little-endian TIFF header, one IFD of one SHORT entry (0x0112).
    static constexpr std::uint8_t EXIF[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8,
                                            0,   0,   0,   1,   0, 0x12, 0x01, 3, 0, 1, 0,
                                            0,   0,   0,   0,   0, 0,    0,    0, 0, 0};
    // Marker and length take 4 bytes and EXIF 32, so the file grows by 36.
    constexpr std::size_t SEGMENT = 4 + sizeof EXIF;
    PictureBytes out(jpeg.size() + SEGMENT);
    std::memcpy(out.data(), jpeg.data(), 2);
    // The segment length counts its own two bytes but not the marker: 32 + 2 = 34.
    const std::uint8_t head[4] = {0xff, 0xe1, 0, std::uint8_t(sizeof EXIF + 2)};
    std::memcpy(out.data() + 2, head, 4);
    std::memcpy(out.data() + 6, EXIF, sizeof EXIF);
    // The tag's value sits 24 bytes into EXIF: 6 for the identifier, 8 for the TIFF header, 2 for
    // the entry count, then 8 for the entry's tag, type and count.
    out[6 + 24] = std::uint8_t(orientation);
    std::memcpy(out.data() + 2 + SEGMENT, jpeg.data() + 2, jpeg.size() - 2);
    return out;
}

// Lowest byte first: 0x0102 becomes 02 01 00 00. The vector must already reach at + 4.
void put_le32(PictureBytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

void put_be32(PictureBytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
}

// The type must hold at least four characters, as exactly four are copied. 13 bytes of data give a
// 25-byte chunk.
PictureBytes png_chunk(std::string_view type, const PictureBytes& data) {
    PictureBytes out(8);
    put_be32(out, 0, std::uint32_t(data.size()));
    std::memcpy(out.data() + 4, type.data(), 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC starts at offset 4 because PNG leaves the length field out of it.
    uLong crc = crc32(0, out.data() + 4, uInt(4 + data.size()));
    out.resize(out.size() + 4);
    put_be32(out, out.size() - 4, std::uint32_t(crc));
    return out;
}

PictureBytes png_ihdr(std::uint32_t width, std::uint32_t height, int bit_depth, int colour_type,
                      bool interlaced) {
    PictureBytes data(13);
    put_be32(data, 0, width);
    put_be32(data, 4, height);
    // Bytes 10 and 11, the compression and filter methods, stay 0, the only value PNG defines for
    // them.
    data[8] = std::uint8_t(bit_depth);
    data[9] = std::uint8_t(colour_type);
    data[12] = interlaced ? 1 : 0;
    return data;
}

PictureBytes concat(std::initializer_list<PictureBytes> parts) {
    PictureBytes out;
    for (const PictureBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

PictureBytes encode_bmp24(const Image& image) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels need 15 bytes and take 16.
    const std::size_t stride = (std::size_t(image.width()) * 3 + 3) / 4 * 4;
    PictureBytes b(54 + stride * std::size_t(image.height()));
    b[0] = 'B', b[1] = 'M';
    put_le32(b, 2, std::uint32_t(b.size()));
    put_le32(b, 10, 54);
    put_le32(b, 14, 40);
    put_le32(b, 18, std::uint32_t(image.width()));
    put_le32(b, 22, std::uint32_t(image.height()));
    b[26] = 1, b[28] = 24;
    for (int y = 0; y < image.height(); ++y) {
        // Rows are stored bottom first, so y = 0 lands in the last one.
        std::uint8_t* row = b.data() + 54 + stride * std::size_t(image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            const Rgba8 p = image.pixel(x, y);
            row[x * 3] = p[2], row[x * 3 + 1] = p[1], row[x * 3 + 2] = p[0];
        }
    }
    return b;
}

Image photo_like(int width, int height, std::uint32_t seed) {
    Image image = Image::blank(width, height);
    std::uint32_t state = seed;
    std::uint8_t* p = image.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 4) {
            state = state * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the noise runs from -8 to 7.
            const int noise = int(state >> 28) - 8;
            // Without the clamp, noise at the dark or bright edge would wrap in the byte: -3 would
            // become 253.
            p[0] = std::uint8_t(std::clamp(x * 255 / width + noise, 0, 255));
            p[1] = std::uint8_t(std::clamp(y * 255 / height + noise, 0, 255));
            p[2] = std::uint8_t(std::clamp(128 + noise * 2, 0, 255));
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace pt::testing
