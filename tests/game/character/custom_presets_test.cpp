/*
 * Checks the life of a custom preset, which is a stored copy of the active character. The tests
 * load a slot, edit its record, store or apply a preset and compare memory with the preset file.
 * Changes to the list are written at once and taken back if the write fails. Applying goes the
 * other way: the preset's data replaces the active record, is repaired and is saved to the active
 * slot.
 */
#include "game/character/custom_presets.hpp"

#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pt {
namespace {

using testing::read_text;

class CustomPresets : public testing::PackagedService {
protected:
    // Gives null for unparsable text, so a broken file fails the comparison instead of stopping
    // the test.
    Json file_list() {
        return parse_json(read_text(user_file(CUSTOM_PRESETS_FILE))).value_or(Json());
    }
};

TEST_F(CustomPresets, CreateUpdateRenameDelete) {
    gm->load_slot(5);
    ASSERT_NE(gm->add_custom_preset("Mine"), nullptr);
    // This refers to an element of the list and is used only until the list changes. The id is
    // copied into a string, so it stays usable after presets are added or deleted.
    Json& made = gm->custom_presets[0];
    const std::string id = made["id"];
    EXPECT_EQ(id.rfind("cp_1700000000_", 0), 0u);
    EXPECT_EQ(made["created"], 1700000000);
    EXPECT_EQ(made["data"], gm->current_character_data);
    EXPECT_EQ(gm->custom_preset_by_id(id), &gm->custom_presets[0]);  // the record itself
    EXPECT_EQ(gm->custom_preset_by_id("cp_0_0"), nullptr);

    // The preset is a copy: later edits of the active record leave it alone until an update.
    gm->current_character_data["profile_name"] = "Changed";
    EXPECT_NE(gm->custom_presets[0]["data"]["profile_name"], "Changed");
    // Moving the clock on separates the two times: the update must set "updated" to the new value
    // and leave "created" at 1700000000.
    clock.set_unix_seconds(1700000500);
    EXPECT_TRUE(gm->update_custom_preset(id));
    EXPECT_EQ(gm->custom_presets[0]["data"]["profile_name"], "Changed");
    EXPECT_EQ(gm->custom_presets[0]["updated"], 1700000500);
    EXPECT_EQ(gm->custom_presets[0]["created"], 1700000000);
    EXPECT_TRUE(gm->rename_custom_preset(id, "Renamed"));
    EXPECT_EQ(testing::by_content(file_list()), testing::by_content(gm->custom_presets));
    EXPECT_EQ(read_text(user_file(CUSTOM_PRESETS_FILE)),
              write_json(gm->custom_presets, JsonStyle::Tabs));

    // Unknown ids write nothing, except a delete, which always rewrites the list.
    ASSERT_TRUE(Files::remove_file(user_file(CUSTOM_PRESETS_FILE)));
    EXPECT_FALSE(gm->update_custom_preset("cp_1_1"));
    EXPECT_FALSE(gm->rename_custom_preset("cp_1_1", "x"));
    EXPECT_FALSE(Files::exists(user_file(CUSTOM_PRESETS_FILE)));
    // The result is false because no preset matched, yet the list was written again.
    EXPECT_FALSE(gm->delete_custom_preset("cp_1_1"));
    EXPECT_EQ(gm->custom_presets.size(), 1u);
    EXPECT_TRUE(Files::exists(user_file(CUSTOM_PRESETS_FILE)));
    gm->add_custom_preset("Second");
    EXPECT_TRUE(gm->delete_custom_preset(id));
    ASSERT_EQ(gm->custom_presets.size(), 1u);
    EXPECT_EQ(gm->custom_presets[0]["name"], "Second");

    // The next start reads the list as stored.
    const Json stored = gm->custom_presets;
    // The old service is destroyed before the new one starts, so two never share the same folders.
    gm.reset();
    gm = start();
    EXPECT_EQ(testing::by_content(gm->custom_presets), testing::by_content(stored));
}

// A write that fails leaves memory as the file has it: nothing added, renamed, updated or
// deleted.
TEST_F(CustomPresets, AFailedWriteTakesTheChangeBack) {
    gm->load_slot(5);
    ASSERT_NE(gm->add_custom_preset("Kept"), nullptr);
    const std::string id = gm->custom_presets[0]["id"];
    const std::string stored = read_text(user_file(CUSTOM_PRESETS_FILE));
    const Json before = gm->custom_presets;
    // Makes the active record differ from the stored preset; otherwise an update that wasn't taken
    // back would leave no trace in memory.
    gm->current_character_data["profile_name"] = "Changed";
    {
        ScopedWriteFault full(0);
        EXPECT_EQ(gm->add_custom_preset("Lost"), nullptr);
        EXPECT_FALSE(gm->update_custom_preset(id));
        EXPECT_FALSE(gm->rename_custom_preset(id, "Other"));
        EXPECT_FALSE(gm->delete_custom_preset(id));
    }
    EXPECT_EQ(gm->custom_presets, before);
    EXPECT_EQ(read_text(user_file(CUSTOM_PRESETS_FILE)), stored);
}

TEST_F(CustomPresets, ApplyingGivesTheStoredCharacterRepairedAndSaved) {
    gm->load_slot(5);
    gm->current_character_data["rev"] = 3;
    gm->current_character_data["schema_version"] = 4;
    // Copies the record, since the pointer leads into the list. The copy also serves as the
    // reference for the check that applying leaves the stored preset alone.
    const Json preset = *gm->add_custom_preset("From five");

    gm->load_slot(2);
    gm->current_character_data["rev"] = 40;
    // The save raises 40 to 41, and applying the preset saves again, giving 42. Had the counter
    // come from the preset's own 3, the slot would have gone back to 4 and looked older than
    // before.
    gm->save_current_slot();  // slot 2 at 41
    ASSERT_TRUE(gm->apply_custom_preset(preset));
    EXPECT_EQ(gm->current_character_data["profile_name"], preset["data"]["profile_name"]);
    EXPECT_EQ(slot_json(2)["rev"], 42);        // above the slot's last, not the preset's 3 + 1
    EXPECT_EQ(gm->custom_presets[0], preset);  // applying never changes the stored preset

    // Refusals change nothing.
    const Json before = gm->current_character_data;
    // The four cases are a value that isn't an object, a preset without data, one with empty data,
    // and one whose data is a list.
    for (const Json& bad : {Json(3), Json::object(), Json{{"data", Json::object()}},
                            Json{{"data", Json::array({1})}}}) {
        EXPECT_FALSE(gm->apply_custom_preset(bad)) << bad;
    }
    EXPECT_EQ(gm->current_character_data, before);
    EXPECT_EQ(slot_json(2)["rev"], 42);
}

TEST_F(CustomPresets, ADeletedImportedShirtLeavesNoGapInTheOutfit) {
    // Lists ca_1_1 alone. The shirt below points at ca_9_9 and so counts as deleted, while the
    // tail points at a piece that still exists.
    gm->custom_assets = Json::array(
        {{{"id", "ca_1_1"}, {"prefix", "user:custom_assets/ca_1_1/asset"}, {"base_type", "Tail"}}});
    gm->load_slot(6);
    Json& data = gm->current_character_data;
    for (Json& item : data["items"]) {
        if (item_base_type(item) == "Shirt") item["prefix"] = "user:custom_assets/ca_9_9/asset";
    }
    data["items"].push_back({{"unique_id", "Tail_1"},
                             {"base_type", "Tail"},
                             {"prefix", "user:custom_assets/ca_1_1/asset"}});
    const Json preset = *gm->add_custom_preset("Imported shirt");

    gm->load_slot(7);
    ASSERT_TRUE(gm->apply_custom_preset(preset));
    // A set merges equal prefixes, so a size of one means that there is a shirt and that all shirt
    // items agree on its picture.
    std::set<std::string> shirts;
    bool tail = false;
    for (const Json& item : record_items(gm->current_character_data)) {
        if (item_base_type(item) == "Shirt") shirts.insert(item_prefix(item));
        if (item_base_type(item) == "Tail") tail = true;
    }
    ASSERT_EQ(shirts.size(), 1u);
    EXPECT_EQ(shirts.begin()->rfind("data:", 0), 0u) << *shirts.begin();  // the packaged stand-in
    EXPECT_TRUE(tail);  // an imported piece that still exists stays
}

}  // namespace
}  // namespace pt
