// The default character and the premade characters as stored records.
#include "engine/core/log.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"

namespace pt {

extern const std::string_view INTERN_BASE_TEXT;

namespace {

Json parse_intern_base() {
    std::optional<Json> parsed = parse_json(INTERN_BASE_TEXT);
    if (!parsed || !parsed->is_object()) {
        Log::error("The built-in default character could not be read");
        return Json::object();
    }
    return std::move(*parsed);
}

}  // namespace

const Json GameManager::INTERN_BASE = parse_intern_base();

Json GameManager::generate_default_character() {
    Json record = INTERN_BASE;
    record["schema_version"] = SAVE_SCHEMA_VERSION;
    sync_pants_pieces(record, false);
    sync_sleeves_pieces(record, false);
    sync_gloves_pieces(record, false);
    sync_socks_pieces(record, false);
    ensure_censor_essentials(record);
    return record;
}

Json GameManager::preset_as_save(std::string_view preset_name) {
    const Json* preset = find_member(premade_presets, preset_name);
    // Callers pass only keys the table holds; an empty record is safe for each of them.
    if (preset == nullptr || !preset->is_object()) return Json::object();
    Json record = *preset;
    run_read_chain(record, PRESET_READ_CHAIN);
    return record;
}

}  // namespace pt
