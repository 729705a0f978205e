#include "game/character/character_code.hpp"

#include "engine/resources/base64.hpp"
#include "engine/resources/deflate.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"

#include <gtest/gtest.h>
#include "tests/support/gzip.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pt {
namespace {

using testing::gzip;
using testing::read_text;

// A current-form code of any JSON text, made the way the game makes them.
std::string current_code(const std::string& json_text) {
    return std::string(SHARE_PREFIX) + base64url_encode(deflate_zlib(json_text));
}

Json payload_of(const std::string& code) {
    EXPECT_TRUE(code.starts_with(SHARE_PREFIX));
    std::optional<std::string> bytes = base64url_decode(code.substr(SHARE_PREFIX.size()));
    EXPECT_TRUE(bytes.has_value());
    std::optional<std::string> text =
        inflate_bytes(bytes.value_or(""), DeflateFraming::Zlib, SHARE_INFLATE_CAP);
    return parse_json(text.value_or("")).value_or(Json());
}

const Json& defaults() {
    return GameManager::_share_defaults_by_uid();
}

const Json* item_of(const Json& record, std::string_view uid) {
    for (const Json& item : record_items(record)) {
        if (get_string(item, "unique_id") == uid) return &item;
    }
    return nullptr;
}

TEST(CharacterCodeRows, TheDocumentedRowsAndTheDefaultCharacter) {
    Json head = *find_member(defaults(), "Head_1");
    head["c2"] = "c7d1ebff";
    head["pos_x"] = 12.34567;
    head["rot"] = 0.0004;  // within the tolerance of the default 0.0
    Json makeup = {{"unique_id", "Makeup_2"},
                   {"base_type", "Makeup"},
                   {"prefix", "data:sprites/character/makeup/em0007"},
                   {"c1", "ffffffff"},
                   {"c5", "ffffffff"},
                   {"c_line", "ffb876ff"},
                   {"custom_z", 200},
                   {"pos_x", 0.0},
                   {"scale_y", 1.0},
                   {"flip_v", false}};
    const Json record = {
        {"rev", 9},
        {"schema_version", 4},
        {"clips", Json::object()},
        {"profile_name", ""},
        {"items", {head, makeup, {{"unique_id", "Pant Belt_1"}, {"managed_by", "Pants_1"}}}}};
    const Json payload = CharacterCode::payload(record, defaults());
    EXPECT_EQ(write_json(payload),
              R"({"i":[{"c2":"c7d1ebff","pos_x":12.346,"u":"Head_1"},)"
              R"({"c_line":"ffb876ff","custom_z":200,"prefix":"character/makeup/em0007",)"
              R"("u":"Makeup_2"}],"profile_name":""})");

    // The unchanged default character: 39 bare rows (its 11 garment pieces travel in none) and
    // every top-level key but the items.
    const Json base = CharacterCode::payload(GameManager::INTERN_BASE, defaults());
    ASSERT_EQ(base["i"].size(), 39u);
    for (const Json& row : base["i"]) EXPECT_EQ(row.size(), 1u) << row;
    EXPECT_EQ(base.size(), GameManager::INTERN_BASE.size());
    EXPECT_EQ(base["profile_bio"], GameManager::INTERN_BASE["profile_bio"]);

    const std::string code = CharacterCode::encode(base);
    EXPECT_TRUE(code.starts_with("PT2."));
    EXPECT_EQ(code.find_first_of("+/= \n"), std::string::npos);
    EXPECT_EQ(testing::by_content(payload_of(code)), testing::by_content(base));
}

TEST(CharacterCodeRows, SameComparesNumbersWithinHalfAThousandth) {
    struct Case {
        Json a, b;
        bool same;
    };
    const Case cases[] = {
        {1, 1.0004, true},
        {1.0, 1.0006, false},
        {true, 1, false},
        {"Ab", "ab", false},
        {Json::array({1, 2.0}), Json::array({1.0002, 2}), true},
        {Json::object(), Json::array(), false},
        {nullptr, nullptr, true},
        {Json{{"x", 1}}, Json{{"x", 1}, {"y", 2}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterCode::same(c.a, c.b), c.same) << c.a << " vs " << c.b;
    }
}

class CharacterCodes : public testing::PackagedService {
protected:
    // The record as the import's own chain leaves it, for comparing with what a code brings.
    Json as_import_repairs_leave_it(Json record) {
        gm->migrate_legacy_names(record);
        gm->dedupe_item_ids(record);
        record["schema_version"] = SAVE_SCHEMA_VERSION;
        gm->run_read_chain(record, SHARE_IMPORT_REPAIRS);
        return record;
    }

    // Every carried field comes back (rounded), every omitted one reads as its default.
    void expect_carried(const Json& original, const Json& imported) {
        const Json expected =
            as_import_repairs_leave_it(GameManager::strip_custom_for_export(original));
        std::vector<std::string> want_ids, got_ids;
        for (const Json& item : record_items(expected)) {
            if (!item_is_managed(item)) want_ids.push_back(get_string(item, "unique_id"));
        }
        for (const Json& item : record_items(imported)) {
            if (!item_is_managed(item)) got_ids.push_back(get_string(item, "unique_id"));
        }
        EXPECT_EQ(got_ids, want_ids);
        for (const Json& item : record_items(expected)) {
            if (item_is_managed(item)) continue;
            const std::string uid = get_string(item, "unique_id");
            SCOPED_TRACE(uid);
            const Json* back = item_of(imported, uid);
            ASSERT_NE(back, nullptr);
            for (auto it = item.begin(); it != item.end(); ++it) {
                const Json* got = find_member(*back, it.key());
                if (got == nullptr) {
                    const Json* plain = find_member(SHARE_FIELD_DEFAULTS, it.key());
                    const bool white = it.value() == "ffffffff";
                    EXPECT_TRUE(white || (plain && CharacterCode::same(*plain, it.value())))
                        << it.key() << " lost: " << it.value();
                    continue;
                }
                EXPECT_TRUE(CharacterCode::same(*got, it.value()))
                    << it.key() << ": " << *got << " vs " << it.value();
            }
        }
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it.key() == "items" || it.key() == "rev") continue;
            const bool empty = (it->is_array() || it->is_object()) && it->empty();
            if (empty) continue;
            EXPECT_EQ(imported.value(it.key(), Json()), it.value()) << it.key();
        }
    }

    // A default character with most kinds of edit, one imported piece and one piece the
    // default record lacks.
    Json edited_record() {
        Json record = GameManager::INTERN_BASE;
        record["profile_name"] = "Edited";
        record["rev"] = 41;
        record["active_pose"] = "pose_1700000000_5";
        record["clips"] = {{"Front Hair_1", "Head_1"}};
        for (Json& item : record["items"]) {
            if (item_is_managed(item)) continue;
            item["pos_x"] = get_real(item, "pos_x") + 1.23456789;
            item["rot"] = -7.0005;
            item["scale_y"] = 0.9;
            if (item.contains("c3")) item["c3"] = "a0b1c2ff";
            if (get_string(item, "unique_id") == "Head_1") {
                item.erase("custom_z");  // comes back as the default item's 190
                item["flip_h"] = true;
                item["layer_offsets"] = {{"c1", {{"x", 2.5}, {"y", -1}}}};
            }
        }
        record["items"].push_back({{"unique_id", "Makeup_2"},
                                   {"base_type", "Makeup"},
                                   {"prefix", "data:sprites/character/makeup/em0007"},
                                   {"c_line", "ffb876ff"},
                                   {"custom_z", 200.0004},
                                   {"skew", 0.25}});
        record["items"].push_back({{"unique_id", "Tail_3"},
                                   {"base_type", "Tail"},
                                   {"prefix", "user:custom_assets/ca_1_2/asset"}});
        return record;
    }

    std::string export_of(int slot, Json record) {
        gm->load_slot(slot);
        gm->current_character_data = std::move(record);
        return gm->export_character_code();
    }
};

TEST_F(CharacterCodes, EveryPremadeAndAnEditedRecordComeBackThroughACode) {
    std::vector<std::pair<std::string, Json>> records;
    for (auto it = testing::packaged_premades().begin(); it != testing::packaged_premades().end();
         ++it) {
        records.emplace_back(it.key(), gm->preset_as_save(it.key()));
    }
    records.emplace_back("edited", edited_record());
    for (const auto& [name, record] : records) {
        SCOPED_TRACE(name);
        const std::string code = export_of(20, record);
        EXPECT_EQ(gm->current_character_data, record);  // export changes nothing
        gm->load_slot(21);
        ASSERT_TRUE(gm->import_character_code(code));
        expect_carried(record, gm->current_character_data);
        EXPECT_EQ(gm->current_character_data["schema_version"], 4);
        EXPECT_EQ(testing::by_content(slot_json(21)),
                  testing::by_content(gm->current_character_data));
    }
    const Json& edited = gm->current_character_data;
    EXPECT_EQ(item_of(edited, "Head_1")->value("custom_z", 0), 190);
    EXPECT_EQ(item_of(edited, "Makeup_2")->value("custom_z", 0.0), 200.0);
    EXPECT_EQ(item_of(edited, "Tail_3"), nullptr);  // imported art stays home
    EXPECT_EQ(edited["active_pose"], "pose_1700000000_5");
}

TEST_F(CharacterCodes, CurrentCodesIgnoreWhiteSpaceAndTakeEitherAlphabet) {
    Json record = GameManager::INTERN_BASE;
    std::string code;
    // Vary the name until the code holds both URL-safe characters.
    for (int n = 0; code.find('-') == std::string::npos || code.find('_') == std::string::npos;
         ++n) {
        record["profile_name"] = "Name " + std::to_string(n);
        code = export_of(20, record);
    }
    std::string standard = code;
    std::replace(standard.begin(), standard.end(), '-', '+');
    std::replace(standard.begin(), standard.end(), '_', '/');
    std::string spaced = code;
    spaced.insert(9, " \t\r\n ");
    spaced.insert(2, " ");
    for (const std::string& text : {code, standard, spaced, "\n\t " + code + " \r\n"}) {
        gm->load_slot(21);
        ASSERT_TRUE(gm->import_character_code(text)) << text;
        EXPECT_EQ(gm->current_character_data["profile_name"], record["profile_name"]);
    }
}

TEST_F(CharacterCodes, CurrentCodesKeepArtNumbersAndLegacyCodesRenumber) {
    Json record = GameManager::INTERN_BASE;
    for (Json& item : record["items"]) {
        if (get_string(item, "unique_id") == "Pants_1") {
            item["prefix"] = "data:sprites/character/pants/p0002";
        }
    }
    const std::string code = export_of(20, record);
    gm->load_slot(21);
    ASSERT_TRUE(gm->import_character_code(code));
    EXPECT_EQ(get_string(*item_of(gm->current_character_data, "Pants_1"), "prefix"),
              "data:sprites/character/pants/p0002");

    // A legacy code: standard Base64 of gzip of a whole record, with spaces for "+" and line
    // breaks and tabs anywhere. Its record is older than version 4.
    Json legacy = record;
    legacy.erase("schema_version");
    std::string text;
    for (int pad = 0; text.find('+') == std::string::npos; ++pad) {
        legacy["profile_bio"] = std::string(std::size_t(pad), '~') + "old code";
        text = base64_encode(gzip(legacy.dump()));
    }
    std::replace(text.begin(), text.end(), '+', ' ');
    text.insert(text.size() / 2, "\r\n\t");
    ASSERT_TRUE(gm->import_character_code("  \n" + text + "\n "));
    EXPECT_EQ(gm->current_character_data["profile_bio"], legacy["profile_bio"]);
    EXPECT_EQ(get_string(*item_of(gm->current_character_data, "Pants_1"), "prefix"),
              "data:sprites/character/pants/p0003");
    EXPECT_EQ(gm->current_character_data["schema_version"], 4);
}

TEST_F(CharacterCodes, UnreadableCodesReturnFalseAndChangeNothing) {
    const std::string big(SHARE_INFLATE_CAP, 'a');
    std::string deep = R"({"i":[],"x":)";
    for (int i = 0; i < 200; ++i) deep += "[";
    for (int i = 0; i < 200; ++i) deep += "]";
    deep += "}";
    const std::string good = current_code(R"({"i":[]})");
    // One row more than a record may hold, as small as a row can be.
    const auto rows_of = [](std::size_t n, const std::string& row) {
        std::string list;
        for (std::size_t i = 0; i < n; ++i) list += (i ? "," : "") + row;
        return "[" + list + "]";
    };
    const std::string over_rows = rows_of(SHARE_MAX_ROWS + 1, R"({"u":"Ear_1"})");
    const std::string over_items = rows_of(SHARE_MAX_ROWS + 1, R"({"unique_id":"Ear_1"})");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"blank", " \t\n "},
        {"prefix only", "PT2."},
        {"not base64", "PT2.%%%%"},
        {"length 1 mod 4", "PT2.AAAAA"},
        {"not zlib", "PT2." + base64url_encode("plain bytes, no stream")},
        {"truncated stream", good.substr(0, good.size() - 3)},
        {"empty stream", current_code("")},
        {"not json", current_code("{i:[]}")},
        {"a list", current_code("[1,2]")},
        {"no i list", current_code(R"({"i":{"u":"Head_1"}})")},
        {"too deep", current_code(deep)},
        {"over the cap", current_code(R"({"i":[],"x":")" + big + "\"}")},
        {"legacy not base64", "not a code"},
        {"legacy not gzip", base64_encode(deflate_zlib(R"({"items":[]})"))},
        {"legacy list", base64_encode(gzip("[]"))},
        {"legacy without items", base64_encode(gzip(R"({"profile_name":"x"})"))},
        {"legacy over the cap", base64_encode(gzip(R"({"items":[],"x":")" + big + "\"}"))},
        {"too many rows", current_code(R"({"i":)" + over_rows + "}")},
        {"legacy too many items", base64_encode(gzip(R"({"items":)" + over_items + "}"))},
    };
    gm->load_slot(22);
    gm->current_character_data["profile_name"] = "Untouched";
    gm->save_current_slot();
    const Json before = gm->current_character_data;
    const std::string file_before = read_text(user_file("slot_22.json"));
    for (const auto& [name, code] : cases) {
        EXPECT_FALSE(gm->import_character_code(code)) << name;
        EXPECT_EQ(gm->current_character_data, before) << name;
    }
    EXPECT_EQ(read_text(user_file("slot_22.json")), file_before);
    EXPECT_FALSE(Files::exists(user_file("recent_imports.json")));

    // Just under the cap is read.
    const std::string under(SHARE_INFLATE_CAP - 40, 'a');
    EXPECT_TRUE(gm->import_character_code(current_code(R"({"i":[],"x":")" + under + "\"}")));
    // So is a code at the row bound that already wears a shirt and pants; repeated ids are
    // renumbered, not refused. Its own code imports again.
    const std::string dressed = R"({"u":"Shirt_1"},{"u":"Pants_1"},)";
    const std::string at_bound = current_code(
        R"({"i":[)" + dressed + rows_of(SHARE_MAX_ROWS - 2, R"({"u":"Ear_1"})").substr(1) + "}");
    ASSERT_TRUE(gm->import_character_code(at_bound));
    EXPECT_EQ(CharacterCode::row_count(gm->current_character_data), SHARE_MAX_ROWS);
    const std::string again = gm->export_character_code();
    EXPECT_TRUE(gm->import_character_code(again));
    EXPECT_EQ(CharacterCode::row_count(gm->current_character_data), SHARE_MAX_ROWS);

    // A bare code at the bound would gain the modesty rule's shirt and pants and then make a
    // code over it: refused, with nothing changed.
    const Json kept = gm->current_character_data;
    EXPECT_FALSE(gm->import_character_code(
        current_code(R"({"i":)" + rows_of(SHARE_MAX_ROWS, R"({"u":"Ear_1"})") + "}")));
    EXPECT_EQ(gm->current_character_data, kept);
    // One under the room the shirt and pants need is still read.
    EXPECT_TRUE(gm->import_character_code(
        current_code(R"({"i":)" + rows_of(SHARE_MAX_ROWS - 2, R"({"u":"Ear_1"})") + "}")));
    EXPECT_EQ(CharacterCode::row_count(gm->current_character_data), SHARE_MAX_ROWS);
    EXPECT_TRUE(gm->import_character_code(gm->export_character_code()));
}

TEST_F(CharacterCodes, AFailedSlotWriteIsAFailedImport) {
    gm->load_slot(23);
    gm->save_current_slot();
    const std::string file_before = read_text(user_file("slot_23.json"));
    const std::string code = current_code(R"({"i":[],"profile_name":"Faulted"})");
    {
        ScopedWriteFault fault(0);
        EXPECT_FALSE(gm->import_character_code(code));
    }
    // The record in memory is the imported one; the slot file is untouched.
    EXPECT_EQ(get_string(gm->current_character_data, "profile_name"), "Faulted");
    EXPECT_EQ(read_text(user_file("slot_23.json")), file_before);
    EXPECT_TRUE(gm->import_character_code(code));
}

TEST_F(CharacterCodes, FieldsOfACodeAreRepairedNotTrusted) {
    gm->custom_assets =
        Json::array({{{"id", "ca_1_1"}, {"prefix", "user:custom_assets/ca_1_1/asset"}}});
    const std::string code = current_code(R"({
        "profile_name": "Crafted", "rev": 99999999999, "schema_version": 1,
        "linked_groups": "nope", "clips": [1], "active_pose": 7,
        "i": [
          "not a row", {"u": 5}, {"u": ""}, {"pos_x": 3},
          {"u": "Head_1", "prefix": "../../secret", "rot": "abc", "flip_h": 1,
           "custom_z": 1e300, "c1": 12, "base_type": "Shirt"},
          {"u": "Shirt_1", "prefix": "data:sprites/../x"},
          {"u": "Shirt_1", "prefix": "character/shirts/s0002", "pos_y": -1e300},
          {"u": "Tail_1", "prefix": "user:custom_assets/ca_1_1/asset"},
          {"u": "Tail_2", "prefix": "user:custom_assets/ca_9_9/asset"},
          {"u": "Cape_1", "prefix": "data:data/Shirts/shirt_0002",
           "patterns": {"c1": "argyle", "c2": "../argyle", "c3": "nosuch", "c4": 3, "c5": ""}},
          {"u": "_9", "prefix": "user:slot_1.json"},
          {"u": "Pants_1", "prefix": "character/pants/p0002", "managed_by": "4203aff"}
        ]})");
    gm->load_slot(23);
    ASSERT_TRUE(gm->import_character_code(code));
    const Json& data = gm->current_character_data;
    EXPECT_EQ(data["profile_name"], "Crafted");
    EXPECT_FALSE(data.contains("active_pose"));
    EXPECT_TRUE(data["linked_groups"].is_array());
    EXPECT_EQ(data["schema_version"], 4);
    EXPECT_LT(record_rev(data), 1000);  // a code carries no write counter

    const Json& head = *item_of(data, "Head_1");
    EXPECT_EQ(head["base_type"], "Head");
    EXPECT_EQ(head.value("prefix", Json()), "");   // refused: draws no art, and says so
    EXPECT_EQ(head.value("rot", Json()), Json());  // dropped, reads as 0
    EXPECT_FALSE(head.contains("flip_h"));
    EXPECT_EQ(head["custom_z"], std::numeric_limits<int>::max());
    EXPECT_FALSE(head.contains("c1"));

    std::set<std::string> ids;
    for (const Json& item : record_items(data)) {
        EXPECT_TRUE(ids.insert(get_string(item, "unique_id")).second) << item["unique_id"];
    }
    EXPECT_NE(item_of(data, "Shirt_2"), nullptr);  // the repeated id was renumbered
    EXPECT_EQ(item_of(data, "Tail_1")->value("prefix", ""), "user:custom_assets/ca_1_1/asset");
    EXPECT_EQ(item_of(data, "Tail_2")->value("prefix", Json()), "");
    EXPECT_EQ(item_of(data, "_9")->value("prefix", Json()), "");
    EXPECT_EQ(item_of(data, "Cape_1")->value("prefix", Json()), "");  // not under "sprites/"
    EXPECT_EQ((*item_of(data, "Cape_1"))["patterns"], (Json{{"c1", "argyle"}, {"c5", ""}}));
    // A row naming an owner comes in unowned, so its own code carries it again.
    EXPECT_FALSE(item_of(data, "Pants_1")->contains("managed_by"));
    const std::string again = gm->export_character_code();
    ASSERT_TRUE(gm->import_character_code(again));
    EXPECT_EQ(gm->export_character_code(), again);
}

TEST_F(CharacterCodes, MangledCodesNeverCrash) {
    const std::string code = export_of(24, edited_record());
    gm->load_slot(25);
    SeededRandom rng(3);
    int read = 0;
    for (int round = 0; round < 300; ++round) {
        std::string mangled = code;
        const int edits = 1 + int(rng.below(4));
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = SHARE_PREFIX.size() + rng.below(mangled.size() - 4);
            mangled[at] = "AZaz09-_+/ ="[rng.below(12)];
        }
        if (gm->import_character_code(mangled)) ++read;
        ASSERT_TRUE(gm->current_character_data.is_object());
    }
    // Most edits break the checksum; the codes that still read are repaired like any other.
    EXPECT_LT(read, 300);
}

TEST_F(CharacterCodes, TheSlotCounterNeverGoesBack) {
    gm->load_slot(26);
    gm->current_character_data["rev"] = 57;
    gm->save_current_slot();
    ASSERT_EQ(slot_json(26)["rev"], 58);
    ASSERT_TRUE(gm->import_character_code(current_code(R"({"i":[]})")));
    EXPECT_EQ(slot_json(26)["rev"], 59);
    // The record still wears a shirt and pants.
    std::set<std::string> types;
    for (const Json& item : record_items(gm->current_character_data)) {
        types.insert(item_base_type(item));
    }
    EXPECT_TRUE(types.contains("Shirt"));
    EXPECT_TRUE(types.contains("Pants"));
}

// An imported character is the one its own code gives back, or it changes the first time that
// code is shared. A code reads a piece's type from its id; a legacy record can say otherwise
// (here a shirt stored as a head, in the skin's colour, which the modesty rule lets pass on a
// head but not on a shirt).
TEST_F(CharacterCodes, AnImportedCharacterIsWhatItsOwnCodeGivesBack) {
    Json legacy = GameManager::INTERN_BASE;
    legacy.erase("schema_version");
    legacy["skin_c1"] = "f6d5c0ff";
    for (Json& item : legacy["items"]) {
        if (get_string(item, "unique_id") != "Shirt_1") continue;
        item["base_type"] = "Head";
        item["c1"] = "f6d5c0ff";
        item.erase("prefix");
    }
    gm->load_slot(21);
    ASSERT_TRUE(gm->import_character_code(base64_encode(gzip(legacy.dump()))));
    EXPECT_EQ(get_string(*item_of(gm->current_character_data, "Shirt_1"), "base_type"), "Shirt");
    const Json shirt = *item_of(gm->current_character_data, "Shirt_1");
    const std::string code = gm->export_character_code();
    ASSERT_TRUE(gm->import_character_code(code));
    EXPECT_EQ(gm->export_character_code(), code);
    for (const char* key : {"c1", "c2", "base_type"}) {
        EXPECT_EQ(item_of(gm->current_character_data, "Shirt_1")->value(key, ""),
                  shirt.value(key, ""))
            << key;
    }

    // A garment marker whose art the import refuses, worn with a sleeve piece of its own: the
    // marker must not get the default sleeves back from its code and regrow the piece over it.
    Json payload = payload_of(export_of(22, GameManager::INTERN_BASE));
    for (Json& row : payload["i"]) {
        if (row["u"] == "Sleeves_1") row["prefix"] = "data:../sleeves";
    }
    payload["i"].push_back(
        {{"u", "UpSleeve Left_1"}, {"prefix", "character/sleeves/slv0011_usl"}, {"custom_z", 407}});
    ASSERT_TRUE(gm->import_character_code(current_code(payload.dump())));
    EXPECT_EQ(item_of(gm->current_character_data, "Sleeves_1")->value("prefix", Json()), "");
    const std::string sleeves = gm->export_character_code();
    ASSERT_TRUE(gm->import_character_code(sleeves));
    EXPECT_EQ(gm->export_character_code(), sleeves);
    EXPECT_FALSE(item_is_managed(*item_of(gm->current_character_data, "UpSleeve Left_1")));

    // A legacy record holds garment pieces, which no code carries: a shoe claimed by the
    // trousers, linked with its pair, must not leave a link its own code cannot keep.
    legacy = GameManager::INTERN_BASE;
    legacy.erase("schema_version");
    for (Json& item : legacy["items"]) {
        if (get_string(item, "unique_id") == "Shoe Left_1") item["managed_by"] = "Pants_1";
    }
    ASSERT_TRUE(gm->import_character_code(base64_encode(gzip(legacy.dump()))));
    const std::string shoes = gm->export_character_code();
    ASSERT_TRUE(gm->import_character_code(shoes));
    EXPECT_EQ(gm->export_character_code(), shoes);
}

}  // namespace
}  // namespace pt
