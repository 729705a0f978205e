/*
 * Holds the editing screen's lookup tables and two small parsers for numbers inside names and ids.
 * The tables are static and constant, so the references, pointers and views handed out stay valid
 * for the rest of the run and must not be freed. Lookups are linear searches by exact,
 * case-sensitive text. The keys tie the tables together: a main tab names its row, the row lists
 * buttons with their keys, and a key selects the piece types to offer. A changed spelling
 * therefore has to be changed in each table that uses it.
 */
#include "game/customiser/customiser_tables.hpp"

#include <limits>

namespace pt {

// Built on the first call and shared afterwards. List order matters to sub_category_for, which
// takes the first match: a type entered under two keys would be filed under the earlier one.
const std::vector<PopupOptionList>& CustomiserTables::popup_options() {
    static const std::vector<PopupOptionList> table = {
        {"Top_Accessory",
         {"Torso Accessory", "Neck Accessory", "Arm Accessory Left", "Arm Accessory Right",
          "Shoulder Accessory Left", "Shoulder Accessory Right", "Hand Accessory Left",
          "Hand Accessory Right", "Cape", "Wing Left", "Wing Right"}},
        {"Arms",
         {"Sleeves", "Upper Sleeve Left", "Upper Sleeve Right", "Lower Sleeve Left",
          "Lower Sleeve Right", "Glove Left", "Glove Right"}},
        {"Hair",
         {"Front Hair", "Rear Hair", "Back Hair", "Side Hair", "Side Hair Back", "Ponytail",
          "Ponytail Back", "Ahoge"}},
        {"Limbs",
         {"Shoulder Right", "Shoulder Left", "Arm Right", "Arm Left", "Hand Right", "Hand Left",
          "Thigh Right", "Thigh Left", "Foot Right", "Foot Left", "Torso", "Head"}},
        {"Upper", {"Shirt", "Jacket"}},
        {"Accessibility", {"Chair", "Wheel", "Aid"}},
        {"Body_Accessory", {"Skin Accessory", "Body Mod"}},
        {"Face",
         {"Eyeshape Left", "Eyeshape Right", "Iris Left", "Iris Right", "Pupil Left", "Pupil Right",
          "Highlight Left", "Highlight Right", "Eyebrow Left", "Eyebrow Right", "Mouth", "Nose"}},
        {"Ear", {"Ear", "Ear Right", "Ear Accessory Left", "Ear Accessory Right"}},
        {"Foot", {"Shoe Left", "Shoe Right", "Sock Left", "Sock Right"}},
        {"Pants", {"Pants", "Pant Right", "Pant Left", "Skirt"}},
        {"Bottom_Accessory",
         {"Foot Accessory Right", "Foot Accessory Left", "Thigh Accessory Left",
          "Thigh Accessory Right", "Belt", "Tail"}},
        {"Props", {"Props"}},
        {"Effects", {"Effects"}},
        {"Pets", {"Pets"}},
        {"Head_Accessory", {"Head Accessory", "Face Accessory", "Makeup", "Emotes"}},
    };
    return table;
}

// Null means the key has no list at all, which differs from a short list: "Props" gives a list of
// one type, "Skin" gives null.
const std::vector<std::string_view>* CustomiserTables::options_for(std::string_view key) {
    for (const auto& list : popup_options())
        if (list.key == key) return &list.types;
    return nullptr;
}

// Works backwards from a type to its key. "Glove Left" is found under "Arms" in the popup table,
// and "Blush" only in the older types, giving "Head_Accessory".
std::string CustomiserTables::sub_category_for(std::string_view base_type) {
    for (const auto& list : popup_options())
        for (auto type : list.types)
            if (type == base_type) return std::string(list.key);
    // Older stand-alone types that no popup offers any more.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> legacy = {{
        {"UpSleeve Left", "Arms"},
        {"UpSleeve Right", "Arms"},
        {"Sleeve Left", "Arms"},
        {"Sleeve Right", "Arms"},
        {"Blush", "Head_Accessory"},
    }};
    for (auto [type, key] : legacy)
        if (type == base_type) return std::string(key);
    // Unknown and empty types land here too, so a caller cannot tell them from a real "Upper" type
    // such as "Shirt".
    return "Upper";
}

// Pairs are listed one by one, not worked out from the words Left and Right, so a type has a
// counterpart here only through an entry. "Mouth" gives none.
std::optional<std::string_view> CustomiserTables::mirror_of(std::string_view base_type) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 18> pairs = {{
        {"Eyeshape Left", "Eyeshape Right"},
        {"Iris Left", "Iris Right"},
        {"Pupil Left", "Pupil Right"},
        {"Eyebrow Left", "Eyebrow Right"},
        {"Highlight Left", "Highlight Right"},
        {"Shoe Left", "Shoe Right"},
        {"Ear Accessory Left", "Ear Accessory Right"},
        {"Thigh Accessory Left", "Thigh Accessory Right"},
        {"Arm Accessory Left", "Arm Accessory Right"},
        {"Shoulder Accessory Left", "Shoulder Accessory Right"},
        {"Hand Accessory Left", "Hand Accessory Right"},
        {"Foot Accessory Right", "Foot Accessory Left"},
        {"UpSleeve Left", "UpSleeve Right"},
        {"Sleeve Left", "Sleeve Right"},
        {"Sock Left", "Sock Right"},
        {"Glove Left", "Glove Right"},
        {"Upper Sleeve Left", "Upper Sleeve Right"},
        {"Lower Sleeve Left", "Lower Sleeve Right"},
    }};
    // Each pair is tested from both ends, so one entry serves both directions and the order inside
    // it does not matter: "Iris Left" gives "Iris Right" and the reverse.
    for (auto [a, b] : pairs) {
        if (a == base_type) return b;
        if (b == base_type) return a;
    }
    return std::nullopt;
}

// Eyebrows do not count as eye parts here, although they share the "Face" key with these types.
bool CustomiserTables::is_eye_part(std::string_view base_type) {
    static constexpr std::array<std::string_view, 8> eyes = {
        "Eyeshape Left", "Eyeshape Right", "Iris Left",      "Iris Right",
        "Pupil Left",    "Pupil Right",    "Highlight Left", "Highlight Right"};
    for (auto t : eyes)
        if (t == base_type) return true;
    return false;
}

// The default button must be a button name in the tab's row, and the default key the one paired
// with it. They differ for "Top", whose button "Torso" stands for the key "Upper".
const std::vector<MainTab>& CustomiserTables::main_tabs() {
    static const std::vector<MainTab> tabs = {
        {"Body", "SubTabs_Body", "Skin", "Skin"},
        {"Head", "SubTabs_Head", "Hair", "Hair"},
        {"Top", "SubTabs_Top", "Upper", "Torso"},
        {"Bottom", "SubTabs_Bottom", "Pants", "Pants"},
        {"Special", "SubTabs_Special", "Props", "Props"},
        {"Other", "SubTabs_Other", "Character", "Character"},
    };
    return tabs;
}

// Null for strip tabs without an entry, such as "Poses" or "Import", so test the result before
// use.
const MainTab* CustomiserTables::main_tab(std::string_view name) {
    for (const auto& tab : main_tabs())
        if (tab.name == name) return &tab;
    return nullptr;
}

// Takes the row name, "SubTabs_Body", not the tab name "Body". An unknown row gives an empty list,
// so callers can loop over the result without a test.
const std::vector<std::pair<std::string_view, std::string_view>>& CustomiserTables::subtab_buttons(
    std::string_view row) {
    using Row = std::vector<std::pair<std::string_view, std::string_view>>;
    static const Row body = {{"Skin", "Skin"},
                             {"Limbs", "Limbs"},
                             {"Accessibility", "Accessibility"},
                             {"Body_Accessory", "Body_Accessory"}};
    static const Row head = {
        {"Hair", "Hair"}, {"Face", "Face"}, {"Ear", "Ear"}, {"Head_Accessory", "Head_Accessory"}};
    static const Row top = {
        {"Torso", "Upper"}, {"Arms", "Arms"}, {"Top_Accessory", "Top_Accessory"}};
    static const Row bottom = {
        {"Pants", "Pants"}, {"Foot", "Foot"}, {"Bottom_Accessory", "Bottom_Accessory"}};
    static const Row special = {{"Props", "Props"}, {"Effects", "Effects"}, {"Pets", "Pets"}};
    // "Character" and "Profile" share one key, so a key alone does not tell which button was
    // pressed.
    static const Row other = {
        {"Character", "Character"}, {"Sheet", "Sheet"}, {"Profile", "Character"}};
    static const Row none;
    if (row == "SubTabs_Body") return body;
    if (row == "SubTabs_Head") return head;
    if (row == "SubTabs_Top") return top;
    if (row == "SubTabs_Bottom") return bottom;
    if (row == "SubTabs_Special") return special;
    if (row == "SubTabs_Other") return other;
    return none;
}

// Compares plain ASCII, so it does not depend on the locale and takes negative char values, which
// std::isdigit does not allow.
static bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// For "art/eb0002_l" the last component is "eb0002_l", dropping the side leaves "eb0002", and
// walking back over the digits stops at index 2, giving "0002". The result is text because a
// number would lose the leading zeros.
std::string prefix_number(std::string_view prefix) {
    auto slash = prefix.find_last_of('/');
    std::string_view last = slash == std::string_view::npos ? prefix : prefix.substr(slash + 1);
    // At most one side ending is dropped. A component that is just "_r" becomes empty, and the
    // result is then "".
    if (last.size() >= 2 && (last.ends_with("_r") || last.ends_with("_l"))) last.remove_suffix(2);
    std::size_t start = last.size();
    while (start > 0 && is_digit(last[start - 1])) --start;
    return std::string(last.substr(start));
}

// "shirt_12" gives 12. "shirt" and "shirt_" give none, and so does "shirt_-5", since a sign is not
// a digit; a returned value is therefore never negative.
std::optional<long long> uid_instance_number(std::string_view uid) {
    auto under = uid.find_last_of('_');
    if (under == std::string_view::npos) return std::nullopt;
    std::string_view digits = uid.substr(under + 1);
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    constexpr long long top = std::numeric_limits<long long>::max();
    for (char c : digits) {
        if (!is_digit(c)) return std::nullopt;
        int d = c - '0';
        // The test comes before the multiplication, because signed overflow is undefined. With d =
        // 7 the limit is 922337203685477580: that value still gives exactly the maximum, and one
        // more is held at it. Once there the value stays there, while the loop goes on and still
        // rejects a later non-digit.
        value = value > (top - d) / 10 ? top : value * 10 + d;
    }
    return value;
}

}  // namespace pt
