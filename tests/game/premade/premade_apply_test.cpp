// Premade characters applied to the active character, with the packaged table and art.
#include "engine/resources/json_file.hpp"
#include "engine/resources/json_value.hpp"
#include "tests/game/premade/premade_fixture.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

using testing::packaged_table;

int items_in_scope(const Json& record, const std::set<std::string>& scope) {
    int count = 0;
    for (const Json& item : get_array(record, "items")) {
        count += scope.contains(get_string(item, "base_type"));
    }
    return count;
}

// The bare ninth record has no hair, so taking its hair takes all hair away.
TEST(PremadeApply, HairOfTheBareRecordLeavesNoHair) {
    testing::PremadeService service;
    auto manager = service.start();
    const std::set<std::string> hair = manager->scope_types("hair");
    ASSERT_FALSE(hair.empty());
    const std::string bare = packaged_table().keys()[8];
    ASSERT_EQ(items_in_scope(*packaged_table().find(bare), hair), 0);

    manager->load_slot(1);
    const Json before = manager->current_character_data;
    ASSERT_GT(items_in_scope(before, hair), 0);
    manager->apply_preset(bare, "HAIR", true);
    const Json& after = manager->current_character_data;
    EXPECT_EQ(items_in_scope(after, hair), 0);
    EXPECT_EQ(get_array(after, "items").size(),
              get_array(before, "items").size() - items_in_scope(before, hair));
    EXPECT_EQ(get_string(after, "profile_name"), get_string(before, "profile_name"));
    std::optional<Json> saved =
        read_json_file(service.user.path() / GameManager::slot_file_name(1));
    ASSERT_TRUE(saved);
    EXPECT_EQ(items_in_scope(*saved, hair), 0);
}

// No record carries a revision or a pose: taking one whole drops the active record's.
TEST(PremadeApply, WholeRecordDropsRevisionAndPose) {
    testing::PremadeService service;
    auto manager = service.start();
    manager->load_slot(3);
    manager->current_character_data["rev"] = 12;
    manager->current_character_data["active_pose"] = "wave";
    manager->current_character_data["schema_version"] = 4.0;
    manager->apply_preset(packaged_table().keys()[9], "ALL", true);
    const Json& after = manager->current_character_data;
    // The slot's own count goes on; the old record's 12 does not come back.
    EXPECT_LT(get_int(after, "rev", 0), 12);
    EXPECT_FALSE(after.contains("active_pose"));
    EXPECT_TRUE(after["schema_version"].is_number_float());
    EXPECT_EQ(get_string(after, "profile_name"), "Intern");
    for (const Json& item : get_array(after, "items")) {
        if (get_string(item, "unique_id") == "Thigh Right_1") {
            EXPECT_EQ(get_real(item, "rot"), 0.0);
        }
    }
}

}  // namespace
}  // namespace pt
