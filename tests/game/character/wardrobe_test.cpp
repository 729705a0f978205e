/*
 * Checks the life of an outfit: captured from the worn items, updated, stored in wardrobe.json,
 * read back, applied and deleted. Outfits are applied in two ways, by apply_outfit_to_data on any
 * record handed in and by apply_item_set on the active record, which is also saved; several tests
 * compare the two. Tests that plant or change files call restart() so that a fresh start reads
 * them. Most expected layers come from comparing the outfit's stored limb layers with those of the
 * wearer.
 */
#include "game/character/wardrobe.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/collection_file.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/garments.hpp"
#include "tests/game/character/collection_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace pt {
namespace {

using testing::find_item;
using testing::piece;
using testing::read_text;
using testing::write_text;
using testing::z_of;

class Wardrobe : public testing::CollectionFixture {};

// Limbs stored between 10 and 18; copies at 20, 20 and 21; a wearer whose top limb is at 180.
Json accessory_outfit() {
    // Every copy was in front of every stored limb, the highest being the head at 18, so all three
    // have to end above the wearer's highest limb.
    return {
        {"part_types", {"Accessories"}},
        {"items",
         {piece("Tail_4", "Tail", 20), piece("Cape_2", "Cape", 20),
          piece("Neck Accessory_1", "Neck Accessory", 21)}},
        {"limb_z", {{"Head", 18}, {"Torso", 10}, {"Arm Left", 15}}},
    };
}

Json wearer() {
    return {{"items",
             {piece("Head_1", "Head", 180), piece("Torso_1", "Torso", 120),
              piece("Arm Left_1", "Arm Left", 150), piece("Tail_1", "Tail", 5)}}};
}

TEST_F(Wardrobe, CopiesAreSeatedOverTheWearersLimbsOnBothApplyPaths) {
    const Json outfit = accessory_outfit();
    // Studio: any record, nothing saved.
    Json stage = wearer();
    // The lowest copies go from 20 to 181, just over the head at 180. The neck accessory goes from
    // 21 to 182, so equal layers stay equal and the gap of one survives.
    gm->apply_outfit_to_data(stage, outfit);
    EXPECT_EQ(z_of(stage, "Tail_1"), 181);
    EXPECT_EQ(z_of(stage, "Cape_1"), 181);
    EXPECT_EQ(z_of(stage, "Neck Accessory_1"), 182);

    // Customiser: the active record, saved.
    activate(12, wearer());
    // The part types are first turned into the base types to take off; the limb map is passed on
    // its own because this call gets only the items, not the outfit.
    gm->apply_item_set(outfit["items"],
                       GameManager::outfit_replace_base_types(outfit["part_types"]),
                       outfit["limb_z"]);
    const Json& data = gm->current_character_data;
    EXPECT_EQ(z_of(data, "Tail_1"), 181);
    EXPECT_EQ(z_of(data, "Cape_1"), 181);
    EXPECT_EQ(z_of(data, "Neck Accessory_1"), 182);
    // The slot file has to match the record in memory, which shows that applying also saved.
    EXPECT_EQ(testing::by_content(fx.slot_json(12)["items"]), testing::by_content(data["items"]));

    // Limbs come first, then the kept items, then the copies, each in its order.
    std::vector<std::string> order;
    // The wearer's own tail at layer 5 is gone, and the copy stored as Tail_4 now carries its id,
    // Tail_1.
    for (const Json& item : stage["items"]) order.push_back(item["unique_id"]);
    EXPECT_EQ(order, (std::vector<std::string>{"Head_1", "Torso_1", "Arm Left_1", "Tail_1",
                                               "Cape_1", "Neck Accessory_1"}));
}

TEST_F(Wardrobe, ACopyRisesOnlyAboveTheLimbsItWasInFrontOf) {
    // The cape at 12 was in front of the arm at 11 but behind the torso at 15. An arm at 40 lifts
    // it to 41; an arm at 5 is already below 12, so nothing moves. The torso at 300 must not pull
    // it up in either case.
    struct Case {
        int wearer_arm;
        int expected;
    } cases[] = {{40, 41}, {5, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wearer_arm);
        Json outfit = {{"part_types", {"Accessories"}},
                       {"items", {piece("Cape_1", "Cape", 12)}},
                       {"limb_z", {{"Arm Left", 11}, {"Torso", 15}}}};
        Json data = {
            {"items",
             {piece("Torso_1", "Torso", 300), piece("Arm Left_1", "Arm Left", c.wearer_arm)}}};
        gm->apply_outfit_to_data(data, outfit);
        EXPECT_EQ(z_of(data, "Cape_1"), c.expected);
    }
}

TEST_F(Wardrobe, OutfitsWithoutLimbMapOrLayerKeepTheirNumbers) {
    Json outfit = accessory_outfit();
    // Without the map nothing tells which limbs a copy was in front of, so 20 and 21 stay even
    // though the wearer's head is at 180.
    outfit.erase("limb_z");
    outfit["items"].push_back({{"unique_id", "Props_1"}, {"base_type", "Props"}});
    Json data = wearer();
    gm->apply_outfit_to_data(data, outfit);
    EXPECT_EQ(z_of(data, "Tail_1"), 20);
    EXPECT_EQ(z_of(data, "Neck Accessory_1"), 21);
    // An item stored without a layer must not be given one by the seating.
    EXPECT_FALSE(find_item(data, "Props_1").contains("custom_z"));
}

TEST_F(Wardrobe, LimbsOutfitInTheCustomiserShiftsEveryCopyByTheTopLimbDifference) {
    activate(12, wearer());
    const Json outfit = {
        {"part_types", {"Clothing", "Limbs"}},
        {"items",
         {piece("Torso_3", "Torso", 12), piece("Head_3", "Head", 20),
          piece("Shirt_2", "Shirt", 25)}},
        // Seating would lift the shirt over the wearer's limbs; a body swap must not seat.
        {"limb_z", {{"Torso", 12}, {"Head", 20}}},
    };
    // The outfit's top limb is at 20 and the wearer's at 180, so every copy moves by 160: 12
    // becomes 172, 20 becomes 180 and 25 becomes 185.
    gm->apply_item_set(outfit["items"],
                       GameManager::outfit_replace_base_types(outfit["part_types"]),
                       outfit["limb_z"]);
    const Json& data = gm->current_character_data;
    EXPECT_EQ(z_of(data, "Torso_1"), 172);
    EXPECT_EQ(z_of(data, "Head_1"), 180);
    EXPECT_EQ(z_of(data, "Shirt_1"), 185);
    // The Limbs part takes off every limb of the wearer, including those for which the outfit
    // brings no replacement.
    EXPECT_TRUE(find_item(data, "Arm Left_1").is_null());

    // Hand-edited numbers at the ends of the range stay at the end instead of wrapping.
    activate(13, {{"items", {piece("Head_1", "Head", std::numeric_limits<int>::max())}}});
    gm->apply_item_set(Json::array({piece("Head_2", "Head", std::numeric_limits<int>::min()),
                                    piece("Shirt_2", "Shirt", 0)}),
                       GameManager::outfit_replace_base_types(Json::array({"Limbs", "Clothing"})),
                       nullptr);
    // The shift is the largest int minus the smallest, 4294967295, which no int can hold. Added to
    // the shirt's 0 it has to stop at the largest int; wrapped to 32 bits it would be -1.
    EXPECT_EQ(z_of(gm->current_character_data, "Shirt_1"), std::numeric_limits<int>::max());
}

TEST_F(Wardrobe, CopiesOfAnUnlistedTypeAreNumberedOnInTheCustomiserAndFromOneInTheStudio) {
    const Json record = {
        {"items", {piece("Head_1", "Head", 180), piece("Sticker_2", "Sticker", 3)}}};
    // Sticker is not among the types that Accessories takes off, so the worn Sticker_2 stays and
    // the copy needs an id of its own.
    const Json outfit = {{"part_types", {"Accessories"}},
                         {"items", {piece("Sticker_9", "Sticker", 30)}}};
    Json stage = record;
    gm->apply_outfit_to_data(stage, outfit);
    // The studio counts from one and finds Sticker_1 free.
    EXPECT_FALSE(find_item(stage, "Sticker_1").is_null());
    EXPECT_FALSE(find_item(stage, "Sticker_2").is_null());

    activate(12, record);
    gm->apply_item_set(outfit["items"],
                       GameManager::outfit_replace_base_types(outfit["part_types"]), nullptr);
    // The customiser goes on after the highest number worn, so the copy becomes Sticker_3 although
    // Sticker_1 is free.
    EXPECT_FALSE(find_item(gm->current_character_data, "Sticker_3").is_null());
    EXPECT_FALSE(find_item(gm->current_character_data, "Sticker_2").is_null());
}

TEST_F(Wardrobe, CopiesTakeOverLinksOfTheIdTheyReceiveAndOwnersAreRepointed) {
    // Json::array keeps the linked pairs a list of lists; the same braces under "clips" make an
    // object keyed by the first id.
    Json data = {
        {"items",
         {piece("Head_1", "Head", 180), piece("Shirt_1", "Shirt", 200),
          piece("Jacket_1", "Jacket", 210)}},
        {"linked_groups", Json::array({{"Shirt_1", "Head_1"}, {"Jacket_1", "Head_1"}})},
        {"clips", {{"Shirt_1", "Head_1"}, {"Jacket_1", "Head_1"}}},
    };
    Json marker = piece("Shirt_7", "Shirt", 20);
    // Both marks describe how the item sat on the character it came from and have to be gone from
    // the copy.
    marker["z_pinned"] = true;
    marker["z_prepose"] = 4;
    Json owned = piece("Belt_3", "Belt", 21);
    owned["managed_by"] = "Shirt_7";
    const Json outfit = {{"part_types", {"Clothing"}}, {"items", {marker, owned}}};
    gm->apply_outfit_to_data(data, outfit);

    // Shirt_7 is worn as Shirt_1, so the link of the old Shirt_1 holds for the copy. No jacket
    // comes in, so the links of Jacket_1 would name a missing item and are dropped.
    EXPECT_EQ(testing::by_content(data["linked_groups"]),
              nlohmann::json::parse(R"([["Shirt_1", "Head_1"]])"));
    EXPECT_EQ(testing::by_content(data["clips"]),
              nlohmann::json::parse(R"({"Shirt_1": "Head_1"})"));
    const Json shirt = find_item(data, "Shirt_1");
    EXPECT_FALSE(shirt.contains("z_pinned"));
    EXPECT_FALSE(shirt.contains("z_prepose"));
    // The belt's owner was stored as Shirt_7, an id no item has after the renumbering, so the
    // reference has to follow the shirt to its new id.
    EXPECT_EQ(find_item(data, "Belt_1")["managed_by"], "Shirt_1");
}

TEST_F(Wardrobe, StudioLimbsOutfitBringsItsLimbsAndFitsGarmentsToThem) {
    Json torso = piece("Torso_5", "Torso", 150);
    torso["scale_x"] = 1.25;
    torso["scale_y"] = 0.8;
    const Json outfit = {
        {"part_types", {"Limbs", "Clothing"}},
        {"items", {torso, piece("Shirt_4", "Shirt", 160)}},
        {"limb_z", {{"Torso", 150}}},
    };
    Json data = {{"items",
                  {piece("Torso_1", "Torso", 100), piece("Head_1", "Head", 120),
                   piece("Tail_1", "Tail", 130)}},
                 {"linked_groups", Json::array({{"Head_1", "Tail_1"}})}};
    gm->apply_outfit_to_data(data, outfit);

    std::vector<std::string> order;
    for (const Json& item : data["items"]) order.push_back(item["unique_id"]);
    // The limb keeps its stored id Torso_5, while the shirt is renumbered from Shirt_4 to Shirt_1.
    // The wearer's head goes too, though the outfit has none; the tail belongs to neither part and
    // stays.
    EXPECT_EQ(order, (std::vector<std::string>{"Torso_5", "Tail_1", "Shirt_1"}));
    EXPECT_EQ(z_of(data, "Shirt_1"), 160);
    // The shirt was stored without the torso's stretch and has to take over both scales, each axis
    // on its own.
    EXPECT_DOUBLE_EQ(get_real(find_item(data, "Shirt_1"), "scale_x"), 1.25);
    EXPECT_DOUBLE_EQ(get_real(find_item(data, "Shirt_1"), "scale_y"), 0.8);
    // The group tied the tail to the removed head, so nothing is left to link.
    EXPECT_TRUE(get_array(data, "linked_groups").empty());
}

TEST_F(Wardrobe, GarmentsAreRefittedOnlyBeyondTheTolerance) {
    struct Case {
        const char* type;
        double garment_scale;
        double expected;
    } cases[] = {
        {"Shirt", 1.001, 1.001},       // within 0.001: left alone
        {"Shirt", 1.0012, 1.0},        // beyond: takes the torso's scale
        {"Shoe Left", 1.5, 1.5},       // its limb (Foot Left) is not worn
        {"Neck Accessory", 1.5, 1.5},  // follows no limb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.garment_scale));
        // The id is the same for every case, so only the base type can decide which limb a garment
        // follows.
        Json garment = piece("G_1", c.type, 200);
        garment["scale_x"] = c.garment_scale;
        garment["scale_y"] = 1.0;
        // The torso is the only limb worn and stands at scale 1.0, the value a refitted shirt must
        // take.
        Json data = {{"items", {piece("Torso_1", "Torso", 100), garment}}};
        gm->fit_garments_to_limbs(data);
        EXPECT_DOUBLE_EQ(get_real(find_item(data, "G_1"), "scale_x"), c.expected);
    }
}

TEST_F(Wardrobe, CaptureCopiesTheGroupsWithoutPinsAndNamesTheFirstFreeNumber) {
    Json head = piece("Head_1", "Head", 180);
    Json shirt = piece("Shirt_1", "Shirt", 200);
    shirt["z_pinned"] = true;
    activate(4, {{"items", {head, shirt, piece("Front Hair_1", "Front Hair", 300)}}});
    // With Outfit 1 and Outfit 3 taken, a name of blanks has to become Outfit 2, the first gap,
    // and not Outfit 4.
    gm->wardrobe_outfits = Json::parse(R"([{"name": "Outfit 1"}, {"name": "Outfit 3"}])");
    gm->wardrobe_owner = 4;

    const Json whole = Json::array({"Hair", "Clothing", "Face", "Accessories"});
    const std::optional<Json> outfit = gm->capture_outfit("   ", whole);
    ASSERT_TRUE(outfit);
    EXPECT_EQ((*outfit)["name"], "Outfit 2");
    // The id joins the time and a random number below 100000. The fixture fixes both, so a
    // generator with the same seed gives the expected draw here.
    EXPECT_EQ((*outfit)["id"], "wd_1700000000_" + std::to_string(SeededRandom(7).below(100000)));
    EXPECT_TRUE(is_collection_id(get_string(*outfit, "id"), "wd"));
    EXPECT_EQ((*outfit)["items"].size(), 2u);  // no limb in the whole-outfit choice
    EXPECT_FALSE(find_item(*outfit, "Shirt_1").contains("z_pinned"));
    // The head is not captured as an item, but its layer is noted, both as the top limb and in the
    // map by type; applying the outfit later needs these numbers.
    EXPECT_EQ((*outfit)["body_ref_z"], 180);
    EXPECT_EQ(testing::by_content((*outfit)["limb_z"]), nlohmann::json::parse(R"({"Head": 180})"));
    EXPECT_EQ((*outfit)["owner_slot"], 4);
    EXPECT_EQ((*outfit)["created"], 1'700'000'000);
    EXPECT_EQ((*outfit)["schema_version"], 4);
    EXPECT_EQ(gm->capture_outfit(" Best ", whole).value()["name"], "Best");

    // Nothing to capture gives an empty optional rather than an outfit without items.
    EXPECT_FALSE(gm->capture_outfit("x", Json::array()));
    EXPECT_FALSE(gm->capture_outfit("x", Json::array({"Face"})));  // nothing of it is worn
}

TEST_F(Wardrobe, CaptureTakesUnlistedTypesAsAccessoriesWithAWarning) {
    Json generated = piece("Sparkle_1", "Sparkle", 5);
    // An item managed by another one is not a choice of the player's, so its unlisted type must
    // appear neither in the result nor in the warning.
    generated["managed_by"] = "Shirt_1";
    const Json items = {piece("Head_1", "Head", 1), piece("Sticker_1", "Sticker", 2),
                        piece("Glow_1", "Glow", 3), piece("Sticker_2", "Sticker", 4), generated};
    LogCapture log;
    // Unlisted types matter only when Accessories is asked for; for Hair the plain list comes back
    // and nothing is logged.
    EXPECT_EQ(gm->outfit_capture_base_types(Json::array({"Hair"}), items),
              std::vector<std::string>(WARDROBE_HAIR.begin(), WARDROBE_HAIR.end()));
    EXPECT_TRUE(log.warnings().empty());

    const std::vector<std::string> types =
        gm->outfit_capture_base_types(Json::array({"Accessories", "Nope"}), items);
    // The two extra entries are Sticker, worn twice but named once, and Glow, in the order they
    // are worn. The unknown group "Nope" adds nothing.
    ASSERT_EQ(types.size(), WARDROBE_ACCESSORIES.size() + 2);
    EXPECT_EQ(types[types.size() - 2], "Sticker");
    EXPECT_EQ(types.back(), "Glow");
    EXPECT_EQ(log.warnings(), std::vector<std::string>{"Outfit capture found unlisted types "
                                                       "[\"Sticker\", \"Glow\"]; captured as "
                                                       "Accessories."});
}

TEST_F(Wardrobe, UpdateKeepsTheRecordAndDeleteRemovesOnlyItsOwnPicture) {
    activate(4, {{"items", {piece("Head_1", "Head", 150), piece("Tail_1", "Tail", 160)}}});
    Json outfit = gm->capture_outfit("Tails", Json::array({"Accessories"})).value();
    const Json saved = outfit;
    // The update has to pick up both changes, the second accessory and the head's new layer of
    // 155, while the keys listed below stay as first captured.
    gm->current_character_data["items"].push_back(piece("Cape_1", "Cape", 170));
    gm->current_character_data["items"][0]["custom_z"] = 155;
    ASSERT_TRUE(gm->recapture_outfit(outfit));
    EXPECT_EQ(outfit["items"].size(), 2u);
    EXPECT_EQ(outfit["body_ref_z"], 155);
    for (const char* key :
         {"id", "name", "part_types", "owner_slot", "created", "schema_version"}) {
        EXPECT_EQ(outfit[key], saved[key]) << key;
    }

    const std::string id = outfit["id"];
    // The second id does not have the form of a collection id. Joined to the picture folder it
    // would lead to slot_1.png one level up, so it must yield no path, and deleting the entry
    // leaves that file alone.
    gm->wardrobe_outfits = {outfit, {{"id", "../slot_1"}, {"name", "edited"}}};
    Files::make_folders(user_file("wardrobe_thumbs"));
    write_text(user_file("wardrobe_thumbs") / (id + ".png"), "png");
    write_text(user_file("slot_1.png"), "png");
    EXPECT_EQ(gm->outfit_thumb_path(id), user_file("wardrobe_thumbs") / (id + ".png"));
    EXPECT_FALSE(gm->outfit_thumb_path("../slot_1"));

    LogCapture log;
    EXPECT_TRUE(gm->delete_outfit("../slot_1"));
    EXPECT_TRUE(Files::exists(user_file("slot_1.png")));
    EXPECT_EQ(log.warnings().size(), 1u);
    {
        // A wardrobe that cannot be written keeps the outfit and its picture.
        ScopedWriteFault fault(0);
        // The picture may go only once the shortened list is on disk; otherwise a failed write
        // would leave a listed outfit without its picture.
        EXPECT_FALSE(gm->delete_outfit(id));
    }
    EXPECT_EQ(gm->wardrobe_outfits.size(), 1u);
    EXPECT_TRUE(Files::exists(user_file("wardrobe_thumbs") / (id + ".png")));
    // The fault ended with its block, so the same call now succeeds.
    EXPECT_TRUE(gm->delete_outfit(id));
    EXPECT_FALSE(Files::exists(user_file("wardrobe_thumbs") / (id + ".png")));
    EXPECT_TRUE(gm->wardrobe_outfits.empty());
    EXPECT_EQ(read_text(user_file("wardrobe.json")), "[]");
    // An id that is no longer listed is reported as not deleted.
    EXPECT_FALSE(gm->delete_outfit(id));
}

// A kill between listing an outfit and its picture leaves a picture nothing names; the next
// start removes it, but never the pictures of a wardrobe it could not read.
TEST_F(Wardrobe, AStartRemovesPicturesOfUnlistedOutfitsOnly) {
    const std::filesystem::path thumbs = user_file("wardrobe_thumbs");
    ASSERT_TRUE(Files::make_folders(thumbs));
    gm->wardrobe_outfits = {{{"id", "wd_1_1"}, {"name", "Kept"}}};
    ASSERT_TRUE(gm->save_wardrobe());
    for (const char* name : {"wd_1_1.png", "wd_1_2.png", "wd_1_x.png", "notes.png", "wd_1_3.txt"}) {
        write_text(thumbs / name, "png");
    }
    restart();
    const auto names = [&] {
        std::vector<std::string> out;
        for (const Files::Entry& entry : Files::list(thumbs)) out.push_back(entry.name);
        return out;
    };
    // Only wd_1_2.png is gone, being a .png with a well-formed id that no outfit has. wd_1_x and
    // notes are no such ids and wd_1_3.txt is no picture, so they are left alone.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"notes.png", "wd_1_1.png", "wd_1_3.txt", "wd_1_x.png"}));

    write_text(thumbs / "wd_1_2.png", "png");
    // A list that fails to parse leaves the wardrobe empty, which would make every picture look
    // unlisted; the clean-up therefore has to be skipped.
    write_text(user_file("wardrobe.json"), "[{");
    restart();
    EXPECT_TRUE(Files::exists(thumbs / "wd_1_1.png"));
    EXPECT_TRUE(Files::exists(thumbs / "wd_1_2.png"));
}

TEST_F(Wardrobe, OwnerFilterAndOwnerLabel) {
    const Json shared = {{"name", "a"}};
    // A number read from JSON may be a real, so 3.0 has to match slot 3.
    const Json mine = {{"name", "b"}, {"owner_slot", 3.0}};
    EXPECT_TRUE(gm->outfit_owned(shared));
    EXPECT_FALSE(gm->outfit_owned(mine));
    EXPECT_EQ(gm->wardrobe_owner_name(), "SHARED");

    gm->wardrobe_owner = 3;
    // With an owner chosen, shared outfits are hidden; the two views do not overlap.
    EXPECT_FALSE(gm->outfit_owned(shared));
    EXPECT_TRUE(gm->outfit_owned(mine));
    EXPECT_EQ(gm->wardrobe_owner_name(), "CLEO");  // slot 3's stored character
    // A record passed in wins over the stored one; its name is trimmed and put in capitals, and a
    // blank name falls back to the slot number.
    EXPECT_EQ(gm->wardrobe_owner_name({{"profile_name", "  ada lin "}}), "ADA LIN");
    EXPECT_EQ(gm->wardrobe_owner_name({{"profile_name", "   "}}), "SLOT 3");
    Json blank = gm->peek_slot(3);
    blank["profile_name"] = "";
    ASSERT_TRUE(gm->save_slot_data(3, blank));
    EXPECT_EQ(gm->wardrobe_owner_name(), "SLOT 3");
}

TEST_F(Wardrobe, ExportGroupsPlaceEachTypeOnceInGroupOrder) {
    fx.write_data_table("render_order.json",
                        R"({"types": {"FootShadow": 1, "Head": 190, "Hover Board": 40,
                            "Skin Accessory": 12}, "inherit": ["Dress", "Aura"], "rules": {}})");
    fx.write_data_table("copy_scopes.json",
                        R"({"clothes": ["Skin Accessory", "Shirt", "Cloak"],
                            "props": ["Hover Board", "FootShadow"]})");
    restart();
    // Shirt is already placed by the clothes scope, so as an extra type it must not appear again;
    // only Catalogue Only is new.
    const Json groups = gm->export_groups({"Catalogue Only", "FootShadow", "Shirt"});

    std::vector<std::string> names;
    for (const auto& [name, types] : groups.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Limbs", "Face", "Head", "Clothing", "Props", "Pets",
                                               "Other"}));
    // Skin Accessory is in the clothes scope as well, but Limbs comes first and keeps it, which is
    // why the Clothing check below does without it.
    const Json& limbs = groups["Limbs"];
    EXPECT_EQ(limbs.size(), 21u);
    EXPECT_EQ(limbs[14], "Skin Accessory");
    EXPECT_EQ(limbs.back(), "Body Mod");
    EXPECT_EQ(groups["Face"].back(), "Emotes");
    EXPECT_EQ(groups["Head"].size(), 12u);
    EXPECT_EQ(testing::by_content(groups["Clothing"]),
              nlohmann::json::parse(R"(["Shirt", "Cloak", "Aid"])"));
    // Leftovers of the tables in table order (the garment pieces are in no scope here), then
    // the extra types.
    const Json& other = groups["Other"];
    // Three types from the render order, 19 garment pieces and one extra type.
    ASSERT_EQ(other.size(), 3u + 19u + 1u);
    EXPECT_EQ(testing::by_content(Json(Json::array({other[0], other[1], other[2], other[3]}))),
              nlohmann::json::parse(R"(["Hover Board", "Dress", "Aura", "Upper Pant R"])"));
    EXPECT_EQ(other.back(), "Catalogue Only");
    // Searching the whole dump covers all groups at once; FootShadow stays out although both
    // tables and the extra types name it.
    EXPECT_EQ(groups.dump().find("FootShadow"), std::string::npos);

    // Without leftovers there is no "Other", but every seed group stays.
    Json clothes = Json::array({"Shirt"});
    // Puts the garment piece types into the clothes scope, since any piece left out of it would
    // bring "Other" back. The offsets are not needed.
    auto add = [&](const auto& table) {
        for (const auto& [type, offset] : table) clothes.push_back(type);
    };
    add(PANTS_PIECE_OFFSET);
    add(SLEEVES_PIECE_OFFSET);
    add(SOCKS_PIECE_OFFSET);
    add(GLOVES_PIECE_OFFSET);
    fx.write_data_table("render_order.json", R"({"types": {"Head": 190}})");
    fx.write_data_table("copy_scopes.json", write_json({{"clothes", clothes}}));
    restart();
    const Json plain = gm->export_groups();
    EXPECT_FALSE(plain.contains("Other"));
    EXPECT_TRUE(plain["Pets"].is_array());
}

TEST_F(Wardrobe, FileIsRewrittenWholeAndReadBackAtTheNextStart) {
    EXPECT_FALSE(Files::exists(user_file("wardrobe.json")));  // reading writes nothing
    gm->wardrobe_outfits.push_back({{"id", "wd_1_2"},
                                    {"name", "Blue"},
                                    {"schema_version", 4},
                                    {"items", {piece("Tail_1", "Tail", 20)}}});
    ASSERT_TRUE(gm->save_wardrobe());
    // Compared as text, so the tab layout counts as well as the content.
    EXPECT_EQ(read_text(user_file("wardrobe.json")),
              write_json(gm->wardrobe_outfits, JsonStyle::Tabs));
    restart();
    ASSERT_EQ(gm->wardrobe_outfits.size(), 1u);
    EXPECT_EQ(gm->wardrobe_outfits[0]["name"], "Blue");
    EXPECT_EQ(z_of(gm->wardrobe_outfits[0], "Tail_1"), 20);
}

TEST_F(Wardrobe, AnUnreadableFileIsKeptAsBadBeforeTheFirstSave) {
    const std::string truncated = R"([{"id": "wd_1_2", "name": "Precious", "items": [)";
    // One text breaks off in the middle, the other is valid JSON but no list; both count as
    // unreadable.
    for (const char* text : {truncated.c_str(), R"({"not": "a list"})"}) {
        SCOPED_TRACE(text);
        write_text(user_file("wardrobe.json"), text);
        // Without this the second round could pass on the .bad file of the first.
        Files::remove_file(user_file("wardrobe.json.bad"));
        restart();
        EXPECT_TRUE(gm->wardrobe_outfits.empty());
        EXPECT_EQ(read_text(user_file("wardrobe.json")), text);  // the read wrote nothing

        // Set up after the restart, so the warning it finds comes from the save: the old file is
        // moved aside only when something is about to replace it.
        LogCapture log;
        gm->wardrobe_outfits.push_back({{"name", "New"}});
        ASSERT_TRUE(gm->save_wardrobe());
        EXPECT_EQ(read_text(user_file("wardrobe.json.bad")), text);
        EXPECT_EQ(log.warnings(),
                  std::vector<std::string>{"wardrobe.json was unreadable; the file was kept as "
                                           "wardrobe.json.bad"});
        // Later saves just write.
        ASSERT_TRUE(gm->save_wardrobe());
        // A second move would overwrite the player's old data with the file just saved.
        EXPECT_EQ(read_text(user_file("wardrobe.json.bad")), text);
        EXPECT_EQ(log.warnings().size(), 1u);
        EXPECT_EQ(parse_json(read_text(user_file("wardrobe.json"))).value()[0]["name"], "New");
    }
}

TEST_F(Wardrobe, OldOutfitsAreMigratedOnLoadAndCurrentOnesLeftAlone) {
    const std::string text = R"([
        {"name": "old", "items": [
            {"unique_id": "Foot Accessory_1", "base_type": "Foot Accessory", "pos_x": 1.0,
             "pos_y": 2.0, "custom_z": 40.0},
            {"unique_id": "Pants_1", "base_type": "Pants",
             "prefix": "data:sprites/character/pants/p0002"}]},
        {"name": "new", "schema_version": 4, "items": [
            {"unique_id": "Foot Accessory Right_1", "base_type": "Foot Accessory Right",
             "pos_x": 1.0, "pos_y": 2.0}]}
    ])";
    write_text(user_file("wardrobe.json"), text);
    restart();
    ASSERT_EQ(gm->wardrobe_outfits.size(), 2u);
    const Json& old_outfit = gm->wardrobe_outfits[0];
    const Json foot = find_item(old_outfit, "Foot Accessory Right_1");
    // Migration renames the type and the id and moves the item by 92 and 173: 1 becomes 93 and 2
    // becomes 175.
    EXPECT_DOUBLE_EQ(get_real(foot, "pos_x"), 93.0);
    EXPECT_DOUBLE_EQ(get_real(foot, "pos_y"), 175.0);
    EXPECT_EQ(find_item(old_outfit, "Pants_1")["prefix"], "data:sprites/character/pants/p0003");
    EXPECT_EQ(old_outfit["schema_version"], 4);
    const Json kept = find_item(gm->wardrobe_outfits[1], "Foot Accessory Right_1");
    // Same start position, but already at version 4; migrating it again would shift it a second
    // time.
    EXPECT_DOUBLE_EQ(get_real(kept, "pos_x"), 1.0);
    // The migrated outfits live in memory only, so the file keeps its old text until something
    // saves the wardrobe.
    EXPECT_EQ(read_text(user_file("wardrobe.json")), text);
}

}  // namespace
}  // namespace pt
