/*
 * Drives the game manager's layer rules end to end: table lookups, the number and placement given
 * to new items, the move of older records into the version 4 layer space, and the reseating of
 * moved rows. Each test writes JSON rule tables into a service fixture, starts a manager on them
 * and compares its results with fixed numbers. The tables have to be on disk before the manager
 * starts, because loading and cross-checking them happen during the start. Log captures are opened
 * just before the calls whose messages matter, so a changed wording or order of messages fails as
 * surely as a wrong number.
 */
#include "engine/core/log.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/json_file.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/service_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pt {
namespace {

using testing::ServiceFixture;

// A small consistent table set: every type is scoped once.
const char* const RENDER_ORDER = R"({
    "types": {"FootShadow": 5, "Chair": 20, "Wheel": 30, "Arm Left": 160, "Hand Left": 170,
              "Torso": 180, "Skin Accessory": 200, "Low": 240, "Req": 250, "Same": 250,
              "High": 260, "Belt": 300, "Skirt": 320, "Pants": 330, "Frac": 12.7, "Neg": -3.5,
              "Text": "x"},
    "inherit": ["Inherited", 7],
    "rules": {"import_preview_z": 900.9}
})";
// The string "7" here pairs with the bare number 7 in the inherit list above, and "odd" holds a
// string so that a scope which is not a list can be looked up.
const char* const COPY_SCOPES = R"({
    "hair": ["Low", "Req"],
    "clothes": ["Same", "High", "Belt", "Skirt", "Pants", "Inherited", "7"],
    "body": ["Chair", "Wheel", "Arm Left", "Hand Left", "Torso", "Skin Accessory", "Frac", "Neg",
             "Text"],
    "odd": "not a list"
})";
// Three shapes of entry: one with a seat, one with just a node, and "listed", whose array value
// has to read as no mount.
const char* const MOUNTS = R"({
    "ska0074": {"node": "Torso", "seat": [3, -4]},
    "whole": {"node": "Head"},
    "listed": [1, 2]
})";

// Writes all three tables first and starts the manager last, since a table written after the start
// would not be part of what was loaded. Tests that need other numbers replace just the render
// order and keep the scopes and mounts.
std::unique_ptr<GameManager> start_with_tables(ServiceFixture& fx,
                                               const char* render_order = RENDER_ORDER) {
    fx.write_data_table("render_order.json", render_order);
    fx.write_data_table("copy_scopes.json", COPY_SCOPES);
    fx.write_data_table("skin_accessory_mounts.json", MOUNTS);
    return fx.start();
}

// Wraps a JSON array text into the smallest record the layer functions accept: an object with an
// "items" list and no schema version.
Json record(const char* items) {
    return {{"items", Json::parse(items)}};
}

class LayerRules : public ::testing::Test {
protected:
    void SetUp() override { gm = start_with_tables(fx); }

    // Declared before the manager on purpose: members are destroyed in reverse order, so the
    // manager goes away while the fixture it was started from still exists.
    ServiceFixture fx;
    std::unique_ptr<GameManager> gm;
};

TEST_F(LayerRules, LookupsReadWholeNumbersAndFallBacks) {
    LogCapture log;
    // Fractions are cut toward zero, not rounded or floored: 12.7 gives 12 and -3.5 gives -3.
    EXPECT_EQ(gm->render_z("Frac"), 12);
    EXPECT_EQ(gm->render_z("Neg"), -3);
    // An inheriting type takes the caller's number without a warning, because having no number of
    // its own is expected for it.
    EXPECT_EQ(gm->render_z("Inherited", 7), 7);
    EXPECT_EQ(gm->render_z("7", 3), 3);  // inherit entries are taken as text
    EXPECT_TRUE(log.lines().empty());
    // An unknown type also returns the caller's number but logs each time it is asked for; the
    // repeated call proves that the warning is not limited to once per type.
    EXPECT_EQ(gm->render_z("Nowhere", 9), 9);
    EXPECT_EQ(gm->render_z("Nowhere", 9), 9);
    // A table value that is not a number counts as missing: the result is the default 0 and the
    // warning is the same as for an absent type.
    EXPECT_EQ(gm->render_z("Text"), 0);
    EXPECT_EQ(log.warnings(),
              (std::vector<std::string>{"Type 'Nowhere' missing from the render order table",
                                        "Type 'Nowhere' missing from the render order table",
                                        "Type 'Text' missing from the render order table"}));

    // Rules are cut to whole numbers like layers, 900.9 to 900, and an absent rule reads as 0.
    // Callers therefore have to treat 0 as "not set", as the band step does further down.
    EXPECT_EQ(gm->render_rule("import_preview_z"), 900);
    EXPECT_EQ(gm->render_rule("layer_band_step"), 0);
    EXPECT_EQ(gm->scope_types("hair"), (std::set<std::string>{"Low", "Req"}));
    EXPECT_TRUE(gm->scope_types("odd").empty());
    EXPECT_TRUE(gm->scope_types("none").empty());

    // The mount key is the last path segment with surrounding space trimmed, so this long path
    // finds "ska0074". A trailing slash leaves no last segment and finds nothing, and an entry
    // that is not an object gives an empty object.
    EXPECT_EQ(gm->skin_acc_mount("data:sprites/character/accessory skin/ska0074 "),
              Json::parse(R"({"node": "Torso", "seat": [3, -4]})"));
    EXPECT_EQ(gm->skin_acc_mount("whole")["node"], "Head");
    EXPECT_EQ(gm->skin_acc_mount("x/listed"), Json::object());
    EXPECT_EQ(gm->skin_acc_mount("x/ska0074/"), Json::object());

    // Unlike render_z, this lookup returns no value for a type it cannot place, so callers can
    // tell "no number" from 0. "Effects" and "Pets" are absent from the table and still give 500.
    EXPECT_EQ(gm->canonical_z("Req"), 250);
    EXPECT_EQ(gm->canonical_z("Effects"), 500);
    EXPECT_EQ(gm->canonical_z("Pets"), 500);
    EXPECT_EQ(gm->canonical_z("Dress"), 320);  // under the "Skirt" template
    EXPECT_EQ(gm->canonical_z("Face Accessory"), std::nullopt);
    EXPECT_EQ(gm->canonical_z("Nowhere"), std::nullopt);

    // An item's own number wins over its type's when it is numeric: 190.9 becomes 190. The string
    // "5" is not converted, so Belt falls back to its table value of 300.
    EXPECT_EQ(gm->_effective_z(Json::parse(R"({"base_type": "Belt", "custom_z": 190.9})")), 190);
    EXPECT_EQ(gm->_effective_z(Json::parse(R"({"base_type": "Belt", "custom_z": "5"})")), 300);
    // Converting a double outside the int range is undefined in C++, so the value has to be
    // clamped before the cast; -1e300 ends at the smallest int.
    EXPECT_EQ(gm->_effective_z(Json::parse(R"({"base_type": "Belt", "custom_z": -1e300})")),
              std::numeric_limits<int>::min());
}

// A sibling is an unmanaged item of the same type, and the one with the highest number is the
// model for a new item. Belt_3 has the highest number, 900, but belongs to Pants_1 and is passed
// over, which leaves Belt_2 at 310. The new item takes that same number, not one above it.
TEST_F(LayerRules, NewItemsTakeTheFrontmostSiblingsPlaceAndNumber) {
    Json data = record(R"([
        {"unique_id": "Belt_1", "base_type": "Belt", "custom_z": 300, "pos_x": 1, "skew_v": 0.5},
        {"unique_id": "Belt_2", "base_type": "Belt", "custom_z": 310.0, "pos_x": 2, "flip_h": true},
        {"unique_id": "Belt_3", "base_type": "Belt", "custom_z": 900, "managed_by": "Pants_1"}
    ])");
    EXPECT_EQ(gm->spawn_z_for("Belt", data), 310);
    EXPECT_EQ(gm->spawn_placement_for("Belt", data),
              Json::parse(R"({"custom_z": 310.0, "pos_x": 2, "flip_h": true})"));

    // Both belts now stand at 310, one as an integer and one as a float, which compare equal. The
    // later list entry wins the tie: Belt_2 with pos_x 2 before the swap, Belt_1 with pos_x 1
    // after it.
    data["items"][0]["custom_z"] = 310;
    data["items"][1]["managed_by"] = nullptr;  // null reads as unmanaged
    EXPECT_EQ(gm->spawn_placement_for("Belt", data)["pos_x"], 2);
    std::swap(data["items"][0], data["items"][1]);
    EXPECT_EQ(gm->spawn_placement_for("Belt", data)["pos_x"], 1);

    Json torso = record(R"([{"base_type": "Torso", "custom_z": 180, "pos_x": 4, "rot": 3},
                            {"base_type": "Skin Accessory", "pos_y": 2}])");
    // For a torso just the layer number is handed on, and its position stays behind. The skin
    // accessory has a position but no number of its own, so its placement is empty while its layer
    // still comes from the table, 200.
    EXPECT_EQ(gm->spawn_placement_for("Torso", torso), Json::parse(R"({"custom_z": 180})"));
    EXPECT_EQ(gm->spawn_placement_for("Skin Accessory", torso), Json::object());
    EXPECT_EQ(gm->spawn_z_for("Skin Accessory", torso), 200);
    EXPECT_EQ(gm->spawn_placement_for("Belt", torso), Json::object());

    // The default record is the active one.
    gm->current_character_data = data;
    // With the record argument left out, both calls read current_character_data, so the same 310
    // must come back.
    EXPECT_EQ(gm->spawn_z_for("Belt"), 310);
    EXPECT_FALSE(gm->spawn_placement_for("Belt").empty());
}

// Covers the types whose first item has no sibling to copy from, so that the number has to be
// worked out from the other items in the record.
TEST_F(LayerRules, ChairWheelAndTreeSeat) {
    struct Case {
        const char* type;
        const char* items;
        // No value means that nothing in the record could seat the type, which differs from a seat
        // at 0.
        std::optional<int> expected;
    };
    // A chair goes one below the lowest item, managed ones included: -5 gives -6. A wheel goes one
    // below the lowest left-arm item, 160 giving 159, even with a belt down at 2. Other types look
    // for the nearest type at or below their own table number and go one above its highest item;
    // failing that, they go one below the lowest item of the nearest type above. For "Req" at 250,
    // "Same" at 250 beats "Low" at 240, so the seat is 101 although a "Low" item stands at 400.
    const Case cases[] = {
        {"Req", "[]", std::nullopt},
        {"Chair", "[]", std::nullopt},
        {"Chair", R"([{"base_type": "Belt", "custom_z": 12},
                      {"base_type": "Pant R", "custom_z": -5, "managed_by": "Pants_1"}])",
         -6},
        {"Wheel", R"([{"base_type": "Arm Left", "custom_z": 160},
                      {"base_type": "Hand Left", "custom_z": 170},
                      {"base_type": "Belt", "custom_z": 2}])",
         159},
        // Without left-arm items a wheel is seated by the tree: above Chair items (20 <= 30).
        {"Wheel",
         R"([{"base_type": "Chair", "custom_z": 7}, {"base_type": "Belt", "custom_z": 2}])", 8},
        {"Req", R"([{"base_type": "Low", "custom_z": 300}, {"base_type": "Low", "custom_z": 310},
                    {"base_type": "High", "custom_z": 320}])",
         311},
        {"Req",
         R"([{"base_type": "High", "custom_z": 320}, {"base_type": "High", "custom_z": 330}])",
         319},
        {"Req", R"([{"base_type": "Low", "custom_z": 400}, {"base_type": "Same", "custom_z": 100},
                    {"base_type": "High", "custom_z": 50}])",
         101},
        // A type without a canonical number is no neighbour; the requested type has none: none.
        {"Req", R"([{"base_type": "Mystery", "custom_z": 1}])", std::nullopt},
        {"Mystery", R"([{"base_type": "Low", "custom_z": 1}])", std::nullopt},
        // Packaged markers are not drawn and never seat anything; imported ones do.
        {"Req", R"([{"base_type": "Pants", "custom_z": 500, "prefix": "data:sprites/p0089"}])",
         std::nullopt},
        {"Req",
         R"([{"base_type": "Pants", "custom_z": 500, "prefix": "user:custom_assets/ca_1/asset"}])",
         499},
        // Stand-ins: an "Effects" piece sits at 500 in the tree.
        {"Req", R"([{"base_type": "Effects", "custom_z": 40}])", 39},
    };
    // The trace names the type and the items of the row that failed, since the rows share one
    // assertion.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.items);
        EXPECT_EQ(gm->spawn_z_for(c.type, record(c.items)), c.expected);
    }
}

// Unmanaged items above the base are restacked a step apart, starting from the highest number at
// or under it. Here 60 is that top, so 120 becomes 70 and 150 becomes 80: the order follows the
// old numbers, not the list. The managed piece keeps 500, and an entry that is not an object
// passes through untouched.
TEST_F(LayerRules, MoveIntoTheVersionFourLayerSpace) {
    // Without band rules: base 100, step 10.
    Json data = record(R"([
        {"unique_id": "A_1", "base_type": "Belt", "custom_z": 40},
        {"unique_id": "B_1", "base_type": "Belt", "custom_z": 60},
        {"unique_id": "C_1", "base_type": "Belt", "custom_z": 150},
        {"unique_id": "D_1", "base_type": "Belt", "custom_z": 120.0},
        {"unique_id": "E_1", "base_type": "Belt", "custom_z": 500, "managed_by": "Pants_1"},
        "not an item"
    ])");
    // An older version number lets the move run and is replaced by 4 afterwards; a record with no
    // version number is moved as well, as the ties below show.
    data["schema_version"] = 3;
    gm->migrate_layer_space(data);
    const Json& items = data["items"];
    EXPECT_EQ(items[0]["custom_z"], 40);
    EXPECT_EQ(items[1]["custom_z"], 60);
    EXPECT_EQ(items[2]["custom_z"], 80);
    EXPECT_EQ(items[3]["custom_z"], 70);
    EXPECT_EQ(items[4]["custom_z"], 500);
    EXPECT_EQ(items[5], "not an item");
    EXPECT_EQ(data["schema_version"], 4);

    // Equal numbers keep list order; items without a number count toward the top by type.
    Json ties = record(R"([
        {"unique_id": "A_1", "base_type": "Belt", "custom_z": 200},
        {"unique_id": "B_1", "base_type": "Belt", "custom_z": 200},
        {"unique_id": "C_1", "base_type": "Skirt"}
    ])");
    gm->migrate_layer_space(ties);
    // The skirt has no number, so its type's 320 sets the top and the tied belts follow at 330 and
    // 340. The skirt itself is not given a number.
    EXPECT_EQ(ties["items"][0]["custom_z"], 330);
    EXPECT_EQ(ties["items"][1]["custom_z"], 340);
    EXPECT_FALSE(ties["items"][2].contains("custom_z"));

    // A record already at version 4 must come back identical, even with an item at 999. Without
    // that check, each load would pull down layers the player had since raised.
    Json current = data;
    current["items"][0]["custom_z"] = 999;
    Json unchanged = current;
    gm->migrate_layer_space(current);
    EXPECT_EQ(current, unchanged);

    // A record without items is not even stamped with a version.
    Json empty = Json::object();
    gm->migrate_layer_space(empty);
    EXPECT_EQ(empty, Json::object());

    // Nothing here lies above the base, so the stamp is the sole change.
    Json nothing_arranged = record(R"([{"unique_id": "A_1", "base_type": "Belt", "custom_z": 5}])");
    gm->migrate_layer_space(nothing_arranged);
    EXPECT_EQ(nothing_arranged,
              Json::parse(R"({"items": [{"unique_id": "A_1", "base_type": "Belt", "custom_z": 5}],
                              "schema_version": 4})"));
}

// Uses a base and step that differ from the built-in 100 and 10, which proves that the rules are
// read. With the base at 50, the item at 60 is now above it and lands at 40 + 5 = 45; under the
// default base it would have stayed.
TEST(LayerRuleBands, BandRulesSetTheMoveAndTheReseatSteps) {
    ServiceFixture fx;
    auto gm = start_with_tables(
        fx, R"({"types": {"Belt": 300}, "rules": {"layer_band_base": 50, "layer_band_step": 5}})");
    Json data = record(R"([{"unique_id": "A_1", "base_type": "Belt", "custom_z": 40},
                           {"unique_id": "B_1", "base_type": "Belt", "custom_z": 60}])");
    gm->migrate_layer_space(data);
    EXPECT_EQ(data["items"][1]["custom_z"], 45);

    Json items = data["items"];
    // With every row moved there is no fixed neighbour to build on, so numbering starts one step
    // above 0 at the back: B_1 gets 5 and A_1 gets 10.
    gm->reseat_rows(items, {"A_1", "B_1"}, {"A_1", "B_1"});
    EXPECT_EQ(items[1]["custom_z"], 5);
    EXPECT_EQ(items[0]["custom_z"], 10);
}

// Rows are listed front to back, and numbers must rise strictly from the last row to the first.
// Unmoved rows keep their numbers where they can and are raised where a row behind has reached
// them.
TEST(LayerRuleBands, ReseatRowsRaisesLayersStrictlyFromBackToFront) {
    struct Row {
        const char* uid;
        std::optional<int> z;  // none: the row was moved
        int expected;
    };
    struct Case {
        const char* name;
        int step;
        std::vector<Row> rows;  // front to back
    };
    // In the first case D stays at 100, C goes just above it to 101 and B a step higher to 111;
    // A's 105 no longer clears that, so A rises to 121. Rows moved to the back are counted down
    // from the row in front, 50 giving 40 and 30. With no step rule the moved rows go up by one,
    // and A can keep 105.
    const std::vector<Case> cases = {
        {"moved in the middle",
         10,
         {{"A", 105, 121}, {"B", {}, 111}, {"C", {}, 101}, {"D", 100, 100}}},
        {"moved at the back", 10, {{"A", 50, 50}, {"B", {}, 40}, {"C", {}, 30}}},
        {"moved at the front", 10, {{"A", {}, 70}, {"B", {}, 60}, {"C", 50, 50}}},
        {"all moved", 10, {{"A", {}, 30}, {"B", {}, 20}, {"C", {}, 10}}},
        {"none moved", 10, {{"A", 5, 11}, {"B", 10, 10}}},
        {"room enough", 10, {{"A", 200, 200}, {"B", {}, 101}, {"C", 100, 100}}},
        {"no step rule", 0, {{"A", 105, 105}, {"B", {}, 102}, {"C", {}, 101}, {"D", 100, 100}}},
    };
    // One service per step rule.
    std::map<int, std::pair<std::unique_ptr<ServiceFixture>, std::unique_ptr<GameManager>>> by_step;
    // Cases with the same step share one manager, which is started the first time that step comes
    // up. In each pair the manager is the second member, so it is destroyed before its fixture.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& [fx, gm] = by_step[c.step];
        if (!gm) {
            fx = std::make_unique<ServiceFixture>();
            Json rules = {{"types", {{"Belt", 300}}}};
            // For step 0 the rule is left out of the table altogether, so this case covers an
            // absent rule.
            if (c.step) rules["rules"] = {{"layer_band_step", c.step}};
            gm = start_with_tables(*fx, rules.dump().c_str());
        }

        Json items = Json::array();
        std::vector<std::string> order;
        std::set<std::string> moved;
        for (const Row& row : c.rows) {
            Json item = {{"unique_id", row.uid}, {"base_type", "Belt"}};
            if (row.z)
                item["custom_z"] = *row.z;
            else
                item["custom_z"] = 7;  // a moved row's old number plays no part
            items.push_back(item);
            order.push_back(row.uid);
            if (!row.z) moved.insert(row.uid);
        }
        // An item that is missing from the order must keep its number, and an id in the order with
        // no item behind it must be skipped without taking up a step.
        items.push_back({{"unique_id", "Other"}, {"base_type", "Belt"}, {"custom_z", 1}});
        order.insert(order.begin() + 1, "Ghost");
        gm->reseat_rows(items, order, moved);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(items[i]["custom_z"], c.rows[i].expected) << c.rows[i].uid;
        }
        EXPECT_EQ(items.back()["custom_z"], 1);
    }
}

TEST(LayerRuleBands, ReseatRowsCountsAnUnlistedTypeAtItsFallback) {
    // "Odd" is not in the table and has no custom_z: the fallback (the figure's template
    // level) numbers it, so a move above it is seated above 500, not above 0.
    ServiceFixture fx;
    auto gm =
        start_with_tables(fx, R"({"types": {"Belt": 300}, "rules": {"layer_band_step": 10}})");
    LogCapture log;
    Json items = Json::parse(R"([{"unique_id": "A", "base_type": "Belt", "custom_z": 1},
                                {"unique_id": "Odd_1", "base_type": "Odd"}])");
    // The callback supplies a level for an item that has neither a number nor a table entry. It is
    // used for comparing and is not written to the item, so A becomes 500 + 10 while Odd_1 stays
    // without a custom_z. Without the callback the level is 0 and A gets 10.
    gm->reseat_rows(items, {"A", "Odd_1"}, {"A"}, [](const Json&) { return 500; });
    EXPECT_FALSE(items[1].contains("custom_z"));
    EXPECT_EQ(items[0]["custom_z"], 510);
    Json plain = Json::parse(R"([{"unique_id": "A", "base_type": "Belt", "custom_z": 1},
                                {"unique_id": "Odd_1", "base_type": "Odd"}])");
    gm->reseat_rows(plain, {"A", "Odd_1"}, {"A"});
    EXPECT_EQ(plain[0]["custom_z"], 10);
}

// "Low" sits in three scopes and is reported once for each neighbouring pair, not for hair and
// body. "FootShadow" has a number but no scope and still raises no report, so the check makes an
// exception for it.
TEST(LayerRuleTables, CrossCheckReportsEveryDepartureInOrder) {
    ServiceFixture fx;
    fx.write_data_table("render_order.json",
                        R"({"types": {"FootShadow": 5, "Req": 250, "Low": 240, "Orphan": 1},
                                        "inherit": ["Inherited", "Lonely"]})");
    fx.write_data_table("copy_scopes.json",
                        R"({"hair": ["Req", "Low"], "clothes": ["Low", "Inherited"],
                                        "body": ["Low", "Ghost"]})");
    // Opened before the start because the cross-check logs while the manager is being started.
    LogCapture log;
    auto gm = fx.start();
    EXPECT_EQ(log.problems(),
              (std::vector<std::string>{
                  "ERROR: Type 'Low' is in copy scopes 'hair' and 'clothes'",
                  "ERROR: Type 'Low' is in copy scopes 'clothes' and 'body'",
                  "ERROR: Type 'Orphan' has a render order entry but no copy scope",
                  "ERROR: Type 'Lonely' inherits render order but has no copy scope",
                  "ERROR: Type 'Ghost' is scoped but missing from the render order table",
              }));
    // A type in two scopes belongs to both.
    EXPECT_TRUE(gm->scope_types("hair").contains("Low"));
    EXPECT_TRUE(gm->scope_types("body").contains("Low"));
}

TEST(LayerRuleTables, MissingOrBrokenTablesStayEmpty) {
    // A null pointer means that the file is not written at all. The last two rows hold valid JSON
    // of the wrong shape, which must count as a failed load just like a missing file.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {nullptr, nullptr},
        {R"({"types": {"Belt": 1}})", nullptr},
        {R"([1, 2])", R"({"clothes": ["Belt"]})"},
        {R"({"types": [1]})", R"({"clothes": ["Belt"]})"},
    };
    for (const auto& [order, scopes] : cases) {
        SCOPED_TRACE(order ? order : "none");
        ServiceFixture fx;
        if (order) fx.write_data_table("render_order.json", order);
        if (scopes) fx.write_data_table("copy_scopes.json", scopes);
        // The first case writes neither table, so the folder is made here before the unreadable
        // mounts file goes into it.
        Files::make_folders(fx.data.path() / "data");
        testing::write_text(fx.data.path() / "data" / "skin_accessory_mounts.json", "{broken");
        LogCapture log;
        auto gm = fx.start();
        // One line covers a failure of either table, and the cross-check stays silent; otherwise a
        // single missing file would report every type in the other one. The broken mounts file
        // adds no problem of its own.
        EXPECT_EQ(log.problems(), std::vector<std::string>{
                                      "ERROR: Render order or copy scope table failed to load"});
        EXPECT_TRUE(gm->skin_acc_mounts.empty());
        EXPECT_EQ(gm->canonical_z("Effects"), 500);
        EXPECT_EQ(gm->spawn_z_for("Pets", Json::parse(R"({"items": [{"base_type": "Effects",
                                                                     "custom_z": 3}]})")),
                  4);
    }
}

// Runs the real tables through the same cross-check, and skips itself where the environment
// variable or the table is absent so that a plain checkout still passes.
TEST(LayerRuleTables, PackagedTablesPassTheCrossCheck) {
    const char* data_dir = std::getenv("PIPATAVI_DATA_DIR");
    if (data_dir == nullptr ||
        !Files::exists(std::filesystem::path(data_dir) / "data" / "render_order.json")) {
        GTEST_SKIP() << "no packaged rule tables";
    }
    ServiceFixture fx;
    GameManagerSetup setup = fx.setup();
    // The data root has to be replaced before the setup is moved into the manager, since the
    // constructor loads and checks the tables.
    setup.data_root = data_dir;
    LogCapture log;
    GameManager gm(std::move(setup));
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
    EXPECT_FALSE(gm.render_order.empty());
    EXPECT_FALSE(gm.scope_types("hair").empty());
    EXPECT_FALSE(gm.scope_types("clothes").empty());
    // Every layer number of the default character's pieces has a home in the table.
    for (const Json& item : GameManager::INTERN_BASE["items"]) {
        EXPECT_TRUE(gm.canonical_z(item["base_type"].get<std::string>()).has_value())
            << item["base_type"];
    }
}

}  // namespace
}  // namespace pt
