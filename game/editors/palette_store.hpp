#pragma once

#include "engine/core/color.hpp"
#include "game/character/collection_file.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// One cell of a colour grid: a colour, or empty.
using ColourCell = std::optional<Color>;

inline constexpr std::string_view PALETTE_FILE_NAME = "custom_palettes.save";
inline constexpr int PICKER_SLOTS_PER_PAGE = 42;
inline constexpr int MAX_PAGES = 5;
inline constexpr int SAVED_SLOTS = PICKER_SLOTS_PER_PAGE * MAX_PAGES;  // 210
inline constexpr int RECENT_COLS = 6;
inline constexpr int RECENT_ROWS = 3;
inline constexpr int RECENT_SLOTS = RECENT_COLS * RECENT_ROWS;  // 18
inline constexpr int CUSTOM_SLOTS_PER_PAGE = 36;
inline constexpr int PALETTE_CELLS = CUSTOM_SLOTS_PER_PAGE * MAX_PAGES;  // 180
inline constexpr int VISIBLE_SLOTS = 4;

struct NamedPalette {
    std::string name;
    std::vector<ColourCell> cells;
};

// The palette file's text for one colour: six lower-case digits, alpha dropped.
std::string palette_colour_text(const Color& colour);
// A cell read from the file: only a six-digit colour text is a colour; anything else is empty.
ColourCell palette_cell_from(const Json& entry);

// The player's saved colours, recent colours and named palettes, kept in the palette file.
// The file goes through CollectionFile, so one that exists but cannot be used is kept as
// ".bad" before the first write instead of being replaced; the player's palette order is
// written as it stands.
class PaletteStore {
public:
    explicit PaletteStore(std::filesystem::path file);

    // Reads the file: 210 saved cells (entries past them ignored), up to 18 recents, the named
    // palettes in file order. Anything unreadable leaves the collections empty.
    void load();
    // Writes all three collections whole and compactly. A failed write is logged; the
    // collections keep the change.
    bool save();

    const std::vector<ColourCell>& saved() const { return _saved; }
    const std::vector<Color>& recent() const { return _recent; }
    const std::vector<NamedPalette>& palettes() const { return _palettes; }
    std::vector<std::string> palette_names() const;
    const NamedPalette* find_palette(std::string_view name) const;

    // To the front, an equal colour moved rather than repeated, the oldest past 18 dropped;
    // written at once. In memory the alpha stays until the next load.
    void push_recent(const Color& colour);
    // The save button of the picker tab: the colour (opaque) goes to the recents, then into the
    // first empty cell of picker page `page` only. The cell's index, or nothing when that page
    // is full.
    std::optional<int> save_colour(const Color& colour, int page);
    // Empties a saved cell holding a colour; false (and no write) otherwise.
    bool delete_saved(int index);

    // Stores a copy under the trimmed name, in place of a palette of the same name or at the
    // end. Refused (false, nothing written): an empty name or a built-in palette id.
    bool store_palette(std::string_view name, const std::vector<ColourCell>& cells);
    // Replaces the stored palette of that name; false when there is none.
    bool update_palette(std::string_view name, const std::vector<ColourCell>& cells);
    bool delete_palette(std::string_view name);

    // Copies each selected saved colour, in selection order, into the first empty cell of
    // `palette`; colours beyond its empty cells are not copied. Writes nothing.
    void move_into(const std::vector<int>& selected_saved, std::vector<ColourCell>& palette) const;

private:
    Json _to_json() const;

    CollectionFile _file;
    std::vector<ColourCell> _saved;
    std::vector<Color> _recent;
    std::vector<NamedPalette> _palettes;
};

// The compact popup's access to the same file: it holds no colours between uses and of the file
// touches only "saved_colours".
class SavedColoursFile {
public:
    explicit SavedColoursFile(std::filesystem::path file) : _path(std::move(file)) {}

    // "saved_colours" as it stands in the file: a colour or empty per entry; nothing readable
    // gives an empty list.
    std::vector<ColourCell> read() const;
    // Puts the colour (opaque) into the first null entry, else appends it while the list has
    // fewer than min(`total`, 210) entries, and writes the whole object back with every other
    // key as it was. The stored index, or nothing when the list is full or the write failed.
    std::optional<int> store(const Color& colour, int total) const;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace pt
