/*
 * Checks the colour rules that need no window: reading hex text, keeping garment colours away from
 * the skin tone, choosing and paging an art piece's channels, and generating palettes. Most cases
 * are tables of inputs run through one function. The channel tests also need layer files on disk,
 * which their fixture creates in a temporary directory behind the current asset cache.
 */
#include "engine/resources/colour.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/editors/colour_channels.hpp"
#include "game/editors/colour_hex.hpp"
#include "game/editors/palette_generator.hpp"
#include "tests/game/assets/art_fixture.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pt {
namespace {

using Names = std::vector<std::string>;

// Turns a refused parse into a plain word, so accepted and refused inputs can share one table.
std::string hex8(const std::optional<Color>& c) {
    return c ? colour_to_hex8(*c) : "refused";
}

TEST(ColourHex, EditorAddsTheSignAndDoublesShortForms) {
    // After at most one sign, 3, 4, 6 or 8 hex digits are accepted. Short forms double each digit,
    // so abcd becomes aabbccdd, and a missing alpha becomes ff. Spaces are not trimmed here,
    // unlike in the popup's parser.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"abc", "aabbccff"},
        {"#abcd", "aabbccdd"},
        {"A1B2C3", "a1b2c3ff"},
        {"#11223380", "11223380"},
        {"12", "refused"},
        {"ggg", "refused"},
        {"abcde", "refused"},
        {"", "refused"},
        {"#", "refused"},
        {"##abc", "refused"},
        {" abc", "refused"},
        {"abc\xF0\x9F\x98\x80", "refused"},
        {"0123456789012345678901234567890123456789", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hex8(parse_editor_hex(c.text)), c.expected);
    }
}

TEST(ColourHex, PopupTrimsDropsOneSignAndTakesSixOrEight) {
    // Outer spaces, tabs and newlines are dropped, but a space between digits is refused. The
    // short form abc, which the editor's parser accepts, is refused too.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {" #00FF00 ", "00ff00ff"}, {"00ff00", "00ff00ff"},
        {"#00ff00", "00ff00ff"},   {"\t00Ff00\n", "00ff00ff"},
        {"11223380", "11223380"},  {"abc", "refused"},
        {"abcde", "refused"},      {"##00ff00", "refused"},
        {"00 ff00", "refused"},    {"00ff0\xF0\x9F\x98\x80", "refused"},
        {"", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hex8(parse_popup_hex(c.text)), c.expected);
    }
    const Color half = *parse_popup_hex("11223380");
    EXPECT_FLOAT_EQ(half.a, 128.0f / 255.0f);
    // Shown with eight digits only while the alpha is below 1.
    EXPECT_EQ(colour_to_hash(half), "#11223380");
    EXPECT_EQ(colour_to_hash(*parse_popup_hex("112233")), "#112233");
}

TEST(ColourGuard, KeepsGarmentsClearOfTheSkinTone) {
    const Json record = {{"skin_c1", "808080ff"}};
    const Color skin = *parse_colour("808080");
    // Shirts are guarded on c1 to c8, the trouser pieces on c1 alone. The box name must have its
    // number part: Shirt_1 matches, while Shirt and Shirts_1 do not.
    const struct {
        const char* box;
        const char* channel;
        bool guarded;
    } cases[] = {
        {"Shirt_1", "c1", true},     {"Shirt_1", "c8", true},       {"Shirt_1", "lineart", false},
        {"Pants_2", "c1", true},     {"Pants_2", "c2", false},      {"Pant Right_1", "c1", true},
        {"Pant Belt_1", "c1", true}, {"Pant Belt_1", "c3", false},  {"Pant Left_4", "c1", true},
        {"SKIN", "c1", false},       {"Jacket_1", "c1", false},     {"Shirt", "c1", false},
        {"Shirts_1", "c1", false},   {"Shirt_1", "pattern", false}, {"Shirt_1", "c9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.channel);
        EXPECT_EQ(is_guarded_channel(c.box, c.channel), c.guarded);
        // The candidate is the skin tone itself, at distance zero, so a guarded channel has to
        // refuse it and an unguarded one has to let it through.
        EXPECT_EQ(guard_colour(c.box, c.channel, skin, record).has_value(), !c.guarded);
    }

    // Distance is measured on red, green and blue; the refusal ends just below 0.04.
    const float near = 0.039f, far = 0.041f;
    EXPECT_FALSE(guard_colour("Shirt_1", "c2", skin + Color(near, 0, 0, 0), record));
    EXPECT_TRUE(guard_colour("Shirt_1", "c2", skin + Color(far, 0, 0, 0), record));

    // A guarded channel stores colours opaque; any other keeps the alpha.
    const Color glass(0.1f, 0.2f, 0.9f, 0.5f);
    // This colour is far from the grey skin, so it is accepted and only the treatment of its alpha
    // is tested.
    EXPECT_EQ(guard_colour("Shirt_1", "c1", glass, record)->a, 1.0f);
    EXPECT_EQ(guard_colour("Shirt_1", "lineart", glass, record)->a, 0.5f);

    // The skin tone: skin_c1, else the head's c1, else the default tone.
    const Color head = *parse_colour("336699");
    // An empty skin_c1 counts as absent, which lets the lookup go on to the head's item.
    const Json with_head = {{"skin_c1", ""},
                            {"items", {{{"unique_id", "Head_1"}, {"c1", "336699ff"}}}}};
    EXPECT_FALSE(guard_colour("Shirt_1", "c1", head, with_head));
    EXPECT_FALSE(guard_colour("Shirt_1", "c1", *parse_colour("fef3e9"), Json::object()));
    // The same colour passes without the head's record, which shows that the refusal above came
    // from the head and not from the default tone.
    EXPECT_TRUE(guard_colour("Shirt_1", "c1", head, Json::object()));
}

class ChannelStrip : public ::testing::Test {
protected:
    // Creates empty layer files, since only their names matter for the channels offered. The
    // counter gives each piece its own prefix, so the files of one piece are not found for
    // another.
    GachaAsset art_with(const Names& suffixes) {
        const std::string prefix = "sprites/piece" + std::to_string(++_count);
        for (const std::string& s : suffixes) testing::write_file(_dir.path() / (prefix + s), "");
        GachaAsset asset;
        asset.file_prefix = prefix;
        return asset;
    }

    // The order of these members matters: the cache is built on the directory's path and the
    // scoped override on the cache, and they are destroyed in reverse.
    testing::TempDir _dir;
    AssetCache _cache{_dir.path()};
    testing::ScopedAssetCache _current{_cache};
    int _count = 0;
};

TEST_F(ChannelStrip, OffersTheArtsChannelsAndPagesThemByFour) {
    const GachaAsset small = art_with({"_line.png", "_c1.png", "_c2.png", "_c3.png"});
    const Names offered = offered_channels(&small);
    EXPECT_EQ(opening_channel(offered), "c1");
    EXPECT_EQ(ColourStrip(offered, false).page_count(), 1);
    // The pattern entry makes five channels, one more than a page holds, so it spills onto a
    // second page. Lineart leads the strip, yet the opening channel is c1.
    const ColourStrip patterned(offered, true);
    EXPECT_EQ(patterned.page(0), (Names{"lineart", "c1", "c2", "c3"}));
    EXPECT_EQ(patterned.page(1), (Names{"pattern"}));
    EXPECT_EQ(patterned.page(7), (Names{"pattern"}));  // pages clamp into range

    // A null asset offers lineart and c1 to c8; with pattern that is ten entries, paged as 4, 4
    // and 2.
    const ColourStrip all(offered_channels(nullptr), true);
    EXPECT_EQ(all.page_count(), 3);
    EXPECT_EQ(all.page(1), (Names{"c4", "c5", "c6", "c7"}));
    EXPECT_EQ(all.page(2), (Names{"c8", "pattern"}));

    // The files are created out of order on purpose: the offered list is sorted by channel with
    // lineart last, and without c1 the opening falls to c2.
    const GachaAsset no_c1 = art_with({"_c4.png", "_c2.png", "_line.png"});
    EXPECT_EQ(offered_channels(&no_c1), (Names{"c2", "c4", "lineart"}));
    EXPECT_EQ(opening_channel(offered_channels(&no_c1)), "c2");

    // Art with no layer files at all, or a blank prefix, offers every channel.
    const GachaAsset bare = art_with({});
    EXPECT_EQ(offered_channels(&bare).size(), 9u);
    GachaAsset blank;
    blank.file_prefix = "  ";
    EXPECT_EQ(offered_channels(&blank).size(), 9u);

    // The skin panel's record offers its one channel, unguarded, one swatch.
    const GachaAsset skin = GachaAsset::skin_target("fef3e9ff", "lineart");
    EXPECT_EQ(offered_channels(&skin), (Names{"lineart"}));
    EXPECT_EQ(ColourStrip(offered_channels(&skin), false).page(0), (Names{"lineart"}));
    EXPECT_EQ(opening_channel(offered_channels(&skin)), "lineart");
}

// Hue is compared as a plain number with no wrap at 1, so 0.999 would fail against an expected 0.
void expect_hsv(const Color& c, float h, float s, float v) {
    const Hsv hsv = rgb_to_hsv(c);
    EXPECT_NEAR(hsv.h, h, 0.002f);
    EXPECT_NEAR(hsv.s, s, 0.002f);
    EXPECT_NEAR(hsv.v, v, 0.002f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST(PaletteGenerator, GeneratesEachPaletteAcrossItsPages) {
    const int last = PALETTE_SLOTS - 1;
    // Slot 0 is the pale end of a page and the last slot the dark end. Red's first page sits 0.03
    // below hue 0, which wraps to 0.97; its second page is at 0 itself.
    expect_hsv(PaletteGenerator::colour("Red", 0, 0), 0.97f, 0.25f, 1.0f);
    expect_hsv(PaletteGenerator::colour("Red", 1, last), 0.0f, 1.0f, 0.18f);
    expect_hsv(PaletteGenerator::colour("Skin Tones", 0, 0), 0.085f, 0.16f, 1.0f);
    expect_hsv(PaletteGenerator::colour("Skin Tones", 4, last), 0.03f, 0.62f, 0.12f);
    expect_hsv(PaletteGenerator::colour("Rainbow", 4, 0), 0.6f, 0.25f, 1.0f);
    expect_hsv(PaletteGenerator::colour("Rainbow", 5, 0), 0.7f, 0.25f, 1.0f);
    // Pages count from 0 in calls and from 1 in labels. Rainbow's label names the hue of the page,
    // the other palettes' labels name the palette.
    EXPECT_EQ(PaletteGenerator::label("Rainbow", 4), "BLUE\n5 / 7");
    EXPECT_EQ(PaletteGenerator::label("Rainbow", 5), "INDIGO\n6 / 7");
    EXPECT_EQ(PaletteGenerator::label("Red", 0), "RED PALETTE\n1 / 3");
    EXPECT_EQ(PaletteGenerator::label("Skin Tones", 1), "SKIN TONES\n2 / 5");

    const Color green = *parse_editor_hex("00ff00");
    // Pure green has hue 1/3, and the three pages lie 0.03 below it, on it and 0.03 above it.
    const float hues[] = {0.303f, 0.333f, 0.363f};
    for (int page = 0; page < 3; ++page) {
        EXPECT_NEAR(rgb_to_hsv(PaletteGenerator::colour("Custom", page, 5, green)).h, hues[page],
                    0.002f);
    }
    EXPECT_EQ(PaletteGenerator::label("Custom", 0), "CUSTOM\n1 / 3");

    EXPECT_EQ(PaletteGenerator::page_count("Skin Tones"), 5);
    EXPECT_EQ(PaletteGenerator::page_count("Rainbow"), 7);
    EXPECT_EQ(PaletteGenerator::page_count("Blue"), 3);
    EXPECT_EQ(PaletteGenerator::page_count("Patterns"), 3);
    EXPECT_EQ(PLAYER_PALETTE_PAGES, 5);

    EXPECT_TRUE(is_default_palette_id("Red"));
    EXPECT_TRUE(is_default_palette_id("Skin Tones"));
    // Palette ids are matched with their exact case.
    EXPECT_FALSE(is_default_palette_id("red"));
    EXPECT_FALSE(is_default_palette_id("Custom"));
}

}  // namespace
}  // namespace pt
