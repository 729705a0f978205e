#pragma once

// Picture files made by the tests: JPEGs written with libjpeg (baseline or progressive, with an
// optional orientation tag), PNG chunks with their CRCs, and small BMPs laid out by hand.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.hpp"

namespace pt::testing {

using PictureBytes = std::vector<std::uint8_t>;

struct JpegOptions {
    int quality = 90;
    bool progressive = false;
    bool full_chroma = false;  // 4:4:4 instead of 4:2:0
};

// The picture as a JFIF JPEG; alpha is dropped.
PictureBytes encode_jpeg(const Image& image, const JpegOptions& options = {});
// The JPEG with an Exif block holding the orientation tag, right after its start marker.
PictureBytes with_orientation(const PictureBytes& jpeg, int orientation);

// One PNG chunk: length, type, data and the CRC of type and data.
PictureBytes png_chunk(std::string_view type, const PictureBytes& data);
// The 13 bytes of an IHDR chunk's data.
PictureBytes png_ihdr(std::uint32_t width, std::uint32_t height, int bit_depth, int colour_type,
                      bool interlaced = false);
inline const PictureBytes PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

PictureBytes concat(std::initializer_list<PictureBytes> parts);
void put_le32(PictureBytes& bytes, std::size_t at, std::uint32_t value);
void put_be32(PictureBytes& bytes, std::size_t at, std::uint32_t value);

// A bottom-up 24-bit BMP with a 40-byte header.
PictureBytes encode_bmp24(const Image& image);

// Deterministic noise over a smooth gradient: compresses about as well as a photo does.
Image photo_like(int width, int height, std::uint32_t seed = 1);

}  // namespace pt::testing
