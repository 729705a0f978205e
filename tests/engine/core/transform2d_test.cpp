/*
 * Checks 2D transforms: composing them from position, rotation, scale and skew, reading those
 * parts back, multiplying, inverting, and chaining them through nodes. The parts of a map are not
 * unique, since a mirror can be put on either axis. The round-trip table therefore keeps input and
 * readings apart, and composing again from the readings shows that both describe the same map.
 */
#include "engine/core/transform2d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/node2d.hpp"

namespace {

using pt::Transform2D;
using pt::Vector2;
constexpr float PI = std::numbers::pi_v<float>;

struct Placement {
    Vector2 position;
    float rotation;
    Vector2 scale;
    float skew;
};

struct RoundTrip {
    const char* name;
    Placement in;
    Placement decomposed;  // what reading the composed transform gives back
};

// Angles are compared as plain numbers without wrapping, so the wanted rotation has to be the very
// one the decomposition picks: 0.5 - PI, not 0.5 + PI.
void expect_placement(const Transform2D& t, const Placement& want) {
    EXPECT_NEAR(t.origin.x, want.position.x, 1e-5);
    EXPECT_NEAR(t.origin.y, want.position.y, 1e-5);
    EXPECT_NEAR(t.rotation(), want.rotation, 1e-5);
    EXPECT_NEAR(t.scale().x, want.scale.x, 1e-5);
    EXPECT_NEAR(t.scale().y, want.scale.y, 1e-5);
    EXPECT_NEAR(t.skew(), want.skew, 1e-5);
}

TEST(Transform2D, ComposeThenDecomposeGivesTheSameMap) {
    // A half turn negates both axes, so scale (-1, 1) at angle 0.5 is the same map as (1, -1) at
    // 0.5 - PI. The expected x scale is thus positive in every row, y takes the sign of a mirror,
    // and the skew stays as it was.
    const RoundTrip cases[] = {
        {"plain", {{10, -5}, 0.3f, {1, 1}, 0}, {{10, -5}, 0.3f, {1, 1}, 0}},
        {"mirror shows as negative y",
         {{0, 0}, 0.3f, {2, -0.5f}, 0.2f},
         {{0, 0}, 0.3f, {2, -0.5f}, 0.2f}},
        {"negative skew",
         {{3, 4}, -2.0f, {0.9f, 1.1f}, -0.4f},
         {{3, 4}, -2.0f, {0.9f, 1.1f}, -0.4f}},
        // A negative x scale reads back as a half turn with the mirror moved onto y.
        {"negative x", {{0, 0}, 0.5f, {-1, 1}, 0}, {{0, 0}, 0.5f - PI, {1, -1}, 0}},
        {"both negative", {{1, 1}, 0.1f, {-2, -3}, 0.3f}, {{1, 1}, 0.1f - PI, {2, 3}, 0.3f}},
        {"negative x with skew",
         {{0, 0}, 1.0f, {-1.5f, 2}, -0.6f},
         {{0, 0}, 1.0f - PI, {1.5f, -2}, -0.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement& p = c.in;
        const Transform2D t = Transform2D::compose(p.position, p.rotation, p.scale, p.skew);
        expect_placement(t, c.decomposed);
        // Different parts are fine as long as they rebuild the same axes and origin, so the maps
        // are compared here and not the inputs.
        const Transform2D again = Transform2D::compose(t.origin, t.rotation(), t.scale(), t.skew());
        EXPECT_TRUE(again.is_equal_approx(t, 1e-5f));

        // A node has to return the map it was given, mirror and skew included.
        pt::Node2D node;
        node.set_transform(t);
        EXPECT_TRUE(node.transform().is_equal_approx(t, 1e-5f));
    }
}

TEST(Transform2D, ComposesAxesAsDocumented) {
    // X = sx(cos r, sin r), Y = sy(-sin(r + k), cos(r + k)); positive angles turn clockwise
    // on a y-down screen, so a quarter turn takes the x axis onto +y.
    const Transform2D t = Transform2D::compose({5, 6}, PI / 2, {2, 3}, 0);
    EXPECT_TRUE(t.x.is_equal_approx({0, 2}));
    EXPECT_TRUE(t.y.is_equal_approx({-3, 0}));
    // The point (1, 0) picks out the x axis: origin (5, 6) plus (0, 2) gives (5, 8).
    EXPECT_TRUE(t.apply({1, 0}).is_equal_approx({5, 8}));
    // Skew turns the y axis only.
    const Transform2D s = Transform2D::compose({}, 0, {1, 1}, 0.5f);
    EXPECT_TRUE(s.x.is_equal_approx({1, 0}));
    EXPECT_TRUE(s.y.is_equal_approx({-std::sin(0.5f), std::cos(0.5f)}));
}

TEST(Transform2D, ProductAppliesTheRightFactorFirstAndInverseUndoesIt) {
    const Transform2D move = Transform2D::translation({10, 0});
    const Transform2D grow = Transform2D::diag(2, 2);
    // Growing first takes (1, 1) to (2, 2) and then to (12, 2). Moving first takes it to (11, 1)
    // and then to (22, 2).
    EXPECT_TRUE((move * grow).apply({1, 1}).is_equal_approx({12, 2}));
    EXPECT_TRUE((grow * move).apply({1, 1}).is_equal_approx({22, 2}));

    const Transform2D t = Transform2D::compose({7, -3}, 0.8f, {-1.5f, 0.5f}, 0.35f);
    EXPECT_TRUE((t.inverse() * t).is_equal_approx(Transform2D::identity(), 1e-5f));
    EXPECT_TRUE((t * t.inverse()).is_equal_approx(Transform2D::identity(), 1e-5f));
    EXPECT_TRUE(t.inverse().apply(t.apply({4, 9})).is_equal_approx({4, 9}, 1e-4f));

    // A flat map has no inverse; the result stays finite and the map says so.
    const Transform2D flat = Transform2D::compose({3, 4}, 0.2f, {0, 1}, 0);
    EXPECT_FALSE(flat.is_invertible());
    const Transform2D inv = flat.inverse();
    EXPECT_TRUE(std::isfinite(inv.x.x) && std::isfinite(inv.origin.x));
    // The y scale went in as 1 but reads back as 0 once the x axis has vanished, so the parts of a
    // flat map do not round-trip.
    EXPECT_EQ(flat.scale().y, 0.0f);
    EXPECT_EQ(flat.skew(), 0.0f);
}

// Fifteen digits of the value widened to double expose float rounding: 0.9f gives
// 0.899999976158142, while a stored double 0.9 would print as 0.9.
std::string as_double_text(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", double(f));
    return buf;
}

TEST(Node2D, PlacementIsStoredAsThirtyTwoBitReals) {
    pt::Node2D node;
    node.set_scale({0.9f, 0.9f});
    EXPECT_EQ(as_double_text(node.scale().x), "0.899999976158142");
    // A transform assigned to a node rounds the same way when read back.
    node.set_transform(Transform2D::compose({0.1f, 0}, 0, {0.9f, 1}, 0));
    EXPECT_EQ(as_double_text(node.scale().x), "0.899999976158142");
    EXPECT_EQ(as_double_text(node.position().x), "0.100000001490116");
}

TEST(Node2D, GlobalTransformChainsThroughPlainNodesAndStopsAtACanvasLayer) {
    pt::Node root("root");
    auto* outer = root.make<pt::Node2D>("Outer");
    outer->set_transform(Transform2D::compose({100, 50}, 0.7f, {-1.2f, 0.8f}, 0.25f));
    auto* plain = outer->make<pt::Node>("Plain");
    auto* inner = plain->make<pt::Node2D>("Inner");
    inner->set_transform(Transform2D::compose({5, 5}, -0.3f, {1, -2}, 0));
    // The plain node between the two has no transform and must neither break the chain nor add to
    // it.
    EXPECT_TRUE(
        inner->global_transform().is_equal_approx(outer->transform() * inner->transform(), 1e-4f));

    // Setting a global position under a mirrored, sheared parent lands exactly there.
    inner->set_global_position({-40, 12});
    EXPECT_TRUE(inner->global_position().is_equal_approx({-40, 12}, 1e-3f));

    // The layer hangs below Outer, whose transform would show up in the result if the chain went
    // on past the layer.
    auto* layer = outer->make<pt::CanvasLayer>("Overlay");
    auto* on_layer = layer->make<pt::Node2D>("OnLayer");
    on_layer->set_position({3, 4});
    EXPECT_TRUE(on_layer->global_transform().is_equal_approx(Transform2D::translation({3, 4})));
}

}  // namespace
