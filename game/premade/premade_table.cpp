/*
 * Holds character records read from a JSON file and answers lookups by key, by place and by
 * browser group. load() reads the file and hands it to the constructor, which stores each accepted
 * entry twice: the record under its key, and the key in a list that keeps the order of reading.
 * Places, starter slots and groups are all worked out from that list, so an entry that is left out
 * moves the later ones up by one place.
 */
#include "game/premade/premade_table.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/json_file.hpp"
#include "engine/resources/json_value.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace pt {

namespace {

// Places in the table (1-based) of each browser group, in the order the browser lists them.
constexpr std::array<std::size_t, 5> MASCOT_PLACES = {1, 2, 3, 9, 10};
// Together with the list above, each place from 1 to 10 occurs exactly once, so "All" repeats no
// character.
constexpr std::array<std::size_t, 5> CREATOR_PLACES = {4, 5, 6, 7, 8};

const PremadeTable* g_instance = nullptr;

bool is_alnum(char c) {
    // The cast matters because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

PremadeTable::PremadeTable(const Json& table) {
    if (!table.is_object()) return;
    for (const auto& [key, value] : table.items()) {
        if (!is_premade_key(key) || !value.is_object()) {
            Log::errorf("Premade table entry '%s' is not a premade character; left out",
                        key.c_str());
            continue;
        }
        _records[key] = value;
        _keys.push_back(key);
    }
}

PremadeTable PremadeTable::load(const std::filesystem::path& data_root) {
    std::optional<Json> table = read_json_file(data_root / std::filesystem::path(TABLE_PATH));
    if (!table || !table->is_object()) {
        Log::errorf("Premade character table %s could not be read",
                    std::string(TABLE_PATH).c_str());
        return PremadeTable();
    }
    return PremadeTable(*table);
}

const PremadeTable* PremadeTable::instance() {
    return g_instance;
}

// Keeps only the pointer: the table must outlive its use through instance(), and nullptr clears
// it.
void PremadeTable::set_instance(const PremadeTable* table) {
    g_instance = table;
}

bool PremadeTable::contains(std::string_view key) const {
    return find(key) != nullptr;
}

const Json* PremadeTable::find(std::string_view key) const {
    return find_member(_records, key);
}

std::optional<std::size_t> PremadeTable::position(std::string_view key) const {
    const auto it = std::find(_keys.begin(), _keys.end(), key);
    if (it == _keys.end()) return std::nullopt;
    return static_cast<std::size_t>(it - _keys.begin()) + 1;
}

std::vector<std::string> PremadeTable::starter_slots() const {
    const std::size_t count = std::min(STARTER_COUNT, _keys.size());
    return {_keys.begin(), _keys.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::vector<std::string> PremadeTable::group_keys(std::string_view group) const {
    std::vector<std::string> out;
    auto add = [&](const auto& places) {
        for (std::size_t place : places) {
            // A short table simply lists fewer cards: with 8 keys, "Mascots" gives places 1, 2 and
            // 3.
            if (place <= _keys.size()) out.push_back(_keys[place - 1]);
        }
    };
    if (group == GROUP_MASCOTS || group == GROUP_ALL) add(MASCOT_PLACES);
    if (group == GROUP_CREATORS || group == GROUP_ALL) add(CREATOR_PLACES);
    return out;
}

std::string PremadeTable::card_title(std::string_view key) {
    if (key.starts_with(KEY_PREFIX)) key.remove_prefix(KEY_PREFIX.size());
    std::string title(key);
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

bool PremadeTable::is_premade_key(std::string_view key) {
    // The bare prefix has to be refused here, since all_of is true for an empty range.
    if (!key.starts_with(KEY_PREFIX) || key.size() == KEY_PREFIX.size()) return false;
    key.remove_prefix(KEY_PREFIX.size());
    return std::all_of(key.begin(), key.end(), is_alnum);
}

}  // namespace pt
