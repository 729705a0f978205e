#pragma once

// The Wardrobe tab: the outfits of the current wardrobe owner, ten a page, filtered by part
// group; a new outfit saved from the pieces the character wears; each outfit applied, updated,
// renamed or deleted through the saved-item details. Every outfit has a stored picture.

#include <map>
#include <string>
#include <vector>

#include "engine/core/node_ref.hpp"
#include "engine/core/task.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"
#include "game/collections/wardrobe_listing.hpp"

namespace pt {

class BaseButton;
class CollectionTabs;
class Node;
class WardrobeOwnerPopup;

class WardrobeTab {
public:
    static constexpr const char* WARDROBE_SLOT_SCENE = "scene/wardrobe_slot";
    static constexpr const char* OWNER_SCENE = "scene/wardrobeowner";

    explicit WardrobeTab(CollectionTabs& tabs) : _tabs(tabs) {}

    bool wardrobe_wired = false;
    std::string wardrobe_filter = "All";
    int wardrobe_current_page = 0;
    WardrobeTicks ticks;
    NodeRef<WardrobeOwnerPopup> wardrobe_owner_popup;

    void _on_wardrobe_saved_pressed();
    bool _build_wardrobe_menu();
    BaseButton* _ensure_limbs_tick();
    void _on_wardrobe_filter_selected(const std::string& filter);
    void _update_wardrobe_filter_highlight();
    void _on_wardrobe_prev();
    void _on_wardrobe_next();
    void _build_personal_wardrobe_button();
    void _refresh_personal_wardrobe_button();
    void _open_wardrobe_owner_picker();
    std::vector<int> _wardrobe_filtered() const;
    void _refresh_wardrobe_grid();
    TextureRef _load_wardrobe_thumb(const Json& outfit) const;
    void _open_wardrobe_save_popup();
    void _close_wardrobe_save_popup();
    void _on_wardrobe_part_toggled(bool pressed, const std::string& key);
    void _update_wardrobe_part_checks();
    void _on_wardrobe_save_confirm();
    void _open_wardrobe_detail(int index);
    void _on_wardrobe_outfit_clicked(int index);
    void _update_wardrobe_outfit(int index);
    void _delete_wardrobe_outfit(const std::string& id);
    // Outfit pictures drawn (or given up) since the screen opened (tests, benchmarks).
    int saves_finished = 0;

private:
    std::map<std::string, BaseButton*> _ticks() const;
    std::vector<std::string> _picture_uids(const std::vector<std::string>& parts) const;
    Task _rerender(std::string id, std::vector<std::string> uids);
    bool _syncing_ticks = false;
    CollectionTabs& _tabs;
};

}  // namespace pt
