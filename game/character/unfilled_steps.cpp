// Steps whose rules belong to the migration, link, garment, modesty, pose and collection parts
// of the service. Until a rule is added each leaves the record (or the service) as it is; when
// one lands, its body here moves into that part's own file.
#include "game/character/game_manager.hpp"

namespace pt {

void GameManager::_build_preset_poses() {}
void GameManager::load_custom_poses() {}
void GameManager::load_custom_presets() {}
void GameManager::load_recent_imports() {}

}  // namespace pt
