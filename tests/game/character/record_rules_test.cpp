/*
 * Checks the readers that pull typed values out of slot records and items held as Json. One test
 * hands them records whose members are absent or of the wrong type and expects a fixed fallback
 * from each reader; the next hands them stored values and expects those back, with whole numbers
 * accepted in float form. The last covers the helpers that judge a prefix or a piece type alone.
 * The tests share no state and touch no files.
 */
#include "game/character/record_rules.hpp"
#include "engine/resources/json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pt {
namespace {

TEST(RecordReaders, AbsentOrWrongTypesReadAsTheDefaults) {
    const Json empty = Json::object();
    // Near misses are not converted: true is no number, so the shadow index reads 0; 1 is no
    // boolean, so the chest flag reads false; and the text "2" does not give body preset 2.
    const Json wrong = Json::parse(R"({"profile_name": 5, "height_scale": "tall",
        "shadow_index": true, "tint_colour": 1, "tint_strength": [], "icon_hair": null,
        "is_chest_active": 1, "linked_groups": {}, "clips": [], "body_preset": "2",
        "schema_version": "4", "rev": {}, "items": {}})");
    // An array has no named members, so this record shows that a reader falls back even when the
    // whole value is not an object.
    const Json not_a_record = Json::array({1, 2});
    for (const Json* record : {&empty, &wrong, &not_a_record}) {
        SCOPED_TRACE(record->dump());
        EXPECT_EQ(record_text(*record, "profile_name"), "");
        EXPECT_EQ(record_height_scale(*record), 1.0);
        EXPECT_EQ(record_shadow_index(*record), 0);
        EXPECT_EQ(record_tint_colour(*record), "ffffff");
        EXPECT_EQ(record_tint_strength(*record), 0.0);
        EXPECT_EQ(record_icon_hair(*record), "hair");
        EXPECT_FALSE(record_is_chest_active(*record));
        EXPECT_EQ(record_linked_groups(*record), Json::array());
        EXPECT_EQ(record_clips(*record), Json::object());
        EXPECT_EQ(record_body_preset(*record), 0);
        EXPECT_EQ(record_schema_version(*record), 0);
        EXPECT_EQ(record_rev(*record), 0);
        EXPECT_EQ(record_items(*record), Json::array());
    }
}

TEST(RecordReaders, StoredValuesAndNumberForms) {
    // Integer members may be stored as floats: 3.0 reads as 3, and a fraction is cut off, not
    // rounded, so 7.9 reads as 7.
    const Json record = Json::parse(R"({"height_scale": 1.25, "shadow_index": 3.0,
        "body_preset": 2.0, "schema_version": 4.0, "rev": 7.9, "icon_hair": "hair2",
        "tint_colour": "eb1010", "is_chest_active": true})");
    EXPECT_EQ(record_height_scale(record), 1.25);
    EXPECT_EQ(record_shadow_index(record), 3);
    EXPECT_EQ(record_body_preset(record), 2);
    EXPECT_EQ(record_schema_version(record), 4);
    EXPECT_EQ(record_rev(record), 7);
    EXPECT_EQ(record_icon_hair(record), "hair2");
    // Being text is not enough here: "hair4" is replaced by the fallback "hair", while "hair2"
    // above comes back as stored.
    EXPECT_EQ(record_icon_hair(Json::parse(R"({"icon_hair": "hair4"})")), "hair");
    EXPECT_EQ(record_tint_colour(record), "eb1010");
    EXPECT_TRUE(record_is_chest_active(record));

    const Json item = Json::parse(R"({"c2": "ff0000ff", "rot": 4.99999952316284,
        "custom_z": 190.0, "managed_by": null, "flip_h": true})");
    EXPECT_EQ(item_colour(item, "c1"), "ffffff");
    EXPECT_EQ(item_colour(item, "c2"), "ff0000ff");
    EXPECT_EQ(item_colour(item, "c_line"), "000000");
    EXPECT_EQ(item_number(item, "rot"), 4.99999952316284);
    EXPECT_EQ(item_number(item, "scale_y"), 1.0);
    EXPECT_EQ(item_number(item, "pos_x"), 0.0);
    EXPECT_EQ(item_custom_z(item), 190);
    // An absent result differs from layer 0, so a caller can tell an item without a usable layer
    // from one placed at 0.
    EXPECT_EQ(item_custom_z(Json::parse(R"({"custom_z": "190"})")), std::nullopt);
    EXPECT_FALSE(item_is_managed(item));
    EXPECT_FALSE(item_is_managed(Json::parse(R"({"managed_by": ""})")));
    EXPECT_TRUE(item_is_managed(Json::parse(R"({"managed_by": "Pants_1"})")));
    EXPECT_TRUE(item_flag(item, "flip_h"));
    EXPECT_FALSE(item_flag(item, "z_pinned"));
}

TEST(RecordReaders, ImportedPiecesLiveInTheUserFolder) {
    EXPECT_TRUE(is_imported_prefix("user:custom_assets/ca_1_2/asset"));
    EXPECT_FALSE(is_imported_prefix("data:sprites/character/pants/p0089"));
    // Without the "user:" scheme the same folder path does not count as imported.
    EXPECT_FALSE(is_imported_prefix("custom_assets/ca_1_2/asset"));
    EXPECT_TRUE(is_garment_marker_type("Glove Right"));
    EXPECT_FALSE(is_garment_marker_type("Pant Belt"));
    EXPECT_TRUE(is_body_base_type("Ear Right"));
    EXPECT_EQ(BODY_BASE_TYPES.size(), 14u);
    EXPECT_EQ(import_standin_for("Ponytail Back"), "Back Hair");
    EXPECT_EQ(import_standin_z_for("Pets"), 500);
    EXPECT_EQ(import_standin_z_for("Dress"), std::nullopt);
}

}  // namespace
}  // namespace pt
