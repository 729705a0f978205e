#include "game/collections/import_pictures.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace pt {
namespace {

TEST(ImportPictures, TheLongestEdgeBecomesExactlyTheLimit) {
    struct Case {
        int w, h;
        ImageSize want;
    };
    const Case cases[] = {
        {3000, 2000, {1500, 1000}},
        {2147, 1000, {1500, 698}},  // doubles give 1499 x 698 here
        {1000, 2147, {698, 1500}},
        {1500, 900, {1500, 900}},
        {1501, 1501, {1500, 1500}},
        {100000, 1, {1500, 1}},  // never below one pixel
        {0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(limited_size(c.w, c.h), c.want);
    }
    // Every width from 1501 to 4000 keeps the longest edge at the limit.
    for (int w = 1501; w <= 4000; ++w) ASSERT_EQ(limited_size(w, 1000).width, 1500) << w;

    const Image big = limit_to_edge(Image::blank(3000, 2000));
    EXPECT_EQ(big.width(), 1500);
    EXPECT_EQ(big.height(), 1000);
}

TEST(ImportPictures, WhiteningKeepsOnlyTheAlpha) {
    Image image = Image::blank(3, 1);
    image.set_pixel(0, 0, {10, 20, 30, 40});
    image.set_pixel(1, 0, {200, 0, 99, 255});
    const Image white = whiten_image(image);
    EXPECT_EQ(white.pixel(0, 0), (Rgba8{255, 255, 255, 40}));
    EXPECT_EQ(white.pixel(1, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(white.pixel(2, 0), (Rgba8{255, 255, 255, 0}));
    EXPECT_EQ(image.pixel(0, 0), (Rgba8{10, 20, 30, 40}));  // the source is untouched
}

TEST(ImportPictures, TheSilhouetteResizeEqualsWhiteningTheFullResize) {
    // Colours and alphas that vary from pixel to pixel, with clear and solid patches.
    for (auto [w, h] : {std::pair{301, 211}, std::pair{90, 333}, std::pair{120, 80}}) {
        Image image = Image::blank(w, h);
        std::uint32_t seed = 7;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const auto a = std::uint8_t((x / 17 + y / 13) % 3 == 0 ? 0 : seed >> 24);
                image.set_pixel(x, y, {std::uint8_t(seed >> 8), std::uint8_t(seed >> 16), 9, a});
            }
        const Image slow = whiten_image(limit_to_edge(image, 150));
        const Image fast = limit_silhouette(image, 150);
        ASSERT_EQ(fast.width(), slow.width());
        ASSERT_EQ(fast.height(), slow.height());
        EXPECT_EQ(std::memcmp(fast.data(), slow.data(), fast.byte_size()), 0) << w << "x" << h;
    }
}

TEST(ImportPictures, TheVisiblePartFillsTheSlotCentred) {
    // A 340 x 130 shape in the top-left of a 500 x 300 picture.
    Image image = Image::blank(500, 300);
    image.fill_rect({0, 0, 340, 130}, {255, 255, 255, 255});
    const SlotFit fit = fit_to_slot(image);
    EXPECT_FLOAT_EQ(fit.scale, 0.5f);
    // Picture centre (250, 150), shape centre (170, 65): moved by (80, 85) x 0.5.
    EXPECT_FLOAT_EQ(fit.position.x, 40.0f);
    EXPECT_FLOAT_EQ(fit.position.y, 42.5f);

    const SlotFit none = fit_to_slot(Image::blank(40, 40));  // nothing visible
    EXPECT_FLOAT_EQ(none.scale, 1.0f);
    EXPECT_FLOAT_EQ(none.position.x, 0.0f);
    EXPECT_FLOAT_EQ(none.position.y, 0.0f);
}

}  // namespace
}  // namespace pt
