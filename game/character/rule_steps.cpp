// The migration, link, garment, modesty and body-preset rules as members of the service: each
// hands the record to its rule with the service's art test, layer numbers and default pieces.
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/character/body_presets.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/garments.hpp"
#include "game/character/linked_items.hpp"
#include "game/character/modesty.hpp"
#include "game/character/record_migration.hpp"

namespace pt {

// Builds a fresh set of hooks on each call. The lambdas hold `this`, so the hooks must not outlive
// the manager; the steps below pass them as temporaries that end with the rule call.
RecordRuleHooks GameManager::rule_hooks() const {
    RecordRuleHooks hooks;
    // Inside the lambda, art_exists is the manager's own method and not the hook being assigned,
    // so the call does not recurse.
    hooks.art_exists = [this](const std::string& path) {
        const std::optional<StoredPath> stored = Paths::parse_stored(path);
        if (!stored) {
            // A bare path names the data folder; a stored one that fails the guard names nothing.
            const bool prefixed =
                path.starts_with(Paths::DATA_PREFIX) || path.starts_with(Paths::USER_PREFIX);
            // With the prefix test, a rejected stored path gives false at once instead of being
            // looked up again as if it were a bare data path.
            return !prefixed && art_exists(path);
        }
        // Data paths go to the manager's art test without their folder prefix. Any other folder is
        // resolved on disk under the user root.
        if (stored->folder == Folder::Data) return art_exists(stored->relative);
        return Files::exists(_setup.user_root / std::filesystem::path(stored->relative));
    };
    hooks.effective_z = [this](const Json& item) { return _effective_z(item); };
    hooks.essential_piece = [this](std::string_view type) { return _censor_default(type); };
    return hooks;
}

// Looks in the cache first and loads the asset only on a miss. The method is const yet fills the
// cache, so even a read-only caller can change that state.
std::optional<EssentialPiece> GameManager::_censor_default(std::string_view base_type) const {
    const auto cached = _censor_defaults.find(base_type);
    if (cached != _censor_defaults.end()) return cached->second;
    std::optional<EssentialPiece> piece;
    for (const auto& [type, record_name] : CENSOR_DEFAULTS) {
        if (type != base_type) continue;
        if (std::optional<GachaAsset> asset = GachaAsset::load(_setup.data_root, record_name)) {
            // The values are matched to the fields by position: prefix, line colour, then c1 to
            // c8. All of them are text, so reordering EssentialPiece without changing this list
            // would still compile and mix up the colours.
            piece = EssentialPiece{
                asset->file_prefix,
                asset->lineart_colour,
                {asset->c1_colour, asset->c2_colour, asset->c3_colour, asset->c4_colour,
                 asset->c5_colour, asset->c6_colour, asset->c7_colour, asset->c8_colour}};
        }
    }
    // Runs for an empty result too, so a type that has no table entry or whose asset did not load
    // is not tried again while its entry stays. The key is copied into a string because the view
    // may not outlive the call.
    _censor_defaults.emplace(std::string(base_type), piece);
    return piece;
}

// --- Read-chain steps ----------------------------------------------------------------------

void GameManager::migrate_legacy_names(Json& data) {
    RecordMigration::migrate_legacy_names(data);
}

void GameManager::migrate_anchor_offsets(Json& data) {
    RecordMigration::migrate_anchor_offsets(data);
}

// Unlike the renaming and offset steps, this one takes the hooks, as do the arm and thigh
// accessory splits; the other migrations get nothing but the record.
void GameManager::migrate_foot_accessory_split(Json& data) {
    RecordMigration::migrate_foot_accessory_split(data, rule_hooks());
}

void GameManager::normalise_foot_accessory_home(Json& data) {
    RecordMigration::normalise_foot_accessory_home(data);
}

void GameManager::migrate_asset_numbers(Json& data) {
    RecordMigration::migrate_asset_numbers(data);
}

void GameManager::dedupe_item_ids(Json& data) {
    RecordMigration::dedupe_item_ids(data);
}

void GameManager::normalise_flip_encoding(Json& data) {
    RecordMigration::normalise_flip_encoding(data);
}

void GameManager::migrate_wing_split(Json& data) {
    RecordMigration::migrate_wing_split(data);
}

void GameManager::migrate_armacc_split(Json& data) {
    RecordMigration::migrate_armacc_split(data, rule_hooks());
}

void GameManager::migrate_thacc_split(Json& data) {
    RecordMigration::migrate_thacc_split(data, rule_hooks());
}

void GameManager::validate_links(Json& data) {
    LinkedItems::validate_links(data);
}

void GameManager::heal_pose_z(Json& data) {
    RecordMigration::heal_pose_z(data);
}

void GameManager::ensure_censor_essentials(Json& data) {
    Modesty::ensure_censor_essentials(data, rule_hooks());
}

void GameManager::enforce_garment_floors(Json& data) {
    Garments::enforce_garment_floors(data, rule_hooks());
}

// colour_refresh is handed on unchanged, here and in the sleeves, gloves and socks steps. Each
// step builds its own hooks, so none depends on hooks left by another.
void GameManager::sync_pants_pieces(Json& data, bool colour_refresh) {
    Garments::sync_pants_pieces(data, rule_hooks(), colour_refresh);
}

void GameManager::sync_sleeves_pieces(Json& data, bool colour_refresh) {
    Garments::sync_sleeves_pieces(data, rule_hooks(), colour_refresh);
}

void GameManager::sync_gloves_pieces(Json& data, bool colour_refresh) {
    Garments::sync_gloves_pieces(data, rule_hooks(), colour_refresh);
}

void GameManager::sync_socks_pieces(Json& data, bool colour_refresh) {
    Garments::sync_socks_pieces(data, rule_hooks(), colour_refresh);
}

// --- Links ---------------------------------------------------------------------------------

void GameManager::prune_item_links(std::string_view unique_id) {
    // The form without a record works on the current character. Code holding another record must
    // use the overload below, or it would edit the wrong one.
    LinkedItems::prune_item_links(unique_id, current_character_data);
}

void GameManager::prune_item_links(std::string_view unique_id, Json& data) {
    LinkedItems::prune_item_links(unique_id, data);
}

// Only `data` can be edited through this call; `before` and `final` come in as const. `final` is a
// legal parameter name because C++ reserves it only in certain declarations.
void GameManager::_prune_dropped_links(Json& data, const Json& before, const Json& final) {
    LinkedItems::_prune_dropped_links(data, before, final);
}

// Works on the current character only. False means the rule reported no success, and no save is
// requested. True comes back even with auto_save off, in which case the caller has to request the
// save itself.
bool GameManager::sync_linked_items(std::string_view source_uid, const Json& dict_data,
                                    bool auto_save, LinkSyncMode sync_mode) {
    if (!LinkedItems::sync_linked_items(current_character_data, source_uid, dict_data, sync_mode)) {
        return false;
    }
    if (auto_save) request_save();
    return true;
}

// --- Garments, modesty and body presets -----------------------------------------------------

int GameManager::equipped_hand_type(const Json& data, std::string_view marker_type) const {
    return Garments::equipped_hand_type(data, marker_type);
}

// Judged against the current character, with no form for another record here. The rule takes the
// record last, after the id.
bool GameManager::censor_blocks_delete(std::string_view unique_id) const {
    return Modesty::censor_blocks_delete(unique_id, current_character_data);
}

bool GameManager::censor_colour_blocked(std::string_view colour) const {
    return Modesty::censor_colour_blocked(colour, current_character_data);
}

// Use this form when checking a colour for a record that is not the current one, since the short
// form answers from the current character's data.
bool GameManager::censor_colour_blocked(std::string_view colour, const Json& data) const {
    return Modesty::censor_colour_blocked(colour, data);
}

std::string GameManager::censor_fix_colour(std::string_view colour) const {
    return Modesty::censor_fix_colour(colour, current_character_data);
}

std::string GameManager::censor_fix_colour(std::string_view colour, const Json& data) const {
    return Modesty::censor_fix_colour(colour, data);
}

std::string GameManager::skin_tone_of(const Json& data) const {
    return Modesty::skin_tone_of(data);
}

// Returns the rule's own count unchanged. Neither this form nor the one below requests a save,
// unlike sync_linked_items with auto_save on, so a caller that wants the result stored must see to
// it.
int GameManager::heal_missing_limbs() {
    return heal_missing_limbs(current_character_data);
}

int GameManager::heal_missing_limbs(Json& data) {
    return BodyPresets::heal_missing_limbs(data, rule_hooks());
}

// Edits the current character through the overload below, so both forms follow the same rule. No
// save is requested here either.
bool GameManager::apply_body_preset(int idx) {
    return apply_body_preset(idx, current_character_data);
}

// idx is handed on without a range check at this level, and the rule's result is returned as it
// stands.
bool GameManager::apply_body_preset(int idx, Json& data) {
    return BodyPresets::apply_body_preset(idx, data, rule_hooks());
}

// Asks the rule to work out the preset from the current record on each call; no index is
// remembered in the manager between calls.
int GameManager::current_body_preset() const {
    return current_body_preset(current_character_data);
}

int GameManager::current_body_preset(const Json& data) const {
    return BodyPresets::current_body_preset(data);
}

int GameManager::body_preset_count() {
    return BodyPresets::body_preset_count();
}

// This and the other offset getters depend on idx alone. They read no record, so they can be asked
// about a preset that is not applied.
Vector2 GameManager::body_preset_offset(int idx) {
    return BodyPresets::body_preset_offset(idx);
}

Vector2 GameManager::body_preset_head_offset(int idx) {
    return BodyPresets::body_preset_head_offset(idx);
}

Vector2 GameManager::body_preset_foot_offset(int idx) {
    return BodyPresets::body_preset_foot_offset(idx);
}

// The map is returned by value, so a caller may change its copy without affecting later calls.
std::map<std::string, Vector2> GameManager::body_preset_node_offsets(int idx) {
    return BodyPresets::body_preset_node_offsets(idx);
}

}  // namespace pt
