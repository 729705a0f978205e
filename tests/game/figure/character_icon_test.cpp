/*
 * Checks how a CharacterIcon turns a JSON record into layer colours and a visible hair design. The
 * tests build an icon with create(), feed it records through apply_from_data() and read the tint
 * or visibility of named child layers through the small helpers. One icon often takes several
 * records in turn, so a later result also shows that nothing of the earlier record is left behind.
 */
#include "game/figure/character_icon.hpp"

#include <gtest/gtest.h>

#include "engine/resources/colour.hpp"
#include "engine/ui/label.hpp"

namespace pt {
namespace {

// Looks through the direct children alone and gives the first match. An absent layer yields a text
// that equals no colour, so a comparison fails readably instead of stopping the test.
std::string tint_of(const CharacterIcon& icon, std::string_view layer) {
    for (const auto& child : icon.children()) {
        if (child->name() == layer) return colour_to_hex8(child->as_node2d()->modulate());
    }
    return "<missing>";
}

// An absent layer counts as not shown, so a false result does not by itself prove that the layer
// exists.
bool shown(const CharacterIcon& icon, std::string_view layer) {
    for (const auto& child : icon.children()) {
        if (child->name() == layer) return child->as_node2d()->visible();
    }
    return false;
}

Json hair(const char* type, Json colours) {
    colours["base_type"] = type;
    return colours;
}

TEST(CharacterIcon, AnEmptyRecordShowsTheDefaultColoursAndTheFirstDesign) {
    auto icon = CharacterIcon::create();
    // Starts from another design, so that "hair" afterwards can come from nothing but the empty
    // record resetting it.
    icon->set_hair_style("hair3");
    icon->apply_from_data(Json::object());
    const std::pair<const char*, const char*> want[] = {
        {"Skin", "fef3e9ff"},      {"HairC1", "fef3e9ff"},      {"Hair3C2", "fef3e9ff"},
        {"SkinLine", "fc9639ff"},  {"EyelashLine", "fc9639ff"}, {"PupilLine", "fc9639ff"},
        {"Hair2Line", "fc9639ff"}, {"BrowLine", "fc9639ff"},    {"EyeC1", "ffffffff"},
        {"EyeC2", "dcdcdcff"},     {"EyeC3", "33bdc9ff"},       {"Highlight", "ffffffff"}};
    for (const auto& [layer, colour] : want) EXPECT_EQ(tint_of(*icon, layer), colour) << layer;
    EXPECT_EQ(icon->get_hair_style(), "hair");
    EXPECT_TRUE(shown(*icon, "HairC1") && shown(*icon, "HairLine"));
    EXPECT_FALSE(shown(*icon, "Hair2C1") || shown(*icon, "Hair3Line"));
}

// In the second case the front hair is listed first, yet the fills are the rear hair's aa0000 and
// bb0000. The brow goes its own way and takes the front hair's 333333.
TEST(CharacterIcon, HairColoursFollowTheTypeOrderBeforeTheListOrder) {
    struct Case {
        const char* what;
        Json items;
        const char* fill1;
        const char* fill2;
        const char* line;
        const char* brow;
    };
    const Json dark_head = {{"base_type", "Head"}, {"c1", "402010"}, {"c_line", "100804"}};
    const Case cases[] = {
        // One-element lists are spelled out: a braced single value may be read as a copy.
        {"no hair, dark head: light fills, outlines after the head's line",
         Json::array({dark_head}), "fef3e9ff", "fef3e9ff", "100804ff", "100804ff"},
        {"rear hair wins the fills and outline, the brow takes the front hair's line",
         {hair("Front Hair", {{"c1", "111111"}, {"c2", "222222"}, {"c_line", "333333"}}),
          hair("Rear Hair", {{"c1", "aa0000"}, {"c2", "bb0000"}, {"c_line", "cc0000"}})},
         "aa0000ff",
         "bb0000ff",
         "cc0000ff",
         "333333ff"},
        {"rear hair without c2 takes the front hair's c2",
         {hair("Rear Hair", {{"c1", "aa0000"}, {"c_line", ""}}),
          hair("Front Hair", {{"c2", "222222"}})},
         "aa0000ff",
         "222222ff",
         "fc9639ff",
         "fc9639ff"},
        {"no c2 anywhere: fill 2 equals fill 1",
         Json::array({hair("Back Hair", {{"c1", "00aa0080"}})}), "00aa0080", "00aa0080", "fc9639ff",
         "fc9639ff"},
    };
    auto icon = CharacterIcon::create();
    // Six-digit colours come back with ff as alpha, while 00aa0080 keeps its own 80. An empty
    // c_line counts as absent, which is why the third case ends at the default fc9639ff.
    for (const Case& c : cases) {
        icon->apply_from_data({{"items", c.items}});
        EXPECT_EQ(tint_of(*icon, "HairC1"), c.fill1) << c.what;
        EXPECT_EQ(tint_of(*icon, "Hair3C2"), c.fill2) << c.what;
        EXPECT_EQ(tint_of(*icon, "Hair2Line"), c.line) << c.what;
        EXPECT_EQ(tint_of(*icon, "BrowLine"), c.brow) << c.what;
    }
    // An empty colour is passed over; a later entry of the type gives it.
    icon->apply_from_data(
        {{"items",
          {{{"base_type", "Head"}, {"c1", ""}}, {{"base_type", "Head"}, {"c1", "123456"}}}}});
    EXPECT_EQ(tint_of(*icon, "Skin"), "123456ff");
}

TEST(CharacterIcon, TheDesignComesFromIconHairAndNamesNoOtherDesign) {
    auto icon = CharacterIcon::create();
    // An unknown name, a number and a missing key all give the first design. A broken items value
    // must not stop icon_hair from being read.
    const std::pair<Json, const char*> cases[] = {
        {{{"icon_hair", "hair2"}}, "hair2"},
        {{{"icon_hair", "hair9"}}, "hair"},
        {{{"icon_hair", 3}}, "hair"},
        {Json::object(), "hair"},
        {{{"items", "not a list"}, {"icon_hair", "hair3"}}, "hair3"},
    };
    for (const auto& [record, style] : cases) {
        icon->set_hair_style("hair2");
        icon->apply_from_data(record);
        EXPECT_EQ(icon->get_hair_style(), style) << record;
        // The string_view makes this compare characters; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(shown(*icon, "Hair3C1"), std::string_view(style) == "hair3") << record;
    }
    // Reads what the last record of the loop left on the icon, so that record has to stay last.
    EXPECT_EQ(tint_of(*icon, "Skin"), "fef3e9ff") << "items that are no list: defaults";

    // The icon-design picker wraps both ways; an unknown design counts as the first.
    EXPECT_EQ(CharacterIcon::step_hair_style("hair3", 1), "hair");
    // With the designs counted 0 to 2, one step back from 0 lands on 2. An unknown design starts
    // at 0, so one step forward gives hair2.
    EXPECT_EQ(CharacterIcon::step_hair_style("hair", -1), "hair3");
    EXPECT_EQ(CharacterIcon::step_hair_style("bald", 1), "hair2");
    EXPECT_EQ(CharacterIcon::icon_design_label("hair3"), "ICON DESIGN 3/3");
    EXPECT_EQ(CharacterIcon::icon_design_label("bald"), "ICON DESIGN 1/3");
}

TEST(CharacterIcon, MissingLayersArePassedOverAndTheNameBarShowsOnRequest) {
    CharacterIcon bare;  // no layers at all
    // The design is remembered even though there is no sprite to show it on.
    bare.apply_from_data({{"icon_hair", "hair2"}});
    bare.set_slot_name("Nobody");
    EXPECT_EQ(bare.get_hair_style(), "hair2");

    auto icon = CharacterIcon::create();
    EXPECT_FALSE(shown(*icon, "NameBar"));
    icon->set_slot_name("Mira");
    EXPECT_TRUE(shown(*icon, "NameBar"));
    // The cast gives null for a node of another class, and the assertion then ends the test before
    // the label is used.
    auto* label = dynamic_cast<Label*>(icon->find_child("NameLabel"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Mira");
}

}  // namespace
}  // namespace pt
