#pragma once

#include <cmath>

namespace pt {

// A 2D vector of 32-bit reals: node placement is stored at this precision.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Per-axis product, as used when scaling by a (sx, sy) pair.
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float dot(Vector2 o) const { return x * o.x + y * o.y; }
    constexpr float cross(Vector2 o) const { return x * o.y - y * o.x; }
    constexpr float length_squared() const { return x * x + y * y; }
    float length() const { return std::hypot(x, y); }
    // The zero vector stays zero instead of turning into NaNs.
    Vector2 normalized() const {
        const float l = length();
        return l > 0.0f ? Vector2{x / l, y / l} : Vector2{};
    }
    Vector2 rotated(float angle) const {
        const double c = std::cos(double(angle)), s = std::sin(double(angle));
        return {float(x * c - y * s), float(x * s + y * c)};
    }
    bool is_equal_approx(Vector2 o, float tolerance = 1e-5f) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace pt
