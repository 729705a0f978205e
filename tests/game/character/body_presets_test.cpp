/*
 * Checks the body preset rules on saved character data held as JSON. Applying a preset swaps the
 * art of limb items where the new art exists and brings the gloves into line, while healing
 * replaces limb art that can't be found. Both change the data in place and consult the art through
 * the hooks of RuleFixture, so each test first registers the pieces that are to exist. The
 * remaining tests cover how the preset index is read and the offsets of the figure.
 */
#include "game/character/body_presets.hpp"

#include "tests/game/character/rule_fixture.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

using testing::find_item;
using testing::item;
using testing::RuleFixture;

const std::string GLOVE = "data:sprites/character/gloves/gl0050";

TEST(BodyPresets, CyborgPresetSwapsLimbArtAndTheGlovesFollowTheNewHand) {
    RuleFixture fx;
    // There is no head art here, which is why the head below keeps its prefix. The glove has
    // variants for 10 and 12, so the result shows which hand number was followed.
    fx.add_art(
        {"data:sprites/handr0012", "data:sprites/torso0004", GLOVE + "_hand10", GLOVE + "_hand12"});
    Json data = {
        {"body_preset", 0},
        {"items", Json::array({
                      item("Hand Right_1", "Hand Right",
                           {{"prefix", "user:custom_assets/ca_1_2/asset"},
                            {"c1", "abcdefff"},
                            {"custom_z", 150}}),
                      item("Hand Right_2", "Hand Right", {{"prefix", "data:sprites/handr0001"}}),
                      item("Torso_1", "Torso", {{"prefix", "data:sprites/torso0004"}}),
                      item("Head_1", "Head", {{"prefix", "data:sprites/head0001"}}),
                      item("Glove Right_1", "Glove Right", {{"prefix", GLOVE}}),
                  })}};
    EXPECT_TRUE(BodyPresets::apply_body_preset(1, data, fx.hooks()));
    EXPECT_EQ(data["body_preset"], 1);
    // Even an imported hand gets the preset's art, but just the prefix is replaced: the colour and
    // custom_z that the player set stay.
    EXPECT_EQ(find_item(data, "Hand Right_1")["prefix"], "data:sprites/handr0012");
    EXPECT_EQ(find_item(data, "Hand Right_1")["c1"], "abcdefff");
    EXPECT_EQ(find_item(data, "Hand Right_1")["custom_z"], 150);
    EXPECT_EQ(find_item(data, "Hand Right_2")["prefix"], "data:sprites/handr0012");
    EXPECT_EQ(find_item(data, "Head_1")["prefix"], "data:sprites/head0001");  // no Cyborg head art
    // The new hand is handr0012, so the variant is 12. It can't come from the old hands, an import
    // and number 0001.
    EXPECT_EQ(find_item(data, "Glove Hand Right_1")["prefix"], GLOVE + "_hand12");

    const Json before = data;
    // There are three presets, 0 to 2, so 3 and -1 lie just outside. They are refused before
    // anything is changed.
    EXPECT_FALSE(BodyPresets::apply_body_preset(3, data, fx.hooks()));
    EXPECT_FALSE(BodyPresets::apply_body_preset(-1, data, fx.hooks()));
    EXPECT_EQ(data, before);
    EXPECT_FALSE(BodyPresets::apply_body_preset(1, data, fx.hooks()));  // nothing left to change
    Json empty = Json::object();
    // Data without items reports no change and doesn't even gain a "body_preset" key.
    EXPECT_FALSE(BodyPresets::apply_body_preset(1, empty, fx.hooks()));
    EXPECT_EQ(empty, Json::object());
}

TEST(BodyPresets, CurrentPresetIsReadAsAWholeNumberWithinTheTable) {
    // Values are held within 0 to 2, so 7 becomes 2 and -1 becomes 0. Fractions are cut off, 1.9
    // to 1, and text counts as 0 even when it reads as a number. The value 1e300 fits no int, so
    // it has to be limited before it is converted.
    const std::pair<Json, int> cases[] = {
        {{{"body_preset", 7}}, 2},     {{{"body_preset", -1}}, 0},  {Json::object(), 0},
        {{{"body_preset", 2.0}}, 2},   {{{"body_preset", 1.9}}, 1}, {{{"body_preset", "2"}}, 0},
        {{{"body_preset", 1e300}}, 2},
    };
    for (const auto& [record, preset] : cases) {
        EXPECT_EQ(BodyPresets::current_body_preset(record), preset) << record;
    }
    EXPECT_EQ(BodyPresets::body_preset_count(), 3);
    EXPECT_EQ(BODY_PRESETS[1].name, "Cyborg");
}

TEST(BodyPresets, LimbsWithoutArtAreHealedToTheirFamilysFirstPiece) {
    RuleFixture fx;
    fx.add_art({"data:sprites/thighl0001", "data:sprites/arml0007"});
    // This piece gets a line file and nothing else, which is not enough to make it a replacement
    // for the missing footl0042.
    fx.art.insert("data:sprites/footl0001_line.png");
    Json data = {
        {"body_preset", 2},
        {"items",
         Json::array({
             item("Thigh Left_1", "Thigh Left", {{"prefix", "data:sprites/thighl0099"}}),
             item("Thigh Left_2", "Thigh Left", {{"prefix", "user:custom_assets/ca_9_9/asset"}}),
             item("Arm Left_1", "Arm Left", {{"prefix", "data:sprites/arml0007"}}),
             item("Foot Left_1", "Foot Left", {{"prefix", "data:sprites/footl0042"}}),
             item("Hand Left_1", "Hand Left"),
             item("Shirt_1", "Shirt", {{"prefix", "data:gone"}}),
             "junk",
         })}};
    // Just Thigh Left_1 is healed. The second thigh is an import, the arm has its art, the foot
    // has no usable first piece, the hand has no prefix, and a shirt is no limb. The stray text is
    // skipped.
    EXPECT_EQ(BodyPresets::heal_missing_limbs(data, fx.hooks()), 1);
    EXPECT_EQ(find_item(data, "Thigh Left_1")["prefix"], "data:sprites/thighl0001");
    EXPECT_EQ(find_item(data, "Thigh Left_2")["prefix"], "user:custom_assets/ca_9_9/asset");
    EXPECT_EQ(find_item(data, "Foot Left_1")["prefix"], "data:sprites/footl0042");
    // A healed limb no longer matches the chosen preset, so the index goes back to 0.
    EXPECT_EQ(data["body_preset"], 0);

    data["body_preset"] = 2;
    // A second pass finds nothing to replace and must then leave the preset alone.
    EXPECT_EQ(BodyPresets::heal_missing_limbs(data, fx.hooks()), 0);
    EXPECT_EQ(data["body_preset"], 2);
}

TEST(BodyPresets, NoPresetOffsetsTheFigure) {
    // The indexes just outside the table, -1 and 3, must give zero offsets as well, not an
    // out-of-range read.
    for (int idx : {-1, 0, 1, 2, 3}) {
        EXPECT_EQ(BodyPresets::body_preset_offset(idx), Vector2());
        EXPECT_EQ(BodyPresets::body_preset_head_offset(idx), Vector2());
        EXPECT_EQ(BodyPresets::body_preset_foot_offset(idx), Vector2());
        EXPECT_TRUE(BodyPresets::body_preset_node_offsets(idx).empty());
    }
}

}  // namespace
}  // namespace pt
