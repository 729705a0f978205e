// The main menu's scene: the named nodes and our own layout of them.
#include "engine/core/canvas_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/range.hpp"
#include "game/figure/character_icon.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/placeholder_screen.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/start_screens.hpp"
#include "game/shell/transition_screen.hpp"

namespace pt {

namespace {

// Builds the menu's node tree and registers the shell's screens. Positions are plain numbers on a
// 1920 by 1080 layout, and the node names and dock groups set here are what the panel code later
// looks up, so a renamed node loses its feature. The tree goes up from the back: backgrounds, the
// podium figure, then a canvas layer with the panels, buttons and popups. Popups start hidden or
// come from their own registered scenes, and the finished tree is handed to the caller.
constexpr Color BACKDROP{0.835f, 0.851f, 0.941f, 1.0f};
constexpr Color DIM{0.05f, 0.04f, 0.12f, 0.6f};
// Under every piece of the podium figure, whose pieces draw at their own absolute layers.
constexpr int BACKGROUND_Z = -1000;
// The popups draw and take taps above the banner panel, which rises one layer once it is home.
constexpr int POPUP_Z = 10;
constexpr Vector2 PODIUM_POSITION{820, 560};
constexpr Vector2 PODIUM_SCALE{0.82f, 0.82f};
// Sized so that ten cards fill SlotGrid exactly: two columns give 2 * 230 + 20 = 480 across, five
// rows give 5 * 172 + 4 * 14 = 916 down. A change here needs the grid's bounds and separations
// changed with it.
constexpr Vector2 CARD_SIZE{230, 172};

const char* const TERMS_TEXT =
    "PipaTavi keeps everything you make on this device: your characters, outfits, poses, "
    "imported pictures and settings stay in your own user folder and are never sent anywhere. "
    "Pictures you import remain yours; only import pictures you have the right to use. "
    "Character codes you share contain only the character itself.";

// Returns the pointer it was given, with its own type, so a call can wrap make() and still reach
// the members of the concrete control.
template <class T>
T* placed(T* control, float x, float y, float w, float h) {
    control->set_bounds(x, y, w, h);
    return control;
}

Button* button(Control* parent, const char* name, const char* text, RectF at) {
    auto* b = placed(parent->make<Button>(name, text), at.position.x, at.position.y, at.size.x,
                     at.size.y);
    b->set_font_size(30);
    return b;
}

// Labels ignore the pointer because some lie on top of a control that must be pressed, such as
// NameBar on a slot card.
Label* label(Control* parent, const char* name, const char* text, RectF at, int size = 28) {
    auto* l =
        placed(parent->make<Label>(name, text), at.position.x, at.position.y, at.size.x, at.size.y);
    l->set_font_size(size);
    l->valign = VAlign::Center;
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

void add_to(Control* c, std::initializer_list<const char*> groups) {
    for (const char* g : groups) c->add_to_group(g);
}

void build_backgrounds(MainMenu& root) {
    // A fill on a layer of its own, under everything: fitting grows it over the margins and it
    // shows wherever no background picture came.
    auto* back = root.make<CanvasLayer>("BackLayer", -1);
    auto* fill = back->make<ColorRect>("Backdrop", BACKDROP);
    fill->set_preset(LayoutPreset::FullRect);
    fill->set_mouse_filter(MouseFilter::Ignore);
    for (const char* name : MainMenu::BACKGROUND_NODES) {
        // Made without a texture; until one is set, the Backdrop fill is what shows in its place.
        auto* picture = placed(root.make<Picture>(name), 0, 0, 1920, 1080);
        picture->stretch = StretchMode::KeepAspectCovered;
        picture->set_mouse_filter(MouseFilter::Ignore);
        picture->set_z_index(BACKGROUND_Z);
        // With an absolute layer the parent's z is not added, so the pictures stay at BACKGROUND_Z
        // whatever layer the menu itself is given.
        picture->set_z_as_relative(false);
    }
}

// The five docked nodes are siblings under UI, not children of the bar, so the slide moves each
// one by itself. Their names must match SLOTS_PANEL, or a node stays behind when the panel leaves.
void build_slots_panel(Control* ui) {
    auto* bar = placed(ui->make<Panel>("MainBgBar"), 20, 20, 520, 1040);
    auto* grid = placed(ui->make<GridContainer>("SlotGrid", 2), 40, 40, 480, 916);
    grid->h_separation = 20;
    grid->v_separation = 14;
    auto* prev = button(ui, "PrevArrow", "<", {40, 972, 90, 66});
    auto* page = label(ui, "PageLabel", "PAGE\n1/100", {140, 962, 280, 86}, 30);
    page->halign = HAlign::Center;
    auto* next = button(ui, "NextArrow", ">", {430, 972, 90, 66});
    // The top dock is the one the vertical slide reads; the left dock concerns the sideways fit.
    for (Control* c : std::initializer_list<Control*>{bar, grid, prev, page, next})
        add_to(c, {ScreenFit::DOCK_TOP, ScreenFit::DOCK_LEFT});

    auto* card = ui->make<Button>("SlotTemplate");
    card->set_min_size(CARD_SIZE);
    card->set_bounds(0, 0, CARD_SIZE.x, CARD_SIZE.y);
    // The template card stays hidden; it is a pattern and not one of the grid's children.
    card->set_shown(false);
    auto* icon = card->add(CharacterIcon::create("Icon"));
    // Centred on the card: 50 + 130 / 2 = 115, half of the 230 width.
    icon->set_bounds(50, 8, 130, 130);
    icon->set_mouse_filter(MouseFilter::Ignore);
    auto* name = label(card, "NameBar", "", {8, 136, CARD_SIZE.x - 16, 32}, 24);
    name->halign = HAlign::Center;
    name->clip_text = true;
    name->max_lines = 1;
}

void build_banner_panel(Control* ui) {
    auto* handle = button(ui, "MainBar", "<>", {1040, 150, 60, 100});
    auto* frame = placed(ui->make<Panel>("MainBarWhole"), 1080, 40, 460, 320);
    // The frame begins at x 1080 while the handle runs on to 1100, so a frame that took the
    // pointer could swallow presses meant for the handle.
    frame->set_mouse_filter(MouseFilter::Ignore);
    auto* banner = placed(ui->make<Picture>("Banner"), 1095, 55, 430, 242);
    banner->stretch = StretchMode::KeepAspectCovered;
    std::vector<Control*> nodes{handle, frame, banner};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Dot" + std::to_string(i + 1);
        // The dots start at x 1268, 1306 and 1344, leaving 12 units between them. The names become
        // Dot1 to Dot3, as the last three entries of BANNER_PANEL expect.
        nodes.push_back(button(ui, name.c_str(), "", {1268.0f + 38.0f * float(i), 314, 26, 26}));
    }
    for (Control* c : nodes) add_to(c, {ScreenFit::DOCK_RIGHT});
}

void build_right_panel(Control* ui) {
    // The panel's left edge, 1560, also serves as the reference from which the banner's slide
    // distance is worked out.
    add_to(placed(ui->make<Panel>("RightPanel"), 1560, 0, 360, 1080), {ScreenFit::DOCK_RIGHT});
    const std::pair<const char*, const char*> nav[] = {
        {"MainCustom", "Customise"}, {"MainWard", "Wardrobe"}, {"MainPreset", "Presets"},
        {"MainProfile", "Profile"},  {"MainPoses", "Poses"},   {"MainImport", "Import"},
        {"MainStudio", "Studio"},    {"MainCred", "Credits"}};
    // Eight buttons at steps of 108 put the last one at 40 + 7 * 108 = 796, ending at 892, within
    // the 1080 height.
    float y = 40;
    for (const auto& [name, text] : nav) {
        add_to(button(ui, name, text, {1590, y, 300, 96}), {ScreenFit::DOCK_RIGHT});
        y += 108;
    }
}

void build_tool_row(Control* ui) {
    const std::pair<const char*, const char*> tools[] = {{"MainZoom", "Zoom"},
                                                         {"MainView", "View"},
                                                         {"MainSlots", "Slots"},
                                                         {"MainBackground", "Background"},
                                                         {"MainSettings", "Settings"}};
    // The row fits between the side panels: it starts 20 past the slots bar's edge at 540, and the
    // fifth button spans 1360 to 1550, just short of the right panel at 1560.
    float x = 560;
    for (const auto& [name, text] : tools) {
        add_to(button(ui, name, text, {x, 984, 190, 76}), {ScreenFit::DOCK_BOTTOM});
        x += 200;
    }
}

void build_settings_popup(CanvasLayer* layer) {
    auto* popup = layer->make<Control>("SettingsPopup");
    popup->set_z_index(POPUP_Z);
    popup->set_preset(LayoutPreset::FullRect);
    popup->set_mouse_filter(MouseFilter::Ignore);
    popup->set_shown(false);
    auto* dim = popup->make<ColorRect>("Dim", DIM);
    dim->set_preset(LayoutPreset::FullRect);
    // Centred on the layout: 560 + 800 / 2 = 960 and 190 + 700 / 2 = 540.
    auto* box = placed(popup->make<Panel>("Box"), 560, 190, 800, 700);
    label(box, "Title", "Settings", {40, 24, 720, 60}, 40)->halign = HAlign::Center;
    label(box, "MusicLabel", "Music", {40, 110, 220, 56});
    placed(box->make<Slider>("VolumeSlider"), 280, 110, 480, 56)->set_range(0, 1, 0.01);
    label(box, "SoundsLabel", "Sounds", {40, 190, 220, 56});
    placed(box->make<Slider>("SFXSlider"), 280, 190, 480, 56)->set_range(0, 1, 0.01);
    label(box, "TrackLabel", "Soundtrack", {40, 270, 220, 56});
    placed(box->make<DropDown>("SoundtrackOption"), 280, 270, 340, 56);
    button(box, "ResetTracksBtn", "Reset", {636, 270, 124, 56});
    placed(box->make<CheckBox>("ColourBlind", "Colour-blind filter"), 40, 360, 720, 60)
        ->set_font_size(28);
    button(box, "TOSBtn", "Terms", {40, 590, 220, 76});
    button(box, "CloseBtn", "Close", {540, 590, 220, 76});

    // The terms sit inside the settings popup, after its Box, so they cover the settings and
    // vanish with the popup. They have a Dim and a Box of their own, which is why lookups use
    // paths such as TOSPanel/Box/BackBtn.
    auto* terms = popup->make<Control>("TOSPanel");
    terms->set_preset(LayoutPreset::FullRect);
    terms->set_mouse_filter(MouseFilter::Ignore);
    terms->set_shown(false);
    terms->make<ColorRect>("Dim", DIM)->set_preset(LayoutPreset::FullRect);
    auto* tbox = placed(terms->make<Panel>("Box"), 460, 240, 1000, 600);
    auto* text = label(tbox, "TermsText", TERMS_TEXT, {40, 40, 920, 420}, 28);
    text->autowrap = true;
    text->valign = VAlign::Top;
    button(tbox, "BackBtn", "Back", {390, 500, 220, 76});
}

}  // namespace

std::unique_ptr<Node> MainMenu::build(ScreenContext& ctx) {
    auto root = std::make_unique<MainMenu>(ctx.services());
    build_backgrounds(*root);
    // The figure hangs from the root and not from MenuLayer, so the interface on layer 1 draws
    // over it.
    CharacterRig* figure = root->add(FigureScene::load("Character"));
    figure->set_position(PODIUM_POSITION);
    figure->set_scale(PODIUM_SCALE);
    auto* layer = root->make<CanvasLayer>("MenuLayer", 1);
    auto* ui = layer->make<Control>("UI");
    ui->set_preset(LayoutPreset::FullRect);
    ui->set_mouse_filter(MouseFilter::Ignore);
    build_slots_panel(ui);
    build_banner_panel(ui);
    build_right_panel(ui);
    build_tool_row(ui);
    build_settings_popup(layer);
    // The background popup and its colour popup come from their own subsystems, by path.
    if (ctx.has_services())
        for (const char* path : {BG_POPUP_SCENE, COLOUR_MENU_SCENE}) {
            ScreenRegistry& screens = ctx.services().screens();
            // Each popup is optional: a path that is not registered, a failed load or an empty
            // instance just leaves it out, and the menu is built without it.
            auto loaded = screens.has(path) ? screens.load_now(path) : nullptr;
            std::unique_ptr<Node> panel = loaded ? loaded->instantiate() : nullptr;
            if (!panel) continue;
            // Here the panel is a child of the menu and not a screen in its own right, so it gives
            // up the screen key before it joins the tree.
            panel->remove_key(ScreenRegistry::SCREEN_KEY);
            if (auto* shown = dynamic_cast<Node2D*>(panel.get())) shown->set_z_index(POPUP_Z);
            layer->add_child(std::move(panel));
        }
    std::array<TextureRef, 3> pictures;
    // These are the same paths the menu's registration lists, so the two must go on sharing
    // BANNER_TEX.
    for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i] = ctx.picture(BANNER_TEX[i]);
    root->set_banner_pictures(pictures);
    return root;
}

void register_shell_screens(ScreenRegistry& registry) {
    register_start_screens(registry);
    registry.add(TransitionScreen::MAIN_MENU, &MainMenu::build,
                 {MainMenu::BANNER_TEX.begin(), MainMenu::BANNER_TEX.end()});
    // Until the customiser, the studio and the credits have screens of their own, the menu's
    // buttons lead to a plain stand-in that comes back.
    for (const char* path :
         {MainMenu::CUSTOMISE_SCENE, MainMenu::STUDIO_SCENE, MainMenu::CREDITS_SCENE})
        if (!registry.has(path))
            registry.add(path, [p = std::string(path)](ScreenContext& ctx) {
                return PlaceholderScreen::build(ctx, p);
            });
}

}  // namespace pt
