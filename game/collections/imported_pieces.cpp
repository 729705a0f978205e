/*
 * Stores imported pieces, puts them on the current character, deletes them and pages through them
 * for a grid. A piece lives in two places tied by one "ca" id: a folder of layer PNGs under the
 * user root and a record in game.custom_assets whose prefix is built from that id. Saving writes
 * the pictures first and the record last, so a failure can be undone by dropping the folder.
 * Pieces are addressed by their index in the whole collection, and filtering and paging pass those
 * same indices on.
 */
#include "game/collections/imported_pieces.hpp"

#include "engine/core/log.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/time_source.hpp"
#include "game/character/collection_file.hpp"
#include "game/character/custom_assets.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"
#include "game/collections/import_bake.hpp"
#include "game/collections/import_workbench.hpp"

#include <algorithm>

namespace pt {
namespace {

std::string trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(space);
    // Text of nothing but whitespace ends here, so the search for the last character below is sure
    // to find one. For "  Hat " the first is 2, the last is 4 and the length is 3.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(space) - first + 1));
}

bool has_record(const Json& collection, std::string_view id) {
    for (const Json& record : collection)
        if (get_string(record, "id") == id) return true;
    return false;
}

std::filesystem::path pieces_root(const GameManager& game) {
    return game.user_root() / std::string(CUSTOM_ASSETS_DIR);
}

// The id of a stored prefix of the form "user:custom_assets/<ca id>/asset", else "".
std::string own_prefix_id(const Json& piece) {
    const std::string id = get_string(piece, "id");
    if (!is_collection_id(id, "ca")) return {};
    // The prefix is rebuilt from the id and compared whole, so a record whose prefix names some
    // other folder yields an empty id and no folder is worked out from it.
    return get_string(piece, "prefix") == custom_asset_prefix(id) ? id : std::string{};
}

}  // namespace

std::string default_import_name(const Json& collection) {
    return "Custom " + std::to_string(collection.size() + 1);
}

std::string new_import_id(const GameManager& game) {
    std::string id = new_collection_id("ca");
    // Two saves in one second may draw the same number: never reuse a folder or a record.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Both places are checked because either can exist without the other, such as a folder
        // left behind with no record. The bound on the loop keeps a long run of taken ids from
        // hanging the save.
        if (!Files::exists(pieces_root(game) / id) && !has_record(game.custom_assets, id)) break;
        id = new_collection_id("ca");
    }
    return id;
}

Json make_import_record(std::string_view id, const ImportSaveChoice& choice, std::int64_t created,
                        const Json& baked_offsets, const Json& clips, const Json& collection) {
    // The name is trimmed before the test, so a name of blanks also takes the default one.
    std::string name = trimmed(choice.name);
    if (name.empty()) name = default_import_name(collection);
    Json record = {
        {"id", std::string(id)},
        {"name", name},
        {"main_cat", choice.main_cat},
        {"base_type", choice.base_type.empty() ? std::string("Shirt") : choice.base_type},
        {"created", created},
        {"prefix", custom_asset_prefix(id)},
        {"layer_offsets", baked_offsets.is_object() ? baked_offsets : Json::object()},
        {"layer_clips", clips.is_object() ? clips : Json::object()},
    };
    // Each layer key starts as its own grey followed by "ff". import_item_record reads the same
    // keys back when the piece is worn.
    for (std::string_view layer : IMPORT_LAYERS) {
        record[std::string(import_layer_key(layer))] = std::string(import_layer_grey(layer)) + "ff";
    }
    return record;
}

ImportSaveResult save_imported_piece(GameManager& game, const ImportWorkbench& bench,
                                     const ImportSaveChoice& choice, const Transform2D& bake) {
    ImportSaveResult result;
    if (!bench.any_picked()) return result;
    // Checked before anything touches the disk, so a full collection leaves no folder behind.
    if (game.custom_assets.size() >= static_cast<std::size_t>(MAX_CUSTOM_ASSETS)) {
        result.status = ImportSaveResult::Status::full;
        return result;
    }
    const std::string id = new_import_id(game);
    const std::filesystem::path folder = pieces_root(game) / id;
    // Shared way out for failures from here on. It removes the folder with whatever layers were
    // already written, which relies on the id being new, so that the folder belongs to this save
    // alone.
    const auto fail = [&](const char* what) {
        Log::warningf("Could not save imported piece %s: %s", id.c_str(), what);
        Files::remove_tree(folder);
        result.status = ImportSaveResult::Status::write_failed;
        return result;
    };
    if (!Files::make_folders(folder)) return fail("no folder");
    for (const std::string& layer : bench.picked_order) {
        const auto image = bench.layer_images.find(layer);
        // A picked layer without a picture is passed over and does not fail the save.
        if (image == bench.layer_images.end() || image->second.empty()) continue;
        // The file name starts with "asset" because the record's prefix ends in "/asset", so
        // prefix plus layer suffix leads to this picture.
        if (!save_png(image->second, folder / ("asset" + import_layer_suffix(layer)))) {
            return fail("a layer picture was not written");
        }
    }
    // The record is built before it is appended, so the default name counts only the older pieces:
    // with 2 kept, the new one is "Custom 3" at index 2.
    game.custom_assets.push_back(make_import_record(
        id, choice, TimeSource::current().unix_seconds(), bake_offsets(bench.layer_offsets, bake),
        bench.layer_clips, game.custom_assets));
    if (!game.save_custom_assets()) {
        // The new record is the last one, so erasing the last entry puts the collection in memory
        // back in step with what was there before the save.
        game.custom_assets.erase(game.custom_assets.size() - 1);
        return fail("the collection was not written");
    }
    result.status = ImportSaveResult::Status::saved;
    result.index = game.custom_assets.size() - 1;
    result.folder = folder;
    return result;
}

Json import_item_record(const GameManager& game, const Json& piece) {
    const std::string type = get_string(piece, "base_type", "Shirt");
    const Json& offsets = get_object(piece, "layer_offsets");
    const Json& clips = get_object(piece, "layer_clips");
    // The item starts at the origin, unrotated and at scale 1, because the placement chosen at
    // save time was already worked into layer_offsets by bake_offsets.
    Json item = {
        {"unique_id", type + "_" + std::to_string(game.next_unique_id(type))},
        {"base_type", type},
        {"prefix", get_string(piece, "prefix")},
        {"pos_x", 0.0},
        {"pos_y", 0.0},
        {"rot", 0.0},
        {"scale_x", 1.0},
        {"scale_y", 1.0},
        {"layer_offsets", offsets.is_object() ? offsets : Json::object()},
        {"layer_clips", clips.is_object() ? clips : Json::object()},
    };
    if (const int z = GameManager::import_standin_z(type); z >= 0) item["custom_z"] = z;
    for (std::string_view layer : IMPORT_LAYERS) {
        const std::string key(import_layer_key(layer));
        // A record without this layer's key falls back to the layer's default colour.
        item[key] = get_string(piece, key, import_default_html(layer));
    }
    return item;
}

bool wear_imported_piece(GameManager& game, std::size_t index) {
    if (index >= game.custom_assets.size()) return false;
    Json item = import_item_record(game, game.custom_assets[index]);
    Json& data = game.current_character_data;
    // A missing record or item list is replaced by an empty one, so the first piece can be worn on
    // a blank character.
    if (!data.is_object()) data = Json::object();
    if (!data.contains("items") || !data["items"].is_array()) data["items"] = Json::array();
    data["items"].push_back(std::move(item));
    game.save_current_slot();
    return true;
}

bool delete_imported_piece(GameManager& game, std::size_t index, std::vector<Json>& history,
                           std::vector<Json>& redo) {
    if (index >= game.custom_assets.size()) return false;
    const Json& piece = game.custom_assets[index];
    // The id and prefix are copied out first because piece refers into the collection that
    // delete_custom_asset changes.
    const std::string id = get_string(piece, "id");
    const std::string prefix = get_string(piece, "prefix");
    // Snapshots first, so no undo or redo brings the piece back.
    for (std::vector<Json>* stack : {&history, &redo})
        for (Json& snapshot : *stack) GameManager::strip_asset_from_character(snapshot, prefix);
    // A record whose id is not a piece id keeps its files (the service refuses them) but still
    // leaves the collection, so its card goes.
    game.delete_custom_asset(id);
    return true;
}

std::optional<std::filesystem::path> imported_piece_folder(const GameManager& game,
                                                           const Json& piece) {
    const std::string id = own_prefix_id(piece);
    if (id.empty()) return std::nullopt;
    // The id has passed the prefix check by now; the guard then resolves the path against the user
    // root and may still give none.
    return PathGuard::resolve(game.user_root(), std::string(CUSTOM_ASSETS_DIR) + "/" + id);
}

std::optional<Image> load_custom_thumb(const GameManager& game, const Json& piece) {
    const std::optional<std::filesystem::path> folder = imported_piece_folder(game, piece);
    if (!folder || !Files::is_file(*folder / "thumb.png")) return std::nullopt;
    return game.load_picked_image((*folder / "thumb.png").string());
}

std::vector<std::size_t> import_filtered(const Json& collection, std::string_view filter) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        // The index kept is the one in the whole collection: categories Head, Upper, Head filtered
        // by "Head" give 0 and 2.
        if (filter == "All" || get_string(collection[i], "main_cat") == filter)
            indices.push_back(i);
    }
    return indices;
}

int clamp_import_page(int page) {
    return std::clamp(page, 0, IMPORT_TOTAL_PAGES - 1);
}

std::array<std::optional<std::size_t>, IMPORT_PER_PAGE> import_page_entries(
    const std::vector<std::size_t>& filtered, int page) {
    std::array<std::optional<std::size_t>, IMPORT_PER_PAGE> entries;
    // Page 2 starts at 20, so with 23 filtered pieces its first three entries are filled and the
    // other seven stay empty. A page past the last piece comes back wholly empty.
    const std::size_t first = static_cast<std::size_t>(clamp_import_page(page)) * IMPORT_PER_PAGE;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (first + i < filtered.size()) entries[i] = filtered[first + i];
    return entries;
}

}  // namespace pt
