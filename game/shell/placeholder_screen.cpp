/*
 * Assembles a small screen under one canvas layer, then makes it live in on_ready, which wires the
 * button and starts the task that lifts the transition curtain. The button's name ties the two
 * stages together: on_ready looks it up by the string build gave it.
 */
#include "game/shell/placeholder_screen.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/settings.hpp"
#include "game/shell/transition_screen.hpp"

namespace pt {

PlaceholderScreen::PlaceholderScreen(GameServices& services, std::string path)
    : Node2D("Placeholder"), _services(services), _path(std::move(path)) {}

std::unique_ptr<Node> PlaceholderScreen::build(ScreenContext& context, const std::string& path) {
    auto root = std::make_unique<PlaceholderScreen>(context.services(), path);
    auto* layer = root->make<CanvasLayer>("UI", 1);
    auto* fill = layer->make<ColorRect>("Backdrop", Color{0.2f, 0.19f, 0.3f, 1.0f});
    fill->set_preset(LayoutPreset::FullRect);
    auto* title = layer->make<Label>("Title", path);
    title->set_bounds(0, 380, 1920, 120);
    title->halign = HAlign::Center;
    title->valign = VAlign::Center;
    title->set_font_size(64);
    title->text_colour = Color::white();
    auto* back = layer->make<Button>("BackBtn", "Back to the menu");
    // Spans x 760 to 1160, so its centre is 960, the same as that of the title's 1920-wide box.
    back->set_bounds(760, 600, 400, 100);
    back->set_font_size(34);
    return root;
}

void PlaceholderScreen::on_ready() {
    if (auto* back = dynamic_cast<BaseButton*>(find_child("BackBtn")))
        back->pressed.connect(this, [this] {
            _services.transition().change_scene(TransitionScreen::MAIN_MENU, true);
        });
    start_task(_set_up());
}

Task PlaceholderScreen::_set_up() {
    // The curtain stays down for one more frame after on_ready.
    co_await wait_frames(1);
    _services.transition().lift_curtain();
}

}  // namespace pt
