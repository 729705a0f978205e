// Imported pieces of GameManager: the list of custom asset records, the proxy tables, pruning
// outfits of vanished pieces and purging a deleted piece from every outfit and slot file.
#include "game/character/custom_assets.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/paths.hpp"
#include "game/character/collection_file.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"

#include <charconv>
#include <set>

namespace pt {

std::string custom_asset_prefix(std::string_view id) {
    return Paths::make_stored(Folder::User,
                              std::string(CUSTOM_ASSETS_DIR) + "/" + std::string(id) + "/asset");
}

bool in_custom_assets(std::string_view prefix) {
    // The closing slash makes the match stop at the folder name, so a sibling such as
    // "custom_assets_old/" does not count as inside.
    const std::string folder = Paths::make_stored(Folder::User, CUSTOM_ASSETS_DIR) + "/";
    return prefix.starts_with(folder);
}

std::int64_t custom_asset_created(const Json& record) {
    if (const Json* created = find_member(record, "created"); created && created->is_number()) {
        return as_int<std::int64_t>(*created);
    }
    const std::string id = get_string(record, "id");
    // Passing this check guarantees both underscores, so neither find below can miss.
    if (!is_collection_id(id, "ca")) return 0;
    // For "ca_1700000000_42", first is 3 and the next underscore is at 13, which gives the ten
    // characters "1700000000".
    const std::size_t first = id.find('_') + 1;
    const std::string seconds = id.substr(first, id.find('_', first) - first);
    std::int64_t value = 0;
    // Digits too large for 64 bits leave value untouched, so such an id yields 0, the same as an
    // id of another form.
    std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    return value;
}

bool drop_missing_imports(Json& record, const Json& custom_assets) {
    Json* items = find_member(record, "items");
    if (items == nullptr || !items->is_array()) return false;
    std::set<std::string> known;
    for (const Json& asset : custom_assets) known.insert(get_string(asset, "prefix"));
    bool dropped = false;
    // Runs from the back so that an erase shifts only items already looked at.
    for (std::size_t i = items->size(); i-- > 0;) {
        const std::string prefix = item_prefix((*items)[i]);
        // Packaged art is never dropped here: an item goes only when its prefix lies in the import
        // folder and no asset record has exactly that prefix.
        if (!in_custom_assets(prefix) || known.contains(prefix)) continue;
        items->erase(i);
        dropped = true;
    }
    return dropped;
}

namespace {

// Removes the items of exactly this prefix; their unique ids, or none when nothing matched.
std::set<std::string> remove_items_of(Json& items, std::string_view prefix) {
    // The ids let strip_asset_from_character clear the linked groups too. Every removal inserts an
    // id, so an empty set means that nothing was removed.
    std::set<std::string> removed;
    if (!items.is_array()) return removed;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (!items[i].is_object() || item_prefix(items[i]) != prefix) continue;
        removed.insert(get_string(items[i], "unique_id"));
        items.erase(i);
    }
    return removed;
}

}  // namespace

void GameManager::load_custom_assets() {
    custom_assets = _collection(_custom_assets_file, CUSTOM_ASSETS_FILE).read();
    if (!custom_assets.empty()) migrate_legacy_names(custom_assets);
}

bool GameManager::save_custom_assets() {
    return _collection(_custom_assets_file, CUSTOM_ASSETS_FILE).save(custom_assets);
}

// Returns a copy, so changing the result does not change the list; an unknown id gives an empty
// object.
Json GameManager::get_custom_asset(std::string_view id) const {
    for (const Json& record : custom_assets) {
        if (record.is_object() && get_string(record, "id") == id) return record;
    }
    return Json::object();
}

std::string GameManager::import_standin_type(std::string_view base_type) {
    return std::string(import_standin_for(base_type).value_or(""));
}

int GameManager::import_standin_z(std::string_view base_type) {
    return import_standin_z_for(base_type).value_or(-1);
}

bool GameManager::has_custom_limb(std::string_view base_type) const {
    return has_custom_limb(base_type, current_character_data);
}

bool GameManager::has_custom_limb(std::string_view base_type, const Json& data) const {
    for (const Json& item : record_items(data)) {
        // Both tests must hold for the same item: an imported piece of another base type does not
        // count.
        if (item_base_type(item) == base_type && in_custom_assets(item_prefix(item))) return true;
    }
    return false;
}

// The result says whether items were dropped, not whether the wardrobe was written.
bool GameManager::prune_missing_imports(Json& outfit) {
    const bool removed = drop_missing_imports(outfit, custom_assets);
    if (removed) save_wardrobe();
    return removed;
}

// Takes a piece out of one character record together with its links. True means at least one item
// went, which purge_custom_asset_refs uses to decide whether a slot file needs rewriting.
bool GameManager::strip_asset_from_character(Json& data, std::string_view prefix) {
    if (prefix.empty() || !data.is_object()) return false;
    Json* items = find_member(data, "items");
    if (items == nullptr) return false;
    const std::set<std::string> removed = remove_items_of(*items, prefix);
    if (removed.empty()) return false;
    Json* groups = find_member(data, "linked_groups");
    if (groups == nullptr || !groups->is_array()) return true;
    for (std::size_t g = groups->size(); g-- > 0;) {
        Json& group = (*groups)[g];
        if (!group.is_array()) continue;
        for (std::size_t m = group.size(); m-- > 0;) {
            if (group[m].is_string() && removed.contains(group[m].get<std::string>())) {
                group.erase(m);
            }
        }
        // A link needs two members. A group of two that loses one is erased whole, while a group
        // of three that loses one stays as a pair.
        if (group.size() < 2) groups->erase(g);
    }
    return true;
}

void GameManager::purge_custom_asset_refs(std::string_view prefix) {
    // An empty prefix would match every item whose own prefix is empty, so it is turned away
    // before any outfit or slot is touched.
    if (prefix.empty()) return;
    bool outfits_changed = false;
    for (Json& outfit : wardrobe_outfits) {
        if (Json* items = find_member(outfit, "items")) {
            // The removal stands left of the || on purpose: with the flag first, short-circuiting
            // would skip every outfit after the first one changed.
            outfits_changed = !remove_items_of(*items, prefix).empty() || outfits_changed;
        }
    }
    if (outfits_changed) save_wardrobe();

    // Other slots are rewritten as read: no read chain, and their counters stay.
    for (int slot = 1; slot <= CHARACTER_SLOT_LIMIT; ++slot) {
        // The active slot lives in current_character_data, which delete_custom_asset strips and
        // saves itself.
        if (slot == active_character_slot) continue;
        SlotFile file = _read_slot_file(slot, true);
        if (file.state != SlotRead::usable) continue;
        if (!strip_asset_from_character(file.record, prefix)) continue;
        _bump_slot(slot);
        _write_slot_file(slot, file.record);
    }
}

bool GameManager::delete_custom_asset_files(std::string_view id) {
    const std::string shown(id);
    // Past this check the id is "ca_" followed by digits, an underscore and digits, so it holds no
    // separator or dots that could alter the path built from it.
    if (!is_collection_id(id, "ca")) {
        Log::warningf("Refused to delete imported piece '%s': not a piece id", shown.c_str());
        return false;
    }
    const std::filesystem::path root = _setup.user_root / std::string(CUSTOM_ASSETS_DIR);
    const std::optional<std::filesystem::path> folder =
        PathGuard::resolve(_setup.user_root, std::string(CUSTOM_ASSETS_DIR) + "/" + shown);
    // Also refused: a folder that is a link to another piece's folder.
    std::error_code error;
    // Both sides are resolved through links before comparing, so a piece folder that links
    // elsewhere no longer equals the root plus its id and is refused.
    const bool direct_child = folder && std::filesystem::weakly_canonical(*folder, error) ==
                                            std::filesystem::weakly_canonical(root, error) / shown;
    if (!direct_child || error) {
        Log::warningf("Refused to delete imported piece '%s': its folder is outside %s",
                      shown.c_str(), std::string(CUSTOM_ASSETS_DIR).c_str());
        return false;
    }
    // A folder that is already gone counts as deleted, so the caller sees success.
    if (!Files::exists(*folder)) return true;
    for (const Files::Entry& entry : Files::list(*folder)) {
        if (!entry.is_folder) Files::remove_file(*folder / entry.name);
    }
    return Files::remove_tree(*folder);
}

// Removes the piece from the active character, then from outfits and the other slots, then its
// files and finally its record. False means either an unknown id or files that could not be
// removed; in the second case the references and the record are gone all the same.
bool GameManager::delete_custom_asset(std::string_view id) {
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < custom_assets.size(); ++i) {
        if (get_string(custom_assets[i], "id") == id) {
            index = i;
            break;
        }
    }
    if (!index) return false;
    // Copied out because the record it comes from is erased further down.
    const std::string prefix = get_string(custom_assets[*index], "prefix");
    strip_asset_from_character(current_character_data, prefix);
    purge_custom_asset_refs(prefix);
    const bool files_gone = delete_custom_asset_files(id);
    custom_assets.erase(*index);
    save_custom_assets();
    // A clip naming a removed item stays until the record's next read drops it.
    save_current_slot();
    return files_gone;
}

}  // namespace pt
