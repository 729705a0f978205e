#pragma once

#include "engine/core/transform2d.hpp"
#include "engine/render/image.hpp"
#include "engine/resources/json.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class GameManager;
class ImportWorkbench;

inline constexpr int IMPORT_PER_PAGE = 10;
inline constexpr int IMPORT_TOTAL_PAGES = 20;
inline constexpr const char* NOTICE_IMPORT_FULL =
    "All imported-piece slots are full. Delete a piece to make room.";
inline constexpr const char* NOTICE_IMPORT_SAVE_FAILED =
    "Couldn't save the piece - storage may be full";

// The name an unnamed piece takes: "Custom " and one more than the pieces already kept.
std::string default_import_name(const Json& collection);
// A new "ca" id for which neither a folder nor a record exists yet.
std::string new_import_id(const GameManager& game);

// What the save popup asked for.
struct ImportSaveChoice {
    std::string name;       // trimmed here; empty takes default_import_name
    std::string main_cat;   // "Body", "Head", "Upper", "Lower" or "Special"
    std::string base_type;  // "" takes "Shirt"
};

struct ImportSaveResult {
    enum class Status { nothing_picked, full, write_failed, saved };
    Status status = Status::nothing_picked;
    std::size_t index = 0;         // the new record's place in the collection when saved
    std::filesystem::path folder;  // the new piece's folder when saved
};

// The record of a new piece, keys in the order the collection keeps them.
Json make_import_record(std::string_view id, const ImportSaveChoice& choice, std::int64_t created,
                        const Json& baked_offsets, const Json& clips, const Json& collection);

// Writes the picked layers' PNGs into a new folder and appends the record to the collection,
// saving it. On any failed write the folder is removed and the collection is as it was; the
// workbench is never changed here (the caller empties it after a save).
ImportSaveResult save_imported_piece(GameManager& game, const ImportWorkbench& bench,
                                     const ImportSaveChoice& choice, const Transform2D& bake);

// The item record that puts an imported piece on the active character.
Json import_item_record(const GameManager& game, const Json& piece);
// Appends that item to the active record and saves the slot; false for an index outside the
// collection. The undo snapshot and the rebuild are the caller's.
bool wear_imported_piece(GameManager& game, std::size_t index);

// Removes the piece from every undo and redo snapshot, then from the active record, every
// outfit and other slot, its folder and the collection. False for an index outside the
// collection. The rebuild is the caller's.
bool delete_imported_piece(GameManager& game, std::size_t index, std::vector<Json>& history,
                           std::vector<Json>& redo);

// The piece's folder, only when its prefix is exactly "user:custom_assets/<ca id>/asset" and
// the path guard accepts it.
std::optional<std::filesystem::path> imported_piece_folder(const GameManager& game,
                                                           const Json& piece);
// The card picture (thumb.png), through the outside-picture reader; none when missing,
// unreadable or the prefix is not the piece's own.
std::optional<Image> load_custom_thumb(const GameManager& game, const Json& piece);

// The collection indices whose "main_cat" is the filter ("All" for every piece), oldest first.
std::vector<std::size_t> import_filtered(const Json& collection, std::string_view filter);
// The ten entries of a page of the Saved grid (page held within 0 to 19).
std::array<std::optional<std::size_t>, IMPORT_PER_PAGE> import_page_entries(
    const std::vector<std::size_t>& filtered, int page);
int clamp_import_page(int page);

}  // namespace pt
