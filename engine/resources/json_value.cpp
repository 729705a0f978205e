/*
 * Reads JSON values without raising an error over a wrong type. Each get_ function looks its key
 * up through find_member, then converts the value with the matching as_ function or checks its
 * type, and gives the fallback when either step fails. Strings are copied out, while find_member,
 * get_object and get_array point into the caller's document.
 */
#include "engine/resources/json_value.hpp"

namespace pt {

namespace {

// Kept until the program exits, so get_object can return a reference even when no member fits.
const Json& empty_object() {
    static const Json value = Json::object();
    return value;
}

const Json& empty_array() {
    static const Json value = Json::array();
    return value;
}

}  // namespace

const Json* find_member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// ordered_json stores members in a vector, so adding or erasing a key of this object may leave the
// pointer dangling.
Json* find_member(Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string as_string(const Json& value, std::string_view fallback) {
    return value.is_string() ? value.get_ref<const std::string&>() : std::string(fallback);
}

double as_real(const Json& value, double fallback) {
    // Integers beyond 2^53 may be rounded here.
    return value.is_number() ? value.get<double>() : fallback;
}

bool as_bool(const Json& value, bool fallback) {
    return value.is_boolean() ? value.get<bool>() : fallback;
}

std::string get_string(const Json& object, std::string_view key, std::string_view fallback) {
    const Json* member = find_member(object, key);
    return member ? as_string(*member, fallback) : std::string(fallback);
}

double get_real(const Json& object, std::string_view key, double fallback) {
    const Json* member = find_member(object, key);
    return member ? as_real(*member, fallback) : fallback;
}

bool get_bool(const Json& object, std::string_view key, bool fallback) {
    const Json* member = find_member(object, key);
    return member ? as_bool(*member, fallback) : fallback;
}

const Json& get_object(const Json& object, std::string_view key) {
    const Json* member = find_member(object, key);
    return member && member->is_object() ? *member : empty_object();
}

const Json& get_array(const Json& object, std::string_view key) {
    const Json* member = find_member(object, key);
    return member && member->is_array() ? *member : empty_array();
}

}  // namespace pt
