#pragma once

// What the Presets tab's ten cards show for a category and page, the names and keys of custom
// presets, and the favourites list of premade characters.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/json.hpp"

namespace pt {

inline constexpr int PRESET_CARDS = 10;
inline constexpr int CUSTOM_PRESETS_PER_PAGE = 9;
inline constexpr const char* CREATE_NEW_TITLE = "CREATE NEW";
inline constexpr const char* PRESET_FAV_PATH = "preset_favorites.save";
inline constexpr const char* NOTICE_COLLECTION_SAVE_FAILED = "Couldn't save - storage may be full";

struct PresetCard {
    std::string role;     // "mascot", "create", "custom" or "blank"
    std::string payload;  // the premade key, the custom preset's id, or ""
    std::string title;
    bool operator==(const PresetCard&) const = default;
};

// Premade keys by table position from 1: mascots 1, 2, 3, 9, 10; creators 4 to 8.
std::vector<std::string> mascot_keys(const std::vector<std::string>& table_keys);
std::vector<std::string> creator_keys(const std::vector<std::string>& table_keys);
// "Preset_Pipa" -> "PIPA": the part between the first and the second underscore, capitals.
std::string premade_title(std::string_view key);

// Custom-preset pages: max(1, ceil(presets / 9)).
int custom_preset_pages(int presets);
// The ten cards of a category ("All", "Mascots", "Creators", "Custom"; any other is blank).
std::vector<PresetCard> preset_cards(std::string_view category, int page,
                                     const std::vector<std::string>& table_keys,
                                     const Json& custom_presets);
// Whether the next-page button moves: only in "Custom", while (page + 1) x 9 < presets.
bool preset_can_page_on(std::string_view category, int page, int presets);
// The typed name trimmed, or "Preset <presets + 1>".
std::string custom_preset_name(std::string_view typed, int presets);

// The picture key of a custom preset: "cp:<id>@<updated, else created, else 0>".
std::string custom_preset_snap_key(const Json& entry);
// The prefix shared by every key of one preset: "cp:<id>@".
std::string custom_preset_key_prefix(std::string_view id);
// 32-bit FNV-1a of the text.
std::uint32_t fnv1a32(std::string_view text);
// "preset_pictures/<hash>.png" under the per-user root.
std::filesystem::path preset_snap_path(const std::filesystem::path& user_root,
                                       std::string_view key);

// A favourites file (a compact list of texts): its text entries, in order. A missing file, one
// that is not a list, too large or too deep gives an empty list.
std::vector<std::string> read_name_list(const std::filesystem::path& file);
// Writes the list whole, atomically and compactly; an unreadable file it replaces is kept as
// ".bad" first. False when nothing was written.
bool write_name_list(const std::filesystem::path& file, const std::vector<std::string>& names);
// Adds the name when absent, else removes it; answers whether it is in the list now.
bool toggle_name(std::vector<std::string>& names, const std::string& name);

}  // namespace pt
