#pragma once

// The fixed tables of the editing screen: which piece types each sub-tab offers, where a
// restored item is filed, which types mirror, and the main tabs with their sub-tab keys.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pt {

struct PopupOptionList {
    std::string_view key;
    std::vector<std::string_view> types;
};

struct MainTab {
    std::string_view name;         // "Body": also the strip's button name
    std::string_view row;          // "SubTabs_Body"
    std::string_view default_key;  // "Skin"
    std::string_view default_button;
};

struct CustomiserTables {
    // Sub-tab key to the piece types its add popup offers, in the order a type lookup walks.
    static const std::vector<PopupOptionList>& popup_options();
    // The types of one key; null for a key without cards ("Skin", "Character", ...).
    static const std::vector<std::string_view>* options_for(std::string_view key);
    // The sub-tab key of a piece type: the popup table, then older types, else "Upper".
    static std::string sub_category_for(std::string_view base_type);
    // The counterpart of a left or right piece type; none for a type without one.
    static std::optional<std::string_view> mirror_of(std::string_view base_type);
    static bool is_eye_part(std::string_view base_type);
    // Grid tabs (Body .. Special) and Other, in strip order.
    static const std::vector<MainTab>& main_tabs();
    static const MainTab* main_tab(std::string_view name);
    // Sub-tab button name to its key for the grid tabs ("Torso" -> "Upper").
    static const std::vector<std::pair<std::string_view, std::string_view>>& subtab_buttons(
        std::string_view row);

    static constexpr std::array<std::string_view, 2> LOCKED_SUBTABS = {"SubTabs_Special/Pets",
                                                                       "SubTabs_Poses/Animated"};
    static constexpr int SUBTAB_SLOTS = 4;
    static constexpr std::string_view SUBTAB_EMPTY = "Textures/mainui/sub/subempty.png";
};

// The digits ending the last path component of an art prefix once a final "_r" or "_l" is
// dropped, leading zeros kept ("eb0002" -> "0002"); "" when it ends in no digit.
std::string prefix_number(std::string_view prefix);

// The number after the last "_" of a unique id, saturated at the largest int64; none when the
// id has no "_" or the rest is not all digits.
std::optional<long long> uid_instance_number(std::string_view uid);

}  // namespace pt
