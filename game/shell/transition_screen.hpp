#pragma once

// The one way to change screens:
//
//     services.transition().change_scene("scene/main", true);   // fire and go on
//
// fades to black (0.2 s, input blocked), shows the busy spinner, unloads the current screen,
// loads the new one (a stashed one first, else threaded, else blocking; the main menu when it
// cannot be loaded), adds it under the tree's root at the end of that frame, waits for the
// screen's `lift_curtain()` (at most 3.0 s of frame time; two frames without a wait), hides
// the spinner and fades back in. A screen entered with a wait calls
//
//     services.transition().lift_curtain();
//
// at the end of its set-up. A change asked for while another runs is kept (the latest wins)
// and starts once the running one is done.

#include "engine/core/canvas_layer.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "game/shell/screen_registry.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pt {

class BusyIndicator;
class ColorRect;
class Tween;

class TransitionScreen : public CanvasLayer {
public:
    static constexpr int LAYER = 100;
    static constexpr double FADE_SECONDS = 0.2;
    static constexpr double LIFT_TIMEOUT = 3.0;
    static constexpr const char* MAIN_MENU = "scene/main_menu";

    // `suspend_pose_animation` stops a running pose animation (the record keeps it).
    TransitionScreen(ScreenRegistry& screens, BusyIndicator& busy,
                     std::function<void()> suspend_pose_animation);
    ~TransitionScreen() override;

    void stash_scene(const std::string& path, std::shared_ptr<LoadedScreen> packed);
    void change_scene(const std::string& path, bool wait = false);
    void lift_curtain();

    // The new screen is built and may be shown.
    Signal<> safe_to_lift;
    // Our own: a new screen root was just added under the tree's root.
    Signal<Node*> screen_entered;

    ColorRect* fade_rect() const { return _fade; }
    bool is_changing() const { return _running; }
    bool blocks_input() const;
    bool has_stashed(const std::string& path) const { return _stash.count(path) > 0; }

protected:
    void on_enter_tree() override;

private:
    struct Request {
        std::string path;
        bool wait = false;
    };

    Task _drive();
    std::shared_ptr<LoadedScreen> _take_stashed(const std::string& path);
    void _enter(std::unique_ptr<Node> screen);
    std::shared_ptr<Tween> _fade_to(float alpha);
    void _block(bool on);

    ScreenRegistry& _screens;
    BusyIndicator& _busy;
    std::function<void()> _suspend_pose;
    ColorRect* _fade = nullptr;
    std::map<std::string, std::shared_ptr<LoadedScreen>> _stash;
    std::optional<Request> _next;
    bool _running = false;
    bool _waiting_for_lift = false;
};

}  // namespace pt
