/*
 * Encodes small generated pictures in memory and feeds them to the decoder, whole, with a
 * falsified header, or cut short. Lossless formats must give back every pixel, and refusals must
 * come with a specific error. A counter of started pixel decodes shows that oversize input is
 * turned away before the costly step.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <webp/encode.h>

#include <fstream>

#include "engine/render/image_codec.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

// Gives each pixel of the sizes used here its own value, so swapped axes or channels show up.
// Alpha drops by one per column, so losing it is noticed too.
Image pattern(int w, int h) {
    Image img = Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set_pixel(x, y,
                          {std::uint8_t(x * 20), std::uint8_t(y * 30), 77, std::uint8_t(255 - x)});
    return img;
}

// Callback for the stb writers, which may deliver a file in several pieces; ctx must point to a
// byte vector.
void append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    auto* p = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

TEST(ImageCodec, DecodesEveryFormatAndRoundTripsPng) {
    Image img = pattern(9, 7);
    std::vector<std::uint8_t> png = encode_png(img);
    ASSERT_FALSE(png.empty());
    DecodeResult back = decode_image(png);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.image, img);

    std::vector<std::uint8_t> bmp, jpg;
    stbi_write_bmp_to_func(append, &bmp, 9, 7, 4, img.data());
    stbi_write_jpg_to_func(append, &jpg, 9, 7, 4, img.data(), 95);
    std::uint8_t* webp_data = nullptr;
    std::size_t webp_size = WebPEncodeLosslessRGBA(img.data(), 9, 7, 9 * 4, &webp_data);
    // Copied out first, because the buffer belongs to libwebp and is released on the next line.
    std::vector<std::uint8_t> webp(webp_data, webp_data + webp_size);
    WebPFree(webp_data);
    struct Case {
        const char* name;
        std::vector<std::uint8_t>* bytes;
        ImageFormat format;
    } cases[] = {{"bmp", &bmp, ImageFormat::Bmp},
                 {"jpeg", &jpg, ImageFormat::Jpeg},
                 {"webp", &webp, ImageFormat::WebP}};
    // Only format and size are checked here, since JPEG is lossy and has no alpha.
    for (const Case& c : cases) {
        EXPECT_EQ(sniff_image_format(*c.bytes), c.format) << c.name;
        DecodeResult r = decode_image(*c.bytes);
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.image.width(), 9) << c.name;
        EXPECT_EQ(r.image.height(), 7) << c.name;
    }
    // Holds because no pixel has zero alpha; the encoder may change the colour of fully
    // transparent ones.
    EXPECT_EQ(decode_image(webp).image, img) << "lossless WebP keeps every pixel";
}

TEST(ImageCodec, OversizeHeaderIsRefusedBeforeAnyPixelIsDecoded) {
    std::vector<std::uint8_t> png = encode_png(pattern(2, 2));
    // Announce 60000 x 60000 in the header; the pixel data stays that of a 2 x 2 picture.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        // PNG stores numbers with the high byte first: 60000 becomes 0, 0, 234, 96.
        for (int i = 0; i < 4; ++i) png[at + i] = std::uint8_t(v >> (24 - 8 * i));
    };
    // Width and height follow the 8-byte signature and the first chunk's length and type, at
    // offsets 16 and 20.
    put32(16, 60000);
    put32(20, 60000);
    auto info = read_image_info(png);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 60000);

    std::uint64_t before = image_pixel_decodes_started();
    EXPECT_EQ(decode_image(png).error, DecodeError::TooManyPixels);
    DecodeLimits tight;
    tight.max_file_bytes = 16;
    EXPECT_EQ(decode_image(encode_png(pattern(2, 2)), tight).error, DecodeError::FileTooLarge);
    EXPECT_EQ(image_pixel_decodes_started(), before);

    testing::TempDir dir;
    auto file = dir.path() / "big.png";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    EXPECT_EQ(decode_image_file(file).error, DecodeError::TooManyPixels);
    // This file breaks both limits; the answer shows that its size in bytes is checked first.
    EXPECT_EQ(decode_image_file(file, tight).error, DecodeError::FileTooLarge);
    EXPECT_EQ(image_pixel_decodes_started(), before);
}

TEST(ImageCodec, BrokenInputGivesAnErrorNotAnImage) {
    std::vector<std::uint8_t> png = encode_png(pattern(4, 4));
    // The signature and header chunk take 33 bytes, so the header survives whole and the pixel
    // data is missing.
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + 40);
    std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(decode_image({}).error, DecodeError::Empty);
    EXPECT_EQ(decode_image(text).error, DecodeError::UnknownFormat);
    DecodeResult r = decode_image(cut);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.image.empty());
    EXPECT_EQ(decode_image_file("/nonexistent/x.png").error, DecodeError::Unreadable);
}

}  // namespace
}  // namespace pt
