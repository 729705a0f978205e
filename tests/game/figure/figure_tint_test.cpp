/*
 * Checks the two colourings a record can give a figure: skin colours, written to the sprites of
 * skin pieces unless an item has its own, and a tint over the whole figure, written to the rig's
 * own modulate. Both are read back from the nodes after apply_data, so nothing is drawn. The first
 * test covers the comparison that decides whether an item's colour counts as its own.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "engine/resources/colour.hpp"
#include "game/figure/figure_tint.hpp"
#include "tests/game/figure/placement_fixture.hpp"

namespace pt {
namespace {

using testing::item;
using testing::rig_of;
using testing::RigWorld;
using testing::sprite_of;

// Torso and Head take the skin colours; Upper Pant R is there as a piece that must not, although
// it hangs under the torso.
Json scene() {
    return rig_of({{"Torso", "", {}}, {"Head", "", {}}, {"Upper Pant R", "Torso", {}}});
}

bool near(const Color& a, const Color& b, float tol = 1e-5f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
           std::fabs(a.b - b.b) <= tol && std::fabs(a.a - b.a) <= tol;
}

TEST(SkinTint, OverrideTestComparesParsedColours) {
    struct Case {
        Json own;
        const char* skin;
        bool overridden;
    };
    // Six digits read as fully opaque, so fef3e9 equals fef3e9ff, and letter case does not matter.
    // One step in blue or in alpha is enough to override. An empty, absent or unreadable colour
    // never does, so the skin colour applies.
    const std::vector<Case> cases = {
        {"FEF3E9FF", "fef3e9ff", false}, {"fef3e9", "fef3e9ff", false},
        {"fef3e9ff", "FEF3E9", false},   {"fef3e8ff", "fef3e9ff", true},
        {"fef3e9fe", "fef3e9ff", true},  {"", "fef3e9ff", false},
        {nullptr, "fef3e9ff", false},    {"not a colour", "fef3e9ff", false}};
    for (const Case& c : cases) {
        Json it = item("Head_1", "Head");
        // A null case leaves the key out of the item altogether, which tests a missing colour and
        // not a stored null.
        if (!c.own.is_null()) it["c1"] = c.own;
        EXPECT_EQ(CharacterRig::_skin_overridden(&it, "c1", c.skin), c.overridden)
            << c.own.dump() << " against " << c.skin;
    }
    EXPECT_FALSE(CharacterRig::_skin_overridden(nullptr, "c1", "000000"));
}

// Art the pieces draw with their item colours; no files are needed for the tints.
constexpr const char* ART = "data:sprites/skin0001";

TEST(SkinTint, SkinPiecesTakeTheSkinColoursUnlessTheyCarryTheirOwn) {
    RigWorld f(scene());
    Json record{
        {"skin_c1", "fef3e9ff"},
        {"skin_lineart", "402020ff"},
        {"items",
         {item("Head_1", "Head", {{"prefix", ART}, {"c1", "FEF3E9"}, {"c_line", "112233ff"}}),
          item("Torso_1", "Torso", {{"prefix", ART}, {"c1", "00ff00ff"}}), item("Head_2", "Head"),
          item("Upper Pant R_1pr", "Upper Pant R")}}};
    f.rig->apply_data(record);
    const Color skin = *parse_colour("fef3e9ff"), outline = *parse_colour("402020ff");
    // Looks the sprite up on each call, since a later apply_data may have replaced the instances.
    const auto tint = [&](std::string_view node, std::string_view spr) {
        return sprite_of(*f.node(node), spr)->modulate();
    };
    EXPECT_TRUE(near(tint("Head_1", "c1"), skin)) << "the same colour does not override";
    EXPECT_TRUE(near(tint("Head_1", "ChestC1"), skin));
    EXPECT_TRUE(near(tint("Head_1", "lineart"), *parse_colour("112233ff")))
        << "its own outline, tested apart from the fill";
    EXPECT_TRUE(near(tint("Torso_1", "c1"), *parse_colour("00ff00ff")));
    EXPECT_TRUE(near(tint("Torso_1", "CollarBone"), outline));
    EXPECT_TRUE(near(tint("Head_2", "c1"), skin)) << "a second head is a skin node";
    EXPECT_TRUE(near(tint("Head", "c1"), skin)) << "templates always take the skin";
    EXPECT_TRUE(near(tint("Upper Pant R_1pr", "c1"), Color::white())) << "not a skin node";

    // Clearing the skin colours leaves every sprite as it is.
    record["skin_c1"] = "";
    record.erase("skin_lineart");
    f.rig->apply_data(record);
    EXPECT_TRUE(near(tint("Head", "c1"), skin));
}

TEST(CharacterTint, StrengthBlendsFromWhiteAndTheFiguresAlphaStays) {
    // Strength moves each channel from white towards the tint: at 0.3 the red 0.92157 gives 1 -
    // 0.3 * 0.07843 = 0.97647. The tint's own alpha plays no part, as eb101000 at full strength
    // matches eb1010.
    const std::vector<std::tuple<Json, Color>> cases = {
        {{{"tint_colour", "eb1010"}, {"tint_strength", 0.3}}, {0.97647f, 0.71882f, 0.71882f}},
        {{{"tint_colour", "eb1010"}, {"tint_strength", 1.0}}, {0.92157f, 0.06275f, 0.06275f}},
        {{{"tint_colour", "eb1010"}, {"tint_strength", 0}}, Color::white()},
        {{{"tint_colour", "eb101000"}, {"tint_strength", 1.0}}, {0.92157f, 0.06275f, 0.06275f}},
        {Json::object(), Color::white()}};
    RigWorld f(scene());
    for (const auto& [fields, want] : cases) {
        Json record = fields;
        record["items"] = Json::array();
        // Starting each case from grey shows that the colour is replaced and not multiplied: an
        // absent or zero-strength tint must give white, while the alpha of 0.25 is kept.
        f.rig->set_modulate({0.5f, 0.5f, 0.5f, 0.25f});
        f.rig->apply_data(record);
        Color expected = want;
        expected.a = 0.25f;
        EXPECT_TRUE(near(f.rig->modulate(), expected, 2e-5f)) << fields.dump();
    }
}

}  // namespace
}  // namespace pt
