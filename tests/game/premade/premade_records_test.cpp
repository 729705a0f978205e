// The packaged premade characters: the rules the game relies on and the figures of the table.
#include "engine/resources/json_value.hpp"
#include "game/assets/body_base_types.hpp"
#include "game/character/garments.hpp"
#include "game/character/read_chain.hpp"
#include "game/character/record_migration.hpp"
#include "tests/game/premade/premade_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

namespace pt {
namespace {

using testing::packaged_art;
using testing::packaged_table;
using testing::text_of;

// Per record, in table order.
struct Expected {
    // Key of the record in the packaged table. The tests look records up by this key, and the
    // row's position must match the table's order as well.
    std::string_view key;
    // Here managed counts items that have a managed_by key, markers counts items whose type owns
    // garment pieces, and z_min and z_max bound custom_z over the record. The last two are the
    // number of pinned items and of profile texts that are not empty.
    int items, managed, markers, z_min, z_max, pinned, texts_filled;
    double height;
    std::string_view icon_hair;
    bool chest;
    double shadow;
    std::string_view tint;
    bool skin_line_from_head;  // else "ff9838ff", which the head's outline is not
    // When set, the record's skin colours hold the first six digits of the head's eight-digit
    // colours. preview_skin still holds all eight.
    bool six_digit_skin;
    bool whole_schema;  // written 4 rather than 4.0
    // These two keys are optional at the top level of a record. The flags add them to the exact
    // key set a record is compared with.
    bool has_body_preset, has_clips;
};

// The order of the rows is used by number in the tests: row 8 is the bare body without hair and
// row 9 is the default character. Adding or moving a row means checking those indexes too. The
// columns also add up to the whole-table figures further down, for example 86 managed items and 32
// pinned ones.
const Expected EXPECTED[] = {
    {"Preset_Pippa", 64, 13, 8, 110, 611, 0, 11, 0.95, "hair2", true, 5, "eb1010", false, false,
     false, true, false},
    {"Preset_Marlo", 48, 3, 1, 120, 1001, 0, 11, 1.0, "hair2", true, 0, "ffffff", true, false, true,
     false, false},
    {"Preset_Quill", 62, 13, 3, 110, 591, 0, 11, 0.95, "hair3", false, 5, "eb1010", true, false,
     true, false, false},
    {"Preset_Rook", 61, 9, 4, 103, 542, 1, 5, 0.95, "hair2", false, 5, "eb1010", true, false, false,
     false, false},
    {"Preset_Wren", 58, 11, 4, 110, 531, 0, 8, 0.95, "hair2", true, 5, "eb1010", false, false,
     false, false, false},
    {"Preset_Kestrel", 60, 7, 2, 93, 501, 0, 8, 0.95, "hair2", true, 5, "eb1010", true, true, false,
     false, true},
    {"Preset_Fennel", 60, 7, 2, 101, 618, 11, 6, 0.95, "hair2", false, 5, "eb1010", false, false,
     false, false, false},
    {"Preset_Odette", 63, 9, 4, 90, 991, 20, 5, 0.95, "hair2", false, 5, "eb1010", false, false,
     false, false, false},
    {"Preset_Mannequin", 31, 3, 1, 110, 501, 0, 2, 1.0, "hair", false, 5, "eb1010", false, false,
     false, false, false},
    {"Preset_Intern", 50, 11, 4, 110, 500, 0, 11, 0.95, "hair3", false, 5, "eb1010", false, false,
     false, false, false},
};

// All eleven must be present as strings, though a text may be empty. The favourite is stored as
// the word "None" and so counts as filled. That is why the ninth record still reaches 2: its name
// and its favourite.
const char* const PROFILE_TEXTS[] = {"profile_name",     "profile_pronouns", "profile_age",
                                     "profile_birthday", "profile_gender",   "profile_personality",
                                     "profile_likes",    "profile_dislikes", "profile_fav_tavi",
                                     "profile_creator",  "profile_bio"};

// The closed list of categories for items that no marker manages. Managed pieces carry no category
// at all.
const std::set<std::string> SUB_CATEGORIES = {"Limbs",
                                              "Face",
                                              "Hair",
                                              "Ear",
                                              "Upper",
                                              "Pants",
                                              "Arms",
                                              "Foot",
                                              "Top_Accessory",
                                              "Head_Accessory",
                                              "Bottom_Accessory",
                                              "Body_Accessory"};

// An absent key reads as an empty string, which the count of items without a category relies on.
std::string item_text(const Json& item, std::string_view key) {
    return get_string(item, key);
}

// The marker type that owns a piece type, for every family.
std::map<std::string, std::set<std::string>> owners_by_piece() {
    // Maps a piece type to a set of marker types, so a piece type listed under more than one
    // marker keeps them all. A single value per piece would let a later row replace an earlier
    // one.
    std::map<std::string, std::set<std::string>> out;
    // The generic parameter lets one lambda walk the four ownership tables whatever the container
    // type or size of each.
    auto add = [&](const auto& table) {
        for (const GarmentOwnership& row : table) {
            for (std::string_view piece : row.owned())
                out[std::string(piece)].insert(std::string(row.marker));
        }
    };
    add(PANTS_OWNERSHIP);
    add(SLEEVES_OWNERSHIP);
    add(SOCKS_OWNERSHIP);
    add(GLOVES_OWNERSHIP);
    return out;
}

// A type is a marker when it stands in the marker column of one of the four ownership tables. A
// new garment family has to be added both here and in owners_by_piece, or its markers would be
// treated as ordinary items.
bool is_marker_type(std::string_view type) {
    auto in = [&](const auto& rows) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const GarmentOwnership& row) { return row.marker == type; });
    };
    return in(PANTS_OWNERSHIP) || in(SLEEVES_OWNERSHIP) || in(SOCKS_OWNERSHIP) ||
           in(GLOVES_OWNERSHIP);
}

// A packaged layer file of the item's art exists (shirts and jackets have only their torso
// variants).
bool packaged_art_exists(std::string_view prefix) {
    // Tries up to six names per prefix, three variants times two layers, such as prefix + "_flat"
    // + "_line.png". The first file found is enough, so this does not prove that both the fill and
    // the outline exist.
    for (const char* variant : {"", "_flat", "_chest"}) {
        for (const char* layer : {"_c1.png", "_line.png"}) {
            if (packaged_art().art_exists(std::string(prefix) + variant + layer)) return true;
        }
    }
    return false;
}

class PremadeRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The tests walk EXPECTED and the table side by side, so the sizes must agree before an
        // index means the same record in both.
        ASSERT_EQ(packaged_table().size(), std::size(EXPECTED)) << "packaged table missing?";
    }
    // The lookup result is dereferenced directly, so the key in the row has to exist in the table.
    const Json& record(std::size_t n) const { return *packaged_table().find(EXPECTED[n].key); }
};

TEST_F(PremadeRecords, TableOrderAndKeysMatchTheNames) {
    std::vector<std::string> want;
    for (const Expected& e : EXPECTED) want.emplace_back(e.key);
    EXPECT_EQ(packaged_table().keys(), want);
    for (std::size_t n = 0; n < want.size(); ++n) {
        // Cuts the common prefix off the key, so "Preset_Pippa" must have the profile name
        // "Pippa".
        std::string name = want[n].substr(PremadeTable::KEY_PREFIX.size());
        // The bare record is the exception: its name is compared with the title on its card
        // instead of the rest of its key.
        if (n == 8) name = PremadeTable::card_title(want[n]);
        EXPECT_EQ(get_string(record(n), "profile_name"), name);
        EXPECT_GE(name.size(), 3u);
        EXPECT_LE(name.size(), 9u);
    }
}

TEST_F(PremadeRecords, TopLevelKeysAndSettingsPerRecord) {
    const Json& intern = GameManager::INTERN_BASE;
    for (std::size_t n = 0; n < std::size(EXPECTED); ++n) {
        const Expected& e = EXPECTED[n];
        const Json& rec = record(n);
        SCOPED_TRACE(std::string(e.key));
        // The expected keys are those of the default character plus schema_version and the
        // optional ones of the row. Comparing whole sets makes both a missing key and an extra key
        // fail.
        std::set<std::string> want_keys;
        for (const auto& [key, value] : intern.items()) want_keys.insert(key);
        want_keys.insert("schema_version");
        if (e.has_body_preset) want_keys.insert("body_preset");
        if (e.has_clips) want_keys.insert("clips");
        std::set<std::string> keys;
        for (const auto& [key, value] : rec.items()) keys.insert(key);
        EXPECT_EQ(keys, want_keys);

        // Tells a stored 4 from a stored 4.0. The next check reads either form as the number 4, so
        // the two together fix both the type and the value.
        EXPECT_EQ(rec["schema_version"].is_number_integer(), e.whole_schema);
        EXPECT_EQ(as_int<int>(rec["schema_version"]), 4);
        if (e.has_body_preset) {
            EXPECT_TRUE(rec["body_preset"].is_number_float());
        }
        if (e.has_clips) {
            EXPECT_EQ(rec["clips"], Json::object());
        }
        EXPECT_DOUBLE_EQ(get_real(rec, "height_scale"), e.height);
        EXPECT_EQ(get_string(rec, "icon_hair"), e.icon_hair);
        EXPECT_EQ(get_bool(rec, "is_chest_active"), e.chest);
        // The type is checked apart from the value, since a whole 5 would pass the numeric
        // comparison alone.
        EXPECT_TRUE(rec["shadow_index"].is_number_float());
        EXPECT_DOUBLE_EQ(get_real(rec, "shadow_index"), e.shadow);
        EXPECT_EQ(get_string(rec, "tint_colour"), e.tint);
        EXPECT_TRUE(rec["tint_strength"].is_number_float());
        EXPECT_EQ(get_real(rec, "tint_strength"), 0.0);

        const Json& items = rec["items"];
        const auto head = std::find_if(items.begin(), items.end(), [](const Json& i) {
            return item_text(i, "base_type") == "Head";
        });
        ASSERT_NE(head, items.end());
        const std::string skin = item_text(*head, "c1");
        const std::string head_line = item_text(*head, "c_line");
        // With the flag set, a head colour of eight digits is cut to its first six before
        // comparing; otherwise the two texts must be identical.
        EXPECT_EQ(get_string(rec, "skin_c1"), e.six_digit_skin ? skin.substr(0, 6) : skin);
        EXPECT_EQ(get_string(rec, "preview_skin"), skin);
        if (e.skin_line_from_head) {
            EXPECT_EQ(get_string(rec, "skin_lineart"),
                      e.six_digit_skin ? head_line.substr(0, 6) : head_line);
        } else {
            EXPECT_EQ(get_string(rec, "skin_lineart"), "ff9838ff");
            // Also proves that the row's flag is right: if the head's outline had this very
            // colour, the flag would have to be true.
            EXPECT_NE(head_line, "ff9838ff");
        }
        const auto hair = std::find_if(items.begin(), items.end(), [](const Json& i) {
            return item_text(i, "base_type") == "Front Hair";
        });
        // Without a front hair item there is no colour to copy, and the preview falls back to
        // "ffffffff". The check after it pins that case to the ninth record.
        EXPECT_EQ(get_string(rec, "preview_hair"),
                  hair == items.end() ? "ffffffff" : item_text(*hair, "c1"));
        EXPECT_EQ(hair == items.end(), n == 8);
    }
}

TEST_F(PremadeRecords, ProfileTexts) {
    const std::regex birthday(R"(\d\d/\d\d/\d\d)");
    for (std::size_t n = 0; n < std::size(EXPECTED); ++n) {
        const Json& rec = record(n);
        SCOPED_TRACE(std::string(EXPECTED[n].key));
        int filled = 0;
        for (const char* key : PROFILE_TEXTS) {
            // Asserted before the key is read, because indexing a constant JSON object with a
            // missing key is not allowed by the library.
            ASSERT_TRUE(rec.contains(key)) << key;
            ASSERT_TRUE(rec[key].is_string()) << key;
            if (!rec[key].get<std::string>().empty()) ++filled;
        }
        EXPECT_EQ(filled, EXPECTED[n].texts_filled);
        EXPECT_EQ(get_string(rec, "profile_fav_tavi"), "None");
        EXPECT_EQ(get_string(rec, "profile_creator").empty(), n == 8);
        const std::string bio = get_string(rec, "profile_bio");
        // The first three records and the tenth have a biography; the others must store an empty
        // text. The limits count bytes, not letters.
        if (n < 3 || n == 9) {
            EXPECT_GE(bio.size(), 257u);
            EXPECT_LE(bio.size(), 364u);
        } else {
            EXPECT_EQ(bio, "");
        }
        const std::string day = get_string(rec, "profile_birthday");
        // An empty birthday is permitted, so the pattern is applied just to a text that is there.
        if (!day.empty()) {
            EXPECT_TRUE(std::regex_match(day, birthday)) << day;
        }
    }
}

// Rules 3 to 6 and the form of every item field.
TEST_F(PremadeRecords, ItemsKeepTheRecordRules) {
    const auto owners = owners_by_piece();
    const std::regex colour("[0-9a-f]{8}");
    // Splits an id into type, number and an optional side suffix: "Thigh Right_1" gives "Thigh
    // Right" and "1". The first group may itself contain spaces or underscores, because the match
    // ends at the last number.
    const std::regex uid(R"((.+)_(\d+)(pr|pl)?)");
    // Body parts keep their art directly under the sprites folder, as in handr0012. Other items
    // need at least one folder in between and may end in a suffix, as in
    // character/pants/p0089_old.
    const std::regex body_prefix(R"(data:sprites/[a-z]+\d{4})");
    const std::regex prefix(R"(data:sprites/[a-z ]+(/[a-z ]+)*/[a-z]+\d{4}(_[a-z0-9]+)?)");
    const std::set<std::string> absent_keys = {"z_prepose", "patterns", "pattern_cols",
                                               "layer_offsets", "layer_clips"};
    for (std::size_t n = 0; n < std::size(EXPECTED); ++n) {
        const Json& rec = record(n);
        SCOPED_TRACE(std::string(EXPECTED[n].key));
        // Filled in a pass of its own before the rules are checked, so that a piece can name a
        // marker that comes later in the list. The pointers refer to items inside the packaged
        // table, which lives until the program ends.
        std::map<std::string, const Json*> by_id;
        for (const Json& item : rec["items"]) {
            const std::string id = item_text(item, "unique_id");
            // emplace refuses an id that is already in the map, which is how a duplicate shows up.
            EXPECT_TRUE(by_id.emplace(id, &item).second) << "repeated " << id;
        }
        for (const Json& item : rec["items"]) {
            const std::string id = item_text(item, "unique_id");
            const std::string type = item_text(item, "base_type");
            const std::string art = item_text(item, "prefix");
            std::smatch m;
            ASSERT_TRUE(std::regex_match(id, m, uid)) << id;
            EXPECT_EQ(m[1].str(), type) << id;
            // Numbers have no leading zero, and this also excludes an item numbered 0.
            EXPECT_NE(m[2].str().front(), '0') << id;
            // A side suffix on the id may occur just in the first record.
            if (m[3].matched) {
                EXPECT_EQ(n, 0u) << id;
            }
            // Colours are eight lower-case hex digits. A missing colour reads as an empty text and
            // fails the match as well.
            for (const char* key : {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c_line"}) {
                EXPECT_TRUE(std::regex_match(item_text(item, key), colour)) << id << " " << key;
            }
            EXPECT_TRUE(item.contains("custom_z")) << id;
            const bool body = std::find(BODY_BASE_TYPES.begin(), BODY_BASE_TYPES.end(), type) !=
                              BODY_BASE_TYPES.end();
            EXPECT_TRUE(std::regex_match(art, body ? body_prefix : prefix)) << id << " " << art;
            if (type.starts_with("Foot Accessory")) {
                EXPECT_TRUE(art.ends_with("_l") || art.ends_with("_r")) << art;
                EXPECT_EQ(item_text(item, "sub_category"), "Bottom_Accessory");
            }
            // Rule 6: packaged art only.
            if (!is_marker_type(type)) {
                EXPECT_TRUE(packaged_art_exists(art)) << id << " " << art;
            }
            for (const std::string& key : absent_keys) EXPECT_FALSE(item.contains(key)) << id;
            // The key is either absent or true. A stored false is rejected, so its presence alone
            // says that the item is pinned.
            if (item.contains("z_pinned")) {
                EXPECT_EQ(item["z_pinned"], true) << id;
            }
            // Rule 5: a managed piece names a marker of its own record that owns its type.
            if (item.contains("managed_by")) {
                EXPECT_FALSE(item.contains("sub_category")) << id;
                const std::string owner = item_text(item, "managed_by");
                // Must stop the test here when the owner is unknown: indexing the map below would
                // insert a null pointer and then dereference it.
                ASSERT_TRUE(by_id.contains(owner)) << id;
                const std::string owner_type = item_text(*by_id[owner], "base_type");
                // contains is evaluated first, since at throws for a piece type that no table
                // lists.
                EXPECT_TRUE(owners.contains(type) && owners.at(type).contains(owner_type))
                    << id << " under " << owner;
            } else {
                EXPECT_TRUE(SUB_CATEGORIES.contains(item_text(item, "sub_category"))) << id;
            }
        }
        // Rule 4: links name items of the record, once each, in groups of two to four.
        const Json& groups = rec["linked_groups"];
        EXPECT_GE(groups.size(), 2u);
        EXPECT_LE(groups.size(), 7u);
        // Shared by all groups of the record, so an item that appears twice is caught within one
        // group and across two.
        std::set<std::string> linked;
        for (const Json& group : groups) {
            EXPECT_GE(group.size(), 2u);
            EXPECT_LE(group.size(), 4u);
            for (const Json& member : group) {
                EXPECT_TRUE(by_id.contains(member.get<std::string>())) << member;
                EXPECT_TRUE(linked.insert(member.get<std::string>()).second) << member;
            }
        }
        // The torso is one item at its home.
        int torsos = 0;
        for (const Json& item : rec["items"]) {
            if (item_text(item, "base_type") != "Torso") continue;
            ++torsos;
            EXPECT_EQ(item_text(item, "unique_id"), "Torso_1");
            for (const char* key : {"pos_x", "pos_y", "rot"}) EXPECT_EQ(get_real(item, key), 0.0);
            EXPECT_EQ(get_real(item, "scale_x"), 1.0);
            EXPECT_EQ(get_real(item, "scale_y"), 1.0);
        }
        EXPECT_EQ(torsos, 1);
    }
}

// Rules 1 and 2: the readers' steps change nothing, the modesty rule and the garment syncs
// and floors included.
TEST_F(PremadeRecords, EveryReadChainLeavesTheRecordAsStored) {
    testing::PremadeService service;
    auto manager = service.start();
    for (const std::string& key : packaged_table().keys()) {
        SCOPED_TRACE(key);
        const Json& stored = *packaged_table().find(key);
        Json as_save = manager->preset_as_save(key);
        // Compared as written text and not as JSON values, because a 4 that turned into 4.0 would
        // be equal by value and slip through.
        EXPECT_EQ(text_of(as_save), text_of(stored));
        // Each path works on its own fresh copy, since the steps edit the record in place and a
        // change made by one could hide a change made by the other.
        Json loaded = stored;
        manager->run_read_chain(loaded, SLOT_READ_CHAIN);
        EXPECT_EQ(text_of(loaded), text_of(stored));
        Json synced = stored;
        manager->sync_pants_pieces(synced, false);
        manager->sync_sleeves_pieces(synced, false);
        manager->sync_gloves_pieces(synced, false);
        manager->sync_socks_pieces(synced, false);
        manager->enforce_garment_floors(synced);
        EXPECT_EQ(text_of(synced), text_of(stored));
        int shirts = 0, pants = 0;
        for (const Json& item : stored["items"]) {
            shirts += item_text(item, "base_type") == "Shirt";
            pants += item_text(item, "base_type") == "Pants";
            const std::string type = item_text(item, "base_type");
            // Types under an old name would be renamed by a reader, which would break the rule
            // that reading changes nothing.
            for (const auto& [legacy, current] : LEGACY_TYPE_RENAMES) EXPECT_NE(type, legacy);
            EXPECT_NE(type, "Wing");
            EXPECT_NE(type, "Arm Accessory");
            EXPECT_NE(type, "Thigh Accessory");
        }
        EXPECT_GE(shirts, 1);
        EXPECT_GE(pants, 1);
    }
}

// An old save's pants piece that names no owner joins its marker and takes the marker's art in
// the one read, so the next read finds nothing left to change.
TEST_F(PremadeRecords, AnUnownedPantsPieceSettlesInOneRead) {
    testing::PremadeService service;
    auto manager = service.start();
    int checked = 0;
    for (const std::string& key : packaged_table().keys()) {
        SCOPED_TRACE(key);
        const Json& stored = *packaged_table().find(key);
        Json old_save = stored;
        // Makes an old save out of the stored record by taking the owner from the first piece
        // under Pants_1 and giving it a different art prefix. The loop stops there, so the
        // remaining pieces stay as they were.
        for (Json& item : old_save["items"]) {
            if (item_text(item, "managed_by") != "Pants_1") continue;
            item.erase("managed_by");
            item["prefix"] = "data:sprites/character/pants/p0089_old";
            break;
        }
        // No piece was found under Pants_1, so the copy is unchanged and would pass without
        // testing the repair.
        if (text_of(old_save) == text_of(stored)) continue;
        manager->run_read_chain(old_save, SLOT_READ_CHAIN);
        EXPECT_EQ(text_of(old_save), text_of(stored));
        ++checked;
    }
    // Guards against a test that passes because every record was skipped.
    EXPECT_GT(checked, 0) << "no premade wears pants with pieces";
}

TEST_F(PremadeRecords, FiguresPerRecord) {
    for (std::size_t n = 0; n < std::size(EXPECTED); ++n) {
        const Expected& e = EXPECTED[n];
        const Json& items = record(n)["items"];
        SCOPED_TRACE(std::string(e.key));
        int managed = 0, markers = 0, pinned = 0;
        // Start values far outside the stored range, so the first item replaces both.
        int z_min = 1 << 30, z_max = -(1 << 30);
        for (const Json& item : items) {
            managed += item.contains("managed_by");
            markers += is_marker_type(item_text(item, "base_type"));
            pinned += get_bool(item, "z_pinned");
            // custom_z is stored as a real in some items and as a whole number in others, so it is
            // read through a conversion.
            const int z = as_int<int>(item["custom_z"]);
            z_min = std::min(z_min, z);
            z_max = std::max(z_max, z);
        }
        EXPECT_EQ(static_cast<int>(items.size()), e.items);
        EXPECT_EQ(managed, e.managed);
        EXPECT_EQ(markers, e.markers);
        EXPECT_EQ(pinned, e.pinned);
        EXPECT_EQ(z_min, e.z_min);
        EXPECT_EQ(z_max, e.z_max);
    }
}

TEST_F(PremadeRecords, FiguresOfTheWholeTable) {
    std::size_t items = 0;
    int managed = 0, pinned = 0, with_fraction = 0, whole = 0, skew = 0, skew_v = 0, flips = 0;
    int scaled = 0;
    std::set<std::string> types;
    std::map<std::string, int> markers;
    std::map<std::string, std::vector<int>> pieces_per_marker;  // marker type -> piece counts
    // The ranges start at 0 and can just widen, so they describe the spread around zero. A table
    // whose positions were all positive would still report a minimum of 0.
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0, rot_min = 0, rot_max = 0;
    for (const std::string& key : packaged_table().keys()) {
        const Json& list = (*packaged_table().find(key))["items"];
        items += list.size();
        // Counted anew for each record, because ids such as Torso_1 repeat from one record to the
        // next and the counts would otherwise run together.
        std::map<std::string, int> owned;
        for (const Json& item : list) {
            const std::string type = item_text(item, "base_type");
            types.insert(type);
            if (is_marker_type(type)) ++markers[type];
            if (item.contains("managed_by")) {
                ++managed;
                ++owned[item_text(item, "managed_by")];
            }
            pinned += get_bool(item, "z_pinned");
            (item["custom_z"].is_number_float() ? with_fraction : whole) += 1;
            skew += item.contains("skew");
            skew_v += item.contains("skew_v");
            // Counts items that have both flip keys. The loop below then requires that a flip key
            // which is present holds false.
            flips += item.contains("flip_h") && item.contains("flip_v");
            for (const char* key : {"skew", "skew_v"}) {
                if (item.contains(key)) {
                    EXPECT_EQ(get_real(item, key), 0.0);
                }
            }
            for (const char* key : {"flip_h", "flip_v"}) {
                if (item.contains(key)) {
                    EXPECT_EQ(item[key], false);
                }
            }
            const double sx = get_real(item, "scale_x"), sy = get_real(item, "scale_y");
            // An item counts as scaled once when either axis differs from 1, and both axes must
            // then lie between 0.6 and 1.1.
            if (sx != 1.0 || sy != 1.0) {
                ++scaled;
                EXPECT_GE(std::min(sx, sy), 0.6);
                EXPECT_LE(std::max(sx, sy), 1.1);
            }
            x_min = std::min(x_min, get_real(item, "pos_x"));
            x_max = std::max(x_max, get_real(item, "pos_x"));
            y_min = std::min(y_min, get_real(item, "pos_y"));
            y_max = std::max(y_max, get_real(item, "pos_y"));
            rot_min = std::min(rot_min, get_real(item, "rot"));
            rot_max = std::max(rot_max, get_real(item, "rot"));
        }
        // A second pass is needed because a piece may stand after or before its marker, and the
        // counts are complete after the first pass has ended.
        for (const Json& item : list) {
            const std::string type = item_text(item, "base_type");
            if (is_marker_type(type)) {
                // A marker without pieces gets 0 here. No allowed set contains 0, so such a marker
                // fails the check below.
                pieces_per_marker[type].push_back(owned[item_text(item, "unique_id")]);
            }
        }
    }
    // These totals must agree with the sums of the rows in EXPECTED: 64 + 48 + 62 + 61 + 58 + 60 +
    // 60 + 63 + 31 + 50 = 557. A change to one record therefore has to be made in both places.
    EXPECT_EQ(items, 557u);
    EXPECT_EQ(managed, 86);
    EXPECT_EQ(pinned, 32);
    // Split by the stored number type and not by the digits after the point, so 110.0 counts as a
    // real. The two counts cover the whole list: 391 + 166 = 557.
    EXPECT_EQ(with_fraction, 391);
    EXPECT_EQ(whole, 166);
    EXPECT_EQ(skew, 486);
    EXPECT_EQ(flips, 486);
    EXPECT_EQ(skew_v, 23);
    EXPECT_EQ(scaled, 3);
    EXPECT_EQ(types.size(), 85u);
    const std::map<std::string, int> want_markers = {
        {"Pants", 10},    {"Sleeves", 9},    {"Sock Left", 5},  {"Sock Right", 5},
        {"Pant Left", 1}, {"Pant Right", 1}, {"Glove Left", 1}, {"Glove Right", 1}};
    EXPECT_EQ(markers, want_markers);
    const std::map<std::string, std::set<int>> allowed = {
        {"Pants", {3, 5}},     {"Pant Left", {1}},     {"Pant Right", {1}}, {"Sleeves", {2, 3, 4}},
        {"Sock Left", {1, 2}}, {"Sock Right", {1, 2}}, {"Glove Left", {2}}, {"Glove Right", {2}}};
    for (const auto& [type, counts] : pieces_per_marker) {
        // at throws for a type without an entry, so a new marker type needs a row in both this map
        // and the one above.
        for (int count : counts) EXPECT_TRUE(allowed.at(type).contains(count)) << type << count;
    }
    EXPECT_GE(x_min, -39.0);
    EXPECT_LE(x_max, 80.8);
    EXPECT_GE(y_min, -44.29 - 1e-3);
    EXPECT_LE(y_max, 10.0);
    EXPECT_GE(rot_min, -8.16);
    EXPECT_LE(rot_max, 5.0);
}

TEST_F(PremadeRecords, FactsThatSetSingleRecordsApart) {
    // Returns pointers into the record it is given, in list order. They are valid here because the
    // records belong to the packaged table.
    auto of_type = [](const Json& rec, std::string_view type) {
        std::vector<const Json*> out;
        for (const Json& item : rec["items"]) {
            if (item_text(item, "base_type") == type) out.push_back(&item);
        }
        return out;
    };
    // The first record dresses its legs twice over.
    EXPECT_EQ(of_type(record(0), "Pant Right").size(), 1u);
    EXPECT_EQ(of_type(record(0), "Pant Left").size(), 1u);
    EXPECT_EQ(of_type(record(0), "Upper Pant R").size(), 2u);
    EXPECT_EQ(of_type(record(0), "Upper Pant L").size(), 2u);
    // The second: no right ear, unmanaged upper sleeves, pants pieces linked, makeup in front.
    const Json& second = record(1);
    EXPECT_TRUE(of_type(second, "Ear Right").empty());
    EXPECT_TRUE(of_type(second, "Sleeves").empty());
    for (std::string_view type : {"UpSleeve Left", "UpSleeve Right"}) {
        // The size is asserted first because the next lines read element 0.
        ASSERT_EQ(of_type(second, type).size(), 1u) << type;
        EXPECT_FALSE(of_type(second, type)[0]->contains("managed_by"));
        EXPECT_EQ(item_text(*of_type(second, type)[0], "sub_category"), "Arms");
    }
    // 1001 is also the highest custom_z expected for this record, so the makeup lies in front of
    // its other items.
    EXPECT_EQ(as_int<int>((*of_type(second, "Makeup")[0])["custom_z"]), 1001);
    bool pants_linked = false;
    for (const Json& group : second["linked_groups"]) {
        int pieces = 0;
        for (const Json& member : group) {
            for (const Json& item : second["items"]) {
                if (item_text(item, "unique_id") == member.get<std::string>() &&
                    item_text(item, "managed_by") == "Pants_1") {
                    ++pieces;
                }
            }
        }
        // Looks for one group that holds three pieces of Pants_1. The record has just three
        // managed items, so such a group joins the complete set of trouser pieces.
        pants_linked = pants_linked || pieces == 3;
    }
    EXPECT_TRUE(pants_linked);
    // The third wears two sets of sleeves and two shirts.
    EXPECT_EQ(of_type(record(2), "Sleeves").size(), 2u);
    EXPECT_EQ(of_type(record(2), "Shirt").size(), 2u);
    // The ninth is a bare body with one shirt and one pair of pants.
    const Json& bare = record(8);
    std::map<std::string, int> subs;
    for (const Json& item : bare["items"]) ++subs[item_text(item, "sub_category")];
    // The five figures make up the whole record: 14 + 12 + 1 + 1 + 3 = 31 items.
    EXPECT_EQ(subs["Limbs"] + subs["Ear"], 14);
    EXPECT_EQ(subs["Face"], 12);
    EXPECT_EQ(subs["Upper"], 1);
    EXPECT_EQ(subs["Pants"], 1);
    EXPECT_EQ(subs[""], 3);  // the pants' pieces
}

// The tenth record is the default character with four differences.
TEST_F(PremadeRecords, TenthRecordIsTheDefaultCharacterWithAStraightLeg) {
    // Works on a copy: each known difference is checked and then removed or set back to the
    // default character's value. What is left at the end must be equal, so an unlisted difference
    // fails the last comparison.
    Json tenth = record(9);
    const Json& intern = GameManager::INTERN_BASE;
    ASSERT_EQ(tenth["items"].size(), intern["items"].size());
    EXPECT_EQ(tenth["schema_version"], 4.0);
    tenth.erase("schema_version");
    int categorised = 0;
    for (Json& item : tenth["items"]) {
        const std::string id = item_text(item, "unique_id");
        if (item.contains("sub_category")) {
            ++categorised;
            EXPECT_FALSE(item.contains("managed_by")) << id;
            item.erase("sub_category");
        }
        // These three limbs carry an additional vertical skew of 0 that the default character
        // lacks, so it is taken out before comparing.
        if (id == "Hand Right_1" || id == "Thigh Right_1" || id == "Foot Right_1") {
            EXPECT_EQ(item["skew_v"], 0.0) << id;
            item.erase("skew_v");
        }
    }
    // The other items are the managed ones: 39 + 11 = 50, the size of the record.
    EXPECT_EQ(categorised, 39);
    // The straight right leg.
    for (Json& item : tenth["items"]) {
        const std::string id = item_text(item, "unique_id");
        if (id == "Thigh Right_1") {
            EXPECT_EQ(get_real(item, "rot"), 0.0);
            // Puts back the leg's bend from the default character after confirming that this
            // record has none.
            item["rot"] = -5.0;
        }
        if (id == "Foot Right_1") {
            EXPECT_EQ(get_real(item, "rot"), 0.0);
            EXPECT_EQ(get_real(item, "pos_x"), 0.0);
            // The foot's turn and shift go with the bent thigh. The long fraction must be kept as
            // it is, because the final comparison is exact.
            item["rot"] = 4.99999952316284;
            item["pos_x"] = 3.0;
        }
    }
    // Equal by value, whatever the key order; whole numbers and reals compare as numbers.
    EXPECT_EQ(nlohmann::json::parse(tenth.dump()), nlohmann::json::parse(intern.dump()));
}

}  // namespace
}  // namespace pt
