/*
 * Builds the customiser's panels, popups and small buttons in code, at fixed design positions. The
 * panel builders attach their nodes straight to the parent they are given, under fixed names, and
 * start the panels and popups hidden. The two small item builders instead return a node the caller
 * owns. They are registered as screens, and make() asks the registry first and falls back to
 * calling them directly.
 */
#include "game/customiser/customiser_parts.hpp"

#include <algorithm>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_icon.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {

namespace {

constexpr Color INK{0.13f, 0.15f, 0.3f, 1.0f};

Label* caption(Node* parent, const std::string& name, const std::string& text, float x, float y,
               float w, float h, int size = 26) {
    auto* l = parent->make<Label>(name, text);
    l->set_bounds(x, y, w, h);
    l->valign = VAlign::Center;
    l->set_font_size(size);
    l->text_colour = INK;
    // Some captions sit over other controls, so they must not catch the mouse.
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

Button* button(Node* parent, const std::string& name, const std::string& text, float x, float y,
               float w, float h) {
    auto* b = parent->make<Button>(name, text);
    b->set_bounds(x, y, w, h);
    return b;
}

// One row of the skin panel: a title, a back button, a value label and a next button.
Panel* stepper(Node* skin, const std::string& box, const std::string& title, float y,
               const std::string& back, const std::string& value, const std::string& next) {
    // The parts fill the row from left to right: title 14 to 124, back 124 to 188, value 190 to
    // 448, next 450 to 514. Rows are 76 high and the skin panel places them 86 apart, at 20, 106,
    // 192 and 278, which leaves gaps of 10.
    auto* row = skin->make<Panel>(box);
    row->set_bounds(20, y, 520, 76);
    caption(row, "Title", title, 14, 0, 110, 76, 24);
    button(row, back, "<", 124, 6, 64, 64);
    auto* v = caption(row, value, "", 190, 0, 258, 76, 24);
    v->halign = HAlign::Center;
    button(row, next, ">", 450, 6, 64, 64);
    return row;
}

PictureButton* swatch(Node* parent, const std::string& name, const TextureRef& face, float x,
                      float y, float size) {
    auto* b = parent->make<PictureButton>(name, face);
    // Stretching lets one face picture fill any square, here 64 for the tint and 70 for the skin
    // colours.
    b->stretch = StretchMode::Scale;
    b->set_bounds(x, y, size, size);
    return b;
}

// The width covers title and input together: the title takes 150, so w = 430 at x = 14 gives an
// input 280 wide starting at 164. The title node is named after the field, which keeps the names
// of sibling titles apart.
LineEdit* field(Node* panel, const std::string& name, const std::string& title, float x, float y,
                float w) {
    caption(panel, name + "Title", title, x, y, 150, 50, 22);
    auto* f = panel->make<LineEdit>(name);
    f->set_bounds(x + 150, y, w - 150, 50);
    return f;
}

// A hidden confirmation over `area`: a box with a question and a yes and a no button.
void confirm_box(Node* parent, const std::string& name, Vector2 area, const std::string& box_name,
                 RectF box_at, const std::string& question, const std::string& yes,
                 const std::string& no) {
    auto* confirm = parent->make<Control>(name);
    // Covers the whole area and not just the box, so the dimmer lies over everything the question
    // interrupts.
    confirm->set_bounds(0, 0, area.x, area.y);
    confirm->hide();
    auto* dim = confirm->make<ColorRect>("Dimmer", Color{0.1f, 0.1f, 0.2f, 0.35f});
    dim->set_preset(LayoutPreset::FullRect);
    auto* box = confirm->make<Panel>(box_name);
    box->set_bounds(box_at.position.x, box_at.position.y, box_at.size.x, box_at.size.y);
    auto* ask = caption(box, "Question", question, 20, 20, box_at.size.x - 40, 100, 30);
    ask->halign = HAlign::Center;
    ask->autowrap = true;
    // The buttons are centred on the quarter points and at most 240 wide. A 500 wide box gives 175
    // wide buttons centred at 125 and 375; a 1100 wide box would give 385, so the cap applies and
    // they centre at 275 and 825.
    const float w = std::min(240.0f, box_at.size.x * 0.35f);
    button(box, yes, "Yes", box_at.size.x * 0.25f - w / 2, box_at.size.y - 110, w, 84);
    button(box, no, "No", box_at.size.x * 0.75f - w / 2, box_at.size.y - 110, w, 84);
}

}  // namespace

PictureButton* CustomiserParts::tab_button(Node* parent, const std::string& name,
                                           const std::string& caption, const TextureRef& face,
                                           Vector2 size) {
    constexpr Color PANEL_TINT{0.93f, 0.94f, 1.0f, 1.0f};
    auto* b = parent->make<PictureButton>(name, face);
    b->stretch = StretchMode::Scale;
    b->set_min_size(size);
    b->set_self_modulate(PANEL_TINT);
    // The parameter named caption hides the helper of that name in this function, so the label is
    // made by hand.
    auto* text = b->make<Label>("Caption", caption);
    text->set_preset(LayoutPreset::FullRect);
    text->halign = HAlign::Center;
    text->valign = VAlign::Center;
    text->set_font_size(24);
    // The label covers the whole button and would otherwise take its presses.
    text->set_mouse_filter(MouseFilter::Ignore);
    text->text_colour = INK;
    return b;
}

// Lays out the stepper rows, colours and chest toggle on the left, with the tint swatch and icon
// design on the right. The confirmation comes last.
void CustomiserParts::build_skin_panel(MenuUI* menu, ScreenContext& context) {
    const TextureRef face = context.picture(WHITEBOX);
    auto* skin = menu->make<Panel>("SkinMenuUI");
    skin->set_bounds(1000, 250, 880, 640);
    skin->hide();
    stepper(skin, "box1", "Height", 20, "heightless", "HeightValue", "heightmore");
    auto* tint = stepper(skin, "box2", "Tint", 106, "tintless", "TintValue", "tintmore");
    (void)tint;
    swatch(skin, "tintcolour", face, 556, 112, 64);
    auto* shadow = stepper(skin, "box3", "Shadow", 192, "shadowbac", "LblShadow", "shadownext");
    (void)shadow;
    stepper(skin, "box4", "Body", 278, "bodypresetback", "LblBodyPreset", "bodypresetnext");

    auto* colours = skin->make<Panel>("box5");
    colours->set_bounds(20, 364, 520, 90);
    caption(colours, "Title", "Skin", 14, 0, 150, 90, 24);
    swatch(colours, "skinc1", face, 170, 10, 70);
    caption(colours, "FillTitle", "Fill", 248, 0, 70, 90, 22);
    swatch(colours, "skinlineart", face, 330, 10, 70);
    caption(colours, "LineTitle", "Line", 408, 0, 90, 90, 22);

    auto* chest = skin->make<CheckBox>("chesttoggle", "Chest");
    // Keeps the box switched on or off after a press instead of springing back.
    chest->toggle_mode = true;
    chest->set_bounds(20, 470, 260, 60);
    auto* random = button(skin, "randomize", "Randomise", 300, 466, 240, 70);
    random->set_font_size(28);

    auto* icon_box = skin->make<Panel>("IconHairBox");
    icon_box->set_bounds(600, 230, 240, 240);
    auto icon = CharacterIcon::create("Icon");
    icon->set_bounds(10, 10, 220, 220);
    // Ownership passes to the box here, so the icon's bounds have to be set before this line.
    icon_box->add_child(std::move(icon));
    button(skin, "IconHairPrev", "<", 600, 480, 64, 64);
    auto* lbl_icon = caption(skin, "LblIcon", "ICON DESIGN 1/3", 600, 550, 240, 50, 22);
    lbl_icon->halign = HAlign::Center;
    button(skin, "IconHairNext", ">", 776, 480, 64, 64);

    // The area equals the panel's own 880 by 640. It is made after the panel's other children so
    // that it comes later in child order and covers them while it is open.
    confirm_box(skin, "RandomiseConfirm", {880, 640}, "PopupBG", {190, 200, 500, 240},
                "Randomise every piece and colour?", "RandomYes", "RandomNo");
}

// Text fields fill the left side down to the bio box; the right side holds the character code
// controls above the recent imports and their paging buttons.
void CustomiserParts::build_profile_panel(Node* ui, ScreenContext& context) {
    auto* panel = ui->make<Panel>("ProfileMenuUI");
    panel->set_bounds(1000, 240, 880, 660);
    panel->hide();
    const char* names[][2] = {{"NameInput", "Name"},
                              {"PronounsInput", "Pronouns"},
                              {"AgeInput", "Age"},
                              {"BirthdayInput", "Birthday"},
                              {"CreatorInput", "Creator"},
                              {"GenderInput", "Gender"},
                              {"PersonalityInput", "Traits"},
                              {"LikesInput", "Likes"},
                              {"DislikesInput", "Dislikes"}};
    // Runs on below the rows, so the bio follows whatever the table holds. Nine rows of 56 from 14
    // end at 518.
    float y = 14;
    for (auto& [name, title] : names) {
        field(panel, name, title, 14, y, 430);
        y += 56;
    }
    caption(panel, "BioTitle", "Bio", 14, y, 150, 40, 22);
    auto* bio = panel->make<TextEdit>("BioInput");
    // The bio takes the height that is left above a margin of 14: 660 - 518 - 14 = 128. Each
    // further row in the table would cost it 56.
    bio->set_bounds(164, y, 280, 660 - y - 14);

    caption(panel, "CodeTitle", "Character code", 470, 14, 396, 40, 24);
    // The button has no text; the picture made next lies inside it with a margin of 8 on each side
    // and lets the mouse through to it.
    button(panel, "ExportButton", "", 470, 60, 96, 96);
    auto* face = panel->make<Picture>("Export", context.picture(EXPORT_TEX));
    face->set_bounds(478, 68, 80, 80);
    face->set_mouse_filter(MouseFilter::Ignore);
    auto* shown = panel->make<LineEdit>("ExportCodeDisplay");
    shown->set_bounds(576, 78, 290, 60);
    shown->placeholder = "Your code";
    auto* typed = panel->make<LineEdit>("ImportCodeInput");
    typed->set_bounds(470, 176, 270, 60);
    typed->placeholder = "Paste a code";
    button(panel, "ImportButton", "Import", 750, 176, 116, 60);

    caption(panel, "RecentTitle", "Recent imports", 470, 250, 396, 40, 24);
    button(panel, "RecentPrev", "<", 470, 580, 64, 64);
    auto* page = caption(panel, "ImportLabel", "PAGE\n1/1", 540, 580, 256, 64, 22);
    page->halign = HAlign::Center;
    button(panel, "RecentNext", ">", 802, 580, 64, 64);
    // The column count comes from MenuUI, so the grid follows that constant if it changes. The
    // height of 276 holds three rows of recent slots: 3 * 84 plus two gaps of 10 is 272.
    auto* grid = panel->make<GridContainer>("RecentImportsBox", MenuUI::RECENTS_COLUMNS);
    grid->set_bounds(470, 296, 396, 276);
    grid->h_separation = 10;
    grid->v_separation = 10;
    grid->set_mouse_filter(MouseFilter::Ignore);
}

void CustomiserParts::build_link_popups(MenuUI* menu) {
    auto* link = menu->make<Panel>("LinkPopup");
    // Centred on the 1920 by 1080 design area: (1920 - 800) / 2 = 560 and (1080 - 800) / 2 = 140.
    link->set_bounds(560, 140, 800, 800);
    link->hide();
    auto* frame = link->make<Panel>("NinePatchRect");
    frame->set_bounds(20, 20, 760, 760);
    auto* title = caption(frame, "Title", "Link pieces with this one", 20, 10, 720, 70, 32);
    title->halign = HAlign::Center;
    auto* scroll = frame->make<ScrollArea>("LinkList");
    scroll->set_bounds(20, 90, 720, 540);
    auto* list = scroll->make<VBox>("OptionsList");
    // Asks for the scroll area's full width, so the list is not limited to the width of its items.
    list->h_flags.expand = true;
    button(frame, "ConfirmLinkBtn", "Link", 100, 650, 240, 84);
    button(frame, "CancelLinkBtn", "Cancel", 420, 650, 240, 84);

    // Spans the whole design area, so the preview row sits at its design rectangle, in front
    // of the box.
    confirm_box(menu, "DeleteLink", {1920, 1080}, "Box", {760, 380, 1100, 420},
                "Unlink this group?", "YesUnlinkBtn", "NoUnlinkBtn");
}

void CustomiserParts::build_history_buttons(MenuUI* menu) {
    button(menu, "UndoButton", "Undo", 30, 140, 160, 90);
    button(menu, "RedoButton", "Redo", 210, 140, 160, 90);
}

namespace {

// A button with its text in a centred child label "NameLabel".
std::unique_ptr<Button> named_button(const char* name, Vector2 size, int font_size) {
    auto b = std::make_unique<Button>(name);
    b->set_min_size(size);
    auto* label = b->make<Label>("NameLabel");
    // The text lives in a child label that fills the button, not in the button's own text, so
    // whoever fills in the item has to set "NameLabel".
    label->set_preset(LayoutPreset::FullRect);
    label->halign = HAlign::Center;
    label->valign = VAlign::Center;
    label->set_font_size(font_size);
    label->set_mouse_filter(MouseFilter::Ignore);
    return b;
}

}  // namespace

std::unique_ptr<Node> CustomiserParts::build_recent_slot(ScreenContext&) {
    return named_button("RecentSlot", {190, 84}, 24);
}

std::unique_ptr<Node> CustomiserParts::build_link_item(ScreenContext&) {
    auto item = named_button("LinkItem", {680, 78}, 30);
    // A pressed item stays pressed, so the list can show several pieces chosen at once.
    item->toggle_mode = true;
    return item;
}

// Tries the registered screen first. Null services, an unknown path, a failed load or a failed
// instantiation all lead to the direct builders below, so the caller gets a node in each of these
// cases.
std::unique_ptr<Node> CustomiserParts::make(GameServices* services, const char* path) {
    if (services && services->screens().has(path))
        if (auto loaded = services->screens().load_now(path))
            if (auto node = loaded->instantiate()) {
                // A part of this screen, not a screen of its own.
                node->remove_key(ScreenRegistry::SCREEN_KEY);
                return node;
            }
    // A context without its other parts is enough, because neither builder reads it. Any path
    // other than RECENT_SLOT yields a link item.
    ScreenContext bare(services, nullptr, nullptr);
    return std::string_view(path) == RECENT_SLOT ? build_recent_slot(bare) : build_link_item(bare);
}

// Uses the same paths that make() compares and looks up, so a registered part and its fallback
// come from the same builder.
void CustomiserParts::register_screens(ScreenRegistry& registry) {
    registry.add(RECENT_SLOT, &CustomiserParts::build_recent_slot);
    registry.add(LINK_ITEM, &CustomiserParts::build_link_item);
}

}  // namespace pt
