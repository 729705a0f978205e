#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pt {

// Text rules shared by the art-piece rules, the search tags and the catalogue.

// `text` without blanks (space, tab, newline, carriage return, vertical tab, form feed) at
// either end.
std::string_view trim_blanks(std::string_view text);

// The part after the last "/" (the whole text when it has none). A leading stored-folder
// prefix ("data:", "user:") is never part of it.
std::string_view last_component(std::string_view path);

// The art stem: the last path component of the prefix after trimming surrounding blanks.
std::string_view art_stem(std::string_view prefix);

// An optional "+" or "-" followed by one or more decimal digits and nothing else; values beyond
// int clamp to its limits, however many digits there are. Nothing for any other text.
std::optional<int> parse_whole_number(std::string_view text);

// The decimal digits of `digits` (all digits, possibly many) without leading zeros; "0" for a
// run of zeros. Works on the text, so any length is fine.
std::string strip_leading_zeros(std::string_view digits);

// The decimal digits at the very end of `text` (possibly empty).
std::string_view trailing_digits(std::string_view text);

std::string to_lower_ascii(std::string_view text);

}  // namespace pt
