#pragma once

#include "engine/core/vector2.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace pt {

// The scale and angle of a stage entity as the character and prop popups show and take them:
// button steps, typed values and the readouts.
class TypedValue {
public:
    static constexpr double SCALE_STEP = 0.1;
    static constexpr double SCALE_MIN = 0.2;
    static constexpr double SCALE_MAX = 3.0;
    static constexpr double ROT_STEP = 5.0;
    static constexpr int MAX_CHARS = 7;

    // The trimmed text as a finite number; nothing for anything else ("", "abc", "1.5x",
    // "nan", "inf", "1e999").
    static std::optional<double> parse(std::string_view text);

    // The vertical size grown by delta and held in bounds, with the mirroring of `scale` kept:
    // (m x sign, m).
    static Vector2 stepped_scale(Vector2 scale, double delta);
    // A typed size (its sign ignored) held in bounds, with the mirroring of `scale` kept.
    static Vector2 typed_scale(Vector2 scale, double value);

    // "%.1f" of the vertical size.
    static std::string scale_text(Vector2 scale);
    // The turn as a whole number of degrees in 0 .. 359; reduced in floating point first, so
    // any finite value gives a sound number.
    static std::string angle_text(double degrees);
};

}  // namespace pt
