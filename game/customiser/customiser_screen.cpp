/*
 * Assembles the editing screen as one node tree and keeps it subscribed to the app's close request
 * while it is up. build() works from back to front: backdrop, background pictures, figure, then
 * the UI layer with the menu, its popups and the panels beside it. Later steps find earlier nodes
 * by name path, so node names and the order of the building calls are both part of the contract.
 * Panels of other subsystems come through the screen registry and are left out when it does not
 * know them. The register function at the end hands this builder, and those of the smaller scenes,
 * to the registry.
 */
#include "game/customiser/customiser_screen.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/customiser/adjust_popup.hpp"
#include "game/customiser/clip_popup.hpp"
#include "game/customiser/customiser_card.hpp"
#include "game/customiser/customiser_parts.hpp"
#include "game/customiser/customiser_tables.hpp"
#include "game/customiser/main_categories.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/customiser/profile_sheet_ui.hpp"
#include "game/customiser/tab_panels.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/editors/asset_grid_popup.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/colour_screens.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {

namespace {

constexpr Color BACKDROP{0.835f, 0.851f, 0.941f, 1.0f};
constexpr const char* WHITEBOX = CustomiserParts::WHITEBOX;

// Both popups start hidden and are found later by node name. They are centred across the 1920-wide
// design: 610 + 700 / 2 and 660 + 600 / 2 both give 960.
void build_popups(MenuUI* menu) {
    auto* add = menu->make<Panel>("AddAssetPopup");
    add->set_bounds(610, 140, 700, 800);
    add->hide();
    auto* frame = add->make<VBox>("Frame");
    frame->set_preset(LayoutPreset::FullRect, 24);
    auto* title = frame->make<Label>("Title", "Add a piece");
    title->halign = HAlign::Center;
    title->set_font_size(34);
    auto* scroll = frame->make<ScrollArea>("OptionsScroll");
    scroll->set_expand(true, true);
    // The list is left empty here; whatever options it gets go inside the scroll area, so a long
    // list scrolls and the Back button below stays in reach.
    auto* list = scroll->make<VBox>("OptionsList");
    list->h_flags.expand = true;
    frame->make<Button>("AddAssetBack", "Back")->set_min_size({300, 72});

    auto* del = menu->make<Panel>("DeleteBoxPopup");
    del->set_bounds(660, 380, 600, 300);
    del->hide();
    auto* box = del->make<Control>("Box");
    box->set_preset(LayoutPreset::FullRect);
    auto* ask = box->make<Label>("Question", "Delete this piece?");
    ask->set_bounds(30, 40, 540, 100);
    ask->halign = HAlign::Center;
    ask->set_font_size(32);
    box->make<Button>("DeleteYes", "Yes")->set_bounds(80, 180, 200, 80);
    box->make<Button>("DeleteNo", "No")->set_bounds(320, 180, 200, 80);
}

// The popups under MenuUI, raised onto its popup layer.
constexpr const char* POPUPS[] = {"AssetGridPopup",
                                  "AdjustPopup",
                                  "AddAssetPopup",
                                  "DeleteBoxPopup",
                                  "LinkPopup",
                                  "DeleteLink",
                                  "SkinMenuUI/RandomiseConfirm"};

// Built by the editors; embedded by its scene path.
constexpr const char* LAYER_MENU = "scene/layer_menu";

// A registered panel of another subsystem, made now; none when it is not registered.
std::unique_ptr<Node> embedded(GameServices* services, const char* path) {
    // Asking has() first makes an unregistered path an ordinary case with a null result, which the
    // callers below test for before adding anything.
    if (!services || !services->screens().has(path)) return nullptr;
    auto loaded = services->screens().load_now(path);
    std::unique_ptr<Node> node = loaded ? loaded->instantiate() : nullptr;
    // The node becomes a panel inside this screen, not a screen of its own, so it must not keep
    // the registry's screen key.
    if (node) node->remove_key(ScreenRegistry::SCREEN_KEY);
    return node;
}
// The piece editors sit where the screen's panels look for them: the browser under MenuUI, the
// adjust panel beside it in the UI layer. Cards are made later, each from the kept art.
void build_editors(ScreenContext& context, MenuUI* menu) {
    // Services may be absent. The browser, card maker and adjust panel are still made then, from
    // bundles left as their default constructors set them, and the browser gets no font path
    // because that needs the data root.
    GameServices* services = context.has_services() ? &context.services() : nullptr;
    CardServices cards;
    if (services) cards = {&services->game(), &services->signals(), &services->assets()};
    menu->card_maker = CustomiserCard::maker(cards, context.picture(AssetBox::SLOT_ART));
    auto browser = AssetGridPopup::create(cards.assets, &context);
    if (services)
        browser->font_path = (services->assets().data_root() / AssetGridPopup::UI_FONT).string();
    menu->add(std::move(browser));
    AdjustServices adjust;
    if (services) adjust = {&services->game(), &services->signals()};
    // The adjust panel goes to the menu's parent, so the menu must already hang in the UI layer
    // when this runs.
    menu->parent()->add(AdjustmentMenu::create(adjust));
}

}  // namespace

// The services pointer is borrowed and may be null; on_ready and on_exit_tree test it before use.
CustomiserScreen::CustomiserScreen(GameServices* services) : Node2D("Main"), _services(services) {}

CustomiserScreen::~CustomiserScreen() = default;

// Looked up afresh on each call instead of cached, so renaming "UI" or "MenuUI" makes this return
// null without any build error.
MenuUI* CustomiserScreen::menu() const {
    return dynamic_cast<MenuUI*>(get_node("UI/MenuUI"));
}

// Returns a finished tree owned by the caller. The raw pointers used on the way belong to their
// parents in that tree, so they stay good only as long as those nodes do.
std::unique_ptr<Node> CustomiserScreen::build(ScreenContext& context, ScreenStill* still) {
    GameServices* services = context.has_services() ? &context.services() : nullptr;
    auto root = std::make_unique<CustomiserScreen>(services);
    auto* back = root->make<CanvasLayer>("BackLayer", -1);
    auto* fill = back->make<ColorRect>("Backdrop", BACKDROP);
    fill->set_preset(LayoutPreset::FullRect);
    // Full-screen nodes would otherwise take the mouse before anything behind them; the pictures
    // below ignore it for the same reason.
    fill->set_mouse_filter(MouseFilter::Ignore);
    // The player's main-menu background, set at start-up.
    for (const char* name : {"MenuBackground", "CustomBgL1", "CustomBgL2"}) {
        auto* layer = root->make<Picture>(name);
        layer->set_bounds(0, 0, 1920, 1080);
        layer->stretch = StretchMode::KeepAspectCovered;
        layer->set_mouse_filter(MouseFilter::Ignore);
        // Only "MenuBackground" starts visible. The string_view makes this compare the text; two
        // plain char pointers would compare addresses.
        if (std::string_view(name) != "MenuBackground") layer->hide();
    }
    CharacterRig* figure = root->add(FigureScene::load("Character"));
    figure->set_position({540, 560});

    // Above the figure, whose pieces draw at their own layer numbers.
    auto* ui = root->make<CanvasLayer>("UI", 1);
    ui->set_design_space(true);
    auto* menu = ui->make<MenuUI>(services);
    menu->subtab_empty = context.picture(std::string(CustomiserTables::SUBTAB_EMPTY));
    // Fetched once and shared by the tab buttons below, which differ by name, caption and size.
    const TextureRef face = context.picture(WHITEBOX);

    // The right-hand column starts at x 1000 and is 880 wide. Down the screen it holds this strip
    // (30 to 120), one sub-tab row (140 to 224), the card grid (234 to 922) and the paging buttons
    // (936 to 1046), so a change of one height means moving what follows.
    auto* strip = menu->make<MainCategories>();
    strip->set_bounds(1000, 30, 880, 90);
    strip->make<Button>("ArrowLeft", "<")->set_min_size({70, 84});
    auto* list = strip->make<HBox>("CategoryList");
    list->separation = 6;
    list->set_expand(true, false);
    // The first six names must match the names in CustomiserTables::main_tabs(). The last four
    // have no entry there, so their sub-tab rows are made by hand further down.
    for (const char* tab : {"Body", "Head", "Top", "Bottom", "Special", "Other", "Presets", "Poses",
                            "Wardrobe", "Import"})
        CustomiserParts::tab_button(list, tab, tab, face, {136, 84});
    strip->make<Button>("ArrowRight", ">")->set_min_size({70, 84});

    // All rows share the same bounds, so they start hidden and only one should show at a time.
    // Four buttons fit: 4 * 212 + 3 * 8 = 872 of the 880 available.
    for (const auto& tab : CustomiserTables::main_tabs()) {
        auto* row = menu->make<HBox>(std::string(tab.row));
        row->set_bounds(1000, 140, 880, 84);
        row->separation = 8;
        row->hide();
        for (auto [button, key] : CustomiserTables::subtab_buttons(tab.row)) {
            // Only the caption changes; the node keeps its table name for lookups. "Torso" is
            // shown as "Upper", and "Body_Accessory" as "Body Accessory".
            std::string caption(button == "Torso" ? "Upper" : button);
            for (char& c : caption)
                if (c == '_') c = ' ';
            auto* b =
                CustomiserParts::tab_button(row, std::string(button), caption, face, {212, 84});
            b->toggle_mode = true;
            (void)key;
        }
    }
    // These rows must exist before the tab_button calls below, which fetch them by name and use
    // them as parents.
    for (const char* name :
         {"SubTabs_Presets", "SubTabs_Poses", "SubTabs_Wardrobe", "SubTabs_Import"}) {
        auto* row = menu->make<HBox>(name);
        row->set_bounds(1000, 140, 880, 84);
        row->separation = 8;
        row->hide();
    }
    CustomiserParts::tab_button(menu->get_node("SubTabs_Special"), "Pets", "Pets", face, {212, 84});
    if (Node* pets = menu->get_node("SubTabs_Special/Pets"); pets && pets->index_in_parent() > 2)
        pets->parent()->move_child(pets, 2);
    CustomiserParts::tab_button(menu->get_node("SubTabs_Poses"), "Static", "Static", face,
                                {212, 84});
    CustomiserParts::tab_button(menu->get_node("SubTabs_Poses"), "Animated", "Animated", face,
                                {212, 84});
    CustomiserParts::tab_button(menu->get_node("SubTabs_Poses"), "Custom", "Custom", face,
                                {212, 84});
    CustomiserParts::tab_button(menu->get_node("SubTabs_Poses"), "Saved", "Saved", face, {212, 84});
    // The node name and the caption differ here: code looks for "PresetMenu", the player reads
    // "Presets".
    CustomiserParts::tab_button(menu->get_node("SubTabs_Presets"), "PresetMenu", "Presets", face,
                                {212, 84});
    for (const char* name : {"New", "Saved"})
        CustomiserParts::tab_button(menu->get_node("SubTabs_Import"), name, name, face, {212, 84})
            ->toggle_mode = true;

    // Tall enough for a page of cards: two rows of three.
    auto* area = menu->make<ScrollArea>("AssetGridScroll");
    // Two rows with the 6 gap leave (688 - 6) / 2 = 341 for the height of a card; a taller card
    // would push the second row out of view.
    area->set_bounds(1000, 234, 880, 688);
    auto* grid = area->make<GridContainer>("AssetGridContainer", 3);
    grid->h_separation = 16;
    grid->v_separation = 6;
    // Lies over the grid area, so it ignores the mouse and cannot block the cards or the scrolling
    // under it.
    auto* empty = menu->make<Label>("EmptyGridState", "Nothing here yet: add a piece with +");
    empty->set_bounds(1000, 500, 880, 100);
    empty->halign = HAlign::Center;
    empty->set_font_size(30);
    empty->set_mouse_filter(MouseFilter::Ignore);
    empty->hide();

    menu->make<Button>("GridPrevPage", "<")->set_bounds(1000, 936, 110, 110);
    auto* page = menu->make<Label>("GridPageLabel", "PAGE\n1/1");
    page->set_bounds(1120, 936, 200, 110);
    page->halign = HAlign::Center;
    page->valign = VAlign::Center;
    page->set_font_size(28);
    menu->make<Button>("GridNextPage", ">")->set_bounds(1330, 936, 110, 110);
    menu->make<Label>("PageLabel")->hide();
    auto* add = menu->make<Button>("Addbutton", "+");
    add->set_bounds(1760, 936, 110, 110);
    add->set_font_size(56);
    menu->make<Button>("Adjust", "Adjust")->set_bounds(1480, 936, 250, 110);

    auto* home = menu->make<Button>("HomeButton", "Home");
    home->set_bounds(30, 30, 160, 90);
    menu->make<Button>("ZoomIn", "+")->set_bounds(30, 820, 90, 90);
    menu->make<Button>("ZoomOut", "-")->set_bounds(30, 930, 90, 90);
    // The calls from here to build_editors create the nodes that POPUPS names, such as
    // "AssetGridPopup" and "SkinMenuUI/RandomiseConfirm", so they have to run before the loop that
    // raises them.
    CustomiserParts::build_skin_panel(menu, context);
    build_popups(menu);
    CustomiserParts::build_link_popups(menu);
    CustomiserParts::build_history_buttons(menu);
    menu->export_face = context.picture(CustomiserParts::EXPORT_TEX);
    menu->copy_face = context.picture(CustomiserParts::COPY_TEX);
    build_adjust_popup(*menu);
    build_editors(context, menu);
    // A path that leads to no Node2D is passed over without notice, so a renamed popup would
    // simply stay at its normal depth.
    for (const char* path : POPUPS)
        if (auto* popup = dynamic_cast<Node2D*>(menu->get_node(path)))
            popup->set_z_index(MenuUI::POPUP_Z);

    build_profile_sheet_ui(*ui);
    // Views start hidden. One that is not a Node2D is still added, but has nothing to hide.
    for (const char* path : VIEWS)
        if (std::unique_ptr<Node> view = embedded(services, path))
            if (auto* shown = ui->add_child(std::move(view))->as_node2d()) shown->hide();
    // Stand-ins for the tab panels the views did not bring.
    build_tab_panels(*ui, *menu);

    // The editors' layer menu beside MenuUI, hidden until a panel opens it.
    if (std::unique_ptr<Node> layers = embedded(services, LAYER_MENU))
        if (auto* shown = ui->add_child(std::move(layers))->as_node2d()) shown->hide();
    // Counts only the controllers really added, so they take places 0, 1 and so on in list order
    // with no gap when one is not registered. Being first among the children puts them ahead of
    // MenuUI, which was added earlier.
    int first = 0;
    for (const char* path : CONTROLLERS)
        if (std::unique_ptr<Node> controller = embedded(services, path))
            ui->move_child(ui->add_child(std::move(controller)), first++);

    auto* eye = ui->make<Button>("Eye", "View");
    eye->set_bounds(210, 30, 160, 90);
    eye->toggle_mode = true;
    CustomiserParts::build_profile_panel(ui, context);
    // The colour editor, a sibling of MenuUI that the cards and the body panel open by name;
    // last, so it covers the panels while it is open.
    ui->add(make_colour_menu(context, still));
    return root;
}

// Without services there is nothing to subscribe to, and the handle stays 0, which on_exit_tree
// reads as no subscription.
void CustomiserScreen::on_ready() {
    if (!_services) return;
    _close_request = _services->platform().notices.on_close_request(
        [this] {
            // The menu is looked up when the request arrives, so the callback holds no menu
            // pointer that could outlive its node.
            if (MenuUI* m = menu()) m->flush_pending_saves();
        },
        this);
}

// The callback captures this screen, so it must be disconnected before the screen goes away.
// Clearing the handle makes a second call do nothing.
void CustomiserScreen::on_exit_tree() {
    if (_services && _close_request) _services->platform().notices.disconnect(_close_request);
    _close_request = 0;
}

// The builder keeps the raw `still` pointer for later builds, so the object must live as long as
// the screen can still be opened.
void register_customiser_screens(ScreenRegistry& registry, ScreenStill* still) {
    // The picture list goes with the builder: a picture that build() or build_editors() newly asks
    // the context for by path belongs in it too.
    registry.add(
        CustomiserScreen::PATH,
        [still](ScreenContext& context) { return CustomiserScreen::build(context, still); },
        with_colour_menu_pictures({std::string(CustomiserTables::SUBTAB_EMPTY), WHITEBOX,
                                   CustomiserParts::EXPORT_TEX, CustomiserParts::COPY_TEX,
                                   AssetBox::SLOT_ART, AssetGridPopup::SLOT_SEL_TEX,
                                   AssetGridPopup::TICK_PATH}));
    CustomiserParts::register_screens(registry);
    registry.add(ClipPopup::CLIP_PATH, &ClipPopup::build);
    registry.add(ClipPopup::UNCLIP_PATH, &ClipPopup::build);
}

}  // namespace pt
