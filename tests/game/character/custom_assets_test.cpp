/*
 * Checks what happens to character records, saved outfits and folders when an imported piece is
 * removed or has vanished. Items point at a piece through their prefix, so the tests build small
 * records with worn(), put them in slot files or in the service's memory, run one operation and
 * compare both sides. Inactive slots are rewritten on disk by the purge, while the active slot is
 * left to the caller. Other tests cover the type tables, the loading of the piece list and the
 * refusal to delete folders for ids that don't fit.
 */
#include "game/character/custom_assets.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/collection_fixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pt {
namespace {

using testing::by_content;
using testing::find_item;
using testing::read_text;
using testing::write_text;

// Comes to "user:custom_assets/ca_1_2/asset", as the expected JSON below shows. Appending "2"
// gives a prefix that merely starts the same way, which the tests use as a near miss.
const std::string PREFIX = custom_asset_prefix("ca_1_2");

// Builds an item with just the three keys these tests look at. The prefix ties it to a piece; the
// unique id is what linked groups refer to.
Json worn(std::string uid, std::string type, std::string prefix) {
    return {{"unique_id", std::move(uid)},
            {"base_type", std::move(type)},
            {"prefix", std::move(prefix)}};
}

class CustomAssets : public testing::CollectionFixture {
protected:
    // Writes the file directly, without the service, so neither the cache nor the slot's revision
    // counter hears of it.
    void write_slot(int slot, const Json& record) {
        write_text(fx.slot_file(slot), write_json(record, JsonStyle::Tabs));
    }
    std::filesystem::path piece_folder(std::string_view id) const {
        return fx.user.path() / "custom_assets" / std::string(id);
    }
    // An ASSERT in a helper leaves the helper, not the calling test; a folder that can't be made
    // is still recorded as a failure.
    void make_piece_files(std::string_view id) {
        ASSERT_TRUE(Files::make_folders(piece_folder(id)));
        for (const char* name : {"asset_line.png", "asset_c1.png", "thumb.png"}) {
            write_text(piece_folder(id) / name, "png");
        }
    }
};

TEST_F(CustomAssets, PurgeRewritesOtherSlotsAsReadAndSkipsTheActiveOne) {
    // Holds one matching item, Imp_1, among others that must stay. The first linked group goes
    // from three members to two and survives; the second goes from two to one and is dropped,
    // since a single item links to nothing.
    const Json slot_one = {
        {"rev", 7},
        {"items",
         {worn("Head_1", "Head", "data:sprites/head"), worn("Imp_1", "Cape", PREFIX),
          worn("Near_1", "Cape", PREFIX + "2"), worn("Arm_1", "ArmL", "")}},
        {"linked_groups", Json::array({{"Imp_1", "Head_1", "Near_1"}, {"Imp_1", "Head_1"}})},
        {"clips", {{"Imp_1", "Head_1"}}},
        {"own_key", "kept"},
    };
    write_slot(1, slot_one);
    // The counter is a float here on purpose, to show that a rewrite keeps the number type it
    // read.
    write_slot(250, {{"rev", 2.0}, {"items", {worn("Imp_1", "Cape", PREFIX)}}});
    write_text(fx.slot_file(5), "{broken");
    const std::string untouched_two = read_text(fx.slot_file(2));
    // Without this peek the purge would have no cached copy of slot 1 to make stale, and the peek
    // after it would prove nothing.
    gm->peek_slot(1);  // cached before the purge
    const int rev_one = gm->slot_revision(1);
    const int rev_250 = gm->slot_revision(250);

    gm->load_slot(3);
    // The item is added in memory and not saved. The slot file and the active record now differ,
    // so a purge that touched either one would show.
    gm->current_character_data["items"].push_back(worn("Imp_9", "Cape", PREFIX));
    const std::string active_file = read_text(fx.slot_file(3));
    const int rev_three = gm->slot_revision(3);

    gm->wardrobe_outfits = {{{"name", "a"}, {"items", {worn("Imp_1", "Cape", PREFIX)}}},
                            {{"name", "b"}, {"items", {worn("Near_1", "Cape", PREFIX + "2")}}}};
    gm->purge_custom_asset_refs(PREFIX);

    const Json one = fx.slot_json(1);
    // Only the items and linked groups change. The "clips" entry naming Imp_1, the unknown
    // "own_key" and the stored "rev" of 7 come through as they were. Comparing by content leaves
    // key order out of it.
    EXPECT_EQ(by_content(one), nlohmann::json::parse(R"({
        "rev": 7,
        "items": [{"unique_id": "Head_1", "base_type": "Head", "prefix": "data:sprites/head"},
                  {"unique_id": "Near_1", "base_type": "Cape",
                   "prefix": "user:custom_assets/ca_1_2/asset2"},
                  {"unique_id": "Arm_1", "base_type": "ArmL", "prefix": ""}],
        "linked_groups": [["Head_1", "Near_1"]],
        "clips": {"Imp_1": "Head_1"},
        "own_key": "kept"})"));
    // JSON numbers compare by value, so 7 and 7.0 would count as equal; the type needs its own
    // check.
    EXPECT_TRUE(one["rev"].is_number_integer());
    const Json far = fx.slot_json(250);
    EXPECT_TRUE(far["items"].empty());
    EXPECT_TRUE(far["rev"].is_number_float());
    EXPECT_EQ(far["rev"], 2.0);
    // The service's revision counter goes up by one for a rewritten slot although the "rev" inside
    // the file does not. Code that watches slot_revision() can thus notice the change.
    EXPECT_EQ(gm->slot_revision(1), rev_one + 1);
    EXPECT_EQ(gm->slot_revision(250), rev_250 + 1);
    EXPECT_TRUE(find_item(gm->peek_slot(1), "Imp_1").is_null());

    // The active slot is the caller's; unreadable and unrelated slots stay as they were.
    EXPECT_EQ(read_text(fx.slot_file(3)), active_file);
    EXPECT_EQ(gm->slot_revision(3), rev_three);
    EXPECT_FALSE(find_item(gm->current_character_data, "Imp_9").is_null());
    EXPECT_EQ(read_text(fx.slot_file(5)), "{broken");
    EXPECT_EQ(read_text(fx.slot_file(2)), untouched_two);

    // An outfit that loses its last item stays in the list with empty items, and the changed
    // wardrobe is written to its file by the purge itself.
    EXPECT_EQ(by_content(parse_json(read_text(user_file("wardrobe.json"))).value()),
              nlohmann::json::parse(R"([{"name": "a", "items": []},
                  {"name": "b", "items": [{"unique_id": "Near_1", "base_type": "Cape",
                   "prefix": "user:custom_assets/ca_1_2/asset2"}]}])"));
}

TEST_F(CustomAssets, AFailedRewriteLeavesThatSlotAsItWas) {
    write_slot(9, {{"rev", 3}, {"items", {worn("Imp_1", "Cape", PREFIX)}}});
    const std::string before = read_text(fx.slot_file(9));
    {
        // The fault lasts for this block only, so the peek further down runs with normal file
        // access.
        ScopedWriteFault full_disk(4);
        gm->purge_custom_asset_refs(PREFIX);
    }
    EXPECT_EQ(read_text(fx.slot_file(9)), before);
    for (const std::string& name : fx.user_files()) EXPECT_EQ(name.find(".tmp"), std::string::npos);
    // Nothing was cached from the failed write: the next peek reads the file on disk.
    EXPECT_FALSE(find_item(gm->peek_slot(9), "Imp_1").is_null());
}

// Matching is on the whole prefix. An item with ".../asset2" survives a strip for ".../asset" and
// goes when the full value is given; its group then has one member left and is dropped too.
TEST_F(CustomAssets, StripRemovesExactPrefixesOnlyAndAnswersWhetherItDid) {
    // Json::array is needed for the group list: bare braces around a pair of strings would build
    // an object with the key "A_1" instead of a list holding one group.
    Json data = {{"items", {worn("A_1", "Cape", PREFIX + "2")}},
                 {"linked_groups", Json::array({{"A_1", "B_1"}})}};
    const Json before = data;
    EXPECT_FALSE(GameManager::strip_asset_from_character(data, PREFIX));
    EXPECT_FALSE(GameManager::strip_asset_from_character(data, ""));
    EXPECT_EQ(data, before);
    EXPECT_TRUE(GameManager::strip_asset_from_character(data, PREFIX + "2"));
    EXPECT_TRUE(data["items"].empty());
    EXPECT_TRUE(data["linked_groups"].empty());
}

TEST_F(CustomAssets, PruneDropsCopiesOfVanishedPiecesAndSavesOnlyWhenItDid) {
    gm->custom_assets = {{{"id", "ca_1_2"}, {"prefix", PREFIX}}};
    const std::string vanished = custom_asset_prefix("ca_3_4");
    gm->wardrobe_outfits = {
        {{"name", "catalogue"}, {"items", {worn("Shirt_1", "Shirt", "data:sprites/s1")}}},
        {{"name", "mixed"},
         {"items",
          {worn("Shirt_1", "Shirt", "data:sprites/s1"), worn("Imp_1", "Cape", PREFIX),
           worn("Gone_1", "Cape", vanished), worn("Gone_2", "Tail", vanished)}}}};

    // Its single item uses a packaged "data:" prefix, which needs no entry in custom_assets.
    // Nothing is dropped, so no wardrobe file appears.
    EXPECT_FALSE(gm->prune_missing_imports(gm->wardrobe_outfits[0]));
    EXPECT_FALSE(Files::exists(user_file("wardrobe.json")));

    // The argument is a reference into wardrobe_outfits, so the pruned outfit is part of the list
    // that gets saved. Imp_1 stays because ca_1_2 is listed; both Gone items name ca_3_4, which
    // isn't.
    EXPECT_TRUE(gm->prune_missing_imports(gm->wardrobe_outfits[1]));
    std::vector<std::string> left;
    for (const Json& item : gm->wardrobe_outfits[1]["items"]) left.push_back(item["unique_id"]);
    EXPECT_EQ(left, (std::vector<std::string>{"Shirt_1", "Imp_1"}));
    EXPECT_EQ(by_content(parse_json(read_text(user_file("wardrobe.json"))).value()),
              by_content(gm->wardrobe_outfits));
}

TEST_F(CustomAssets, ProxyTablesAndImportedLimbs) {
    struct Case {
        const char* type;
        const char* proxy;
        int z;
    } cases[] = {{"Shirt", "", -1},
                 {"Dress", "Skirt", -1},
                 {"Effects", "Skirt", 500},
                 {"Pets", "Skirt", 500},
                 {"Pant Left", "Upper Pant L", -1},
                 {"Ponytail Back", "Back Hair", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::import_standin_type(c.type), c.proxy) << c.type;
        EXPECT_EQ(GameManager::import_standin_z(c.type), c.z) << c.type;
    }

    // Both prefixes hold the same path, but only the "user:" one counts as an imported limb. A
    // limb that isn't worn, such as Arm Left, gives false.
    const Json data = {{"items",
                        {worn("Torso_1", "Torso", PREFIX),
                         worn("Head_1", "Head", "data:custom_assets/ca_1_2/asset")}}};
    EXPECT_TRUE(gm->has_custom_limb("Torso", data));
    EXPECT_FALSE(gm->has_custom_limb("Head", data));
    EXPECT_FALSE(gm->has_custom_limb("Arm Left", data));
}

TEST_F(CustomAssets, LoadRenamesLegacyTypesButNotNamesAndWritesNothing) {
    const std::string text = R"([{"id": "ca_1_2", "name": "ArmL", "base_type": "ArmL"}, 5])";
    write_text(user_file("custom_assets.json"), text);
    restart();
    ASSERT_EQ(gm->custom_assets.size(), 2u);
    // The expected new name comes from the migration itself, so the test doesn't repeat the rename
    // table. The piece's "name" holds the same legacy text to show that what the user typed is not
    // renamed.
    Json probe = Json::array({"ArmL"});
    gm->migrate_legacy_names(probe);
    EXPECT_EQ(gm->custom_assets[0]["base_type"], probe[0]);
    EXPECT_EQ(gm->custom_assets[0]["name"], "ArmL");
    EXPECT_EQ(gm->get_custom_asset("ca_1_2")["name"], "ArmL");
    EXPECT_TRUE(gm->get_custom_asset("ca_9_9").empty());
    EXPECT_EQ(read_text(user_file("custom_assets.json")), text);

    // A stored "created" wins and is turned into an integer, 42.0 to 42. Without it the first
    // number of the id is used, and an id of the wrong form gives 0.
    EXPECT_EQ(custom_asset_created({{"id", "ca_1700000123_5"}, {"created", 42.0}}), 42);
    EXPECT_EQ(custom_asset_created({{"id", "ca_1700000123_5"}}), 1700000123);
    EXPECT_EQ(custom_asset_created({{"id", ".."}}), 0);
}

TEST_F(CustomAssets, DeletingFilesRefusesAnythingButAPieceFolder) {
    make_piece_files("ca_1_2");
    write_text(fx.user.path() / "custom_assets" / "keep.txt", "x");
    write_text(fx.user.path() / "x", "x");
    // The id ca_9_9 has a valid form, but its folder is a link to the real piece. It must be
    // refused by looking at the folder, as the id check alone would let it pass.
    std::filesystem::create_directory_symlink(piece_folder("ca_1_2"), piece_folder("ca_9_9"));

    const char* refused[] = {"..",       "",      "ca_1/../../x", "ca_1_2/..", "wd_1_2",
                             "ca_1_2_3", "ca__2", "ca_1_2 ",      "ca_1_x",    "ca_9_9"};
    for (const char* id : refused) {
        // A fresh capture in each round makes the count of one apply to that id alone.
        LogCapture log;
        EXPECT_FALSE(gm->delete_custom_asset_files(id)) << id;
        EXPECT_EQ(log.warnings().size(), 1u) << id;
    }
    EXPECT_TRUE(Files::exists(piece_folder("ca_1_2") / "thumb.png"));
    EXPECT_TRUE(Files::exists(fx.user.path() / "x"));
    EXPECT_TRUE(Files::exists(fx.user.path() / "custom_assets" / "keep.txt"));

    // Removing a symbolic link takes away the link and not its target, so the real folder is still
    // there for the deletion that must succeed.
    std::filesystem::remove(piece_folder("ca_9_9"));
    EXPECT_TRUE(gm->delete_custom_asset_files("ca_1_2"));
    EXPECT_FALSE(Files::exists(piece_folder("ca_1_2")));
    EXPECT_TRUE(Files::exists(fx.user.path() / "custom_assets" / "keep.txt"));
}

TEST_F(CustomAssets, DeletingAPieceCleansEveryRecordAndItsFolder) {
    make_piece_files("ca_1_2");
    gm->custom_assets = {{{"id", "ca_1_2"}, {"name", "Cape"}, {"prefix", PREFIX}},
                         {{"id", ".."}, {"name", "Edited"}, {"prefix", custom_asset_prefix("..")}}};
    // Slot 4 is inactive and slot 6 active, so the deletion has to clean one through the purge and
    // the other through the active record.
    write_slot(4, {{"rev", 1}, {"items", {worn("Imp_1", "Cape", PREFIX)}}});
    gm->load_slot(6);
    gm->current_character_data["items"].push_back(worn("Imp_1", "Cape", PREFIX));
    const std::int64_t rev = get_int(gm->current_character_data, "rev", 0);

    EXPECT_TRUE(gm->delete_custom_asset("ca_1_2"));
    EXPECT_FALSE(Files::exists(piece_folder("ca_1_2")));
    EXPECT_TRUE(find_item(fx.slot_json(4), "Imp_1").is_null());
    EXPECT_TRUE(find_item(fx.slot_json(6), "Imp_1").is_null());
    // The active slot goes through a normal save, which raises its stored "rev" by one, unlike the
    // slots the purge rewrites.
    EXPECT_EQ(fx.slot_json(6)["rev"], rev + 1);
    ASSERT_EQ(gm->custom_assets.size(), 1u);
    EXPECT_EQ(by_content(parse_json(read_text(user_file("custom_assets.json"))).value()),
              by_content(gm->custom_assets));

    // A hand-edited id loses its record but deletes no file.
    const std::vector<std::string> files = fx.user_files();
    LogCapture log;
    // The result is false because no folder was deleted, even though the record is gone from the
    // list. False therefore doesn't mean that nothing changed.
    EXPECT_FALSE(gm->delete_custom_asset(".."));
    EXPECT_TRUE(gm->custom_assets.empty());
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(fx.user_files(), files);
    EXPECT_FALSE(gm->delete_custom_asset("ca_7_7"));  // no such record
}

}  // namespace
}  // namespace pt
