/*
 * Checks the draw layer each piece instance gets from its custom_z. In plain mode the number is
 * used as it is; with a band set, the pieces are ranked by number and packed from base + 16
 * upwards, with three free layers below every eye shape and a ceiling at base + span - 1. Tests
 * apply a record or call restamp_z, then read the result through a helper that also checks the
 * instance's sprites.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/figure/placement_fixture.hpp"

namespace pt {
namespace {

using testing::item;
using testing::rig_of;
using testing::RigWorld;

// Root-level templates for the worked example, each at a draw layer of its own; Arm hangs
// under Shoulder so its instance nests under the shoulder's.
Json scene() {
    return rig_of({{"Torso", "", {}, 0, {1, 1}, 0, 180},
                   {"Shirt", "Torso", {}, 0, {1, 1}, 0, 350},
                   {"Head", "", {}, 0, {1, 1}, 0, 190},
                   {"Eyeshape Right", "Head", {}, 0, {1, 1}, 0, 300},
                   {"Eyeshape Left", "Head", {}, 0, {1, 1}, 0, 300},
                   {"Iris Right", "Head", {}, 0, {1, 1}, 0, 310},
                   {"Pupil Right", "Head", {}, 0, {1, 1}, 0, 320},
                   {"Front Hair", "Head", {}, 0, {1, 1}, 0, 400},
                   {"Shoulder Right", "", {}, 0, {1, 1}, 0, 110},
                   {"Arm Right", "Shoulder Right", {}, 0, {1, 1}, 0, 140}});
}

// Torso and Shirt tie at 200 and Shirt is listed last, so the band has to sort by number and keep
// the record's order among equals.
Json example() {
    const auto z = [](const char* uid, const char* type, double n) {
        return item(uid, type, {{"custom_z", n}});
    };
    return Json{
        {"items",
         {z("Torso_1", "Torso", 200), z("Head_1", "Head", 274),
          z("Eyeshape Right_1", "Eyeshape Right", 290), z("Eyeshape Left_1", "Eyeshape Left", 301),
          z("Iris Right_1", "Iris Right", 481), z("Pupil Right_1", "Pupil Right", 511),
          z("Front Hair_1", "Front Hair", 541), z("Shirt_1", "Shirt", 200)}}};
}

// The instance's draw layer, after checking its sprites share it absolutely.
int stamped(const RigWorld& f, std::string_view uid) {
    const Node2D* n = f.node(uid);
    EXPECT_TRUE(n) << uid;
    // The smallest int stands for a missing node, so the comparison in the caller fails too
    // instead of the test reading a null pointer.
    if (!n) return std::numeric_limits<int>::min();
    EXPECT_FALSE(n->z_as_relative()) << uid;
    for (const auto& c : n->children()) {
        const Node2D* s = c->as_node2d();
        // An instance nested under this one carries its own number and is skipped, as are children
        // that are not 2D nodes. Only the piece's own sprites must match it.
        if (!s || CharacterRig::_is_instance_node(*s)) continue;
        EXPECT_EQ(s->z_index(), n->z_index()) << uid << "/" << s->name();
        EXPECT_FALSE(s->z_as_relative()) << uid << "/" << s->name();
    }
    return n->z_index();
}

TEST(LayerNumbers, TheWorkedExampleInPlainAndBandMode) {
    RigWorld f(scene());
    Json record = example();
    // Each pair holds the plain number and the band number. In the band Head takes 402, the right
    // eye shape skips 403 to 405 and takes 406, the left one skips 407 to 409 and takes 410, and
    // the iris follows on 411.
    const std::vector<std::pair<const char*, std::array<int, 2>>> want = {
        {"Torso_1", {200, 400}},         {"Shirt_1", {200, 401}},
        {"Head_1", {274, 402}},          {"Eyeshape Right_1", {290, 406}},
        {"Eyeshape Left_1", {301, 410}}, {"Iris Right_1", {481, 411}},
        {"Pupil Right_1", {511, 412}},   {"Front Hair_1", {541, 413}}};
    f.rig->apply_data(record);
    for (const auto& [uid, z] : want) EXPECT_EQ(stamped(f, uid), z[0]) << "plain " << uid;

    f.rig->z_band_base = 384;
    f.rig->z_band_span = 128;
    EXPECT_EQ(stamped(f, "Head_1"), 274) << "nothing changes until the next re-stamp";
    // Setting the band fields moves nothing by itself; the items have to be stamped again for the
    // new numbers to reach the nodes.
    f.rig->restamp_z(record["items"]);
    for (const auto& [uid, z] : want) EXPECT_EQ(stamped(f, uid), z[1]) << "band " << uid;
}

TEST(LayerNumbers, TheBandSaturatesAtItsTopAndEyeShapesReserveWhateverTheirNumber) {
    RigWorld f(
        rig_of({{"Shirt", "", {}, 0, {1, 1}, 0, 5}, {"Eyeshape Left", "", {}, 0, {1, 1}, 0, 5}}));
    f.rig->z_band_base = 256;
    f.rig->z_band_span = 128;

    // An eye shape first in its band leaves base + 16 to 18 free.
    Json record{{"items", {item("Eyeshape Left_7", "Eyeshape Left"), item("Shirt_1", "Shirt")}}};
    // Neither item has a number, so both fall back to the template's layer 5 and the record's
    // order puts the eye shape first: 256 + 16 + 3 = 275, then the shirt on 276.
    f.rig->apply_data(record);
    EXPECT_EQ(stamped(f, "Eyeshape Left_7"), 256 + 19);
    EXPECT_EQ(stamped(f, "Shirt_1"), 256 + 20);

    // 114 pieces, no eye shape: the 112th reaches base + 127 and the rest stay there.
    record = Json{{"items", Json::array()}};
    // Piece i lands on 256 + 15 + i, so the 112th gets 383, the last layer of the band. Without
    // the ceiling, the two after it would run into whatever begins at 384.
    for (int i = 1; i <= 114; ++i)
        record["items"].push_back(item("Shirt_" + std::to_string(i), "Shirt", {{"custom_z", i}}));
    f.rig->apply_data(record);
    EXPECT_EQ(stamped(f, "Shirt_1"), 256 + 16);
    EXPECT_EQ(stamped(f, "Shirt_111"), 256 + 126);
    EXPECT_EQ(stamped(f, "Shirt_112"), 256 + 127);
    EXPECT_EQ(stamped(f, "Shirt_113"), 256 + 127);
    EXPECT_EQ(stamped(f, "Shirt_114"), 256 + 127);
}

TEST(LayerNumbers, RealsTruncateAndOddValuesNeverMisbehave) {
    RigWorld f(rig_of({{"Shirt", "", {}, 0, {1, 1}, 0, 77}}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are cut towards zero, so -3.7 gives -3 and not -4. Numbers too large for an int
    // stop at its limits, since converting them directly is undefined in C++. NaN, text and null
    // count as no number and give the template's 77.
    const std::vector<std::pair<Json, int>> cases = {{274.0, 274},
                                                     {274.9, 274},
                                                     {-3.7, -3},
                                                     {12, 12},
                                                     {1e300, std::numeric_limits<int>::max()},
                                                     {-1e300, std::numeric_limits<int>::min()},
                                                     {nan, 77},
                                                     {"300", 77},
                                                     {nullptr, 77}};
    for (const auto& [value, want] : cases) {
        Json record{{"items", {item("Shirt_1", "Shirt", {{"custom_z", value}})}}};
        f.rig->apply_data(record);
        EXPECT_EQ(stamped(f, "Shirt_1"), want) << value.dump();
    }
    Json record{{"items", {item("Shirt_1", "Shirt")}}};
    f.rig->apply_data(record);
    EXPECT_EQ(stamped(f, "Shirt_1"), 77) << "no number: the template's own draw layer";
}

TEST(LayerNumbers, AHostAndTheInstanceUnderItStampOnlyThemselves) {
    RigWorld f(scene());
    Json record{{"items",
                 {item("Shoulder Right_1", "Shoulder Right", {{"custom_z", 110}}),
                  item("Arm Right_1", "Arm Right", {{"custom_z", 90}})}}};
    f.rig->apply_data(record);
    // The nesting is asserted first, because the layer checks below prove nothing about hosts
    // unless the arm really hangs under the shoulder.
    ASSERT_EQ(f.node("Arm Right_1")->parent(), f.node("Shoulder Right_1"));
    EXPECT_EQ(stamped(f, "Shoulder Right_1"), 110);
    EXPECT_EQ(stamped(f, "Arm Right_1"), 90);
    // The arm's number is absolute: added to its host's it would come out as 90 + 110 = 200.
    EXPECT_EQ(f.node("Arm Right_1")->effective_z_index(), 90);

    // A re-stamp of a list without the arm leaves the arm's layers alone.
    f.rig->restamp_z(Json::array({item("Shoulder Right_1", "Shoulder Right", {{"custom_z", 5}})}));
    EXPECT_EQ(stamped(f, "Shoulder Right_1"), 5);
    EXPECT_EQ(stamped(f, "Arm Right_1"), 90);
    // Stamping follows the list and not the tree, so pieces that are not listed keep the layers
    // they had.
    f.rig->restamp_z(Json::array());
    EXPECT_EQ(stamped(f, "Shoulder Right_1"), 5) << "an empty list stamps nothing";
}

}  // namespace
}  // namespace pt
