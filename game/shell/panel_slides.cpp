/*
 * Computes slide targets from offsets passed in, keeping no state. Both edges of a panel move by
 * the same step, so its size holds, and the dock's pad goes into the tween position only.
 */
#include "game/shell/panel_slides.hpp"

#include <algorithm>

namespace pt {

namespace {
float dock_shift(PanelSlides::Dock dock, float pad) {
    switch (dock) {
        case PanelSlides::Dock::Start:
            return -pad;
        case PanelSlides::Dock::End:
            return pad;
        case PanelSlides::Dock::None:
            break;
    }
    return 0.0f;
}
}  // namespace

PanelSlides::Target PanelSlides::slots(float home_top, float home_bottom, bool hidden, Dock dock,
                                       float pad_y) {
    const float step = hidden ? -SLOTS_SLIDE : 0.0f;
    // The stored home leaves the pad out. With home_top 100, hidden, Dock::Start and pad_y 60, the
    // home top is -980 and the position -1040.
    return {{home_top + step, home_bottom + step}, home_top + step + dock_shift(dock, pad_y)};
}

float PanelSlides::banner_distance(std::optional<float> right_panel_left,
                                   std::optional<float> frame_home_x) {
    if (!right_panel_left || !frame_home_x) return BANNER_SLIDE;
    return std::max(0.0f, *right_panel_left - *frame_home_x);
}

float PanelSlides::tab_room(std::optional<float> frame_home_x, std::optional<float> handle_home_x,
                            float handle_width) {
    if (!frame_home_x || !handle_home_x) return 0.0f;
    // Frame at 900, handle at 800 and 60 wide give 70, which takes the handle's centre from 830 to
    // 900.
    return (*frame_home_x - *handle_home_x) - handle_width * 0.5f;
}

PanelSlides::Target PanelSlides::banner(float home_left, float home_right, float step, Dock dock,
                                        float pad_x) {
    return {{home_left + step, home_right + step}, home_left + step + dock_shift(dock, pad_x)};
}

}  // namespace pt
