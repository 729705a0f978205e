#pragma once

// The Poses tab's Saved sub-tab: the player's saved poses, ten picture cards a page, by the
// category they were saved under. A card opens the saved-item details, which come back here to
// apply, update or delete the pose.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"

namespace pt {

class CollectionTabs;

class SavedPoseGrid {
public:
    explicit SavedPoseGrid(CollectionTabs& tabs) : _tabs(tabs) {}

    int saved_pose_current_page = 0;
    std::string current_saved_category = "All";

    // Start-up: the pagers.
    void wire();
    void _on_pose_saved_pressed();
    std::vector<std::string> _saved_filtered() const;
    void _on_saved_category_selected(int index);
    void _on_saved_pose_prev();
    void _on_saved_pose_next();
    void _refresh_saved_pose_grid();
    TextureRef _load_pose_thumb(const std::string& key) const;
    // `pose_thumbs/<key>.png`; none for a key that is not a saved-pose id.
    std::optional<std::filesystem::path> _pose_thumb_path(const std::string& key) const;
    void _open_saved_pose_detail(const std::string& key);
    void _on_saved_pose_clicked(const std::string& key);
    // Finishes once the picture is drawn again (when the pose editor can draw it).
    void _update_saved_pose(const std::string& key);
    void _delete_saved_pose_entry(const std::string& key);
    // The picture files of a pose: its card and its frames from 0 upward while they exist.
    void _delete_pose_pictures(const std::string& key);
    static constexpr int MAX_FRAME_PICTURES = 200;

private:
    Task _update_task(std::string key);
    CollectionTabs& _tabs;
};

}  // namespace pt
