#include "engine/render/texture_stats.hpp"

#include <gtest/gtest.h>

#include "engine/render/texture.hpp"

namespace pt {
namespace {

// The counts long-play runs read: every kind of texture is counted while it lives, with its
// pixels as they are now.
TEST(TextureStats, CountLiveTexturesAndTheirPixels) {
    const TextureStats before = texture_stats();
    {
        TextureRef picture = Texture::create(Image::blank(4, 3));
        TextureRef target = Texture::create_gpu_only(10, 10);
        TextureRef empty = Texture::create(Image());
        EXPECT_EQ(texture_stats().live, before.live + 3);
        EXPECT_EQ(texture_stats().pixels, before.pixels + 12 + 100);
        picture->set_image(Image::blank(2, 2));
        target->set_image(Image::blank(5, 5));
        EXPECT_EQ(texture_stats().pixels, before.pixels + 4 + 25);
    }
    EXPECT_EQ(texture_stats().live, before.live);
    EXPECT_EQ(texture_stats().pixels, before.pixels);
}

}  // namespace
}  // namespace pt
