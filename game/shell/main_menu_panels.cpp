// The main menu's slide-away panels, banner carousel, background colour route and settings
// popup.
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/range.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/panel_slides.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/settings.hpp"

#include <climits>
#include <cmath>

namespace pt {

namespace {

// Moves the menu's two panels, runs the banner carousel, carries background colours from the
// colour menu to the background popup, and fills and wires the settings popup. Home edges are
// recorded on the panel nodes first; each toggle then works out its target from those homes, so
// repeated or interrupted slides do not drift. The carousel object decides which slide comes next,
// and the code here turns its answer into a tween of the strip. Nodes are looked up by name when
// needed, and a missing one is skipped. Wiring is keyed, so a second pass adds no second handler.
std::optional<float> vector_key(const Node& node, const char* key, int which) {
    // Empty when the key is absent or holds something other than a Vector2, which lets the caller
    // supply its own fallback.
    if (const auto* v = node.key_as<Vector2>(key)) return which == 0 ? v->x : v->y;
    return std::nullopt;
}

PanelSlides::Dock dock_of(const Node& node, const char* start, const char* end) {
    // Start is tested first, so a node in both groups counts as docked at the start. Callers pass
    // the pair for their axis: top and bottom for the slots, left and right for the banner.
    if (node.is_in_group(start)) return PanelSlides::Dock::Start;
    if (node.is_in_group(end)) return PanelSlides::Dock::End;
    return PanelSlides::Dock::None;
}

// Panel nodes are anchored top-left and placed by their offsets each layout, so a slide moves
// the offsets, keeping the node's size.
void set_left(Control* c, float x) {
    // The width is taken before the offsets change. Moving a node with offsets 20 and 540 to x =
    // -100 gives -100 and 420, still 520 wide. The position is written too, so the move shows
    // without waiting for the next layout.
    const float w = c->offset(2) - c->offset(0);
    c->set_offsets(x, c->offset(1), x + w, c->offset(3));
    c->set_position({x, c->position().y});
}

void set_top(Control* c, float y) {
    const float h = c->offset(3) - c->offset(1);
    c->set_offsets(c->offset(0), y, c->offset(2), y + h);
    c->set_position({c->position().x, y});
}

// The start is read from the current offset, so a slide that replaces an unfinished one carries on
// from where the node is. The tween is returned so that callers can add a step after the move and
// kill it later.
std::shared_ptr<Tween> slide_left(SceneTree& tree, Control* c, float to, double secs) {
    auto tw = tree.create_tween(c);
    tw->tween_property<float>([c] { return c->offset(0); }, [c](float x) { set_left(c, x); }, to,
                              secs, Ease::CubicOut);
    return tw;
}

}  // namespace

// Has to run while both panels are at home. The toggles overwrite the dock home with the slid
// place, so recording after a slide would make that place the new home.
void MainMenu::_record_panel_homes() {
    // The dock home when fitting has kept one (the offsets as authored), else the offsets now.
    const auto record = [this](const auto& names, const char* dock_key, int first, int second,
                               const char* first_key, const char* second_key) {
        for (const char* name : names) {
            Control* node = _ui_child(name);
            if (!node) continue;
            const auto* home = node->key_as<Vector2>(dock_key);
            // The pair holds the two edges of one axis: x is top or left and y is bottom or right.
            // For the slots bar as authored that is 20 and 1060.
            const Vector2 v = home ? *home : Vector2{node->offset(first), node->offset(second)};
            node->set_key(first_key, double(v.x));
            node->set_key(second_key, double(v.y));
        }
    };
    record(SLOTS_PANEL, ScreenFit::DOCK_HOME_V, 1, 3, "home_y", "home_b");
    record(BANNER_PANEL, ScreenFit::DOCK_HOME, 0, 2, "home_x", "home_r");
}

void MainMenu::_toggle_slots_panel() {
    // Flipped before anything else, because the targets below are worked out from the new state.
    _slots_up = !_slots_up;
    // An old tween left running would write the same offsets as the new one, and the node would be
    // pulled both ways.
    for (auto& tw : _slots_tweens) tw->kill();
    _slots_tweens.clear();
    const float pad_y = _services.screen_fit().pad.y;
    for (const char* name : SLOTS_PANEL) {
        Control* node = _ui_child(name);
        if (!node || !tree()) continue;
        // The target is measured from the recorded home and not from the current offset, so a
        // press in mid-slide still ends at the right place. The current offsets serve just when no
        // home was recorded.
        const float home = float(node->key_or<double>("home_y", node->offset(1)));
        const float bottom = float(node->key_or<double>("home_b", node->offset(3)));
        const auto to =
            PanelSlides::slots(home, bottom, _slots_up,
                               dock_of(*node, ScreenFit::DOCK_TOP, ScreenFit::DOCK_BOTTOM), pad_y);
        // Stored at once, before the tween has finished, so a fit that happens during the slide
        // docks the node at its destination.
        node->set_key(ScreenFit::DOCK_HOME_V, to.dock_home);
        auto tw = tree()->create_tween(node);
        tw->tween_property<float>([node] { return node->offset(1); },
                                  [node](float y) { set_top(node, y); }, to.position,
                                  PanelSlides::SLIDE_SECS, Ease::CubicOut);
        _slots_tweens.push_back(std::move(tw));
    }
}

void MainMenu::_toggle_banner_bar() {
    _banner_out = !_banner_out;
    for (auto& tw : _banner_tweens) tw->kill();
    _banner_tweens.clear();
    Control* right = _ui_child("RightPanel");
    Control* frame = _ui_child("MainBarWhole");
    Control* handle = _ui_child("MainBar");
    // These stay empty when their node is missing, and the distance helpers are given that absence
    // instead of a made-up edge.
    std::optional<float> right_left, frame_x, handle_x;
    if (right) right_left = vector_key(*right, ScreenFit::DOCK_HOME, 0).value_or(right->offset(0));
    // Frame and handle are measured at their recorded homes, so the distance is the same even if
    // the button is pressed while they are moving.
    if (frame) frame_x = float(frame->key_or<double>("home_x", frame->offset(0)));
    if (handle) handle_x = float(handle->key_or<double>("home_x", handle->offset(0)));
    // On the way back both distances are zero, so each node's target is its home.
    const float slide = _banner_out ? PanelSlides::banner_distance(right_left, frame_x) : 0.0f;
    const float tab_room =
        _banner_out ? PanelSlides::tab_room(frame_x, handle_x, handle ? handle->size().x : 0.0f)
                    : 0.0f;
    const float pad_x = _services.screen_fit().pad.x;
    for (const char* name : BANNER_PANEL) {
        Control* node = _ui_child(name);
        if (!node || !tree()) continue;
        // Any raised layer is dropped before the slide begins; it comes back after the panel has
        // arrived home.
        node->set_z_index(0);
        const float home = float(node->key_or<double>("home_x", node->offset(0)));
        const float home_r = float(node->key_or<double>("home_r", node->offset(2)));
        // The handle gets an extra step of its own, so it does not end in the same place relative
        // to the frame as it had at home.
        const float step = slide + (node == handle ? tab_room : 0.0f);
        const auto to = PanelSlides::banner(
            home, home_r, step, dock_of(*node, ScreenFit::DOCK_LEFT, ScreenFit::DOCK_RIGHT), pad_x);
        node->set_key(ScreenFit::DOCK_HOME, to.dock_home);
        auto tw = slide_left(*tree(), node, to.position, PanelSlides::SLIDE_SECS);
        // Raises the node once the slide is over and the panel is in. The state is read at that
        // moment, and the reference is checked because the node may be gone by then.
        tw->tween_callback([this, ref = NodeRef<Control>(node)] {
            if (Control* n = ref.get(); n && !_banner_out) n->set_z_index(1);
        });
        _banner_tweens.push_back(std::move(tw));
    }
}

void MainMenu::_build_carousel() {
    auto* banner = dynamic_cast<Control*>(_ui_child("Banner"));
    // An existing strip means the carousel is already built; going on would stack a second strip
    // and connect the input twice.
    if (!banner || _strip) return;
    // The banner's own picture is cleared so that it does not show behind the strip, and clipping
    // then leaves one slide's width in view.
    if (auto* picture = dynamic_cast<Picture*>(banner)) picture->texture = {};
    banner->set_clip_contents(true);
    const Vector2 size = banner->size();
    auto* strip = banner->make<Control>("Strip");
    strip->set_mouse_filter(MouseFilter::Ignore);
    strip->set_bounds(0, 0, size.x * 4, size.y);
    // Three pictures fill four slides in the order 0, 1, 2, 0. With a banner 430 wide the slides
    // sit at 0, 430, 860 and 1290, and the last repeats the first so the strip can run on past the
    // third and then jump back. Widths come from the banner's size at this moment, so it must be
    // laid out already.
    for (int i = 0; i < 4; ++i) {
        auto* slide = strip->make<Picture>("Slide" + std::to_string(i + 1),
                                           _banner_pictures[std::size_t(i % 3)]);
        slide->stretch = StretchMode::KeepAspectCovered;
        slide->set_bounds(size.x * float(i), 0, size.x, size.y);
        slide->set_mouse_filter(MouseFilter::Ignore);
    }
    _strip = strip;
    // Strip and slides ignore the pointer, so drags land on the banner, whose handler feeds the
    // carousel.
    banner->set_mouse_filter(MouseFilter::Stop);
    banner->gui_input.connect(this, [this](InputEvent& event) { _on_banner_input(event); });
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Dot" + std::to_string(i + 1);
        _wiring.connect(_ui(), name, &BaseButton::pressed, name, *this, [this, i] { _on_dot(i); });
    }
    _carousel.restart_timer();
    _set_banner_move(_carousel.show(0));
}

void MainMenu::_set_banner_move(const std::optional<BannerCarousel::Move>& move) {
    // No move means the carousel stays where it is; a slide already under way is left to finish.
    if (!move) return;
    _update_dots();
    Control* strip = _strip.get();
    auto* banner = _ui_child("Banner");
    if (!strip || !banner || !tree()) return;
    // Killing the old tween also drops its pending jump home, which would otherwise land in the
    // middle of the new slide.
    if (_strip_tween) _strip_tween->kill();
    const float width = banner->size().x;
    // The strip moves left by whole slides: slide 2 on a 430 wide banner gives an offset of -860.
    _strip_tween =
        slide_left(*tree(), strip, -width * float(move->slide), BannerCarousel::SLIDE_SECS);
    // The fourth slide shows the same picture as the first, so jumping from it to offset 0 cannot
    // be seen. It must wait for the end of the slide.
    if (move->snap_home)
        _strip_tween->tween_callback([ref = _strip] {
            if (Control* s = ref.get()) set_left(s, 0);
        });
}

void MainMenu::_update_dots() {
    for (int i = 0; i < 3; ++i) {
        // Relies on the order of BANNER_PANEL, whose entries 3 to 5 are the dots.
        auto* dot = dynamic_cast<BaseButton*>(_ui_child(BANNER_PANEL[std::size_t(3 + i)]));
        if (!dot) continue;
        dot->set_disabled(false);
        dot->set_modulate(_carousel.dot_colour(i));
    }
}

void MainMenu::_on_dot(int index) {
    _set_banner_move(_carousel.dot(index));
}

void MainMenu::_advance_banner() {
    _set_banner_move(_carousel.step_forward());
}

void MainMenu::_on_banner_input(InputEvent& event) {
    // Movement is only reported to the carousel; the strip itself does not follow the pointer. On
    // release the carousel answers with a move, or with none.
    if (event.type == InputType::PointerMove && event.button_held) {
        _carousel.drag(event.relative.x);
    } else if (event.type == InputType::PointerUp) {
        _set_banner_move(_carousel.release());
    }
}

void MainMenu::_open_background_popup() {
    auto* popup = ButtonWiring::direct_child(*_menu_layer(), "BgPopup");
    if (!popup) return;
    // A popup that knows how to open itself is asked to do so; a plain control is merely shown.
    if (auto* opener = dynamic_cast<OpensOnBackground*>(popup))
        opener->open();
    else if (auto* control = dynamic_cast<Control*>(popup))
        control->set_shown(true);
}

void MainMenu::_wire_colour_menu() {
    auto* menu = dynamic_cast<Control*>(find_child("ColourMenu"));
    if (!menu) return;
    menu->set_shown(false);
    auto* popup = dynamic_cast<KeyedColourPopup*>(menu);
    if (!popup) return;
    // These signals are connected directly and not through the wiring helper, so the check and the
    // mark are what stop a second pass from doubling the handlers.
    if (!_wiring.is_wired("ColourMenu.colour_changed")) {
        popup->colour_changed_signal().connect(
            this, [this](Color c, std::string key) { _on_bg_colour_changed(c, key); });
        _wiring.mark("ColourMenu.colour_changed", menu);
    }
    if (!_wiring.is_wired("ColourMenu.closed")) {
        popup->closed_signal().connect(this, [this] { _on_colour_menu_closed(); });
        _wiring.mark("ColourMenu.closed", menu);
    }
}

void MainMenu::open_stage_colour_menu(const std::string& key, const Color& colour) {
    auto* menu = dynamic_cast<Control*>(find_child("ColourMenu"));
    if (!menu) return;
    // Last among its siblings, so it draws over those on the same layer.
    if (Node* parent = menu->parent()) parent->move_child(menu, INT_MAX);
    const Vector2 base = ScreenFit::BASE;
    auto* bg = dynamic_cast<Control*>(ButtonWiring::direct_child(*menu, "BG"));
    Vector2 at;
    // Centres the visible BG inside the menu and not the menu's own box. On a base 1920 wide, a BG
    // 600 wide at x 50 gives (1920 - 600) / 2 - 50 = 610, which puts BG at 660 to 1260. A BG of 1
    // unit or less has no usable size, so the menu's size is used instead.
    if (bg && bg->size().x > 1 && bg->size().y > 1)
        at = (base - bg->size()) * 0.5f - bg->position();
    else
        at = (base - menu->size()) * 0.5f;
    at = {std::round(at.x), std::round(at.y)};
    // With the anchors at zero the offsets are plain coordinates from the parent's top left, so a
    // later layout keeps this place.
    menu->set_anchors(0, 0, 0, 0);
    menu->set_offsets(at.x, at.y, at.x + menu->size().x, at.y + menu->size().y);
    menu->set_position(at);
    if (auto* dim = dynamic_cast<Control*>(ButtonWiring::direct_child(*menu, "Dim"))) {
        const ScreenFit& fit = _services.screen_fit();
        const Vector2 screen = fit.screen_size();
        dim->set_anchors(0, 0, 0, 0);
        dim->set_offsets(-fit.pad.x, -fit.pad.y, -fit.pad.x + screen.x, -fit.pad.y + screen.y);
        dim->set_position(-fit.pad);
    }
    Node* bg_popup = ButtonWiring::direct_child(*_menu_layer(), "BgPopup");
    // Remembered so that closing the colour menu can bring the background popup back; it is hidden
    // meanwhile.
    _colour_return_popup = bg_popup;
    if (auto* c = dynamic_cast<Control*>(bg_popup)) c->set_shown(false);
    if (auto* popup = dynamic_cast<KeyedColourPopup*>(menu)) popup->open(key, colour);
}

// Unlike the closed handler, this forgets the popup to return to without showing it.
void MainMenu::hide_stage_colour_menu() {
    if (auto* menu = dynamic_cast<Control*>(find_child("ColourMenu"))) menu->set_shown(false);
    _colour_return_popup.reset();
}

void MainMenu::_on_bg_colour_changed(const Color& colour, const std::string& key) {
    // The popup is normally hidden while colours are being picked, but it still receives each
    // change.
    auto* target =
        dynamic_cast<StageColours*>(ButtonWiring::direct_child(*_menu_layer(), "BgPopup"));
    if (!target) return;
    // The key says what is being coloured: the whole stage or one numbered layer. A key of another
    // kind changes nothing.
    const ColourRoute route = ColourRoute::of(key);
    if (route.kind == ColourRoute::Kind::Tint)
        target->set_stage_tint(colour);
    else if (route.kind == ColourRoute::Kind::Layer)
        target->set_layer_colour(route.layer, colour);
}

void MainMenu::_on_colour_menu_closed() {
    if (auto* popup = dynamic_cast<Control*>(_colour_return_popup.get())) popup->set_shown(true);
    _colour_return_popup.reset();
}

// ---- settings popup ------------------------------------------------------------------------

Node* MainMenu::_settings_node(const char* path) const {
    Node* popup = ButtonWiring::direct_child(*_menu_layer(), "SettingsPopup");
    if (!popup) return nullptr;
    // The exact path is tried first. If the node has been moved within the popup, the last part of
    // the path is searched for, so Box/CloseBtn falls back to CloseBtn.
    if (Node* n = popup->get_node(path)) return n;
    std::string_view last(path);
    if (auto slash = last.rfind('/'); slash != std::string_view::npos)
        last = last.substr(slash + 1);
    return popup->find_child(last);
}

void MainMenu::_wire_settings() {
    // The handlers below keep a reference to this object, so it has to outlive the controls they
    // are connected to.
    Settings& settings = _services.settings();
    _wiring.connect_node(_settings_node("Box/VolumeSlider"), &Range::value_changed, "VolumeSlider",
                         *this, [&settings](double v) { settings.set_music_volume(v); });
    _wiring.connect_node(_settings_node("Box/SFXSlider"), &Range::value_changed, "SFXSlider", *this,
                         [&settings](double v) { settings.set_sfx_volume(v); });
    if (auto* tracks = dynamic_cast<DropDown*>(_settings_node("Box/SoundtrackOption"))) {
        std::vector<std::string> entries{DEFAULT_TRACK_ENTRY};
        for (std::size_t i = 0; i < Settings::TRACKS.size(); ++i)
            entries.push_back(Settings::track_name(int(i)));
        tracks->set_items(entries);
        _style_dropdown(tracks);
        _wiring.connect_node(tracks, &DropDown::item_selected, "SoundtrackOption", *this,
                             [&settings](int entry, std::string) {
                                 // Entry 0 is the per-menu default, so entries run one ahead of
                                 // the track numbers: entry 0 stores -1 and entry 3 stores track
                                 // 2.
                                 settings.set_track_override(entry - 1, "settings");
                             });
    }
    _wiring.connect_node(
        _settings_node("Box/ResetTracksBtn"), &BaseButton::pressed, "ResetTracksBtn", *this,
        [this, &settings] {
            settings.reset_track_assignments("settings");
            // The list is put back on its default entry, or it would go on naming the track that
            // was just reset.
            if (auto* t = dynamic_cast<DropDown*>(_settings_node("Box/SoundtrackOption")))
                t->select(0);
        });
    _wiring.connect_node(_settings_node("Box/ColourBlind"), &BaseButton::toggled, "ColourBlind",
                         *this, [&settings](bool on) { settings.set_colourblind(on); });
    _wiring.connect_node(_settings_node("Box/TOSBtn"), &BaseButton::pressed, "TOSBtn", *this,
                         [this] { _show_terms(); });
    _wiring.connect_node(_settings_node("Box/CloseBtn"), &BaseButton::pressed, "CloseBtn", *this,
                         [this] { _close_settings(); });
    _wiring.connect_node(_settings_node("TOSPanel/Box/BackBtn"), &BaseButton::pressed, "BackBtn",
                         *this, [this] { _hide_terms(); });
}

void MainMenu::_open_settings_popup() {
    auto* popup =
        dynamic_cast<Control*>(ButtonWiring::direct_child(*_menu_layer(), "SettingsPopup"));
    if (!popup) return;
    Settings& settings = _services.settings();
    settings.play_sfx("special");
    // The stored values, shown without telling anyone: opening writes nothing, and a stored
    // soundtrack past the list stays as it is until the player picks one.
    if (auto* s = dynamic_cast<Range*>(_settings_node("Box/VolumeSlider")))
        s->set_value_no_signal(settings.music_volume);
    if (auto* s = dynamic_cast<Range*>(_settings_node("Box/SFXSlider")))
        s->set_value_no_signal(settings.sfx_volume);
    // The reverse of the selection handler: -1 shows entry 0 and track 2 shows entry 3.
    if (auto* t = dynamic_cast<DropDown*>(_settings_node("Box/SoundtrackOption")))
        t->select(settings.track_override + 1);
    if (auto* b = dynamic_cast<BaseButton*>(_settings_node("Box/ColourBlind")))
        b->set_pressed(settings.colourblind, true);
    // Closing the settings does not hide the terms, so they are put away here in case they were
    // still up.
    if (auto* terms = dynamic_cast<Control*>(_settings_node("TOSPanel"))) terms->set_shown(false);
    if (Node* parent = popup->parent()) parent->move_child(popup, INT_MAX);
    popup->set_shown(true);
    _stretch_dim(popup);
    settings.play_music_for("settings");
}

void MainMenu::_close_settings() {
    if (auto* popup =
            dynamic_cast<Control*>(ButtonWiring::direct_child(*_menu_layer(), "SettingsPopup")))
        popup->set_shown(false);
    // Ends the settings music begun on opening, and does so even when there is no popup to hide.
    _services.settings().play_music_for("menu");
}

void MainMenu::_stretch_dim(Node* host) {
    auto* dim = host ? dynamic_cast<Control*>(ButtonWiring::direct_child(*host, "Dim")) : nullptr;
    if (!dim) return;
    const Vector2 pad = _services.screen_fit().pad;
    // Anchored to the whole parent and then pushed out by the margins: with a pad of 100, a 1920
    // wide parent gets a dim from -100 to 2020. The parent is laid out at once so that the new
    // offsets take effect.
    dim->set_anchors(0, 0, 1, 1);
    dim->set_offsets(-pad.x, -pad.y, pad.x, pad.y);
    if (auto* parent = parent_control(*dim)) parent->layout();
}

void MainMenu::_show_terms() {
    auto* terms = dynamic_cast<Control*>(_settings_node("TOSPanel"));
    if (!terms) return;
    terms->set_shown(true);
    _stretch_dim(terms);
    if (auto* box = dynamic_cast<Control*>(ButtonWiring::direct_child(*terms, "Box"))) {
        const ScreenFit& fit = _services.screen_fit();
        // Finds the screen's centre and takes off the pad to get back to layout coordinates. With
        // a screen 2120 wide, a pad of 100 and a box of 1000, x is 1060 - 100 - 500 = 460, the
        // authored place.
        Vector2 at = fit.screen_size() * 0.5f - fit.pad - box->size() * 0.5f;
        at = {std::round(at.x), std::round(at.y)};
        box->set_anchors(0, 0, 0, 0);
        box->set_offsets(at.x, at.y, at.x + box->size().x, at.y + box->size().y);
        box->set_position(at);
    }
}

void MainMenu::_hide_terms() {
    // The settings popup underneath stays open, so Back returns to it.
    if (auto* terms = dynamic_cast<Control*>(_settings_node("TOSPanel"))) terms->set_shown(false);
}

}  // namespace pt
