/*
 * Checks how the art cache reads banks, loose files and the crop table, using small folders
 * written for each test. Thumbnails come from thumbs.bank, full-size art from loose files and
 * sprites.bank, and crop rectangles from data/sprite_rects.json. A test normally writes its files
 * first and then builds an AssetCache on the folder, because some failures are remembered for the
 * life of the cache. Picture sizes act as identity: the width or height of a result tells which
 * blob or file it was decoded from. LogCapture collects the warnings, whose text and number are
 * part of what is checked.
 */
#include "game/assets/asset_cache.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/game/assets/art_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

using testing::BankBuilder;
using testing::Bytes;
using testing::png_of;
using testing::TempDir;
using testing::webp_of;
using testing::write_file;

// The warnings are compared as whole strings, so a change of wording in the cache must be repeated
// here.
constexpr const char* MISSING_THUMBS =
    "AssetCache: thumbs.bank missing - grid falls back to full-res textures.";
constexpr const char* UNREADABLE_THUMBS = "AssetCache: thumbs.bank header unreadable.";
constexpr const char* UNREADABLE_SPRITES = "AssetCache: sprites.bank header unreadable.";

// This is the plain path form, without "data:", which is also the form the recency list is
// compared with.
std::string key(int i) {
    return "sprites/p" + std::to_string(i) + "_c1.png";
}

// n entries of distinct 1 x (i + 1) pictures, in order.
BankBuilder numbered_bank(int n) {
    BankBuilder bank;
    // The order of insertion matters to the warm-up tests: with a limit of 240, key(239) is the
    // last one warmed and key(240) is left out.
    for (int i = 0; i < n; ++i) bank.add(key(i), png_of(1, i + 1));
    return bank;
}

// Gives each test its own temporary folder and writes the files under the names the cache looks
// for below its root.
class AssetCacheTest : public ::testing::Test {
protected:
    std::filesystem::path root() const { return _dir.path(); }
    void write_thumbs(const BankBuilder& bank, std::size_t padding = 0) {
        bank.write(root() / "thumbs.bank", padding);
    }
    void write_sprites(const BankBuilder& bank) { bank.write(root() / "sprites.bank"); }
    // The text is written as it stands, so a test can also supply a table that is not valid JSON.
    void write_rects(const std::string& text) {
        write_file(root() / "data/sprite_rects.json", text);
    }

    TempDir _dir;
};

// ---- bank layout ----

TEST_F(AssetCacheTest, BlobOffsetsCountFromTheFirstByteAfterTheIndex) {
    // The second picture's "o" is the first blob's length; the index has trailing blanks that
    // are part of its length, so the base is 8 + L, not 8 + the JSON's own length.
    BankBuilder bank;
    // "f" comes back through used_rect and "c" through canvas_size.
    bank.add("sprites/a_c1.png", png_of(3, 5), {{"f", {10, 20, 30, 40}}, {"c", {1120, 1180}}});
    bank.add("sprites/b_c1.png", webp_of(7, 2));
    bank.add("data:sprites/c_c1.png", png_of(1, 1));
    write_thumbs(bank, /*padding=*/37);

    AssetCache cache(root());
    ASSERT_TRUE(cache.load_bank_header());
    const std::optional<Image> a = cache.thumb_image("sprites/a_c1.png");
    const std::optional<Image> b = cache.thumb_image("sprites/b_c1.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->height(), 5);
    EXPECT_EQ(b->width(), 7);  // RIFF signature: went to the WebP decoder
    EXPECT_EQ(b->height(), 2);
    EXPECT_EQ(cache.used_rect("sprites/a_c1.png"), (RectI{10, 20, 30, 40}));
    EXPECT_EQ(cache.canvas_size("sprites/a_c1.png"), (CanvasSize{1120, 1180}));
    // The stored "data:" form names the same file, in the index and in a query.
    EXPECT_TRUE(cache.has_entry("data:sprites/a_c1.png"));
    EXPECT_TRUE(cache.has_entry("sprites/c_c1.png"));
    EXPECT_TRUE(cache.has_entry("data:sprites/c_c1.png"));
    EXPECT_EQ(cache.thumb_cache().size(), 0u);  // thumb_image never caches
}

// The entries fail at different stages: the first three added after "good" cannot be decoded, and
// the raw ones have missing, out-of-range or wrongly typed fields. "good" shares the bank with
// them and must still load, so one bad entry may not spoil the rest.
TEST_F(AssetCacheTest, BadEntriesGiveNoThumbnailAndCacheNothing) {
    const Bytes good = png_of(2, 2);
    const Bytes garbage(40, 0x55);
    const Bytes riff_garbage = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Bytes png_head = png_of(2, 2);
    png_head.resize(11);  // a PNG signature, but under 12 bytes
    BankBuilder bank;
    bank.add("good", good);
    bank.add("short", png_head);
    bank.add("garbage", garbage);
    bank.add("riff_garbage", riff_garbage);
    // Taken after the last add; raw entries append no bytes, so this stays the true size of the
    // blob area.
    const std::uint64_t end = bank.blob_bytes();
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    bank.raw("no_o", {{"l", good.size()}});
    bank.raw("no_l", {{"o", 0}});
    // This offset is out of range by itself, while the next entry starts at a valid offset and is
    // one byte too long.
    bank.raw("o_past_end", {{"o", end + 1}, {"l", 1}});
    bank.raw("l_past_end", {{"o", 0}, {"l", end + 1}});
    // In 64 bits this offset plus 2 wraps round to 1, which would pass a check that only compares
    // the sum with the size of the blob area.
    bank.raw("wraps", {{"o", huge}, {"l", 2}});
    bank.raw("huge_l", {{"o", 0}, {"l", huge}});
    bank.raw("negative", {{"o", -1}, {"l", good.size()}});
    bank.raw("fraction", {{"o", 0.5}, {"l", good.size()}});
    bank.raw("text", {{"o", "0"}, {"l", good.size()}});
    // The two numbers would make a usable offset and length, but an entry has to be an object with
    // named fields.
    bank.raw("not_object", Json::array({0, 4}));
    write_thumbs(bank);

    AssetCache cache(root());
    for (const char* path :
         {"short", "garbage", "riff_garbage", "no_o", "no_l", "o_past_end", "l_past_end", "wraps",
          "huge_l", "negative", "fraction", "text", "not_object", "absent"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(cache.thumb_texture(path), nullptr);
        EXPECT_FALSE(cache.thumb_image(path).has_value());
    }
    EXPECT_EQ(cache.thumb_cache().size(), 0u);
    // has_entry answers from the index alone: a listed key counts even when its fields cannot give
    // a picture.
    EXPECT_TRUE(cache.has_entry("no_o"));
    EXPECT_NE(cache.thumb_texture("good"), nullptr);
    EXPECT_EQ(cache.thumb_cache().size(), 1u);
}

TEST_F(AssetCacheTest, MalformedRectanglesReadAsEmpty) {
    BankBuilder bank;
    const Bytes blob = png_of(1, 1);
    // Both lists have the wrong length: "f" needs four numbers and "c" exactly two.
    bank.add("three", blob, {{"f", {1, 2, 3}}, {"c", {1, 2, 3}}});
    bank.add("text", blob, {{"f", {1, 2, "3", 4}}, {"c", "1120x1180"}});
    // Reals are cut towards zero, not rounded or floored: 1.9 gives 1, 590.7 gives 590, and -4.2
    // gives -4 where flooring would give -5.
    bank.add("reals", blob, {{"f", {1.9, 2.0, 3.5, -4.2}}, {"c", {560.0, 590.7}}});
    // The list inside "f" spoils the whole rectangle but leaves "c" readable. The second "f",
    // buried under "x", must not be taken for the entry's own.
    bank.add("nested", blob,
             {{"f", {Json::array({1}), 2, 3, 4}},
              {"c", {1, 2}},
              {"x", {{"y", Json::array({1, {{"f", {9, 9, 9, 9}}}})}}}});
    // A value that is no object is still listed as an entry; it just has no thumbnail.
    bank.raw("scalar", "abc");
    write_thumbs(bank);
    AssetCache cache(root());
    EXPECT_EQ(cache.used_rect("three"), RectI{});
    EXPECT_EQ(cache.canvas_size("three"), CanvasSize{});
    EXPECT_EQ(cache.used_rect("text"), RectI{});
    EXPECT_EQ(cache.canvas_size("text"), CanvasSize{});
    EXPECT_EQ(cache.used_rect("reals"), (RectI{1, 2, 3, -4}));
    EXPECT_EQ(cache.canvas_size("reals"), (CanvasSize{560, 590}));
    EXPECT_EQ(cache.used_rect("absent"), RectI{});
    // Unknown members may nest anything; they change nothing.
    EXPECT_EQ(cache.used_rect("nested"), RectI{});
    EXPECT_EQ(cache.canvas_size("nested"), (CanvasSize{1, 2}));
    EXPECT_NE(cache.thumb_texture("nested"), nullptr);
    EXPECT_TRUE(cache.has_entry("scalar"));
    EXPECT_EQ(cache.thumb_texture("scalar"), nullptr);
}

TEST_F(AssetCacheTest, LaterDuplicatesWin) {
    // BankBuilder keeps one value for each key, so an index with repeated keys has to be put
    // together as text.
    const Bytes small = png_of(1, 1);
    const Bytes wide = png_of(6, 1);
    const std::string blobs(small.begin(), small.end());
    // The first "k" is replaced whole by the second; inside it the second "l" and "f" win.
    const std::string first = R"({"o":0,"l":1,"l":)" + std::to_string(small.size()) + "}";
    // The blob area is `small` followed by `wide`, so this offset is the first byte of `wide`, and
    // a width of 6 proves that the second entry was used.
    const std::string second = R"({"o":)" + std::to_string(small.size()) + R"(,"l":)" +
                               std::to_string(wide.size()) +
                               R"(,"f":[1,2,3,4],"f":{"a":[1,2,3,4]},"c":[5,6]})";
    const std::string index = R"({"k":)" + first + R"(,"other":{},"k":)" + second + "}";
    write_file(root() / "thumbs.bank",
               BankBuilder::frame(index) + blobs + std::string(wide.begin(), wide.end()));
    AssetCache cache(root());
    ASSERT_TRUE(cache.load_bank_header());
    const TextureRef k = cache.thumb_texture("k");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->width(), 6);
    EXPECT_EQ(cache.used_rect("k"), RectI{});  // the last "f" was no list
    EXPECT_EQ(cache.canvas_size("k"), (CanvasSize{5, 6}));
    // The index text has three members but only two distinct keys, and the count is of distinct
    // keys.
    EXPECT_EQ(cache.warm_begin(), 2);  // "k" keeps its first place
}

TEST(ArtBankKeys, EveryListedKeyIsFoundUnderItsListedName) {
    // Index key -> the name keys() lists; each listed name, and the stored "data:" form of it,
    // finds the entry.
    const struct {
        std::string index_key;
        std::string listed;
    } cases[] = {
        {"sprites/a_c1.png", "sprites/a_c1.png"},
        {"data:sprites/b_c1.png", "sprites/b_c1.png"},
        {"data:data:sprites/c_c1.png", "data:sprites/c_c1.png"},
        {"data:", ""},
        {"user:custom_assets/x/asset_c1.png", "user:custom_assets/x/asset_c1.png"},
    };
    TempDir dir;
    BankBuilder bank;
    for (const auto& c : cases) bank.add(c.index_key, png_of(1, 1));
    bank.write(dir.path() / "thumbs.bank");
    ArtBank loaded;
    ASSERT_EQ(loaded.load(dir.path() / "thumbs.bank"), ArtBank::LoadResult::Loaded);
    std::vector<std::string> listed;
    for (const auto& c : cases) listed.push_back(c.listed);
    // Comparing whole lists checks the order as well as the names. Just one leading "data:" is
    // taken off, so a doubled prefix keeps its second one, a bare "data:" is listed as an empty
    // name, and "user:" is left alone.
    EXPECT_EQ(loaded.keys(), listed);
    for (const std::string& name : loaded.keys()) {
        EXPECT_TRUE(loaded.holds(name)) << name;
        // For the listed name "data:sprites/c_c1.png" this asks for the doubled form, which is the
        // key as stored.
        EXPECT_TRUE(loaded.holds("data:" + name)) << name;
    }
    // The twice-prefixed key is its own entry: the plain path names nothing.
    EXPECT_FALSE(loaded.holds("sprites/c_c1.png"));
}

TEST(ArtBankKeys, AnIndexHoldingAZeroByteOrTrailingTextIsUnreadable) {
    TempDir dir;
    // The explicit lengths 11 and 19 carry the zero byte into the string. Without them the text
    // would end at that byte, and the first case would shrink to "{}", a readable index.
    for (const std::string& index : {std::string("{}\0{\"a\":{}}", 11), std::string("{} x"),
                                     std::string("{\"a\":{\"o\":0,\"\0\":1}}", 19)}) {
        write_file(dir.path() / "thumbs.bank", BankBuilder::frame(index));
        ArtBank bank;
        EXPECT_EQ(bank.load(dir.path() / "thumbs.bank"), ArtBank::LoadResult::Unreadable)
            << ::testing::PrintToString(index);
    }
    // Blanks are the one thing allowed after the closing brace: space, tab, carriage return and
    // line feed.
    write_file(dir.path() / "thumbs.bank", BankBuilder::frame("{} \t\r\n"));
    ArtBank bank;
    EXPECT_EQ(bank.load(dir.path() / "thumbs.bank"), ArtBank::LoadResult::Loaded);
}

// ---- header failures and their warnings ----

TEST_F(AssetCacheTest, MissingThumbnailBankWarnsOncePerRun) {
    LogCapture log;
    AssetCache cache(root());
    EXPECT_FALSE(cache.load_bank_header());
    EXPECT_FALSE(cache.load_bank_header());
    EXPECT_EQ(cache.warm_begin(), 0);
    EXPECT_EQ(cache.warm_step(20), 0);
    EXPECT_FALSE(cache.has_entry("sprites/a_c1.png"));
    // All the calls above share this single warning.
    EXPECT_EQ(log.warnings(), std::vector<std::string>{MISSING_THUMBS});

    // Nothing but the warning is remembered: a bank that appears later is read.
    write_thumbs(numbered_bank(3));
    EXPECT_TRUE(cache.load_bank_header());
    EXPECT_EQ(cache.warm_begin(), 3);
    EXPECT_EQ(log.warnings().size(), 1u);
}

TEST_F(AssetCacheTest, UnreadableThumbnailIndexWarnsAtEveryCall) {
    // Adding the 8 bytes of the length field to the largest length wraps round to 7, so that case
    // catches a range check done on the sum. The last case is well-formed JSON whose 200 nested
    // lists are too deep to be accepted; an entry that is merely a list does not make a bank
    // unreadable.
    const std::string cases[] = {
        std::string("\x05\x00\x00", 3),         // length field cut short
        BankBuilder::length_field(100) + "{}",  // length past the end
        BankBuilder::length_field(std::numeric_limits<std::uint64_t>::max()) + "{}",
        BankBuilder::frame("[1,2,3]"),              // not an object
        BankBuilder::frame(R"({"a":{"o":0,"l":)"),  // truncated index
        BankBuilder::frame("{\"\xff\":{}}"),        // not UTF-8
        BankBuilder::frame("{\"a\":" + std::string(200, '[') + std::string(200, ']') + "}"),
    };
    for (const std::string& file : cases) {
        // The text is escaped because some cases hold unprintable bytes, and cut to 24 because the
        // nested one is over 400 characters long.
        SCOPED_TRACE(::testing::PrintToString(file.substr(0, 24)));
        write_file(root() / "thumbs.bank", file);
        // A new log and a new cache for each case keep the warning counts apart.
        LogCapture log;
        AssetCache cache(root());
        EXPECT_FALSE(cache.load_bank_header());
        EXPECT_FALSE(cache.load_bank_header());
        EXPECT_EQ(cache.warm_begin(), 0);
        // An unreadable bank is reported again each time, unlike a missing one. Four warnings are
        // expected although three calls follow the constructor.
        EXPECT_EQ(log.warnings(), std::vector<std::string>(4, UNREADABLE_THUMBS));
    }
}

TEST_F(AssetCacheTest, SpriteBankFailureIsRememberedForTheRun) {
    // Both blocks below use this loose file, to show that a failed sprite bank does not stop loose
    // art from being found.
    write_file(root() / "sprites/loose_c1.png", png_of(2, 3));
    {
        // Missing: silent, and the loose files still answer.
        LogCapture log;
        AssetCache cache(root());
        EXPECT_TRUE(cache.art_exists("sprites/loose_c1.png"));
        EXPECT_FALSE(cache.art_exists("sprites/banked_c1.png"));
        EXPECT_EQ(cache.sprite_texture("sprites/banked_c1.png"), nullptr);
        write_sprites(BankBuilder().add("sprites/banked_c1.png", png_of(1, 1)));
        EXPECT_FALSE(cache.art_exists("sprites/banked_c1.png"));  // not opened again
        EXPECT_EQ(log.warnings(), std::vector<std::string>{MISSING_THUMBS});
    }
    {
        // Replaces the good bank written above with one whose index is a JSON string. The new
        // cache remembers nothing of the first block, so it opens the file and finds it
        // unreadable.
        write_file(root() / "sprites.bank", BankBuilder::frame("\"text\""));
        LogCapture log;
        AssetCache cache(root());
        EXPECT_EQ(cache.sprite_texture("sprites/banked_c1.png"), nullptr);
        EXPECT_FALSE(cache.art_exists("sprites/banked_c1.png"));
        EXPECT_NE(cache.load_art("sprites/loose_c1.png"), nullptr);
        // Two calls asked for the banked sprite, yet the unreadable sprite bank is reported once.
        EXPECT_EQ(log.warnings(), (std::vector<std::string>{MISSING_THUMBS, UNREADABLE_SPRITES}));
    }
}

// ---- caches ----

TEST_F(AssetCacheTest, ThumbnailCacheDropsTheLeastRecentBeyond240) {
    // Two entries more than the cache can hold, so that two evictions can be watched.
    write_thumbs(numbered_bank(AssetCache::LRU_MAX + 2));
    AssetCache cache(root());
    // Holding these references keeps a dropped texture alive, so its id can still be compared at
    // the end.
    std::vector<TextureRef> first;
    for (int i = 0; i < static_cast<int>(AssetCache::LRU_MAX); ++i) {
        first.push_back(cache.thumb_texture(key(i)));
        ASSERT_NE(first.back(), nullptr);
    }
    EXPECT_EQ(cache.thumb_cache().size(), AssetCache::LRU_MAX);

    // A hit gives the cached texture and makes it the most recent, in either path form.
    EXPECT_EQ(cache.thumb_texture("data:" + key(0)), first[0]);
    // The recency list runs from oldest to newest, so the back is the latest use. The key appears
    // there without the "data:" it was asked with.
    EXPECT_EQ(cache.thumb_cache().recency().back(), key(0));

    cache.thumb_texture(key(240));  // drops key 1, now the least recent
    EXPECT_EQ(cache.thumb_cache().size(), AssetCache::LRU_MAX);
    EXPECT_TRUE(cache.thumb_cache().contains(key(0)));
    EXPECT_FALSE(cache.thumb_cache().contains(key(1)));
    cache.thumb_texture(key(241));
    EXPECT_FALSE(cache.thumb_cache().contains(key(2)));
    // Key 0 was moved to the back and keys 1 and 2 were dropped, which leaves key 3 as the oldest.
    EXPECT_EQ(cache.thumb_cache().recency().front(), key(3));

    // A dropped one decodes again into a new texture.
    const TextureRef again = cache.thumb_texture(key(1));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->id(), first[1]->id());
}

TEST_F(AssetCacheTest, SpriteCacheHoldsAtMost48) {
    BankBuilder bank;
    for (int i = 0; i < 50; ++i) bank.add(key(i), png_of(i + 1, 1));
    write_sprites(bank);
    AssetCache cache(root());
    for (int i = 0; i < 50; ++i) ASSERT_NE(cache.sprite_texture(key(i)), nullptr);
    // Fifty loads into 48 places push out keys 0 and 1, so key 2 is the oldest one left.
    EXPECT_EQ(cache.sprite_cache().size(), AssetCache::SPRITE_LRU_MAX);
    EXPECT_FALSE(cache.sprite_cache().contains(key(1)));
    EXPECT_TRUE(cache.sprite_cache().contains(key(2)));
    // Sprites and thumbnails are held in separate caches with separate limits.
    EXPECT_EQ(cache.thumb_cache().size(), 0u);
}

TEST_F(AssetCacheTest, LowMemoryEmptiesBothCachesAndTheFigures) {
    write_thumbs(numbered_bank(5));
    write_sprites(numbered_bank(5));
    AssetCache cache(root());
    int figure_purges = 0;
    // The cache does not own the figures; it tells their owner through this hook, which must run
    // once for each low-memory call.
    cache.set_figure_cache_hook([&] { ++figure_purges; });
    EXPECT_EQ(cache.warm_begin(), 5);
    // Stops partway on purpose, so that the position kept across the purge can be checked below.
    EXPECT_EQ(cache.warm_step(3), 3);
    cache.sprite_texture(key(0));
    cache.on_low_memory();
    EXPECT_EQ(cache.thumb_cache().size(), 0u);
    EXPECT_EQ(cache.sprite_cache().size(), 0u);
    EXPECT_EQ(figure_purges, 1);
    // Index and warm-up position stay.
    EXPECT_TRUE(cache.has_entry(key(4)));
    // Two of the five entries were still to come. Emptying the cache does not send the warm-up
    // back to the three already done.
    EXPECT_EQ(cache.warm_step(20), 2);
    // The sprite bank stays usable as well, so a purged sprite can be loaded again.
    EXPECT_NE(cache.sprite_texture(key(0)), nullptr);
}

// ---- warm-up ----

TEST_F(AssetCacheTest, WarmStepCountsEveryEntryTriedAndEnds) {
    BankBuilder bank = numbered_bank(4);
    bank.raw("broken", {{"o", 0}});  // counts although it gives no picture
    write_thumbs(bank);
    AssetCache cache(root());
    EXPECT_EQ(cache.warm_step(20), 0);  // before warm_begin
    EXPECT_EQ(cache.warm_begin(), 5);
    // The step asks for 20 but the index has five entries, so five are tried; four of them give a
    // picture and reach the cache.
    EXPECT_EQ(cache.warm_step(20), 5);
    EXPECT_EQ(cache.warm_step(20), 0);
    EXPECT_EQ(cache.thumb_cache().size(), 4u);
    // warm_begin starts over; cached entries count as tried.
    EXPECT_EQ(cache.warm_begin(), 5);
    EXPECT_EQ(cache.warm_step(2), 2);
    // Zero and negative steps do nothing and leave the position alone: after the two entries tried
    // above, three remain for the last call.
    EXPECT_EQ(cache.warm_step(0), 0);
    EXPECT_EQ(cache.warm_step(-3), 0);
    EXPECT_EQ(cache.warm_step(20), 3);
}

TEST_F(AssetCacheTest, WarmUpStopsAt240InIndexOrder) {
    // 270 entries, 30 more than the cache holds.
    const int n = static_cast<int>(AssetCache::LRU_MAX) + 30;
    write_thumbs(numbered_bank(n));
    AssetCache cache(root());
    ASSERT_EQ(cache.warm_begin(), n);
    int total = 0;
    std::vector<int> steps;
    // The loop relies on warm_step returning 0 once there is nothing more to do; otherwise it
    // would not end.
    for (int step; (step = cache.warm_step(100)) > 0;) {
        steps.push_back(step);
        total += step;
    }
    // The third step is cut short by the cache limit and not by the index, which still has 30
    // entries: 100 + 100 + 40 = 240.
    EXPECT_EQ(steps, (std::vector<int>{100, 100, 40}));
    EXPECT_EQ(total, 240);
    EXPECT_TRUE(cache.thumb_cache().contains(key(239)));
    EXPECT_FALSE(cache.thumb_cache().contains(key(240)));
    EXPECT_EQ(cache.warm_step(20), 0);

    // With the cache already full a fresh warm-up does nothing.
    EXPECT_EQ(cache.warm_begin(), n);
    EXPECT_EQ(cache.warm_step(20), 0);
    EXPECT_EQ(cache.warm_step(20), 0);
}

// ---- existence and full-size art ----

TEST_F(AssetCacheTest, ArtExistsAndLoadArtTakeLooseFilesThenTheSpriteBank) {
    // The same path exists in the bank with a width of 9, so the width of the result tells which
    // source answered: 5 for the loose file, 9 for the bank.
    write_file(root() / "sprites/both_c1.png", png_of(5, 5));
    write_file(root() / "sprites/loose_c1.png", png_of(6, 6));
    write_file(root() / "sprites/broken_c1.png", std::string("not a picture"));
    write_sprites(BankBuilder()
                      .add("sprites/both_c1.png", png_of(9, 9))
                      .add("sprites/banked_c1.png", png_of(8, 8)));
    AssetCache cache(root());

    EXPECT_TRUE(cache.art_exists("sprites/loose_c1.png"));
    EXPECT_TRUE(cache.art_exists("sprites/banked_c1.png"));
    EXPECT_TRUE(cache.art_exists("data:sprites/banked_c1.png"));
    EXPECT_FALSE(cache.art_exists("sprites/none_c1.png"));
    // The path leads to a file that does exist, so the refusal comes from the ".." in it and not
    // from a missing file.
    EXPECT_FALSE(cache.art_exists("sprites/../sprites/loose_c1.png"));  // refused by the guard
    EXPECT_FALSE(cache.art_exists("user:custom_assets/x/asset_c1.png"));
    EXPECT_FALSE(cache.art_exists(""));

    EXPECT_EQ(cache.load_art("sprites/both_c1.png")->width(), 5);
    EXPECT_EQ(cache.load_art("sprites/banked_c1.png")->width(), 8);
    // The file is there but cannot be decoded, and the bank has no entry of that name to fall back
    // on.
    EXPECT_EQ(cache.load_art("sprites/broken_c1.png"), nullptr);
    EXPECT_EQ(cache.load_art("sprites/none_c1.png"), nullptr);
    // The one cached sprite is the banked picture of width 8.
    EXPECT_EQ(cache.sprite_cache().size(), 1u);  // loose files are not cached here

    // From here the bank is asked first. A path it does not hold still falls back to the loose
    // file, as the width of 6 shows.
    cache.force_sprite_bank = true;
    EXPECT_EQ(cache.load_art("sprites/both_c1.png")->width(), 9);
    EXPECT_EQ(cache.load_art("sprites/loose_c1.png")->width(), 6);
    EXPECT_TRUE(cache.art_exists("sprites/banked_c1.png"));
    EXPECT_TRUE(cache.art_exists("sprites/loose_c1.png"));
}

TEST_F(AssetCacheTest, LooseFilesGoThroughTheLoaderWhenThereIsOne) {
    FakeTextureLoader loader;
    loader.add_file("sprites/loose_c1.png", testing::solid(6, 6));
    write_file(root() / "sprites/disk_only_c1.png", png_of(2, 2));  // not the loader's
    write_sprites(BankBuilder().add("sprites/banked_c1.png", png_of(8, 8)));
    AssetCache cache(root(), &loader);
    EXPECT_TRUE(cache.art_exists("data:sprites/loose_c1.png"));
    // With a loader set, the folder on disk is no longer searched for loose files; this one exists
    // there and is still not found.
    EXPECT_FALSE(cache.art_exists("sprites/disk_only_c1.png"));
    EXPECT_TRUE(cache.art_exists("sprites/banked_c1.png"));
    EXPECT_EQ(cache.load_art("data:sprites/loose_c1.png")->width(), 6);
    EXPECT_EQ(cache.load_art("sprites/banked_c1.png")->width(), 8);
    // Just the loose picture went through the loader: the existence checks and the banked picture
    // did not ask it to load anything.
    EXPECT_EQ(loader.load_now_calls(), 1);
}

// ---- crop rectangles ----

TEST_F(AssetCacheTest, FileRectGrowsByTwoAndClipsToTheCanvas) {
    // The canvas is 1120 x 1180. For the corner case, x runs from 1 - 2 = -1, clipped to 0, up to
    // 11 + 2 = 13, and y from 0 to 12, giving {0, 0, 13, 12}. For the edge case, x runs from 1098
    // to 1120 and y from 1168 to 1180, giving 22 x 12.
    write_rects(R"({
        "sprites/whole_c1.png": [0, 0, 1120, 1180],
        "sprites/corner_c1.png": [1, 0, 10, 10],
        "sprites/edge_c1.png": [1100, 1170, 50, 50],
        "sprites/inner_c1.png": [100, 200, 30, 40],
        "sprites/flat_c1.png": [10, 10, 0, 5],
        "sprites/negative_c1.png": [10, 10, 5, -1],
        "sprites/outside_c1.png": [2000, 2000, 5, 5],
        "sprites/three_c1.png": [1, 2, 3],
        "sprites/text_c1.png": [1, 2, "3", 4],
        "sprites/object_c1.png": {"x": 1},
        "sprites/huge_c1.png": [2147483647, 0, 2147483647, 10]
    })");
    AssetCache cache(root());
    ASSERT_TRUE(cache.knows_any());
    // `crop` is the rectangle as the table has it, even when it has no area or lies off the
    // canvas; `file` is the grown and clipped one, empty in those cases. For the huge entry x plus
    // width does not fit in 32 bits, and the file rectangle must still come out empty.
    struct Case {
        const char* path;
        RectI crop;
        RectI file;
    };
    const Case cases[] = {
        {"sprites/whole_c1.png", {0, 0, 1120, 1180}, {0, 0, 1120, 1180}},
        {"sprites/corner_c1.png", {1, 0, 10, 10}, {0, 0, 13, 12}},
        {"sprites/edge_c1.png", {1100, 1170, 50, 50}, {1098, 1168, 22, 12}},
        {"sprites/inner_c1.png", {100, 200, 30, 40}, {98, 198, 34, 44}},
        {"sprites/flat_c1.png", {10, 10, 0, 5}, {}},
        {"sprites/negative_c1.png", {10, 10, 5, -1}, {}},
        {"sprites/outside_c1.png", {2000, 2000, 5, 5}, {}},
        {"sprites/three_c1.png", {}, {}},
        {"sprites/text_c1.png", {}, {}},
        {"sprites/object_c1.png", {}, {}},
        {"sprites/huge_c1.png", {2147483647, 0, 2147483647, 10}, {}},
        {"sprites/unknown_c1.png", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A malformed row still makes its path known, with empty rectangles; only a path that is
        // not in the table is unknown.
        EXPECT_EQ(cache.knows(c.path), std::string(c.path) != "sprites/unknown_c1.png");
        EXPECT_EQ(cache.crop_rect(c.path), c.crop);
        EXPECT_EQ(cache.file_rect(c.path), c.file);
    }
}

TEST_F(AssetCacheTest, PrecroppedMeansExactlyTheFileRectSize) {
    write_rects(R"({"sprites/a_c1.png": [1, 0, 10, 10], "sprites/whole_c1.png": [0, 0, 1120, 1180],
                    "sprites/flat_c1.png": [10, 10, 0, 5]})");
    AssetCache cache(root());
    // 13 x 12 is the file rectangle of [1, 0, 10, 10] once it has grown and been clipped at the
    // top left.
    const TextureRef cropped = Texture::create(testing::solid(13, 12));
    const TextureRef canvas = Texture::create(testing::solid(1120, 1180));
    EXPECT_TRUE(cache.precropped(cropped, "sprites/a_c1.png"));
    EXPECT_FALSE(cache.precropped(canvas, "sprites/a_c1.png"));
    // A rectangle covering the whole canvas clips back to the canvas size, so here the full
    // picture counts as cropped already.
    EXPECT_TRUE(cache.precropped(canvas, "sprites/whole_c1.png"));
    // The same two numbers the other way round: width and height are each compared.
    EXPECT_FALSE(cache.precropped(Texture::create(testing::solid(12, 13)), "sprites/a_c1.png"));
    EXPECT_FALSE(cache.precropped(nullptr, "sprites/a_c1.png"));
    // The file rectangle of this row is empty, so an empty picture must not be accepted just
    // because the sizes agree.
    EXPECT_FALSE(cache.precropped(Texture::create(Image()), "sprites/flat_c1.png"));
    EXPECT_FALSE(cache.precropped(cropped, "sprites/unknown_c1.png"));
}

TEST_F(AssetCacheTest, UnusableCropTableIsEmptyAndSilent) {
    // In the third text the row for "a" is complete and only the closing brace is missing. Since
    // "a" must stay unknown, no rows are kept from a table that fails to parse.
    for (const char* text : {"", "[[0,0,1,1]]", "{\"a\": [0,0,1,1]", "7"}) {
        SCOPED_TRACE(text);
        write_rects(text);
        // Without a readable thumbs.bank its own warning would land in the log, and the check for
        // silence would fail for the wrong reason.
        write_thumbs(numbered_bank(1));
        LogCapture log;
        AssetCache cache(root());
        EXPECT_FALSE(cache.knows_any());
        EXPECT_FALSE(cache.knows("a"));
        EXPECT_TRUE(log.warnings().empty());
    }
}

}  // namespace
}  // namespace pt
