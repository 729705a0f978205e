/*
 * Turns typed text and button steps into bounded scales, and scales and angles into display text.
 * Both scale setters end in one helper that clamps the size and carries over only the sign of x,
 * so width and height always match in magnitude. Nothing is kept between calls.
 */
#include "game/studio/typed_value.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pt {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

Vector2 sized(Vector2 scale, double size) {
    const float m = float(std::clamp(size, TypedValue::SCALE_MIN, TypedValue::SCALE_MAX));
    return {scale.x < 0 ? -m : m, m};
}

}  // namespace

std::optional<double> TypedValue::parse(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    if (text.empty() || text.size() > 64) return std::nullopt;
    // Only plain decimal notation: strtod would also take "nan", "inf" and hexadecimal.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    // "1-2" passes the character check, but strtod stops at the "-", so the end test rejects it.
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

Vector2 TypedValue::stepped_scale(Vector2 scale, double delta) {
    // The step starts from the unsigned size: y = 2.95 with delta 0.1 gives 3.05, held at 3.0.
    return sized(scale, std::abs(double(scale.y)) + delta);
}

Vector2 TypedValue::typed_scale(Vector2 scale, double value) {
    return sized(scale, std::abs(value));
}

std::string TypedValue::scale_text(Vector2 scale) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", std::abs(double(scale.y)));
    return buf;
}

std::string TypedValue::angle_text(double degrees) {
    if (!std::isfinite(degrees)) degrees = 0;
    const long long a = std::llround(std::fmod(degrees, 360.0));
    // Rounding can reach 360 and fmod keeps the sign: 359.7 becomes 360, then 0, and -5 becomes
    // 355.
    return std::to_string(((a % 360) + 360) % 360);
}

}  // namespace pt
