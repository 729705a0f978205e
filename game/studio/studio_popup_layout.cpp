// The studio's popups for bubbles, the caption, poses and outfits: the named nodes and our own
// layout of them.
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/pose_adjust.hpp"
#include "game/collections/pose_editor_layout.hpp"
#include "game/figure/character_icon.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/ui_style.hpp"
#include "game/studio/layout_kit.hpp"
#include "game/studio/speech_bubble.hpp"
#include "game/studio/studio_popups.hpp"
#include "game/studio/studio_screen.hpp"

namespace pt {

namespace {

// Builds node trees for the studio's popups and hides each one; nothing here reacts to a press.
// The small helpers place panels, buttons and labels at fixed coordinates inside their parent, and
// the three build functions combine them under the interface node they are given. The node names
// are the link to the rest of the studio, which finds these nodes by path, so a renamed node is no
// longer found. Some parts are only a seed: the pose popup gets a single card, which the pose code
// copies to fill its grid.
constexpr Color ORANGE{0.96f, 0.58f, 0.18f, 1.0f};
// The pose editor inside the pose popup: scaled to the popup's width, its Back button where
// the tab buttons stand while the grid shows.
constexpr float POSE_EDITOR_SCALE = 0.9f;
constexpr Vector2 POSE_EDITOR_AT{19, 186};

using layout_kit::button;
using layout_kit::label;
using layout_kit::placed;

// Every popup starts hidden and at the same z index, so which of them is on top depends on their
// order under the parent. The returned pointer is only for adding children; the node belongs to
// `ui`.
Panel* popup_panel(Control* ui, const char* name, RectF at) {
    auto* p = placed(ui->make<Panel>(name), at.position.x, at.position.y, at.size.x, at.size.y);
    p->set_z_index(StudioScreen::POPUP_Z);
    p->set_shown(false);
    return p;
}

// A white box whose own tint shows the colour it stands for, with its caption under it.
void colour_box(Control* parent, const char* name, const char* caption, float x, float y) {
    // All four button states share one plain white box, so a tint multiplied over it comes out as
    // exactly that tint and doesn't shift on hover or press.
    auto* b = placed(parent->make<Button>(name), x, y, 110, 70);
    FlatBox white;
    white.fill(Color::white()).border(3, Color{0.176f, 0.204f, 0.455f, 1.0f}).radius(10);
    for (const char* s : {"normal", "hover", "pressed", "focus"})
        b->set_box(std::string("button.") + s, white);
    // The caption is 20 wider than the 110 box and starts 10 further left, which keeps both on the
    // same centre line. Its node name is the box's name plus "Caption", for example
    // "ColC1Caption".
    label(parent, std::string(name) + "Caption", caption, {x - 10, y + 72, 130, 30}, 20);
}

// The still preview, the invisible field typing goes into, and the tap that starts typing.
void preview_area(Control* popup, std::unique_ptr<SpeechBubble> bubble, RectF at) {
    // The bubble, the tap button and the text field all live in this panel, and the last two cover
    // it completely, so their positions are relative to the panel and not to the popup.
    auto* area =
        placed(popup->make<Panel>("Preview"), at.position.x, at.position.y, at.size.x, at.size.y);
    bubble->set_name("PreviewBubble");
    bubble->preview_mode = true;
    bubble->set_scale({0.8f, 0.8f});
    // The position has to use the scaled size, since scaling doesn't change what `box_size`
    // reports. A box of 400 by 200 would shrink to 320 by 160 and land at (200, 70) in a 720 by
    // 300 area. This is also read before the bubble is moved into the area, after which `bubble`
    // is empty.
    const Vector2 box = bubble->box_size() * 0.8f;
    bubble->set_position((at.size - box) * 0.5f);
    area->add(std::move(bubble));
    auto* tap = placed(area->make<Button>("PreviewTap"), 0, 0, at.size.x, at.size.y);
    // An unfilled box in every state keeps the button from covering the bubble it lies over, while
    // it still takes the tap.
    FlatBox none;
    none.no_fill();
    for (const char* s : {"normal", "hover", "pressed", "focus"})
        tap->set_box(std::string("button.") + s, none);
    auto* edit = placed(area->make<TextEdit>("PreviewEdit"), 0, 0, at.size.x, at.size.y);
    edit->hide();
}

// The three parts sit side by side with gaps of 10: back from 40 to 120, value from 130 to 630,
// front from 640 to 720. The value label starts empty and is filled by whoever handles the two
// buttons.
void cycle_row(Control* popup, const char* back, const char* front, const char* value, float y) {
    button(popup, back, "<", {40, y, 80, 64}, 34);
    label(popup, value, "", {130, y, 500, 64}, 28);
    button(popup, front, ">", {640, y, 80, 64}, 34);
}

// The panel begins at y 400, level with the first cycle row of the popup, so it lies over those
// rows while shown. `with_drag` decides whether the "Drag" node exists at all, so code looking it
// up must accept that it may be absent.
void adjust_panel(Control* popup, const char* name, bool with_drag) {
    auto* adj = placed(popup->make<Panel>(name), 20, 400, 720, 400);
    button(adj, "Close", "X", {650, 10, 56, 56}, 26);
    label(adj, "Title", "ADJUST", {20, 10, 300, 56}, 28);
    const std::pair<const char*, RectF> moves[] = {
        {"MoveUpLeft", {30, 80, 80, 80}},     {"MoveUp", {120, 80, 80, 80}},
        {"MoveUpRight", {210, 80, 80, 80}},   {"MoveLeft", {30, 170, 80, 80}},
        {"Middle", {120, 170, 80, 80}},       {"MoveRight", {210, 170, 80, 80}},
        {"MoveDownLeft", {30, 260, 80, 80}},  {"MoveDown", {120, 260, 80, 80}},
        {"MoveDownRight", {210, 260, 80, 80}}};
    // Matched to `moves` by position, not by name: the fourth entry "<" belongs to "MoveLeft".
    // Both arrays must keep nine entries in the same order, because the loop below advances `k`
    // once per move without checking the length of this one.
    const char* arrows[] = {"\\", "^", "/", "<", "o", ">", "/", "v", "\\"};
    int k = 0;
    for (auto [n, r] : moves) button(adj, n, arrows[k++], r, 32);
    button(adj, "RotL", "Turn -", {330, 80, 130, 70}, 24);
    label(adj, "RotVal", "0", {470, 80, 100, 70}, 28);
    button(adj, "RotR", "Turn +", {580, 80, 130, 70}, 24);
    button(adj, "ScaleDown", "Size -", {330, 170, 130, 70}, 24);
    label(adj, "ScaleVal", "1.0", {470, 170, 100, 70}, 28);
    button(adj, "ScaleUp", "Size +", {580, 170, 130, 70}, 24);
    button(adj, "Reset", "Reset", {330, 270, 180, 70}, 24);
    if (with_drag) button(adj, "Drag", "Lock", {530, 270, 180, 70}, 24);
    adj->hide();
}

// Shared by the bubble and the caption popup, which therefore have the same child names and must
// be addressed through their popup's path. Only the adjust panel's own name and its drag button
// differ between them.
void text_popup_common(Control* p, const char* title, const char* adjust_name, bool drag) {
    label(p, "Title", title, {20, 10, 600, 60}, 32);
    button(p, "Close", "X", {690, 14, 56, 56}, 26);
    cycle_row(p, "styleback", "stylefront", "StyleLabel", 400);
    cycle_row(p, "nameback", "namefront", "NameLabel", 474);
    cycle_row(p, "fontback", "fontfront", "FontLabel", 548);
    const std::pair<const char*, const char*> cols[] = {{"ColLineart", "Outline"},
                                                        {"ColC1", "Fill"},
                                                        {"ColC2", "Tone"},
                                                        {"ColText", "Text"},
                                                        {"ColName", "Name"}};
    // Boxes are 110 wide and 140 apart, so the five start at 40, 180, 320, 460 and 600, and the
    // last one ends at 710 inside the 760 wide popup. A sixth would begin at 740 and run over the
    // edge.
    float x = 40;
    for (auto [n, c] : cols) {
        colour_box(p, n, c, x, 630);
        x += 140;
    }
    auto* toggle = button(p, "NameToggle", "Name", {40, 750, 200, 64}, 26);
    toggle->toggle_mode = true;
    button(p, "Adjust", "Adjust", {280, 750, 200, 64}, 26);
    button(p, "Clear", "Clear", {520, 750, 200, 64}, 26);
    // Built last so that the adjust panel comes after the controls it overlaps in the child order.
    adjust_panel(p, adjust_name, drag);
}

}  // namespace

// The two popups occupy the same rectangle, so they are meant to be shown one at a time. The
// colour menu is optional: without services, a registered scene or a successful load, the popups
// are still built and only the menu is absent.
void build_chat_popups(Control* ui, ScreenContext& ctx) {
    auto* chat = popup_panel(ui, "ChatPopup", {1120, 90, 760, 840});
    preview_area(chat, SpeechBubble::create_chat("PreviewBubble"), {20, 80, 720, 300});
    text_popup_common(chat, "SPEECH BUBBLE", "ChatAdjust", false);

    auto* text = popup_panel(ui, "TextPopup", {1120, 90, 760, 840});
    preview_area(text, SpeechBubble::create_text("PreviewBubble"), {20, 80, 720, 300});
    text_popup_common(text, "CAPTION", "TextAdjust", true);

    // The shared colour menu, embedded by its scene path.
    if (ctx.has_services() && ctx.services().screens().has("scene/colourmenu"))
        if (auto loaded = ctx.services().screens().load_now("scene/colourmenu")) {
            // The local owner keeps the scene alive while it is configured. If its root is no
            // `Control`, nothing is added and the whole instance is destroyed at the end of this
            // block; otherwise `add_child` takes it over.
            std::unique_ptr<Node> menu = loaded->instantiate();
            if (auto* c = dynamic_cast<Control*>(menu.get())) {
                c->set_name(StudioScreen::COLOUR_MENU);
                // One step above the popups, since the menu opens on top of whichever of them
                // asked for a colour.
                c->set_z_index(StudioScreen::POPUP_Z + 1);
                c->set_shown(false);
                ui->add_child(std::move(menu));
            }
        }
}

// Several rectangles here are read back later by the pose grid's layout, which derives its edges
// from "StaticBtn", "poseback", "posenext" and "poseback2". Moving one of those buttons moves or
// resizes the grid as well.
void build_pose_popup(Control* ui, ScreenContext& ctx) {
    auto* p = popup_panel(ui, "PosePopup", {60, 60, 826, 960});
    label(p, "Title", "POSES", {20, 10, 600, 60}, 32);
    button(p, "PoseClose", "X", {756, 14, 56, 56}, 26);
    button(p, "StaticBtn", "Poses", {40, 90, 230, 76}, 26);
    button(p, "AnimatedBtn", "Animated", {298, 90, 230, 76}, 26);
    button(p, "SavedBtn", "Saved", {556, 90, 230, 76}, 26);
    // The only card built here. The others are duplicates of it, so every child that a card needs,
    // with its name and mouse filter, has to be in place on this one. Its position and size are
    // overwritten by the grid layout.
    auto* card =
        placed(p->make<PictureButton>("PoseSlot_0", ctx.picture(StudioScreen::POSE_CARD_TEX)), 40,
               174, 186, 330);
    card->stretch = StretchMode::Scale;
    auto* clip = card->make<Control>("PreviewClip");
    clip->set_preset(LayoutPreset::FullRect, 14);
    // The children cover the card, so each is set to ignore the mouse; otherwise they would
    // swallow the press meant for the card.
    clip->set_mouse_filter(MouseFilter::Ignore);
    auto* preview = clip->make<Picture>("Preview");
    preview->set_preset(LayoutPreset::FullRect);
    preview->stretch = StretchMode::KeepAspectCentered;
    preview->set_mouse_filter(MouseFilter::Ignore);
    auto* name = card->make<Label>("Name");
    // Both vertical anchors are at the bottom edge, so the offsets measure upwards from there: a
    // strip from 36 to 4 above the edge, 32 high, whatever height the card is given.
    name->set_anchors(0, 1, 1, 1);
    name->set_offsets(6, -36, -6, -4);
    name->halign = HAlign::Center;
    name->set_mouse_filter(MouseFilter::Ignore);
    auto* hi = card->make<Panel>("Highlight", "pose.highlight");
    FlatBox frame;
    // A border without a fill, so the selected card's picture stays visible through the frame.
    frame.no_fill().border(7, ORANGE).radius(10);
    hi->set_box("pose.highlight", frame);
    hi->set_preset(LayoutPreset::FullRect);
    hi->set_mouse_filter(MouseFilter::Ignore);
    hi->hide();
    button(p, "poseback", "<", {40, 860, 100, 80}, 36);
    button(p, "posenext", ">", {150, 860, 100, 80}, 36);
    label(p, "PageLabel", "PAGE\n1/1", {260, 850, 160, 100}, 24);
    button(p, "poseadjust", "Edit", {430, 860, 170, 80}, 26);
    button(p, "poseback2", "Category", {616, 860, 170, 80}, 24);
    // Lies exactly where "poseback2" stands, with a height of 1, so the list opens at that button
    // while the button keeps the press.
    auto* menu = placed(p->make<DropDown>("PoseFilterMenu"), 616, 860, 170, 1);
    menu->set_mouse_filter(MouseFilter::Ignore);
    // The editor is created with a null game when there are no services, so building the popup
    // doesn't depend on them.
    std::unique_ptr<PoseAdjust> editor =
        PoseAdjust::create(ctx.has_services() ? &ctx.services().game() : nullptr);
    // The bounds hold the editor's unscaled size; the scale then shrinks it on screen. Multiplying
    // the size here too would apply the factor twice.
    editor->set_bounds(POSE_EDITOR_AT.x, POSE_EDITOR_AT.y, PoseEditorLayout::WIDTH,
                       PoseEditorLayout::HEIGHT);
    editor->set_scale({POSE_EDITOR_SCALE, POSE_EDITOR_SCALE});
    editor->hide();
    p->add(std::move(editor));
}

void build_wardrobe_popup(Control* ui, ScreenContext& ctx) {
    auto* p = popup_panel(ui, "WardrobePopup", {1010, 60, 880, 900});
    label(p, "Title", "OUTFITS", {20, 30, 400, 60}, 32);
    button(p, "WardrobeClose", "X", {804, 14, 56, 56}, 26);
    button(p, "EmoteBtn", "Faces", {686, 70, 110, 70}, 24);
    // The owner button: the owner's face, or the empty mark for the shared wardrobe, over
    // the owner's name.
    auto* owner = button(p, "PersonalBtn", "", {536, 5, 136, 136});
    // This mark and the owner's icon are both present and share the button's centre line: 38 + 30
    // and 14 + 54 both give 68, half of 136. Which one is visible is decided elsewhere.
    auto* empty = placed(
        owner->make<Picture>("EmptyIcon", ctx.picture(std::string(GameManager::EMPTY_SLOT_TEX))),
        38, 18, 60, 60);
    empty->stretch = StretchMode::KeepAspectCentered;
    empty->set_mouse_filter(MouseFilter::Ignore);
    auto* icon = owner->add(CharacterIcon::create("OwnerIcon"));
    icon->set_bounds(14, 6, 108, 96);
    icon->set_mouse_filter(MouseFilter::Ignore);
    auto* name = label(owner, "NameLabel", "SHARED", {6, 100, 124, 30}, 18);
    // Clipping with a single line cuts a long owner name at the label's width instead of letting
    // it wrap out of the 30 high strip.
    name->clip_text = true;
    name->max_lines = 1;
    name->text_colour = UIStyle::INK;
    const char* filters[] = {"All", "Clothing", "Hair", "Face", "Accessories"};
    float x = 20;
    for (const char* f : filters) {
        // The node name is built from the filter's text, for example "FilterHair", so changing the
        // wording of a button also changes the path it is found under.
        button(p, std::string("Filter") + f, f, {x, 150, 160, 64}, 22);
        x += 170;
    }
    for (int i = 0; i < 6; ++i) {
        // Columns and rows come from integer arithmetic before the conversion to float. Card 4 has
        // 4 % 3 = 1 and 4 / 3 = 1, so it stands at (305, 530). Dividing as floats would give every
        // card its own height.
        const float cx = 20 + float(i % 3) * 285, cy = 230 + float(i / 3) * 300;
        auto* card = placed(p->make<PictureButton>("WardrobeSlot_" + std::to_string(i),
                                                   ctx.picture(StudioScreen::POSE_CARD_TEX)),
                            cx, cy, 270, 290);
        card->stretch = StretchMode::Scale;
        auto* preview = card->make<Picture>("Preview");
        preview->set_preset(LayoutPreset::FullRect, 18);
        // Pulls the preview's lower edge up to 44 above the card's bottom, clear of the name
        // strip, which begins 42 above it.
        preview->set_offset(3, -44);
        preview->set_mouse_filter(MouseFilter::Ignore);
        auto* name = card->make<Label>("Name");
        name->set_anchors(0, 1, 1, 1);
        name->set_offsets(8, -42, -8, -8);
        name->halign = HAlign::Center;
        name->set_mouse_filter(MouseFilter::Ignore);
    }
    button(p, "wardrobeback", "<", {20, 820, 100, 70}, 36);
    label(p, "WPageLabel", "PAGE\n1/1", {130, 810, 180, 90}, 24);
    button(p, "wardrobenext", ">", {320, 820, 100, 70}, 36);

    // As large as the wardrobe popup and a child of it, so it covers the outfits when shown and
    // disappears together with the popup. The grid inside stays empty here and must be filled by
    // its user.
    auto* e = placed(p->make<Panel>("EmotePopup"), 0, 0, 880, 900);
    label(e, "EmoteTitle", "", {20, 90, 840, 50}, 22);
    button(e, "EmoteBack", "X", {804, 14, 56, 56}, 26);
    button(e, "EyesTab", "Eyes", {20, 20, 200, 64}, 26);
    button(e, "MouthTab", "Mouth", {236, 20, 200, 64}, 26);
    auto* grid = placed(e->make<Control>("EmoteGrid"), 20, 150, 840, 640);
    grid->set_mouse_filter(MouseFilter::Ignore);
    button(e, "EmotePrev", "<", {20, 810, 100, 70}, 36);
    label(e, "EmotePageLabel", "PAGE\n1/1", {130, 800, 180, 90}, 24);
    button(e, "EmoteNext", ">", {320, 810, 100, 70}, 36);
    e->hide();
}

}  // namespace pt
