// Custom poses of GameManager: "global_custom_poses.json", loaded once and rewritten whole by
// the pose editors through save_custom_poses.
#include "game/character/custom_poses.hpp"

#include "engine/resources/json_value.hpp"
#include "game/character/collection_file.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/pose_rules.hpp"
#include "game/character/record_migration.hpp"

namespace pt {

void GameManager::load_custom_poses() {
    custom_poses =
        _collection(_custom_poses_file, GLOBAL_POSE_FILE, CollectionFile::Shape::Object).read();
    if (custom_poses.empty()) return;
    // Old limb names inside the poses become current unique ids before the limb filter.
    RecordMigration::migrate_legacy_names(custom_poses);
    sanitize_custom_poses();
}

void GameManager::sanitize_custom_poses() {
    if (!custom_poses.is_object()) {
        custom_poses = Json::object();
        return;
    }
    for (auto it = custom_poses.begin(); it != custom_poses.end(); ++it) {
        Json& entry = it.value();
        if (!entry.is_object()) continue;
        Json* frames = find_member(entry, "frames");
        if (frames == nullptr || !frames->is_array()) {
            // No frame list: a bare pose of the oldest form.
            entry = PoseRules::sanitize_pose(entry);
            continue;
        }
        for (Json& frame : *frames) {
            if (frame.is_object()) frame = PoseRules::sanitize_pose(frame);
        }
    }
}

bool GameManager::save_custom_poses() {
    return _collection(_custom_poses_file, GLOBAL_POSE_FILE, CollectionFile::Shape::Object)
        .save(custom_poses);
}

}  // namespace pt
