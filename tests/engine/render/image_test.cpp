/*
 * Pins down the pixel arithmetic of Image on small pictures: copying, finding and cropping the
 * used area, resizing with each filter, and halving. Expected values are exact wherever the result
 * can be worked out by hand. Filtered resizing must keep colour intact beside transparent pixels,
 * whereas halving is a plain mean per channel.
 */
#include <gtest/gtest.h>

#include "engine/render/image.hpp"

namespace pt {
namespace {

TEST(Image, CopyRectReplacesPixelsWithoutBlendingAndClipsAtEdges) {
    Image dst = Image::blank(8, 8);
    dst.fill({10, 20, 30, 255});
    Image src = Image::blank(4, 4);
    src.fill({200, 0, 0, 0});  // fully transparent, still copied as is
    src.set_pixel(3, 3, {1, 2, 3, 128});
    // Only the top left 2 x 2 of the source fits, so (7, 7) receives source pixel (1, 1).
    dst.copy_rect(src, src.rect(), 6, 6);
    EXPECT_EQ(dst.pixel(6, 6), (Rgba8{200, 0, 0, 0}));
    EXPECT_EQ(dst.pixel(7, 7), (Rgba8{200, 0, 0, 0}));
    EXPECT_EQ(dst.pixel(5, 5), (Rgba8{10, 20, 30, 255}));
    // Three rows and columns fall off the top left, so source pixel (3, 3) alone lands, on (0, 0).
    dst.copy_rect(src, src.rect(), -3, -3);
    EXPECT_EQ(dst.pixel(0, 0), (Rgba8{1, 2, 3, 128}));
    EXPECT_EQ(dst.pixel(1, 1), (Rgba8{10, 20, 30, 255}));
}

TEST(Image, UsedRectAndCrop) {
    Image img = Image::blank(10, 6);
    EXPECT_TRUE(img.used_rect().empty());
    // An alpha of 1 is enough for a pixel to count as used.
    img.set_pixel(2, 1, {0, 0, 0, 1});
    img.set_pixel(7, 4, {9, 9, 9, 255});
    // Both end pixels are included: 7 - 2 + 1 = 6 wide and 4 - 1 + 1 = 4 high.
    EXPECT_EQ(img.used_rect(), (RectI{2, 1, 6, 4}));
    Image c = img.cropped(img.used_rect());
    EXPECT_EQ(c.width(), 6);
    EXPECT_EQ(c.height(), 4);
    EXPECT_EQ(c.pixel(5, 3), (Rgba8{9, 9, 9, 255}));
    Image one = Image::blank(5, 5);
    one.set_pixel(4, 0, {1, 1, 1, 255});
    EXPECT_EQ(one.used_rect(), (RectI{4, 0, 1, 1}));
    // A rectangle wholly outside the picture gives an empty image.
    EXPECT_TRUE(img.cropped({20, 20, 5, 5}).empty());
}

TEST(Image, ResizeKeepsFlatColourAndNeverDarkensNextToTransparency) {
    Image img = Image::blank(64, 64);
    img.fill_rect({0, 0, 32, 64}, {250, 120, 10, 255});
    for (Image::Filter f : {Image::Filter::Bilinear, Image::Filter::Lanczos}) {
        // One size shrinks both sides; the other widens the picture while lowering it.
        for (auto [w, h] : {std::pair{16, 16}, std::pair{100, 37}}) {
            Image r = img.resized(w, h, f);
            ASSERT_EQ(r.width(), w);
            ASSERT_EQ(r.height(), h);
            EXPECT_EQ(r.pixel(1, h / 2), (Rgba8{250, 120, 10, 255}));
            EXPECT_EQ(r.pixel(w - 1, h / 2)[3], 0);
            // Edge pixels are partly transparent but keep the colour.
            for (int x = 0; x < w; ++x) {
                Rgba8 p = r.pixel(x, h / 2);
                // At very low alpha, 8-bit rounding leaves too little precision to judge the
                // colour.
                if (p[3] > 8) {
                    // Blending colour without regard to alpha would pull an evenly mixed edge
                    // pixel from 250 down to about 125.
                    EXPECT_GE(p[0], 246) << x;
                }
            }
        }
    }
}

TEST(Image, NearestTakesThePixelUnderEachCentreUnblended) {
    // An 8-pixel grid of a 512 picture reduced to 64: each cell is the pixel at its centre.
    Image img = Image::blank(512, 512);
    // Cells are 8 pixels wide, so this fills exactly cells (8, 16) and (9, 16).
    img.fill_rect({64, 128, 16, 8}, {10, 20, 30, 40});
    img.set_pixel(3, 3, {255, 0, 0, 255});  // off-centre of cell (0, 0): never sampled
    img.set_pixel(4, 4, {0, 255, 0, 255});  // the centre of cell (0, 0)
    const Image r = img.resized(64, 64, Image::Filter::Nearest);
    ASSERT_EQ(r.width(), 64);
    EXPECT_EQ(r.pixel(0, 0), (Rgba8{0, 255, 0, 255}));
    for (int x = 8; x < 10; ++x) EXPECT_EQ(r.pixel(x, 16), (Rgba8{10, 20, 30, 40})) << x;
    EXPECT_EQ(r.pixel(10, 16)[3], 0);
    EXPECT_EQ(r.pixel(8, 17)[3], 0);
    // Growing repeats pixels without blending.
    Image two = Image::blank(2, 1);
    two.set_pixel(1, 0, {9, 9, 9, 255});
    const Image grown = two.resized(6, 1, Image::Filter::Nearest);
    // Each source pixel is repeated three times: columns 0 to 2 come from the first, 3 to 5 from
    // the second.
    EXPECT_EQ(grown.pixel(2, 0)[3], 0);
    EXPECT_EQ(grown.pixel(3, 0), (Rgba8{9, 9, 9, 255}));
}

TEST(Image, HalfLevelAveragesBlocksAndBlendsAcrossOddSides) {
    // Even sides: the rounded mean of each 2 x 2 block.
    Image even = Image::blank(4, 2);
    even.set_pixel(0, 0, {255, 0, 0, 255});
    // Block (0, 0) sums to 256 in red and 257 in alpha, so both round to 64. Weighting red by
    // alpha would give about 253 instead.
    even.set_pixel(1, 1, {1, 0, 0, 2});
    even.fill_rect({2, 0, 2, 2}, {7, 8, 9, 10});
    const Image e = even.half_level();
    ASSERT_EQ(e.width(), 2);
    ASSERT_EQ(e.height(), 1);
    EXPECT_EQ(e.pixel(0, 0), (Rgba8{64, 0, 0, 64}));
    EXPECT_EQ(e.pixel(1, 0), (Rgba8{7, 8, 9, 10}));

    // Sizes round down to at least a pixel; an odd side blends around each target centre.
    struct Case {
        int w, h, out_w, out_h;
    };
    // Covers both sides odd, a single column, a single row, and one pixel, which stays one pixel.
    for (const Case c : {Case{5, 3, 2, 1}, Case{1, 6, 1, 3}, Case{3, 1, 1, 1}, Case{1, 1, 1, 1}}) {
        Image img = Image::blank(c.w, c.h);
        for (int x = 0; x < c.w; ++x)
            for (int y = 0; y < c.h; ++y) img.set_pixel(x, y, {std::uint8_t(x * 40), 0, 0, 255});
        const Image h = img.half_level();
        ASSERT_EQ(h.width(), c.out_w) << c.w << "x" << c.h;
        ASSERT_EQ(h.height(), c.out_h) << c.w << "x" << c.h;
        // Centres of 5 -> 2 fall at source 0.75 and 3.25; of 3 -> 1 on pixel 1.
        if (c.w == 5) {
            // Red is 40 per column, so source position 0.75 gives 30 and 3.25 gives 130.
            EXPECT_EQ(h.pixel(0, 0), (Rgba8{30, 0, 0, 255}));
            EXPECT_EQ(h.pixel(1, 0), (Rgba8{130, 0, 0, 255}));
        } else if (c.w == 3) {
            EXPECT_EQ(h.pixel(0, 0), (Rgba8{40, 0, 0, 255}));
        } else {
            // These pictures have one column, where red is 0.
            EXPECT_EQ(h.pixel(0, c.out_h - 1), (Rgba8{0, 0, 0, 255}));
        }
    }
    EXPECT_TRUE(Image().half_level().empty());
}

}  // namespace
}  // namespace pt
