/*
 * Checks the conversions between hex text, Color and HSV with tables of cases run in loops. Parsed
 * text is compared with byte values, colours are written in three hex forms, and HSV is checked in
 * both directions. The HSV test also relies on the hex writers, to label failures and to compare
 * colours at byte precision, so a broken writer makes it fail too.
 */
#include "engine/resources/colour.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using pt::Color;

TEST(Colour, ParsesSixOrEightDigitsInEitherCaseWithAnOptionalHash) {
    struct Case {
        const char* text;
        int r, g, b, a;  // bytes; r < 0 means "not a colour"
    };
    const Case cases[] = {
        {"fef3e9ff", 254, 243, 233, 255},
        {"bfbfbf80", 191, 191, 191, 128},
        {"FEF3E9", 254, 243, 233, 255},
        {"#fef3e9", 254, 243, 233, 255},
        {"#2F3350Ff", 47, 51, 80, 255},
        {"00000000", 0, 0, 0, 0},
        {"", -1, 0, 0, 0},
        {"#", -1, 0, 0, 0},
        {"fff", -1, 0, 0, 0},
        {"fef3e9f", -1, 0, 0, 0},
        {"fef3e9fff", -1, 0, 0, 0},
        {"##fef3e9", -1, 0, 0, 0},
        {"fef3eg", -1, 0, 0, 0},
        {" fef3e9", -1, 0, 0, 0},
        {"0xfef3e9", -1, 0, 0, 0},
        {"fef3e9\n", -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto colour = pt::parse_colour(c.text);
        if (c.r < 0) {
            EXPECT_FALSE(colour) << c.text;
            // A rejected text has no value to compare, so the loop must move on before the
            // dereference below.
            continue;
        }
        ASSERT_TRUE(colour) << c.text;
        // The expected channels are bytes over 255, so "80" as alpha means 128 / 255, about 0.502,
        // and not exactly 0.5.
        EXPECT_EQ(*colour, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f)) << c.text;
    }
}

TEST(Colour, WritesEightSixOrHashedDigits) {
    struct Case {
        Color colour;
        const char* hex8;
        const char* hex6;
        const char* hash;
    };
    // Channels round to the nearest byte: 0.25 * 255 = 63.75 gives 40, and 0.002 * 255 = 0.51
    // gives 01. Values out of range are clamped and NaN becomes 00. The hashed form drops alpha
    // only when it is really 1: 0.999 rounds to ff but is still written.
    const Case cases[] = {
        {Color(1, 1, 1, 1), "ffffffff", "ffffff", "#ffffff"},
        {Color(0, 0, 0, 0), "00000000", "000000", "#00000000"},
        {Color(0.5f, 0.25f, 0.75f, 0.5f), "8040bf80", "8040bf", "#8040bf80"},
        {Color(2.0f, -1.0f, NAN, 0.999f), "ff0000ff", "ff0000", "#ff0000ff"},
        {Color(0.998f, 0.002f, 0.5f, 1), "fe0180ff", "fe0180", "#fe0180"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pt::colour_to_hex8(c.colour), c.hex8);
        EXPECT_EQ(pt::colour_to_hex6(c.colour), c.hex6);
        EXPECT_EQ(pt::colour_to_hash(c.colour), c.hash);
    }
    // Every byte survives a read and a write.
    for (int byte = 0; byte < 256; ++byte) {
        static constexpr char HEX[] = "0123456789abcdef";
        // High digit first: byte 191 gives HEX[11] and HEX[15], "bf", and the whole text is
        // "bf00bfbf".
        const std::string two{HEX[byte >> 4], HEX[byte & 15]};
        const std::string text = two + "00" + two + two;
        EXPECT_EQ(pt::colour_to_hex8(*pt::parse_colour(text)), text);
    }
}

TEST(Colour, HsvConversionsGoBothWays) {
    struct Case {
        Color rgb;
        pt::Hsv hsv;
    };
    // Hue is a fraction of a full turn, so yellow is 1/6. For (1, 0, 0.6) red is the largest
    // channel and (0 - 0.6) / 6 = -0.1, which wraps to 0.9. Greys have no hue and must report 0
    // for both hue and saturation.
    const Case cases[] = {
        {Color(1, 0, 0), {0.0f, 1.0f, 1.0f}},
        {Color(1, 1, 0), {1.0f / 6, 1.0f, 1.0f}},
        {Color(0, 1, 0), {2.0f / 6, 1.0f, 1.0f}},
        {Color(0, 0, 1), {4.0f / 6, 1.0f, 1.0f}},
        {Color(1, 0, 0.6f), {0.9f, 1.0f, 1.0f}},
        {Color(0.5f, 0.25f, 0.25f), {0.0f, 0.5f, 0.5f}},
        {Color(0.25f, 0.25f, 0.25f), {0.0f, 0.0f, 0.25f}},
        {Color(1, 1, 1), {0.0f, 0.0f, 1.0f}},
        {Color(0, 0, 0), {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const pt::Hsv hsv = pt::rgb_to_hsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-6) << pt::colour_to_hex8(c.rgb);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-6) << pt::colour_to_hex8(c.rgb);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-6) << pt::colour_to_hex8(c.rgb);
        const Color back = pt::hsv_to_rgb(c.hsv, 0.5f);
        // The alpha argument 0.5 comes back as "80", since 127.5 rounds up to 128.
        EXPECT_EQ(pt::colour_to_hex8(back), pt::colour_to_hex6(c.rgb) + "80");
    }
    // Hue 1 is red again; a hue outside 0..1 wraps.
    EXPECT_EQ(pt::colour_to_hex6(pt::hsv_to_rgb({1.0f, 1.0f, 1.0f})), "ff0000");
    // -1/3 wraps to 2/3, the 4/6 listed for blue above.
    EXPECT_EQ(pt::colour_to_hex6(pt::hsv_to_rgb({-1.0f / 3, 1.0f, 1.0f})), "0000ff");
    // Round trip over a grid of colours.
    for (int r = 0; r <= 255; r += 17) {
        // The steps 17, 51 and 85 all divide 255, so each channel reaches both 0 and 255; the grid
        // has 16 * 6 * 4 = 384 colours.
        for (int g = 0; g <= 255; g += 51) {
            for (int b = 0; b <= 255; b += 85) {
                const Color rgb(r / 255.0f, g / 255.0f, b / 255.0f);
                const Color back = pt::hsv_to_rgb(pt::rgb_to_hsv(rgb));
                EXPECT_NEAR(back.r, rgb.r, 1e-5);
                EXPECT_NEAR(back.g, rgb.g, 1e-5);
                EXPECT_NEAR(back.b, rgb.b, 1e-5);
            }
        }
    }
}

}  // namespace
