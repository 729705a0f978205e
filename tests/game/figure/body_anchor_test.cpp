/*
 * Checks how a record's fields seat items on the figure's nodes and how a commit turns a node's
 * transform back into fields. apply_data stays tied to the record it is given, and
 * commit_item_transform writes into that same record, so a test applies, moves a node, commits and
 * then reads the record. The torso has a second role: its fields move the whole root level,
 * templates and instances alike, about its home. Pieces nested below another follow through the
 * node tree instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "tests/game/figure/placement_fixture.hpp"

namespace pt {
namespace {

using testing::item;
using testing::rig_of;
using testing::RigWorld;
using testing::Tmpl;

constexpr double PI = std::numbers::pi;

double rad(double deg) {
    return deg * PI / 180.0;
}

// The torso's home is off the figure's origin so turns about the wrong pivot show. The shirt's
// and the head's homes are mirrored; the arm's home is turned and scaled.
Json scene() {
    // Each row gives name, parent and home position, then the turn in degrees and the scale where
    // they are not neutral.
    return rig_of({{"Torso", "", {10, 50}},
                   {"Shirt", "Torso", {0, -30}, -20, {1, -1}, 0.1},
                   {"Head", "", {0, -85}, 5, {1.5f, -0.8f}},
                   {"Shoulder Right", "", {-72, -42}},
                   {"Arm Right", "Shoulder Right", {-18, 104}, 12, {2, 2}}});
}

// An argument left out or given as {} arrives as null and becomes an empty object, so that item
// sits at its home.
Json record_of(Json torso, Json shirt = {}, Json head = {}, Json arm = {}) {
    const auto or_empty = [](Json j) { return j.is_null() ? Json::object() : j; };
    return Json{
        {"items",
         {item("Torso_1", "Torso", or_empty(torso)), item("Shirt_1", "Shirt", or_empty(shirt)),
          item("Head_1", "Head", or_empty(head)), item("Shoulder Right_1", "Shoulder Right"),
          item("Arm Right_1", "Arm Right", or_empty(arm))}}};
}

// Returns a reference into the record, so assigning through it edits the item. The reference must
// not be used after items has grown, as the array may have moved.
Json& item_in(Json& record, std::string_view uid) {
    for (Json& it : record["items"])
        if (it["unique_id"] == uid) return it;
    throw std::runtime_error("no item");
}

void expect_transform_near(const Transform2D& got, const Transform2D& want, float tol,
                           const char* what) {
    EXPECT_TRUE(got.is_equal_approx(want, tol))
        << what << ": got x(" << got.x.x << ", " << got.x.y << ") y(" << got.y.x << ", " << got.y.y
        << ") o(" << got.origin.x << ", " << got.origin.y << "), want x(" << want.x.x << ", "
        << want.x.y << ") y(" << want.y.x << ", " << want.y.y << ") o(" << want.origin.x << ", "
        << want.origin.y << ")";
}

// Brings an angle into -180 up to but not including 180: 190 gives fmod(370, 360) = 10 and so
// -170. fmod keeps the sign of its input, hence the extra turn for negative results.
double wrapped(double deg) {
    double x = std::fmod(deg + 180.0, 360.0);
    if (x < 0) x += 360.0;
    return x - 180.0;
}

TEST(ItemTransforms, SeatThenCommitGivesTheFieldsBackForRootNestedAndTorsoPieces) {
    RigWorld f(scene());
    // A fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(13);
    const auto uni = [&](double a, double b) { return std::uniform_real_distribution(a, b)(rng); };
    const auto coin = [&] { return std::bernoulli_distribution(0.5)(rng); };
    const auto fields = [&](double pos, double skew, double skew_v) {
        return Json{
            {"pos_x", uni(-pos, pos)},        {"pos_y", uni(-pos, pos)}, {"rot", uni(-400, 400)},
            {"scale_x", uni(0.5, 2)},         {"scale_y", uni(0.5, 2)},  {"skew", uni(-skew, skew)},
            {"skew_v", uni(-skew_v, skew_v)}, {"flip_h", coin()},        {"flip_v", coin()}};
    };

    for (int round = 0; round < 150; ++round) {
        Json record = record_of(fields(30, 0.2, 0.2), fields(100, 0.4, 0.3), fields(100, 0.4, 0.3),
                                fields(100, 0.4, 0.3));
        const Json before = record;
        // The rig goes on using this record after the call, so it must outlive the commits below;
        // before is a separate copy.
        f.rig->apply_data(record);
        // The torso last: its commit re-seats the root level.
        for (const char* uid : {"Shirt_1", "Head_1", "Arm Right_1", "Torso_1"}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " " << uid);
            ASSERT_TRUE(f.rig->commit_item_transform(uid));
            const Json& got = item_in(record, uid);
            // item_in needs a non-const record, but the copy is only read here.
            const Json& want = item_in(const_cast<Json&>(before), uid);
            EXPECT_NEAR(got["pos_x"].get<double>(), want["pos_x"].get<double>(), 2e-3);
            EXPECT_NEAR(got["pos_y"].get<double>(), want["pos_y"].get<double>(), 2e-3);
            // The input runs from -400 to 400, while a commit writes the angle within one turn.
            const double rot = got["rot"].get<double>();
            EXPECT_GE(rot, -180.0);
            EXPECT_LT(rot, 180.0);
            // The angle between the two, so -180 and 179.9999 count as equal.
            EXPECT_NEAR(wrapped(rot - want["rot"].get<double>()), 0.0, 2e-3);
            EXPECT_NEAR(got["scale_x"].get<double>(), want["scale_x"].get<double>(), 1e-4);
            EXPECT_NEAR(got["scale_y"].get<double>(), want["scale_y"].get<double>(), 1e-4);
            EXPECT_NEAR(got["skew"].get<double>(), want["skew"].get<double>(), 1e-4);
            // These are compared exactly because a commit keeps them from the record and works out
            // the other fields around them. A mirrored node could otherwise be read as several
            // different mixes of turn, flip and skew.
            EXPECT_EQ(got["skew_v"], want["skew_v"]);
            EXPECT_EQ(got["flip_h"], want["flip_h"]);
            EXPECT_EQ(got["flip_v"], want["flip_v"]);
        }
    }
}

// Both the template Head and the instance Head_1 must move, since new seats are taken from the
// anchored root level. With y pointing down, a positive angle turns clockwise. The shirt's (0,
// -30) becomes (30, 0) under the turned torso, which puts it at (40, 50).
TEST(BodyAnchor, TheTorsoTurnsAndMirrorsTheRootLevelAboutItsHomeOrigin) {
    RigWorld f(scene());
    Json record = record_of({{"rot", 90}});
    f.rig->apply_data(record);
    // (0, -85) turned a quarter clockwise about (10, 50): the offset (-10, -135) becomes (135,
    // -10).
    EXPECT_TRUE(f.node("Head")->position().is_equal_approx({145, 40}, 1e-3f));
    EXPECT_NEAR(f.node("Head")->rotation(), rad(95), 1e-5);
    EXPECT_TRUE(f.node("Head_1")->position().is_equal_approx({145, 40}, 1e-3f));
    EXPECT_TRUE(f.node("Torso_1")->position().is_equal_approx({10, 50}, 1e-3f))
        << "the torso turns in place";
    // The shirt hangs under the torso instance and follows through the tree.
    EXPECT_TRUE(f.node("Shirt_1")->global_position().is_equal_approx({40, 50}, 1e-3f));

    record = record_of({{"flip_h", true}, {"pos_x", 5}});
    f.rig->apply_data(record);
    // x = -72 mirrored about x = 10, then moved 5 right.
    const Transform2D shoulder = f.node("Shoulder Right")->transform();
    // Mirroring gives 2 * 10 + 72 = 92, and the move makes it 97; the height stays at -42.
    EXPECT_TRUE(shoulder.origin.is_equal_approx({97, -42}, 1e-3f));
    EXPECT_TRUE(shoulder.x.is_equal_approx({-1, 0}, 1e-5f));
    EXPECT_TRUE(shoulder.y.is_equal_approx({0, 1}, 1e-5f));
    EXPECT_TRUE(f.node("Shoulder Right_1")->transform().is_equal_approx(shoulder, 1e-4f));
}

TEST(ItemTransforms, SeatingAndTheCommitsNormalisations) {
    RigWorld f(scene());
    Json record = record_of({}, {}, {}, {{"rot", 30}, {"skew_v", 0.2}, {"skew", 0.05}});
    f.rig->apply_data(record);
    // This pointer is used again after a later apply_data, so a node has to survive a rebuild
    // while its id stays in the record.
    Node2D* arm = f.node("Arm Right_1");
    EXPECT_NEAR(arm->rotation(), rad(12 + 30) + 0.2, 1e-5);
    EXPECT_NEAR(arm->skew(), 0.05 - 0.2, 1e-5);
    ASSERT_TRUE(f.rig->commit_item_transform("Arm Right_1"));
    EXPECT_NEAR(item_in(record, "Arm Right_1")["rot"].get<double>(), 30, 1e-4);
    EXPECT_NEAR(item_in(record, "Arm Right_1")["skew"].get<double>(), 0.05, 1e-6);

    // Turned 190 degrees past its home: brought into -180..180.
    record = record_of({}, {}, {}, {});
    f.rig->apply_data(record);
    arm->set_rotation(float(rad(12 + 190)));
    ASSERT_TRUE(f.rig->commit_item_transform("Arm Right_1"));
    EXPECT_NEAR(item_in(record, "Arm Right_1")["rot"].get<double>(), -170, 1e-4);

    // Home scale (2, 2), node (3, -3) with the record's flip_v: positive factors, flip kept.
    item_in(record, "Arm Right_1")["flip_v"] = true;
    arm->set_rotation(float(rad(12)));
    // Divided by the home scale this is (1.5, -1.5), and the flip_v just set in the record
    // accounts for the minus sign.
    arm->set_scale({3, -3});
    ASSERT_TRUE(f.rig->commit_item_transform("Arm Right_1"));
    const Json& a = item_in(record, "Arm Right_1");
    EXPECT_NEAR(a["scale_x"].get<double>(), 1.5, 1e-6);
    EXPECT_NEAR(a["scale_y"].get<double>(), 1.5, 1e-6);
    EXPECT_EQ(a["flip_v"], true);

    // Committed values carry the nodes' 32-bit rounding.
    arm->set_scale({1.8f, 1.8f});
    item_in(record, "Arm Right_1")["flip_v"] = false;
    ASSERT_TRUE(f.rig->commit_item_transform("Arm Right_1"));
    // Half of 1.8f is exactly 0.9f, which differs from 0.9 as a double, so the check is for
    // equality with the 32-bit value.
    EXPECT_EQ(item_in(record, "Arm Right_1")["scale_x"].get<double>(), double(0.9f));

    // Nothing to commit against.
    EXPECT_FALSE(f.rig->commit_item_transform("Nobody_1"));
    // The item now exists but has no node to read from, unlike Nobody_1, which has no item either.
    record["items"].push_back(item("Belt_1", "Belt"));
    EXPECT_FALSE(f.rig->commit_item_transform("Belt_1")) << "no node, no template";
}

// The position written is relative to the home: (60, 20) - (10, 50) = (50, -30). The negative y
// scale goes with the flip_v that the record already has.
TEST(BodyAnchor, CommittingTheTorsoThenSeatingItAgainIsTheIdentity) {
    RigWorld f(scene());
    Json record = record_of({{"rot", 15}, {"pos_x", 3}, {"flip_v", true}, {"skew_v", 0.1}});
    f.rig->apply_data(record);

    const Transform2D moved = Transform2D::compose({60, 20}, float(rad(40)), {1.3f, -0.8f}, 0.12f);
    f.node("Torso_1")->set_transform(moved);
    ASSERT_TRUE(f.rig->commit_item_transform("Torso_1"));
    expect_transform_near(f.node("Torso_1")->transform(), moved, 1e-4f, "torso re-seated");
    const Json& torso = item_in(record, "Torso_1");
    EXPECT_NEAR(torso["pos_x"].get<double>(), 50, 1e-4);
    EXPECT_NEAR(torso["pos_y"].get<double>(), -30, 1e-4);
    EXPECT_EQ(torso["flip_v"], true);
    EXPECT_EQ(torso["skew_v"], 0.1);
    // The rest of the root level stands where its own fields and the new anchor put it.
    const Transform2D anchor = f.rig->body_anchor();
    expect_transform_near(f.node("Head_1")->transform(), anchor * f.rig->home_transform("Head"),
                          1e-4f, "head instance");
    expect_transform_near(f.node("Head")->transform(), anchor * f.rig->home_transform("Head"),
                          1e-4f, "head template");
    // Building from the written record puts every node back where the commit left it.
    const Transform2D head = f.node("Head_1")->transform();
    f.rig->apply_data(record);
    expect_transform_near(f.node("Torso_1")->transform(), moved, 1e-4f, "torso rebuilt");
    expect_transform_near(f.node("Head_1")->transform(), head, 1e-4f, "head rebuilt");
}

// Here Torso hangs under Body and is not at the root level. The commit counts as handled, but the
// turn given to the node does not reach the record.
TEST(BodyAnchor, WithoutATorsoTemplateTheTorsoCommitAnswersTrueAndWritesNothing) {
    RigWorld f(rig_of({{"Body", "", {0, 0}}, {"Torso", "Body", {10, 50}}}));
    Json record{{"items", {item("Torso_1", "Torso", {{"rot", 10}})}}};
    f.rig->apply_data(record);
    const Json before = record;
    f.node("Torso_1")->set_rotation(1.0f);
    EXPECT_TRUE(f.rig->commit_item_transform("Torso_1"));
    EXPECT_EQ(record, before);
}

// A width of 0 leaves the anchor without an inverse, yet committing the head has to take the
// anchor out of its transform. Plain division would put infinity or NaN into the record.
TEST(BodyAnchor, AFlatTorsoStillCommitsOnlyFiniteNumbers) {
    RigWorld f(scene());
    Json record = record_of({{"scale_x", 0}}, {}, {{"rot", 20}});
    f.rig->apply_data(record);
    ASSERT_TRUE(f.rig->commit_item_transform("Head_1"));
    ASSERT_TRUE(f.rig->commit_item_transform("Torso_1"));
    for (const char* uid : {"Head_1", "Torso_1"}) {
        for (const char* key : {"pos_x", "pos_y", "rot", "scale_x", "scale_y", "skew"})
            EXPECT_TRUE(std::isfinite(item_in(record, uid)[key].get<double>())) << uid << key;
    }
}

// Torso_1 alone drives the anchor: the head stands at 5 + 10 degrees, untouched by the 70 of a
// second torso or the 50 of a managed one.
TEST(BodyAnchor, AnchorFieldsAndSeatingShowAPoseWithoutWritingIt) {
    RigWorld f(scene());
    Json record = record_of({{"rot", 10}});
    record["items"].push_back(item("Torso_2", "Torso", {{"rot", 70}}));
    record["items"].push_back(item("Torso_3", "Torso", {{"rot", 50}, {"managed_by", "X_1"}}));
    f.rig->apply_data(record);
    EXPECT_NEAR(f.node("Head")->rotation(), rad(5 + 10), 1e-5) << "only the first body root";
    const Json before = record;

    // The given fields take the place of the record's 10 degrees, and an empty object brings the
    // record's own back.
    f.rig->set_anchor_fields({{"rot", 30}});
    EXPECT_NEAR(f.node("Head")->rotation(), rad(5 + 30), 1e-5);
    EXPECT_NEAR(f.node("Head_1")->rotation(), rad(5 + 30), 1e-5);
    f.rig->set_anchor_fields(Json::object());
    EXPECT_NEAR(f.node("Head_1")->rotation(), rad(5 + 10), 1e-5);

    // Only the copy is changed, so the node shows 45 degrees while the record keeps its value. A
    // null node is accepted and does nothing.
    Json copy = item_in(record, "Arm Right_1");
    copy["rot"] = 45;
    f.rig->seat_node(f.node("Arm Right_1"), copy);
    EXPECT_NEAR(f.node("Arm Right_1")->rotation(), rad(12 + 45), 1e-5);
    f.rig->seat_node(nullptr, copy);
    EXPECT_EQ(record, before) << "neither call writes the record";
}

// The neutral place is where a piece would stand without its own fields: anchor times home at the
// root level, so the head's 20 degrees are left out, and the home alone for a nested piece, so the
// shirt's 9 is too. The torso is the exception and gives its present place. Unknown names give the
// identity.
TEST(BodyAnchor, NeutralTransforms) {
    RigWorld f(scene());
    Json record = record_of({{"rot", 90}, {"pos_y", 4}}, {{"pos_x", 9}}, {{"rot", 20}});
    f.rig->apply_data(record);
    const Transform2D anchor = f.rig->body_anchor();
    EXPECT_EQ(f.rig->neutral_transform("Nobody_1"), Transform2D::identity());
    expect_transform_near(f.rig->neutral_transform("Torso_1"), f.node("Torso_1")->transform(),
                          1e-4f, "the torso's present place");
    expect_transform_near(f.rig->neutral_transform("Head_1"),
                          anchor * f.rig->home_transform("Head"), 1e-4f, "a root piece");
    expect_transform_near(f.rig->neutral_transform("Shirt_1"), f.rig->home_transform("Shirt"),
                          1e-6f, "a nested piece");
    EXPECT_TRUE(f.rig->is_body_anchored(f.node("Head_1")));
    EXPECT_FALSE(f.rig->is_body_anchored(f.node("Shirt_1")));
    EXPECT_FALSE(f.rig->is_body_anchored(nullptr));
    // Homes are taken once: the anchor has moved the template, not its home.
    EXPECT_TRUE(f.rig->home_of(f.node("Head")).origin.is_equal_approx({0, -85}));
    EXPECT_EQ(f.rig->home_transform("Nothing"), Transform2D::identity());
}

}  // namespace
}  // namespace pt
