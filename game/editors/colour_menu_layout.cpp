/*
 * Builds the colour editor's whole node tree in code, at fixed positions in design units. create()
 * makes the menu, then calls one builder for the strip and one for each tab, and adds the delete
 * popup, the loupe and the back button itself. The small helpers above the builders set the shared
 * look of captions, buttons, grids and confirmations. Nothing here connects a press to a handler;
 * nodes are found later by name, as the eyedropper does with "EyedropLoupe", "Zoom" and
 * "Colourdrop", so renaming one here breaks its lookup.
 */
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/editors/colour_channels.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/colour_menu_parts.hpp"
#include "game/editors/colour_palette.hpp"
#include "game/editors/colour_picker.hpp"
#include "game/editors/pattern_choice.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {

namespace {

Label* caption(Control* parent, const char* name, const std::string& text, RectF at, int size,
               HAlign align = HAlign::Center) {
    auto* label = parent->make<Label>(name, text);
    label->set_bounds(at);
    label->halign = align;
    label->valign = VAlign::Center;
    label->set_font_size(size);
    // Captions lie over panels and bars, so they ignore the mouse and leave presses to what is
    // beneath.
    label->set_mouse_filter(MouseFilter::Ignore);
    return label;
}

Button* button(Control* parent, const char* name, const char* text, RectF at) {
    auto* b = parent->make<Button>(name, text);
    b->set_bounds(at);
    return b;
}

// A whole-tab panel that lets presses through its bare parts.
Control* tab_area(Control* menu, const char* name) {
    auto* area = menu->make<Control>(name);
    // The tabs share this one rectangle, between the tab buttons, which end at 256, and the back
    // button at 972. Children use coordinates relative to it: y 638 in a tab is 908 in the menu.
    area->set_bounds(0, 270, 720, 690);
    area->set_mouse_filter(MouseFilter::Ignore);
    return area;
}

// Makes an empty grid with the same gap both ways; its cells are added elsewhere. The width has to
// suit the columns and the gap: 14 columns in 680 with a gap of 6 leave (680 - 78) / 14 = 43 for
// each cell.
GridContainer* grid(Control* parent, const char* name, int columns, RectF at, float gap) {
    auto* g = parent->make<GridContainer>(name, columns);
    g->set_bounds(at);
    g->h_separation = gap;
    g->v_separation = gap;
    return g;
}

// A confirmation with a question, Yes and No.
Panel* confirm(Control* parent, const char* name, const char* question, RectF at) {
    auto* popup = parent->make<Panel>(name);
    popup->set_bounds(at);
    caption(popup, "Question", question, {20, 20, at.size.x - 40, 80}, 30);
    // For a popup 500 wide, YES runs from 30 to 235 and NO from 265 to 470, leaving 30 at both
    // sides and between them. Several popups have a "YesButton" and a "NoButton", so look these up
    // from the popup, not from the menu.
    button(popup, "YesButton", "YES", {30, at.size.y - 90, at.size.x / 2 - 45, 64});
    button(popup, "NoButton", "NO", {at.size.x / 2 + 15, at.size.y - 90, at.size.x / 2 - 45, 64});
    return popup;
}

void build_strip(ColourMenu* menu) {
    auto* window = menu->make<Control>("VisualWindow");
    window->set_bounds(80, 24, 560, 136);
    window->set_mouse_filter(MouseFilter::Ignore);
    auto* strip = window->make<HBox>("boxcontainers");
    strip->set_bounds(0, 0, 560, 136);
    strip->separation = 8;
    for (std::string_view channel : COLOUR_LAYER_STRIP_ORDER) {
        auto* frame = strip->make<Panel>(swatch_frame_name(channel));
        // At 130 wide with 8 between them, four frames take 544 of the strip's 560; a fifth would
        // not fit.
        frame->set_min_size({130, 136});
        // The frame and button names come from the channel through the shared name functions, so
        // code that looks for a swatch should use the same functions.
        auto* swatch = frame->make<PictureButton>(swatch_button_name(channel));
        swatch->set_bounds(14, 10, 102, 84);
        swatch->custom_draw = draw_colour_cell;
        caption(frame, "SwatchLabel", channel == "lineart" ? "LINE" : std::string(channel),
                {0, 98, 130, 32}, 24);
    }
    button(menu, "LayerPrev", "<", {14, 60, 56, 64});
    button(menu, "LayerNext", ">", {650, 60, 56, 64});
    caption(menu, "LayerPageLabel", "PAGE\n1/1", {4, 130, 76, 60}, 18);
    float x = 20;
    for (const char* tab : COLOUR_TAB_BUTTONS) {
        const std::string_view t = tab;
        // The node is named by the tab's entry in the list, while the caption goes by position:
        // whatever follows the second entry reads SAVED. Buttons start at 20, 250 and 480; a
        // fourth would start at 710 and run off the 720 wide menu.
        auto* b = button(menu, tab,
                         t == COLOUR_TAB_BUTTONS[0]   ? "PICKER"
                         : t == COLOUR_TAB_BUTTONS[1] ? "PALETTES"
                                                      : "SAVED",
                         {x, 196, 220, 60});
        b->toggle_mode = true;
        x += 230;
    }
}

void build_picker_tab(ColourMenu* menu) {
    Control* tab = tab_area(menu, "PickerTab");
    // The size given to the picker and the bounds set on it are the same 320 by 450; change them
    // together.
    tab->add(ColourPicker::create("CustomPickerPanel", {320, 450}))->set_bounds(20, 0, 320, 450);
    auto* hex = tab->make<LineEdit>("HexInput");
    hex->set_bounds(360, 0, 210, 56);
    hex->max_length = 12;
    auto* preview = tab->make<ColorRect>("Preview", Color::white());
    preview->set_bounds(580, 0, 120, 56);
    preview->set_mouse_filter(MouseFilter::Ignore);
    // A toggle, because the eyedropper stays armed between this press and the pick, which then
    // releases the button.
    button(tab, "Colourdrop", "PICK", {360, 66, 160, 52})->toggle_mode = true;
    button(tab, "CopyAllButton", "COPY TO ALL", {530, 66, 170, 52})->set_font_size(22);
    caption(tab, "RecentTitle", "RECENT", {360, 124, 340, 30}, 22, HAlign::Left);
    grid(tab, "RecentGrid", RECENT_COLS, {360, 156, 340, 168}, 6);
    caption(tab, "SavedTitle", "SAVED COLOURS", {20, 456, 400, 30}, 22, HAlign::Left);
    grid(tab, "SavedGrid", 14, {20, 490, 680, 141}, 6);
    button(tab, "prevpage", "<", {20, 638, 60, 52});
    caption(tab, "PageLabel", "PAGE\n1/5", {84, 632, 110, 64}, 20);
    button(tab, "nextpage", ">", {198, 638, 60, 52});
    button(tab, "SaveToPalette", "SAVE", {380, 638, 150, 52});
    button(tab, "DeleteColPalette", "DELETE", {540, 638, 160, 52});
}

void build_palettes_tab(ColourMenu* menu) {
    Control* tab = tab_area(menu, "PaletteMenu");
    button(tab, "SelectPalette", "PALETTES", {20, 0, 220, 56});
    button(tab, "palprevpage", "<", {290, 2, 56, 52});
    caption(tab, "PalPageLabel", "RED PALETTE\n1 / 3", {350, -6, 290, 68}, 22);
    button(tab, "palnextpage", ">", {644, 2, 56, 52});
    // The pattern art is light on clear: a darker ground behind the pattern page shows it.
    auto* backing = tab->make<ColorRect>("PatternBacking", Color(0.45f, 0.42f, 0.62f, 1.0f));
    // Added before the grid so that it lies behind it, and 4 units larger on each side. It starts
    // hidden, as the ground is meant for the pattern page alone.
    backing->set_bounds(16, 66, 688, 516);
    backing->set_mouse_filter(MouseFilter::Ignore);
    backing->set_shown(false);
    grid(tab, "PaletteGrid", 12, {20, 70, 680, 508}, 4);
    auto* hex = tab->make<LineEdit>("PalHexInput");
    hex->set_bounds(20, 620, 220, 56);
    hex->placeholder = "#hue";
    hex->max_length = 12;
    auto* preview = tab->make<ColorRect>("PalPreview", Color::white());
    preview->set_bounds(250, 620, 80, 56);
    preview->set_mouse_filter(MouseFilter::Ignore);
    caption(tab, "PalHint", "TYPE A COLOUR FOR ITS OWN PALETTE", {340, 620, 360, 56}, 18,
            HAlign::Left);
    // This goes under the menu, not the tab, so its position is in menu units and hiding the tab
    // doesn't hide it.
    menu->add(ColourPalette::create());
}

void build_saved_tab(ColourMenu* menu, const TextureRef& slot_tex) {
    Control* tab = tab_area(menu, "SavedColoursMenu");
    auto* bar = tab->make<Panel>("NewPaletteBar");
    bar->set_bounds(20, 0, 680, 46);
    caption(bar, "Title", "NEW PALETTE", {10, 0, 660, 46}, 24);
    // Nine columns with a gap of 6 leave (462 - 48) / 9 = 46 a cell, and the height of 202 holds
    // four such rows. BottomSavedGrid has the same measures, so change both together.
    grid(tab, "NewPaletteGrid", 9, {20, 54, 462, 202}, 6);
    button(tab, "newprevpage", "<", {500, 62, 60, 52});
    button(tab, "newnextpage", ">", {640, 62, 60, 52});
    caption(tab, "newpageLabel", "NEW PALETTE\n1/5", {490, 120, 220, 70}, 20);
    // Names and captions are paired by index, and the loop makes index 1, SelectButton, the
    // toggle; a new order must keep all three in step.
    const char* names[] = {"MoveButton", "SelectButton", "ClearButton", "SaveButton",
                           "UpdateButton"};
    const char* texts[] = {"MOVE", "SELECT", "CLEAR", "SAVE", "UPDATE"};
    for (int i = 0; i < 5; ++i) {
        // Each step of 138 is a 128 wide button and a gap of 10, so the fifth starts at 572 and
        // ends at 700.
        auto* b = button(tab, names[i], texts[i], {20.0f + 138.0f * float(i), 264, 128, 52});
        b->set_font_size(22);
        if (i == 1) b->toggle_mode = true;
    }
    grid(tab, "BottomSavedGrid", 9, {20, 326, 462, 202}, 6);
    button(tab, "savprevpage", "<", {500, 334, 60, 52});
    button(tab, "savnextpage", ">", {640, 334, 60, 52});
    caption(tab, "savpageLabel", "SAVED COLOURS\n1/5", {490, 392, 220, 70}, 20);
    // The names say up and down, but the arrows stand to the left and right of the list.
    button(tab, "uparrowbtn", "<", {20, 546, 52, 130});
    auto* list = grid(tab, "CustomSlotsList", 2, {80, 540, 560, 148}, 8);
    list->set_mouse_filter(MouseFilter::Pass);
    button(tab, "downarrowbtn", ">", {648, 546, 52, 130});
    auto* naming = tab->make<Panel>("NamingPopup");
    naming->set_bounds(110, 150, 500, 320);
    caption(naming, "Question", "NAME YOUR PALETTE", {20, 16, 460, 60}, 30);
    auto* name = naming->make<LineEdit>("PaletteNameInput");
    name->set_bounds(30, 96, 440, 60);
    name->max_length = 15;
    name->add_to_group("NameField");
    button(naming, "ConfirmSaveButton", "SAVE", {30, 226, 200, 64});
    button(naming, "NamingBack", "BACK", {270, 226, 200, 64});
    confirm(tab, "ClearConfirmPopup", "CLEAR THE PALETTE?", {110, 180, 500, 240});
    confirm(tab, "DeleteSlotPopup", "DELETE THIS PALETTE?", {110, 180, 500, 240});
    (void)slot_tex;
}

}  // namespace

std::unique_ptr<ColourMenu> ColourMenu::create(const ScreenContext* ctx) {
    auto menu = std::make_unique<ColourMenu>();
    menu->set_bounds(1180, 20, 720, 1040);
    menu->make<Panel>("Background")->set_bounds(0, 0, 720, 1040);
    menu->make<ColorRect>("whitebar", Color::white())->set_bounds(0, 0, 720, 10);
    build_strip(menu.get());
    build_picker_tab(menu.get());
    // Without a context the pattern list stays empty and the two single pictures stay unset, so
    // code that draws them must allow for that.
    if (ctx) {
        for (std::string_view id : PATTERN_IDS) {
            // Pushed in the order of PATTERN_IDS, so an index into one is an index into the other.
            menu->_pattern_tex.push_back(
                ctx->picture("sprites/patterns/" + std::string(id) + ".png"));
        }
        menu->_none_tex = ctx->picture(std::string(PATTERN_NONE_TEX));
        menu->_slot_tex = ctx->picture(PALETTE_SLOT_TEX);
    }
    build_palettes_tab(menu.get());
    build_saved_tab(menu.get(), menu->_slot_tex);
    confirm(menu.get(), "DeletePopupLayer", "DELETE THIS COLOUR?", {160, 420, 400, 240});
    auto* loupe = menu->make<Panel>("EyedropLoupe");
    loupe->set_bounds(0, 0, 176, 176);
    // The loupe follows the pointer, so it must not take the mouse itself.
    loupe->set_mouse_filter(MouseFilter::Ignore);
    loupe->set_shown(false);
    auto* zoom = loupe->make<Picture>("Zoom");
    zoom->set_bounds(4, 4, 168, 168);
    // Stretches the enlarged square over the whole 168 by 168 area, whatever size it comes in.
    zoom->stretch = StretchMode::Scale;
    zoom->set_mouse_filter(MouseFilter::Ignore);
    button(menu.get(), "BackButton", "BACK", {460, 972, 240, 56});
    return menu;
}

}  // namespace pt
