#pragma once

#include "engine/core/node2d.hpp"
#include "engine/core/task.hpp"

#include <memory>
#include <string>
#include <vector>

namespace pt {

class ColourMenu;
class CompactColourPopup;
class GameServices;
class ScreenContext;
class ScreenRegistry;
class ScreenStill;

// The colour editor and the compact popup made over the game's services: the per-user palette
// file, the signal bus, the scene tree's timers, the window's still for their eyedroppers.
std::unique_ptr<ColourMenu> make_colour_menu(ScreenContext& ctx, ScreenStill* still);
std::unique_ptr<CompactColourPopup> make_compact_colour_popup(ScreenContext& ctx,
                                                              ScreenStill* still);
// A screen's pictures to decode ahead with the colour editor's own added (its pattern art).
std::vector<std::string> with_colour_menu_pictures(std::vector<std::string> pictures);

// "scene/colourmenu" (the compact popup, for the main menu and the studio to embed by path)
// and the popup's test screen.
void register_colour_screens(ScreenRegistry& registry, ScreenStill* still);

// A developer screen for the compact popup: a backdrop that takes every colour it reports.
class ColourPopupTestScreen : public Node2D {
public:
    static constexpr const char* PATH = "scene/dev/colour_popup";
    static constexpr const char* KEY = "backdrop";

    explicit ColourPopupTestScreen(GameServices& services);

protected:
    void on_ready() override;

private:
    Task _set_up();
    GameServices& _services;
};

}  // namespace pt
