/*
 * Checks how several mask images are packed into one texture and how the results are cached.
 * pack_shelves computes places from sizes alone; pack_for reads each sprite's image, copies it to
 * its place and returns the texture with one normalised rectangle per mask. MaskAtlas keeps two
 * caches, one of decoded images and one of finished atlases, and each is emptied when it reaches
 * its limit. Tests that count entries therefore start with a new MaskAtlas.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "game/figure/mask_atlas.hpp"

namespace pt {
namespace {

// Places are listed in the order of sizes, not in the order of packing, so a caller can match them
// by index.
struct PackCase {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
    int width, height;
    std::vector<RectI> places;
};

TEST(MaskAtlas, ShelfPackingPlacesTallestFirstInRowsOf2048) {
    // In the first case the heights sort to 700, 650, 600. The 1000 wide mask starts at x 0 and
    // the 500 wide one at 1002, after a gap of 2. The 900 wide one would end at 1504 + 900 = 2404,
    // past 2048, so it opens a row at y 702. The atlas measures 1502 by 702 + 600 = 1302.
    const std::vector<PackCase> cases = {
        {"three masks",
         {{900, 600}, {1000, 700}, {500, 650}},
         1502,
         1302,
         {{0, 702, 900, 600}, {0, 0, 1000, 700}, {1002, 0, 500, 650}}},
        {"wider than a row",
         {{2500, 100}, {100, 50}},
         2500,
         152,
         {{0, 0, 2500, 100}, {0, 102, 100, 50}}},
        {"two art canvases",
         {{1120, 1180}, {1120, 1180}},
         1120,
         2362,
         {{0, 0, 1120, 1180}, {0, 1182, 1120, 1180}}},
        {"nothing", {}, 0, 0, {}},
    };
    for (const PackCase& c : cases) {
        const ShelfPacking p = pack_shelves(c.sizes);
        EXPECT_EQ(p.width, c.width) << c.name;
        EXPECT_EQ(p.height, c.height) << c.name;
        EXPECT_EQ(p.places, c.places) << c.name;
    }
}

// Creates a new texture on every call, so two masks of equal size and colour still have different
// ids and cache keys.
std::unique_ptr<Sprite> mask_of(int w, int h, Rgba8 colour = {255, 255, 255, 255}) {
    auto s = std::make_unique<Sprite>("c1");
    Image img = Image::blank(w, h);
    img.fill(colour);
    s->set_texture(Texture::create(std::move(img)));
    return s;
}

TEST(MaskAtlas, RecordsCarryTheExampleRectanglesAndTheImagesPixelForPixel) {
    auto a = mask_of(900, 600, {255, 0, 0, 255});
    auto b = mask_of(1000, 700, {0, 255, 0, 128});
    auto c = mask_of(500, 650, {0, 0, 255, 10});
    MaskAtlas atlas;
    const MaskAtlasRecord r = atlas.pack_for({a.get(), b.get(), c.get()});
    ASSERT_FALSE(r.empty());
    ASSERT_EQ(r.rects.size(), 3u);
    // Rectangles are x, y, width and height as fractions of the atlas: the first mask's y of 702
    // becomes 702 / 1302.
    const auto near = [](const ParamVec4& got, ParamVec4 want) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
    };
    near(r.rects[0], {0, 702.f / 1302, 900.f / 1502, 600.f / 1302});
    near(r.rects[1], {0, 0, 1000.f / 1502, 700.f / 1302});
    near(r.rects[2], {1002.f / 1502, 0, 500.f / 1502, 650.f / 1302});
    const Image& img = r.tex->image();
    ASSERT_EQ(img.width(), 1502);
    ASSERT_EQ(img.height(), 1302);
    EXPECT_EQ(img.pixel(0, 702), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.pixel(999, 699), (Rgba8{0, 255, 0, 128})) << "copied, not blended";
    EXPECT_EQ(img.pixel(1002, 0), (Rgba8{0, 0, 255, 10}));
    EXPECT_EQ(img.pixel(1001, 10)[3], 0) << "the gutter stays transparent";
    EXPECT_EQ(img.pixel(10, 701)[3], 0);
}

TEST(MaskAtlas, TheKeyFollowsListOrderAndRepeatsAreServedFromTheCache) {
    auto a = mask_of(4, 4);
    auto b = mask_of(6, 2);
    MaskAtlas atlas;
    EXPECT_EQ(MaskAtlas::key_of({a.get(), b.get()}),
              std::to_string(a->texture()->id()) + ":" + std::to_string(b->texture()->id()) + ":");
    const MaskAtlasRecord ab = atlas.pack_for({a.get(), b.get()});
    const MaskAtlasRecord ba = atlas.pack_for({b.get(), a.get()});
    EXPECT_NE(ab.tex, ba.tex) << "another order is another atlas";
    EXPECT_EQ(atlas.pack_cache_size(), 2u);
    EXPECT_EQ(atlas.pack_for({a.get(), b.get()}).tex, ab.tex);
    // The repeated request returned the stored texture, so the build count stays at 2.
    EXPECT_EQ(atlas.atlases_built(), 2u);
    EXPECT_EQ(atlas.image_cache_size(), 2u) << "each texture decoded once";
}

TEST(MaskAtlas, TheFiftiethImageAndTheTenthAtlasEmptyTheirCaches) {
    MaskAtlas atlas;
    std::vector<std::unique_ptr<Sprite>> masks;
    for (int i = 0; i < 50; ++i) masks.push_back(mask_of(2, 2));
    for (int i = 0; i < 49; ++i) ASSERT_TRUE(atlas.image_of(*masks[std::size_t(i)]->texture()));
    EXPECT_EQ(atlas.image_cache_size(), 49u);
    ASSERT_TRUE(atlas.image_of(*masks[49]->texture()));
    // The fiftieth image clears the 49 held before it and is then stored itself, which leaves 1.
    EXPECT_EQ(atlas.image_cache_size(), 1u);

    // Pairing each mask with the last one gives ten different keys from just eleven images, so the
    // image limit isn't reached and the count reflects the atlas cache alone.
    MaskAtlas packs;
    for (int i = 0; i < 9; ++i)
        ASSERT_FALSE(packs.pack_for({masks[std::size_t(i)].get(), masks[49].get()}).empty());
    EXPECT_EQ(packs.pack_cache_size(), 9u);
    ASSERT_FALSE(packs.pack_for({masks[9].get(), masks[49].get()}).empty());
    EXPECT_EQ(packs.pack_cache_size(), 1u);
}

TEST(MaskAtlas, NoAtlasWithoutEveryImage) {
    auto a = mask_of(4, 4);
    auto bare = std::make_unique<Sprite>("c1");
    auto gpu = std::make_unique<Sprite>("c1");
    gpu->set_texture(Texture::create_gpu_only(4, 4));
    MaskAtlas atlas;
    EXPECT_TRUE(atlas.pack_for({a.get(), bare.get()}).empty()) << "a mask without texture";
    EXPECT_TRUE(atlas.pack_for({a.get(), gpu.get()}).empty()) << "pixels that cannot be read";
    // Because nothing is stored, a later call with the same masks tries again and can succeed once
    // their images are readable.
    EXPECT_EQ(atlas.pack_cache_size(), 0u) << "failures are not cached";
    EXPECT_FALSE(atlas.image_of(*gpu->texture()));
}

}  // namespace
}  // namespace pt
