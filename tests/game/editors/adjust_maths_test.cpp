/*
 * Checks the arithmetic behind the piece adjustment panel on plain values, with no scene or
 * window. Most of the tests build a small list of pieces with piece(), pass it to apply_step,
 * which changes the list in place, and then read both the returned outcome and the changed fields.
 * Steps add up within a test, so the order of the calls matters there; no state is shared between
 * tests. The rest call the text, angle and linked group helpers directly and compare their
 * results.
 */
#include "game/editors/adjust_maths.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace pt {
namespace {

using adjust::apply_step;
constexpr double DEG = std::numbers::pi / 180.0;

// The reference is the identity, so limits count from scale 1 with no skew, and Reset leads back
// to the origin. Tests that need another home overwrite the reference or clear it.
AdjustPiece piece(std::string name, bool locked = false) {
    AdjustPiece p;
    p.name = std::move(name);
    p.locked = locked;
    p.reference = Transform2D::identity();
    return p;
}

TEST(AdjustMaths, MovesByStrengthAndSkipsLockedPieces) {
    std::vector<AdjustPiece> t{piece("Hat_1")};
    // The vector is direction times strength, and apply_step uses it as it stands: (1, 0) times 5
    // moves the piece by 5.
    EXPECT_EQ(apply_step(t, AdjustKind::Move, Vector2{1, 0} * 5.0f, false).notice, "");
    EXPECT_EQ(t[0].position, (Vector2{5, 0}));
    EXPECT_EQ(adjust::format_position(t[0].position), "X 5    Y 0");

    // Alone a locked piece refuses the move; beside an unlocked one, only the other moves.
    std::vector<AdjustPiece> lone{piece("Shirt_1", true)};
    const auto refused = apply_step(lone, AdjustKind::Move, {0, 1}, false);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.notice, adjust::LOCKED_MOVE_TEXT);
    std::vector<AdjustPiece> pair{piece("Shirt_1", true), piece("Jacket_1")};
    // The notice is set although Jacket_1 moved, so the notice alone does not tell whether
    // anything changed; the refused flag does.
    const auto partial = apply_step(pair, AdjustKind::Move, {0, 1}, false);
    EXPECT_FALSE(partial.refused);
    EXPECT_EQ(partial.notice, adjust::LOCKED_MOVE_TEXT);
    EXPECT_EQ(pair[0].position, (Vector2{0, 0}));
    EXPECT_EQ(pair[1].position, (Vector2{0, 1}));
}

TEST(AdjustMaths, SteppedScaleKeepsSignAndFloor) {
    struct Case {
        double factor, step, want;
    };
    // The step changes the size of the factor and leaves its sign: -1.0 by +0.1 grows to -1.1, and
    // -0.3 by -0.1 shrinks to -0.2. Zero counts as positive. 2.0 by -5.0 would pass through zero,
    // so it stops at the floor of 0.05 and does not flip.
    for (const Case c : {Case{0.1, -0.1, 0.05}, Case{-1.0, 0.1, -1.1}, Case{0.0, 0.1, 0.1},
                         Case{2.0, -5.0, 0.05}, Case{-0.3, -0.1, -0.2}}) {
        EXPECT_NEAR(adjust::stepped_factor(c.factor, c.step, false, 1.0), c.want, 1e-9)
            << c.factor << " by " << c.step;
    }
}

TEST(AdjustMaths, LockedScaleStopsAtItsBand) {
    std::vector<AdjustPiece> t{piece("Shirt_1", true)};
    // Three steps of 0.1 from scale 1 pass without a notice. The limit lies at 1.301, a little
    // past 1.3, so float rounding in the third sum does not set it off.
    for (const double want : {1.1, 1.2, 1.3}) {
        const auto out = apply_step(t, AdjustKind::ScaleAll, {0.1f, 0}, false);
        EXPECT_EQ(out.notice, "");
        EXPECT_NEAR(t[0].scale.x, want, 1e-5);
    }
    // This step asks for about 1.4 and is cut to 1.301. The piece still changes a little, so the
    // step gives the notice without being refused.
    const auto clamped = apply_step(t, AdjustKind::ScaleAll, {0.1f, 0}, false);
    EXPECT_FALSE(clamped.refused);
    EXPECT_EQ(clamped.notice, adjust::LOCKED_LIMIT_TEXT);
    EXPECT_NEAR(t[0].scale.x, 1.301, 1e-5);
    // The piece already stands on the limit and nothing is left to change, which is what makes
    // this a refusal.
    const auto refused = apply_step(t, AdjustKind::ScaleAll, {0.1f, 0}, false);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.notice, adjust::LOCKED_LIMIT_TEXT);
    EXPECT_NEAR(t[0].scale.y, 1.301, 1e-5);
    // Stepping back towards home is always allowed.
    EXPECT_FALSE(apply_step(t, AdjustKind::ScaleX, {-0.1f, 0}, false).refused);

    // The band is relative to the reference's size: a piece at home scale 2 stops at 2.602.
    std::vector<AdjustPiece> big{piece("Pant Belt_1", true)};
    big[0].reference = Transform2D::diag(2.0f, 2.0f);
    big[0].scale = {2.5f, 2.5f};
    // 2.5 + 0.5 = 3.0 lies beyond 2 x 1.301 = 2.602. The amount travels in the vector's x even for
    // ScaleY.
    EXPECT_EQ(apply_step(big, AdjustKind::ScaleY, {0.5f, 0}, false).notice,
              adjust::LOCKED_LIMIT_TEXT);
    EXPECT_NEAR(big[0].scale.y, 2.602, 1e-5);
    // Compared exactly, since a ScaleY step must leave the other axis untouched.
    EXPECT_EQ(big[0].scale.x, 2.5f);
}

TEST(AdjustMaths, LockedSkewStopsAtThreeDegrees) {
    for (const AdjustKind kind : {AdjustKind::SkewH, AdjustKind::SkewV}) {
        std::vector<AdjustPiece> t{piece("Shirt_1", true)};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(apply_step(t, kind, {1, 0}, false).notice, "");
        // SkewH writes to skew and SkewV to vskew, so the field to read depends on the kind.
        const double before = kind == AdjustKind::SkewH ? t[0].skew : t[0].vskew;
        const auto fourth = apply_step(t, kind, {1, 0}, false);
        EXPECT_EQ(fourth.notice, adjust::LOCKED_LIMIT_TEXT);
        const double after = kind == AdjustKind::SkewH ? t[0].skew : t[0].vskew;
        // The fourth step is cut down to the 0.001 left before the limit, and the fifth finds no
        // room and is refused.
        EXPECT_NEAR(after - before, 0.001, 1e-5);
        EXPECT_TRUE(apply_step(t, kind, {1, 0}, false).refused);
    }
}

TEST(AdjustMaths, MirroredPartnersTurnTheOtherWay) {
    std::vector<AdjustPiece> t{piece("Arm Left_1"), piece("Arm Right_1")};
    // The negative x scale is what marks this piece as mirrored; the names play no part in the
    // expected result. One step of 10 then gives +10 and -10.
    t[1].scale = {-1.0f, 1.0f};
    apply_step(t, AdjustKind::Rot, {10, 0}, false);
    // Steps are given in degrees while rotation is stored in radians, hence the division.
    EXPECT_NEAR(t[0].rotation / DEG, 10.0, 1e-4);
    EXPECT_NEAR(t[1].rotation / DEG, -10.0, 1e-4);
}

TEST(AdjustMaths, TypedAnglesTurnTheShortWay) {
    struct Case {
        const char* text;
        double target;
    };
    // Typed angles are wrapped into one turn, 370 to 10 and -90 to 270, and spaces around the
    // number are ignored.
    for (const Case c : {Case{"10", 10}, Case{"370", 10}, Case{"-90", 270}, Case{" 45 ", 45}}) {
        std::vector<AdjustPiece> t{piece("Hat_1"), piece("Bow_1")};
        // From 350 the short way to 10 crosses zero (+20), and to 270 it runs backwards (-80). The
        // second piece starts at 0, so its final rotation is the turn itself.
        t[0].rotation = static_cast<float>(350 * DEG);
        const auto angle = adjust::typed_angle(c.text);
        // Has to stop the test on failure, because the value is dereferenced next.
        ASSERT_TRUE(angle) << c.text;
        EXPECT_NEAR(*angle, c.target, 1e-9);
        apply_step(t, AdjustKind::RotAbsolute, {static_cast<float>(*angle), 0}, false);
        EXPECT_NEAR(adjust::display_angle(t[0].rotation), c.target, 1e-6) << c.text;
        // The partner turns by the same short amount (+20 for "10", not -340).
        EXPECT_NEAR(t[1].rotation / DEG, adjust::wrap_signed_degrees(c.target - 350), 1e-3);
    }
    // The whole text must be one finite number: 5x fails on its tail and 1e999 overflows a double.
    for (const char* bad : {"nan", "inf", "1e999", "", "ten", "5x"}) {
        EXPECT_FALSE(adjust::typed_angle(bad)) << bad;
    }
}

TEST(AdjustMaths, DialPointsUpAtZeroAndTurnsClockwise) {
    // Screen y grows downwards, so (0, -10) points up. Angles run on to 270 on the left instead of
    // turning negative.
    EXPECT_NEAR(adjust::dial_angle({0, -10}), 0, 1e-9);
    EXPECT_NEAR(adjust::dial_angle({10, 0}), 90, 1e-9);
    EXPECT_NEAR(adjust::dial_angle({0, 10}), 180, 1e-9);
    EXPECT_NEAR(adjust::dial_angle({-10, 0}), 270, 1e-9);
}

TEST(AdjustMaths, ResetClearsFlipsAndShear) {
    std::vector<AdjustPiece> t{piece("Hat_1")};
    const Transform2D home = Transform2D::compose({30, 40}, 0.5f, {1.5f, 1.5f}, 0.0f);
    // The piece's own position, rotation and scale are left as they were, so the values expected
    // after Reset can only come from the reference.
    t[0].reference = home;
    apply_step(t, AdjustKind::FlipX, {}, false);
    apply_step(t, AdjustKind::FlipY, {}, false);
    apply_step(t, AdjustKind::SkewV, {5, 0}, false);
    EXPECT_TRUE(t[0].flip_h && t[0].flip_v);
    apply_step(t, AdjustKind::Reset, {}, false);
    EXPECT_FALSE(t[0].flip_h || t[0].flip_v);
    EXPECT_EQ(t[0].vskew, 0.0f);
    EXPECT_EQ(t[0].position, (Vector2{30, 40}));
    EXPECT_NEAR(t[0].rotation, 0.5f, 1e-5);
    EXPECT_NEAR(t[0].scale.x, 1.5f, 1e-5);

    // Import pictures return to the identity; a record piece without reference stays.
    std::vector<AdjustPiece> loose{piece("pic")};
    loose[0].position = {3, 4};
    apply_step(loose, AdjustKind::Reset, {}, true);
    EXPECT_EQ(loose[0].position, (Vector2{0, 0}));
    std::vector<AdjustPiece> orphan{piece("x")};
    orphan[0].reference.reset();
    orphan[0].position = {3, 4};
    apply_step(orphan, AdjustKind::Reset, {}, false);
    EXPECT_EQ(orphan[0].position, (Vector2{3, 4}));
}

TEST(AdjustMaths, ReadoutTexts) {
    EXPECT_EQ(adjust::format_scale(1.0), "1.00");
    // Rounds to the nearest whole degree, and a result of zero loses its minus sign, so the
    // readout does not flicker between 0 and -0.
    EXPECT_EQ(adjust::format_degrees(-0.3), "0");
    EXPECT_EQ(adjust::format_degrees(-0.0), "0");
    EXPECT_EQ(adjust::format_degrees(-2.6), "-3");
    EXPECT_EQ(adjust::format_position({-0.4f, 12.5f}), "X 0    Y 13");
}

TEST(AdjustMaths, StrengthText) {
    const auto typed = adjust::digits_only("a5b", 3);
    EXPECT_EQ(typed.text, "5");
    EXPECT_EQ(typed.caret, 1);  // back by the two removed
    EXPECT_EQ(adjust::strength_from_digits(typed.text), 5);
    // Strength is held between 1 and 999, so 5000 comes down to 999 and 0 goes up to 1.
    EXPECT_EQ(adjust::strength_from_digits("5000"), 999);
    EXPECT_EQ(adjust::strength_from_digits("0"), 1);
    // 400 digits are too many even for a double, and the result must still be the upper limit.
    EXPECT_EQ(adjust::strength_from_digits(std::string(400, '9')), 999);
    // Empty text gives no value at all, which keeps a cleared field apart from a typed 0.
    EXPECT_FALSE(adjust::strength_from_digits(""));
    // Submitted text is read as a decimal number, rounded and clamped; the second argument is the
    // strength to keep when the text is no finite number. 1e30 is finite and clamps to 999, while
    // 1e999 falls back to 4.
    EXPECT_EQ(adjust::strength_from_submit("1e30", 4), 999);
    EXPECT_EQ(adjust::strength_from_submit("7.6", 4), 8);
    for (const char* bad : {"nan", "inf", "1e999", "abc"}) {
        EXPECT_EQ(adjust::strength_from_submit(bad, 4), 4) << bad;
    }
}

TEST(AdjustMaths, LinkedTargetsAndTheirNotice) {
    const Json record = Json::parse(R"({
        "linked_groups": [["Hat_1", "Bow_1"], ["Head_1", "Torso_1", "Pants_1"]],
        "items": [{"unique_id": "Head_1"}, {"unique_id": "Torso_1"}, {"unique_id": "Pants_1"},
                  {"unique_id": "Pant Left_1", "managed_by": "Pants_1"},
                  {"unique_id": "Pant Belt_1", "managed_by": "Pants_1"},
                  {"unique_id": "Sock Left_1", "managed_by": "Socks_1"}]})");
    // The group comes first in its own order, then the pieces managed by one of its members. Sock
    // Left_1 is left out because its manager, Socks_1, is not in the group.
    EXPECT_EQ(
        adjust::linked_uids(record, "Torso_1"),
        (std::vector<std::string>{"Head_1", "Torso_1", "Pants_1", "Pant Left_1", "Pant Belt_1"}));
    // A piece in no group is its own sole target, so the list is not empty.
    EXPECT_EQ(adjust::linked_uids(record, "Wing_1"), (std::vector<std::string>{"Wing_1"}));
    // The text names the other group members only, without the managed pieces, and shows
    // underscores as spaces.
    EXPECT_EQ(adjust::also_adjusting_text(record, "Head_1"), "Also adjusting: Torso 1, Pants 1");
    EXPECT_EQ(adjust::also_adjusting_text(record, "Pants_2"), "");
    // With no items the partner is still named, so the names come from linked_groups alone.
    const Json pair = Json::parse(R"({"linked_groups": [["Head_1", "Torso_1"]], "items": []})");
    EXPECT_EQ(adjust::also_adjusting_text(pair, "Head_1"), "Also adjusting: Torso 1");
}

}  // namespace
}  // namespace pt
