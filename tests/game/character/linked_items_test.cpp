/*
 * Checks how link data, meaning groups of items and clips from one item to another, is repaired,
 * pruned and used to copy values between items. Records are built in memory from bare ids and
 * changed in place by the static calls under test. A common rule runs through the group tests: a
 * group left with fewer than two members is removed. References to missing items are totalled into
 * one warning, while repeats and emptied groups are tidied without any.
 */
#include "game/character/linked_items.hpp"

#include "engine/core/log.hpp"
#include "tests/game/character/rule_fixture.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

using testing::item;

// Gives all items the same type "X", since these tests tell items apart by id alone.
Json record_with(std::initializer_list<const char*> ids) {
    Json items = Json::array();
    for (const char* id : ids) items.push_back(item(id, "X"));
    return {{"items", items}};
}

const char* const WARNING_ONE = "Dropped 1 link references to missing assets";

// The count covers references, not groups: Wing Left_1 is the one missing id, and the loss of the
// group it leaves behind adds nothing to it.
TEST(LinkedItems, GroupLosingAMissingMemberGoesAndIsCounted) {
    Json data = record_with({"Sock Left_1", "Sock Right_1"});
    data["linked_groups"] = Json::parse(R"([["Sock Left_1", "Wing Left_1"]])");
    LogCapture log;
    LinkedItems::validate_links(data);
    EXPECT_EQ(data["linked_groups"], Json::array());
    EXPECT_EQ(log.warnings(), std::vector<std::string>{WARNING_ONE});
}

// Within a group the last mention sets the position, so Left, Right, Left becomes Right, Left.
// Across groups the first one keeps the member: Sock Right_1 is taken out of the second group,
// which leaves the shoe alone and removes that group. No id is missing, so nothing is logged.
TEST(LinkedItems, RepeatedMembersStayInTheirFirstGroupAtTheirLastPlace) {
    Json data = record_with({"Sock Left_1", "Sock Right_1", "Shoe Left_1"});
    data["linked_groups"] = Json::parse(
        R"([["Sock Left_1", "Sock Right_1", "Sock Left_1"], ["Sock Right_1", "Shoe Left_1"]])");
    LogCapture log;
    LinkedItems::validate_links(data);
    EXPECT_EQ(data["linked_groups"], Json::parse(R"([["Sock Right_1", "Sock Left_1"]])"));
    EXPECT_TRUE(log.warnings().empty());
}

// The total of six is made up of Gone_1, the number 5 and one for each of the four dropped clip
// entries. C_1 loses its whole entry, although its list also names the existing A_1.
TEST(LinkedItems, ClipsNamingMissingItemsAreCountedWithTheGroups) {
    Json data = record_with({"A_1", "B_1", "C_1"});
    data["linked_groups"] = Json::parse(R"([["A_1", "Gone_1", "B_1"], ["C_1", 5]])");
    // A missing key is dropped whatever its value.
    data["clips"] = Json::parse(R"({"A_1": "B_1", "Gone_2": "A_1", "B_1": "Gone_3",
                                    "C_1": ["A_1", "Gone_4"], "Gone_5": 7})");
    LogCapture log;
    LinkedItems::validate_links(data);
    EXPECT_EQ(data["linked_groups"], Json::parse(R"([["A_1", "B_1"]])"));
    EXPECT_EQ(data["clips"], Json::parse(R"({"A_1": "B_1"})"));
    EXPECT_EQ(log.warnings(),
              std::vector<std::string>{"Dropped 6 link references to missing assets"});
}

// Entries that are not lists are dropped from the groups, and members that are not strings are
// dropped from a group. In the last case the nested list goes and B_1 and A_1 remain as a valid
// pair.
TEST(LinkedItems, UnreadableShapesAreRepairedWithoutCrashing) {
    struct Case {
        Json groups;
        Json expected;
    };
    const Case cases[] = {
        {"not a list", Json::array()},
        {Json::parse(R"([["A_1", "B_1"], "A_1", {"x": 1}, null])"),
         Json::parse(R"([["A_1", "B_1"]])")},
        {Json::parse(R"([[["A_1"], "B_1", "A_1"]])"), Json::parse(R"([["B_1", "A_1"]])")},
    };
    for (const Case& c : cases) {
        Json data = record_with({"A_1", "B_1"});
        // An item that is not an object, and one without an id, must be skipped while the known
        // ids are being collected.
        data["items"].push_back("junk");
        data["items"].push_back(Json::object({{"base_type", "X"}}));
        data["linked_groups"] = c.groups;
        data["clips"] = Json::array({"A_1"});
        LogCapture log;
        LinkedItems::validate_links(data);
        EXPECT_EQ(data["linked_groups"], c.expected) << c.groups.dump();
        // Clips that are not an object are left as they are, unlike groups, which are replaced by
        // an empty list.
        EXPECT_EQ(data["clips"], Json::array({"A_1"}));
    }
    // A record without items gains no keys, whereas one with items always ends up with a
    // linked_groups list, so later readers can rely on it there.
    Json empty = Json::object();
    LinkedItems::validate_links(empty);
    EXPECT_EQ(empty, Json::object());
    Json without = record_with({"A_1"});
    LinkedItems::validate_links(without);
    EXPECT_EQ(without["linked_groups"], Json::array());
}

// The id is removed both as a clip's key and as its target. From a target list just the first
// mention goes, so A, C, A becomes C, A; the X_1 entry disappears because its list is emptied.
TEST(LinkedItems, PruneRemovesTheIdFromGroupsAndClips) {
    Json data = record_with({"A_1", "B_1", "C_1"});
    data["linked_groups"] = Json::parse(R"([["A_1", "B_1"], ["C_1", "B_1", "A_1"]])");
    data["clips"] = Json::parse(R"({"A_1": "C_1", "C_1": "A_1", "B_1": ["A_1", "C_1", "A_1"],
                                    "X_1": ["A_1"]})");
    LinkedItems::prune_item_links("A_1", data);
    EXPECT_EQ(data["linked_groups"], Json::parse(R"([["C_1", "B_1"]])"));
    EXPECT_EQ(data["clips"], Json::parse(R"({"B_1": ["C_1", "A_1"]})"));
}

// Ids present in the first list but not in the second count as dropped, here A_1 and C_1. That
// leaves B_1 alone in its group, so the group goes too.
TEST(LinkedItems, DroppedItemsLoseTheirLinks) {
    Json data = record_with({"A_1", "B_1", "C_1"});
    data["linked_groups"] = Json::parse(R"([["A_1", "B_1", "C_1"]])");
    const Json before = data["items"];
    const Json final = Json::array({item("B_1", "X"), "junk"});
    LinkedItems::_prune_dropped_links(data, before, final);
    EXPECT_EQ(data["linked_groups"], Json::array());
}

// Besides the mode, the source decides what is copied: c2 is absent from it, so the member keeps
// its own. Keys the member lacks, such as c_line and skew, are added. Flip, layer number and art
// stay the member's own in all modes.
TEST(LinkedItems, SyncCopiesOnlyTheKeysOfItsMode) {
    const Json source = {{"c1", "112233ff"}, {"c_line", "000000ff"}, {"pos_x", 5.0},
                         {"scale_y", 2.0},   {"skew", 0.5},          {"flip_h", true},
                         {"custom_z", 999},  {"prefix", "data:x"}};
    const Json member = {{"unique_id", "B_1"}, {"base_type", "X"}, {"c1", "ffffffff"},
                         {"c2", "abcdefff"},   {"pos_x", 1.0},     {"scale_y", 1.0},
                         {"flip_h", false},    {"custom_z", 10}};
    struct Case {
        LinkSyncMode mode;
        bool colours;
        bool transforms;
    };
    for (const Case& c :
         {Case{LinkSyncMode::Colors, true, false}, Case{LinkSyncMode::Transforms, false, true},
          Case{LinkSyncMode::All, true, true}}) {
        // A_1 is in the second group, so the search must not stop at the first, and C_1 must
        // remain untouched. The linked Z_1 has no item in the record.
        Json record = {{"items", Json::array({item("A_1", "X"), member, item("C_1", "X")})},
                       {"linked_groups", Json::parse(R"([["C_1", "Z_1"], ["A_1", "B_1"]])")}};
        EXPECT_TRUE(LinkedItems::sync_linked_items(record, "A_1", source, c.mode));
        const Json& b = record["items"][1];
        EXPECT_EQ(b["c1"], c.colours ? "112233ff" : "ffffffff");
        EXPECT_EQ(b.contains("c_line"), c.colours);
        EXPECT_EQ(b["c2"], "abcdefff");
        EXPECT_EQ(b["pos_x"], c.transforms ? 5.0 : 1.0);
        EXPECT_EQ(b["scale_y"], c.transforms ? 2.0 : 1.0);
        EXPECT_EQ(b.contains("skew"), c.transforms);
        EXPECT_EQ(b["flip_h"], false);
        EXPECT_EQ(b["custom_z"], 10);
        EXPECT_FALSE(b.contains("prefix"));
        // The source values are not written back to the item they were given for; updating that
        // one is left to the caller.
        EXPECT_EQ(record["items"][0], item("A_1", "X"));
        EXPECT_EQ(record["items"][2], item("C_1", "X"));
    }
    Json record = record_with({"A_1"});
    // False tells the caller that nothing was synced, here because the record has no groups at
    // all.
    EXPECT_FALSE(LinkedItems::sync_linked_items(record, "A_1", source));
}

}  // namespace
}  // namespace pt
