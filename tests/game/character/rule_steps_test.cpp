/*
 * Runs whole slot records through a GameManager over temporary folders and checks what reading
 * does to them. Most tests write a record straight to a slot file, load that slot and compare the
 * result, some also the logged warnings; the last one works on the loaded record through the
 * manager's own methods. RuleService supplies the manager and decides which art counts as present.
 * Its art set may grow after start(), because the lookup consults it at each call, while files for
 * the data folder are written before start().
 */
#include "engine/core/log.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/rule_fixture.hpp"
#include "tests/game/character/service_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace pt {
namespace {

using testing::find_item;
using testing::item;

// A service whose packaged art is exactly the art the default character names.
struct RuleService {
    // Members are destroyed in reverse order, so the manager goes first, while the folders and the
    // art set its hooks refer to still exist. Keep gm last.
    testing::ServiceFixture fx;
    std::set<std::string> art;
    std::unique_ptr<GameManager> gm;

    RuleService() {
        for (const Json& entry : GameManager::INTERN_BASE["items"]) {
            // The set holds paths without their scheme, so "data:sprites/x" is entered as
            // "sprites/x_c1.png". A prefix that does not parse adds nothing.
            const auto stored = Paths::parse_stored(get_string(entry, "prefix"));
            if (stored) art.insert(stored->relative + "_c1.png");
        }
    }
    void start() {
        GameManagerSetup setup = fx.setup();
        // Replaces the fixture's own art check. It captures this, so the service has to stay where
        // it was built once start() has run.
        setup.art_exists = [this](std::string_view path) {
            return art.contains(std::string(path));
        };
        gm = std::make_unique<GameManager>(std::move(setup));
    }
    // Bypasses the manager, so neither the record's "rev" nor the slot's revision count is raised.
    // The tests use slots from 300 up, which start-up does not fill.
    void write_slot(int slot, const Json& record) {
        testing::write_text(fx.slot_file(slot), write_json(record, JsonStyle::Tabs));
    }
};

TEST(RuleSteps, DefaultCharacterIsGeneratedExactlyAsListed) {
    RuleService service;
    service.start();
    const Json made = service.gm->generate_default_character();
    EXPECT_EQ(made["items"], GameManager::INTERN_BASE["items"]);
    EXPECT_EQ(made["items"].size(), 50u);
    EXPECT_EQ(made["schema_version"], 4);
    for (const char* absent : {"rev", "body_preset", "clips", "active_pose"}) {
        EXPECT_FALSE(made.contains(absent)) << absent;
    }
    service.write_slot(300, made);
    // Comparing the written text is stricter than comparing values: loading a fresh default may
    // change neither the key order nor the form of a number.
    EXPECT_EQ(write_json(service.gm->load_slot(300)), write_json(made));
}

TEST(RuleSteps, SlotReadCarriesAnOldRecordForward) {
    RuleService service;
    service.start();
    const std::string old_pants = "data:sprites/character/pants/p0002";
    service.art.insert("sprites/character/pants/p0003_belt_c1.png");
    service.art.insert("sprites/thighl0001_c1.png");
    // Each entry sets up one change: an old type name, a colour equal to the skin's, a mirrored
    // scale, pants with a built-in belt, a shoe layered below the thigh, and an id used twice. The
    // second Shirt_1 becomes Shirt_2, which is why the link to Shirt_2 survives.
    service.write_slot(
        301, {{"schema_version", 1},
              {"skin_c1", "fef3e9ff"},
              {"items", Json::array({
                            item("ThighL_1", "ThighL",
                                 {{"prefix", "data:sprites/thighl0099"}, {"custom_z", 230}}),
                            item("Shirt_1", "Shirt", {{"c1", "fef3e9ff"}, {"scale_x", -1.0}}),
                            item("Pants_1", "Pants", {{"prefix", old_pants}, {"custom_z", 100}}),
                            item("Shoe Left_1", "Shoe Left", {{"custom_z", 10}}),
                            item("Shirt_1", "Shirt", {{"z_prepose", 3}}),
                        })},
              {"linked_groups", Json::parse(R"([["ThighL_1", "Gone_1", "Shirt_2"]])")},
              {"clips", {{"Gone_2", "Shirt_1"}}}});
    LogCapture log;
    const Json& record = service.gm->load_slot(301);
    // The two are Gone_1 in the group and the clip pair that names Gone_2; a pair counts once.
    EXPECT_EQ(log.warnings(),
              std::vector<std::string>{"Dropped 2 link references to missing assets"});
    EXPECT_EQ(record["schema_version"], 4);
    const Json& thigh = find_item(record, "Thigh Left_1");
    EXPECT_EQ(thigh["prefix"], "data:sprites/thighl0001");
    EXPECT_EQ(record["body_preset"], 0);
    EXPECT_NE(find_item(record, "Shirt_1")["c1"], "fef3e9ff");
    EXPECT_EQ(find_item(record, "Shirt_1")["flip_h"], true);
    EXPECT_FALSE(find_item(record, "Shirt_2").contains("z_prepose"));
    EXPECT_EQ(find_item(record, "Pants_1")["prefix"], "data:sprites/character/pants/p0003");
    // The belt ends up two layers above the pants' 100.
    EXPECT_EQ(find_item(record, "Pant Belt_1")["custom_z"], 102);  // no torso to stay above
    // One above the 230 stored for the thigh; the shoe's own 10 would have put it underneath.
    EXPECT_EQ(find_item(record, "Shoe Left_1")["custom_z"], 231);
    EXPECT_EQ(record["linked_groups"], Json::parse(R"([["Thigh Left_1", "Shirt_2"]])"));
    EXPECT_EQ(record["clips"], Json::object());
}

// The garment syncs run after the links are checked and drop pieces: one whose marker is gone
// and a second piece its marker already has. Links to them go in the same read, so the next
// read of the record finds nothing to change.
TEST(RuleSteps, LinksToPiecesTheGarmentSyncsDropGoInTheSameRead) {
    RuleService service;
    service.start();
    Json record = service.gm->generate_default_character();
    Json& items = record["items"];
    items.push_back(item("Pant Belt_7", "Pant Belt", {{"managed_by", "Pants_7"}}));
    // A copy under a new id keeps the original's owner, so one pair of pants now has two belts.
    Json extra = find_item(record, "Pant Belt_1");
    extra["unique_id"] = "Pant Belt_9";
    items.push_back(extra);
    const Json groups = record["linked_groups"];
    // With Pant Belt_7 gone this group has a single member left and disappears whole, while the
    // next group keeps its other two. Two group references and two clip pairs make the 4 in the
    // warning.
    record["linked_groups"].push_back(Json::array({"Pant Belt_7", "Head_1"}));
    record["linked_groups"].push_back(Json::array({"Torso_1", "Pant Belt_9", "Ear_1"}));
    record["clips"] = {{"Pant Belt_9", "Torso_1"}, {"Ear_1", "Pant Belt_7"}, {"Nose_1", "Head_1"}};
    service.write_slot(303, record);

    LogCapture log;
    const Json loaded = service.gm->load_slot(303);
    EXPECT_EQ(log.warnings(),
              std::vector<std::string>{"Dropped 4 link references to missing assets"});
    Json expected_groups = groups;
    expected_groups.push_back(Json::array({"Torso_1", "Ear_1"}));
    EXPECT_EQ(loaded["linked_groups"], expected_groups);
    EXPECT_EQ(loaded["clips"], Json({{"Nose_1", "Head_1"}}));
    Json again = loaded;
    service.gm->run_read_chain(again, SLOT_READ_CHAIN);
    EXPECT_TRUE(write_json(again) == write_json(loaded)) << "the next read changed the record";
}

TEST(RuleSteps, MissingShirtAndPantsComeFromThePackagedRecords) {
    RuleService service;
    const auto data = service.fx.data.path() / "data";
    Files::make_folders(data / "Shirts");
    Files::make_folders(data / "Pant");
    testing::write_text(data / "Shirts" / "shirt_0002.json",
                        R"({"file_prefix": "data:sprites/s2", "c1_colour": "102030ff"})");
    testing::write_text(data / "Pant" / "pants_0001.json",
                        R"({"file_prefix": "data:sprites/p1", "lineart_colour": "0a0b0c"})");
    service.start();
    // The record has no items at all, so both garments have to come from the files written above.
    service.write_slot(302, {{"profile_name", "Bare"}});
    const Json& record = service.gm->load_slot(302);
    const Json& shirt = find_item(record, "Shirt_1");
    EXPECT_EQ(shirt["prefix"], "data:sprites/s2");
    EXPECT_EQ(shirt["c1"], "102030ff");
    EXPECT_EQ(find_item(record, "Pants_1")["prefix"], "data:sprites/p1");
    // The six-digit line colour gains an opaque alpha: "0a0b0c" becomes "0a0b0cff".
    EXPECT_EQ(find_item(record, "Pants_1")["c_line"], "0a0b0cff");
}

TEST(RuleSteps, ActiveRecordRulesWorkOnTheLoadedSlot) {
    RuleService service;
    service.start();
    // Start-up puts the starters in slots 1 to 8 and the default character from 9 on, so the ids
    // used below are those of INTERN_BASE.
    service.gm->load_slot(9);
    // Lets any save left waiting by the load run out, so that save_pending() below answers for the
    // syncs alone.
    service.gm->advance_save_timer(1.0);
    EXPECT_FALSE(service.gm->save_pending());

    EXPECT_FALSE(service.gm->sync_linked_items("Head_1", {{"c1", "000000ff"}}));
    EXPECT_FALSE(service.gm->save_pending());
    EXPECT_TRUE(service.gm->sync_linked_items("Sock Left_1", {{"c1", "123123ff"}}, true,
                                              LinkSyncMode::Colors));
    EXPECT_TRUE(service.gm->save_pending());
    EXPECT_EQ(find_item(service.gm->current_character_data, "Sock Right_1")["c1"], "123123ff");

    EXPECT_TRUE(service.gm->censor_blocks_delete("Shirt_1"));
    EXPECT_FALSE(service.gm->censor_blocks_delete("Sock Left_1"));
    EXPECT_TRUE(service.gm->censor_colour_blocked("fef3e9"));
    EXPECT_EQ(service.gm->current_body_preset(), 0);

    service.gm->prune_item_links("Sock Left_1");
    // This count follows the groups listed in INTERN_BASE and changes with them.
    EXPECT_EQ(service.gm->current_character_data["linked_groups"].size(), 4u);
}

}  // namespace
}  // namespace pt
