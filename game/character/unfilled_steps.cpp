// Steps whose rules belong to the migration, link, garment, modesty, pose and collection parts
// of the service. Until a rule is added each leaves the record (or the service) as it is; when
// one lands, its body here moves into that part's own file.
#include "game/character/game_manager.hpp"

namespace pt {

void GameManager::migrate_legacy_names(Json&) {}
void GameManager::migrate_anchor_offsets(Json&) {}
void GameManager::migrate_foot_accessory_split(Json&) {}
void GameManager::normalise_foot_accessory_home(Json&) {}
void GameManager::migrate_asset_numbers(Json&) {}
void GameManager::dedupe_item_ids(Json&) {}
void GameManager::normalise_flip_encoding(Json&) {}
void GameManager::migrate_wing_split(Json&) {}
void GameManager::migrate_armacc_split(Json&) {}
void GameManager::migrate_thacc_split(Json&) {}
void GameManager::validate_links(Json&) {}
void GameManager::heal_pose_z(Json&) {}
void GameManager::ensure_censor_essentials(Json&) {}
void GameManager::enforce_garment_floors(Json&) {}
void GameManager::sync_pants_pieces(Json&, bool) {}
void GameManager::sync_sleeves_pieces(Json&, bool) {}
void GameManager::sync_gloves_pieces(Json&, bool) {}
void GameManager::sync_socks_pieces(Json&, bool) {}

void GameManager::_build_preset_poses() {}
void GameManager::load_custom_poses() {}
void GameManager::load_custom_presets() {}
void GameManager::load_recent_imports() {}

}  // namespace pt
