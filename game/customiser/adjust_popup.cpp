/*
 * Builds the popup's node tree in code, hidden and without any handlers, and returns its root for
 * the caller to wire and show.
 */
#include "game/customiser/adjust_popup.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"

namespace pt {

Control* build_adjust_popup(Node& menu) {
    auto* popup = menu.make<Control>("AdjustPopup");
    popup->set_preset(LayoutPreset::FullRect);
    popup->hide();
    auto* dark = popup->make<ColorRect>("Dark", Color{0.0f, 0.0f, 0.1f, 0.4f});
    dark->set_preset(LayoutPreset::FullRect);
    auto* box = popup->make<Panel>("Box");
    box->set_bounds(1380, 600, 440, 280);
    auto* title = box->make<Label>("Title", "ADJUST");
    title->set_bounds(20, 10, 400, 60);
    title->halign = HAlign::Center;
    title->valign = VAlign::Center;
    title->set_font_size(32);
    // The title spans x 20 to 420 and so overlaps CloseBtn, which starts at 370; ignoring the
    // mouse lets presses there reach the button.
    title->set_mouse_filter(MouseFilter::Ignore);
    for (auto [name, text, y] :
         {std::tuple{"LayerBtn", "Layer", 80.0f}, std::tuple{"ClippingBtn", "Clipping", 170.0f}}) {
        auto* b = box->make<Button>(name, text);
        b->set_bounds(40, y, 360, 76);
        b->set_font_size(30);
    }
    auto* close = box->make<Button>("CloseBtn", "X");
    close->set_bounds(370, 10, 56, 56);
    // Moves the button to the front of the child order, ahead of the title and the two choices.
    box->move_child(close, 0);
    return popup;
}

}  // namespace pt
