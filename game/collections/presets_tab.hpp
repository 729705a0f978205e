#pragma once

// The Presets tab: the ten premade characters applied whole, as clothes or as hair, and the
// player's custom presets, created through the name popup and kept through the saved-item
// details. Each card shows a picture of its character (PresetSnapshots).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/pending_result.hpp"
#include "engine/core/task.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "game/collections/preset_listing.hpp"

namespace pt {

class BaseButton;
class CollectionTabs;
class Node;

// The picture memory of preset cards: one for the whole run, shared by every editing screen.
struct PresetSnapCache {
    std::map<std::string, TextureRef> pictures;
    static PresetSnapCache& run();
};

class PresetsTab {
public:
    static constexpr const char* PRESET_CARD_BG = "Textures/mainui/uimenus/presetcardbg.png";
    static constexpr const char* PRESET_EMPTY_TEX = "Textures/mainui/empty.png";
    static constexpr const char* BAKED_DIR = "Textures/mainui/presetsnaps";
    static constexpr const char* SHIPPED_DIR = "Textures/presets";
    static constexpr int SNAP_SIZE = 1024;
    static constexpr float SNAP_SCALE = 0.45f;
    static constexpr const char* PRESET_FILTERS_OFF[] = {"CatFavsBtn"};

    explicit PresetsTab(CollectionTabs& tabs);

    std::string current_preset_category = "All";
    int preset_page = 0;
    std::string selected_preset_id;
    std::vector<std::string> favorited_presets;
    int _preset_snap_pass = 0;
    int drawings_started = 0;  // for tests and benchmarks
    // Whether a created preset's picture is still being drawn: the name popup waits.
    bool _creating = false;

    // Start-up: favourites, the category popup, paging, favourites button, name popup.
    void wire();
    void load_preset_favorites();
    bool save_preset_favorites();

    void setup_preset_buttons();
    void _refresh_preset_grid();
    void _dress_preset_slot(BaseButton* card, const PresetCard& what);
    void _on_preset_slot_pressed(BaseButton* card);
    void _on_preset_clicked(const std::string& key);
    void _on_preset_category_btn_pressed();
    void _close_preset_category_popup();
    void _set_preset_category(const std::string& category);
    void _disable_preset_filter();
    void _on_preset_prev_page();
    void _on_preset_next_page();
    void _on_fav_toggle_btn_pressed();
    void _open_custom_preset_name_popup();
    void _close_custom_preset_popup();
    void _on_custom_preset_save();
    void _open_custom_preset_detail(const std::string& id);
    void _apply_custom_preset_entry(const std::string& id);
    // Deletes the preset and its stored picture; the picture stays when the delete fails.
    void _delete_custom_preset(const std::string& id);

    // --- pictures ------------------------------------------------------------------------
    void _populate_preset_snaps();
    std::string _custom_preset_snap_key(const Json& entry);
    TextureRef _baked_preset_snap(const std::string& key) const;
    TextureRef _stored_preset_snap(const std::string& key) const;
    void _store_preset_snap(const std::string& key, const Image& picture) const;
    // Answers with the drawn picture; none for an empty record or nothing drawn.
    PendingResult<Image> _render_character_snapshot(const Json& record);
    // Draws one custom preset's picture into the memory only; answers once done.
    PendingResult<bool> _picture_custom_preset(const std::string& id);

private:
    std::vector<BaseButton*> _cards() const;
    void _update_fav_text();
    Task _apply_premade(std::string key);
    Task _apply_custom(std::string id);
    Task _create(std::string name);
    Task _update(std::string id);
    Task _fill_snaps(int pass);
    Task _draw(Json record, PendingResult<Image> out);
    Task _picture_task(std::string id, PendingResult<bool> out);

    CollectionTabs& _tabs;
    PresetSnapCache& _memory;
};

}  // namespace pt
