#pragma once

#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/record_rules.hpp"
#include "game/character/rule_hooks.hpp"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace pt::testing {

// Art that exists only where a test says so, and layer numbers from `custom_z` or a small
// table of piece-type defaults.
class RuleFixture {
public:
    std::set<std::string> art;
    std::map<std::string, int, std::less<>> default_z;
    std::map<std::string, EssentialPiece, std::less<>> essentials;

    // Both test files of an art prefix exist from now on.
    void add_art(std::string_view prefix) { art.insert(std::string(prefix) + "_c1.png"); }
    void add_art(std::initializer_list<std::string_view> prefixes) {
        for (std::string_view prefix : prefixes) add_art(prefix);
    }

    RecordRuleHooks hooks() const {
        RecordRuleHooks h;
        h.art_exists = [this](const std::string& path) { return art.contains(path); };
        h.effective_z = [this](const Json& item) {
            if (auto z = item_custom_z(item)) return *z;
            auto it = default_z.find(item_base_type(item));
            return it == default_z.end() ? 0 : it->second;
        };
        h.essential_piece = [this](std::string_view type) -> std::optional<EssentialPiece> {
            auto it = essentials.find(type);
            if (it == essentials.end()) return std::nullopt;
            return it->second;
        };
        return h;
    }
};

inline Json item(std::string_view uid, std::string_view type, Json extra = Json::object()) {
    Json made = {{"unique_id", uid}, {"base_type", type}};
    for (auto it = extra.begin(); it != extra.end(); ++it) made[it.key()] = it.value();
    return made;
}

// The first item of the record with this unique id; null when there is none.
inline const Json& find_item(const Json& record, std::string_view uid) {
    static const Json none;
    for (const Json& entry : get_array(record, "items")) {
        if (entry.is_object() && get_string(entry, "unique_id") == uid) return entry;
    }
    return none;
}

inline int z_of(const Json& record, std::string_view uid) {
    return get_int(find_item(record, uid), "custom_z", -1);
}

}  // namespace pt::testing
