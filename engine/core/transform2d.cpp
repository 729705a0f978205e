/*
 * Builds 2D affine maps from position, rotation, scale and skew, reads those parts back, and
 * inverts, applies and chains the maps. Rotation is read from the x axis alone, so a mirror has to
 * show up in the y scale, and scale() and skew() both take its sign from determinant().
 */
#include "engine/core/transform2d.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pt {

Transform2D Transform2D::compose(Vector2 position, float rotation, Vector2 scale, float skew) {
    const double r = rotation;
    // Skew turns only the y axis, on top of the rotation, so a skew of 0 keeps the axes
    // perpendicular.
    const double rk = double(rotation) + double(skew);
    const double sx = scale.x, sy = scale.y;
    return {{float(sx * std::cos(r)), float(sx * std::sin(r))},
            {float(-sy * std::sin(rk)), float(sy * std::cos(rk))},
            position};
}

double Transform2D::determinant() const {
    return double(x.x) * double(y.y) - double(x.y) * double(y.x);
}

float Transform2D::rotation() const {
    return float(std::atan2(double(x.y), double(x.x)));
}

Vector2 Transform2D::scale() const {
    const double det = determinant();
    // With x axis (-1, 0) and y axis (0, 1) the determinant is -1, so the map reads as scale (1,
    // -1) with a half-turn rotation.
    const double sign = det > 0.0 ? 1.0 : (det < 0.0 ? -1.0 : 0.0);
    return {float(std::hypot(double(x.x), double(x.y))),
            float(sign * std::hypot(double(y.x), double(y.y)))};
}

float Transform2D::skew() const {
    const double lx = std::hypot(double(x.x), double(x.y));
    const double ly = std::hypot(double(y.x), double(y.y));
    const double det = determinant();
    // A collapsed axis has no direction, so it carries no shear either.
    if (lx == 0.0 || ly == 0.0 || det == 0.0) return 0.0f;
    const double sign = det > 0.0 ? 1.0 : -1.0;
    const double dot = (double(x.x) * double(y.x) + double(x.y) * double(y.y)) * sign / (lx * ly);
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    // Perpendicular axes give acos(0), which is pi/2, and so no skew.
    return float(std::acos(std::clamp(dot, -1.0, 1.0)) - std::numbers::pi / 2.0);
}

Transform2D Transform2D::inverse() const {
    const double det = determinant();
    if (det == 0.0) return translation(-origin);
    const double inv = 1.0 / det;
    const double ax = y.y * inv, ay = -x.y * inv;  // new x axis
    const double bx = -y.x * inv, by = x.x * inv;  // new y axis
    // The old origin goes through the inverted axes and is negated, so that the inverse sends it
    // back to zero.
    const double ox = -(ax * origin.x + bx * origin.y);
    const double oy = -(ay * origin.x + by * origin.y);
    return {{float(ax), float(ay)}, {float(bx), float(by)}, {float(ox), float(oy)}};
}

Vector2 Transform2D::apply(Vector2 p) const {
    return {float(double(x.x) * p.x + double(y.x) * p.y + origin.x),
            float(double(x.y) * p.x + double(y.y) * p.y + origin.y)};
}

Vector2 Transform2D::apply_linear(Vector2 v) const {
    return {float(double(x.x) * v.x + double(y.x) * v.y),
            float(double(x.y) * v.x + double(y.y) * v.y)};
}

Transform2D Transform2D::operator*(const Transform2D& b) const {
    // The axes of b are directions and must not pick up this map's origin; only b's origin is a
    // point.
    return {apply_linear(b.x), apply_linear(b.y), apply(b.origin)};
}

}  // namespace pt
