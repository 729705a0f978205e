#pragma once

#include "engine/resources/json.hpp"
#include "game/character/rule_hooks.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace pt {

// A marker type and the piece types it owns, in order.
struct GarmentOwnership {
    std::string_view marker;
    std::array<std::string_view, 5> pieces;
    std::size_t count;

    std::span<const std::string_view> owned() const { return {pieces.data(), count}; }
};

using PieceSuffix = std::pair<std::string_view, std::string_view>;
using PieceOffset = std::pair<std::string_view, int>;

inline constexpr std::array<std::string_view, 3> PANTS_COMPOSITE_TYPES = {"Pants", "Pant Right",
                                                                          "Pant Left"};
inline constexpr std::array<std::string_view, 5> SLEEVES_COMPOSITE_TYPES = {
    "Sleeves", "Upper Sleeve Left", "Upper Sleeve Right", "Lower Sleeve Left",
    "Lower Sleeve Right"};
inline constexpr std::array<std::string_view, 2> SOCKS_COMPOSITE_TYPES = {"Sock Left",
                                                                          "Sock Right"};
inline constexpr std::array<std::string_view, 2> GLOVES_COMPOSITE_TYPES = {"Glove Left",
                                                                           "Glove Right"};

inline constexpr std::array<GarmentOwnership, 3> PANTS_OWNERSHIP = {{
    {"Pants", {"Pant Belt", "Upper Pant L", "Upper Pant R", "Pant L", "Pant R"}, 5},
    {"Pant Right", {"Upper Pant R", "Pant R"}, 2},
    {"Pant Left", {"Upper Pant L", "Pant L"}, 2},
}};
inline constexpr std::array<GarmentOwnership, 5> SLEEVES_OWNERSHIP = {{
    {"Sleeves", {"UpSleeve Left", "UpSleeve Right", "Sleeve Left", "Sleeve Right"}, 4},
    {"Upper Sleeve Left", {"UpSleeve Left"}, 1},
    {"Upper Sleeve Right", {"UpSleeve Right"}, 1},
    {"Lower Sleeve Left", {"Sleeve Left"}, 1},
    {"Lower Sleeve Right", {"Sleeve Right"}, 1},
}};
inline constexpr std::array<GarmentOwnership, 2> SOCKS_OWNERSHIP = {{
    {"Sock Left", {"UpSock Left", "LoSock Left"}, 2},
    {"Sock Right", {"UpSock Right", "LoSock Right"}, 2},
}};
inline constexpr std::array<GarmentOwnership, 2> GLOVES_OWNERSHIP = {{
    {"Glove Left", {"Glove Hand Left", "Glove Arm Left", "Glove Shoulder Left"}, 3},
    {"Glove Right", {"Glove Hand Right", "Glove Arm Right", "Glove Shoulder Right"}, 3},
}};

inline constexpr std::array<PieceSuffix, 5> PANTS_PIECE_SUFFIX = {{{"Upper Pant R", "_upperr"},
                                                                   {"Pant R", "_pantr"},
                                                                   {"Pant Belt", "_belt"},
                                                                   {"Upper Pant L", "_upperl"},
                                                                   {"Pant L", "_pantl"}}};
inline constexpr std::array<PieceOffset, 5> PANTS_PIECE_OFFSET = {
    {{"Upper Pant R", 0}, {"Pant R", 1}, {"Pant Belt", 2}, {"Upper Pant L", 3}, {"Pant L", 4}}};
inline constexpr std::array<PieceSuffix, 4> SLEEVES_PIECE_SUFFIX = {{{"UpSleeve Right", "_usr"},
                                                                     {"Sleeve Right", "_slr"},
                                                                     {"UpSleeve Left", "_usl"},
                                                                     {"Sleeve Left", "_sll"}}};
inline constexpr std::array<PieceOffset, 4> SLEEVES_PIECE_OFFSET = {
    {{"UpSleeve Right", 0}, {"Sleeve Right", 1}, {"UpSleeve Left", 2}, {"Sleeve Left", 3}}};
inline constexpr std::array<PieceSuffix, 4> SOCKS_PIECE_SUFFIX = {{{"UpSock Right", "_uskr"},
                                                                   {"LoSock Right", "_sockr"},
                                                                   {"UpSock Left", "_uskl"},
                                                                   {"LoSock Left", "_sockl"}}};
inline constexpr std::array<PieceOffset, 4> SOCKS_PIECE_OFFSET = {
    {{"UpSock Right", 0}, {"LoSock Right", 1}, {"UpSock Left", 2}, {"LoSock Left", 3}}};
// The hand pieces' "_hand" is resolved to the hand variant that fits the worn hand.
inline constexpr std::array<PieceSuffix, 6> GLOVES_PIECE_SUFFIX = {
    {{"Glove Shoulder Left", "_shoulder"},
     {"Glove Arm Left", "_arm"},
     {"Glove Hand Left", "_hand"},
     {"Glove Shoulder Right", "_shoulder"},
     {"Glove Arm Right", "_arm"},
     {"Glove Hand Right", "_hand"}}};
inline constexpr std::array<PieceOffset, 6> GLOVES_PIECE_OFFSET = {{{"Glove Shoulder Left", 0},
                                                                    {"Glove Arm Left", 1},
                                                                    {"Glove Hand Left", 2},
                                                                    {"Glove Shoulder Right", 0},
                                                                    {"Glove Arm Right", 1},
                                                                    {"Glove Hand Right", 2}}};

// The right pieces of a full pair of sleeves sit behind the torso.
inline constexpr std::array<std::string_view, 2> SLEEVES_RIGHT_PIECES = {"UpSleeve Right",
                                                                         "Sleeve Right"};

inline constexpr std::array<std::string_view, 2> LEFT_LEG_LIMBS = {"Thigh Left", "Foot Left"};
inline constexpr std::array<std::string_view, 2> RIGHT_LEG_LIMBS = {"Thigh Right", "Foot Right"};
inline constexpr std::array<std::string_view, 3> LEFT_ARM_LIMBS = {"Shoulder Left", "Arm Left",
                                                                   "Hand Left"};
inline constexpr std::array<std::string_view, 3> RIGHT_ARM_LIMBS = {"Shoulder Right", "Arm Right",
                                                                    "Hand Right"};

// Garment type to the limbs it must stay in front of.
inline constexpr std::array<std::pair<std::string_view, std::span<const std::string_view>>, 20>
    GARMENT_FLOOR_LIMBS = {{
        {"Shoe Left", LEFT_LEG_LIMBS},
        {"Pant L", LEFT_LEG_LIMBS},
        {"Upper Pant L", LEFT_LEG_LIMBS},
        {"UpSock Left", LEFT_LEG_LIMBS},
        {"LoSock Left", LEFT_LEG_LIMBS},
        {"Shoe Right", RIGHT_LEG_LIMBS},
        {"Pant R", RIGHT_LEG_LIMBS},
        {"Upper Pant R", RIGHT_LEG_LIMBS},
        {"UpSock Right", RIGHT_LEG_LIMBS},
        {"LoSock Right", RIGHT_LEG_LIMBS},
        {"UpSleeve Left", LEFT_ARM_LIMBS},
        {"Sleeve Left", LEFT_ARM_LIMBS},
        {"Glove Shoulder Left", LEFT_ARM_LIMBS},
        {"Glove Arm Left", LEFT_ARM_LIMBS},
        {"Glove Hand Left", LEFT_ARM_LIMBS},
        {"UpSleeve Right", RIGHT_ARM_LIMBS},
        {"Sleeve Right", RIGHT_ARM_LIMBS},
        {"Glove Shoulder Right", RIGHT_ARM_LIMBS},
        {"Glove Arm Right", RIGHT_ARM_LIMBS},
        {"Glove Hand Right", RIGHT_ARM_LIMBS},
    }};

inline constexpr std::array<std::string_view, 9> BELT_KEEPS_ABOVE = {
    "Pants",        "Pant Left",    "Pant Right", "Pant L", "Pant R",
    "Upper Pant L", "Upper Pant R", "Pant Belt",  "Skirt"};
inline constexpr std::array<std::string_view, 10> BODY_MOD_KEEPS_ABOVE = {
    "Pants",        "Pant Left",    "Pant Right", "Pant L", "Pant R",
    "Upper Pant L", "Upper Pant R", "Pant Belt",  "Skirt",  "Belt"};
// Item type to the types it stays above.
inline constexpr std::array<std::pair<std::string_view, std::span<const std::string_view>>, 2>
    GARMENT_ABOVE = {{{"Belt", BELT_KEEPS_ABOVE}, {"Body Mod", BODY_MOD_KEEPS_ABOVE}}};

// Multi-piece garments: markers that the player wears, and the pieces generated from them, one
// per leg or arm segment, each at its own layer.
class Garments {
public:
    // Each sync makes, rewrites and removes the pieces of every marker of its family and
    // re-seats markers and pieces. `refresh_colours` also copies the marker's colours onto
    // existing pieces.
    static void sync_pants_pieces(Json& data, const RecordRuleHooks& hooks,
                                  bool refresh_colours = false);
    static void sync_sleeves_pieces(Json& data, const RecordRuleHooks& hooks,
                                    bool refresh_colours = false);
    static void sync_socks_pieces(Json& data, const RecordRuleHooks& hooks,
                                  bool refresh_colours = false);
    static void sync_gloves_pieces(Json& data, const RecordRuleHooks& hooks,
                                   bool refresh_colours = false);
    // The four syncs in their calling order: pants, sleeves, gloves, socks.
    static void sync_all_pieces(Json& data, const RecordRuleHooks& hooks,
                                bool refresh_colours = false);

    // Lifts unpinned garments to their limb floors, and belts and body modifications above
    // the pants.
    static void enforce_garment_floors(Json& data, const RecordRuleHooks& hooks);

    // The hand type that the glove pieces of this marker type follow; 0 when none.
    static int equipped_hand_type(const Json& data, std::string_view marker_type);
    // The hand variant of a glove's art for a hand type ("_hand3"), or "_hand".
    static std::string glove_hand_suffix(const std::string& prefix, int hand_type,
                                         const RecordRuleHooks& hooks);

    static std::string _glove_side_prefix(const std::string& mprefix, std::string_view mtype,
                                          std::string_view piece_type, int hand_t,
                                          const RecordRuleHooks& hooks);
    static std::string _piece_uid_for(std::string_view mtype, std::string_view family_head,
                                      std::string_view piece_type, std::string_view inst);
    static int _limb_floor(const Json& items, std::span<const std::string_view> limbs,
                           const RecordRuleHooks& hooks);
    static int _garment_piece_z(const Json& items, std::string_view piece_type, int derived_z,
                                int order_off, const RecordRuleHooks& hooks);
    static void _copy_pattern_to_piece(Json& piece, const Json& marker);

    // The limbs a garment type stays in front of; empty for other types.
    static std::span<const std::string_view> floor_limbs_of(std::string_view garment_type);
    // Every generated piece type of the four families.
    static bool is_piece_type(std::string_view base_type);
};

}  // namespace pt
