#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/task.hpp"
#include "engine/render/texture.hpp"

namespace pt {

class ColorRect;
class Picture;

// The first screen of a run: the studio logo fades in and out on white, then the title screen
// is placed beneath and uncovered by a fade of the white backdrop, and the intro frees itself.
// It is its own draw layer (99), above every screen and below the transition's curtain.
class IntroScreen : public CanvasLayer {
    PT_NODE_COPY(IntroScreen)
public:
    static constexpr int LAYER = 99;
    static constexpr const char* LOGO = "Graphics/studiologo.png";
    static constexpr float LOGO_WIDTH = 500;
    static constexpr double FADE_IN = 0.7, SHOW_HOLD = 1.0, FADE_OUT = 0.5, PAUSE = 0.5;
    static constexpr float ZOOM_FROM = 0.97f, ZOOM_TO = 1.02f;
    static constexpr double CROSS = 0.7;
    static constexpr const char* TITLE_SCENE = "scene/title_screen";
    static constexpr const char* STUDIO_NAME = "STUDIO VELKORA";

    struct Hooks {
        std::function<Vector2()> visible_size;
        // Where the screen fitting put this draw layer (its offset), so the backdrop can cover
        // the whole visible area from it.
        std::function<Vector2()> layer_offset;
        // The title screen, loaded blocking; none when it cannot be loaded.
        std::function<std::unique_ptr<Node>()> load_title;
        // Adds the title under the tree's root as the current screen and fits it.
        std::function<void(std::unique_ptr<Node>)> enter_title;
        std::function<void(const std::string&, bool)> change_scene;
        TextureRef logo;
    };

    explicit IntroScreen(Hooks hooks);

    ColorRect* backdrop() const { return _backdrop; }
    Picture* logo() const { return _logo; }
    // Places the backdrop over the visible area and the logo in its middle.
    void fit();

protected:
    IntroScreen(const IntroScreen&) = default;
    void on_ready() override;
    void on_process(double delta) override;

private:
    Task _run();

    Hooks _hooks;
    ColorRect* _backdrop = nullptr;
    Picture* _logo = nullptr;
};

}  // namespace pt
