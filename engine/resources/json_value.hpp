#pragma once

#include "engine/resources/json.hpp"
#include "engine/resources/saturate.hpp"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace pt {

// Type-tolerant reading of JSON values. A value of the wrong type reads as the fallback, as does
// a missing key or a container that is not an object. Numbers cross over: an integer reads as a
// real, and a real reads as a whole number through saturate_cast (truncated toward zero, clamped
// to the target type, NaN gives the fallback). Booleans are never numbers and vice versa.

// The member `key` of `object`, or nullptr when `object` is not an object or lacks the key.
const Json* find_member(const Json& object, std::string_view key);
Json* find_member(Json& object, std::string_view key);

std::string as_string(const Json& value, std::string_view fallback = {});
double as_real(const Json& value, double fallback = 0.0);
bool as_bool(const Json& value, bool fallback = false);

template <std::integral T>
requires(!std::same_as<T, bool>) T as_int(const Json& value, T fallback = T{0}) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return saturate_int<T>(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return saturate_int<T>(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return saturate_cast<T>(value.get<double>(), fallback);
        default:
            return fallback;
    }
}

// The same, for the member `key` of `object`. The integer type follows the fallback:
// get_int(item, "custom_z", 0) gives an int.
std::string get_string(const Json& object, std::string_view key, std::string_view fallback = {});
double get_real(const Json& object, std::string_view key, double fallback = 0.0);
bool get_bool(const Json& object, std::string_view key, bool fallback = false);

template <std::integral T = std::int64_t>
requires(!std::same_as<T, bool>) T
    get_int(const Json& object, std::string_view key, T fallback = T{0}) {
    const Json* member = find_member(object, key);
    return member ? as_int<T>(*member, fallback) : fallback;
}

// The member when it is an object (or array); else a shared empty object (or array).
const Json& get_object(const Json& object, std::string_view key);
const Json& get_array(const Json& object, std::string_view key);

}  // namespace pt
