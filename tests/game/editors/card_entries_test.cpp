/*
 * Checks how a card picks among its art entries and where their colours come from. setup fills
 * item_database and the id; step and select then move current_index and report whether it changed.
 * settle_colours and pull_colours look up the card's saved item by unique_id in a JSON array and
 * write its colours to the entries, so the card keeps one colouring across its art. The
 * always-clothed and custom flags decide whether it can be adjusted or deleted.
 */
#include "game/editors/card_entries.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

std::vector<GachaAsset> entries(int n, const std::string& stem = "data:sprites/fronthair") {
    std::vector<GachaAsset> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out[static_cast<std::size_t>(i)].file_prefix = stem + std::to_string(i + 1);
    return out;
}

// The empty id makes setup build one from type and number, such as Hat_1, which the JSON items
// below must match. The art stem stays fronthair whatever the type.
CardEntries card(const std::string& type, int n, bool custom = false) {
    CardEntries c;
    c.setup(type, 1, "Hair", entries(n), false, "", custom);
    return c;
}

TEST(CardEntries, SetupNamesAndTitles) {
    CardEntries c;
    c.setup("Shirt", 1, "Upper", entries(2), true, "", false);
    EXPECT_EQ(c.unique_id, "Shirt_1");
    EXPECT_TRUE(c.is_censor_box);
    EXPECT_FALSE(c.can_delete());
    EXPECT_EQ(CardEntries::title("Shirt", 1, false), "Shirt (1)");
    CardEntries custom;
    custom.setup("Shirt", 1, "Upper", entries(2), true, "Shirt_7", true);
    EXPECT_EQ(custom.unique_id, "Shirt_7");
    EXPECT_FALSE(custom.is_censor_box);  // a custom card is never always-clothed
    EXPECT_TRUE(custom.can_delete());
    EXPECT_EQ(CardEntries::title("Shirt", 1, true), "Custom Shirt (1)");
}

TEST(CardEntries, StepsWrapAndSelectIgnoresBadIndices) {
    CardEntries c = card("Hat", 5);
    c.current_index = 4;
    EXPECT_TRUE(c.step(+1));
    EXPECT_EQ(c.current_index, 0);
    EXPECT_TRUE(c.step(-1));
    EXPECT_EQ(c.current_index, 4);
    // Index 4 is valid but already current, so it is refused like the out-of-range ones; true
    // means a change.
    for (const int bad : {-1, 5, 4}) EXPECT_FALSE(c.select(bad)) << bad;
    EXPECT_TRUE(c.select(2));
    // With one entry a wrapped step would land on the same art, so it reports no change.
    CardEntries one = card("Hat", 1);
    EXPECT_FALSE(one.step(+1));
    EXPECT_FALSE(one.step(-1));
    CardEntries none = card("Hat", 0);
    EXPECT_EQ(none.current(), nullptr);
    none.settle_colours(Json::array());  // nothing to settle, no crash
}

TEST(CardEntries, NewPiecesWearTheLilacRampUnlessBodyCustomOrEmotive) {
    CardEntries hair = card("Front Hair", 3);
    hair.settle_colours(Json::array());
    for (const auto& e : hair.item_database) {
        for (const auto& [layer, colour] : CardEntries::SPAWN_TINTS) {
            EXPECT_EQ(e.layer_colour(layer), colour) << layer;
        }
    }
    struct Case {
        std::string type;
        bool custom;
        std::string stem;
    };
    for (const Case& c : {Case{"Head", false, "data:sprites/head"},
                          Case{"Front Hair", true, "user:custom_assets/x/pic"},
                          Case{"Eyeshape Left", false, "data:sprites/eyes00"}}) {
        CardEntries k;
        k.setup(c.type, 1, "Face", entries(2, c.stem), false, "", c.custom);
        // Emotive eyes are numbered 19..40.
        if (c.type == "Eyeshape Left") k.item_database[0].file_prefix = "data:sprites/eye0021";
        // The first eye entry now carries number 21, inside the emotive range, which is why entry
        // 0 is the one checked.
        k.settle_colours(Json::array());
        EXPECT_EQ(k.item_database[0].c1_colour, GachaAsset::DEFAULT_C1_COLOUR) << c.type;
    }
}

TEST(CardEntries, ColoursComeFromTheItemOfTheSamePrefix) {
    CardEntries c = card("Hat", 3);
    // The match is by unique_id, not by position: Other_1 comes first and is passed over. The
    // prefix names entry 0, the current one, yet all three entries take the colours.
    const Json items = Json::parse(R"([{"unique_id": "Other_1", "c1": "111111"},
        {"unique_id": "Hat_1", "prefix": "data:sprites/fronthair1", "c1": "aabbcc", "c_line": "010203"}])");
    c.settle_colours(items);
    for (const auto& e : c.item_database) {
        EXPECT_EQ(e.c1_colour, "aabbcc");
        EXPECT_EQ(e.lineart_colour, "010203");
        EXPECT_EQ(e.c2_colour, GachaAsset::DEFAULT_C2_COLOUR);  // the item lacks c2: kept
    }
    // Stepped to another entry: the item still names the old art, so nothing changes.
    c.item_database[1].c1_colour = "ffff00";
    c.current_index = 1;
    c.settle_colours(items);
    EXPECT_EQ(c.item_database[1].c1_colour, "ffff00");

    // A pull fills what the item lacks with black line art and white colours.
    const Json sparse = Json::parse(R"([{"unique_id": "Hat_1", "c1": "123456"}])");
    // The item has no prefix and entry 1 is current, so a pull works without the prefix match that
    // settle_colours needed. It also overwrites: the earlier line colour 010203 becomes 000000.
    EXPECT_TRUE(c.pull_colours(sparse));
    for (const auto& e : c.item_database) {
        EXPECT_EQ(e.lineart_colour, "000000");
        EXPECT_EQ(e.c1_colour, "123456");
        EXPECT_EQ(e.c3_colour, "ffffff");
    }
    // An unknown id, or a JSON object in place of the array, returns false.
    EXPECT_FALSE(c.pull_colours(Json::parse(R"([{"unique_id": "Hat_2"}])")));
    EXPECT_FALSE(c.pull_colours(Json::object()));
}

TEST(CardEntries, AlwaysClothedCardsAdjustOnlyUnderTheUnlock) {
    const auto torso_imported = [](std::string_view type) { return type == "Torso"; };
    const auto nothing_imported = [](std::string_view) { return false; };
    CardEntries shirt;
    shirt.setup("Shirt", 1, "Upper", entries(1), true, "", false);
    EXPECT_FALSE(shirt.adjust_allowed(nothing_imported));
    EXPECT_TRUE(shirt.adjust_allowed(torso_imported));
    CardEntries pants;
    pants.setup("Pants", 1, "Lower", entries(1), true, "", false);
    // The Torso import that unlocks the shirt does nothing for pants, so the card's type decides
    // which import counts.
    EXPECT_FALSE(pants.adjust_allowed(torso_imported));
    EXPECT_FALSE(pants.can_delete());
    EXPECT_TRUE(card("Hat", 1).adjust_allowed(nothing_imported));
}

}  // namespace
}  // namespace pt
