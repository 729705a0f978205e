/*
 * Maps linear progress onto a chosen curve, as a pure function without state.
 */
#include "engine/core/easing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pt {

double ease(Ease curve, double t) {
    t = std::clamp(t, 0.0, 1.0);
    constexpr double pi = std::numbers::pi;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::SineIn:
            return 1.0 - std::cos(t * pi / 2.0);
        case Ease::SineOut:
            return std::sin(t * pi / 2.0);
        case Ease::SineInOut:
            return (1.0 - std::cos(t * pi)) / 2.0;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::CubicOut:
            return 1.0 - std::pow(1.0 - t, 3.0);
        // Here u runs from -1 to 0. At t = 0 the sum is 1 - 2.70158 + 1.70158 = 0; at t = 0.5 it
        // is about 1.088, already past the end.
        case Ease::BackOut: {
            constexpr double c1 = 1.70158;
            constexpr double c3 = c1 + 1.0;
            const double u = t - 1.0;
            return 1.0 + c3 * u * u * u + c1 * u * u;
        }
    }
    // Reached only when `curve` holds a value outside the enumerators.
    return t;
}

}  // namespace pt
