/*
 * Checks how GameManager keeps character records in slot files, from the first fill at start-up
 * through load, peek, save, swap and the delayed save. Tests break, remove or block files behind
 * the manager's back and then compare the disk, the record in memory and the warnings. Two
 * counters run through them: "rev" is stored in the record and carries on from the file, while
 * slot_revision() starts at 0 with each manager and counts its own saves of a slot. The delayed
 * save runs on a timer moved by hand or by a scene tree, so no test waits for real time.
 */
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/service_fixture.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace pt {
namespace {

using testing::by_content;
using testing::read_text;
using testing::ServiceFixture;
using testing::write_text;

// Keys of every object, at every depth, stand in code-point order.
bool keys_sorted(const Json& value) {
    // Arrays have no keys of their own but may hold objects, so the check goes through their
    // elements. An empty array passes.
    if (value.is_array()) return std::all_of(value.begin(), value.end(), keys_sorted);
    if (!value.is_object()) return true;
    std::string previous;
    // The flag is needed because an empty string is a legal key: compared with the empty starting
    // value of previous, it would fail the strict test although nothing stands before it.
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        // std::string compares bytes as unsigned values, which for UTF-8 gives code-point order.
        if (!first && !(previous < key)) return false;
        if (!keys_sorted(member)) return false;
        previous = key;
        first = false;
    }
    return true;
}

// Works on its own copy, so the caller's record stays as it was. The tests use it to turn an
// expected record into the form it has after a given number of writes.
Json with_rev(Json record, int rev) {
    record["rev"] = rev;
    return record;
}

TEST(SlotStartUp, FirstStartWritesTwoHundredSlotsFromStartersAndDefault) {
    ServiceFixture fx;
    auto gm = fx.start();

    std::vector<std::string> expected;
    for (int slot = 1; slot <= 200; ++slot) expected.push_back(GameManager::slot_file_name(slot));
    // Names sort as text, not by number, so slot 10 stands ahead of slot 2. The loop above
    // produces number order, hence the sort before the lists are compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fx.user_files(), expected);  // no temporary files left behind either

    const Json premades = testing::fixture_premades();
    const Json default_slot = with_rev(gm->generate_default_character(), 1);
    for (int slot = 1; slot <= 200; ++slot) {
        SCOPED_TRACE(slot);
        const std::string text = read_text(fx.slot_file(slot));
        const Json record = parse_json(text).value();
        EXPECT_TRUE(record["rev"].is_number_integer());
        EXPECT_EQ(record["rev"], 1);
        // The premade table stores 4.0, so this also shows that the version is turned into a whole
        // number on its way to the file.
        EXPECT_TRUE(record["schema_version"].is_number_integer());
        EXPECT_EQ(record["schema_version"], 4);
        EXPECT_TRUE(keys_sorted(record));
        // Parsing the file and writing it again gives the same bytes, so the files already have
        // the exact layout of the writer.
        EXPECT_EQ(text, write_json(record, JsonStyle::Tabs));
        EXPECT_TRUE(text.starts_with("{\n\t\""));
        // The first eight premades fill slots 1 to 8 in table order, so slot 1 takes the entry at
        // offset 0. The last two of the ten are not used.
        if (slot <= 8) {
            auto preset = premades.begin();
            std::advance(preset, slot - 1);
            Json starter = preset.value();
            starter["schema_version"] = 4;
            EXPECT_EQ(by_content(record), by_content(with_rev(starter, 1)));
        } else {
            EXPECT_EQ(by_content(record), by_content(default_slot));
        }
    }
    // Writes at start-up count as this run's writes; nothing is loaded yet.
    EXPECT_EQ(gm->slot_revision(1), 1);
    EXPECT_EQ(gm->active_character_slot, 1);
    EXPECT_TRUE(gm->current_character_data.empty());
}

// The first start writes its 200 files as one batch: 200 opens and writes, one flush, then 200
// renames. Killed at any of those steps, it leaves each slot file whole or absent, none at all
// before the renames; the next start writes the absent ones and leaves nothing else behind.
TEST(SlotStartUp, AFirstStartKilledAtAnyStepLeavesWholeSlotFilesOrNone) {
    // The steps sit on both sides of each change of phase. Opens and writes are steps 1 to 400,
    // the flush is 401 and the renames are 402 to 601. The kill comes before its step is carried
    // out.
    for (unsigned step : {1u, 2u, 201u, 400u, 401u, 402u, 403u, 500u, 601u}) {
        SCOPED_TRACE(step);
        ServiceFixture fx;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child has its own copy of memory, so the kill step is set there only, but it works
        // in the same folder on disk. If the kill never comes, _exit ends the child without
        // destructors, so the folder is still there for the parent, and the signal check below
        // fails.
        if (child == 0) {
            Files::set_kill_at_step(step);
            fx.start();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        int whole = 0;
        for (int slot = 1; slot <= 200; ++slot) {
            if (!Files::exists(fx.slot_file(slot))) continue;
            const std::optional<Json> record = parse_json(read_text(fx.slot_file(slot)));
            ASSERT_TRUE(record && record->is_object() && record->value("rev", 0) == 1) << slot;
            ++whole;
        }
        // Killed at 402, no rename has happened, so the count is 0; at 403 it is 1, at 500 it is
        // 98, and at 601, the last rename, it is 199. Earlier steps would give negative numbers,
        // which max turns into 0.
        EXPECT_EQ(whole, std::max(0, int(step) - 402));

        LogCapture log;
        // This start runs in the parent, where no kill step is set. It has to fill the gaps and
        // also clear away the temporary files the killed child left.
        fx.start();
        EXPECT_EQ(fx.user_files().size(), 200u) << "only the slot files, no temporary ones";
        for (int slot = 1; slot <= 200; ++slot) EXPECT_EQ(fx.slot_json(slot)["rev"], 1) << slot;
        EXPECT_EQ(log.warnings(), std::vector<std::string>{});
    }
}

TEST(SlotStartUp, LaterStartsWriteOnlyMissingSlots) {
    ServiceFixture fx;
    // The returned manager is dropped at once, so the start further down behaves like a second run
    // over the same folder.
    fx.start();
    // This text has neither the writer's layout nor a full set of members, so any rewrite at the
    // next start would show up in the byte comparison.
    write_text(fx.slot_file(6), R"({"profile_name": "kept", "rev": 7})");
    std::filesystem::remove(fx.slot_file(5));
    std::filesystem::remove(fx.slot_file(150));
    std::vector<std::string> before;
    for (int slot = 1; slot <= 200; ++slot) before.push_back(read_text(fx.slot_file(slot)));

    auto gm = fx.start();
    for (int slot = 1; slot <= 200; ++slot) {
        if (slot == 5 || slot == 150) continue;
        EXPECT_EQ(read_text(fx.slot_file(slot)), before[slot - 1]) << slot;
        // The count belongs to the new manager, not to the file: slot 6 stores rev 7, yet its
        // count is 0 because this run has not written it.
        EXPECT_EQ(gm->slot_revision(slot), 0) << slot;
    }
    // A removed slot is filled by its number again: 5 gets the fifth premade, while 150 lies past
    // the starters and gets the default.
    EXPECT_EQ(fx.slot_json(5)["profile_name"], "Eno");
    EXPECT_EQ(fx.slot_json(5)["rev"], 1);
    EXPECT_EQ(fx.slot_json(150)["profile_name"], "Intern");
    EXPECT_EQ(fx.user_files().size(), 200u);
}

TEST(SlotStartUp, BrokenPremadeTableGivesDefaultStarters) {
    ServiceFixture fx;
    Json premades = testing::fixture_premades();
    // One bad entry costs only its own slot. The table keeps its positions, so slot 2 still
    // receives the second premade.
    premades["Preset_Ada"] = "not a record";
    auto gm = fx.start(premades);
    EXPECT_EQ(fx.slot_json(1)["profile_name"], "Intern");
    EXPECT_EQ(fx.slot_json(2)["profile_name"], "Bo");

    ServiceFixture other;
    other.start(Json::array({1, 2}));
    EXPECT_EQ(other.slot_json(1)["profile_name"], "Intern");
}

class SlotStore : public ::testing::Test {
protected:
    // Each test of this fixture begins after a complete first start: slots 1 to 200 exist with rev
    // 1 and a slot_revision() of 1, and no slot has been loaded.
    void SetUp() override { gm = fx.start(); }
    // fx is declared ahead of gm so that the folders outlive the manager. fx.timer points at a
    // timer the manager owns, so it is usable only while gm lives.
    ServiceFixture fx;
    std::unique_ptr<GameManager> gm;
};

TEST_F(SlotStore, LoadRunsOnTheFileAndKeepsUnknownKeysThroughASave) {
    write_text(fx.slot_file(12),
               R"({"profile_name": "Zed", "rev": 4.0, "later_key": {"b": [1, 2.5]}, "items": []})");
    const int revision = gm->slot_revision(12);
    Json& record = gm->load_slot(12);
    // load_slot() returns the active record itself, not a copy, so edits through the reference are
    // what the next save writes.
    EXPECT_EQ(&record, &gm->current_character_data);
    EXPECT_EQ(record["profile_name"], "Zed");
    EXPECT_EQ(gm->slot_revision(12), revision);  // reading writes nothing

    EXPECT_TRUE(gm->save_current_slot());
    EXPECT_TRUE(gm->save_current_slot());
    const Json saved = fx.slot_json(12);
    EXPECT_EQ(saved["later_key"], Json::parse(R"({"b": [1, 2.5]})"));
    // The stored 4.0 is read as 4 and each of the two saves adds one. The slot's own count rises
    // by the same two from a different start.
    EXPECT_EQ(saved["rev"], 6);
    EXPECT_EQ(gm->slot_revision(12), revision + 2);
}

TEST_F(SlotStore, LoadOfAMissingSlotWritesTheDefault) {
    // A peek at a missing slot returns an empty object and creates no file; only the load below
    // writes the default.
    EXPECT_TRUE(gm->peek_slot(250).empty());
    EXPECT_FALSE(Files::exists(fx.slot_file(250)));
    Json& record = gm->load_slot(250);
    EXPECT_EQ(record, with_rev(gm->generate_default_character(), 1));
    EXPECT_EQ(by_content(fx.slot_json(250)), by_content(record));
    // Ids come in ascending order, so the 200 start-up slots fill indexes 0 to 199 and slot 250
    // comes last.
    std::vector<int> occupied = gm->occupied_slot_ids();
    EXPECT_EQ(occupied.size(), 201u);
    EXPECT_EQ(occupied.back(), 250);
    EXPECT_EQ(occupied[199], 200);
}

TEST_F(SlotStore, UnreadableSlotIsKeptAsBadAndReplacedByTheDefault) {
    // Both texts are well-formed but nested 10,000 levels deep. They have to be turned down like
    // any other unreadable file instead of taking the parser through every level.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    std::string nested;
    for (int i = 0; i < 10000; ++i) nested += "{\"a\":";
    nested += "1" + std::string(10000, '}');
    // Some of these parse without error: an array, null, a number and an empty object are valid
    // JSON but no record. The others are empty, cut short, not valid UTF-8, too deep, or followed
    // by further text.
    const std::vector<std::string> bad_files = {"",           "[]",
                                                "{}",         "null",
                                                "42",         R"({"profile_name": "Trunc)",
                                                "\xff\xfe{}", "{\"profile_name\": \"\xc3\x28\"}",
                                                deep,         nested,
                                                "{\"a\":1}{"};
    // Slots this run has not written yet, so each default starts its counter afresh.
    const std::string neighbour = read_text(fx.slot_file(4));
    int slot = 300;
    for (const std::string& bytes : bad_files) {
        SCOPED_TRACE(bytes.substr(0, 40));
        ++slot;
        const std::string name = GameManager::slot_file_name(slot);
        write_text(fx.slot_file(slot), bytes);

        // A peek moves nothing; only an empty object gets through to the read chain.
        Json peeked = gm->peek_slot(slot);
        if (bytes != "{}") {
            EXPECT_TRUE(peeked.empty());
        }
        EXPECT_EQ(read_text(fx.slot_file(slot)), bytes);

        LogCapture log;
        // Taken just before the load, because replacing the bad file by the default counts as one
        // write of this slot.
        const int revision = gm->slot_revision(slot);
        Json& record = gm->load_slot(slot);
        EXPECT_EQ(log.warnings(),
                  std::vector<std::string>{"Slot " + std::to_string(slot) +
                                           " was unreadable; the file was kept as user:" + name +
                                           ".bad"});
        EXPECT_EQ(read_text(fx.user.path() / (name + ".bad")), bytes);
        EXPECT_EQ(record, with_rev(gm->generate_default_character(), 1));
        EXPECT_EQ(by_content(fx.slot_json(slot)), by_content(record));
        EXPECT_EQ(gm->slot_revision(slot), revision + 1);
        // Setting one slot aside must not touch another, so slot 4 is compared byte by byte in
        // each round.
        EXPECT_EQ(read_text(fx.slot_file(4)), neighbour);
    }

    // A later unreadable version of a slot replaces its older ".bad" copy.
    write_text(fx.slot_file(301), "[1]");
    gm->load_slot(301);
    EXPECT_EQ(read_text(fx.user.path() / "slot_301.json.bad"), "[1]");
}

TEST_F(SlotStore, EnsureSlotWritesMissingAndUnreadableSlotsOnly) {
    gm->load_slot(2);
    const Json active = gm->current_character_data;
    // Slot 3 is readable, so it is returned without a write, which the unchanged rev of 1
    // confirms.
    EXPECT_EQ(gm->ensure_slot(3)["profile_name"], "Cleo");
    EXPECT_EQ(fx.slot_json(3)["rev"], 1);

    write_text(fx.slot_file(306), "[]");
    LogCapture log;
    Json record = gm->ensure_slot(306);
    EXPECT_EQ(log.warnings(),
              std::vector<std::string>{"Slot 306 was unreadable; the file was kept as "
                                       "user:slot_306.json.bad"});
    EXPECT_EQ(record, with_rev(gm->generate_default_character(), 1));
    EXPECT_EQ(by_content(fx.slot_json(306)), by_content(record));
    EXPECT_EQ(read_text(fx.user.path() / "slot_306.json.bad"), "[]");

    EXPECT_EQ(gm->ensure_slot(600)["rev"], 1);
    EXPECT_TRUE(Files::exists(fx.slot_file(600)));
    // Ensuring other slots, even creating one, leaves both the active slot number and the loaded
    // record alone.
    EXPECT_EQ(gm->active_character_slot, 2);
    EXPECT_EQ(gm->current_character_data, active);
}

TEST_F(SlotStore, WrongTypesReadAsDefaults) {
    write_text(fx.slot_file(307), R"({"rev": "seven", "schema_version": [4], "items": "none",
        "linked_groups": 5, "clips": [], "profile_name": 12})");
    gm->load_slot(307);
    // "items" holds text at this point; the edit has to put a list in its place before it can
    // append the belt.
    gm->update_item_in_data({{"unique_id", "Belt_1"}, {"base_type", "Belt"}});
    EXPECT_EQ(gm->current_character_data["items"].back()["unique_id"], "Belt_1");
    EXPECT_EQ(gm->next_unique_id("Belt"), 2);
    EXPECT_TRUE(gm->save_current_slot());
    // A counter of the wrong type counts as 0, so the first save stores 1.
    EXPECT_EQ(fx.slot_json(307)["rev"], 1);

    // Entries that are not items stay where they are; edits pass over them.
    write_text(fx.slot_file(8), R"({"rev": 2.9, "items": [1, "x", null, [], {"unique_id": 3}]})");
    gm->load_slot(8);
    const Json before = gm->current_character_data["items"];
    gm->remove_item_from_data("x");
    // The id is the number 3, not text. It still matches the last entry, which is replaced where
    // it stands; the size check below would catch an append.
    gm->update_item_in_data({{"unique_id", 3}, {"base_type", "Belt"}});
    const Json& after = gm->current_character_data["items"];
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[1], "x");
    EXPECT_EQ(after[4]["base_type"], "Belt");
    // The belt's numeric id has no "Belt_" ending to count, so numbering begins at 1.
    EXPECT_EQ(gm->next_unique_id("Belt"), 1);
    EXPECT_TRUE(gm->save_current_slot());
    EXPECT_EQ(fx.slot_json(8)["rev"], 3);

    // A counter too large for 64 bits is held at the maximum, and the raise at the save keeps it
    // there instead of overflowing into a negative number.
    write_text(fx.slot_file(9), R"({"rev": 1e300})");
    gm->load_slot(9);
    EXPECT_TRUE(gm->save_current_slot());
    EXPECT_EQ(fx.slot_json(9)["rev"], std::numeric_limits<std::int64_t>::max());
}

TEST_F(SlotStore, UnreadableSlotThatCannotBeMovedIsNeverOverwritten) {
    write_text(fx.slot_file(5), "[]");
    // A folder with something in it sits where the ".bad" copy would go.
    std::filesystem::create_directories(fx.user.path() / "slot_5.json.bad" / "x");

    LogCapture log;
    Json& record = gm->load_slot(5);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_TRUE(log.warnings()[0].starts_with(
        "Slot 5 was unreadable and could not be kept as user:slot_5.json.bad (error "))
        << log.warnings()[0];
    EXPECT_EQ(record["profile_name"], "Intern");
    // The default exists in memory only. Without a write there is no counter, and the unreadable
    // file stays in place.
    EXPECT_FALSE(record.contains("rev"));
    EXPECT_EQ(read_text(fx.slot_file(5)), "[]");

    log.clear();
    // Every way of writing the slot is tried in turn: a direct save, the delayed save,
    // ensure_slot() and a swap. Each has to leave the bytes on disk alone as long as they cannot
    // be moved aside.
    EXPECT_FALSE(gm->save_current_slot());
    gm->request_save();
    fx.timer->advance(0.3);
    EXPECT_EQ(read_text(fx.slot_file(5)), "[]");
    EXPECT_EQ(gm->ensure_slot(5)["profile_name"], "Intern");
    // The swap fails as a whole: slot 6 keeps its own record too, so no record ends up in two
    // slots or in none.
    EXPECT_FALSE(gm->swap_slots(5, 6));
    EXPECT_EQ(read_text(fx.slot_file(5)), "[]");
    EXPECT_EQ(fx.slot_json(6)["profile_name"], "Fay");
    for (const std::string& line : log.warnings()) {
        EXPECT_TRUE(line.starts_with("Could not save slot 5 (error ") ||
                    line.starts_with("Slot 5 was unreadable and could not be kept"))
            << line;
    }

    // Once the way is clear the next save moves the file aside and writes the record.
    std::filesystem::remove_all(fx.user.path() / "slot_5.json.bad");
    log.clear();
    EXPECT_TRUE(gm->save_current_slot());
    EXPECT_EQ(log.warnings(),
              std::vector<std::string>{"Slot 5 was unreadable; the file was kept as "
                                       "user:slot_5.json.bad"});
    EXPECT_EQ(read_text(fx.user.path() / "slot_5.json.bad"), "[]");
    EXPECT_EQ(fx.slot_json(5)["profile_name"], "Intern");
}

TEST_F(SlotStore, FailedWritesKeepTheOldFileAndAreReported) {
    gm->load_slot(3);
    const std::string before = read_text(fx.slot_file(3));
    const int revision = gm->slot_revision(3);
    // Puts the old record in the peek cache before the failed save, so the peek at the end would
    // reveal a cache that had taken in the unsaved name.
    gm->peek_slot(3);
    LogCapture log;
    {
        // The fault covers this block only, so the checks after it read the disk under normal
        // conditions.
        ScopedWriteFault full_disk(10);
        gm->current_character_data["profile_name"] = "Changed";
        EXPECT_FALSE(gm->save_current_slot());
        Json other = gm->peek_slot(4);
        EXPECT_FALSE(gm->save_slot_data(4, other));
        EXPECT_EQ(other["rev"], 2);  // the caller's record keeps its raised counter
    }
    ASSERT_EQ(log.warnings().size(), 2u);
    EXPECT_TRUE(log.warnings()[0].starts_with("Could not save slot 3 (error "))
        << log.warnings()[0];
    EXPECT_TRUE(log.warnings()[1].starts_with("Could not save slot 4 (error "))
        << log.warnings()[1];
    EXPECT_EQ(read_text(fx.slot_file(3)), before);
    // The counter is raised before the write is attempted and is not taken back on failure.
    // slot_revision() on the next line behaves the same way.
    EXPECT_EQ(gm->current_character_data["rev"], 2);
    EXPECT_EQ(gm->slot_revision(3), revision + 1);
    EXPECT_EQ(gm->peek_slot(3)["profile_name"], "Cleo");  // the peek reads what is on disk
    EXPECT_EQ(fx.user_files().size(), 200u);
}

TEST_F(SlotStore, PeekGivesIndependentCopiesUntilTheSlotIsWritten) {
    Json first = gm->peek_slot(3);
    Json second = gm->peek_slot(3);
    EXPECT_EQ(first, second);
    // Changes a plain member and empties a nested list, so a copy that still shared its items with
    // the cache would be found out.
    first["profile_name"] = "Edited";
    first["items"].clear();
    EXPECT_EQ(gm->peek_slot(3), second);

    // A file changed behind the cache's back is not seen until the slot is written.
    write_text(fx.slot_file(3), R"({"profile_name": "Outside"})");
    EXPECT_EQ(gm->peek_slot(3)["profile_name"], "Cleo");
    // The load does read the changed file, but the name is replaced before the save. That save
    // also renews what a peek returns.
    gm->load_slot(3)["profile_name"] = "Saved";
    gm->save_current_slot();
    EXPECT_EQ(gm->peek_slot(3)["profile_name"], "Saved");

    // Peeking at something that is no record gives an empty object and leaves the file where it
    // is; setting it aside as ".bad" is left to the calls that write.
    write_text(fx.slot_file(11), "[]");
    EXPECT_EQ(gm->peek_slot(11), Json::object());
    write_text(fx.slot_file(12), "{}");
    gm->peek_slot(12);
    EXPECT_EQ(read_text(fx.slot_file(11)), "[]");
    EXPECT_EQ(read_text(fx.slot_file(12)), "{}");
    EXPECT_FALSE(Files::exists(fx.user.path() / "slot_11.json.bad"));
}

TEST_F(SlotStore, SaveGoesToTheSlotTheRecordCameFrom) {
    gm->load_slot(2);
    const std::string slot9 = read_text(fx.slot_file(9));
    gm->active_character_slot = 9;  // the main menu picks a card before loading it
    gm->request_save();
    fx.timer->advance(0.3);
    EXPECT_EQ(read_text(fx.slot_file(9)), slot9);
    // The manager remembers where the record was loaded from. If it went by active_character_slot,
    // slot 9 would be overwritten with the record of slot 2.
    EXPECT_EQ(fx.slot_json(2)["rev"], 2);
    EXPECT_EQ(fx.slot_json(2)["profile_name"], "Bo");
}

TEST_F(SlotStore, NothingIsSavedBeforeTheFirstLoad) {
    gm->update_profile_text("profile_name", "Early");
    // The request is accepted, but when the timer runs out there is no loaded record to write, so
    // slot 1 keeps its start-up content.
    EXPECT_TRUE(gm->save_pending());
    fx.timer->advance(0.3);
    EXPECT_FALSE(gm->save_current_slot());
    EXPECT_EQ(fx.slot_json(1)["profile_name"], "Ada");
    EXPECT_EQ(gm->slot_revision(1), 1);

    gm->load_slot(1);
    gm->current_character_data = Json::object();  // an emptied record never replaces a file
    EXPECT_FALSE(gm->save_current_slot());
    EXPECT_EQ(fx.slot_json(1)["profile_name"], "Ada");
}

TEST_F(SlotStore, DebounceWritesOnceAfterTheLastRequest) {
    gm->load_slot(2);
    const int start = gm->slot_revision(2);
    gm->update_profile_text("profile_name", "One");
    // The wait is 0.3 s and each request restarts it. Requests come at 0, 0.1 and 0.2 s, so
    // nothing is written at 0.49 s and the single write, holding both edits, comes at 0.5 s.
    fx.timer->advance(0.1);
    gm->request_save();
    fx.timer->advance(0.1);
    gm->update_profile_text("profile_bio", "Three");
    fx.timer->advance(0.29);
    EXPECT_EQ(gm->slot_revision(2), start);
    fx.timer->advance(0.01);
    EXPECT_EQ(gm->slot_revision(2), start + 1);
    fx.timer->advance(1.0);
    EXPECT_EQ(gm->slot_revision(2), start + 1);
    EXPECT_EQ(fx.slot_json(2)["profile_name"], "One");
    EXPECT_EQ(fx.slot_json(2)["profile_bio"], "Three");

    // A direct save during the wait writes once and satisfies the pending request.
    gm->request_save();
    fx.timer->advance(0.1);
    EXPECT_TRUE(gm->save_current_slot());
    // Runs well past the end of the wait: a request still alive after the direct save would write
    // again and make it start + 3.
    fx.timer->advance(0.5);
    EXPECT_EQ(gm->slot_revision(2), start + 2);
}

TEST(SlotDebounce, RunsOnTheFrameLoopTimers) {
    ServiceFixture fx;
    // The tree is declared ahead of the manager, so it outlives the timer that the manager gets
    // from it.
    SceneTree tree;
    GameManagerSetup setup = fx.setup();
    setup.make_timer = SceneTreeTimer::factory(tree);
    GameManager gm(std::move(setup));
    gm.load_slot(2);
    const int start = gm.slot_revision(2);
    for (int request = 0; request < 3; ++request) {
        gm.request_save();
        // Ten frames of 0.01 s put 0.1 s between requests, and the same 0.1 s has passed when the
        // loop ends. The 19 frames that follow bring this to 0.29 s.
        tree.step_frames(10, 0.01);
    }
    tree.step_frames(19, 0.01);  // 0.29 s after the last request
    EXPECT_EQ(gm.slot_revision(2), start);
    tree.step(0.01);
    EXPECT_EQ(gm.slot_revision(2), start + 1);
    gm.request_save();
    gm.load_slot(3);
    // 0.6 s is twice the wait, so the request made for slot 2 would have fired by now if loading
    // slot 3 had not dropped it.
    tree.step_frames(60, 0.01);
    EXPECT_EQ(gm.slot_revision(2), start + 1);
    EXPECT_FALSE(gm.save_pending());
}

TEST_F(SlotStore, LoadDropsAPendingSave) {
    gm->load_slot(2);
    gm->update_profile_text("profile_name", "Unsaved");
    gm->load_slot(3);
    // The edit to slot 2 is given up, not flushed, by the load. Code that wants to keep it has to
    // save before loading another slot.
    fx.timer->advance(1.0);
    EXPECT_EQ(gm->slot_revision(2), 1);  // the start-up write only
    EXPECT_EQ(gm->slot_revision(3), 1);
    EXPECT_EQ(fx.slot_json(2)["profile_name"], "Bo");
}

TEST_F(SlotStore, SwapExchangesRecordsWithRaisedCounters) {
    const Json three = gm->peek_slot(3);  // what moves is the record as read
    const int revision = gm->slot_revision(3);
    // Swapping a slot with itself is refused and writes nothing, so its count stays the same.
    EXPECT_FALSE(gm->swap_slots(3, 3));
    EXPECT_EQ(gm->slot_revision(3), revision);
    EXPECT_FALSE(gm->swap_slots(3, 1001));

    // Slot 400 does not exist yet, so the default is written there first with rev 1. The swap is
    // then its second write, which gives the count of 2 checked below.
    EXPECT_TRUE(gm->swap_slots(3, 400));
    EXPECT_EQ(by_content(fx.slot_json(400)), by_content(with_rev(three, 2)));
    EXPECT_EQ(by_content(fx.slot_json(3)),
              by_content(with_rev(gm->generate_default_character(), 2)));
    EXPECT_EQ(gm->slot_revision(3), revision + 1);
    EXPECT_EQ(gm->slot_revision(400), 2);

    gm->load_slot(4);
    const Json five = gm->peek_slot(5);
    gm->update_profile_text("profile_name", "Pending");
    // The waiting edit is written to slot 4 first, raising it to rev 2, and only then are the
    // records exchanged. The record from slot 5 arrives with rev 1 but gets 3, one above the
    // higher of the two counters.
    gm->swap_slots(4, 5);
    // Slot 4 is the active one, so the record in memory has to change along with the file;
    // otherwise the next save would undo the swap.
    EXPECT_EQ(by_content(gm->current_character_data), by_content(fx.slot_json(4)));
    // Slot 4 was last written at 2 (the pending edit); its counter never goes back.
    EXPECT_EQ(by_content(gm->current_character_data), by_content(with_rev(five, 3)));
    EXPECT_EQ(fx.slot_json(5)["profile_name"], "Pending");  // the waiting edit moved along
    EXPECT_FALSE(gm->save_pending());
}

TEST_F(SlotStore, ItemEditsOfTheActiveRecord) {
    gm->current_character_data = Json::parse(R"({"items": [
        {"unique_id": "Head_1", "base_type": "Head"}, {"unique_id": "Shirt_1", "base_type": "Shirt"}
    ]})");
    // This reference follows the in-place edits below. Giving current_character_data a new value,
    // as happens near the end, makes it unusable.
    Json& items = gm->current_character_data["items"];
    gm->update_item_in_data({{"unique_id", "Belt_1"}, {"base_type", "Belt"}});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]["unique_id"], "Belt_1");
    gm->update_item_in_data({{"unique_id", "Head_1"}, {"base_type", "Head"}, {"rot", 4}});
    EXPECT_EQ(items[0]["rot"], 4);
    EXPECT_EQ(items.size(), 3u);

    // Pushed directly, past the manager, because update_item_in_data() would replace the first
    // entry with this id instead of adding a second.
    items.push_back({{"unique_id", "Belt_1"}, {"base_type", "Belt"}, {"tag", "last"}});
    // Of several entries with the same id only the last is removed: the tagged one goes and the
    // earlier Belt_1 stays.
    gm->remove_item_from_data("Belt_1");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]["unique_id"], "Belt_1");
    EXPECT_FALSE(items[2].contains("tag"));
    gm->remove_item_from_data("Nothing_1");
    EXPECT_EQ(items.size(), 3u);
    // Item edits do not ask for a save by themselves; the caller has to request one.
    EXPECT_FALSE(gm->save_pending());

    gm->current_character_data = {{"profile_name", "Bare"}};
    gm->remove_item_from_data("Nothing_1");
    // Even a removal that finds nothing leaves an "items" list behind, so later code can rely on
    // it being there.
    EXPECT_EQ(gm->current_character_data["items"], Json::array());
}

TEST_F(SlotStore, NextUniqueIdCountsWholeNumberEndingsOfTheType) {
    struct Case {
        const char* items;
        std::int64_t expected;
    };
    // The result is one more than the highest number found, so 1 and 3 give 4 and the gap at 2 is
    // not filled. An ending counts only if all of it is a whole number and the item has the asked
    // type: "2pr" and the Shirt named Belt_9 are passed over. Leading zeros are ignored, so 007
    // leads to 8, and a number too large for 64 bits gives the maximum instead of wrapping round.
    const Case cases[] = {
        {R"([{"unique_id": "Belt_1", "base_type": "Belt"}, {"unique_id": "Belt_3", "base_type": "Belt"}])",
         4},
        {R"([])", 1},
        {R"([{"unique_id": "Belt_x", "base_type": "Belt"}, {"unique_id": "Belt", "base_type": "Belt"},
             {"unique_id": "Belt_", "base_type": "Belt"}, {"unique_id": "Belt_9", "base_type": "Shirt"},
             {"unique_id": "Belt_2pr", "base_type": "Belt"}])",
         1},
        {R"([{"unique_id": "Belt_007", "base_type": "Belt"}, {"unique_id": "Belt_-4", "base_type": "Belt"}])",
         8},
        {R"([{"unique_id": "Belt_99999999999999999999999", "base_type": "Belt"}])",
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        gm->current_character_data = {{"items", Json::parse(c.items)}};
        EXPECT_EQ(gm->next_unique_id("Belt"), c.expected);
    }
}

}  // namespace
}  // namespace pt
