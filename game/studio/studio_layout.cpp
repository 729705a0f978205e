// The studio's scene: the named nodes and our own layout of them.
#include "engine/core/canvas_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/figure/character_icon.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/settings.hpp"
#include "game/studio/layout_kit.hpp"
#include "game/studio/stage_popup.hpp"
#include "game/studio/studio_popups.hpp"
#include "game/studio/studio_screen.hpp"

namespace pt {

namespace {

constexpr Color BACKDROP{0.86f, 0.84f, 0.95f, 1.0f};
// Under every stage figure, whose pieces draw at their own absolute layers.
constexpr int BACKGROUND_Z = -1000;
// Size of one cast slot. The slot's inner parts are measured from it: the name strip is 150 - 12 =
// 138 wide, and the dot starts at x 150 - 40 = 110.
constexpr Vector2 BAR_BUTTON{150, 150};

using layout_kit::button;
using layout_kit::label;
using layout_kit::placed;

// Only tags the control with a ScreenFit group name. It moves nothing, so the bounds given at
// creation are still the ones in force when this returns.
void dock(Control* c, const char* group) {
    c->add_to_group(group);
}

void build_side_buttons(Control* ui) {
    dock(button(ui, "ExitBtn", "Back", {30, 30, 170, 90}, 30), ScreenFit::DOCK_LEFT);
    const std::pair<const char*, const char*> tools[] = {
        {"StageBtn", "Stage"}, {"TextBtn", "Caption"}, {"MovieBtn", "Movie"},
        {"ViewBtn", "View"},   {"SaveBtn", "Save"},    {"SlotsBtn", "Slots"}};
    // The tools start below the exit button, which ends at y 120. Each is 90 high on a step of
    // 104, leaving a gap of 14, so the sixth sits at 150 + 5 * 104 = 670 and ends at 760.
    float y = 150;
    for (const auto& [name, text] : tools) {
        dock(button(ui, name, text, {30, y, 170, 90}, 30), ScreenFit::DOCK_LEFT);
        y += 104;
    }
}

// Builds the cast strip with its page and toggle buttons. Only the outer pieces are docked; the
// slots are children of the wrap and go wherever it goes.
void build_cast_bar(Control* ui, const ScreenContext& ctx) {
    auto* wrap = placed(ui->make<Control>("SBarWrap"), 720, 905, 1180, 160);
    wrap->set_mouse_filter(MouseFilter::Ignore);
    dock(wrap, ScreenFit::DOCK_RIGHT);
    auto* bar = wrap->make<Panel>("SBar");
    bar->set_preset(LayoutPreset::FullRect);
    // Node names count from 1 while the index counts from 0. A step of 166 leaves 16 between
    // slots, so a seventh ends at 12 + 6 * 166 + 150 = 1158, inside the 1180 wide wrap, while an
    // eighth would end at 1324 and stick out.
    for (int i = 0; i < StudioScreen::SLOTS_PER_PAGE; ++i) {
        auto* slot = placed(bar->make<Button>("Slot_" + std::to_string(i + 1)),
                            12.0f + float(i) * 166.0f, 5, BAR_BUTTON.x, BAR_BUTTON.y);
        auto* icon = slot->add(CharacterIcon::create("Icon"));
        icon->set_bounds(25, 6, 100, 100);
        // The pieces laid over the slot ignore the mouse, so a click on them still counts as a
        // click on the slot button.
        icon->set_mouse_filter(MouseFilter::Ignore);
        auto* name = label(slot, "NameBar", "", {6, 108, BAR_BUTTON.x - 12, 36}, 22);
        name->clip_text = true;
        name->max_lines = 1;
        auto* dot = placed(slot->make<Picture>("Dot", ctx.picture(StudioScreen::TEX_SOFF)),
                           BAR_BUTTON.x - 40, 6, 34, 34);
        dot->set_mouse_filter(MouseFilter::Ignore);
        // Added last so that it tints the icon, name and dot beneath it. It starts hidden.
        auto* hi = slot->make<ColorRect>("Highlight", Color{1, 1, 1, 0.25f});
        hi->set_preset(LayoutPreset::FullRect);
        hi->set_mouse_filter(MouseFilter::Ignore);
        hi->hide();
    }
    // Fills the strip up to the right edge, 1884 + 36 = 1920. The wrap ends at 1900, so the two
    // overlap by 20.
    auto* box = placed(ui->make<Panel>("SBarBox"), 1884, 905, 36, 160);
    box->set_mouse_filter(MouseFilter::Ignore);
    dock(box, ScreenFit::DOCK_RIGHT);
    dock(button(ui, "SBarBut", "<>", {654, 935, 56, 100}, 26), ScreenFit::DOCK_RIGHT);
    auto* page = placed(ui->make<PictureButton>("PageBtn", ctx.picture(StudioScreen::TEX_PAGE1)),
                        1740, 815, 140, 80);
    dock(page, ScreenFit::DOCK_RIGHT);
}

// The character popup, and the prop popup in its shape: there the pose button removes the
// prop and the outfit button recolours it.
void build_char_popup(Control* ui, const ScreenContext& ctx, bool prop = false) {
    // Both popups use the same child names and differ only in their own name, so a child such as
    // PoseBtn has to be looked up under its popup, not across the whole UI.
    auto* popup = placed(ui->make<Panel>(prop ? "PropPopup" : "CharPopup"), prop ? 1440 : 0,
                         prop ? 120 : 0, 440, 600);
    label(popup, "Title", prop ? "PROP" : "CHARACTER", {20, 14, 340, 56}, 32);
    button(popup, "CloseBtn", "X", {372, 14, 52, 52}, 26);
    placed(popup->make<PictureButton>("LockBtn", ctx.picture(StudioScreen::TEX_UNLOCK)), 20, 86,
           100, 100);
    button(popup, "FlipBtn", "Mirror", {140, 96, 280, 80}, 30);
    auto* adjust = placed(popup->make<Control>("AdjustPanel"), 20, 200, 400, 240);
    adjust->set_mouse_filter(MouseFilter::Ignore);
    button(adjust, "ScaleDown", "-", {0, 10, 80, 80}, 40);
    button(adjust, "ScaleUp", "+", {320, 10, 80, 80}, 40);
    button(adjust, "RotateLeft", "<", {0, 130, 80, 80}, 40);
    button(adjust, "RotateRight", ">", {320, 130, 80, 80}, 40);
    // The scale row holds the angle row; each row's middle window holds its value.
    auto* scale_row = placed(adjust->make<Panel>("ScaleBox"), 90, 0, 220, 100);
    label(scale_row, "Caption", "Scale", {0, 4, 220, 40}, 24);
    label(scale_row, "ScaleValue", "1.0", {75, 47, 70, 40}, 28);
    // This row is a child of the scale row and shares its name, so the angle label's path passes
    // through ScaleBox twice. Its y of 120 counts from the scale row, which puts its middle at
    // 170, level with the rotate buttons (130 + 40). Moving the scale row moves both.
    auto* angle_row = placed(scale_row->make<Panel>("ScaleBox"), 0, 120, 220, 100);
    label(angle_row, "Caption", "Angle", {0, 4, 220, 40}, 24);
    label(angle_row, "AngleValue", "0", {75, 47, 70, 40}, 28);
    if (prop) {
        auto* remove = placed(
            popup->make<PictureButton>("PoseBtn", ctx.picture(StudioScreen::TEX_PROP_REMOVE)), 20,
            470, 124, 90);
        // The pressed picture is copied from the normal one, so the button looks the same while
        // held down.
        remove->pressed_tex = remove->normal;
        auto* colour = placed(
            popup->make<PictureButton>("WardrobeBtn", ctx.picture(StudioScreen::TEX_COLOUR_BTN)),
            158, 470, 124, 90);
        colour->pressed_tex = colour->normal;
    } else {
        button(popup, "PoseBtn", "Pose", {20, 470, 124, 90}, 26);
        button(popup, "WardrobeBtn", "Outfit", {158, 470, 124, 90}, 26);
    }
    button(popup, "ChatBtn", "Chat", {296, 470, 124, 90}, 26);
    popup->set_z_index(StudioScreen::POPUP_Z);
    popup->set_shown(false);
}

void build_slots_popup(Control* ui, GameServices* services) {
    auto* popup = placed(ui->make<SlotsPopup>(services), 260, 90, 1400, 900);
    auto* panel = popup->make<Panel>("Panel");
    panel->set_preset(LayoutPreset::FullRect);
    button(panel, "Row1", "Slots 1-7", {30, 30, 240, 70}, 26);
    button(panel, "Row2", "Slots 8-14", {290, 30, 240, 70}, 26);
    // Seven cells of the template's 120 with gaps of 8 take 7 * 120 + 6 * 8 = 888 of the 900
    // width. The six column grid below takes 760, and its 450 height has room for three rows
    // (376).
    auto* top = placed(panel->make<GridContainer>("TopGrid", 7), 30, 120, 900, 130);
    top->h_separation = top->v_separation = 8;
    auto* more = placed(panel->make<GridContainer>("AdditionalGrid", 6), 30, 280, 900, 450);
    more->h_separation = more->v_separation = 8;
    button(panel, "PrevPage", "<", {30, 770, 100, 90}, 40);
    label(panel, "PageLabel", "PAGE\n1/55", {140, 760, 200, 110}, 28);
    button(panel, "NextPage", ">", {350, 770, 100, 90}, 40);
    button(panel, "SelectBtn", "Select", {480, 770, 210, 90}, 30);
    button(panel, "SwapBtn", "Swap", {710, 770, 210, 90}, 30);
    auto* preview = placed(panel->make<Picture>("Preview"), 960, 120, 410, 560);
    preview->stretch = StretchMode::KeepAspectCentered;
    preview->set_mouse_filter(MouseFilter::Ignore);
    label(panel, "PreviewName", "", {960, 690, 410, 60}, 30);
    button(panel, "BackBtn", "Back", {1160, 790, 210, 80}, 30);

    // The template hangs on the popup and not in a grid, so it takes up no grid cell, and it stays
    // hidden.
    auto* cell = placed(popup->make<Button>("TemplateSlot"), 0, 0, 120, 120);
    auto* icon = cell->add(CharacterIcon::create("Icon"));
    icon->set_preset(LayoutPreset::FullRect, 14);
    icon->set_offset(3, -30);
    icon->set_mouse_filter(MouseFilter::Ignore);
    auto* name = cell->make<Label>("NameBar");
    // Anchored to the cell's bottom edge, so the offsets count up from there: in a cell 120 high
    // the name runs from y 88 to 118.
    name->set_anchors(0, 1, 1, 1);
    name->set_offsets(4, -32, -4, -2);
    name->set_font_size(20);
    name->halign = HAlign::Center;
    name->clip_text = true;
    name->max_lines = 1;
    name->set_mouse_filter(MouseFilter::Ignore);
    cell->set_shown(false);
    popup->set_z_index(StudioScreen::POPUP_Z);
    popup->set_shown(false);
}

}  // namespace

// Builds the whole tree and hands its ownership to the caller. Layer -1 holds the plain fill, the
// root itself holds the backgrounds and figures, and layer 1 holds the UI above them.
std::unique_ptr<Node> StudioScreen::build(ScreenContext& ctx) {
    auto root = std::make_unique<StudioScreen>(ctx.services());
    for (const char* path : PICTURES) root->pictures[path] = ctx.picture(path);
    auto* back = root->make<CanvasLayer>("BackLayer", -1);
    auto* fill = back->make<ColorRect>("Backdrop", BACKDROP);
    fill->set_preset(LayoutPreset::FullRect);
    fill->set_mouse_filter(MouseFilter::Ignore);
    // The stage's background layers, which the stage popup dresses; the first starts with
    // the packaged backdrop.
    for (const char* name : {"MenuBackground", "StageBgL1", "StageBgL2"}) {
        auto* bg = placed(root->make<Picture>(name), 0, 0, 1920, 1080);
        bg->stretch = StretchMode::KeepAspectCovered;
        bg->set_mouse_filter(MouseFilter::Ignore);
        bg->set_z_index(BACKGROUND_Z);
        // Absolute, so that no parent's z is added and the value compares directly with the
        // figures' own. The three backgrounds share one z, leaving their order of creation to
        // decide which covers which.
        bg->set_z_as_relative(false);
        // Wrapped in a string_view to compare the text; a plain == on two char pointers would
        // compare addresses.
        if (std::string_view(name) == "MenuBackground") {
            bg->texture = ctx.picture(Settings::MENU_BG_DEFAULT);
        } else {
            bg->hide();
        }
    }
    root->make<Node2D>("Characters");
    auto* layer = root->make<CanvasLayer>("CanvasLayer", 1);
    auto* ui = layer->make<Control>("StudioUI");
    ui->set_preset(LayoutPreset::FullRect);
    // The UI root spans the screen, so it must let the mouse through or it would block the stage
    // wherever no button lies.
    ui->set_mouse_filter(MouseFilter::Ignore);
    build_side_buttons(ui);
    build_cast_bar(ui, ctx);
    build_char_popup(ui, ctx);
    build_char_popup(ui, ctx, true);
    build_slots_popup(ui, &ctx.services());
    // The stage popup is optional: if it isn't registered, doesn't load or yields no node, the
    // rest of the UI is still built.
    if (ctx.has_services() && ctx.services().screens().has(StagePopup::PATH))
        if (auto loaded = ctx.services().screens().load_now(StagePopup::PATH))
            if (std::unique_ptr<Node> stage = loaded->instantiate()) {
                // The popup becomes a part of this screen here, so it drops the registry's screen
                // key. This has to come before the move below, which leaves the pointer empty.
                stage->remove_key(ScreenRegistry::SCREEN_KEY);
                // The cast is unchecked and relies on the popup's root being a Control.
                auto* popup = static_cast<Control*>(ui->add_child(std::move(stage)));
                popup->set_z_index(StudioScreen::POPUP_Z);
            }
    build_pose_popup(ui, ctx);
    build_wardrobe_popup(ui, ctx);
    build_chat_popups(ui, ctx);
    return root;
}

}  // namespace pt
