#pragma once

#include "engine/resources/json.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// The ten ready-made characters, read once at start from the packaged data folder and never
// changed. The order of the file is the table order: the first eight fill slots 1 to 8, and the
// preset browser groups the records by their place in it.
class PremadeTable {
public:
    static constexpr std::string_view TABLE_PATH = "data/premade_characters.json";
    static constexpr std::string_view KEY_PREFIX = "Preset_";
    static constexpr std::size_t STARTER_COUNT = 8;

    // The browser's groups; "All" is the Mascots followed by the Creators.
    static constexpr std::string_view GROUP_MASCOTS = "Mascots";
    static constexpr std::string_view GROUP_CREATORS = "Creators";
    static constexpr std::string_view GROUP_ALL = "All";

    PremadeTable() = default;
    // Keeps the entries of `table` that are records under a premade key, in their order; every
    // other entry is an error line and is left out.
    explicit PremadeTable(const Json& table);

    // The table of the data folder; an empty table (with an error line) when the file is
    // missing or is not a JSON object.
    static PremadeTable load(const std::filesystem::path& data_root);

    // The program's one table (set by main); nullptr when none is set.
    static const PremadeTable* instance();
    static void set_instance(const PremadeTable* table);

    // Premade key to record, in table order: what GameManagerSetup::premade_presets takes.
    const Json& records() const { return _records; }
    const std::vector<std::string>& keys() const { return _keys; }
    std::size_t size() const { return _keys.size(); }
    bool contains(std::string_view key) const;
    // The record under a key; nullptr when the table has none.
    const Json* find(std::string_view key) const;
    // 1-based place in the table; nothing for a key the table lacks.
    std::optional<std::size_t> position(std::string_view key) const;

    // The starter characters' keys, slot 1 first: the first eight keys in table order.
    std::vector<std::string> starter_slots() const;

    // The keys a browser group lists, in the browser's order: "Mascots" holds the 1st, 2nd,
    // 3rd, 9th and 10th records, "Creators" the 4th to 8th, "All" both; any other name none.
    std::vector<std::string> group_keys(std::string_view group) const;
    // A card's title: the key's part after "Preset_", in capitals.
    static std::string card_title(std::string_view key);
    // Whether a text is a premade key: "Preset_" and a name of letters and digits.
    static bool is_premade_key(std::string_view key);

private:
    Json _records = Json::object();
    std::vector<std::string> _keys;
};

}  // namespace pt
