#include "game/editors/colour_edit_model.hpp"

#include "engine/resources/colour.hpp"
#include "game/assets/gacha_asset.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pt {
namespace {

// A record with a skin tone of 808080, a shirt and a pants item; counts what the editor asks
// of its hosts.
class ColourEdit : public ::testing::Test {
protected:
    ColourEdit() {
        record = {{"skin_c1", "808080ff"},
                  {"items",
                   {{{"unique_id", "Shirt_1"}, {"base_type", "Shirt"}},
                    {{"unique_id", "Pants_1"}, {"base_type", "Pants"}}}}};
        shirt.layers = {"lineart", "c1", "c2", "c3"};
    }
    ColourEditModel::Hooks hooks() {
        ColourEditModel::Hooks h;
        h.snapshot = [this] { ++snapshots; };
        h.record = [this] { return &record; };
        h.announce = [this](GachaAsset&) { ++announced; };
        h.push_recent = [this](const Color& c) { recents.push_back(colour_to_hex8(c)); };
        h.save_now = [this] { ++saves_now; };
        h.save_later = [this] { ++saves_later; };
        h.redraw_item = [this](Json&, Json&) { ++redraws; };
        return h;
    }

    Json record;
    GachaAsset shirt;
    ColourEditModel model{hooks()};
    int snapshots = 0, announced = 0, saves_now = 0, saves_later = 0, redraws = 0;
    std::vector<std::string> recents;
};

const Color SKIN(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);

TEST_F(ColourEdit, APickerStrokeTakesOneSnapshotAtItsFirstAcceptedColour) {
    model.open(&shirt, "Shirt_1");
    EXPECT_EQ(model.current_layer(), "c1");
    EXPECT_FALSE(model.picker_colour(SKIN));  // refused: no snapshot, no change
    EXPECT_EQ(snapshots, 0);
    EXPECT_EQ(shirt.c1_colour, GachaAsset::DEFAULT_C1_COLOUR);
    for (float r : {0.1f, 0.2f, 0.3f}) EXPECT_TRUE(model.picker_colour(Color(r, 0, 0, 0.5f)));
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(shirt.c1_colour, colour_to_hex8(Color(0.3f, 0, 0, 1)));  // guarded: opaque
    model.end_press();
    model.picker_colour(Color(0, 0, 1));
    EXPECT_EQ(snapshots, 2);

    // The line art is never guarded and keeps the alpha.
    model.switch_channel("lineart");
    EXPECT_EQ(recents, (std::vector<std::string>{"0000ffff"}));
    EXPECT_TRUE(model.apply_with_snapshot(Color(SKIN.r, SKIN.g, SKIN.b, 0.5f)));
    EXPECT_EQ(shirt.lineart_colour, "80808080");
    EXPECT_EQ(snapshots, 3);
}

TEST_F(ColourEdit, HexEntryAndCopyToAllFollowTheGuard) {
    model.open(&shirt, "Shirt_1");
    EXPECT_TRUE(model.submit_hex("abc"));
    EXPECT_EQ(shirt.c1_colour, "aabbccff");
    EXPECT_EQ(recents.back(), "aabbccff");
    EXPECT_FALSE(model.submit_hex("12"));
    EXPECT_FALSE(model.submit_hex("808080"));  // the skin tone on a shirt
    EXPECT_EQ(snapshots, 1);

    // Copying the skin tone to all channels of a shirt changes only its line art.
    EXPECT_TRUE(model.copy_to_all(SKIN));
    EXPECT_EQ(shirt.lineart_colour, "808080ff");
    EXPECT_EQ(shirt.c1_colour, "aabbccff");
    EXPECT_EQ(shirt.c3_colour, GachaAsset::DEFAULT_OTHER_COLOUR);
    EXPECT_EQ(snapshots, 2);
    EXPECT_EQ(announced, 2);

    // Pants guard c1 only.
    GachaAsset pants;
    model.open(&pants, "Pants_1");
    EXPECT_TRUE(model.copy_to_all(SKIN));
    EXPECT_EQ(pants.c1_colour, GachaAsset::DEFAULT_C1_COLOUR);
    EXPECT_EQ(pants.c2_colour, "808080ff");

    // The skin panel's record: one channel, nothing guarded, no item.
    GachaAsset skin = GachaAsset::skin_target("fef3e9ff", "c1");
    model.open(&skin, "SKIN");
    EXPECT_EQ(model.offered(), (std::vector<std::string>{"c1"}));
    EXPECT_TRUE(model.apply_with_snapshot(SKIN));
    EXPECT_EQ(model.edited_item(), nullptr);
    EXPECT_FALSE(model.press_pattern(3));

    // Nothing edited: nothing happens.
    model.open(nullptr, "");
    EXPECT_FALSE(model.apply_with_snapshot(Color(1, 0, 0)));
    EXPECT_FALSE(model.copy_to_all(Color(1, 0, 0)));
}

TEST_F(ColourEdit, PatternsTakeASnapshotOnlyWhenTheyChangeAndSaveTheirColourLater) {
    model.open(&shirt, "Shirt_1");
    model.switch_channel("c3");
    EXPECT_TRUE(model.press_pattern(2));
    EXPECT_EQ(record["items"][0]["patterns"], (Json{{"c3", "stripes_h_bold"}}));
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(saves_now, 1);
    EXPECT_FALSE(model.press_pattern(2));  // the same pattern again
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(saves_now, 1);

    model.switch_channel("pattern");
    const size_t recents_before = recents.size();
    // A drag over the picker: one snapshot, the save restarted on every change, no signal,
    // no guard on the skin tone.
    for (float g : {0.1f, 0.2f, SKIN.g}) EXPECT_TRUE(model.picker_colour(Color(SKIN.r, g, SKIN.b)));
    EXPECT_EQ(snapshots, 2);
    EXPECT_EQ(saves_later, 3);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(record["items"][0]["pattern_cols"]["c3"], "808080ff");

    // Removing the pattern while its colour is edited goes back to c1, without a recent.
    EXPECT_TRUE(model.press_pattern(0));
    EXPECT_EQ(model.current_layer(), "c1");
    EXPECT_FALSE(model.wears_pattern());
    EXPECT_EQ(recents.size(), recents_before);
}

}  // namespace
}  // namespace pt
