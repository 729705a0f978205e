/*
 * Computes what one press of an adjustment control does to a group of pieces held as plain
 * numbers, and turns the panel's typed and shown text into values and back. A step goes through
 * step_allowed, which refuses a move, scale or skew when every target is locked and none would
 * change. After that apply_step edits the pieces in place: turns follow each piece's mirroring
 * against the first one, and stepped_factor and skew_room cut locked pieces to their band. Nothing
 * is remembered between calls, so the caller copies values in and out. The record helpers treat
 * malformed JSON as absent data.
 */
#include "game/editors/adjust_maths.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace pt::adjust {
namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double TOLERANCE = 0.00001;

bool differs(double a, double b) {
    return std::abs(a - b) > TOLERANCE * std::max({1.0, std::abs(a), std::abs(b)});
}

// A piece without a reference is measured against identity, so if it is locked its bands sit
// around scale 1 and skew 0.
Transform2D reference_of(const AdjustPiece& p) {
    return p.reference.value_or(Transform2D::identity());
}

// The floor keeps a collapsed reference from becoming a zero divisor in the lock band.
double reference_size(const AdjustPiece& p, int axis) {
    const Vector2 s = reference_of(p).scale();
    return std::max(std::abs(static_cast<double>(axis == 0 ? s.x : s.y)), 0.0001);
}

// The lean over the reference apart from the vertical shear, or the vertical shear itself.
double current_skew(const AdjustPiece& p, AdjustKind kind) {
    if (kind == AdjustKind::SkewV) return p.vskew;
    // A SkewV step takes from skew what it adds to vskew, so this sum stays put and using up one
    // band leaves the other untouched.
    return static_cast<double>(p.skew) - reference_of(p).skew() + p.vskew;
}

bool is_scale_kind(AdjustKind k) {
    return k == AdjustKind::ScaleAll || k == AdjustKind::ScaleX || k == AdjustKind::ScaleY;
}

// A dry run of the step with the same helpers apply_step uses, so that the refusal and the real
// result agree. ScaleAll counts as a change when either axis can still move.
bool locked_would_change(const AdjustPiece& p, AdjustKind kind, Vector2 value) {
    if (kind == AdjustKind::Move) return false;
    if (is_scale_kind(kind)) {
        for (int axis = 0; axis < 2; ++axis) {
            if (kind == AdjustKind::ScaleX && axis == 1) continue;
            if (kind == AdjustKind::ScaleY && axis == 0) continue;
            const double old = axis == 0 ? p.scale.x : p.scale.y;
            if (differs(stepped_factor(old, value.x, true, reference_size(p, axis)), old)) {
                return true;
            }
        }
        return false;
    }
    // At the edge of the band the room is zero in the outward direction but not back towards the
    // reference, so a step home is still allowed.
    return std::abs(skew_room(current_skew(p, kind), value.x * DEG)) > TOLERANCE;
}

}  // namespace

bool step_allowed(const std::vector<AdjustPiece>& targets, AdjustKind kind, Vector2 value) {
    const bool limited = kind == AdjustKind::Move || is_scale_kind(kind) ||
                         kind == AdjustKind::SkewH || kind == AdjustKind::SkewV;
    // Turns, flips and resets have no lock limit. An empty list is not a refusal, so apply_step
    // returns a quiet outcome for it.
    if (!limited || targets.empty()) return true;
    for (const auto& p : targets) {
        // One unlocked piece lets the whole step through; the locked ones beside it are then held
        // back one by one in apply_step.
        if (!p.locked || locked_would_change(p, kind, value)) return true;
    }
    return false;
}

namespace {

void scale_axis(AdjustPiece& p, int axis, double step, std::string& notice) {
    float& f = axis == 0 ? p.scale.x : p.scale.y;
    bool limited = false;
    f = static_cast<float>(stepped_factor(f, step, p.locked, reference_size(p, axis), &limited));
    // Written only when the band cut the step, so a notice from another axis or an earlier piece
    // is not wiped.
    if (limited) notice = LOCKED_LIMIT_TEXT;
}

void reset_piece(AdjustPiece& p, bool import_mode) {
    if (import_mode) {
        p.vskew = 0.0f;
        p.position = {};
        p.rotation = 0.0f;
        p.scale = {1.0f, 1.0f};
        p.skew = 0.0f;
        return;
    }
    // Without a reference there is no home to return to, and the piece keeps its placement and
    // flags.
    if (!p.reference) return;
    const Transform2D& r = *p.reference;
    p.vskew = 0.0f;
    p.position = r.origin;
    p.rotation = r.rotation();
    p.scale = r.scale();
    p.skew = r.skew();
    p.flip_h = false;
    p.flip_v = false;
}

}  // namespace

// The whole uid must match, case and space included.
bool is_locked_uid(std::string_view uid) {
    return uid == "Shirt_1" || uid == "Pant Belt_1";
}

float mirror_sign(Vector2 scale) {
    // Widening to double keeps the product of two tiny floats from underflowing to zero and losing
    // its sign. Two negative factors cancel out, and a zero factor counts as unmirrored.
    return static_cast<double>(scale.x) * static_cast<double>(scale.y) < 0.0 ? -1.0f : 1.0f;
}

double wrap_signed_degrees(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    // Shifting by 180 before the modulo centres the range: 270 becomes 450, then 90, then -90. An
    // input of 180 comes out as -180.
    double d = std::fmod(degrees + 180.0, 360.0);
    if (d < 0.0) d += 360.0;
    return d - 180.0;
}

double wrap_degrees(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0) a += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which has to become 0 to keep
    // the upper end exclusive.
    return a >= 360.0 ? 0.0 : a;
}

double dial_angle(Vector2 offset) {
    // With y growing downwards, atan2 gives 0 for a pointer to the right and -90 for one straight
    // up; adding 90 makes these 90 and 0. Up and to the left gives -135, then -45, then 315.
    double a = std::atan2(static_cast<double>(offset.y), static_cast<double>(offset.x)) / DEG;
    a += 90.0;
    if (a < 0.0) a += 360.0;
    if (a >= 360.0) a -= 360.0;
    return a;
}

double display_angle(float rotation) {
    const double snapped = std::round(static_cast<double>(rotation) / DEG * 10.0) / 10.0;
    // The wrap comes before the last rounding: 359.96 snaps to 360.0 and shows 0, while 359.6
    // stays below 360 in the wrap and shows 360.
    return std::round(wrap_degrees(snapped));
}

double stepped_factor(double factor, double step, bool locked, double r, bool* limited) {
    const double sign = factor < 0.0 ? -1.0 : 1.0;
    // The step acts on the size without its sign, so growing a flipped -1.2 by 0.1 gives -1.3, and
    // shrinking stops at SCALE_MIN instead of crossing zero.
    const double size = std::max(std::abs(factor) + step, SCALE_MIN);
    if (!locked) return sign * size;
    r = std::max(r, 0.0001);
    const double was = std::abs(factor) / r;
    const double asked = size / r;
    // The band stretches to take in the present ratio, so a piece already outside it is not
    // snapped back; it can only stay or come nearer. With reference 2, factor 2.5 and step 0.2,
    // the ratio goes from 1.25 towards 1.35, is cut to 1.301, and the factor becomes 2.602.
    const double lo = std::min(1.0 - LOCKED_SCALE_SPAN - LOCK_EPS, was);
    const double hi = std::max(1.0 + LOCKED_SCALE_SPAN + LOCK_EPS, was);
    const double got = std::clamp(asked, lo, hi);
    // The flag is only ever raised here, so the caller must start it at false.
    if (limited && differs(got, asked)) *limited = true;
    // The floor is applied again because the band's lower end times a small reference can fall
    // below it: 0.699 times 0.06 is about 0.042, which becomes 0.05.
    return sign * std::max(got * r, SCALE_MIN);
}

double skew_room(double current, double amount) {
    const double span = LOCKED_SKEW_SPAN_DEG * DEG + LOCK_EPS;
    const double lo = std::min(-span, current);
    const double hi = std::max(span, current);
    // Returns the part of the amount that fits, not the new value. At 2 degrees, a request for 2
    // more yields about 1.06, as the band ends at 3 degrees plus LOCK_EPS radians.
    return std::clamp(current + amount, lo, hi) - current;
}

AdjustOutcome apply_step(std::vector<AdjustPiece>& targets, AdjustKind kind, Vector2 value,
                         bool import_mode) {
    AdjustOutcome out;
    // Tested before any piece is edited, so a refused step leaves all targets as they were.
    if (!step_allowed(targets, kind, value)) {
        out.refused = true;
        out.notice = kind == AdjustKind::Move ? LOCKED_MOVE_TEXT : LOCKED_LIMIT_TEXT;
        return out;
    }
    if (targets.empty()) return out;
    const float primary_sign = mirror_sign(targets.front().scale);
    // An absolute angle becomes one relative turn, the short way round from the first piece: from
    // 350 to 10 is +20, not -340. The other pieces share that turn and keep their angles to the
    // first.
    const double turn = kind == AdjustKind::RotAbsolute
                            ? wrap_signed_degrees(value.x - targets.front().rotation / DEG)
                            : value.x;
    for (auto& p : targets) {
        // A piece mirrored differently from the first turns the opposite way. For the first piece
        // the product is 1, so it lands on the requested angle.
        const double mirror = mirror_sign(p.scale) * primary_sign;
        switch (kind) {
            case AdjustKind::Move:
                if (p.locked) {
                    out.notice = LOCKED_MOVE_TEXT;
                } else {
                    p.position += value;
                }
                break;
            case AdjustKind::Rot:
            case AdjustKind::RotAbsolute:
                p.rotation = static_cast<float>(p.rotation + turn * mirror * DEG);
                break;
            case AdjustKind::ScaleAll:
                // Both axes gain the same amount, not the same ratio: 1.0 and 2.0 stepped by 0.1
                // become 1.1 and 2.1.
                scale_axis(p, 0, value.x, out.notice);
                scale_axis(p, 1, value.x, out.notice);
                break;
            case AdjustKind::ScaleX:
                scale_axis(p, 0, value.x, out.notice);
                break;
            case AdjustKind::ScaleY:
                scale_axis(p, 1, value.x, out.notice);
                break;
            case AdjustKind::FlipX:
                p.scale.x = -p.scale.x;
                if (!import_mode) p.flip_h = !p.flip_h;
                break;
            case AdjustKind::FlipY:
                p.scale.y = -p.scale.y;
                if (!import_mode) p.flip_v = !p.flip_v;
                break;
            case AdjustKind::SkewH:
            case AdjustKind::SkewV: {
                double a = value.x * DEG;
                if (p.locked) {
                    const double room = skew_room(current_skew(p, kind), a);
                    if (differs(room, a)) out.notice = LOCKED_LIMIT_TEXT;
                    a = room;
                }
                if (kind == AdjustKind::SkewH) {
                    p.skew = static_cast<float>(p.skew + a);
                } else {
                    // The sums rotation plus skew and skew plus vskew both stay constant, so a
                    // vertical shear leaves the horizontal lean as it was.
                    p.rotation = static_cast<float>(p.rotation + a);
                    p.skew = static_cast<float>(p.skew - a);
                    p.vskew = static_cast<float>(p.vskew + a);
                }
                break;
            }
            case AdjustKind::Reset:
                reset_piece(p, import_mode);
                break;
        }
    }
    return out;
}

std::string format_scale(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::isfinite(value) ? value : 0.0);
    return buf;
}

std::string format_degrees(double degrees) {
    if (!std::isfinite(degrees)) degrees = 0.0;
    double whole = std::round(degrees);
    if (whole == 0.0) whole = 0.0;  // drops the sign of -0
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

std::string format_position(Vector2 p) {
    auto whole = [](float v) {
        const double r = std::round(static_cast<double>(v));
        // Clamped before the cast because converting a double outside the integer's range is
        // undefined; a non-finite coordinate shows as 0.
        return std::isfinite(r) ? static_cast<long long>(std::clamp(r, -1e15, 1e15)) : 0LL;
    };
    char buf[96];
    std::snprintf(buf, sizeof buf, "X %lld    Y %lld", whole(p.x), whole(p.y));
    return buf;
}

}  // namespace pt::adjust

namespace pt::adjust {
namespace {

// The result is a view into the caller's text and lives no longer than it does.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string text_of(const Json& obj, const char* key) {
    if (!obj.is_object()) return {};
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    // from_chars does not accept a leading plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Stopping short of the end rejects texts such as "12px", and the finite test is needed
    // because from_chars also reads "inf" and "nan".
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> typed_angle(std::string_view text) {
    const auto v = parse_number(text);
    if (!v) return std::nullopt;
    // A typed -90 becomes 270, and 725 becomes 5.
    return wrap_degrees(*v);
}

DigitsOnly digits_only(std::string_view text, int caret) {
    DigitsOnly out;
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    int removed_before = 0;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c >= '0' && c <= '9') {
            out.text += c;
        } else {
            ++out.removed;
            // Only characters removed left of the caret shift it: "1a2b" with the caret at 3
            // becomes "12" with the caret at 2.
            if (i < caret) ++removed_before;
        }
    }
    out.caret = std::clamp(caret - removed_before, 0, static_cast<int>(out.text.size()));
    return out;
}

std::optional<int> strength_from_digits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') continue;
        // Capping after each digit keeps the value small however long the text is: "1234" runs 1,
        // 12, 123, 1000 and ends as 999. A lone "0" ends as 1.
        value = std::min<long>(value * 10 + (c - '0'), STRENGTH_MAX + 1);
    }
    return static_cast<int>(std::clamp<long>(value, STRENGTH_MIN, STRENGTH_MAX));
}

int strength_from_submit(std::string_view text, int current) {
    const auto v = parse_number(text);
    if (!v) return current;
    // Clamping before the cast keeps huge numbers within int. "2.5" gives 3 and "-4" gives 1.
    return static_cast<int>(std::clamp(std::round(*v), double{STRENGTH_MIN}, double{STRENGTH_MAX}));
}

std::vector<std::string> linked_uids(const Json& record, std::string_view uid) {
    std::vector<std::string> out;
    const auto groups = record.is_object() ? record.find("linked_groups") : record.end();
    if (record.is_object() && groups != record.end() && groups->is_array()) {
        for (const auto& g : *groups) {
            if (!g.is_array()) continue;
            const bool holds = std::any_of(g.begin(), g.end(), [&](const Json& m) {
                return m.is_string() && m.get<std::string>() == uid;
            });
            if (!holds) continue;
            for (const auto& m : g) {
                if (m.is_string()) out.push_back(m.get<std::string>());
            }
            // A uid listed in several groups follows the first one alone.
            break;
        }
    }
    if (out.empty()) out.emplace_back(uid);
    const auto items = record.is_object() ? record.find("items") : record.end();
    if (!record.is_object() || items == record.end() || !items->is_array()) return out;
    // The count is fixed before managed items are appended, so management reaches one level deep:
    // with A and B linked, C managed by A and D managed by C, the result is A, B, C.
    const std::size_t members = out.size();
    for (const auto& item : *items) {
        const std::string by = text_of(item, "managed_by");
        const std::string own = text_of(item, "unique_id");
        if (by.empty() || own.empty()) continue;
        if (std::find(out.begin(), out.begin() + static_cast<long>(members), by) ==
            out.begin() + static_cast<long>(members)) {
            continue;
        }
        if (std::find(out.begin(), out.end(), own) == out.end()) out.push_back(own);
    }
    return out;
}

std::string also_adjusting_text(const Json& record, std::string_view uid) {
    std::vector<std::string> managed;
    const auto items = record.is_object() ? record.find("items") : record.end();
    if (record.is_object() && items != record.end() && items->is_array()) {
        for (const auto& item : *items) {
            if (!text_of(item, "managed_by").empty()) managed.push_back(text_of(item, "unique_id"));
        }
    }
    std::string text;
    // Each uid is taken as a copy because its underscores become spaces for display, which must
    // happen after the comparisons with the stored uids.
    for (std::string m : linked_uids(record, uid)) {
        if (m == uid || std::find(managed.begin(), managed.end(), m) != managed.end()) continue;
        std::replace(m.begin(), m.end(), '_', ' ');
        text += text.empty() ? "Also adjusting: " : ", ";
        text += m;
    }
    return text;
}

}  // namespace pt::adjust
