#pragma once

// The saved collections' part of the editing screen: one controller node beside MenuUI that
// adds the collection tabs' operations to it and keeps what the tabs share (the saved-item
// cards and their popup). It stands before MenuUI in the UI layer, so the operations are in
// place before the screen's start-up opens a tab.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "game/collections/saved_cards.hpp"

namespace pt {

class CollectionTabs;
class GameServices;
class ImportTab;
class MenuUI;
class ScreenContext;

class CustomiserCollections : public Node {
    PT_NODE_COPY(CustomiserCollections)
public:
    static constexpr const char* PATH = "scene/customiser_collections";

    explicit CustomiserCollections(GameServices* services = nullptr, TextureRef card_frame = {});
    CustomiserCollections(const CustomiserCollections& other);
    ~CustomiserCollections() override;
    static std::unique_ptr<Node> build(ScreenContext& context);
    // The data-folder pictures the tabs dress their controls with, decoded with the screen.
    static std::vector<std::string> picture_paths();
    std::map<std::string, TextureRef> pictures;
    TextureRef picture(const std::string& path) const;

    // The screen's controller, the sibling "MenuUI"; none outside the editing screen.
    MenuUI* menu() const;
    GameServices* services() const { return _services; }
    SavedCards saved_cards;
    ImportTab& import_tab() { return *_import; }
    // The Poses, Presets and Wardrobe tabs, once hooked into the screen.
    std::shared_ptr<CollectionTabs> tabs;

protected:
    void on_enter_tree() override;

private:
    void _hook_into(MenuUI& menu);
    GameServices* _services;
    std::unique_ptr<ImportTab> _import;
    bool _hooked = false;
};

}  // namespace pt
