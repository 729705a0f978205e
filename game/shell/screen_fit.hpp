#pragma once

#include "engine/core/signal.hpp"
#include "engine/core/vector2.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace pt {

class App;
class CanvasLayer;
class Control;
class Node;
class Picture;
class SceneTree;

// Keeps the 1920 x 1080 design area centred on a window of any shape. `pad` is the margin on
// each side (whole units, never negative); screen = design + pad. A fit of the current screen
// moves the main canvas and the screen's own draw layers to `pad`, grows full-rect colour
// fills on those layers and the named backgrounds over the margins, and moves controls in the
// dock groups out to the real edges.
//
// Dock groups are node groups; authored offsets are kept in the metas below (Vector2 pairs) the
// first time a node is fitted, and every later fit starts from them, so fitting never piles up:
//   dock_home   (left offset, right offset)   of a control in a horizontal group
//   dock_home_v (top offset, bottom offset)   of a control in a vertical group
//   fit_insets  JSON [left, top, right, bottom] of a grown colour fill
//   bg_home     the fitted home of a background; its position minus this is its pan
// A screen may rewrite dock_home to move a docked control's home.
class ScreenFit {
public:
    static constexpr Vector2 BASE{1920.0f, 1080.0f};
    static constexpr const char* DOCK_RIGHT = "DockRight";
    static constexpr const char* DOCK_LEFT = "DockLeft";
    static constexpr const char* DOCK_RIGHT_STRETCH = "DockRightStretch";
    static constexpr const char* DOCK_SPAN = "DockSpan";
    static constexpr const char* DOCK_TOP = "DockTop";
    static constexpr const char* DOCK_BOTTOM = "DockBottom";
    static constexpr const char* DOCK_HOME = "dock_home";
    static constexpr const char* DOCK_HOME_V = "dock_home_v";
    static constexpr const char* FIT_INSETS = "fit_insets";
    static constexpr const char* BG_HOME = "bg_home";
    static constexpr std::array<const char*, 9> BACKGROUNDS = {
        "Background", "MenuBgL1",  "MenuBgL2",  "MenuBackground", "CustomBgL1",
        "CustomBgL2", "StageBgL1", "StageBgL2", "MainGraphic"};

    // What fitting needs of the window: the visible area in design units, the on-screen
    // keyboard's height, and where the main canvas's origin goes. Unset members fall back to
    // the UI's own screen description.
    struct Window {
        std::function<Vector2()> visible_size;
        std::function<int()> keyboard_height;
        std::function<void(Vector2)> set_canvas_origin;
    };

    ScreenFit(SceneTree& tree, Window window = {});
    ~ScreenFit();
    ScreenFit(const ScreenFit&) = delete;
    ScreenFit& operator=(const ScreenFit&) = delete;

    // Takes the window's size and canvas from the app and refits on every change of its size.
    void attach(App& app);
    void set_keyboard_height(std::function<int()> height) {
        _window.keyboard_height = std::move(height);
    }

    Vector2 pad{};

    Vector2 screen_size() const;
    Vector2 to_design(Vector2 screen_pos) const { return screen_pos - pad; }
    Vector2 to_screen(Vector2 design_pos) const { return design_pos + pad; }
    void refit();
    void refit_backgrounds();
    // The visible area changed size; nothing while the on-screen keyboard is up.
    void size_changed();
    // Fits one screen given its root.
    void fit(Node* root);

private:
    void _on_node_entered(Node* node);
    void _schedule_fit(Node* root);
    void _cover(Picture& background, Vector2 size);
    void _grow_fills(Node& node);

public:
    struct Shift;

private:
    void _dock(Control& control, const Shift& shift);
    void _dock_entering(Control& control);

    SceneTree& _tree;
    Window _window;
    ConnectionId _entered = 0;
    // Screens whose fit waits for the next timer phase, by their life token.
    std::map<const Node*, std::weak_ptr<const void>> _due;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace pt
