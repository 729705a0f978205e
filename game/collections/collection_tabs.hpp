#pragma once

// The customiser's Poses, Presets and Wardrobe tabs: one object per editing screen that answers
// the operations MenuUI asks of the saved collections by name, and the card and grid helpers
// the tabs share.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/texture.hpp"
#include "game/collections/pose_browser.hpp"
#include "game/collections/presets_tab.hpp"
#include "game/collections/saved_cards.hpp"
#include "game/collections/saved_items.hpp"
#include "game/collections/saved_pose_grid.hpp"
#include "game/collections/wardrobe_tab.hpp"

namespace pt {

class Control;
class GameManager;
class GameServices;
class LoadedScreen;
class MenuUI;
class Node;

class CollectionTabs {
public:
    CollectionTabs(MenuUI& menu, GameServices* services, SavedCards& cards);
    ~CollectionTabs();
    CollectionTabs(const CollectionTabs&) = delete;
    CollectionTabs& operator=(const CollectionTabs&) = delete;

    // Makes the tabs answer the screen's operations for as long as the returned tabs live.
    static std::shared_ptr<CollectionTabs> attach(MenuUI& menu, GameServices* services,
                                                  SavedCards& cards);
    // The tabs of a screen (held by the collections' controller beside MenuUI); null when none.
    static CollectionTabs* of(const MenuUI& menu);
    // The operations MenuUI asks for by name.
    static const std::vector<std::pair<std::string_view, void (*)(CollectionTabs&)>>& ops();

    MenuUI& menu;
    GameManager& game;
    GameServices* services;
    std::filesystem::path user_root;
    SavedCards& cards;  // the card look and the saved-item popup, shared with the other tabs
    TextureRef card_frame;  // the saved-card frame picture, for the preset cards
    // Opens the saved-item details for one item: the screen's saved-item popup.
    std::function<void(SavedItemInfo info)> open_details;

    // A panel beside MenuUI, by name.
    Node* panel(std::string_view name) const;
    // A fresh card of a card scene; none when the scene is not registered.
    std::unique_ptr<Node> make_card(const std::string& scene_path);
    // The shared card look: the frame picture on `Frame`, no name or delete button.
    void style_saved_card(Node* card) const;
    // The grid's cells sized for `count` cards within the grid's designed size.
    void fit_saved_grid(Control* grid, int count);
    // A picture of the per-user folder, decoded fresh; none when missing or undecodable.
    static TextureRef load_user_picture(const std::filesystem::path& file);
    void notice(const std::string& text);

    PoseBrowser poses;
    SavedPoseGrid saved_poses;
    PresetsTab presets;
    WardrobeTab wardrobe;

private:
    std::map<std::string, std::shared_ptr<LoadedScreen>> _card_scenes;
};

}  // namespace pt
