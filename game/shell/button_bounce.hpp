#pragma once

#include "engine/core/color.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/material.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pt {

class BaseButton;
class CanvasLayer;
class Control;
class Node;
class PanelContainer;
class SceneTree;
class Tween;

// The game's feel on every button without the screen asking: as nodes enter the tree, picture
// buttons get a press squeeze and every button a press sound by its name; scroll bars get
// their default look, name fields and delete popups the style kit's. Screens also mark
// controls unavailable (dulled; a press answers "Coming Soon!") and set resting sizes.
class ButtonBounce {
public:
    static constexpr std::array<std::string_view, 8> SFX_SPECIAL_BUTTONS = {
        "MainCustom", "MainWard",   "MainPreset", "MainProfile",
        "MainPoses",  "MainImport", "MainStudio", "MainSettings"};
    static constexpr const char* SFX_SPECIAL_META = "_sfx_special";
    static constexpr const char* REST_META = "_bb_rest";
    static constexpr const char* STYLED_META = "_bb_styled";
    static constexpr const char* VEIL_NAME = "_Unavailable";
    static constexpr const char* DULL_SHADER = "disabledui";
    static constexpr float DULL_GREY = 1.0f;
    static constexpr float DULL_WASH = 0.55f;
    static constexpr Color DULL_WASH_COLOUR{0.78f, 0.79f, 0.86f, 1.0f};
    static constexpr Color BAR_COLOR{90 / 255.0f, 98 / 255.0f, 183 / 255.0f};
    static constexpr Color BAR_TRACK{0.86f, 0.86f, 0.93f, 0.5f};
    static constexpr float BAR_THICK = 20;
    static constexpr int PILL_LAYER = 300;
    static constexpr double PILL_SECONDS = 0.24 + 1.1 + 0.28;

    // `play_sfx` plays one of the keys "press", "back", "special".
    ButtonBounce(SceneTree& tree, std::function<void(std::string_view)> play_sfx);
    ~ButtonBounce();
    ButtonBounce(const ButtonBounce&) = delete;
    ButtonBounce& operator=(const ButtonBounce&) = delete;

    void set_unavailable(Node* node, bool on = true);
    // A new dulled-look material; none when the packaged shader is missing.
    static MaterialRef dull_material();
    void set_rest_scale(BaseButton* btn, float s);
    void show_coming_soon(const std::string& msg = "Coming Soon!");

    // The sound a button plays when pressed: "press", "back", "special", or "" for none.
    static std::string press_sound_for(std::string_view name, bool special);

    CanvasLayer* pill_layer() const;
    PanelContainer* pill() const;

private:
    void _on_node_entered(Node* node);
    void _hook_squeeze(BaseButton& button);
    void _hook_sound(BaseButton& button);
    void _hook_delete_popup(Control& popup);
    void _squeeze(BaseButton& button);
    void _build_pill();
    void _place_pill();

    SceneTree& _tree;
    std::function<void(std::string_view)> _play_sfx;
    ConnectionId _entered = 0;
    struct Pill;
    std::unique_ptr<Pill> _pill;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace pt
