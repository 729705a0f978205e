// The colour editor's palette file of fuzzed bytes (after two bytes: which reader, and the
// compact popup's list size), through the two readers the game has. PaletteStore holds 210
// saved cells, at most 18 recents and the named palettes in file order, all empty for a file
// that is no record (which the first save keeps aside as ".bad", byte for byte); what it read
// saves to a file that reads back the same. SavedColoursFile stores one colour into the list
// it read, within its size, and leaves every other entry and key of the file as it was.
#include "engine/resources/files.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/editors/palette_store.hpp"

#include <algorithm>

namespace {

using namespace pt;

Json cells_text(const std::vector<ColourCell>& cells) {
    Json out = Json::array();
    for (const ColourCell& cell : cells)
        out.push_back(cell ? Json(palette_colour_text(*cell)) : Json(nullptr));
    return out;
}

// Everything the store holds, in order.
Json state_of(const PaletteStore& store) {
    Json recent = Json::array();
    for (const Color& colour : store.recent()) recent.push_back(palette_colour_text(colour));
    Json palettes = Json::array();
    for (const NamedPalette& palette : store.palettes())
        palettes.push_back(Json::array({palette.name, cells_text(palette.cells)}));
    return Json::array({cells_text(store.saved()), std::move(recent), std::move(palettes)});
}

Json without_saved_colours(Json document) {
    document.erase("saved_colours");
    return document;
}

void check_store(const fuzz::FuzzedFile& file) {
    PaletteStore store(file.path());
    store.load();
    FUZZ_CHECK(store.saved().size() == std::size_t(SAVED_SLOTS));
    FUZZ_CHECK(store.recent().size() <= std::size_t(RECENT_SLOTS));
    if (!file.usable()) {
        FUZZ_CHECK(store.recent().empty() && store.palettes().empty());
        FUZZ_CHECK(std::none_of(store.saved().begin(), store.saved().end(),
                                [](const ColourCell& cell) { return cell.has_value(); }));
    }
    const Json read = state_of(store);
    FUZZ_CHECK(store.save());
    PaletteStore again(file.path());
    again.load();
    FUZZ_CHECK_SAME(state_of(again), read);
}

// Returns whether the file was written.
bool check_saved_colours(const fuzz::FuzzedFile& file, int total) {
    const SavedColoursFile saved(file.path());
    const std::vector<ColourCell> cells = saved.read();
    if (!file.usable()) FUZZ_CHECK(cells.empty());
    const Color colour{0.2f, 0.4f, 0.6f, 0.5f};
    const std::optional<int> index = saved.store(colour, total);
    const std::vector<ColourCell> after = saved.read();
    if (!index) {
        FUZZ_CHECK(cells.size() >= std::size_t(std::clamp(total, 0, SAVED_SLOTS)));
        FUZZ_CHECK_SAME(cells_text(after), cells_text(cells));
        return false;
    }
    const std::size_t at = std::size_t(*index);
    FUZZ_CHECK(at < std::size_t(SAVED_SLOTS));
    FUZZ_CHECK(after.size() == std::max(cells.size(), at + 1));
    FUZZ_CHECK(after[at] && palette_colour_text(*after[at]) == palette_colour_text(colour));
    std::vector<ColourCell> others = after;
    if (at < cells.size()) {
        FUZZ_CHECK(!cells[at]);
        others[at].reset();
    } else {
        others.pop_back();
    }
    FUZZ_CHECK_SAME(cells_text(others), cells_text(cells));
    if (file.usable())
        FUZZ_CHECK_SAME(without_saved_colours(file.written()),
                        without_saved_colours(*file.parsed()));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool compact_popup = (data[0] & 1) != 0;
    const int total = data[1];
    const std::filesystem::path folder = fuzz::scratch_folder() / "palettes-user";
    Files::make_folders(folder);
    const fuzz::FuzzedFile file(folder / std::string(PALETTE_FILE_NAME),
                                fuzz::as_text(data + 2, size - 2));
    if (compact_popup) {
        file.check_kept_aside(check_saved_colours(file, total));
    } else {
        check_store(file);
        file.check_kept_aside();
    }
    return 0;
}
