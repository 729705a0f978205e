#pragma once

#include "engine/resources/json.hpp"
#include "game/character/rule_hooks.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace pt {

// Legacy piece-type names and their current names.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 18> LEGACY_TYPE_RENAMES =
    {{
        {"ArmL", "Arm Left"},
        {"ArmR", "Arm Right"},
        {"HandL", "Hand Left"},
        {"HandR", "Hand Right"},
        {"FootL", "Foot Left"},
        {"FootR", "Foot Right"},
        {"ShoulderL", "Shoulder Left"},
        {"ShoulderR", "Shoulder Right"},
        {"ThighL", "Thigh Left"},
        {"ThighR", "Thigh Right"},
        {"EarR", "Ear Right"},
        {"Ear Accessory L", "Ear Accessory Left"},
        {"Ear Accessory R", "Ear Accessory Right"},
        {"ShoulderAccR", "Shoulder Accessory Right"},
        {"ArmAccR", "Arm Accessory Right"},
        {"Hand Accessory", "Hand Accessory Left"},
        {"Body Paint", "Body Paint Left"},
        {"Foot Accessory", "Foot Accessory Right"},
    }};

// Keys whose string values are the player's own text and are never renamed (also with
// "profile_" in front).
inline constexpr std::array<std::string_view, 12> LEGACY_SKIP_KEYS = {
    "name",        "char_name", "creator", "bio",  "likes",    "dislikes",
    "personality", "pronouns",  "gender",  "text", "birthday", "age"};

// Art prefixes that were renumbered: old prefix, new prefix.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 1> ASSET_RENUMBERS = {{
    {"sprites/character/pants/p0002", "sprites/character/pants/p0003"},
}};

enum class WingHalves { Left, Right, Both };

// Legacy wing number to the halves it becomes; numbers not listed give both.
inline constexpr std::array<std::pair<int, WingHalves>, 12> WING_SPLIT_SIDES = {{
    {1, WingHalves::Left},
    {2, WingHalves::Right},
    {3, WingHalves::Left},
    {4, WingHalves::Right},
    {5, WingHalves::Both},
    {6, WingHalves::Both},
    {7, WingHalves::Both},
    {8, WingHalves::Both},
    {9, WingHalves::Right},
    {10, WingHalves::Left},
    {11, WingHalves::Left},
    {12, WingHalves::Both},
}};

// The one-time and every-read repairs that carry stored records forward. Each step edits the
// record in place, never fails and passes over entries of `items` that are not maps.
class RecordMigration {
public:
    static std::string migrated_name(std::string_view name);
    // Renames legacy piece-type names in string values and keys at any depth.
    static Json& migrate_legacy_names(Json& data);
    static bool is_free_text_key(std::string_view key);

    static void migrate_anchor_offsets(Json& data);
    static void migrate_foot_accessory_split(Json& data, const RecordRuleHooks& hooks);
    static void normalise_foot_accessory_home(Json& data);

    static std::string renumbered_prefix(std::string_view text);
    static void _remap_prefixes(Json& data);
    static void migrate_asset_numbers(Json& data);

    static void dedupe_item_ids(Json& data);
    // "<type>_<n>" with the lowest n from 1 that no element of `items` holds as its id.
    static std::string free_item_id(const Json& items, const std::string& type);
    static void normalise_flip_encoding(Json& data);

    static WingHalves wing_split_sides(long long number);
    static void migrate_wing_split(Json& data);
    static void migrate_armacc_split(Json& data, const RecordRuleHooks& hooks);
    static void migrate_thacc_split(Json& data, const RecordRuleHooks& hooks);

    static void heal_pose_z(Json& data);
};

}  // namespace pt
