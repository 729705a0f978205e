#pragma once

#include "engine/resources/json.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace pt {

// Small text and field readers shared by the record rules.

// A value read as text: a string as it is, a number or flag in its JSON form, else "".
std::string json_text(const Json& value);
// The member `key` read as text ("" when absent).
std::string member_text(const Json& object, std::string_view key);

// Digits with an optional leading sign.
bool is_whole_number(std::string_view text);
// The text after the last "_" of a unique id when it is a whole number, else "1".
std::string instance_text(std::string_view unique_id);

// The last path part of an art prefix, and everything before its last "/" ("" without one).
std::string_view file_name_of(std::string_view prefix);
std::string_view folder_of(std::string_view prefix);
// A number with at least four digits, zero-padded ("0013").
std::string four_digits(std::int64_t number);

// `z_pinned` is true.
bool item_is_pinned(const Json& item);
// Sets `custom_z` to a freshly computed whole number.
void set_custom_z(Json& item, int z);

// The stored form of a path in the packaged data folder ("data:sprites/head0001").
std::string packaged_path(std::string_view relative);

}  // namespace pt
