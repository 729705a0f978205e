/*
 * Checks and converts the values of a stored stage character entry. finite() is the shared gate
 * for real numbers: scale_of() and rotation_of() pass members through it before applying their own
 * rules. Slot numbers have separate readers for JSON values and for text keys, both held to 1 ..
 * SLOT_LIMIT. The functions keep no state, and bad input gives an empty optional or a default.
 */
#include "game/studio/slot_entry.hpp"

#include "engine/resources/json_value.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace pt {

std::optional<int> SlotEntry::slot_number(const Json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // The range is tested before the cast, since converting an out-of-range double to int is
        // undefined. 3.0 gives 3, while 3.5 gives nothing.
        if (!std::isfinite(d) || d != std::floor(d) || d < 1 || d > SLOT_LIMIT) return std::nullopt;
        return int(d);
    }
    // Unsigned values are compared as unsigned: one above the signed 64-bit range would not
    // survive being read as std::int64_t.
    if (value->is_number_unsigned()) {
        const std::uint64_t u = value->get<std::uint64_t>();
        if (u < 1 || u > std::uint64_t(SLOT_LIMIT)) return std::nullopt;
        return int(u);
    }
    const std::int64_t i = value->get<std::int64_t>();
    if (i < 1 || i > SLOT_LIMIT) return std::nullopt;
    return int(i);
}

std::optional<int> SlotEntry::slot_key(std::string_view key) {
    // Four characters are enough for the limit of 1000.
    if (key.empty() || key.size() > 4) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // from_chars stops at the first character it cannot use, so "12a" is caught by the end check.
    // It takes neither leading blanks nor a plus sign; a minus sign parses but fails the range
    // test.
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    if (number < 1 || number > SLOT_LIMIT) return std::nullopt;
    return number;
}

std::optional<double> SlotEntry::finite(const Json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    const double d = value->get<double>();
    // The stage keeps positions, sizes and angles as floats: a larger number would become an
    // infinity there, which is written as null and so never reads back.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return d;
}

double SlotEntry::clean_scale(std::optional<double> value) {
    if (!value || !std::isfinite(*value) || *value == 0.0) return 1.0;
    // The magnitude is clamped and the sign put back after, so -5 becomes -3 and stays mirrored.
    const double size = std::clamp(std::abs(*value), SCALE_MIN, SCALE_MAX);
    return *value < 0 ? -size : size;
}

Vector2 SlotEntry::scale_of(const Json& entry) {
    return {float(clean_scale(finite(find_member(entry, "sx")))),
            float(clean_scale(finite(find_member(entry, "sy"))))};
}

double SlotEntry::rotation_of(const Json& entry) {
    const std::optional<double> rot = finite(find_member(entry, "rot"));
    if (!rot) return 0.0;
    const double r = std::fmod(*rot, 360.0);
    // fmod(-360, 360) is negative zero, which this turns into plain 0.
    return r == 0.0 ? 0.0 : r;
}

bool SlotEntry::is_current(const Json& entry, std::int64_t record_rev, int slot_id) {
    const Json* rev = find_member(entry, "rev");
    const Json* slot = find_member(entry, "slot");
    // A missing or non-numeric "rev" reads as -1, so it can match only a record_rev of -1; "slot"
    // works alike.
    const std::int64_t entry_rev = rev && rev->is_number() ? as_int<std::int64_t>(*rev, -1) : -1;
    const std::int64_t entry_slot =
        slot && slot->is_number() ? as_int<std::int64_t>(*slot, -1) : -1;
    return entry_rev == record_rev && entry_slot == slot_id;
}

std::string SlotEntry::profile_name(const Json& record) {
    std::string name = get_string(record, "profile_name");
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!name.empty() && blank(name.back())) name.pop_back();
    std::size_t i = 0;
    while (i < name.size() && blank(name[i])) ++i;
    return name.substr(i);
}

}  // namespace pt
