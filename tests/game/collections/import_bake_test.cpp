/*
 * Checks the arithmetic that turns a layer offset, a small JSON map, into a transform and back.
 * The first test bakes a transform into an offset and compares the result with the plain matrix
 * product, and the second feeds in damaged values. The last builds a small node tree and shows
 * that import_worn_bake and bake_offset together keep a layer in place when it moves from the
 * preview to a worn piece. Comparisons go through expect_near, on transforms and not on JSON
 * values, because different mixes of turn, scale and skew can describe the same matrix.
 */
#include "game/collections/import_bake.hpp"

#include "engine/core/node2d.hpp"
#include "engine/resources/json_value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace pt {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

Transform2D mirrored_x() {
    return Transform2D({-1, 0}, {0, 1}, {});
}

void expect_near(const Transform2D& a, const Transform2D& b) {
    EXPECT_TRUE(a.is_equal_approx(b, 1e-4f))
        << "x (" << a.x.x << ", " << a.x.y << ") y (" << a.y.x << ", " << a.y.y << ") o ("
        << a.origin.x << ", " << a.origin.y << ") against x (" << b.x.x << ", " << b.x.y << ") y ("
        << b.y.x << ", " << b.y.y << ") o (" << b.origin.x << ", " << b.origin.y << ")";
}

TEST(ImportBake, BakingThenComposingGivesTheProductBack) {
    // The empty map stands for a layer nobody moved, and the last entry mirrors through a negative
    // sx.
    const Json offsets[] = {
        Json::object(),
        {{"x", 12.5}, {"y", -40}, {"sx", 1.3}, {"sy", 0.7}, {"rot", 25}, {"skew", 0.2}},
        {{"x", 3}, {"y", 4}, {"sx", -1}, {"sy", 1}, {"rot", -120}, {"skew", -0.3}},
    };
    // The last bake is itself a mirror, so with the mirrored offset above two flips meet and must
    // cancel out.
    const Transform2D bakes[] = {
        Transform2D::identity(),
        Transform2D::compose({30, -8}, 30 * PI / 180, {1, 1}, 0),
        Transform2D::compose({}, 0, {1.2f, 0.8f}, 0),
        Transform2D::compose({5, 5}, 0, {1, 1}, 0.1f),
        Transform2D::compose({-7, 2}, 0.4f, {1, 1}, 0) * mirrored_x(),
    };
    for (const Transform2D& bake : bakes) {
        for (const Json& offset : offsets) {
            SCOPED_TRACE(offset.dump());
            const Json baked = bake_offset(offset, bake);
            // The offset applies first and the bake second. With the scale bake (1.2, 0.8), an
            // offset at (12.5, -40) must end at (15, -32).
            expect_near(offset_transform(baked), bake * offset_transform(offset));
        }
    }
}

TEST(ImportBake, MissingWrongOrNonFiniteValuesTakeTheirDefaults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Nothing is converted: "12" is not read as 12, nor true as 1. The missing sy also falls back,
    // so position, turn and skew become 0 and both scales 1.
    const Json bad = {{"x", "12"}, {"y", nan}, {"sx", inf}, {"rot", nullptr}, {"skew", true}};
    expect_near(offset_transform(bad), Transform2D::identity());
    expect_near(offset_transform(Json("not a map")), Transform2D::identity());
    EXPECT_TRUE(bake_offsets(Json::array({1, 2}), Transform2D::identity()).empty());
}

// A figure whose "Shirt" template hangs under a "Torso" template, with the live "Torso_1"
// placed elsewhere: a worn piece at the template's place under the live torso, its layer
// placed by the baked offset, lands exactly where the preview layer (under the figure) was.
TEST(ImportBake, TheWornLayerLandsWhereThePreviewLayerWas) {
    // The root owns the whole tree; the raw pointers below are valid as long as it lives.
    auto root = std::make_unique<Node2D>();
    auto* figure = root->make<Node2D>("Character");
    figure->set_transform(Transform2D::compose({400, 300}, 0.1f, {0.9f, 0.9f}, 0));
    auto* templates = figure->make<Node>("Templates");
    auto* torso_template = templates->make<Node2D>("Torso");
    auto* shirt_template = torso_template->make<Node2D>("Shirt");
    shirt_template->set_transform(Transform2D::compose({4, -60}, -0.2f, {1.1f, 1}, 0.05f));
    auto* body = figure->make<Node2D>("Body");
    body->set_transform(Transform2D::compose({-10, 20}, 0.3f, {1, 1}, 0));
    auto* live_torso = body->make<Node2D>("Torso_1");
    live_torso->set_transform(Transform2D::compose({2, -90}, 0.25f, {1, 1.05f}, 0));

    const Json offset = {{"x", 15},    {"y", -25},  {"sx", 0.8},
                         {"sy", -1.2}, {"rot", 40}, {"skew", 0.1}};
    auto* preview = figure->make<Node2D>("ImportLivePreview");
    auto* preview_layer = preview->make<Node2D>("c1");
    preview_layer->set_transform(offset_transform(offset));

    // The preview layer sits at figure * offset, the worn one at figure * body * torso * shirt *
    // bake * offset. They meet when the bake equals the inverse of body * torso * shirt; the
    // figure's own transform drops out.
    const Transform2D bake = import_worn_bake(figure, "Shirt");
    auto* worn = live_torso->make<Node2D>("Shirt_1");
    worn->set_transform(shirt_template->transform());
    auto* worn_layer = worn->make<Node2D>("c1");
    worn_layer->set_transform(offset_transform(bake_offset(offset, bake)));
    expect_near(worn_layer->global_transform(), preview_layer->global_transform());

    // Without a figure or a template, nothing is moved.
    expect_near(import_worn_bake(nullptr, "Shirt"), Transform2D::identity());
    expect_near(import_worn_bake(figure, "No Such Type"), Transform2D::identity());
}

}  // namespace
}  // namespace pt
