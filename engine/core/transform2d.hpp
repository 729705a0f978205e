#pragma once

#include "engine/core/vector2.hpp"

namespace pt {

// A 2D affine map with x axis `x`, y axis `y` and origin `origin`: (u, v) maps to
// u*x + v*y + origin. A * B applies B first. The screen's y axis points down, so a positive
// angle turns clockwise on screen. Stored as 32-bit reals like every node placement; the
// arithmetic runs in double and rounds once on store.
struct Transform2D {
    Vector2 x{1.0f, 0.0f};
    Vector2 y{0.0f, 1.0f};
    Vector2 origin{};

    constexpr Transform2D() = default;
    constexpr Transform2D(Vector2 x_axis, Vector2 y_axis, Vector2 origin_)
        : x(x_axis), y(y_axis), origin(origin_) {}

    static constexpr Transform2D identity() { return {}; }
    static constexpr Transform2D translation(Vector2 v) { return {{1, 0}, {0, 1}, v}; }
    static constexpr Transform2D diag(float a, float b) { return {{a, 0}, {0, b}, {}}; }
    // X = sx(cos r, sin r), Y = sy(-sin(r + k), cos(r + k)), O = position.
    static Transform2D compose(Vector2 position, float rotation, Vector2 scale, float skew);

    // The decomposition used wherever a rotation, scale or skew is read from a transform:
    // rotation = atan2(X.y, X.x) in -pi..pi; scale = (|X|, sign(det)|Y|) so a mirror shows as
    // a negative y scale (sign 0 for a flat map); skew = acos(X^ . sign(det) Y^) - pi/2.
    float rotation() const;
    Vector2 scale() const;
    float skew() const;

    double determinant() const;
    bool is_invertible() const { return determinant() != 0.0; }
    // Affine inverse. A flat map (determinant 0) has none; it gives the identity moved by
    // -origin so callers get a finite result rather than infinities.
    Transform2D inverse() const;
    // The same map with its origin set to zero.
    Transform2D linear() const { return {x, y, {}}; }

    Vector2 apply(Vector2 p) const;
    // Applies the linear part only (directions, offsets).
    Vector2 apply_linear(Vector2 v) const;
    Transform2D operator*(const Transform2D& b) const;
    Vector2 operator*(Vector2 p) const { return apply(p); }
    Transform2D& operator*=(const Transform2D& b) { return *this = *this * b; }

    constexpr bool operator==(const Transform2D&) const = default;
    bool is_equal_approx(const Transform2D& o, float tolerance = 1e-5f) const {
        return x.is_equal_approx(o.x, tolerance) && y.is_equal_approx(o.y, tolerance) &&
               origin.is_equal_approx(o.origin, tolerance);
    }
};

}  // namespace pt
