#pragma once

#include <memory>
#include <string>

#include "engine/core/vector2.hpp"
#include "engine/render/texture.hpp"

namespace pt {

class GameServices;
class PictureButton;
class MenuUI;
class Node;
class ScreenContext;
class ScreenRegistry;

// The editing screen's body and skin panel, profile panel, link popups and undo buttons, and
// the two small scenes the screen copies: one recent-import slot and one link item (a toggle
// button with a "NameLabel").
class CustomiserParts {
public:
    static constexpr const char* RECENT_SLOT = "scene/recentslot";
    static constexpr const char* LINK_ITEM = "scene/linkitem";
    static constexpr const char* EXPORT_TEX = "Textures/mainui/uimenus/export.png";
    static constexpr const char* COPY_TEX = "Textures/mainui/uimenus/Copy.png";

    static constexpr const char* WHITEBOX = "Textures/mainui/whitebox.png";

    // A tab or sub-tab button: the plain white face, tinted, with its caption on top.
    static PictureButton* tab_button(Node* parent, const std::string& name,
                                     const std::string& caption, const TextureRef& face,
                                     Vector2 size);
    static void build_skin_panel(MenuUI* menu, ScreenContext& context);
    static void build_profile_panel(Node* ui, ScreenContext& context);
    static void build_link_popups(MenuUI* menu);
    static void build_history_buttons(MenuUI* menu);

    static std::unique_ptr<Node> build_recent_slot(ScreenContext& context);
    static std::unique_ptr<Node> build_link_item(ScreenContext& context);
    // A new instance of one of the two scenes, through the registry when the game has one.
    static std::unique_ptr<Node> make(GameServices* services, const char* path);

    static void register_screens(ScreenRegistry& registry);
};

}  // namespace pt
