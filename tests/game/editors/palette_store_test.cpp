/*
 * Runs two writers of the same palette file against real files in a temporary folder. PaletteStore
 * loads the file into memory, and its changes write it out again with all 210 saved cells;
 * SavedColoursFile works on the file at each call and touches only the saved list. Both must keep
 * an unusable file under a second name before replacing it. Most checks therefore compare three
 * things: the state in memory, the text on disk, and what a second store loads from it.
 */
#include "game/editors/palette_store.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/colour.hpp"
#include "engine/resources/files.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pt {
namespace {

std::string read_text(const std::filesystem::path& file) {
    return Files::read(file).value_or("<none>");
}

// Binary mode stops line ends from being translated, so the bytes on disk can be compared exactly
// with the text given.
void write_text(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The text must be one that parse_colour accepts, since the result is dereferenced unchecked.
Color hex(const char* text) {
    return *parse_colour(text);
}

Json saved_json(int filled, const char* colour = "112233") {
    Json cells = Json::array();
    for (int i = 0; i < filled; ++i) cells.push_back(colour);
    return cells;
}

class PaletteFile : public ::testing::Test {
protected:
    std::filesystem::path file() const { return _dir.path() / PALETTE_FILE_NAME; }
    // Gives a null Json for a missing or unparsable file, so checks on its content fail instead of
    // throwing here.
    Json file_json() const { return parse_json(read_text(file())).value_or(Json()); }

    testing::TempDir _dir;
};

// The file holds 12 + 300 = 312 saved entries, of which the first 210 count. Bad saved and palette
// cells become empty but keep their place, so later colours do not shift; bad recents are dropped
// instead, leaving "abcdef" and "ABCDEF". A leading # or eight digits make a cell bad as well.
TEST_F(PaletteFile, ReadsWhatItCanAndWritesEveryCellBack) {
    Json palettes = Json::object();
    palettes["zebra"] = {"ff0000", nullptr, "#00ff00", 7, "00ff00aa"};
    palettes["Apple"] = {"0000ff"};
    palettes["broken"] = "not a list";
    Json saved = saved_json(12);
    saved[3] = "zzzzzz";
    for (int i = 0; i < 300; ++i) saved.push_back("445566");
    write_text(file(), write_json(Json{{"saved_colours", saved},
                                       {"recent_colours", {"abcdef", nullptr, 12, "ABCDEF"}},
                                       {"custom_palettes", palettes}},
                                  JsonStyle::CompactInOrder));
    PaletteStore store(file());
    store.load();
    ASSERT_EQ(store.saved().size(), 210u);
    EXPECT_EQ(store.saved()[0], hex("112233"));
    EXPECT_FALSE(store.saved()[3]);  // not a six-digit text
    EXPECT_EQ(store.saved()[209], hex("445566"));
    ASSERT_EQ(store.recent().size(), 2u);
    // Palettes in file order, cells as found; a palette that is no list is none.
    EXPECT_EQ(store.palette_names(), (std::vector<std::string>{"zebra", "Apple"}));
    const std::vector<ColourCell> zebra = store.find_palette("zebra")->cells;
    ASSERT_EQ(zebra.size(), 5u);
    EXPECT_TRUE(zebra[0]);
    EXPECT_FALSE(zebra[1] || zebra[2] || zebra[3] || zebra[4]);

    ASSERT_TRUE(store.save());
    const Json written = file_json();
    EXPECT_EQ(written["saved_colours"].size(), 210u);
    EXPECT_TRUE(written["saved_colours"][3].is_null());
    std::vector<std::string> order;
    for (const auto& [name, cells] : written["custom_palettes"].items()) order.push_back(name);
    // Sorting by name would put Apple first, so this shows that the file's order survives the
    // round trip. The entry "broken" is not written back.
    EXPECT_EQ(order, (std::vector<std::string>{"zebra", "Apple"}));
    // Compact, in its own key order, and a twelve-entry file written out to all 210 cells.
    EXPECT_EQ(read_text(file()).find('\n'), std::string::npos);
    EXPECT_TRUE(read_text(file()).starts_with("{\"saved_colours\":[\"112233\""));
}

TEST_F(PaletteFile, TwelveSavedColoursFillTheFirstCellsAndWriteAll210) {
    write_text(file(), write_json(Json{{"saved_colours", saved_json(12)}}));
    PaletteStore store(file());
    store.load();
    EXPECT_TRUE(store.saved()[11]);
    EXPECT_FALSE(store.saved()[12]);
    // A change to the recents writes the whole file, which is how the twelve cells grow to 210 on
    // disk.
    store.push_recent(hex("ff0000"));
    EXPECT_EQ(file_json()["saved_colours"].size(), 210u);
}

// The list holds 18 colours with the newest in front. Of 19 pushes the one for i = 0 falls off,
// which leaves i = 1 at the back. Pushing a colour that is already there moves it, so the count
// stays at 18.
TEST_F(PaletteFile, RecentsMoveToTheFrontAndLoseTheirAlphaOnReload) {
    PaletteStore store(file());
    store.load();
    for (int i = 0; i < 19; ++i) store.push_recent(Color(i / 20.0f, 0.5f, 0.5f, 1.0f));
    ASSERT_EQ(store.recent().size(), 18u);
    EXPECT_EQ(store.recent().front(), Color(18 / 20.0f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(store.recent().back(), Color(1 / 20.0f, 0.5f, 0.5f, 1.0f));  // the first is gone

    store.push_recent(Color(5 / 20.0f, 0.5f, 0.5f, 1.0f));  // already there: moved, not doubled
    EXPECT_EQ(store.recent().size(), 18u);
    EXPECT_EQ(store.recent().front(), Color(5 / 20.0f, 0.5f, 0.5f, 1.0f));

    store.push_recent(Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(store.recent().front().a, 0.5f);
    // The file stores six digits without alpha, so a second store reads the half-transparent red
    // back as opaque.
    PaletteStore again(file());
    again.load();
    EXPECT_EQ(again.recent().front(), hex("ff0000"));
}

// The first free cell of page index 2 is 84, two pages of 42 cells further on. A saved colour is
// made opaque. When the page is full no cell is given, even though other pages have room, but the
// colour still goes to the front of the recents and the file is written.
TEST_F(PaletteFile, SavingFillsThePageShownOnlyAndAFullPageStillMovesTheRecent) {
    PaletteStore store(file());
    store.load();
    EXPECT_EQ(store.save_colour(Color(0, 0, 1, 0.3f), 2), 84);
    EXPECT_EQ(store.saved()[84]->a, 1.0f);
    for (int i = 1; i < PICKER_SLOTS_PER_PAGE; ++i)
        ASSERT_TRUE(store.save_colour(hex("010203"), 2));
    EXPECT_FALSE(store.save_colour(hex("ffffff"), 2));  // page 3 is full; page 1 is not searched
    EXPECT_FALSE(store.saved()[0]);
    EXPECT_EQ(store.recent().front(), hex("ffffff"));
    EXPECT_EQ(file_json()["recent_colours"][0], "ffffff");

    EXPECT_TRUE(store.delete_saved(84));
    // Deleting succeeds only for a filled cell: an emptied one and indexes on either side of 0 to
    // 209 are refused.
    EXPECT_FALSE(store.delete_saved(84));
    EXPECT_FALSE(store.delete_saved(-1));
    EXPECT_FALSE(store.delete_saved(210));
    EXPECT_TRUE(file_json()["saved_colours"][84].is_null());
}

// Names are trimmed and compared by case, so " red " is stored as "red" beside the built-in "Red".
// Refused names write nothing, which is why the file does not exist yet after the first two calls.
TEST_F(PaletteFile, NamedPalettesKeepTheirPlaceAndRefuseBuiltInNames) {
    PaletteStore store(file());
    store.load();
    const std::vector<ColourCell> first(PALETTE_CELLS, hex("111111"));
    const std::vector<ColourCell> second(PALETTE_CELLS, hex("222222"));
    EXPECT_FALSE(store.store_palette("Red", first));
    EXPECT_FALSE(store.store_palette("   ", first));
    EXPECT_FALSE(Files::exists(file()));
    ASSERT_TRUE(store.store_palette(" red ", first));
    ASSERT_TRUE(store.store_palette("Mine", first));
    ASSERT_TRUE(store.store_palette("red", second));  // same name: replaced where it stood
    EXPECT_EQ(store.palette_names(), (std::vector<std::string>{"red", "Mine"}));
    EXPECT_EQ(store.find_palette("red")->cells[0], hex("222222"));
    EXPECT_FALSE(store.update_palette("nobody", first));
    ASSERT_TRUE(store.store_palette("Aardvark", first));

    PaletteStore again(file());
    again.load();
    EXPECT_EQ(again.palette_names(), (std::vector<std::string>{"red", "Mine", "Aardvark"}));
    EXPECT_TRUE(again.delete_palette("Mine"));
    EXPECT_FALSE(again.delete_palette("Mine"));
    EXPECT_EQ(again.palette_names(), (std::vector<std::string>{"red", "Aardvark"}));

    // Moving more colours than the palette has empty cells fills it and stops.
    again.save_colour(hex("aa0000"), 0);
    again.save_colour(hex("00aa00"), 0);
    again.save_colour(hex("0000aa"), 0);
    std::vector<ColourCell> editing(3);
    editing[1] = hex("ffffff");
    // The indexes are taken in the order given, and each filled cell goes to the next gap: 2 fills
    // the first place, 5 is empty and skipped, 0 fills the third. No gap is left for 1, and the
    // white already there stays.
    again.move_into({2, 5, 0, 1}, editing);
    EXPECT_EQ(editing, (std::vector<ColourCell>{hex("0000aa"), hex("ffffff"), hex("aa0000")}));
}

TEST_F(PaletteFile, AnUnusableFileIsKeptAsBadByEitherWriter) {
    // Well-formed JSON, but an array like "[]" and nested 10000 deep, so reading must cope with
    // the depth as well as refuse the type.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const char* unusable[] = {"", "{\"saved_colours\":[\"112233\"", "[]", "\x89PNG\r\n\x1a\n",
                              "42"};
    for (const char* raw :
         {unusable[0], unusable[1], unusable[2], unusable[3], unusable[4], deep.c_str()}) {
        const std::string bytes = raw;
        SCOPED_TRACE(bytes.substr(0, 20));
        for (bool popup : {false, true}) {
            // Removed before each pass, or a copy left by the previous pass could satisfy the
            // check below.
            Files::remove_file(_dir.path() / "custom_palettes.save.bad");
            write_text(file(), bytes);
            // Made anew for each pass and before the file is touched. Reading and then writing
            // must give one warning together, not one each.
            LogCapture log;
            if (popup) {
                EXPECT_TRUE(SavedColoursFile(file()).read().empty());
                EXPECT_EQ(SavedColoursFile(file()).store(hex("abcdef"), 210), 0);
            } else {
                PaletteStore store(file());
                store.load();
                EXPECT_FALSE(store.saved()[0]);
                store.push_recent(hex("abcdef"));
            }
            EXPECT_EQ(read_text(_dir.path() / "custom_palettes.save.bad"), bytes);
            EXPECT_EQ(log.warnings(), (std::vector<std::string>{
                                          "custom_palettes.save was unreadable; the file was kept "
                                          "as custom_palettes.save.bad"}));
            EXPECT_TRUE(file_json().is_object());
        }
    }
    // Only a missing file starts fresh, with no warning and nothing kept aside.
    Files::remove_file(file());
    Files::remove_file(_dir.path() / "custom_palettes.save.bad");
    LogCapture log;
    // This writer creates a list with just the new colour, where PaletteStore would write all 210
    // cells.
    EXPECT_EQ(SavedColoursFile(file()).store(hex("abcdef"), 210), 0);
    EXPECT_EQ(read_text(file()), "{\"saved_colours\":[\"abcdef\"]}");
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_FALSE(Files::exists(_dir.path() / "custom_palettes.save.bad"));
}

TEST_F(PaletteFile, AFailedWriteWarnsAndMemoryKeepsTheChange) {
    PaletteStore store(file());
    store.load();
    LogCapture log;
    {
        // The fault ends with this block, so it covers the write made by push_recent and nothing
        // after it.
        ScopedWriteFault full_disk(4);
        store.push_recent(hex("123456"));
    }
    EXPECT_EQ(store.recent().size(), 1u);
    EXPECT_FALSE(Files::exists(file()));
    EXPECT_EQ(log.warnings(), (std::vector<std::string>{
                                  "custom_palettes.save could not be written; the change is kept "
                                  "until the next start"}));
}

// The popup changes only the saved list: unknown keys and their order stay as they were. The first
// empty entry is used, index 1 for the null in the middle, and without a gap the colour is
// appended without its alpha.
TEST_F(PaletteFile, PopupFillsTheFirstGapOrAppendsUpToItsTotal) {
    write_text(file(), R"({"zz":1,"saved_colours":["111111","222222","333333"],"aa":[true]})");
    const SavedColoursFile popup(file());
    EXPECT_EQ(popup.store(Color(0.0f, 1.0f, 0.0f, 0.25f), 210), 3);
    EXPECT_EQ(read_text(file()),
              R"({"zz":1,"saved_colours":["111111","222222","333333","00ff00"],"aa":[true]})");

    write_text(file(), R"({"saved_colours":["111111",null,"333333"],"recent_colours":["abcdef"]})");
    EXPECT_EQ(popup.store(hex("444444"), 210), 1);
    EXPECT_EQ(popup.read()[1], hex("444444"));

    // A full list (of the popup's own total, or of 210 at most) leaves the file untouched.
    const std::string full = write_json(Json{{"saved_colours", saved_json(210)}});
    write_text(file(), full);
    // The total asked for is 12800, yet the limit of 210 still applies; the smaller of the two
    // decides.
    EXPECT_FALSE(popup.store(hex("444444"), 16 * 16 * 50));
    EXPECT_EQ(read_text(file()), full);
    const std::string three = write_json(Json{{"saved_colours", saved_json(3)}});
    write_text(file(), three);
    EXPECT_FALSE(popup.store(hex("444444"), 3));
    EXPECT_EQ(read_text(file()), three);

    // A list that is no array counts as empty and is replaced.
    write_text(file(), R"({"saved_colours":{"a":1}})");
    EXPECT_TRUE(popup.read().empty());
    EXPECT_EQ(popup.store(hex("444444"), 210), 0);
    EXPECT_EQ(read_text(file()), R"({"saved_colours":["444444"]})");
}

}  // namespace
}  // namespace pt
