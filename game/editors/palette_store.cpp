/*
 * Holds the saved colours, the recent colours and the named palettes in memory and mirrors them to
 * one JSON file. `load` has to run before the first change, because the constructor does not read
 * the file and each successful change writes the whole document. `SavedColoursFile` works on the
 * file itself without a store, so a store that is already loaded does not see its changes until it
 * loads again.
 */
#include "game/editors/palette_store.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/colour.hpp"
#include "game/editors/palette_generator.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pt {

namespace {

// Far below one 8-bit step (1/255, about 0.0039), so it absorbs rounding without merging two
// different hex colours.
constexpr float SAME_COLOUR = 1e-4f;

bool same_colour(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) <= SAME_COLOUR && std::fabs(a.g - b.g) <= SAME_COLOUR &&
           std::fabs(a.b - b.b) <= SAME_COLOUR && std::fabs(a.a - b.a) <= SAME_COLOUR;
}

bool is_hex6(const std::string& text) {
    if (text.size() != 6) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// An empty cell is written as null instead of being dropped, so that the cells after it keep their
// positions.
Json cells_json(const std::vector<ColourCell>& cells) {
    Json out = Json::array();
    for (const ColourCell& cell : cells) {
        out.push_back(cell ? Json(palette_colour_text(*cell)) : Json(nullptr));
    }
    return out;
}

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

CollectionFile palette_file(const std::filesystem::path& path) {
    return CollectionFile(path, CollectionFile::Shape::Object, JsonStyle::CompactInOrder);
}

// A failed write is logged and reported by the return value; nothing is rolled back here.
bool write_or_warn(CollectionFile& file, const Json& document) {
    if (file.save(document)) return true;
    const std::string name = file.path().filename().string();
    Log::warningf("%s could not be written; the change is kept until the next start", name.c_str());
    return false;
}

}  // namespace

std::string palette_colour_text(const Color& colour) {
    return colour_to_hex6(colour);
}

// Anything but a string of exactly six hex digits becomes an empty cell: "ff0000" is read,
// "#ff0000" is not.
ColourCell palette_cell_from(const Json& entry) {
    if (!entry.is_string()) return std::nullopt;
    const std::string& text = entry.get_ref<const std::string&>();
    if (!is_hex6(text)) return std::nullopt;
    return parse_colour(text);
}

// The saved slots exist at full length from the start, so indexing them is valid even before
// `load`.
PaletteStore::PaletteStore(std::filesystem::path file)
    : _file(palette_file(file)), _saved(SAVED_SLOTS) {}

// Replaces everything in memory with what the file holds; a section that is missing or has the
// wrong shape ends up empty.
void PaletteStore::load() {
    _saved.assign(SAVED_SLOTS, std::nullopt);
    _recent.clear();
    _palettes.clear();
    const Json document = _file.read();
    if (const auto it = document.find("saved_colours"); it != document.end() && it->is_array()) {
        const size_t count = std::min(it->size(), static_cast<size_t>(SAVED_SLOTS));
        // An unreadable entry leaves its slot empty instead of moving the later ones up, because a
        // slot's index is its identity. Entries beyond SAVED_SLOTS are ignored, and a short list
        // leaves the remaining slots empty.
        for (size_t i = 0; i < count; ++i) _saved[i] = palette_cell_from((*it)[i]);
    }
    if (const auto it = document.find("recent_colours"); it != document.end() && it->is_array()) {
        for (const Json& entry : *it) {
            if (_recent.size() >= static_cast<size_t>(RECENT_SLOTS)) break;
            // Here positions mean nothing, so an unreadable entry is skipped and takes no place.
            if (ColourCell colour = palette_cell_from(entry)) _recent.push_back(*colour);
        }
    }
    if (const auto it = document.find("custom_palettes"); it != document.end() && it->is_object()) {
        for (const auto& [name, cells] : it->items()) {
            if (!cells.is_array()) continue;
            NamedPalette palette{name, {}};
            palette.cells.reserve(cells.size());
            for (const Json& entry : cells) palette.cells.push_back(palette_cell_from(entry));
            _palettes.push_back(std::move(palette));
        }
    }
}

// Palettes become members of an object keyed by name, so two of the same name would collapse into
// one; `store_palette` keeps names unique.
Json PaletteStore::_to_json() const {
    Json document = Json::object();
    document["saved_colours"] = cells_json(_saved);
    Json recent = Json::array();
    for (const Color& colour : _recent) recent.push_back(palette_colour_text(colour));
    document["recent_colours"] = std::move(recent);
    Json palettes = Json::object();
    for (const NamedPalette& palette : _palettes)
        palettes[palette.name] = cells_json(palette.cells);
    document["custom_palettes"] = std::move(palettes);
    return document;
}

bool PaletteStore::save() {
    return write_or_warn(_file, _to_json());
}

std::vector<std::string> PaletteStore::palette_names() const {
    std::vector<std::string> names;
    for (const NamedPalette& palette : _palettes) names.push_back(palette.name);
    return names;
}

const NamedPalette* PaletteStore::find_palette(std::string_view name) const {
    for (const NamedPalette& palette : _palettes) {
        if (palette.name == name) return &palette;
    }
    return nullptr;
}

// Erasing equal colours first means that a repeated colour moves to the front instead of appearing
// twice. The oldest entry drops off when the list is full.
void PaletteStore::push_recent(const Color& colour) {
    std::erase_if(_recent, [&](const Color& c) { return same_colour(c, colour); });
    _recent.insert(_recent.begin(), colour);
    if (_recent.size() > static_cast<size_t>(RECENT_SLOTS)) _recent.resize(RECENT_SLOTS);
    save();
}

std::optional<int> PaletteStore::save_colour(const Color& colour, int page) {
    Color opaque = colour;
    opaque.a = 1.0f;
    // Done before the search for a slot, so the colour is remembered as recent even when the page
    // turns out to be full and the result is empty.
    push_recent(opaque);
    page = std::clamp(page, 0, MAX_PAGES - 1);
    for (int i = 0; i < PICKER_SLOTS_PER_PAGE; ++i) {
        // Slots are numbered across the pages. MAX_PAGES * PICKER_SLOTS_PER_PAGE must not exceed
        // SAVED_SLOTS, or this index would run past the end of `_saved`.
        const int index = page * PICKER_SLOTS_PER_PAGE + i;
        if (_saved[static_cast<size_t>(index)]) continue;
        _saved[static_cast<size_t>(index)] = opaque;
        save();
        return index;
    }
    return std::nullopt;
}

bool PaletteStore::delete_saved(int index) {
    if (index < 0 || index >= SAVED_SLOTS || !_saved[static_cast<size_t>(index)]) return false;
    // The slot is emptied in place, so the other colours keep their index.
    _saved[static_cast<size_t>(index)].reset();
    save();
    return true;
}

// Adds a palette or overwrites the one of the same name, which keeps its place in the list. The
// name is trimmed before the checks, so " Red " is refused as a built-in id, while "red" is
// accepted because the comparison is exact.
bool PaletteStore::store_palette(std::string_view name, const std::vector<ColourCell>& cells) {
    const std::string clean = trimmed(name);
    if (clean.empty() || is_default_palette_id(clean)) return false;
    auto it = std::find_if(_palettes.begin(), _palettes.end(),
                           [&](const NamedPalette& p) { return p.name == clean; });
    if (it != _palettes.end()) {
        it->cells = cells;
    } else {
        _palettes.push_back({clean, cells});
    }
    save();
    return true;
}

// Unlike `store_palette` this does not create anything, and the name is compared untrimmed.
bool PaletteStore::update_palette(std::string_view name, const std::vector<ColourCell>& cells) {
    auto it = std::find_if(_palettes.begin(), _palettes.end(),
                           [&](const NamedPalette& p) { return p.name == name; });
    if (name.empty() || it == _palettes.end()) return false;
    it->cells = cells;
    save();
    return true;
}

bool PaletteStore::delete_palette(std::string_view name) {
    const size_t removed =
        std::erase_if(_palettes, [&](const NamedPalette& p) { return p.name == name; });
    if (removed == 0) return false;
    save();
    return true;
}

// Copies each selected colour into the first empty cell of `palette`; the saved slots stay filled.
// Empty or invalid indices are skipped, and the copying stops once no cell is free. The palette
// does not grow and is not written to the file here.
void PaletteStore::move_into(const std::vector<int>& selected_saved,
                             std::vector<ColourCell>& palette) const {
    for (int index : selected_saved) {
        if (index < 0 || index >= SAVED_SLOTS || !_saved[static_cast<size_t>(index)]) continue;
        auto empty = std::find_if(palette.begin(), palette.end(),
                                  [](const ColourCell& cell) { return !cell; });
        if (empty == palette.end()) return;
        *empty = _saved[static_cast<size_t>(index)];
    }
}

// Returns as many cells as the file lists, not padded or cut to SAVED_SLOTS.
std::vector<ColourCell> SavedColoursFile::read() const {
    const Json document = palette_file(_path).read();
    std::vector<ColourCell> cells;
    if (const auto it = document.find("saved_colours"); it != document.end() && it->is_array()) {
        for (const Json& entry : *it) cells.push_back(palette_cell_from(entry));
    }
    return cells;
}

// Reads the document, changes one slot and writes it back whole, so the recent colours and
// palettes in it are carried along.
std::optional<int> SavedColoursFile::store(const Color& colour, int total) const {
    CollectionFile file = palette_file(_path);
    Json document = file.read();
    // The lookup creates a null member when the key is missing, which the next line turns into an
    // empty array.
    Json& saved = document["saved_colours"];
    if (!saved.is_array()) saved = Json::array();
    const std::string text = palette_colour_text(colour);
    std::optional<int> index;
    for (size_t i = 0; i < saved.size(); ++i) {
        // The first gap is used before the list grows: with a colour, a null and a colour the new
        // one goes to index 1. An unreadable entry that is not null counts as taken.
        if (saved[i].is_null()) {
            saved[i] = text;
            index = static_cast<int>(i);
            break;
        }
    }
    // The cap limits appending alone. With `total` 10 and ten filled entries nothing is stored and
    // the result is empty.
    const size_t cap = static_cast<size_t>(std::clamp(total, 0, SAVED_SLOTS));
    if (!index && saved.size() < cap) {
        index = static_cast<int>(saved.size());
        saved.push_back(text);
    }
    if (!index) return std::nullopt;
    // No copy is kept in memory here, so a failed write means the colour was not stored, and no
    // index is returned.
    if (!write_or_warn(file, document)) return std::nullopt;
    return index;
}

}  // namespace pt
