/*
 * Compares the built-in default character with tables written out here, then checks that records
 * made from it are independent copies. COLOUR_SETS and ITEM_ROWS hold the expected items in short
 * form, and ItemsFieldByField expands each row to a full item before comparing. The later tests
 * start a service, change one generated record and make sure that neither the shared base nor
 * another copy follows. A change to the built-in character has to be matched in these tables.
 */
#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/service_fixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pt {
namespace {

using testing::ServiceFixture;

// The colour sets of the default character: c1 to c8, then c_line.
const std::map<char, std::array<const char*, 9>> COLOUR_SETS = {
    {'A',
     {"fef3e9ff", "ebbddfff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "fc9639ff"}},
    {'B',
     {"ffffffff", "bfbfbf80", "31788775", "ff8c21ff", "ffab5fff", "ffab5fff", "000000ff",
      "d66565ff", "4d2413ff"}},
    {'C',
     {"ffffffff", "eef1ffff", "eef1ffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "71a1d9ff"}},
    {'D',
     {"775bc9ff", "9c8fbfff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "5e47a1ff"}},
    {'E',
     {"ffffffff", "e1e4f5ff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "5a7ca3ff"}},
    {'F',
     {"ffffffff", "c7d1ebff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "5a7ca3ff"}},
    {'G',
     {"ffffffff", "ebbddfff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "74a3daff"}},
    {'H',
     {"ffffffff", "ffbf9dff", "ffd4d4ff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "d67720ff"}},
    {'I',
     {"d67720ff", "ebbddfff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "d67720ff"}},
    {'J',
     {"ffba42ff", "ff7c42ff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "c84c16ff"}},
    {'K',
     {"ff7c42ff", "fec868ff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "b35e39ff"}},
    {'L',
     {"85878cff", "c2c2c2ff", "bbc4c9ff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "49577aff"}},
    {'M',
     {"87746cff", "82726bff", "786262ff", "5e524cff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "4d3023ff"}},
    {'N',
     {"ffffffff", "eff2ffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "71a1d9ff"}},
    {'O',
     {"cca27aff", "ebbddfff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "ffb876ff"}},
    {'P',
     {"ffffffff", "e1deffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "71a1d9ff"}},
    {'Q',
     {"454545ff", "ebbddfff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "000000ff"}},
    {'R',
     {"757487ff", "ffc794ff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "44424dff"}},
    {'S',
     {"fff4cfff", "ebbddfff", "ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffffffff",
      "ffffffff", "ffffffff"}},
};

// One expected item in short form. The test adds the default values and the nine colours, so a row
// states just what sets the item apart.
struct ItemRow {
    const char* uid;
    const char* prefix;  // data-folder path
    int z;
    // Key into COLOUR_SETS. Several rows share a letter; the body parts, for example, all use 'A'
    // and so have the same skin and line colours.
    char colours;
    // Text of a JSON object whose keys are laid over the defaults. It can also add keys that have
    // no default, such as "managed_by".
    const char* other;  // values besides the defaults: position 0, rotation 0, scale 1
};

// Rows stand in the order of the record's items and are matched by index, so a new item must be
// added at the same place in both. The order is not that of z: Ahoge_1 at 400 comes before Pants_1
// at 330. Neither is z unique, as Upper Pant R_1 also has 330, and a managed piece may come before
// the item that manages it.
const ItemRow ITEM_ROWS[] = {
    {"Head_1", "sprites/head0001", 190, 'A', R"({})"},
    {"Torso_1", "sprites/torso0002", 180, 'A', R"({})"},
    {"Ear_1", "sprites/ear0001", 240, 'A', R"({})"},
    {"Ear Right_1", "sprites/earb0001", 130, 'A', R"({})"},
    {"Shoulder Right_1", "sprites/shoulderr0001", 110, 'A', R"({})"},
    {"Arm Right_1", "sprites/armr0001", 140, 'A', R"({})"},
    {"Hand Right_1", "sprites/handr0010", 150, 'A', R"({})"},
    {"Thigh Right_1", "sprites/thighr0001", 160, 'A', R"({"rot": -5})"},
    {"Foot Right_1", "sprites/footr0001", 170, 'A', R"({"pos_x": 3, "rot": 4.99999952316284})"},
    {"Shoulder Left_1", "sprites/shoulderl0001", 250, 'A', R"({})"},
    {"Arm Left_1", "sprites/arml0001", 280, 'A', R"({})"},
    {"Hand Left_1", "sprites/handl0010", 340, 'A', R"({"pos_x": 2})"},
    {"Thigh Left_1", "sprites/thighl0001", 230, 'A', R"({})"},
    {"Foot Left_1", "sprites/footl0001", 270, 'A', R"({})"},
    {"Eyeshape Right_1", "sprites/character/eyes/eyeshape/eyeb0009", 220, 'B',
     R"({"pos_y": -1.05263137817383})"},
    {"Eyeshape Left_1", "sprites/character/eyes/eyeshape/eye0009", 360, 'B',
     R"({"pos_x": -4, "pos_y": -1.05263137817383})"},
    {"Front Hair_1", "sprites/character/fronthair/fh0060", 440, 'C', R"({})"},
    {"Rear Hair_1", "sprites/character/rear hair/rh0064", 260, 'D', R"({})"},
    {"Sleeves_1", "sprites/character/sleeves/slv0144", 410, 'E', R"({})"},
    {"Shirt_1", "sprites/character/shirts/s0070", 350, 'F', R"({})"},
    {"Eyebrow Left_1", "sprites/character/eyebrows/eb0004", 450, 'G', R"({"pos_x": -9})"},
    {"Eyebrow Right_1", "sprites/character/eyebrows/ebb0004", 460, 'G', R"({})"},
    {"Nose_1", "sprites/character/nose/no0035", 420, 'H', R"({})"},
    {"Mouth_1", "sprites/character/mouth/mo0009", 480, 'I', R"({})"},
    {"Iris Left_1", "sprites/character/eyes/iris/ei0012", 380, 'J', R"({"pos_x": 3})"},
    {"Pupil Left_1", "sprites/character/eyes/pupil/ep0011", 430, 'J',
     R"({"pos_x": 4, "pos_y": -8})"},
    {"Pupil Right_1", "sprites/character/eyes/pupil/epb0011", 470, 'J',
     R"({"pos_x": 3, "pos_y": -5})"},
    {"Iris Right_1", "sprites/character/eyes/iris/eib0012", 390, 'J',
     R"({"pos_x": 4, "pos_y": -3})"},
    {"Neck Accessory_1", "sprites/character/accessory neck/na0005", 370, 'K',
     R"({"pos_x": -2, "pos_y": -9})"},
    {"Upper Pant R_1", "sprites/character/pants/p0089_upperr", 330, 'L',
     R"({"managed_by": "Pants_1"})"},
    {"Upper Pant L_1", "sprites/character/pants/p0089_upperl", 333, 'L',
     R"({"rot": -0.00000143051147, "managed_by": "Pants_1"})"},
    {"Pant Belt_1", "sprites/character/pants/p0089_belt", 332, 'L', R"({"managed_by": "Pants_1"})"},
    {"Shoe Right_1", "sprites/character/shoe back/shoeb0019", 320, 'M',
     R"({"pos_x": 2.37058067321777, "pos_y": -2.37088012695313})"},
    {"Back Hair_1", "sprites/character/back hair/bh0048", 120, 'N',
     R"({"pos_x": -23.53, "pos_y": -15.11})"},
    {"Makeup_1", "sprites/character/makeup/em0007", 200, 'O',
     R"({"pos_y": -2, "rot": 1.99999988079071})"},
    {"Shoe Left_1", "sprites/character/shoe/shoe0019", 310, 'M', R"({"pos_y": -1.18544006347656})"},
    {"Ahoge_1", "sprites/character/ahoge/ah0010", 400, 'P',
     R"({"pos_x": -10.0082092285156, "pos_y": -44.2899475097656})"},
    {"Pants_1", "sprites/character/pants/p0089", 330, 'L', R"({})"},
    {"UpSleeve Left_1", "sprites/character/sleeves/slv0144_usl", 412, 'E',
     R"({"managed_by": "Sleeves_1"})"},
    {"UpSleeve Right_1", "sprites/character/sleeves/slv0144_usr", 178, 'E',
     R"({"managed_by": "Sleeves_1"})"},
    {"Sleeve Left_1", "sprites/character/sleeves/slv0144_sll", 413, 'E',
     R"({"managed_by": "Sleeves_1"})"},
    {"Sleeve Right_1", "sprites/character/sleeves/slv0144_slr", 179, 'E',
     R"({"managed_by": "Sleeves_1"})"},
    {"Sock Left_1", "sprites/character/socks/sock0012", 290, 'Q', R"({})"},
    {"LoSock Left_1", "sprites/character/socks/sock0012_sockl", 293, 'Q',
     R"({"managed_by": "Sock Left_1"})"},
    {"Sock Right_1", "sprites/character/socks/sock0012", 300, 'Q', R"({})"},
    {"LoSock Right_1", "sprites/character/socks/sock0012_sockr", 301, 'Q',
     R"({"managed_by": "Sock Right_1"})"},
    {"Pant L_1", "sprites/character/pants/p0089_pantl", 334, 'L', R"({"managed_by": "Pants_1"})"},
    {"Pant R_1", "sprites/character/pants/p0089_pantr", 331, 'L', R"({"managed_by": "Pants_1"})"},
    {"Hand Accessory Left_1", "sprites/character/accessory hand/handa0034", 490, 'R',
     R"({"pos_x": -5, "pos_y": 6})"},
    {"Highlight Left_1", "sprites/character/eyes/highlight/eh0003", 500, 'S', R"({})"},
};

// The generated garment pieces that carry no flips and no skew.
const std::set<std::string> BARE_PIECES = {"UpSleeve Left_1", "UpSleeve Right_1", "Sleeve Left_1",
                                           "Sleeve Right_1",  "LoSock Left_1",    "LoSock Right_1",
                                           "Pant L_1",        "Pant R_1"};

// Gives the names alone, in sorted order, so two objects can be compared for missing and extra
// keys without regard to values or key order.
std::set<std::string> keys_of(const Json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

TEST(DefaultCharacter, TopLevelValues) {
    const Json& base = GameManager::INTERN_BASE;
    // Lists are compared with their order, so the linked groups and the ids inside them must stand
    // exactly as written here.
    const Json expected = Json::parse(R"({
        "height_scale": 0.95, "icon_hair": "hair3", "is_chest_active": false,
        "linked_groups": [["Iris Left_1", "Pupil Left_1", "Pupil Right_1", "Iris Right_1"],
                          ["Eyeshape Right_1", "Eyeshape Left_1"], ["Sock Left_1", "Sock Right_1"],
                          ["Shoe Right_1", "Shoe Left_1"], ["Eyebrow Left_1", "Eyebrow Right_1"]],
        "preview_hair": "ffffffff", "preview_skin": "fef3e9ff", "profile_name": "Intern",
        "profile_pronouns": "They/Them", "profile_age": "21", "profile_birthday": "01/08/26",
        "profile_gender": "Non Binary", "profile_personality": "Meh",
        "profile_likes": "Internships", "profile_dislikes": "Human Resources",
        "profile_fav_tavi": "None", "shadow_index": 5, "skin_c1": "fef3e9ff",
        "skin_lineart": "ff9838ff", "tint_colour": "eb1010", "tint_strength": 0
    })");
    // Goes key by key so that a failure names the key that differs. This loop can't notice extra
    // keys in the base; the comparison of the key sets below does that.
    for (const auto& [key, value] : expected.items()) {
        EXPECT_EQ(base[key], value) << key;
    }
    std::set<std::string> keys = keys_of(expected);
    // These three are added by name only. The items have their own test, and the two texts are
    // checked loosely below instead of being repeated here.
    keys.insert({"profile_creator", "profile_bio", "items"});
    EXPECT_EQ(keys_of(base), keys);  // body_preset, clips, active_pose, version and rev absent
    EXPECT_FALSE(get_string(base, "profile_creator").empty());
    // The size counts bytes, not characters, so it also changes if a letter is swapped for one
    // with a longer UTF-8 form.
    EXPECT_EQ(get_string(base, "profile_bio").size(), 286u);
}

TEST(DefaultCharacter, ItemsFieldByField) {
    const Json& items = GameManager::INTERN_BASE["items"];
    // An ASSERT rather than an EXPECT, because the loop indexes ITEM_ROWS with the same counter
    // and would run past its end if the record had more items.
    ASSERT_EQ(items.size(), std::size(ITEM_ROWS));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemRow& row = ITEM_ROWS[i];
        const Json& item = items[i];
        // Adds the item's id to each failure in this round; the messages below name only the key.
        SCOPED_TRACE(row.uid);
        std::string uid = row.uid;
        // The base type is the id without its last two characters, so "Head_1" gives "Head". This
        // holds because the ids in the table end in an underscore and a single digit; "_10" would
        // leave a stray underscore.
        Json expected = {{"unique_id", uid},
                         {"base_type", uid.substr(0, uid.size() - 2)},
                         {"prefix", std::string("data:") + row.prefix},
                         {"custom_z", row.z},
                         {"pos_x", 0.0},
                         {"pos_y", 0.0},
                         {"rot", 0.0},
                         {"scale_x", 1.0},
                         {"scale_y", 1.0}};
        // at() throws for a letter that has no colour set, so a mistyped row can't pass unnoticed.
        const auto& colours = COLOUR_SETS.at(row.colours);
        // The array counts from 0 and the keys from 1: entry 0 becomes "c1" and entry 7 becomes
        // "c8". Entry 8 is the line colour, stored under its own key.
        for (int c = 0; c < 8; ++c) expected["c" + std::to_string(c + 1)] = colours[c];
        expected["c_line"] = colours[8];
        // The choice goes by id, not by "managed_by": Pant Belt_1 is managed by Pants_1 and still
        // carries flips and skew. For the bare pieces the keys must be absent, not merely false or
        // zero.
        if (!BARE_PIECES.contains(uid)) {
            expected["flip_h"] = false;
            expected["flip_v"] = false;
            expected["skew"] = 0.0;
        }
        // Must come after the defaults, which it overwrites. For Foot Right_1 it turns "pos_x"
        // from 0 into 3 and "rot" into 4.99999952316284, while "pos_y" stays 0.
        const Json other = Json::parse(row.other);
        for (const auto& [key, value] : other.items()) expected[key] = value;

        // Catches keys the item has beyond the expected ones, which the loop over the expected
        // keys would not see.
        EXPECT_EQ(keys_of(item), keys_of(expected));
        for (const auto& [key, value] : expected.items()) {
            // A missing key gives null here instead of an exception, so the remaining keys are
            // still compared.
            const Json found = item.value(key, Json());
            // Numbers are compared as doubles, whether the record stores them as integers or as
            // floats. The fallback of -12345.0 matches no expected value, so a missing or
            // non-numeric field fails instead of passing as 0. The comparison is exact, with no
            // tolerance.
            if (value.is_number()) {
                EXPECT_EQ(as_real(found, -12345.0), value.get<double>()) << key;
            } else {
                EXPECT_EQ(found, value) << key;
            }
        }
        // The comparison as doubles would also accept 190.0, so the integer type is checked here.
        EXPECT_TRUE(item["custom_z"].is_number_integer());
    }
    // The character code compares against these stored values, not their rounded forms.
    EXPECT_EQ(items[8]["rot"].get<double>(), 4.99999952316284);
    EXPECT_EQ(items[30]["rot"].get<double>(), -0.00000143051147);
}

// The version is put in by the generator, since the base table has none. The other keys looked for
// here must not appear in a fresh record.
TEST(DefaultCharacter, GeneratedRecordsAreIndependentCopiesAtVersionFour) {
    ServiceFixture fx;
    auto gm = fx.start();
    Json first = gm->generate_default_character();
    Json second = gm->generate_default_character();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["schema_version"], 4);
    EXPECT_TRUE(first["schema_version"].is_number_integer());
    for (const char* key : {"rev", "body_preset", "clips", "active_pose"}) {
        EXPECT_FALSE(first.contains(key)) << key;
    }
    // Taken before the edits below, while the first record is still as generated.
    EXPECT_EQ(first["items"], GameManager::INTERN_BASE["items"]);

    // The edits reach a nested item, a nested list and a top-level value. A copy that shared its
    // inner parts with the base or with the other record would give itself away in the first two.
    first["items"][0]["c1"] = "000000ff";
    first["linked_groups"][0].push_back("Extra_1");
    first["profile_name"] = "Changed";
    // Comparing with a newly generated record covers both sides: the second copy is unchanged, and
    // the generator hasn't picked up the edits.
    EXPECT_EQ(second, gm->generate_default_character());
    EXPECT_EQ(GameManager::INTERN_BASE["items"][0]["c1"], "fef3e9ff");
    EXPECT_EQ(GameManager::INTERN_BASE["linked_groups"][0].size(), 4u);

    // Written to a slot and read back through the slot chain: the same but for the counter.
    Json& loaded = gm->load_slot(9);
    // Starts from the untouched second record, as the first one has been edited. The loaded slot
    // differs from it by a "rev" of 1, which a generated record doesn't have.
    Json expected = second;
    expected["rev"] = 1;
    EXPECT_EQ(testing::by_content(loaded), testing::by_content(expected));
}

TEST(DefaultCharacter, PresetAsSaveCopiesWithoutTouchingTheTable) {
    ServiceFixture fx;
    auto gm = fx.start();
    Json first = gm->preset_as_save("Preset_Bo");
    Json second = gm->preset_as_save("Preset_Bo");
    EXPECT_EQ(first, gm->premade_presets["Preset_Bo"]);
    // Emptying the first copy must leave both the second copy and the table entry with their
    // items; the next line compares those two with each other.
    first["items"].clear();
    EXPECT_EQ(second, gm->premade_presets["Preset_Bo"]);
    // An unknown name gives an empty object, so a caller has to check for that before using the
    // result as a character.
    EXPECT_EQ(gm->preset_as_save("Preset_Nobody"), Json::object());
}

}  // namespace
}  // namespace pt
