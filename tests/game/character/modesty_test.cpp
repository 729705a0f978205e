/*
 * Exercises the rules that keep a character dressed: adding a missing shirt and pants, keeping
 * guarded clothing colours apart from the skin tone, and refusing to delete the last such piece.
 * The fixture supplies the default pieces and the list of existing art through hooks, and the
 * calls then edit a record in place. Adding and recolouring happen in the same ensure call, so a
 * test of one also passes through the other. The skin tone is read from the record, with a fixed
 * default when it holds none.
 */
#include "game/character/modesty.hpp"

#include "engine/resources/colour.hpp"
#include "tests/game/character/rule_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace pt {
namespace {

using testing::find_item;
using testing::item;
using testing::RuleFixture;

const std::string SHIRT_ART = "data:sprites/character/shirts/s0002";
const std::string PANTS_ART = "data:sprites/character/pants/p0001";

// The line colour is given without alpha on purpose, so that the tests can see it completed to
// eight digits. The five suffixes register art for the belt, the two upper parts and the two legs,
// which are the pieces expected to appear along with the pants.
RuleFixture essentials_fixture() {
    RuleFixture fx;
    EssentialPiece shirt;
    shirt.prefix = SHIRT_ART;
    shirt.c_line = "123456";
    shirt.colours[0] = "5a6b7cff";
    EssentialPiece pants;
    pants.prefix = PANTS_ART;
    pants.colours[0] = "203040ff";
    fx.essentials = {{"Shirt", shirt}, {"Pants", pants}};
    for (const char* suffix : {"_belt", "_upperl", "_upperr", "_pantl", "_pantr"}) {
        fx.add_art(PANTS_ART + suffix);
    }
    return fx;
}

// An entry without an id shows up as "?" rather than being left out, so list lengths and positions
// stay comparable.
std::vector<std::string> ids_of(const Json& record) {
    std::vector<std::string> ids;
    for (const Json& entry : record["items"]) ids.push_back(entry.value("unique_id", "?"));
    return ids;
}

// The shirt comes first, then the pants, then the pieces managed by them, all numbered 1. The leg
// takes the pants' c1 and names Pants_1 as its manager.
TEST(Modesty, RecordWithoutItemsIsDressedInTheDefaultShirtAndPants) {
    RuleFixture fx = essentials_fixture();
    Json data = {{"profile_name", "Nobody"}};
    Modesty::ensure_censor_essentials(data, fx.hooks());
    EXPECT_EQ(ids_of(data),
              (std::vector<std::string>{"Shirt_1", "Pants_1", "Pant Belt_1", "Upper Pant L_1",
                                        "Upper Pant R_1", "Pant L_1", "Pant R_1"}));
    const Json& shirt = data["items"][0];
    EXPECT_EQ(shirt["prefix"], SHIRT_ART);
    EXPECT_EQ(shirt["c_line"], "123456ff");
    EXPECT_EQ(shirt["c1"], "5a6b7cff");
    EXPECT_EQ(shirt["c2"], "ebbddfff");
    EXPECT_FALSE(shirt.contains("custom_z"));
    EXPECT_EQ(find_item(data, "Pant L_1")["c1"], "203040ff");
    EXPECT_EQ(find_item(data, "Pant L_1")["managed_by"], "Pants_1");

    // A completely empty object is left alone, so no character is made out of nothing; the record
    // above has a name and is dressed.
    Json empty = Json::object();
    Modesty::ensure_censor_essentials(empty, fx.hooks());
    EXPECT_EQ(empty, Json::object());

    // An item without a type may hold the shirt's usual id: the added shirt takes a free one.
    Json untyped = {{"items", {{{"unique_id", "Shirt_1"}}, {{"unique_id", "Pants_2"}}}}};
    // The number chosen is the lowest free one for each prefix: Shirt_1 is taken, which gives
    // Shirt_2, while Pants_2 being taken still leaves Pants_1 free.
    Modesty::ensure_censor_essentials(untyped, fx.hooks());
    EXPECT_EQ(find_item(untyped, "Shirt_2")["base_type"], "Shirt");
    EXPECT_EQ(find_item(untyped, "Pants_1")["base_type"], "Pants");
}

// When pants are gone but their pieces remain, one leftover piece supplies all the colours, and a
// belt is preferred to a leg. With the belt, c1 and c3 come from it, and c_line falls back to a
// default instead of being borrowed from the leg.
TEST(Modesty, RestoredPantsTakeColoursAndNumberFromTheirLeftoverPieces) {
    const std::string old_art = "data:sprites/character/pants/p0002";
    for (bool with_belt : {false, true}) {
        RuleFixture fx = essentials_fixture();
        fx.add_art({old_art + "_pantl", old_art + "_pantr"});
        Json items = Json::array(
            {item("Shirt_1", "Shirt", {{"c1", "333333ff"}}),
             item("Pant L_1", "Pant L",
                  {{"prefix", old_art + "_pantl"}, {"c1", "0000aaff"}, {"c_line", "010101ff"}}),
             item("Pant R_1", "Pant R", {{"c1", "00aa00ff"}})});
        if (with_belt) {
            items.push_back(
                item("Pant Belt_3", "Pant Belt", {{"c1", "aa0000ff"}, {"c3", "12121212"}}));
        }
        Json data = {{"items", items}};
        Modesty::ensure_censor_essentials(data, fx.hooks());
        const Json& pants = find_item(data, "Pants_1");
        // The art is worked out from the chosen piece by taking off its suffix, so "p0002_pantl"
        // leads back to p0002. The belt has no prefix to work from, so the default pants art is
        // used.
        EXPECT_EQ(pants["prefix"], with_belt ? PANTS_ART : old_art);
        EXPECT_EQ(pants["c1"], with_belt ? "aa0000ff" : "0000aaff");
        EXPECT_EQ(pants["c3"], with_belt ? "12121212" : "ffffffff");
        EXPECT_EQ(pants["c_line"], with_belt ? "107ba0ff" : "010101ff");
        // The leftover legs ending in "_1" join the restored pants.
        EXPECT_EQ(find_item(data, "Pant L_1")["managed_by"], "Pants_1");
    }
}

struct Shade {
    Hsv hsv;
    float alpha;
};

// Compares colours as hue, saturation and value, because the guard shifts brightness while keeping
// the other two, which is hard to see in hex digits.
Shade shade_of(const Json& value) {
    const Color colour = parse_colour(value.get<std::string>()).value();
    return {rgb_to_hsv(colour), colour.a};
}

// No skin colour is set, so the default tone fef3e9 applies. The shirt's c1 equals it and is
// darkened by 0.04 in value, while white is far enough away and just gains its alpha.
TEST(Modesty, GuardedColoursKeepTheirDistanceFromALightSkin) {
    RuleFixture fx = essentials_fixture();
    Json data = {{"items", Json::array({
                               item("Shirt_1", "Shirt",
                                    {{"c1", "fef3e9"}, {"c2", "ffffff"}, {"c_line", "fef3e9ff"}}),
                               item("Pants_1", "Pants", {{"c1", "ffffff00"}, {"c2", "fef3e9ff"}}),
                               item("Pant Belt_1", "Pant Belt"),
                           })}};
    Modesty::ensure_censor_essentials(data, fx.hooks());
    const Json& shirt = find_item(data, "Shirt_1");
    const Shade skin = shade_of(Json("fef3e9"));
    const Shade fixed = shade_of(shirt["c1"]);
    EXPECT_NEAR(fixed.hsv.h, skin.hsv.h, 0.01);
    EXPECT_NEAR(fixed.hsv.s, skin.hsv.s, 0.01);
    // One step of an 8-bit channel is the tolerance, since the result is rounded when it is
    // written back as hex.
    EXPECT_NEAR(fixed.hsv.v, skin.hsv.v - 0.04, 1.0 / 255);
    EXPECT_EQ(fixed.alpha, 1.0f);
    EXPECT_EQ(shirt["c2"], "ffffffff");
    EXPECT_FALSE(shirt.contains("c4"));
    // Line colours are not guarded, so this one may equal the skin; the same holds for the pants'
    // c2.
    EXPECT_EQ(shirt["c_line"], "fef3e9ff");
    const Json& pants = find_item(data, "Pants_1");
    // Transparency would show the skin as well, so a guarded colour is always made opaque.
    EXPECT_EQ(pants["c1"], "ffffffff");
    EXPECT_EQ(pants["c2"], "fef3e9ff");
    EXPECT_EQ(find_item(data, "Pant Belt_1")["c1"], "ffffffff");  // absent c1 is written
}

// A dark skin leaves little room below it, so the fix goes lighter. The skin's own colour rises
// from 64 to 74 in red, about 0.04 of the full range, with green and blue in proportion to keep
// hue and saturation.
TEST(Modesty, DarkSkinPushesColoursLighterAsFarAsNeeded) {
    // Skin of hue 0, saturation 0.5, value about 0.25; the second colour lies 0.029 below it.
    const Json data = {{"skin_c1", "402020ff"}};
    EXPECT_TRUE(Modesty::censor_colour_blocked(std::string_view("402020"), data));
    EXPECT_EQ(Modesty::censor_fix_colour("402020", data), "4a2525ff");
    EXPECT_EQ(Modesty::censor_fix_colour("3a1d1d80", data), "4e2727ff");
    // A colour well away from the skin keeps its digits and gains just the alpha.
    EXPECT_EQ(Modesty::censor_fix_colour("ff0000", data), "ff0000ff");
    // A fixed colour must itself pass the check, or each further run would shift it again.
    EXPECT_FALSE(Modesty::censor_colour_blocked(std::string_view("4e2727"), data));
}

TEST(Modesty, SkinToneComesFromTheSkinColourTheHeadOrTheDefault) {
    // The record's own skin colour comes before the head's. Only the item with the id Head_1 is
    // asked, so a coloured Head_2 still gives the default, as does a record that is not an object.
    const std::pair<Json, const char*> cases[] = {
        {{{"skin_c1", "112233ff"},
          {"items", Json::array({item("Head_1", "Head", {{"c1", "445566ff"}})})}},
         "112233ff"},
        {{{"skin_c1", ""}, {"items", Json::array({item("Head_1", "Head", {{"c1", "445566ff"}})})}},
         "445566ff"},
        {{{"items", Json::array({item("Head_1", "Head")})}}, "fef3e9"},
        {{{"items", Json::array({item("Head_2", "Head", {{"c1", "445566ff"}})})}}, "fef3e9"},
        {Json::object(), "fef3e9"},
        {Json("junk"), "fef3e9"},
    };
    for (const auto& [record, tone] : cases)
        EXPECT_EQ(Modesty::skin_tone_of(record), tone) << record;
}

// A delete is blocked when it would leave no item of type "Shirt" or "Pants". Single leg pieces
// are free to go, and an unknown id is not blocked.
TEST(Modesty, DeleteGuardKeepsTheLastShirtAndPants) {
    Json data = {
        {"items", Json::array({item("Shirt_1", "Shirt"), item("Shirt_2", "Shirt"),
                               item("Pant Right_1", "Pant Right"), item("Pant L_1", "Pant L")})}};
    EXPECT_FALSE(Modesty::censor_blocks_delete("Shirt_2", data));
    EXPECT_FALSE(Modesty::censor_blocks_delete("Pant Right_1", data));
    EXPECT_FALSE(Modesty::censor_blocks_delete("Nobody_1", data));
    // Removes Shirt_2, which makes Shirt_1 the last shirt and turns the answer around.
    data["items"].erase(1);
    EXPECT_TRUE(Modesty::censor_blocks_delete("Shirt_1", data));
    data["items"].push_back(item("Pants_4", "Pants"));
    // The leg pieces still in the record do not count as pants, so the single full pair cannot be
    // deleted.
    EXPECT_TRUE(Modesty::censor_blocks_delete("Pants_4", data));
}

}  // namespace
}  // namespace pt
