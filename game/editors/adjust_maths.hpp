#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/transform2d.hpp"
#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"

namespace pt {

// One piece the adjust panel acts on, as plain numbers: the drawn node's placement, its
// vertical shear and, in record mode, its reference placement and item flags. The panel copies
// nodes in, runs a step, and copies the result back.
struct AdjustPiece {
    std::string name;
    Vector2 position{};
    float rotation = 0.0f;  // radians
    Vector2 scale{1.0f, 1.0f};
    float skew = 0.0f;   // radians
    float vskew = 0.0f;  // vertical shear, radians
    bool locked = false;
    // Record mode: the placement reset and the lock bands measure against; none without a
    // template or item (such a piece is never reset).
    std::optional<Transform2D> reference;
    bool flip_h = false;
    bool flip_v = false;
};

enum class AdjustKind {
    Move,
    Rot,
    RotAbsolute,
    ScaleAll,
    ScaleX,
    ScaleY,
    FlipX,
    FlipY,
    SkewH,
    SkewV,
    Reset,
};

struct AdjustOutcome {
    bool refused = false;
    std::string notice;  // empty: nothing to tell the player
};

// The arithmetic of the adjust panel: stepped scales, the bands that hold the always-clothed
// pieces near home, mirrored turns, angle wraps, the dial and the readout texts.
namespace adjust {

inline constexpr double SCALE_STEP = 0.1;
inline constexpr double SCALE_MIN = 0.05;
inline constexpr int LOCKED_STEPS = 3;
inline constexpr double LOCKED_SCALE_SPAN = SCALE_STEP * LOCKED_STEPS;
inline constexpr double LOCKED_SKEW_SPAN_DEG = LOCKED_STEPS;
inline constexpr double LOCK_EPS = 0.001;
inline constexpr int STRENGTH_MIN = 1;
inline constexpr int STRENGTH_MAX = 999;
inline constexpr int LOCKED_STRENGTH = 1;
inline constexpr std::string_view LOCKED_MOVE_TEXT = "This piece can't be moved";
inline constexpr std::string_view LOCKED_LIMIT_TEXT = "Adjustment limit reached";
inline constexpr std::string_view ANIM_LOCK_TEXT = "Stop the animated pose to adjust this piece";

bool is_locked_uid(std::string_view uid);

// -1 when the product of the two factors is negative, else +1.
float mirror_sign(Vector2 scale);
// Degrees into -180 <= d < 180.
double wrap_signed_degrees(double degrees);
// Degrees into 0 <= a < 360 (a floored modulo).
double wrap_degrees(double degrees);
// The dial's angle for a pointer offset from its centre: 0 straight up, growing clockwise.
double dial_angle(Vector2 offset_from_centre);
// What the angle box shows for a rotation in radians: snapped to 0.1, in 0..360, as a whole
// number of degrees.
double display_angle(float rotation);

// The size of the factor grows by `step` (at least SCALE_MIN) and its sign stays; a locked piece
// is held in its band around `reference_size`. `limited` is set when the band cut the step.
double stepped_factor(double factor, double step, bool locked, double reference_size,
                      bool* limited = nullptr);
// How far a locked piece may lean or shear by `amount` radians from `current` (its value over
// the reference), within ±3 degrees plus the tolerance.
double skew_room(double current, double amount);

// Moves, scales and skews of locked pieces alone must change one of them to be allowed.
bool step_allowed(const std::vector<AdjustPiece>& targets, AdjustKind kind, Vector2 value);

// One step on every target in order; the first target is the primary. `value` is the move
// direction times the strength for moves and the amount (degrees, or scale step) otherwise.
// `import_mode` skips the record-only parts (item flags, reference resets).
AdjustOutcome apply_step(std::vector<AdjustPiece>& targets, AdjustKind kind, Vector2 value,
                         bool import_mode);

// The readout texts. Scales: size over the reference's size (÷ 1 when that is 0).
std::string format_scale(double value);
// Whole degrees; a value that rounds to zero shows "0", never "-0".
std::string format_degrees(double degrees);
std::string format_position(Vector2 position);

// ---- typed text ----
// A real number when the trimmed text is one whole finite number ("nan", "inf" and
// out-of-range texts such as "1e999" are not).
std::optional<double> parse_number(std::string_view text);
// The angle box's typed angle, in 0 <= a < 360; nothing for a text that is no number.
std::optional<double> typed_angle(std::string_view text);

struct DigitsOnly {
    std::string text;
    int caret = 0;
    int removed = 0;
};
// Strips every character but 0 to 9; the caret moves back by what was removed before it.
DigitsOnly digits_only(std::string_view text, int caret);
// The strength a run of digits asks for, clamped into 1..999 without overflow; nothing for an
// empty text.
std::optional<int> strength_from_digits(std::string_view digits);
// The strength after a submit: a number rounded and clamped; any other text keeps `current`.
int strength_from_submit(std::string_view text, int current);

// ---- targets in a record ----
// The linked uids of `uid`: its first linked group in stored order (else the uid alone), then
// every item managed by one of them, in item order.
std::vector<std::string> linked_uids(const Json& record, std::string_view uid);
// "Also adjusting: ..." for the members other than `uid` that are not managed pieces; empty
// when there are none.
std::string also_adjusting_text(const Json& record, std::string_view uid);

}  // namespace adjust
}  // namespace pt
