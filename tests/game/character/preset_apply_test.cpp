/*
 * Applies packaged presets to a loaded slot and checks what is exchanged, what is kept and what
 * reaches the slot file. The mode selects the scope: ALL takes the whole character, HAIR the hair,
 * and other text the clothes, while the last argument says whether the preset's colours come
 * along. Expected values come from preset_as_save, so the tests follow the packaged table instead
 * of repeating its contents.
 */
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pt {
namespace {

// Returns a pointer into the record, or null when no item has the id. Copy the item if it must
// outlast a change to the list, as the tests do before applying a preset.
const Json* item_of(const Json& record, std::string_view uid) {
    for (const Json& item : record_items(record)) {
        if (get_string(item, "unique_id") == uid) return &item;
    }
    return nullptr;
}

// Keeps the record's order, so comparing two results checks the order of the items as well as
// their ids.
std::vector<std::string> unmanaged_ids(const Json& record) {
    std::vector<std::string> ids;
    for (const Json& item : record_items(record)) {
        if (!item_is_managed(item)) ids.push_back(get_string(item, "unique_id"));
    }
    return ids;
}

class ApplyPreset : public testing::PackagedService {
protected:
    // The default character in slot 9, with a mixed and a kept link and two clips.
    Json& current() {
        gm->load_slot(9);
        // A reference to the service's own record, so callers see the effect of a later
        // apply_preset through it.
        Json& data = gm->current_character_data;
        data["linked_groups"] = Json::array({Json::array({"Front Hair_1", "Neck Accessory_1"}),
                                             Json::array({"Shoe Right_1", "Shoe Left_1"})});
        data["clips"] = {{"Neck Accessory_1", "Front Hair_1"}, {"Front Hair_1", "Head_1"}};
        return data;
    }
};

TEST_F(ApplyPreset, AllTakesTheWholeCharacterAndKeepsTheVersionAndTheCounter) {
    Json& data = current();
    // Saving raises rev from 57 to 58, and applying the preset saves again at 59, whatever counter
    // the preset might bring.
    data["rev"] = 57;
    data["active_pose"] = "pose_1_1";
    data["schema_version"] = 3;
    gm->save_current_slot();  // written at 58
    gm->apply_preset("Preset_Pippa", "ALL", true);

    const Json pippa = gm->preset_as_save("Preset_Pippa");
    EXPECT_EQ(data["profile_name"], "Pippa");
    EXPECT_EQ(unmanaged_ids(data), unmanaged_ids(pippa));
    EXPECT_FALSE(data.contains("active_pose"));
    EXPECT_FALSE(data.contains("clips"));
    EXPECT_EQ(data["body_preset"], pippa["body_preset"]);
    EXPECT_EQ(data["schema_version"], 3);
    const Json file = slot_json(9);
    EXPECT_EQ(file["rev"], 59);  // the slot's counter never goes back
    EXPECT_FALSE(file.contains("active_pose"));

    // With no version in the record to keep, the result is stamped 4.
    data.erase("schema_version");
    gm->apply_preset("Preset_Marlo", "ALL", true);
    EXPECT_EQ(data["schema_version"], 4);
}

TEST_F(ApplyPreset, HairExchangesTheHairScopeWithItsLinksAndClips) {
    Json& data = current();
    const Json neck = *item_of(data, "Neck Accessory_1");
    gm->apply_preset("Preset_Quill", "HAIR", true);
    const Json quill = gm->preset_as_save("Preset_Quill");

    EXPECT_EQ(*item_of(data, "Front Hair_1"), *item_of(quill, "Front Hair_1"));
    EXPECT_EQ(*item_of(data, "Side Hair Back_1"), *item_of(quill, "Side Hair Back_1"));
    EXPECT_EQ(*item_of(data, "Neck Accessory_1"), neck);
    EXPECT_EQ(data["profile_name"], "Intern");
    // The link between hair and neck accessory is dropped because one end was exchanged; the shoe
    // link lies outside the scope and stays, and Quill's own hair link is added after it. Of the
    // clips, the one keyed by the exchanged hair goes, while the neck accessory's clip onto Front
    // Hair_1 stays.
    EXPECT_EQ(
        data["linked_groups"],
        Json::parse(R"([["Shoe Right_1","Shoe Left_1"],["Side Hair_1","Side Hair Back_1"]])"));
    EXPECT_EQ(data["clips"], (Json{{"Neck Accessory_1", "Front Hair_1"}}));
}

TEST_F(ApplyPreset, EveryOtherModeExchangesTheClothes) {
    // Modes match exactly, including case: "all" and "Hair" are not ALL and HAIR, so they exchange
    // the clothes too.
    for (const char* mode : {"all", "", "CLOTHES", "Hair"}) {
        SCOPED_TRACE(mode);
        Json& data = current();
        const Json hair = *item_of(data, "Front Hair_1");
        gm->apply_preset("Preset_Quill", mode, true);
        const Json quill = gm->preset_as_save("Preset_Quill");
        EXPECT_EQ(*item_of(data, "Front Hair_1"), hair);
        EXPECT_EQ(get_string(*item_of(data, "Shirt_1"), "prefix"),
                  get_string(*item_of(quill, "Shirt_1"), "prefix"));
        EXPECT_EQ(data["profile_name"], "Intern");
    }
}

TEST_F(ApplyPreset, WithoutColoursBroughtItemsWearTheFirstPreviousItemsColours) {
    Json& data = current();
    Json previous_hair;
    for (Json& item : data["items"]) {
        if (get_string(item, "unique_id") == "Front Hair_1") {
            // The removed colour shows what a gap becomes: c3 ends up as ffffff, while c1 and
            // c_line carry over from the old hair.
            item.erase("c3");
            previous_hair = item;
        }
    }
    gm->apply_preset("Preset_Pippa", "ALL", false);
    const Json pippa = gm->preset_as_save("Preset_Pippa");
    const Json& hair = *item_of(data, "Front Hair_1");
    EXPECT_EQ(hair["prefix"], (*item_of(pippa, "Front Hair_1"))["prefix"]);
    EXPECT_EQ(hair["c1"], previous_hair["c1"]);
    EXPECT_EQ(hair["c_line"], previous_hair["c_line"]);
    EXPECT_EQ(hair["c3"], "ffffff");
    // The default character wears no ponytail: Pippa's keeps its own colours.
    EXPECT_EQ((*item_of(data, "Ponytail_1"))["c1"], (*item_of(pippa, "Ponytail_1"))["c1"]);
}

TEST_F(ApplyPreset, AScopeModeOnABareRecordAndAnUnknownKey) {
    gm->load_slot(10);
    gm->current_character_data = {{"profile_name", "Bare"}, {"items", Json::array()}};
    gm->apply_preset("Preset_Quill", "HAIR", true);
    std::set<std::string> types;
    for (const Json& item : record_items(gm->current_character_data)) {
        if (!item_is_managed(item)) types.insert(item_base_type(item));
    }
    // The record held no items, yet a shirt and pants appear beside the five hair types, although
    // the mode covers hair alone.
    EXPECT_EQ(types, (std::set<std::string>{"Front Hair", "Rear Hair", "Back Hair", "Side Hair",
                                            "Side Hair Back", "Shirt", "Pants"}));

    // An unknown preset key must not even cause a save, so the file is compared as text along with
    // the record.
    const std::string file = testing::read_text(user_file("slot_10.json"));
    const Json before = gm->current_character_data;
    gm->apply_preset("Preset_Nobody", "ALL", true);
    EXPECT_EQ(gm->current_character_data, before);
    EXPECT_EQ(testing::read_text(user_file("slot_10.json")), file);
}

}  // namespace
}  // namespace pt
