#pragma once

#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace pt {

// Reading one stage character's stored entry ("slot", "x", "y", "sx", "sy", "rot", "rev", ...)
// back safely: every value comes from a file the player's disk holds, so each is checked for
// type and range before it reaches a figure.
class SlotEntry {
public:
    static constexpr double SCALE_MIN = 0.2;
    static constexpr double SCALE_MAX = 3.0;
    static constexpr int SLOT_LIMIT = 1000;

    // A slot number: a whole number from 1 to SLOT_LIMIT (an integer, or a real with no
    // fraction); nothing otherwise.
    static std::optional<int> slot_number(const Json* value);
    // A slot-memory key: the decimal text of such a number, nothing else.
    static std::optional<int> slot_key(std::string_view key);
    // A finite number within a float's range; nothing for a missing, non-numeric, non-finite
    // or larger value.
    static std::optional<double> finite(const Json* value);

    // "sx", "sy": missing, zero or non-finite read as 1; the sign stays (a negative "sx" is a
    // mirrored figure) and the size is held within SCALE_MIN .. SCALE_MAX.
    static Vector2 scale_of(const Json& entry);
    static double clean_scale(std::optional<double> value);
    // "rot" in degrees: missing or non-finite is 0, else the remainder by 360 with the value's
    // sign (725 -> 5, -370 -> -10).
    static double rotation_of(const Json& entry);
    // Whether the entry was made from this very record: its "rev" (-1 when missing) and its
    // "slot" (-1 when missing) match.
    static bool is_current(const Json& entry, std::int64_t record_rev, int slot_id);
    // A record's "profile_name" without surrounding blanks; "" when it has none.
    static std::string profile_name(const Json& record);
};

}  // namespace pt
