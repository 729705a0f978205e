/*
 * Checks the steps that bring old character records up to the current form, each run on small
 * hand-made records. The steps edit the record in place and depend on order: names are made
 * current first, the steps limited to older schema versions follow, and the renumbering of assets
 * stamps version 4. Steps that split an accessory by its art ask the fixture's hooks which files
 * exist. The last test sends malformed records through the whole chain to show that unreadable
 * parts are passed over.
 */
#include "game/character/record_migration.hpp"

#include "tests/game/character/rule_fixture.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

using testing::find_item;
using testing::item;
using testing::RuleFixture;

TEST(RecordMigration, MigratedNameRenamesLegacyTypesAndNumberedIds) {
    // A name changes when it is a legacy type, alone or followed by an underscore and an integer,
    // which may be negative. An empty or non-numeric suffix, a missing type or a path that merely
    // contains similar letters leaves the text as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"ArmL", "Arm Left"},
        {"ArmL_2", "Arm Left_2"},
        {"ArmL_-3", "Arm Left_-3"},
        {"Foot Accessory_1", "Foot Accessory Right_1"},
        {"ArmL_x", "ArmL_x"},
        {"ArmL_", "ArmL_"},
        {"_2", "_2"},
        {"Arm Left", "Arm Left"},
        {"Ear", "Ear"},
        {"data:sprites/armr0001", "data:sprites/armr0001"},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(RecordMigration::migrated_name(from), to) << from;
}

TEST(RecordMigration, LegacyNamesSpareThePlayersTextAndRenameEverythingElse) {
    // Legacy names appear here as values, as object keys and inside nested lists, and all of those
    // are renamed. The same words under profile_name, profile_bio, text, name and _name are the
    // player's own and must survive, even where they equal a legacy type such as Body Paint.
    Json data = {
        {"profile_name", "Body Paint"},
        {"profile_bio", "ArmL"},
        {"items", Json::array({item("Body Paint_1", "Body Paint", {{"text", "Body Paint"}}),
                               item("HandL_1", "HandL", {{"managed_by", "ArmL_1"}})})},
        {"linked_groups", Json::array({Json::array({"ArmL_1", "ArmR_1"})})},
        {"clips", {{"HandL_1", "ArmL_1"}}},
        {"outfit", {{"name", "Body Paint"}, {"layers", {{"ThighL", 3}}}}},
        {"pose", {{"_name", "Body Paint"}, {"FootL_1", {{"rot", 5}}}}},
    };
    Json& result = RecordMigration::migrate_legacy_names(data);
    EXPECT_EQ(&result, &data);
    EXPECT_EQ(data["profile_name"], "Body Paint");
    EXPECT_EQ(data["profile_bio"], "ArmL");
    EXPECT_EQ(data["items"][0]["base_type"], "Body Paint Left");
    EXPECT_EQ(data["items"][0]["unique_id"], "Body Paint Left_1");
    EXPECT_EQ(data["items"][0]["text"], "Body Paint");
    EXPECT_EQ(data["items"][1]["managed_by"], "Arm Left_1");
    EXPECT_EQ(data["linked_groups"], Json::parse(R"([["Arm Left_1", "Arm Right_1"]])"));
    EXPECT_EQ(data["clips"], Json::parse(R"({"Hand Left_1": "Arm Left_1"})"));
    EXPECT_EQ(data["outfit"]["name"], "Body Paint");
    EXPECT_EQ(data["outfit"]["layers"], Json::parse(R"({"Thigh Left": 3})"));
    EXPECT_EQ(data["pose"]["_name"], "Body Paint");
    EXPECT_TRUE(data["pose"].contains("Foot Left_1"));

    // A second pass must change nothing, since a record that is already current goes through this
    // step too.
    const Json once = data;
    RecordMigration::migrate_legacy_names(data);
    EXPECT_EQ(data, once);
}

TEST(RecordMigration, LegacyKeyReplacesTheCurrentKeyItCollidesWith) {
    // Both keys end up as Arm Left. The legacy key's value wins and one entry remains, so "old"
    // replaces "new".
    Json data = Json::parse(R"({"Arm Left": "new", "ArmL": "old", "x": 1})");
    RecordMigration::migrate_legacy_names(data);
    EXPECT_EQ(data.dump(), R"({"Arm Left":"old","x":1})");

    // Json keeps insertion order, and dump makes it visible: the renamed key stays between a and b
    // instead of moving to the end.
    Json kept_place = Json::parse(R"({"a": 1, "HandR_2": 2, "b": 3})");
    RecordMigration::migrate_legacy_names(kept_place);
    EXPECT_EQ(kept_place.dump(), R"({"a":1,"Hand Right_2":2,"b":3})");

    Json list = Json::parse(R"(["ArmL", ["FootR"], 3, null])");
    EXPECT_EQ(RecordMigration::migrate_legacy_names(list),
              Json::parse(R"(["Arm Left", ["Foot Right"], 3, null])"));
}

// Steps 1 to 5 of the slot chain.
void run_early_steps(Json& data, const RuleFixture& fx) {
    // Renaming comes first because the later steps look for current names such as Foot Accessory
    // Right. The asset step comes last because it stamps version 4, which would make the
    // version-limited steps before it pass the record by.
    RecordMigration::migrate_legacy_names(data);
    RecordMigration::migrate_anchor_offsets(data);
    RecordMigration::migrate_foot_accessory_split(data, fx.hooks());
    RecordMigration::normalise_foot_accessory_home(data);
    RecordMigration::migrate_asset_numbers(data);
}

TEST(RecordMigration, VersionOneFootAccessoryMovesSplitsAndGainsItsLeftTwin) {
    RuleFixture fx;
    const std::string art = "data:sprites/character/accessory foot/ftac0004";
    fx.add_art({art + "_l", art + "_r"});
    // The first item has an old name, no position and a prefix without a side. The second is a
    // shoe that already holds the id Foot Accessory Left_1, although its type is another one.
    Json data = {{"schema_version", 1},
                 {"items", Json::array({item("Foot Accessory_1", "Foot Accessory",
                                             {{"prefix", art}, {"sub_category", "Foot"}}),
                                        item("Foot Accessory Left_1", "Shoe Left")})}};
    run_early_steps(data, fx);

    const Json& right = data["items"][0];
    EXPECT_EQ(right["unique_id"], "Foot Accessory Right_1");
    // A version 1 accessory without a stored position gains the anchor move of 92 and 173.
    EXPECT_DOUBLE_EQ(right["pos_x"].get<double>(), 92.0);
    EXPECT_DOUBLE_EQ(right["pos_y"].get<double>(), 173.0);
    EXPECT_EQ(right["prefix"], art + "_r");
    EXPECT_EQ(right["sub_category"], "Bottom_Accessory");
    ASSERT_EQ(data["items"].size(), 3u);
    // Art exists for both sides, so a left twin is appended at the end of the list. It is numbered
    // 2 because the shoe holds number 1: ids must be unique across types. It carries the moved
    // position as well.
    const Json& twin = data["items"][2];
    EXPECT_EQ(twin["unique_id"], "Foot Accessory Left_2");
    EXPECT_EQ(twin["base_type"], "Foot Accessory Left");
    EXPECT_EQ(twin["prefix"], art + "_l");
    EXPECT_DOUBLE_EQ(twin["pos_x"].get<double>(), 92.0);
    EXPECT_EQ(twin["sub_category"], "Bottom_Accessory");
    EXPECT_EQ(data["schema_version"], 4);
}

TEST(RecordMigration, OneSidedFootArtPicksTheSideThatExists) {
    RuleFixture fx;
    const std::string art = "data:sprites/character/accessory foot/ftac0009";
    fx.add_art(art + "_l");
    // With left art alone, both accessories take the _l prefix, even the one on the right, and no
    // twin is added.
    Json data = {
        {"schema_version", 2},
        {"items",
         Json::array({item("Foot Accessory Right_1", "Foot Accessory Right", {{"prefix", art}}),
                      item("Foot Accessory Left_1", "Foot Accessory Left", {{"prefix", art}})})}};
    RecordMigration::migrate_foot_accessory_split(data, fx.hooks());
    ASSERT_EQ(data["items"].size(), 2u);
    EXPECT_EQ(data["items"][0]["prefix"], art + "_l");
    EXPECT_EQ(data["items"][1]["prefix"], art + "_l");
    EXPECT_FALSE(data["items"][0].contains("pos_x"));  // version 2: no anchor move
}

TEST(RecordMigration, VersionFourRecordIsLeftAloneByTheGatedSteps) {
    RuleFixture fx;
    const std::string art = "data:sprites/character/accessory foot/ftac0004";
    fx.add_art({art + "_l", art + "_r"});
    // The record holds what the older-version steps would otherwise change: the pants number
    // p0002, and a foot prefix without a side whose two halves both exist. Version 4 alone
    // protects them.
    Json data = {
        {"schema_version", 4},
        {"items",
         Json::array({item("Pants_1", "Pants", {{"prefix", "data:sprites/character/pants/p0002"}}),
                      item("Foot Accessory Right_1", "Foot Accessory Right",
                           {{"prefix", art}, {"sub_category", "Shoes"}})})}};
    const Json before = data;
    run_early_steps(data, fx);
    EXPECT_EQ(data, before);
}

TEST(RecordMigration, OldPantsNumberIsRenumberedEverywhereBelowVersionFour) {
    // The record has no schema_version, which counts as below four. p0002 becomes p0003 alone or
    // before the _belt, _upperl and _upperr endings, also outside the item list. The skirt's
    // p00021 stays, because there the old number is just the start of a longer one.
    const std::string old_art = "data:sprites/character/pants/p0002";
    Json data = {
        {"items",
         Json::array({item("Pants_1", "Pants", {{"prefix", old_art}}),
                      item("Pant Belt_1", "Pant Belt", {{"prefix", old_art + "_belt"}}),
                      item("Upper Pant L_1", "Upper Pant L", {{"prefix", old_art + "_upperl"}}),
                      item("Upper Pant R_1", "Upper Pant R", {{"prefix", old_art + "_upperr"}}),
                      item("Skirt_1", "Skirt", {{"prefix", old_art + "1"}})})},
        {"outfit_note", Json::array({old_art})}};
    RecordMigration::migrate_asset_numbers(data);
    const std::string new_art = "data:sprites/character/pants/p0003";
    EXPECT_EQ(data["items"][0]["prefix"], new_art);
    EXPECT_EQ(data["items"][1]["prefix"], new_art + "_belt");
    EXPECT_EQ(data["items"][2]["prefix"], new_art + "_upperl");
    EXPECT_EQ(data["items"][3]["prefix"], new_art + "_upperr");
    EXPECT_EQ(data["items"][4]["prefix"], old_art + "1");
    EXPECT_EQ(data["outfit_note"][0], new_art);
    // The stamp keeps a second run from renumbering a p0002 that belongs to the current numbering.
    EXPECT_EQ(data["schema_version"], 4);
}

TEST(RecordMigration, RepeatedIdsTakeTheLowestNumberNobodyHeld) {
    Json data = {
        {"items",
         Json::array({item("Head Accessory_1", "Head Accessory"),
                      item("Head Accessory_1", "Head Accessory", {{"managed_by", nullptr}}),
                      item("Head Accessory_2", "Head Accessory"),
                      item("Head Accessory_2", "Head Accessory"),
                      Json::object({{"unique_id", "Head Accessory_1"}}), "not an item"})}};
    RecordMigration::dedupe_item_ids(data);
    const Json& items = data["items"];
    EXPECT_EQ(items[0]["unique_id"], "Head Accessory_1");
    EXPECT_EQ(items[1]["unique_id"], "Head Accessory_3");
    EXPECT_FALSE(items[1].contains("managed_by"));
    EXPECT_EQ(items[2]["unique_id"], "Head Accessory_2");
    EXPECT_EQ(items[3]["unique_id"], "Head Accessory_4");
    EXPECT_EQ(items[4]["unique_id"], "unknown_1");
    EXPECT_EQ(items[5], "not an item");
}

TEST(RecordMigration, NegativeScalesBecomeFlipsExceptOnImportedPieces) {
    Json data = {
        {"items", Json::array({
                      item("Shirt_1", "Shirt", {{"scale_x", -1.5}, {"flip_h", true}}),
                      item("Hat_1", "Hat", {{"scale_y", -2}, {"scale_x", 0.0}}),
                      item("Pets_1", "Pets",
                           {{"prefix", "user:custom_assets/ca_1_2/asset"}, {"scale_x", -1.5}}),
                      item("Odd_1", "Odd", {{"scale_x", "-3"}}),
                  })}};
    RecordMigration::normalise_flip_encoding(data);
    const Json& items = data["items"];
    EXPECT_DOUBLE_EQ(items[0]["scale_x"].get<double>(), 1.5);
    EXPECT_EQ(items[0]["flip_h"], false);
    EXPECT_DOUBLE_EQ(items[1]["scale_y"].get<double>(), 2.0);
    EXPECT_EQ(items[1]["flip_v"], true);
    EXPECT_FALSE(items[1].contains("flip_h"));
    EXPECT_DOUBLE_EQ(items[2]["scale_x"].get<double>(), -1.5);
    EXPECT_EQ(items[3]["scale_x"], "-3");
}

TEST(RecordMigration, WingsSplitIntoHalvesWithTheirOwnNumbers) {
    const std::string folder = "data:sprites/character/wings/";
    // The art number decides which halves a wing has: 13 gives both, 9 just the right and 1 just
    // the left, so two of the wings yield a single item. The bat art does not match the wing
    // pattern and stays whole.
    Json data = {{"items", Json::array({item("Shirt_1", "Shirt"),
                                        item("Wing_1", "Wing",
                                             {{"prefix", folder + "wing0013"}, {"pos_x", 4.0}}),
                                        item("Wing_2", "Wing", {{"prefix", folder + "wing9"}}),
                                        item("Wing_3", "Wing", {{"prefix", folder + "wing0001"}}),
                                        item("Wing_4", "Wing", {{"prefix", folder + "bat0001"}}),
                                        item("Hat_1", "Hat")})}};
    RecordMigration::migrate_wing_split(data);
    const Json& items = data["items"];
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0]["unique_id"], "Shirt_1");
    // The halves take the old wing's place in the list and keep its other fields, such as pos_x.
    EXPECT_EQ(items[1]["unique_id"], "Wing Left_1");
    EXPECT_EQ(items[1]["base_type"], "Wing Left");
    EXPECT_EQ(items[1]["prefix"], folder + "wingl0013");
    EXPECT_DOUBLE_EQ(items[1]["pos_x"].get<double>(), 4.0);
    EXPECT_EQ(items[2]["unique_id"], "Wing Right_1");
    EXPECT_EQ(items[2]["prefix"], folder + "wingr0013");
    // A second wing never repeats a half's id.
    EXPECT_EQ(items[3]["unique_id"], "Wing Right_2");
    // The number is padded to four digits, so wing9 becomes wingr0009.
    EXPECT_EQ(items[3]["prefix"], folder + "wingr0009");
    // Wing_3 becomes Wing Left_2, not 3: a half takes the lowest number free on its side, and the
    // left side holds just 1 so far.
    EXPECT_EQ(items[4]["unique_id"], "Wing Left_2");
    EXPECT_EQ(items[4]["prefix"], folder + "wingl0001");
    EXPECT_EQ(items[5]["unique_id"], "Wing_4");
    EXPECT_EQ(items[6]["unique_id"], "Hat_1");
}

TEST(RecordMigration, ArmAndThighAccessoriesSplitWhereTheirArtExists) {
    RuleFixture fx;
    // One file of the left thigh art, here the _c5 one, is enough for that side to count as
    // existing.
    fx.art.insert("data:sprites/character/accessory thigh/thal0003_c5.png");
    fx.add_art({"data:sprites/character/accessory arm/armal0002",
                "data:sprites/character/accessory arm/armar0002"});
    const std::string thigh = "data:sprites/character/accessory thigh/";
    Json data = {
        {"items", Json::array({
                      item("Thigh Accessory_2", "Thigh Accessory", {{"prefix", thigh + "tha0003"}}),
                      item("Thigh Accessory_3", "Thigh Accessory", {{"prefix", thigh + "tha"}}),
                      item("Thigh Accessory_4", "Thigh Accessory", {{"prefix", thigh + "tha0077"}}),
                      item("Arm Accessory_x", "Arm Accessory",
                           {{"prefix", "data:sprites/character/accessory arm/arma0002"}}),
                      item("Belt_1", "Belt"),
                  })}};
    RecordMigration::migrate_thacc_split(data, fx.hooks());
    RecordMigration::migrate_armacc_split(data, fx.hooks());
    const Json& items = data["items"];
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]["unique_id"], "Thigh Accessory Left_2");
    EXPECT_EQ(items[0]["prefix"], thigh + "thal0003");
    EXPECT_EQ(items[1]["unique_id"], "Arm Accessory Left_1");
    EXPECT_EQ(items[1]["base_type"], "Arm Accessory Left");
    EXPECT_EQ(items[2]["unique_id"], "Arm Accessory Right_1");
    EXPECT_EQ(items[2]["prefix"], "data:sprites/character/accessory arm/armar0002");
    EXPECT_EQ(items[3]["unique_id"], "Belt_1");
}

TEST(RecordMigration, PoseMemoryStaysOnlyOnLimbsAPoseMayLayer) {
    Json data = {{"items", Json::array({
                               item("Shirt_1", "Shirt", {{"z_prepose", 10}}),
                               item("Arm Left_1", "Arm Left", {{"z_prepose", 280}}),
                               item("Arm Right_1", "Arm Right",
                                    {{"z_prepose", 140}, {"managed_by", nullptr}}),
                               item("Arm Left_2", "Arm Left", {{"z_prepose", 1}}),
                           })}};
    RecordMigration::heal_pose_z(data);
    EXPECT_FALSE(data["items"][0].contains("z_prepose"));
    EXPECT_EQ(data["items"][1]["z_prepose"], 280);
    EXPECT_FALSE(data["items"][2].contains("z_prepose"));
    EXPECT_FALSE(data["items"][3].contains("z_prepose"));
}

// Every step takes junk without failing and leaves what it cannot read in place.
TEST(RecordMigration, StepsPassOverUnreadableRecordsAndEntries) {
    RuleFixture fx;
    // The shapes go from a record that is no object, through one without items, to a list that
    // mixes foreign values with items whose fields have the wrong type, a scale near the limit of
    // a double and a wing number too long for a 64-bit integer.
    const Json shapes[] = {
        Json(),
        Json("text"),
        Json::array({1, 2}),
        Json::object(),
        {{"items", "not a list"}},
        {{"schema_version", "old"},
         {"items", Json::array({7,
                                nullptr,
                                "Wing",
                                Json::array(),
                                item("Wing_1", "Wing"),
                                {{"base_type", 5}, {"prefix", 3}, {"scale_x", -1e308}},
                                {{"base_type", "Thigh Accessory"}, {"prefix", 12}},
                                {{"base_type", "Wing"}, {"prefix", "wing99999999999999999999"}}})}},
    };
    // Copied by value, because the steps edit the record in place and the shapes are const.
    for (Json data : shapes) {
        RecordMigration::migrate_legacy_names(data);
        RecordMigration::migrate_anchor_offsets(data);
        RecordMigration::migrate_foot_accessory_split(data, fx.hooks());
        RecordMigration::normalise_foot_accessory_home(data);
        RecordMigration::migrate_asset_numbers(data);
        RecordMigration::dedupe_item_ids(data);
        RecordMigration::normalise_flip_encoding(data);
        RecordMigration::migrate_wing_split(data);
        RecordMigration::migrate_armacc_split(data, fx.hooks());
        RecordMigration::migrate_thacc_split(data, fx.hooks());
        RecordMigration::heal_pose_z(data);
        if (!data.is_object() || !data.contains("items") || !data["items"].is_array()) continue;
        const Json& items = data["items"];
        // Eight entries go in; the thigh accessory is removed and the wing with the oversized
        // number becomes two, which makes eight again. Wing_1 has no prefix to split by, so it
        // stays unchanged at index 4.
        ASSERT_EQ(items.size(), 8u);  // the unreadable thigh accessory is gone, the wing split
        EXPECT_EQ(items[0], 7);
        EXPECT_EQ(items[2], "Wing");
        EXPECT_EQ(items[4], item("Wing_1", "Wing"));
    }
}

}  // namespace
}  // namespace pt
