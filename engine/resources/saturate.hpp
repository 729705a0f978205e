#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace pt {

// The one conversion from a real to a whole number. Truncates toward zero; values beyond T's
// range (infinities included) clamp to T's limits; NaN gives `fallback`. Never undefined.
template <std::integral T>
requires(!std::same_as<T, bool>) constexpr T saturate_cast(double value, T fallback = T{0}) {
    if (value != value) return fallback;  // NaN
    using limits = std::numeric_limits<T>;
    // Both bounds are powers of two (or zero), so they are exact as doubles.
    constexpr double low = static_cast<double>(limits::min());
    constexpr double high_exclusive = static_cast<double>(T{1} << (limits::digits - 1)) * 2.0;
    if (value <= low) return limits::min();
    if (value >= high_exclusive) return limits::max();
    return static_cast<T>(value);
}

// Whole number to a (possibly narrower) whole number type, clamping to its limits.
template <std::integral T, std::integral From>
constexpr T saturate_int(From value) {
    using limits = std::numeric_limits<T>;
    if (std::cmp_less(value, limits::min())) return limits::min();
    if (std::cmp_greater(value, limits::max())) return limits::max();
    return static_cast<T>(value);
}

}  // namespace pt
