#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace pt {

// Objects keep the order of the file they came from (or of insertion).
using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects a document may have; deeper input is refused whole.
inline constexpr int JSON_MAX_DEPTH = 128;

enum class JsonStyle {
    Compact,  // {"a":1,"b":[1,2]}
    Tabs,     // one tab per level, "key": value, empty containers as {} and []
    // Compact with object keys in the document's own order, for files whose key order is
    // part of their form.
    CompactInOrder,
};

// Strict JSON (no comments, no trailing commas). Returns nothing for invalid, truncated or
// non-UTF-8 input, for input holding a zero byte anywhere or anything but white space after the
// value, and for documents nested deeper than `max_depth`; never throws.
// Integers stay integers and numbers with a fraction or exponent stay reals.
std::optional<Json> parse_json(std::string_view text, int max_depth = JSON_MAX_DEPTH);

// The reader takes a zero byte for the end of its input and would leave whatever follows it
// unread, so every JSON reader refuses text holding one before parsing.
bool holds_zero_byte(std::string_view text);

// The one writer: object keys sorted by code point (UTF-8 byte order) at every level, except
// in the in-order style.
// Reals are written in the shortest form that reads back to the same double, always with a
// fraction or an exponent ("4.0", "0.1", "-0.00000143051147", "1e+21"), so they stay reals;
// NaN and infinities, which JSON cannot hold, are written as null. Invalid UTF-8 in strings is
// written as U+FFFD. No trailing newline.
std::string write_json(const Json& value, JsonStyle style = JsonStyle::Compact);

// The text of one real as write_json writes it.
std::string format_real(double value);

}  // namespace pt
