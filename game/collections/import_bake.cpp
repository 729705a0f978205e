/*
 * Converts between stored offset records and 2D transforms, and applies a correcting transform,
 * the bake, to one offset or to a whole set keyed by layer. import_worn_bake derives such a
 * transform from the figure's node tree and falls back to identity when the nodes it needs are not
 * found.
 */
#include "game/collections/import_bake.hpp"

#include "engine/core/node2d.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"

#include <cmath>
#include <numbers>

namespace pt {
namespace {

// Degrees per radian, about 57.296: a stored rot of 90 divided by it gives 1.571 radians, and
// multiplying goes back.
constexpr double DEGREES = 180.0 / std::numbers::pi;

// A NaN or infinite value would spread through every later matrix product, so it is replaced by
// the fallback just like a missing one.
double finite_real(const Json& offset, std::string_view key, double fallback) {
    const double v = get_real(offset, key, fallback);
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

Transform2D offset_transform(const Json& offset) {
    if (!offset.is_object()) return Transform2D::identity();
    const Vector2 position{static_cast<float>(finite_real(offset, "x", 0.0)),
                           static_cast<float>(finite_real(offset, "y", 0.0))};
    const Vector2 scale{static_cast<float>(finite_real(offset, "sx", 1.0)),
                        static_cast<float>(finite_real(offset, "sy", 1.0))};
    const double rotation = finite_real(offset, "rot", 0.0) / DEGREES;
    // Unlike rot, skew is stored in the transform's own unit and passes through unconverted in
    // both directions.
    const double skew = finite_real(offset, "skew", 0.0);
    return Transform2D::compose(position, static_cast<float>(rotation), scale,
                                static_cast<float>(skew));
}

Json offset_from_transform(const Transform2D& t) {
    const Vector2 scale = t.scale();
    return {{"x", t.origin.x},
            {"y", t.origin.y},
            {"sx", scale.x},
            {"sy", scale.y},
            {"rot", t.rotation() * DEGREES},
            {"skew", t.skew()}};
}

Json bake_offset(const Json& offset, const Transform2D& bake) {
    // The bake stands on the left, so it acts after the offset. With a bake that only moves by 10
    // in x, an offset with x 5 and sx 2 becomes x 15 with sx still 2.
    return offset_from_transform(bake * offset_transform(offset));
}

Json bake_offsets(const Json& offsets, const Transform2D& bake) {
    Json baked = Json::object();
    if (!offsets.is_object()) return baked;
    for (const auto& [layer, offset] : offsets.items()) baked[layer] = bake_offset(offset, bake);
    return baked;
}

// Undoes the live parent's placement relative to the figure, then the template's own local
// transform. With pure shifts in x, a figure at 100, a live node at 130 and a template at 5 give a
// chain of 30 and a result of -35. Without a live node the chain stays identity and the result is
// -5.
Transform2D import_worn_bake(const Node2D* figure, std::string_view base_type) {
    if (figure == nullptr) return Transform2D::identity();
    std::string template_type = GameManager::import_standin_type(base_type);
    if (template_type.empty()) template_type = std::string(base_type);
    auto* templ = dynamic_cast<Node2D*>(figure->find_child(template_type));
    if (templ == nullptr || templ->parent() == nullptr) return Transform2D::identity();
    auto* parent = dynamic_cast<Node2D*>(templ->parent());
    if (parent == nullptr) return Transform2D::identity();
    Transform2D chain = Transform2D::identity();
    if (auto* live = dynamic_cast<Node2D*>(figure->find_child(parent->name() + "_1"))) {
        chain = figure->global_transform().inverse() * live->global_transform();
    }
    return templ->transform().inverse() * chain.inverse();
}

}  // namespace pt
