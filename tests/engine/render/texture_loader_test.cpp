/*
 * Checks the contract of two texture loaders: a request makes a path pending, it ends as loaded or
 * failed, and fetch hands over the texture and closes the request. The fake loader is stepped by
 * hand with complete, fail and set_progress, while the threaded one reads real files from a
 * temporary directory and is waited for with wait_idle. A last test checks that texture ids stay
 * unique.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/render/image_codec.hpp"
#include "engine/render/texture_loader.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

Image small(int w, int h) {
    Image img = Image::blank(w, h);
    img.fill({1, 2, 3, 255});
    return img;
}

TEST(FakeTextureLoader, RequestStatusProgressFetch) {
    FakeTextureLoader loader;
    loader.add_file("sprites/a.png", small(3, 2));
    // Adding a file only makes it available; until a request is made the path has no status.
    EXPECT_EQ(loader.status("sprites/a.png"), LoadStatus::Invalid);
    EXPECT_TRUE(loader.request("sprites/a.png"));
    // Repeating a pending request still counts as success, so callers need not check first, but it
    // leaves a single entry.
    EXPECT_TRUE(loader.request("sprites/a.png"));
    EXPECT_EQ(loader.requests().size(), 1u) << "a pending path is not requested twice";
    EXPECT_FALSE(loader.request("../outside.png"));
    EXPECT_EQ(loader.status("sprites/a.png"), LoadStatus::InProgress);
    EXPECT_EQ(loader.fetch("sprites/a.png"), nullptr) << "nothing to fetch while loading";
    loader.set_progress("sprites/a.png", 0.4f);
    EXPECT_FLOAT_EQ(loader.progress("sprites/a.png"), 0.4f);
    EXPECT_FALSE(loader.is_cached("sprites/a.png"));

    ASSERT_TRUE(loader.complete("sprites/a.png"));
    EXPECT_EQ(loader.status("sprites/a.png"), LoadStatus::Loaded);
    EXPECT_FLOAT_EQ(loader.progress("sprites/a.png"), 1.0f);
    TextureRef t = loader.fetch("sprites/a.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(loader.status("sprites/a.png"), LoadStatus::Invalid) << "fetch ends the request";
    EXPECT_TRUE(loader.is_cached("sprites/a.png"));
    EXPECT_EQ(loader.load_now("sprites/a.png"), t) << "load_now serves the cache";
    // The texture returned by load_now above was a temporary, so this drops the last reference
    // held here, and the path then stops counting as cached.
    t.reset();
    EXPECT_FALSE(loader.is_cached("sprites/a.png")) << "the cache keeps no texture alive";
}

TEST(FakeTextureLoader, FailuresAndMissingFiles) {
    FakeTextureLoader loader;
    loader.add_file("x.png", small(1, 1));
    loader.request("x.png");
    loader.request("missing.png");
    EXPECT_EQ(loader.pending(), (std::vector<std::string>{"x.png", "missing.png"}));
    EXPECT_TRUE(loader.fail("x.png"));
    EXPECT_FALSE(loader.fail("x.png")) << "already finished";
    // Finishes what is still pending. No file was added as missing.png, so it ends as failed,
    // while x.png keeps the failure set above.
    loader.complete_all();
    EXPECT_EQ(loader.status("x.png"), LoadStatus::Failed);
    EXPECT_EQ(loader.status("missing.png"), LoadStatus::Failed);
    EXPECT_EQ(loader.fetch("missing.png"), nullptr);
    EXPECT_TRUE(loader.exists("x.png"));
    EXPECT_FALSE(loader.exists("missing.png"));
    EXPECT_EQ(loader.load_now("missing.png"), nullptr);
}

TEST(ThreadedTextureLoader, DecodesOnWorkersAndHandsTexturesToTheMainThread) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sprites");
    // Widths run from 1 to 20, one for each file, so the width of a fetched texture tells whether
    // it belongs to its path.
    for (int i = 0; i < 20; ++i) {
        auto png = encode_png(small(i + 1, 2));
        std::ofstream(dir.path() / "sprites" / (std::to_string(i) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    std::ofstream(dir.path() / "sprites" / "bad.png") << "not a picture";
    // Declared after dir, the loader is destroyed first, so the directory outlives it.
    ThreadedTextureLoader loader(dir.path(), 4);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(loader.request("sprites/" + std::to_string(i) + ".png"));
    EXPECT_TRUE(loader.request("sprites/bad.png"));
    // An absent or undecodable file is accepted here and fails later, during loading. A path that
    // leaves the root is refused at the request itself.
    EXPECT_TRUE(loader.request("sprites/none.png"));
    EXPECT_FALSE(loader.request("../escape.png"));
    EXPECT_FALSE(loader.request("/etc/passwd"));
    // Without this wait the status checks below could run while files are still being decoded.
    loader.wait_idle();
    for (int i = 0; i < 20; ++i) {
        std::string p = "sprites/" + std::to_string(i) + ".png";
        ASSERT_EQ(loader.status(p), LoadStatus::Loaded) << p;
        TextureRef t = loader.fetch(p);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), i + 1);
    }
    EXPECT_EQ(loader.status("sprites/bad.png"), LoadStatus::Failed);
    EXPECT_EQ(loader.status("sprites/none.png"), LoadStatus::Failed);
    EXPECT_TRUE(loader.exists("sprites/3.png"));
    EXPECT_FALSE(loader.exists("sprites/none.png"));
    EXPECT_FALSE(loader.exists("../x"));
    // The texture fetched in the loop has gone out of scope, so this loads the file again. Keeping
    // now alive is what lets the next two checks find it in the cache.
    TextureRef now = loader.load_now("sprites/5.png");
    ASSERT_TRUE(now);
    EXPECT_TRUE(loader.is_cached("sprites/5.png"));
    EXPECT_EQ(loader.load_now("sprites/5.png"), now);
    EXPECT_EQ(loader.load_now("sprites/bad.png"), nullptr);
}

TEST(Texture, IdsAreNeverReused) {
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 10000; ++i) {
        // The texture dies at the end of each round, so an id derived from its address or from a
        // recycled GL name could come back within the 10000 rounds.
        TextureRef t = Texture::create(Image::blank(1, 1));
        EXPECT_NE(t->id(), 0u);
        ASSERT_TRUE(seen.insert(t->id()).second) << "id " << t->id() << " came back";
    }
}

}  // namespace
}  // namespace pt
