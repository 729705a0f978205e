/*
 * Turns a category, a page number, the premade table and the saved presets into plain card
 * descriptions, with the texts and file names that go with them. preset_cards picks keys by table
 * position and titles them with premade_title, or cuts one page out of the custom presets. A
 * picture's key is built from a preset's id and time stamp, then hashed into its file name. No
 * state is kept between calls; the name lists on disk go through CollectionFile.
 */
#include "game/collections/preset_listing.hpp"

#include <algorithm>
#include <cctype>

#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/collection_file.hpp"
#include "game/customiser/profile_codes.hpp"

namespace pt {

namespace {

// Positions count from 1, and one past the end of the table is skipped, so a short table gives a
// shorter list: with 5 keys, positions 1, 2, 3, 9, 10 yield three.
std::vector<std::string> at_positions(const std::vector<std::string>& keys,
                                      std::initializer_list<std::size_t> positions) {
    std::vector<std::string> out;
    for (std::size_t p : positions)
        if (p >= 1 && p <= keys.size()) out.push_back(keys[p - 1]);
    return out;
}

// Favourites files are a handful of names; anything much larger is not one.
constexpr std::size_t NAME_LIST_CAP = 1 << 20;

}  // namespace

std::vector<std::string> mascot_keys(const std::vector<std::string>& table_keys) {
    return at_positions(table_keys, {1, 2, 3, 9, 10});
}

std::vector<std::string> creator_keys(const std::vector<std::string>& table_keys) {
    return at_positions(table_keys, {4, 5, 6, 7, 8});
}

// "Preset_Pipa_2" has underscores at 6 and 11, so 11 - 6 - 1 = 4 characters from 7 are taken; a
// key without an underscore gives an empty title.
std::string premade_title(std::string_view key) {
    const std::size_t first = key.find('_');
    if (first == std::string_view::npos) return {};
    const std::size_t second = key.find('_', first + 1);
    std::string title(key.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    for (char& c : title) c = char(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

// 9 presets give 8 / 9 + 1 = 1 page and 10 give 2; zero counts as one page, which keeps the upper
// bound of the clamp in preset_cards from falling below 0.
int custom_preset_pages(int presets) {
    return presets <= 0 ? 1 : (presets - 1) / CUSTOM_PRESETS_PER_PAGE + 1;
}

std::vector<PresetCard> preset_cards(std::string_view category, int page,
                                     const std::vector<std::string>& table_keys,
                                     const Json& custom_presets) {
    std::vector<PresetCard> cards(PRESET_CARDS, PresetCard{"blank", "", ""});
    if (category == "Custom") {
        cards[0] = {"create", "", CREATE_NEW_TITLE};
        const int count = custom_presets.is_array() ? int(custom_presets.size()) : 0;
        page = std::clamp(page, 0, custom_preset_pages(count) - 1);
        for (int i = 1; i < PRESET_CARDS; ++i) {
            // Card 0 is the create card on each custom page, so presets start at card 1: page 1
            // begins at index 9, and with 12 presets it fills cards 1 to 3.
            const int at = page * CUSTOM_PRESETS_PER_PAGE + i - 1;
            if (at >= count) break;
            const Json& entry = custom_presets[std::size_t(at)];
            cards[std::size_t(i)] = {"custom", get_string(entry, "id"), get_string(entry, "name")};
        }
        return cards;
    }
    std::vector<std::string> list;
    if (category == "Mascots") {
        list = mascot_keys(table_keys);
    } else if (category == "Creators") {
        list = creator_keys(table_keys);
    } else if (category == "All") {
        list = mascot_keys(table_keys);
        for (auto& key : creator_keys(table_keys)) list.push_back(std::move(key));
    }
    for (std::size_t i = 0; i < list.size() && i < cards.size(); ++i)
        cards[i] = {"mascot", list[i], premade_title(list[i])};
    return cards;
}

bool preset_can_page_on(std::string_view category, int page, int presets) {
    return category == "Custom" && (page + 1) * CUSTOM_PRESETS_PER_PAGE < presets;
}

std::string custom_preset_name(std::string_view typed, int presets) {
    std::string name = ProfileText::trimmed(typed);
    return name.empty() ? "Preset " + std::to_string(presets + 1) : name;
}

std::string custom_preset_key_prefix(std::string_view id) {
    return "cp:" + std::string(id) + "@";
}

// The stamp is part of the key, so a preset with a new stamp no longer matches the picture drawn
// for its old one.
std::string custom_preset_snap_key(const Json& entry) {
    std::int64_t stamp = 0;
    if (find_member(entry, "updated"))
        stamp = get_int(entry, "updated", std::int64_t{0});
    else
        stamp = get_int(entry, "created", std::int64_t{0});
    return custom_preset_key_prefix(get_string(entry, "id")) + std::to_string(stamp);
}

// Picture file names come from this value, so a change here would leave the stored pictures
// unfound. The unsigned product wraps modulo 2^32, as the hash needs.
std::uint32_t fnv1a32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::filesystem::path preset_snap_path(const std::filesystem::path& user_root,
                                       std::string_view key) {
    return user_root / "preset_pictures" / (std::to_string(fnv1a32(key)) + ".png");
}

std::vector<std::string> read_name_list(const std::filesystem::path& file) {
    std::vector<std::string> names;
    // Turns away a file that cannot be read within the cap before CollectionFile gets to parse it;
    // a missing file goes on to CollectionFile.
    if (Files::exists(file) && !Files::read(file, NAME_LIST_CAP)) return names;
    CollectionFile list(file, CollectionFile::Shape::List, JsonStyle::Compact);
    for (const Json& entry : list.read())
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    return names;
}

bool write_name_list(const std::filesystem::path& file, const std::vector<std::string>& names) {
    CollectionFile list(file, CollectionFile::Shape::List, JsonStyle::Compact);
    (void)list.read();  // an unusable file is kept as ".bad" by the save
    Json out = Json::array();
    for (const std::string& name : names) out.push_back(name);
    return list.save(out);
}

bool toggle_name(std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) {
        names.erase(it);
        return false;
    }
    names.push_back(name);
    return true;
}

}  // namespace pt
