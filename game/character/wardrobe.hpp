/*
 * Fixed tables that sort a character's piece types into the five groups an outfit is cut out by,
 * and pair garment types with the limb whose scale they take. Each group is a constant array, and
 * WARDROBE_PARTS holds spans onto those arrays, so a string added to a list joins its group at
 * once. The lookups at the end run from group name to types, from type to membership, and from
 * garment to limb. The keys are plain text, so spelling matters. Nothing here changes at run time,
 * and there is no set-up order to keep.
 */
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace pt {

// A bare file name with no folder in it, so whoever opens it has to supply the directory. The view
// is onto a string literal, which lives for the whole program, so it can be kept or passed on
// freely.
inline constexpr std::string_view WARDROBE_FILE = "wardrobe.json";
// The per-user folder of outfit pictures, "<id>.png" each.
inline constexpr std::string_view WARDROBE_THUMBS_DIR = "wardrobe_thumbs";
// The shared wardrobe's owner number; any other owner is a slot number.
inline constexpr int SHARED_WARDROBE = 0;

// The array size is written by hand and must follow the list. One too small does not compile, but
// one too large does: the spare places become empty views, and an empty piece type would then
// stand in the table as hair. With 8 there are exactly eight strings. WARDROBE_PARTS needs no edit
// when the list grows, as its span takes the length from the array.
inline constexpr std::array<std::string_view, 8> WARDROBE_HAIR = {
    "Front Hair",     "Rear Hair", "Back Hair",     "Side Hair",
    "Side Hair Back", "Ponytail",  "Ponytail Back", "Ahoge"};
// Five features come as a left and a right string, which gives ten, and the mouth, nose, makeup
// and blush are single, which makes the 14. No face type has a row in GARMENT_FOLLOWS, so bringing
// other limbs gives these pieces no limb scale through that table.
inline constexpr std::array<std::string_view, 14> WARDROBE_FACE = {
    "Eyeshape Left", "Eyeshape Right", "Iris Left",       "Iris Right",   "Pupil Left",
    "Pupil Right",   "Highlight Left", "Highlight Right", "Eyebrow Left", "Eyebrow Right",
    "Mouth",         "Nose",           "Makeup",          "Blush"};
// Similar garments appear under several spellings, and each is a type of its own: "Sleeve Left",
// "UpSleeve Left" and "Upper Sleeve Left" are three entries, not aliases. Being in this list does
// not make a garment follow a limb; that takes a separate row in GARMENT_FOLLOWS. "Pant Left" has
// one and takes the scale of "Thigh Left", while "Upper Sleeve Left" has none. A new garment may
// therefore need an entry in both tables.
inline constexpr std::array<std::string_view, 38> WARDROBE_CLOTHING = {"Shirt",
                                                                       "Jacket",
                                                                       "Dress",
                                                                       "Sleeves",
                                                                       "Upper Sleeve Left",
                                                                       "Upper Sleeve Right",
                                                                       "Lower Sleeve Left",
                                                                       "Lower Sleeve Right",
                                                                       "UpSleeve Right",
                                                                       "UpSleeve Left",
                                                                       "Sleeve Right",
                                                                       "Sleeve Left",
                                                                       "Pants",
                                                                       "Pant Right",
                                                                       "Pant Left",
                                                                       "Upper Pant L",
                                                                       "Upper Pant R",
                                                                       "Pant Belt",
                                                                       "Pant L",
                                                                       "Pant R",
                                                                       "Skirt",
                                                                       "Shoe Left",
                                                                       "Shoe Right",
                                                                       "Sock Left",
                                                                       "Sock Right",
                                                                       "Belt",
                                                                       "Glove Left",
                                                                       "Glove Right",
                                                                       "LoSock Left",
                                                                       "LoSock Right",
                                                                       "UpSock Left",
                                                                       "UpSock Right",
                                                                       "Glove Arm Left",
                                                                       "Glove Arm Right",
                                                                       "Glove Hand Left",
                                                                       "Glove Hand Right",
                                                                       "Glove Shoulder Left",
                                                                       "Glove Shoulder Right"};
// No string here is repeated in another group, and the same holds for the other four lists, so a
// type belongs to at most one group and the order of the groups cannot change the answer. Keep
// that when adding a type: "Ear Accessory Left" belongs here, but plain "Ear" is a limb. "Torso
// Accessory" is the one accessory with a row in GARMENT_FOLLOWS, so it scales with the torso as a
// shirt does.
inline constexpr std::array<std::string_view, 37> WARDROBE_ACCESSORIES = {
    "Head Accessory",
    "Face Accessory",
    "Neck Accessory",
    "Ear Accessory Left",
    "Ear Accessory Right",
    "Torso Accessory",
    "Thigh Accessory",
    "Thigh Accessory Left",
    "Thigh Accessory Right",
    "Cape",
    "Wing",
    "Wing Left",
    "Wing Right",
    "Body Mod",
    "Aid",
    "Foot Accessory Right",
    "Foot Accessory Left",
    "Tail",
    "Props",
    "Emotes",
    "Hand Accessory Left",
    "Hand Accessory Right",
    "Arm Accessory",
    "Arm Accessory Left",
    "Arm Accessory Right",
    "Shoulder Accessory Left",
    "Shoulder Accessory Right",
    "Skin Accessory",
    "Skin Accessory Left",
    "Skin Accessory Right",
    "Tattoo",
    "Body Paint Left",
    "Body Paint Right",
    "Chair",
    "Wheel",
    "Effects",
    "Pets"};
// The same list, in the same order, as BODY_BASE_TYPES.
inline constexpr std::array<std::string_view, 14> WARDROBE_LIMBS = {
    "Head",       "Torso",     "Shoulder Right", "Shoulder Left", "Arm Right",  "Arm Left",
    "Hand Right", "Hand Left", "Thigh Right",    "Thigh Left",    "Foot Right", "Foot Left",
    "Ear",        "Ear Right"};

// The part groups an outfit is cut out by, in group order.
inline constexpr std::array<std::pair<std::string_view, std::span<const std::string_view>>, 5>
    WARDROBE_PARTS = {{
        {"Hair", WARDROBE_HAIR},
        {"Face", WARDROBE_FACE},
        {"Clothing", WARDROBE_CLOTHING},
        {"Accessories", WARDROBE_ACCESSORIES},
        {"Limbs", WARDROBE_LIMBS},
    }};

// The groups of the whole-outfit choice: everything but the limbs.
inline constexpr std::array<std::string_view, 4> WHOLE_OUTFIT_PARTS = {"Hair", "Clothing", "Face",
                                                                       "Accessories"};

// Garments that take their limb's scale when an outfit brings other limbs.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 17> GARMENT_FOLLOWS = {{
    {"Shirt", "Torso"},
    {"Jacket", "Torso"},
    {"Dress", "Torso"},
    {"Skirt", "Torso"},
    {"Skirts", "Torso"},
    {"Belt", "Torso"},
    {"Pants", "Torso"},
    {"Sleeves", "Torso"},
    {"Torso Accessory", "Torso"},
    {"Pant Right", "Thigh Right"},
    {"Pant Left", "Thigh Left"},
    {"Sock Right", "Foot Right"},
    {"Shoe Right", "Foot Right"},
    {"Sock Left", "Foot Left"},
    {"Shoe Left", "Foot Left"},
    {"Glove Right", "Hand Right"},
    {"Glove Left", "Hand Left"},
}};

// The piece types of a part group; nothing for a name that is no group.
std::optional<std::span<const std::string_view>> wardrobe_part(std::string_view group);
// Whether the piece type is in any part group.
bool in_wardrobe_part(std::string_view base_type);
// The limb whose scale the garment type follows; nothing for other types.
std::optional<std::string_view> garment_follows(std::string_view base_type);

}  // namespace pt
