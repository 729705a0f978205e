/*
 * Compares whole results of LayerOrder's functions on small JSON lists, so that listing,
 * numbering, grouping, moving and renumbering are each held to an exact order. An item's number
 * comes from its custom_z, else from the render table, else from the template level; table_numbers
 * supplies the last two without game data. The group test feeds group_map's result into group_tops
 * and that into rows, while the move tests start from fixed orders. The front comes first in these
 * orders, so up means towards index 0.
 */
#include "game/editors/layer_order.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>

#include "engine/core/node.hpp"

namespace pt {
namespace {

using Ids = std::vector<std::string>;

// A render-order table of three types; "Odd" is missing, as in a table that lacks a type.
LayerNumbers table_numbers(int odd_template = 0) {
    LayerNumbers n;
    n.render_z = [](std::string_view type, int fallback) {
        static const std::map<std::string, int, std::less<>> table = {
            {"Shirt", 300}, {"Pants", 200}, {"Head", 400}};
        auto at = table.find(type);
        return at == table.end() ? fallback : at->second;
    };
    // Captured by value because the lambda outlives this call. The level counts only for a type
    // that render_z has no entry for.
    n.template_level = [odd_template](const Json& item) {
        return LayerOrder::type_of(item) == "Odd" ? odd_template : 0;
    };
    return n;
}

std::vector<std::string> names(const std::vector<LayerRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.name);
    return out;
}

std::vector<std::string> uids(const std::vector<LayerRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.uid);
    return out;
}

// The numbers run 500, 490, 310, 300, 210, 210. Jacket_1 shows its asset's name but still counts
// as the first jacket, so Jacket_2, whose asset name is empty, falls back to its type and the
// number 2. Pants_1 is the marker, named by both pieces in managed_by.
TEST(LayerRows, NamesCountInListOrderAndHideGarmentMarkers) {
    const Json items = Json::parse(R"([
        {"unique_id": "Shirt_3", "base_type": "Shirt", "custom_z": 310},
        {"unique_id": "Shirt_1", "base_type": "Shirt", "custom_z": 300},
        {"unique_id": "Pants_1", "base_type": "Pants"},
        {"unique_id": "Pant Left_1", "base_type": "Pant Left", "managed_by": "Pants_1",
         "custom_z": 210},
        {"unique_id": "Pant Right_1", "base_type": "Pant Right", "managed_by": "Pants_1",
         "custom_z": 210},
        {"unique_id": "Jacket_1", "base_type": "Jacket", "prefix": "user:custom_assets/ca_1/asset",
         "custom_z": 500},
        {"unique_id": "Jacket_2", "base_type": "Jacket", "prefix": "user:custom_assets/ca_2/asset",
         "custom_z": 490}
    ])");
    const Json assets = Json::parse(R"([
        {"prefix": "user:custom_assets/ca_1/asset", "name": "Denim"},
        {"prefix": "user:custom_assets/ca_2/asset", "name": ""}
    ])");
    const auto rows = LayerOrder::rows(items, {}, assets, table_numbers());
    // "Shirt_3" comes first in the list, so it is the first shirt; the marker has no card;
    // the two pants pieces tie and the later one is listed above.
    EXPECT_EQ(names(rows), (Ids{"Denim", "Jacket (2)", "Shirt (1)", "Shirt (2)", "Pant Right (1)",
                                "Pant Left (1)"}));
    EXPECT_EQ(uids(rows)[4], "Pant Right_1");
    // A filter lists only its types, numbering still by the whole list.
    const auto shirts = LayerOrder::rows(items, {"Shirt"}, assets, table_numbers());
    EXPECT_EQ(uids(shirts), (Ids{"Shirt_3", "Shirt_1"}));
    EXPECT_EQ(shirts[1].index, 2);
}

// Only an object with a non-empty text as unique_id gets a row, so the first four entries drop
// out. The others sort as INT_MAX, 300, 1, 0 and INT_MIN; numbers outside int are clamped, since
// converting 1e300 directly is undefined behaviour. Nobody has no type or number and ends at level
// 0.
TEST(LayerRows, BadItemsAreSkippedOrNumberedSafely) {
    const Json items = Json::parse(R"([
        {"base_type": "Shirt", "custom_z": 999},
        {"unique_id": "", "base_type": "Shirt"},
        {"unique_id": 7, "base_type": "Shirt"},
        "not an item",
        {"unique_id": "Text_1", "base_type": "Shirt", "custom_z": "high"},
        {"unique_id": "Huge_1", "base_type": "Pants", "custom_z": 1e300},
        {"unique_id": "Low_1", "base_type": "Pants", "custom_z": -1e300},
        {"unique_id": "Dup_1", "base_type": "Head", "custom_z": 1},
        {"unique_id": "Dup_1", "base_type": "Head", "custom_z": 2},
        {"unique_id": "Nobody"}
    ])");
    const auto rows = LayerOrder::rows(items, {}, Json("not a list"), table_numbers());
    EXPECT_EQ(uids(rows), (Ids{"Huge_1", "Text_1", "Dup_1", "Nobody", "Low_1"}));
    EXPECT_EQ(rows[0].z, INT_MAX);
    EXPECT_EQ(rows[1].z, 300);  // text is no number: the table's
    EXPECT_EQ(rows[2].z, 1);    // the first of a repeated id
    EXPECT_EQ(rows[3].name, " (1)");
    EXPECT_EQ(rows.back().z, INT_MIN);
    EXPECT_TRUE(LayerOrder::rows(Json::object(), {}, Json(), table_numbers()).empty());
}

// The three functions must agree on an item's number, or the listed order and the world order
// would differ. Odd_1 has no custom_z and no table entry, so 350 puts it before the shirt's 300.
TEST(LayerRows, AnUnlistedTypeUsesItsTemplateLevelEverywhere) {
    const Json items = Json::parse(R"([
        {"unique_id": "Odd_1", "base_type": "Odd"},
        {"unique_id": "Shirt_1", "base_type": "Shirt"}
    ])");
    const LayerNumbers numbers = table_numbers(350);
    EXPECT_EQ(uids(LayerOrder::rows(items, {}, Json(), numbers)), (Ids{"Odd_1", "Shirt_1"}));
    EXPECT_EQ(LayerOrder::world_order(items, numbers), (Ids{"Odd_1", "Shirt_1"}));
    EXPECT_EQ(LayerOrder::numbers_of(items, numbers).at("Odd_1"), 350);
    // Without a figure the template level is 0.
    EXPECT_EQ(LayerOrder::world_order(items, table_numbers(0)), (Ids{"Shirt_1", "Odd_1"}));
}

// Character
//   Torso_1            (head)
//     Shirt_1
//       Badge_1        -> Torso_1 through Shirt_1
//   Arm Left           (template)
//     Bracelet_1       -> Arm Left_1 through the template
//   Arm Left_1         (head)
//     Glove Arm Left_1
//   Hat_1              (no limb above)
std::unique_ptr<Node> figure_tree() {
    auto fig = std::make_unique<Node>("Character");
    auto* torso = fig->make<Node>("Torso_1");
    torso->make<Node>("Shirt_1")->make<Node>("Badge_1");
    fig->make<Node>("Arm Left")->make<Node>("Bracelet_1");
    fig->make<Node>("Arm Left_1")->make<Node>("Glove Arm Left_1");
    fig->make<Node>("Hat_1");
    return fig;
}

// Ghost_1 has no node in figure_tree and Hat_1 hangs under no limb, so both stay out of the groups
// despite having numbers.
const char* const LIMB_ITEMS = R"([
    {"unique_id": "Torso_1", "base_type": "Torso", "custom_z": 180},
    {"unique_id": "Shirt_1", "base_type": "Shirt", "custom_z": 300},
    {"unique_id": "Badge_1", "base_type": "Badge", "custom_z": 310},
    {"unique_id": "Arm Left_1", "base_type": "Arm Left", "custom_z": 400},
    {"unique_id": "Bracelet_1", "base_type": "Bracelet", "custom_z": 410},
    {"unique_id": "Glove Arm Left_1", "base_type": "Glove Arm Left", "custom_z": 405},
    {"unique_id": "Hat_1", "base_type": "Hat", "custom_z": 900},
    {"unique_id": "Ghost_1", "base_type": "Ghost", "custom_z": 5}
])";

// An item is filed under the head of the limb above it, even when it hangs under the limb's
// template: Bracelet_1 sits below the node "Arm Left" and still belongs to Arm Left_1. A top is
// the largest number in the group, so Torso_1 gets max(180, 300, 310) = 310.
TEST(LayerGroups, MembersComeFromTheFigureTreeAndTopsFromTheirNumbers) {
    const Json items = Json::parse(LIMB_ITEMS);
    const auto fig = figure_tree();
    const GroupMap groups = LayerOrder::group_map(items, fig.get());
    const std::map<std::string, std::string> expected = {
        {"Torso_1", "Torso_1"},       {"Shirt_1", "Torso_1"},
        {"Badge_1", "Torso_1"},       {"Arm Left_1", "Arm Left_1"},
        {"Bracelet_1", "Arm Left_1"}, {"Glove Arm Left_1", "Arm Left_1"}};
    const std::map<std::string, std::string> got(groups.begin(), groups.end());
    EXPECT_EQ(got, expected);
    const auto tops = LayerOrder::group_tops(items, groups, table_numbers());
    EXPECT_EQ(tops, (std::map<std::string, int>{{"Torso_1", 310}, {"Arm Left_1", 410}}));
    // Without a figure only the heads are grouped.
    EXPECT_EQ(LayerOrder::group_map(items, nullptr).size(), 2u);
    // In group mode a head's row shows its group top.
    const auto rows =
        LayerOrder::rows(items, {"Torso", "Arm Left"}, Json(), table_numbers(), &tops);
    EXPECT_EQ(uids(rows), (Ids{"Arm Left_1", "Torso_1"}));
    EXPECT_EQ(rows[1].z, 310);
}

// Neighbouring selected ids form a block that passes one unselected id per step. With B and D
// going up, B passes A and D passes C; with C and D, both pass B together. A block already at the
// end it moves towards stays there without holding back the others.
TEST(LayerFlatMoves, StepsAndEndsMoveEachSelectedBlock) {
    const Ids order = {"A", "B", "C", "D", "E"};
    struct Case {
        const char* name;
        std::set<std::string> selected;
        int dir;     // -1 up, +1 down, 0 to an end
        bool front;  // for dir 0
        Ids expected;
    };
    // Moving to an end follows the list's order, not the selection's: {D, B} to the front gives B,
    // D, A, C, E.
    const std::vector<Case> cases = {
        {"top stays", {"A"}, -1, false, {"A", "B", "C", "D", "E"}},
        {"two apart move one each", {"B", "D"}, -1, false, {"B", "A", "D", "C", "E"}},
        {"a block moves as one", {"C", "D"}, -1, false, {"A", "C", "D", "B", "E"}},
        {"block at top stays, next moves", {"A", "C"}, -1, false, {"A", "C", "B", "D", "E"}},
        {"down", {"B", "D"}, 1, false, {"A", "C", "B", "E", "D"}},
        {"bottom stays", {"E"}, 1, false, {"A", "B", "C", "D", "E"}},
        {"to front keeps order", {"D", "B"}, 0, true, {"B", "D", "A", "C", "E"}},
        {"to back keeps order", {"A", "C"}, 0, false, {"B", "D", "E", "A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ids got = c.dir == 0 ? LayerOrder::flat_to_end(order, c.selected, c.front)
                                   : LayerOrder::flat_step(order, c.selected, c.dir);
        EXPECT_EQ(got, c.expected);
    }
}

// Groups A, B and C front to back, two members each plus the ungrouped "x" at the very back.
struct GroupFixture {
    // The ungrouped x has no head and no top, yet it takes up a place that a move to the back must
    // pass.
    Ids world = {"A", "a", "B", "b", "C", "c", "x"};
    GroupMap groups = {{"A", "A"}, {"a", "A"}, {"B", "B"}, {"b", "B"}, {"C", "C"}, {"c", "C"}};
    std::map<std::string, int> tops = {{"A", 300}, {"B", 200}, {"C", 100}};
};

// A moving group jumps over a whole neighbour group instead of landing inside it: B going up lands
// before A, and going down lands behind c. With to_end set, the sign of dir picks the end. changed
// is false when the order comes out as it went in.
TEST(LayerGroupMoves, BlocksMoveAcrossWholeGroups) {
    GroupFixture f;
    struct Case {
        const char* name;
        Ids heads;
        int dir;
        bool to_end;
        Ids expected;
        bool changed;
    };
    // The heads {C, B} move as B, b, C, c, because a block keeps the world's order whatever order
    // the heads are given in.
    const std::vector<Case> cases = {
        {"up before the frontmost of A",
         {"B"},
         -1,
         false,
         {"B", "b", "A", "a", "C", "c", "x"},
         true},
        {"up at the front changes nothing", {"A"}, -1, false, f.world, false},
        {"down behind C's hindmost", {"B"}, 1, false, {"A", "a", "C", "c", "B", "b", "x"}, true},
        {"down at the back goes behind the ungrouped",
         {"C"},
         1,
         false,
         {"A", "a", "B", "b", "x", "C", "c"},
         true},
        {"to back keeps the block's order",
         {"B"},
         1,
         true,
         {"A", "a", "C", "c", "x", "B", "b"},
         true},
        {"to front", {"C"}, -1, true, {"C", "c", "A", "a", "B", "b", "x"}, true},
        {"two groups move as one block",
         {"C", "B"},
         -1,
         false,
         {"B", "b", "C", "c", "A", "a", "x"},
         true},
        {"nothing selected", {}, -1, false, f.world, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step =
            LayerOrder::group_step(f.world, f.groups, f.tops, c.heads, c.dir, c.to_end);
        EXPECT_EQ(step.order, c.expected);
        EXPECT_EQ(step.changed, c.changed);
    }
    const auto step = LayerOrder::group_step(f.world, f.groups, f.tops, {"B"}, -1, false);
    EXPECT_EQ(step.moving, (std::set<std::string>{"B", "b"}));
}

// The last id gets base plus one step, and each id before it one step more: y, z, x from 100 by 10
// become 130, 120, 110. The items' places in the array play no part.
TEST(LayerGroupMoves, BandRenumbersFrontToBackAndSaturates) {
    Json items = Json::parse(R"([{"unique_id": "x"}, {"unique_id": "y", "custom_z": 5},
                                {"unique_id": "z"}, {"base_type": "no id"}])");
    LayerOrder::renumber_band(items, {"y", "z", "x"}, 100, 10);
    EXPECT_EQ(items[0]["custom_z"], 110);
    EXPECT_EQ(items[1]["custom_z"], 130);
    EXPECT_EQ(items[2]["custom_z"], 120);
    EXPECT_FALSE(items[3].contains("custom_z"));
    // Three steps of INT64_MAX / 2 already overflow 64 bits, so the arithmetic itself has to
    // saturate, not just the final narrowing to int.
    LayerOrder::renumber_band(items, {"y", "z", "x"}, INT_MAX, INT64_MAX / 2);
    EXPECT_EQ(items[1]["custom_z"], INT_MAX);
    LayerOrder::renumber_band(items, {"y"}, INT64_MIN, -5);
    EXPECT_EQ(items[1]["custom_z"], INT_MIN);

    Json pinned = Json::parse(R"([{"unique_id": "x", "z_prepose": 3}, {"unique_id": "y"}])");
    LayerOrder::pin(pinned, {"x"});
    // Comparing the whole object shows that pinning also removes z_prepose, not only that it adds
    // z_pinned.
    EXPECT_EQ(pinned[0], Json::parse(R"({"unique_id": "x", "z_pinned": true})"));
    EXPECT_FALSE(pinned[1].contains("z_pinned"));
}

// The highest number comes first and the sort is stable: B has 30, A and C tie at 10 and keep
// their order, D has 5. The id without a number is kept, here at the end where it stood. moved
// receives the ids whose position changed, A from 0 to 1 and B from 1 to 0.
TEST(LayerReconcile, SortsByNumberKeepingTiesAndReportsWhoMoved) {
    const std::unordered_map<std::string, int> z = {{"A", 10}, {"B", 30}, {"C", 10}, {"D", 5}};
    std::set<std::string> moved;
    EXPECT_EQ(LayerOrder::reconcile({"A", "B", "C", "D", "gone"}, z, &moved),
              (Ids{"B", "A", "C", "D", "gone"}));
    EXPECT_EQ(moved, (std::set<std::string>{"A", "B"}));
    moved.clear();
    // With A and C tied, C before A is sorted too, so the list comes back unchanged and nobody is
    // reported.
    EXPECT_EQ(LayerOrder::reconcile({"B", "C", "A"}, z, &moved), (Ids{"B", "C", "A"}));
    EXPECT_TRUE(moved.empty());
}

}  // namespace
}  // namespace pt
