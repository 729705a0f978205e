/*
 * Checks how GlobalInventory reads the catalogue of asset lists, hands out copies of them for the
 * item boxes, and finds the entry that belongs to a saved or mirrored item. The fixture writes
 * records and a catalogue with deliberate faults into a temporary folder and supplies imports
 * through a callback, but leaves load to each test. Loaded lists share their records, while
 * box_list returns copies that a caller may recolour and extend. The last test repeats the main
 * lookups on the generated catalogue, if there is one.
 */
#include "game/assets/global_inventory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/game/assets/art_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

using testing::TempDir;
using testing::write_file;

// Keeps the order and any duplicates, so comparing two results also compares the order of the
// lists.
std::vector<std::string> prefixes(const std::vector<GachaAsset>& list) {
    std::vector<std::string> out;
    for (const GachaAsset& asset : list) out.push_back(asset.file_prefix);
    return out;
}

class GlobalInventoryTest : public ::testing::Test {
protected:
    // The inventory isn't loaded here, so a test can start its LogCapture first and see the
    // messages that load writes.
    void SetUp() override {
        record("Hair/fronthair_0066", "sprites/fh0066");
        record("Hair/fronthair_0001", "sprites/fh0001");
        record("Belts/belt_0001", "sprites/belt0001");
        record("Skirts/skirts_0035", "sprites/skirt0035");
        record("Sleeves/sleeves_0011", "sprites/sl0011");
        record("Sleeves/sleeves_0012", "sprites/sl0012");
        record("Limbs/head_0001", "sprites/head0001");
        record("FootAccessory/footaccessory_0001_r", "sprites/fa0001_r");
        // The JSON text is cut short on purpose: the file exists but can't be parsed, unlike
        // "Hair/none_0001", which has no file.
        write_file(_dir.path() / "data/Hair/broken_0001.json", std::string("{\"ID\": "));
        // "Broken" is no list at all, while "Head" has one good name followed by a missing record,
        // a broken one, a path leading out of the folder and a number. Several lists repeat a name
        // so that sharing can be checked.
        write_file(_dir.path() / "data/catalogue.json", std::string(R"({
            "Front Hair": ["Hair/fronthair_0066", "Hair/fronthair_0001"],
            "Upper Sleeve Left": ["Sleeves/sleeves_0011", "Sleeves/sleeves_0012"],
            "Broken": 5,
            "Lower Sleeve Right": ["Sleeves/sleeves_0011", "Sleeves/sleeves_0012"],
            "Sleeves": ["Sleeves/sleeves_0012"],
            "Belt": ["Belts/belt_0001", "Skirts/skirts_0035"],
            "Pant L": ["Belts/belt_0001"],
            "Head": ["Limbs/head_0001", "Hair/none_0001", "Hair/broken_0001", "../x", 7],
            "Foot Accessory Right": ["FootAccessory/footaccessory_0001_r"]
        })"));
        // One import belongs to a body type, one to an ordinary type and one to a type without a
        // catalogue list. The bare string at the end must be passed over.
        _imports = Json::array({
            {{"id", "ca_1_1"},
             {"base_type", "Head"},
             {"prefix", "user:custom_assets/ca_1_1/asset"},
             {"name", "My head"}},
            {{"id", "ca_1_2"},
             {"base_type", "Front Hair"},
             {"prefix", "user:custom_assets/ca_1_2/asset"}},
            {{"id", "ca_1_3"},
             {"base_type", "Pets"},
             {"prefix", "user:custom_assets/ca_1_3/asset"}},
            "not a record",
        });
        // The callback returns a reference to _imports, so that member must outlive the inventory.
        // It is declared before _inventory and is therefore destroyed after it.
        _inventory.set_import_source([this]() -> const Json& { return _imports; });
    }

    // ID and Name are both set to the catalogue name, so a test can tell from a loaded record
    // which file it came from.
    void record(const std::string& name, const std::string& prefix) {
        write_file(_dir.path() / ("data/" + name + ".json"),
                   Json{{"ID", name}, {"Name", name}, {"file_prefix", prefix}}.dump());
    }

    TempDir _dir;
    Json _imports;
    GlobalInventory _inventory;
};

TEST_F(GlobalInventoryTest, LoadsListsInTableOrderAndSharesRecords) {
    LogCapture log;
    ASSERT_TRUE(_inventory.load(_dir.path()));
    // The order is that of the catalogue and not alphabetical. "Broken" is left out without
    // shifting or stopping the lists after it.
    EXPECT_EQ(_inventory.keys(), (std::vector<std::string>{
                                     "Front Hair", "Upper Sleeve Left", "Lower Sleeve Right",
                                     "Sleeves", "Belt", "Pant L", "Head", "Foot Accessory Right"}));
    EXPECT_EQ(_inventory.find("Pets"), nullptr);
    EXPECT_EQ(_inventory.find("Broken"), nullptr);

    const GlobalInventory::List* pant_l = _inventory.find("Pant L");
    ASSERT_NE(pant_l, nullptr);
    ASSERT_EQ(pant_l->size(), 1u);
    EXPECT_EQ((*pant_l)[0]->ID, "Belts/belt_0001");
    EXPECT_EQ((*pant_l)[0], _inventory.find("Belt")->front());  // one record, read once
    // The good names in the lists come to 12 entries, but several are repeats: the two sleeves
    // stand in up to three lists and the belt in two. That leaves 8 distinct records.
    EXPECT_EQ(_inventory.record_count(), 8u);

    const GlobalInventory::List* head = _inventory.find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->size(), 1u);  // unreadable names are left out
    // The whole log is compared, so each bad entry must give one message, in catalogue order. The
    // number 7 isn't text and is reported as an empty name.
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{
                  "global_inventory: list of \"Broken\" is not a list",
                  "global_inventory: record \"Hair/none_0001\" of \"Head\" missing or unreadable",
                  "global_inventory: record \"Hair/broken_0001\" of \"Head\" missing or unreadable",
                  "global_inventory: record \"../x\" of \"Head\" missing or unreadable",
                  "global_inventory: record \"\" of \"Head\" missing or unreadable"}));
}

TEST_F(GlobalInventoryTest, MissingOrBrokenCatalogueIsEmpty) {
    TempDir empty;
    LogCapture log;
    // No file and a file of the wrong shape both make load return false, but each has its own
    // message. The second file is valid JSON; it is refused because its top level is a list.
    EXPECT_FALSE(_inventory.load(empty.path()));
    EXPECT_TRUE(_inventory.keys().empty());
    write_file(empty.path() / "data/catalogue.json", std::string("[\"Hair/fronthair_0066\"]"));
    EXPECT_FALSE(_inventory.load(empty.path()));
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{"global_inventory: data/catalogue.json missing",
                                        "global_inventory: data/catalogue.json unreadable"}));
    EXPECT_TRUE(_inventory.box_list("Front Hair").empty());
}

TEST_F(GlobalInventoryTest, BoxListsAreDeepCopiesWithImportsForBodyTypes) {
    ASSERT_TRUE(_inventory.load(_dir.path()));
    std::vector<GachaAsset> hair = _inventory.box_list("Front Hair");
    // The import ca_1_2 has the type "Front Hair" yet isn't in this list: for a type that isn't a
    // body part, imports have to be asked for with custom_only.
    EXPECT_EQ(prefixes(hair), (std::vector<std::string>{"sprites/fh0066", "sprites/fh0001"}));
    // Recolouring the copy must reach neither the shared record nor the next copy, or one box
    // would change the colours of another.
    hair[0].set_layer_colour("c1", "00000000");
    EXPECT_EQ(_inventory.find("Front Hair")->front()->c1_colour, "33bdc9ff");
    EXPECT_EQ(_inventory.box_list("Front Hair")[0].c1_colour, "33bdc9ff");

    // Limb lists take the player's imported pieces of their type after the catalogue's.
    const std::vector<GachaAsset> head = _inventory.box_list("Head");
    ASSERT_EQ(head.size(), 2u);
    EXPECT_EQ(head[1].file_prefix, "user:custom_assets/ca_1_1/asset");
    EXPECT_EQ(head[1].Name, "My head");

    // No catalogue list exists for this type, so the plain call gives an empty list even though an
    // import of the type is there.
    EXPECT_TRUE(_inventory.box_list("Pets").empty());
    EXPECT_EQ(prefixes(_inventory.box_list("Pets", /*custom_only=*/true)),
              (std::vector<std::string>{"user:custom_assets/ca_1_3/asset"}));
    EXPECT_EQ(prefixes(_inventory.box_list("Front Hair", /*custom_only=*/true)),
              (std::vector<std::string>{"user:custom_assets/ca_1_2/asset"}));
    EXPECT_EQ(_inventory.box_list("Upper Sleeve Left").size(),
              _inventory.box_list("Lower Sleeve Right").size());
}

TEST_F(GlobalInventoryTest, RestoringASavedItem) {
    ASSERT_TRUE(_inventory.load(_dir.path()));
    std::vector<GachaAsset> hair = _inventory.box_list("Front Hair");
    // The result is the index of the entry with the saved prefix. An empty or absent prefix
    // selects the first entry, and in these cases the list doesn't grow.
    EXPECT_EQ(GlobalInventory::restore_selection(hair, {{"prefix", "sprites/fh0001"}}), 1u);
    EXPECT_EQ(GlobalInventory::restore_selection(hair, {{"prefix", ""}}), 0u);
    EXPECT_EQ(GlobalInventory::restore_selection(hair, Json::object()), 0u);
    EXPECT_EQ(hair.size(), 2u);

    const Json saved = {{"prefix", "sprites/fh0999"}, {"c2", "01020304"}};
    // A prefix that isn't in the list is added at the end as a placeholder, so the returned index
    // 2 equals the old size. The saved colours go with it, and the name is taken from the prefix.
    EXPECT_EQ(GlobalInventory::restore_selection(hair, saved), 2u);
    ASSERT_EQ(hair.size(), 3u);
    EXPECT_EQ(hair[2].file_prefix, "sprites/fh0999");
    EXPECT_EQ(hair[2].Name, "fh0999");
    EXPECT_EQ(hair[2].c2_colour, "01020304");

    std::vector<GachaAsset> none;
    // With nothing saved and nothing in the list there is no entry to select, which is reported as
    // no value instead of index 0.
    EXPECT_EQ(GlobalInventory::restore_selection(none, Json::object()), std::nullopt);
}

TEST(GlobalInventoryMirror, TrailingNumbers) {
    // The digits at the end of the name are read without leading zeros, and a side ending such as
    // "_r" is skipped first. "0000" leaves "0", and digits in a folder name don't count.
    EXPECT_EQ(GlobalInventory::mirror_number("sprites/shoes/shoel0017"), "17");
    EXPECT_EQ(GlobalInventory::mirror_number("sprites/fa/footaccessory_0001_r"), "1");
    EXPECT_EQ(GlobalInventory::mirror_number("sprites/fa/footaccessory_0003_l"), "3");
    EXPECT_EQ(GlobalInventory::mirror_number("sprites/eyes/eye0000"), "0");
    EXPECT_EQ(GlobalInventory::mirror_number("sprites/x12/belt"), "");
    // Forty digits come back unchanged, so the number is kept as text and can't overflow.
    EXPECT_EQ(GlobalInventory::mirror_number("p" + std::string(40, '7')), std::string(40, '7'));

    std::vector<GachaAsset> right(3);
    right[0].file_prefix = "sprites/shoer0003";
    right[1].file_prefix = "sprites/shoer0017";
    right[2].file_prefix = "sprites/shoer";
    EXPECT_EQ(GlobalInventory::mirror_selection(right, "sprites/shoel0017", 0), 1u);
    // "17_l" and "0017" both reduce to "17", so differing zero padding and side endings still pair
    // up.
    EXPECT_EQ(GlobalInventory::mirror_selection(right, "sprites/shoel17_l", 0), 1u);
    // No entry has number 99, so the index passed in is kept.
    EXPECT_EQ(GlobalInventory::mirror_selection(right, "sprites/shoel0099", 2), 2u);
    // The source has no number and neither has right[2], but two missing numbers don't count as a
    // match: the result is the current index 1, not 2.
    EXPECT_EQ(GlobalInventory::mirror_selection(right, "sprites/shoel", 1), 1u);
    // The index to fall back on is already past the end of a list of three, so there is no valid
    // selection to return.
    EXPECT_EQ(GlobalInventory::mirror_selection(right, "sprites/shoel0099", 3), std::nullopt);
}

// Lookups against the generated catalogue, when the build has made it.
TEST(GlobalInventoryPackaged, CatalogueLookups) {
    // The catalogue is copied early; its records come with the generated art.
    const char* data = std::getenv("PIPATAVI_DATA_DIR");
    // The pointer is tested first because a path can't be built from null. Both files are needed:
    // with the catalogue alone, the records it names couldn't be read.
    if (!data || !std::filesystem::exists(std::filesystem::path(data) / "data/catalogue.json") ||
        !std::filesystem::exists(std::filesystem::path(data) / "data/Belts/belt_0001.json")) {
        GTEST_SKIP() << "no generated catalogue records";
    }
    GlobalInventory inventory;
    ASSERT_TRUE(inventory.load(data));
    EXPECT_EQ(inventory.find("Pets"), nullptr);

    const GlobalInventory::List* pant_l = inventory.find("Pant L");
    ASSERT_NE(pant_l, nullptr);
    ASSERT_EQ(pant_l->size(), 1u);
    EXPECT_EQ((*pant_l)[0], inventory.find("Belt")->front());

    const std::vector<GachaAsset> upper = inventory.box_list("Upper Sleeve Left");
    const std::vector<GachaAsset> lower = inventory.box_list("Lower Sleeve Right");
    const std::vector<GachaAsset> sleeves = inventory.box_list("Sleeves");
    const std::vector<std::string> upper_prefixes = prefixes(upper);
    EXPECT_EQ(upper_prefixes, prefixes(lower));
    // This also guards the next step: taking the first sleeves.size() entries of the longer list
    // would run past its end if the list were shorter.
    ASSERT_LT(sleeves.size(), upper.size());
    const std::vector<std::string> upper_head(
        upper_prefixes.begin(), upper_prefixes.begin() + static_cast<long>(sleeves.size()));
    EXPECT_NE(prefixes(sleeves), upper_head);  // another order

    std::vector<GachaAsset> front_hair = inventory.box_list("Front Hair");
    // The count belongs to the generated catalogue and has to follow it if front hair is added or
    // removed. The two checks below build on it: the lost item lands at index 131 and the list
    // grows to 132.
    ASSERT_EQ(front_hair.size(), 131u);
    const Json saved = {{"prefix", "sprites/not/in/the/catalogue"}, {"name", "Lost"}};
    EXPECT_EQ(GlobalInventory::restore_selection(front_hair, saved), 131u);
    EXPECT_EQ(front_hair.size(), 132u);
    // The saved name wins over the one that would otherwise be taken from the prefix.
    EXPECT_EQ(front_hair.back().Name, "Lost");
}

}  // namespace
}  // namespace pt
