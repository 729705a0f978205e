// The stage popup's scene: the named controls and our own layout of them, in the studio's
// shape and the main menu's (Background and Import only, its own file and layer nodes).
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/settings.hpp"
#include "game/shell/ui_style.hpp"
#include "game/studio/stage_popup.hpp"

namespace pt {

namespace {

// Centred on the 1920 by 1080 design area: 300 is left on both sides and 90 above and below. The
// controls inside are placed relative to this corner, not to the screen.
constexpr RectF PANEL{300, 90, 1320, 900};
constexpr const char* WHITE_BOX = "Textures/mainui/whitebox.png";

// The returned button lets a caller adjust it further; the text size is the only optional setting.
Button* button(Control* parent, const char* name, const char* text, RectF at, int size = 28) {
    auto* b = parent->make<Button>(name, text);
    b->set_bounds(at);
    b->set_font_size(size);
    return b;
}

Label* label(Control* parent, const char* name, const char* text, RectF at, int size = 26) {
    auto* l = parent->make<Label>(name, text);
    l->set_bounds(at);
    l->set_font_size(size);
    l->halign = HAlign::Center;
    l->valign = VAlign::Center;
    l->text_colour = UIStyle::INK;
    // Captions let the pointer through, so a label over a button or a cell does not swallow its
    // presses.
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

// Makes the pattern of one grid cell: picture lanes, an empty-slot picture, a number and a cross.
// The parts on top of the button ignore the mouse, except the cross, which takes presses of its
// own.
void build_cell_template(StagePopup& popup, const ScreenContext& ctx) {
    auto* cell = popup.make<Button>("StageSlotTemplate", "");
    cell->set_bounds(0, 0, 200, 200);
    auto* preview = cell->make<Control>("Preview");
    preview->set_preset(LayoutPreset::FullRect, 8);
    preview->set_mouse_filter(MouseFilter::Ignore);
    // Three lanes fill the same area, so a later one is drawn over an earlier one. They start
    // hidden and without a picture, which leaves the empty-slot picture showing.
    for (int i = 0; i < 3; ++i) {
        auto* lane = preview->make<Picture>("L" + std::to_string(i));
        lane->set_preset(LayoutPreset::FullRect);
        lane->set_mouse_filter(MouseFilter::Ignore);
        lane->hide();
    }
    auto* empty =
        preview->make<Picture>("Empty", ctx.picture(std::string(GameManager::EMPTY_SLOT_TEX)));
    empty->set_preset(LayoutPreset::FullRect, 20);
    empty->set_mouse_filter(MouseFilter::Ignore);
    auto* num = cell->make<Panel>("NumBox");
    num->set_bounds(6, 6, 48, 36);
    num->set_mouse_filter(MouseFilter::Ignore);
    label(num, "NumLabel", "1", {0, 0, 48, 36}, 22);
    auto* cross = cell->make<Button>("XBtn", "X");
    // Tied to the top right corner, so the cross follows when the cell gets another size. The
    // offsets make it 44 by 44 with a gap of 6; in a cell 200 wide it spans 150 to 194.
    cross->set_anchors(1, 0, 1, 0);
    cross->set_offsets(-50, 6, -6, 50);
    cross->set_font_size(22);
    // The pattern itself must not appear on the popup.
    cell->set_shown(false);
}

// Builds the question that stands before a deletion. It fills the design area and stays hidden
// until it is asked for.
void build_confirm(StagePopup& popup) {
    auto* confirm = popup.make<Control>("StageDeletePopup");
    confirm->set_bounds(0, 0, 1920, 1080);
    auto* dark = confirm->make<ColorRect>("Dark", Color{0, 0, 0, 0.5f});
    dark->set_bounds(0, 0, 1920, 1080);
    auto* box = confirm->make<Picture>("Box");
    // Centred: 469 is left on one side and 468 on the other, with 322 above and below.
    box->set_bounds(469, 322, 983, 436);
    // The box keeps presses on its own surface from passing on to what lies beneath it.
    box->set_mouse_filter(MouseFilter::Stop);
    label(box, "Question", "Are you sure?", {60, 90, 863, 90}, 40);
    box->make<PictureButton>("DeleteYes")->set_bounds(200, 300, 240, 100);
    box->make<PictureButton>("DeleteNo")->set_bounds(540, 300, 240, 100);
    confirm->set_shown(false);
}

// Builds the column to the right of the grid. It starts at 900, clear of the grid's right edge at
// 870, and its 380 width ends at 1280, which leaves 40 to the panel's edge.
void build_side(Control* panel, bool tint, const TextureRef& white) {
    const float x = 900;
    label(panel, "SizeCaption", "Size", {x, 110, 380, 40});
    // Four buttons share a row: each is 86 wide with a step of 98, so they start at 900, 998, 1096
    // and 1194, and the last ends at 1280 together with the captions.
    button(panel, "ScaleDown", "-", {x, 150, 86, 70}, 36);
    button(panel, "ScaleUp", "+", {x + 98, 150, 86, 70}, 36);
    button(panel, "ScaleWide", "<->", {x + 196, 150, 86, 70});
    button(panel, "ScaleTall", "^v", {x + 294, 150, 86, 70});
    label(panel, "MoveCaption", "Move", {x, 240, 380, 40});
    button(panel, "PosLeft", "<", {x, 280, 86, 70}, 36);
    button(panel, "PosUp", "^", {x + 98, 280, 86, 70}, 36);
    button(panel, "PosDown", "v", {x + 196, 280, 86, 70}, 36);
    button(panel, "PosRight", ">", {x + 294, 280, 86, 70}, 36);
    label(panel, "ColourCaption", "Layer colours", {x, 370, 380, 40});
    for (int i = 0; i < 3; ++i) {
        // White is the neutral base for a colour that is multiplied in, and scaling makes the
        // picture fill the box whatever its own shape. The boxes start at 900, 1030 and 1160.
        auto* box = panel->make<PictureButton>("Colour" + std::to_string(i), white);
        box->stretch = StretchMode::Scale;
        box->set_bounds(x + float(i) * 130, 410, 110, 70);
    }
    if (tint) {
        // One parent for the tint controls, so they can be shown or hidden together. Their
        // positions count from the group: the tint box at 0, 44 sits at 900, 544 in the panel.
        auto* group = panel->make<Control>("TintGroup");
        group->set_bounds(x, 500, 380, 120);
        group->set_mouse_filter(MouseFilter::Ignore);
        label(group, "TintCaption", "Tint", {0, 0, 380, 40});
        auto* tint_box = group->make<PictureButton>("TintBox", white);
        tint_box->stretch = StretchMode::Scale;
        tint_box->set_bounds(0, 44, 110, 70);
        button(group, "tintless", "-", {130, 44, 70, 70}, 36);
        label(group, "TintValue", "0%", {205, 44, 100, 70}, 28);
        button(group, "tintmore", "+", {310, 44, 70, 70}, 36);
    }
    // Ends at 730, level with the bottom of the grid.
    button(panel, "ResetBtn", "Reset stage", {x, 650, 380, 80});
}

// Builds both shapes from one layout, so a change here affects the studio and the main menu alike.
// The differences are the name, the title and the settings near the end.
std::unique_ptr<StagePopup> build_popup(ScreenContext& ctx, bool studio) {
    // A context without services gives the popup a null pointer, which is why its methods test
    // _services before they use it.
    auto popup = std::make_unique<StagePopup>(ctx.has_services() ? &ctx.services() : nullptr);
    popup->set_name(studio ? "StagePopup" : "BgPopup");
    popup->set_bounds(0, 0, 1920, 1080);
    // The root spans the whole design area, and it must not catch the presses made beside the
    // panel.
    popup->set_mouse_filter(MouseFilter::Ignore);
    auto* panel = popup->make<Panel>("Panel");
    panel->set_bounds(PANEL);
    panel->set_box("panel", UIStyle::page_box());
    label(panel, "Title", studio ? "STAGE" : "BACKGROUND", {30, 20, 300, 60}, 36);
    const std::pair<const char*, const char*> tabs[] = {{"BgTab", "Background"},
                                                        {"FgTab", "Foreground"},
                                                        {"PropsTab", "Props"},
                                                        {"ImportTab", "Import"}};
    // Clear of the longer of the two titles.
    float x = 350;
    // The tabs start at 350, 530, 710 and 890, and the last ends at 1060, well before the close
    // button at 1240. Both shapes get the four of them.
    for (const auto& [name, text] : tabs) {
        button(panel, name, text, {x, 24, 170, 52}, 24);
        x += 180;
    }
    button(panel, "CloseBtn", "X", {PANEL.size.x - 80, 20, 60, 60}, 30);
    auto* grid = panel->make<GridContainer>("Grid", 3);
    // The popup builds the cells later to suit the open tab; here only the area and the gaps of 12
    // are set.
    grid->set_bounds(30, 110, 840, 620);
    grid->h_separation = grid->v_separation = 12;
    button(panel, "PrevPage", "<", {30, 760, 100, 100}, 40);
    label(panel, "PageLabel", "PAGE\n1/5", {140, 750, 200, 120}, 28);
    button(panel, "NextPage", ">", {350, 760, 100, 100}, 40);
    // Laid over the Import tab's first cell, which is narrow: a short word.
    auto* import = panel->make<Button>("ImportBG", "+ ADD");
    import->set_font_size(24);
    import->hide();
    build_side(panel, true, ctx.picture(WHITE_BOX));
    build_cell_template(*popup, ctx);
    build_confirm(*popup);
    if (!studio) {
        // A file of its own keeps the menu's choice of background from overwriting the studio's.
        popup->config_path = Settings::MENU_BG_FILE;
        // The menu draws its background on other nodes, so the popup is told their names instead
        // of using its defaults.
        popup->bg_layer_nodes.assign(MainMenu::BACKGROUND_NODES.begin(),
                                     MainMenu::BACKGROUND_NODES.end());
        popup->show_fg_props = false;
    }
    // Starts hidden; being built is not the same as being opened.
    popup->set_shown(false);
    return popup;
}

}  // namespace

// The studio's entry point for the registry; build_menu is its counterpart with the other
// settings.
std::unique_ptr<Node> StagePopup::build(ScreenContext& ctx) {
    return build_popup(ctx, true);
}

std::unique_ptr<Node> StagePopup::build_menu(ScreenContext& ctx) {
    return build_popup(ctx, false);
}

// Goes to the registry with both screens. It includes the pictures that the layout above asks for
// and the empty stage shown in the import preview, so a new fixed picture should be added here
// too.
std::vector<std::string> StagePopup::pictures() {
    return {std::string(GameManager::EMPTY_SLOT_TEX), SAVE_CARD, SAVE_CARD_WIDE, EMPTY_STAGE,
            WHITE_BOX};
}

// One class under two paths; only the build function differs.
void register_stage_popup(ScreenRegistry& registry) {
    registry.add(StagePopup::PATH, &StagePopup::build, StagePopup::pictures());
    registry.add(StagePopup::MENU_PATH, &StagePopup::build_menu, StagePopup::pictures());
}

}  // namespace pt
