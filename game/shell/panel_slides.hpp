#pragma once

#include "engine/core/vector2.hpp"

#include <optional>

namespace pt {

// Where the main menu's two slide-away panels go. The slots panel moves up out of the design
// area, the banner panel moves right until its frame meets the right-hand panel. Each result
// also carries the dock home to store, so a refit of the screen while a panel is away docks
// it at its away place instead of pulling it back.
class PanelSlides {
public:
    static constexpr float SLOTS_SLIDE = 1080.0f;
    static constexpr float BANNER_SLIDE = 680.0f;
    static constexpr double SLIDE_SECS = 0.3;

    enum class Dock { None, Start, End };  // Start: top or left; End: bottom or right

    struct Target {
        Vector2 dock_home;  // (top, bottom) or (left, right) offsets
        float position;     // vertical or horizontal position to tween to
    };

    // A slots panel node whose home offsets are (top, bottom).
    static Target slots(float home_top, float home_bottom, bool hidden, Dock dock, float pad_y);

    // How far the banner moves right: from its frame's home to the right panel's left edge,
    // never below 0; the fixed distance when either node is missing.
    static float banner_distance(std::optional<float> right_panel_left,
                                 std::optional<float> frame_home_x);
    // The extra way the handle goes while hiding, so its centre lands on the frame's left edge.
    static float tab_room(std::optional<float> frame_home_x, std::optional<float> handle_home_x,
                          float handle_width);
    // A banner panel node whose home offsets are (left, right), moved by `step`.
    static Target banner(float home_left, float home_right, float step, Dock dock, float pad_x);
};

}  // namespace pt
