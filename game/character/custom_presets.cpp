// Custom presets of GameManager: named copies of whole characters in "custom_presets.json",
// and applying one to the active slot.
#include "game/character/custom_presets.hpp"

#include "engine/resources/json_value.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/resources/time_source.hpp"
#include "game/character/collection_file.hpp"
#include "game/character/custom_assets.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"

namespace pt {

void GameManager::load_custom_presets() {
    custom_presets = _collection(_custom_presets_file, CUSTOM_PRESETS_FILE).read();
}

bool GameManager::save_custom_presets() {
    return _collection(_custom_presets_file, CUSTOM_PRESETS_FILE).save(custom_presets);
}

// The pointer leads into custom_presets itself, so adding or erasing a preset can leave it
// dangling; use it before the list changes.
Json* GameManager::custom_preset_by_id(std::string_view id) {
    for (Json& record : custom_presets) {
        if (record.is_object() && get_string(record, "id") == id) return &record;
    }
    return nullptr;
}

Json* GameManager::add_custom_preset(std::string_view name) {
    const std::int64_t seconds = TimeSource::current().unix_seconds();
    const std::uint64_t number = RandomSource::current().below(100000);
    // Has the form that is_collection_id accepts for the tag "cp", for example "cp_1700000000_42".
    Json record = {{"id", "cp_" + std::to_string(seconds) + "_" + std::to_string(number)},
                   {"name", std::string(name)},
                   {"created", seconds},
                   {"data", current_character_data}};
    custom_presets.push_back(std::move(record));
    if (!save_custom_presets()) {
        // Takes the new entry off again when the write fails, so the list in memory does not show
        // a preset that was not stored.
        custom_presets.erase(custom_presets.size() - 1);
        return nullptr;
    }
    return &custom_presets.back();
}

bool GameManager::update_custom_preset(std::string_view id) {
    Json* record = custom_preset_by_id(id);
    if (record == nullptr) return false;
    // The whole record is copied so that a failed save restores the data and the time together,
    // including the case where "updated" did not exist before.
    const Json before = *record;
    (*record)["data"] = current_character_data;
    (*record)["updated"] = TimeSource::current().unix_seconds();
    if (save_custom_presets()) return true;
    *record = before;
    return false;
}

bool GameManager::rename_custom_preset(std::string_view id, std::string_view name) {
    Json* record = custom_preset_by_id(id);
    if (record == nullptr) return false;
    // Kept so that the old name returns if the list cannot be written.
    const Json before = *record;
    (*record)["name"] = std::string(name);
    if (save_custom_presets()) return true;
    *record = before;
    return false;
}

bool GameManager::delete_custom_preset(std::string_view id) {
    for (std::size_t i = 0; i < custom_presets.size(); ++i) {
        if (!custom_presets[i].is_object() || get_string(custom_presets[i], "id") != id) continue;
        // Moved out rather than discarded, so that a failed save can put the preset back at index
        // i and keep the order of the list.
        Json removed = std::move(custom_presets[i]);
        custom_presets.erase(i);
        if (save_custom_presets()) return true;
        custom_presets.insert(custom_presets.begin() + std::ptrdiff_t(i), std::move(removed));
        return false;
    }
    save_custom_presets();  // the list is rewritten as it stands either way
    return false;
}

// Replaces the active character with a repaired copy of the preset. True means it was applied in
// memory; the result of the slot save is not passed on.
bool GameManager::apply_custom_preset(const Json& entry) {
    const Json* stored = find_member(entry, "data");
    // Missing, non-object or empty data is refused before anything changes, so the current
    // character stays as it is.
    if (stored == nullptr || !stored->is_object() || stored->empty()) return false;
    // Work goes on in a copy, which leaves the stored preset as it was saved even when pieces are
    // dropped or repaired.
    Json record = *stored;
    // Pieces deleted since the preset was saved go first, so the modesty rule sees the gap.
    drop_missing_imports(record, custom_assets);
    run_read_chain(record, CUSTOM_PRESET_READ_CHAIN);
    // Read before current_character_data is replaced, since the pointer leads into it. The version
    // of the active character overrides the one saved in the preset, and SAVE_SCHEMA_VERSION fills
    // in when there is none.
    const Json* version = find_member(current_character_data, "schema_version");
    record["schema_version"] = version != nullptr ? *version : Json(SAVE_SCHEMA_VERSION);
    current_character_data = std::move(record);
    save_current_slot();
    return true;
}

}  // namespace pt
