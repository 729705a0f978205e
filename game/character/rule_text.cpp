/*
 * Turns JSON fields, unique ids and art path prefixes into text that rules can compare or join.
 * The JSON readers answer "" for a missing member, null, a list or an object instead of failing.
 * file_name_of and folder_of return views into the caller's text, which must outlive them.
 */
#include "game/character/rule_text.hpp"

#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"

#include <cstdio>

namespace pt {

std::string json_text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return {};
}

std::string member_text(const Json& object, std::string_view key) {
    const Json* member = find_member(object, key);
    return member ? json_text(*member) : std::string();
}

bool is_whole_number(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string instance_text(std::string_view unique_id) {
    // "Hat_12" gives "12" and "Hat_-3" gives "-3", while "Hat" and "Hat_" both fall back to "1".
    const auto cut = unique_id.rfind('_');
    if (cut == std::string_view::npos) return "1";
    const std::string_view rest = unique_id.substr(cut + 1);
    return is_whole_number(rest) ? std::string(rest) : std::string("1");
}

std::string_view file_name_of(std::string_view prefix) {
    const auto cut = prefix.rfind('/');
    return cut == std::string_view::npos ? prefix : prefix.substr(cut + 1);
}

std::string_view folder_of(std::string_view prefix) {
    const auto cut = prefix.rfind('/');
    return cut == std::string_view::npos ? std::string_view() : prefix.substr(0, cut);
}

std::string four_digits(std::int64_t number) {
    char text[32];
    // The width counts the sign, so -5 becomes "-005"; 12345 is longer than four digits and stays
    // whole.
    std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(number));
    return text;
}

bool item_is_pinned(const Json& item) {
    return get_bool(item, "z_pinned", false);
}

void set_custom_z(Json& item, int z) {
    item["custom_z"] = z;
}

std::string packaged_path(std::string_view relative) {
    return Paths::make_stored(Folder::Data, relative);
}

}  // namespace pt
