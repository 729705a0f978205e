#pragma once

// The Poses tab's built-in grid (Static) and animated grid: ten cards a page, narrowed by a
// search text, a category and the favourites switch; each card a grey silhouette of the
// character's body in the pose, from the shipped picture, a stored one, or an off-screen render
// that is stored once it is complete.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/pending_result.hpp"
#include "engine/core/task.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "game/collections/pose_listing.hpp"

namespace pt {

class CollectionTabs;
class Node;

class PoseBrowser {
public:
    static constexpr const char* POSE_SLOT_SCENE = "scene/pose_slot";
    static constexpr const char* POSE_THUMB_BAKED_DIR = "Textures/mainui/posethumbs";
    static constexpr const char* POSE_THUMB_DIR = "pose_thumbs";
    static constexpr int RENDER_SIZE = 1024;
    static constexpr float RENDER_SCALE = 0.5f;
    static constexpr int ART_WAITS = 6;
    static constexpr double ART_WAIT = 0.3;
    static constexpr int SHORT_RETRIES = 3;
    static constexpr double SHORT_RETRY_WAIT = 0.35;
    static constexpr int COMPLETE_HEIGHT = 200;
    static constexpr float FAV_ON_GREY = 0.8f;

    explicit PoseBrowser(CollectionTabs& tabs) : _tabs(tabs) {}

    std::string pose_search_query;
    std::string current_pose_category = "All";
    bool is_showing_favorites = false;
    int pose_current_page = 0;
    std::uint64_t _pose_grid_gen = 0;
    std::string current_animated_category = "All";
    int animated_current_page = 0;
    std::uint64_t _animated_grid_gen = 0;
    // Renders drawn since the screen opened (benchmarks and tests count them).
    int renders_started = 0;

    // Start-up: the search field, the favourites switch and both pagers.
    void wire();
    // Start-up: the three category lists filled and connected.
    void fill_category_dropdowns();

    std::vector<std::string> _pose_filtered() const;
    void _refresh_poses();
    void _refresh_pose_grid();
    void _on_pose_prev_pressed();
    void _on_pose_next_pressed();
    void _on_pose_search_changed(const std::string& text);
    void _on_pose_category_selected(int index);
    void _on_fav_filter_toggled(bool on);

    std::vector<std::string> _animated_filtered() const;
    void _refresh_animated_grid();
    void _on_animated_prev_pressed();
    void _on_animated_next_pressed();
    void _on_animated_category_selected(int index);
    void _on_animated_selected(const std::string& name);

    // The silhouette chain: shipped, stored, else drawn (and stored when complete).
    PendingResult<TextureRef> _get_pose_thumb(const std::string& cache_name, const Json& pose);
    // The shipped picture, else the stored one; none when neither serves.
    TextureRef _kept_pose_thumb(const std::string& cache_name) const;
    PendingResult<TextureRef> _render_pose_thumb_texture(const Json& pose,
                                                         const std::string& save_name = "");
    static Json body_uids_of(const Json& items);
    // Whether a body picture of the drawn copy still waits for its layer image.
    static bool _clone_missing_textures(Node& clone, const Json& buids);

private:
    struct Queued {
        Node* card;
        std::string name;
        Json pose;
    };
    Task _fill(std::uint64_t gen, bool animated, std::vector<Queued> queue);
    Task _render(Json pose, std::string save_name, PendingResult<TextureRef> out);
    Task _chain(std::string cache_name, Json pose, PendingResult<TextureRef> out);
    void _build_grid(Node* panel, const std::vector<std::string>& names, int page, bool animated);

    CollectionTabs& _tabs;
};

}  // namespace pt
