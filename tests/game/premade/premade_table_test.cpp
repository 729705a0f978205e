// Reading the premade table, the starter slots it fills and the preset browser's lists.
#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_file.hpp"
#include "engine/resources/json_value.hpp"
#include "tests/game/premade/premade_fixture.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

using testing::packaged_table;
using testing::text_of;

// Builds a table whose keys are "Preset_" plus each name, in the order given: {"Zed", "Amy"}
// yields Preset_Zed, then Preset_Amy. Each record holds a profile_name and nothing else.
Json small_table(std::initializer_list<const char*> names) {
    Json table = Json::object();
    for (const char* name : names) {
        table[std::string("Preset_") + name] = {{"profile_name", name}};
    }
    return table;
}

// Six entries go in and three stay. Preset_Bad_Name has a second underscore, Other lacks the
// prefix and Preset_List is an array instead of an object; each of them costs one logged error.
TEST(PremadeTable, KeepsFileOrderAndLeavesOutWhatIsNoPremade) {
    Json table = small_table({"Zed", "Amy"});
    table["Preset_Bad_Name"] = Json::object();
    table["Other"] = Json::object();
    table["Preset_List"] = Json::array();
    table["Preset_Bo"] = {{"profile_name", "Bo"}};
    // Has to exist before the table is built, because the errors are logged during construction.
    LogCapture log;
    const PremadeTable premades(table);
    EXPECT_EQ(premades.keys(), (std::vector<std::string>{"Preset_Zed", "Preset_Amy", "Preset_Bo"}));
    EXPECT_EQ(premades.records().size(), 3u);
    EXPECT_EQ(premades.records().begin().key(), "Preset_Zed");
    EXPECT_EQ(log.errors().size(), 3u);
    // Positions start at 1 and count kept records only: Preset_Bo is sixth in the JSON but third
    // here. An unknown key gives an empty optional, not 0.
    EXPECT_EQ(premades.position("Preset_Bo"), 3u);
    EXPECT_FALSE(premades.position("Preset_Other"));
    EXPECT_EQ(premades.find("Preset_Nope"), nullptr);
}

// Three ways to fail: no file, valid JSON that is an array, and text cut off inside a key. Each
// load adds one error, which makes three at the end.
TEST(PremadeTable, MissingOrBrokenFileGivesAnEmptyTableWithAnError) {
    testing::TempDir data;
    LogCapture log;
    EXPECT_EQ(PremadeTable::load(data.path()).size(), 0u);
    Files::make_folders(data.path() / "data");
    ASSERT_TRUE(Files::write_atomic(data.path() / PremadeTable::TABLE_PATH, "[1, 2]"));
    EXPECT_EQ(PremadeTable::load(data.path()).size(), 0u);
    ASSERT_TRUE(Files::write_atomic(data.path() / PremadeTable::TABLE_PATH, "{\"Preset_A"));
    EXPECT_EQ(PremadeTable::load(data.path()).size(), 0u);
    EXPECT_EQ(log.errors().size(), 3u);
}

// The title does not depend on the key being a premade. An exact "Preset_" is cut off and the rest
// put in capitals, so Preset_Two_Words still gets TWO_WORDS, while preset_Pippa keeps its
// lower-case prefix and becomes PRESET_PIPPA.
TEST(PremadeTable, KeysAndTitles) {
    struct Case {
        std::string_view key;
        bool premade;
        std::string_view title;
    };
    const Case cases[] = {
        {"Preset_Pippa", true, "PIPPA"},
        {"Preset_R2d2", true, "R2D2"},
        {"Preset_", false, ""},
        {"Preset_Two_Words", false, "TWO_WORDS"},
        {"preset_Pippa", false, "PRESET_PIPPA"},
        {"Preset_Ann Lee", false, "ANN LEE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PremadeTable::is_premade_key(c.key), c.premade) << c.key;
        EXPECT_EQ(PremadeTable::card_title(c.key), c.title) << c.key;
    }
}

TEST(PremadeTable, BrowserGroupsByPlaceInTheTable) {
    {
        // This load is made only to watch the log, so the capture is confined to its own block.
        LogCapture log;
        EXPECT_EQ(PremadeTable::load(testing::packaged_data()).size(), 10u);
        EXPECT_TRUE(log.problems().empty());
    }
    const auto& premades = packaged_table();
    ASSERT_EQ(premades.size(), 10u);
    const auto& k = premades.keys();
    // Groups go by index: 0 to 2 and 8 to 9 are mascots, 3 to 7 creators. "All" joins the two
    // groups, so k[8] is listed before k[3] there; starter_slots() keeps table order and stops
    // after k[7].
    const std::vector<std::string> mascots = {k[0], k[1], k[2], k[8], k[9]};
    const std::vector<std::string> creators = {k[3], k[4], k[5], k[6], k[7]};
    std::vector<std::string> all = mascots;
    all.insert(all.end(), creators.begin(), creators.end());
    EXPECT_EQ(premades.group_keys("Mascots"), mascots);
    EXPECT_EQ(premades.group_keys("Creators"), creators);
    EXPECT_EQ(premades.group_keys("All"), all);
    EXPECT_TRUE(premades.group_keys("Favourites").empty());
    EXPECT_EQ(premades.starter_slots(), std::vector<std::string>(k.begin(), k.begin() + 8));
    // A short table lists the places it has.
    const PremadeTable four(small_table({"A1", "B2", "C3", "D4"}));
    // With four records the mascots are indexes 0 to 2 and the only creator is index 3. The absent
    // places 4 to 9 are skipped, not filled with blanks.
    EXPECT_EQ(four.group_keys("All"),
              (std::vector<std::string>{"Preset_A1", "Preset_B2", "Preset_C3", "Preset_D4"}));
    EXPECT_EQ(four.starter_slots().size(), 4u);
}

// A fresh install: slots 1 to 8 hold the first eight records as stored, at version 4 and
// revision 1; the rest the default character. A later start rewrites only a missing slot.
TEST(PremadeStarters, FreshInstallFillsSlotsOneToEight) {
    testing::PremadeService service;
    const auto& keys = packaged_table().keys();
    Json default_record;
    {
        // The manager is destroyed at the closing brace, so the files are read after it has gone.
        auto manager = service.start();
        default_record = manager->generate_default_character();
    }
    for (int slot = 1; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        std::optional<Json> file =
            read_json_file(service.user.path() / GameManager::slot_file_name(slot));
        ASSERT_TRUE(file && file->is_object());
        ASSERT_TRUE((*file)["schema_version"].is_number_integer());
        EXPECT_EQ((*file)["schema_version"], 4);
        EXPECT_EQ((*file)["rev"], 1);
        // The stored record gains rev and schema_version. The first is checked and removed, the
        // second is set on the expected record, so the text comparison covers everything else.
        file->erase("rev");
        // Slots count from 1 and keys from 0: slot 1 holds keys[0], slot 8 holds keys[7], and slot
        // 9 is the first with the default character.
        Json want = slot <= 8 ? *packaged_table().find(keys[slot - 1]) : default_record;
        want["schema_version"] = 4;
        EXPECT_EQ(text_of(*file), text_of(want));
    }
    const auto fifth = service.user.path() / GameManager::slot_file_name(5);
    const auto sixth = service.user.path() / GameManager::slot_file_name(6);
    ASSERT_TRUE(Files::remove_file(fifth));
    // A valid record without schema_version or rev. The second start must leave it byte for byte
    // as it is, while the removed slot 5 is filled again.
    ASSERT_TRUE(Files::write_atomic(sixth, "{\"profile_name\": \"Mine\"}"));
    {
        auto manager = service.start();
        Json fifth_record = manager->load_slot(5);
        EXPECT_EQ(get_string(fifth_record, "profile_name"),
                  get_string(*packaged_table().find(keys[4]), "profile_name"));
    }
    // An unreadable file turns into empty text here and fails the comparison.
    EXPECT_EQ(Files::read(sixth).value_or(""), "{\"profile_name\": \"Mine\"}");
}

}  // namespace
}  // namespace pt
