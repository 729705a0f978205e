#pragma once

#include "engine/core/node2d.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/core/pending_result.hpp"
#include "engine/core/task.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/shell/banner_carousel.hpp"
#include "game/shell/button_wiring.hpp"
#include "game/shell/menu_popups.hpp"
#include "game/shell/podium_view.hpp"
#include "game/shell/slot_pager.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pt {

class BaseButton;
class CharacterRig;
class DropDown;
class Control;
class GameServices;
class ScreenContext;
class ScreenRegistry;
class Tween;

// The hub screen: the active character on a podium, ten slot cards a page, navigation to the
// customiser, the studio and the credits, zoom and viewing mode, two slide-away panels, the
// banner carousel, the background colour route and the settings popup.
//
// Every node it uses is found by name; one that is missing switches off only its own feature.
class MainMenu : public Node2D, public StageColourMenuOwner {
public:
    static constexpr const char* CUSTOMISE_SCENE = "scene/main";
    static constexpr const char* STUDIO_SCENE = "scene/studio";
    static constexpr const char* BG_POPUP_SCENE = "scene/bgpopup";
    static constexpr const char* COLOUR_MENU_SCENE = "scene/colourmenu";
    static constexpr const char* CREDITS_SCENE = "scene/credits";
    static constexpr std::array<const char*, 5> SLOTS_PANEL = {"MainBgBar", "SlotGrid", "PrevArrow",
                                                               "PageLabel", "NextArrow"};
    static constexpr std::array<const char*, 6> BANNER_PANEL = {"MainBar", "Banner", "MainBarWhole",
                                                                "Dot1",    "Dot2",   "Dot3"};
    static constexpr std::array<const char*, 3> BANNER_TEX = {"Graphics/1.png", "Graphics/2.png",
                                                              "Graphics/3.png"};
    // The menu's background pictures, bottom first, as the background file dresses them.
    static constexpr std::array<const char*, 3> BACKGROUND_NODES = {"MenuBackground", "MenuBgL1",
                                                                    "MenuBgL2"};
    static constexpr const char* DEFAULT_TRACK_ENTRY = "Default (per menu)";
    // A name is only ever shown on a card; past this it is cut, so a huge profile text costs
    // nothing to lay out.
    static constexpr std::size_t NAME_MAX_CHARS = 40;

    explicit MainMenu(GameServices& services);
    ~MainMenu() override;

    static std::unique_ptr<Node> build(ScreenContext& context);
    // The carousel's pictures, decoded with the screen.
    void set_banner_pictures(std::array<TextureRef, 3> pictures) { _banner_pictures = pictures; }

    // ---- slots and podium ------------------------------------------------------------------
    int current_page() const { return _pager.current_page(); }
    void refresh_page_ui();
    // Loads the slot and rebuilds the podium figure from it; resolves once done.
    PendingResult<bool> load_slot_to_podium(int slot_id);
    void _on_slot_pressed(Control* card);
    void _prev_page();
    void _next_page();
    void _open_customise(const std::string& tab);
    void _open_studio();
    void _open_credits();
    void _zoom_in();
    void _enter_view();
    void _exit_view();
    const PodiumView& podium() const { return _podium; }
    // The figure's drawn box in design units; empty when nothing is drawn.
    static RectF drawn_box(const CharacterRig& figure);

    // ---- panels, carousel and popups ---------------------------------------------------------
    bool slots_up() const { return _slots_up; }
    bool banner_out() const { return _banner_out; }
    void _toggle_slots_panel();
    void _toggle_banner_bar();
    const BannerCarousel& carousel() const { return _carousel; }
    void _on_dot(int index);
    void _advance_banner();
    void _open_background_popup();
    void open_stage_colour_menu(const std::string& key, const Color& colour) override;
    void hide_stage_colour_menu() override;
    void _on_bg_colour_changed(const Color& colour, const std::string& key);
    void _on_colour_menu_closed();
    void _open_settings_popup();
    void _close_settings();
    void _show_terms();
    void _hide_terms();
    // Wires every button the set-up wires; again, it doubles nothing.
    void _wire_buttons();
    // Whether the set-up has finished (the curtain was asked up).
    bool is_set_up() const { return _set_up_done; }

protected:
    void on_ready() override;
    void on_process(double delta) override;

private:
    Task _set_up();
    Task _podium_task(int slot_id, PendingResult<bool> done);
    Node* _menu_layer() const;
    Control* _ui() const;
    Control* _ui_child(const char* name) const;
    CharacterRig* _figure() const;
    void _build_cards();
    void _set_rest_scale(Control* card, float scale);
    void _set_unavailable(BaseButton* button, bool unavailable);
    void _style_dropdown(DropDown* dropdown);
    void _slide_podium(Vector2 position, std::optional<Vector2> scale);
    void _on_unhandled(InputEvent& event);
    void _play_music(const char* context);

    // Panels (main_menu_panels.cpp).
    void _record_panel_homes();
    void _build_carousel();
    void _set_banner_move(const std::optional<BannerCarousel::Move>& move);
    void _update_dots();
    void _on_banner_input(InputEvent& event);
    void _wire_colour_menu();
    void _wire_settings();
    Node* _settings_node(const char* path) const;
    void _stretch_dim(Node* host);

    GameServices& _services;
    ButtonWiring _wiring;
    SlotPager _pager;
    PodiumView _podium;
    BannerCarousel _carousel;
    std::array<TextureRef, 3> _banner_pictures;
    std::shared_ptr<Tween> _podium_slide;
    std::vector<std::shared_ptr<Tween>> _slots_tweens;
    std::vector<std::shared_ptr<Tween>> _banner_tweens;
    std::shared_ptr<Tween> _strip_tween;
    NodeRef<Control> _strip;
    NodeRef<Node> _colour_return_popup;
    UiInputListener _unhandled{&UiInput::unhandled};
    bool _slots_up = false;
    bool _banner_out = false;
    bool _set_up_done = false;
    std::uint64_t _podium_built_frame = 0;
};

// Registers the shell's screens: the start screens and credits, the main menu and, until their
// screens exist, a plain stand-in for each screen the menu leads to.
void register_shell_screens(ScreenRegistry& registry);

}  // namespace pt
