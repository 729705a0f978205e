/*
 * Pins down the naming rules by which GachaAsset turns an art prefix into layers, draw order, hand
 * variants and colours, and the ways a record is built. Tests that depend on which files exist use
 * ArtFolder, which puts a temporary folder behind the current AssetCache. The name rules are pure
 * functions of the prefix and run from tables of cases without any files. The record tests cover
 * default colours, loading from JSON, and records made at run time from saved or imported items.
 */
#include "game/assets/gacha_asset.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/game/assets/art_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

using testing::TempDir;
using testing::write_file;
using Layers = std::vector<std::string>;

// The plain order, with line art on top. Most eye cases below differ from it in where the line art
// falls, and some also leave out layers.
const Layers ALL = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "lineart"};
const Layers LINE_THIRD = {"c1", "c2", "lineart", "c3", "c4", "c5", "c6", "c7", "c8"};

// A data folder whose layer files are empty: existence is all the rules ask.
class ArtFolder : public ::testing::Test {
protected:
    void touch(const std::string& path) { write_file(_dir.path() / path, std::string()); }

    // The order of these members matters: _cache is built from _dir and _current from _cache. They
    // are destroyed in reverse, so the cache stops being current before it dies, and the folder
    // outlives both.
    TempDir _dir;
    AssetCache _cache{_dir.path()};
    testing::ScopedAssetCache _current{_cache};
};

using GloveHandSuffix = ArtFolder;

// The wanted hand type is compared with the numbers of the variants that exist. A variant counts
// if it has a c1 or a line file.
TEST_F(GloveHandSuffix, PicksTheNearestExistingHandVariant) {
    struct Case {
        const char* name;
        int hand_type;
        std::vector<std::string> files;  // glove files after the prefix
        const char* expected;
    };
    // With type 3 and files for 2 and 4, both are one step away and the lower is taken. Type 12
    // with files for 3 and 10 gives 10, but type 25 is too far off for a nearest search and takes
    // the lowest variant, 1. The INT_MAX and INT_MIN rows need the distance arithmetic not to
    // overflow.
    const Case cases[] = {
        {"lower_wins_at_equal_distance", 3, {"_hand2_c1.png", "_hand4_c1.png"}, "_hand2"},
        {"nearest_above", 3, {"_hand5_c1.png", "_hand6_c1.png"}, "_hand5"},
        {"no_hand_takes_first", 0, {"_hand7_c1.png", "_hand9_line.png"}, "_hand7"},
        {"none", 3, {}, "_hand"},
        {"exact_above_ten", 12, {"_hand12_c1.png", "_hand10_c1.png"}, "_hand12"},
        {"above_ten_searches_down", 12, {"_hand3_c1.png", "_hand10_c1.png"}, "_hand10"},
        {"far_above_takes_first", 25, {"_hand2_c1.png", "_hand1_line.png"}, "_hand1"},
        {"line_art_counts", 5, {"_hand5_line.png"}, "_hand5"},
        {"other_layers_do_not", 4, {"_hand4_c2.png", "_hand6_line.png"}, "_hand6"},
        {"negative", -3, {"_hand8_c1.png"}, "_hand8"},
        {"largest_int", INT_MAX, {"_hand4_c1.png"}, "_hand4"},
        {"smallest_int", INT_MIN, {"_hand10_c1.png"}, "_hand10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so the case name is made part of the prefix; otherwise files
        // from earlier rows would count in later ones.
        const std::string prefix = std::string("sprites/gloves/") + c.name;
        for (const std::string& file : c.files) touch(prefix + file);
        EXPECT_EQ(GachaAsset::glove_hand_suffix(prefix, c.hand_type), c.expected);
    }
}

using AvailableLayers = ArtFolder;

TEST_F(AvailableLayers, FindsLayersInAnyPieceVariant) {
    // Only the chest variant's c1 and the plain line art exist.
    touch("sprites/shirt0001_chest_c1.png");
    touch("sprites/shirt0001_line.png");
    // The chest file alone is enough for c1 to be listed under the bare prefix, which has no c1
    // file of its own.
    EXPECT_EQ(GachaAsset::available_layers("sprites/shirt0001"), (Layers{"c1", "lineart"}));
    EXPECT_TRUE(GachaAsset::has_layer("sprites/shirt0001", "c1"));
    EXPECT_FALSE(GachaAsset::has_layer("sprites/shirt0001", "c2"));
    EXPECT_FALSE(GachaAsset::has_layer("sprites/shirt0001", "c9"));
    // The file shirt0001_line.png exists, but the layer is called "lineart"; "line" is part of the
    // file name and not a layer name.
    EXPECT_FALSE(GachaAsset::has_layer("sprites/shirt0001", "line"));

    // The last infix in the list is looked at too.
    touch("sprites/glove0002_hand10_c7.png");
    EXPECT_EQ(GachaAsset::available_layers("sprites/glove0002"), (Layers{"c7"}));

    // An empty or blank prefix has no layers, even when a file is named by the suffix alone.
    touch("_c1.png");
    EXPECT_TRUE(GachaAsset::available_layers("").empty());
    EXPECT_FALSE(GachaAsset::has_layer("  ", "c1"));
    EXPECT_TRUE(GachaAsset::available_layers("sprites/none0001").empty());
}

TEST(AvailableLayersNoCache, NoArtServiceMeansNoArt) {
    // A cache left current by another test would make the checks below meaningless, so this one
    // stops the test.
    ASSERT_EQ(AssetCache::instance(), nullptr);
    EXPECT_TRUE(GachaAsset::available_layers("sprites/shirt0001").empty());
    // Without art the bare "_hand" comes back, the same answer as for a glove that has no variant
    // files.
    EXPECT_EQ(GachaAsset::glove_hand_suffix("sprites/glove0001", 3), "_hand");
}

// What follows "handl" or "handr" must be a number to its very end, with an optional sign:
// "handl12a" gives 0, not 12. Other names, a missing side letter and missing digits give 0 too.
TEST(GachaAssetRules, HandTypeOfReadsTheNumberAfterTheSide) {
    const std::string many_digits(60, '9');
    struct Case {
        std::string prefix;
        int expected;
    };
    // The 60 nines clamp to INT_MAX, or to INT_MIN after a minus sign, while 40 leading zeros
    // before a 3 still give 3. The limit is therefore on the value and not on the count of digits.
    const Case cases[] = {
        {"sprites/handl0010", 10},
        {"sprites/handr0001", 1},
        {"  sprites/handl0007 \t", 7},
        {"handl", 0},
        {"sprites/hand0005", 0},
        {"handx0003", 0},
        {"handl12a", 0},
        {"handl+4", 4},
        {"handl-2", -2},
        {"handl-", 0},
        {"handl" + std::string(40, '0') + "3", 3},
        {"handl" + many_digits, INT_MAX},
        {"handr-" + many_digits, INT_MIN},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(GachaAsset::hand_type_of(c.prefix), c.expected);
    }
}

TEST(GachaAssetRules, LayerDrawOrder) {
    struct Case {
        const char* prefix;
        Layers expected;
    };
    // The number alone doesn't decide the order: eye0057 and eyeb0057 have different lists. Some
    // rows also drop layers, such as eye0024, which stops after c1, c2 and the line art. For
    // p0105_upperl, c4 is moved above the line art.
    const Case cases[] = {
        {"sprites/character/eyes/eyeshape/eye0009", LINE_THIRD},
        {"sprites/character/eyes/eyeshape/eyeb0008", LINE_THIRD},  // sclera c2: still third
        {"eye0004", LINE_THIRD},
        {"eyeb0018", LINE_THIRD},
        {"sprites/character/eyes/eyeshape/eye0003", ALL},
        {"sprites/character/eyes/eyeshape/eye0041", ALL},
        {"eye0002", ALL},
        {"sprites/character/eyes/eyeshape/eye0024", {"c1", "c2", "lineart"}},
        {"eyeb0024", {"c1", "c2", "lineart"}},
        {" eye0019 ", {"c1", "c2", "c3", "lineart", "c4"}},
        {"eye0021", {"c1", "c2", "c3", "c4", "lineart", "c5"}},
        {"eyeb0033", {"c1", "c2", "lineart", "c3"}},
        {"eye0028", {"lineart", "c1"}},
        {"eyeb0040", {"lineart", "c1"}},
        {"eye0037", {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "lineart"}},
        {"eyeb0039", {"c1", "c2", "c3", "c4", "c5", "c6", "lineart"}},
        {"eye0057", {"c1", "c2", "c5", "c6", "c3", "c4", "c7", "c8", "lineart"}},
        {"eyeb0057", {"c1", "c2", "c5", "lineart", "c3", "c4", "c6", "c7", "c8"}},
        {"eyeb0062", {"c1", "c2", "c3", "lineart", "c4", "c5", "c6", "c7", "c8"}},
        {"eye0076", LINE_THIRD},
        {"sprites/character/pants/p0105_upperl",
         {"c1", "c2", "c3", "c5", "c6", "c7", "c8", "lineart", "c4"}},
        // The line-art rule reads the untrimmed name.
        {"sprites/character/eyes/eyeshape/eye0009 ", ALL},
        {"", ALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(GachaAsset::layer_draw_order(c.prefix), c.expected);
    }
}

TEST(GachaAssetRules, EyeNameRules) {
    // The range runs from 19 to 40 with both ends included, for "eye" and "eyeb" alike, and blanks
    // around the prefix are ignored.
    for (const char* prefix : {"eye0019", "eyeb0019", "eye0040", " sprites/x/eyeb0040 "}) {
        EXPECT_TRUE(GachaAsset::is_emotive_eye(prefix)) << prefix;
    }
    // Besides the numbers just outside the range, the form is strict: "eye019" and "eye00019" have
    // the value 19 but not four digits, and a trailing letter also rules a name out.
    for (const char* prefix : {"eye0018", "eyeb0018", "eye0041", "eyeb0041", "eye019", "eye00019",
                               "eyeb0019x", "mouth0020", ""}) {
        EXPECT_FALSE(GachaAsset::is_emotive_eye(prefix)) << prefix;
    }
    // Numbers 0008 and 0002 have their sclera on c2; c1 is the answer for the other names tried
    // here, the empty one included.
    EXPECT_EQ(GachaAsset::sclera_layer("sprites/x/eyeb0008"), "c2");
    EXPECT_EQ(GachaAsset::sclera_layer(" eye0002 "), "c2");
    EXPECT_EQ(GachaAsset::sclera_layer("eye0009"), "c1");
    EXPECT_EQ(GachaAsset::sclera_layer(""), "c1");

    const std::string zeros = "eye" + std::string(50, '0');
    // Unlike the emotive rule, this one goes by value, so 50 zeros and then "12" count as 12.
    // Thirty nines exceed any built-in integer type in common use and must give false instead of
    // wrapping round to a listed number.
    EXPECT_TRUE(GachaAsset::line_draws_first(zeros + "12"));
    EXPECT_FALSE(GachaAsset::line_draws_first("eye" + std::string(30, '9')));
    EXPECT_FALSE(GachaAsset::line_draws_first("eye0003"));
    EXPECT_FALSE(GachaAsset::line_draws_first("eyeb0019"));
    EXPECT_FALSE(GachaAsset::line_draws_first("eyes"));
    EXPECT_FALSE(GachaAsset::line_draws_first("nose0005"));
}

TEST(GachaAssetRecord, LayerColours) {
    GachaAsset asset;
    // A new record already has its own defaults for the line art, c1 and c2. The remaining layers
    // tried here, and a name that is no layer, read as "ffffffff".
    EXPECT_EQ(asset.layer_colour("lineart"), "107ba0ff");
    EXPECT_EQ(asset.layer_colour("c1"), "33bdc9ff");
    EXPECT_EQ(asset.layer_colour("c2"), "ebbddfff");
    EXPECT_EQ(asset.layer_colour("c8"), "ffffffff");
    EXPECT_EQ(asset.layer_colour("pattern"), "ffffffff");

    // Setting c5 must not disturb its neighbour c4. Names that aren't layers are ignored without
    // an error, so "pattern" still reads as the default afterwards.
    asset.set_layer_colour("c5", "12345678");
    asset.set_layer_colour("lineart", "000000ff");
    asset.set_layer_colour("pattern", "00000000");
    asset.set_layer_colour("c_line", "00000000");  // an item key, not a layer name
    EXPECT_EQ(asset.c5_colour, "12345678");
    EXPECT_EQ(asset.lineart_colour, "000000ff");
    EXPECT_EQ(asset.layer_colour("pattern"), "ffffffff");
    EXPECT_EQ(asset.c4_colour, "ffffffff");
    // Saved items call the line art "c_line", while layer lists call it "lineart"; this function
    // maps the layer name to the item key.
    EXPECT_EQ(GachaAsset::layer_item_key("lineart"), "c_line");
    EXPECT_EQ(GachaAsset::layer_suffix("lineart"), "_line.png");
    EXPECT_EQ(GachaAsset::layer_suffix("c9"), "");
}

TEST(GachaAssetRecord, PackagedRecordFiles) {
    TempDir dir;
    write_file(dir.path() / "data/Shirts/shirt_0002.json",
               std::string(R"({"ID": "shirt_0002", "Name": "Tee", "file_prefix": "sprites/s0002",
                               "c1_colour": "aabbccff", "c3_colour": 7, "icon": "x"})"));
    write_file(dir.path() / "data/Shirts/list.json", std::string("[1]"));
    // The record is named without its .json ending, relative to the data folder.
    const std::optional<GachaAsset> tee = GachaAsset::load(dir.path(), "data/Shirts/shirt_0002");
    ASSERT_TRUE(tee);
    EXPECT_EQ(tee->ID, "shirt_0002");
    EXPECT_EQ(tee->Name, "Tee");
    EXPECT_EQ(tee->file_prefix, "sprites/s0002");
    EXPECT_EQ(tee->c1_colour, "aabbccff");
    EXPECT_EQ(tee->c3_colour, "ffffffff");  // not text: the default
    EXPECT_EQ(tee->lineart_colour, "107ba0ff");
    // The "icon" text in the file isn't taken over; the member stays null after loading.
    EXPECT_EQ(tee->icon, nullptr);

    // Three ways to get no record: no such file, a file whose top level is a list, and a path
    // containing "..", which is refused even though it would lead to the readable shirt_0002.
    EXPECT_FALSE(GachaAsset::load(dir.path(), "data/Shirts/shirt_0003"));
    EXPECT_FALSE(GachaAsset::load(dir.path(), "data/Shirts/list"));
    EXPECT_FALSE(GachaAsset::load(dir.path(), "data/../data/Shirts/shirt_0002"));
}

TEST(GachaAssetRecord, RecordsBuiltAtRunTime) {
    // The keys are those of a saved item, so "c_line" fills lineart_colour. Colours that the item
    // leaves out keep the record's defaults, as c2 does.
    const GachaAsset named = GachaAsset::placeholder({{"prefix", "sprites/hair/fh0200"},
                                                      {"name", "Old"},
                                                      {"c1", "11111111"},
                                                      {"c_line", "22222222"}});
    EXPECT_EQ(named.file_prefix, "sprites/hair/fh0200");
    EXPECT_EQ(named.Name, "Old");
    EXPECT_EQ(named.c1_colour, "11111111");
    EXPECT_EQ(named.lineart_colour, "22222222");
    EXPECT_EQ(named.c2_colour, "ebbddfff");
    // With no name given, the last part of the prefix serves as one.
    EXPECT_EQ(GachaAsset::placeholder({{"prefix", "sprites/hair/fh0200"}}).Name, "fh0200");

    const GachaAsset imported = GachaAsset::from_import(
        {{"prefix", "user:custom_assets/ca_1_2/asset"}, {"c3", "c8c8c8ff"}});
    // An import without a name is called "Custom" instead of after its prefix, whose last part
    // here would be just "asset".
    EXPECT_EQ(imported.Name, "Custom");
    EXPECT_EQ(imported.file_prefix, "user:custom_assets/ca_1_2/asset");
    EXPECT_EQ(imported.c3_colour, "c8c8c8ff");
    EXPECT_EQ(imported.c1_colour, "33bdc9ff");
    EXPECT_EQ(imported.lineart_colour, "107ba0ff");

    // The colour is put on both c1 and the line art whichever layer is asked for; the layer
    // argument ends up in layers.
    const GachaAsset skin = GachaAsset::skin_target("fef3e9ff", "lineart");
    EXPECT_EQ(skin.c1_colour, "fef3e9ff");
    EXPECT_EQ(skin.lineart_colour, "fef3e9ff");
    EXPECT_EQ(skin.layers, (Layers{"lineart"}));
    EXPECT_TRUE(GachaAsset().layers.empty());
}

}  // namespace
}  // namespace pt
