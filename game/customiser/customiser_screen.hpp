#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/node2d.hpp"

namespace pt {

class GameServices;
class MenuUI;
class Node;
class ScreenContext;
class ScreenRegistry;
class ScreenStill;

// The editing screen's root, "Main": the figure "Character" and the UI layer "UI" that holds
// the controller "MenuUI", the viewing-mode button "Eye" and the sibling panels. While it is
// up, the app's close request settles and writes the pending edits first.
class CustomiserScreen : public Node2D {
    PT_NODE_COPY(CustomiserScreen)
public:
    static constexpr const char* PATH = "scene/main";
    // Panels of the saved collections, made by their scene paths when they are registered.
    // The controller stands before MenuUI, so it hooks in before the screen's start-up runs;
    // the views stand after it, above the panels they replace.
    static constexpr std::array<const char*, 1> CONTROLLERS = {"scene/customiser_collections"};
    static constexpr std::array<const char*, 9> VIEWS = {
        "scene/import_new_menu", "scene/import_saved_menu", "scene/custom_pose_menu",
        "scene/pose_menu",       "scene/animated_menu",     "scene/saved_pose_menu",
        "scene/preset_menu",     "scene/custom_name_popup", "scene/wardrobe_menu"};

    explicit CustomiserScreen(GameServices* services);
    ~CustomiserScreen() override;

    // `still` is the window's, for the colour editor's eyedropper.
    static std::unique_ptr<Node> build(ScreenContext& context, ScreenStill* still = nullptr);
    MenuUI* menu() const;

protected:
    void on_ready() override;
    void on_exit_tree() override;

private:
    GameServices* _services;
    std::uint64_t _close_request = 0;
};

void register_customiser_screens(ScreenRegistry& registry, ScreenStill* still = nullptr);

}  // namespace pt
