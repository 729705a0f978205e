// The adjust panel's nodes: step buttons in a compass, turn, scale, skew and flip rows, the
// dial, the angle box, the strength field with its arrows, the readouts and the notice line.
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/editors/adjustment_menu.hpp"

namespace pt {
namespace {

// Places the button in the parent's own coordinates and returns it so a caller can set more, as
// the drag button does with its toggle mode. The default 70 by 56 suits the compass, where steps
// of 78 across and 64 down leave gaps of 8.
Button* add_button(Control* parent, const char* name, const char* text, float x, float y,
                   float w = 70, float h = 56) {
    auto* b = parent->make<Button>(name, text);
    b->set_bounds(x, y, w, h);
    return b;
}

Label* add_label(Control* parent, const char* name, const char* text, float x, float y, float w,
                 float h = 30) {
    auto* l = parent->make<Label>(name, text);
    l->set_bounds(x, y, w, h);
    // Captions and readouts let the pointer through, so they take no presses from controls they
    // may overlap.
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

}  // namespace

// Builds the full node tree and hands ownership to the caller. No handler is connected here, so
// the buttons have bounds and text but no effect from this function alone.
std::unique_ptr<AdjustmentMenu> AdjustmentMenu::create(Services services) {
    auto menu = std::make_unique<AdjustmentMenu>(services);
    menu->set_bounds(1390, 100, 500, 880);
    menu->make<Panel>("Backdrop")->set_preset(LayoutPreset::FullRect);
    add_label(menu.get(), "Title", "Adjust", 20, 14, 300, 40)->set_font_size(32);
    add_button(menu.get(), "CloseButton", "X", 420, 12, 60, 50);

    // Moves: a compass of eight buttons.
    const float cx = 40, cy = 80;
    // The grid has columns at 40, 118 and 196 and rows at 80, 144 and 208. The last column ends at
    // 266, clear of the dial at 300, and the middle cell holds Reset.
    add_button(menu.get(), "MoveNW", "\\", cx, cy);
    add_button(menu.get(), "MoveUp", "^", cx + 78, cy);
    add_button(menu.get(), "MoveNE", "/", cx + 156, cy);
    add_button(menu.get(), "MoveLeft", "<", cx, cy + 64);
    add_button(menu.get(), "Reset", "o", cx + 78, cy + 64);
    add_button(menu.get(), "MoveRight", ">", cx + 156, cy + 64);
    add_button(menu.get(), "MoveSW", "/", cx, cy + 128);
    add_button(menu.get(), "MoveDown", "v", cx + 78, cy + 128);
    add_button(menu.get(), "MoveSE", "\\", cx + 156, cy + 128);

    // The dial, its hand and the angle box beside the compass.
    auto* dial = menu->make<Control>("Rotatecircle");
    dial->set_bounds(300, 80, 180, 180);
    // The size is read from the control at each draw and nothing is captured, so the square
    // follows later changes of the dial's bounds.
    dial->custom_draw = [](Painter& p, const Transform2D& xf, const Control& c) {
        const Vector2 s = c.size();
        p.draw_rect(xf, RectF({}, s), Color{0.2f, 0.22f, 0.42f, 0.8f});
    };
    auto* stick = dial->make<ColorRect>("RotateStick", Color{0.96f, 0.56f, 0.24f, 1});
    stick->set_bounds(86, 10, 8, 80);
    // The pivot is the bottom centre of the 8 by 80 hand. With the hand at (86, 10) it lands on
    // (90, 90), the middle of the 180 by 180 dial, so a rotation swings the hand about the centre.
    stick->set_pivot({4, 80});
    auto* angle_box = menu->make<Control>("AngleBox");
    angle_box->set_bounds(300, 270, 180, 50);
    angle_box->make<LineEdit>("AngleValue")->set_preset(LayoutPreset::FullRect);

    // From here y runs down the panel: rows start at 340, 406 and 472, each 56 high with a gap of
    // 10, and the strength row starts at 548.
    float y = 340;
    add_button(menu.get(), "RotateLeft", "Turn -", 20, y, 110);
    add_button(menu.get(), "RotateRight", "Turn +", 140, y, 110);
    add_button(menu.get(), "FlipH", "Flip H", 260, y, 105);
    add_button(menu.get(), "FlipV", "Flip V", 375, y, 105);
    y += 66;
    add_button(menu.get(), "ScaleDown", "Size -", 20, y, 110);
    add_button(menu.get(), "ScaleUp", "Size +", 140, y, 110);
    add_button(menu.get(), "ScaleXDown", "W-", 260, y, 52);
    add_button(menu.get(), "ScaleXUp", "W+", 316, y, 52);
    add_button(menu.get(), "ScaleYDown", "H-", 372, y, 52);
    add_button(menu.get(), "ScaleYUp", "H+", 428, y, 52);
    y += 66;
    add_button(menu.get(), "SkewHLeft", "Lean <", 20, y, 110);
    add_button(menu.get(), "SkewHRight", "Lean >", 140, y, 110);
    add_button(menu.get(), "SkewVUp", "Shear ^", 260, y, 105);
    add_button(menu.get(), "SkewVDown", "Shear v", 375, y, 105);
    y += 76;

    add_label(menu.get(), "StrengthCaption", "Strength", 20, y + 12, 120);
    auto* strength = menu->make<LineEdit>("StrengthInput");
    strength->set_bounds(150, y, 120, 56);
    strength->align = HAlign::Center;
    add_button(menu.get(), "Strengtharrowdown", "-", 280, y, 60);
    add_button(menu.get(), "Strengtharrowup", "+", 350, y, 60);
    auto* drag = add_button(menu.get(), "Drag Toggle", "Drag", 20, y + 66, 460);
    drag->toggle_mode = true;
    y += 140;

    auto* readouts = menu->make<Control>("Readouts");
    // Children are placed relative to this box, which spans 688 to 818 in the panel. The lowest
    // readout ends at 98 of its 130.
    readouts->set_bounds(20, y, 460, 130);
    readouts->set_mouse_filter(MouseFilter::Ignore);
    add_label(readouts, "CaptionScale", "Scale", 0, 0, 110);
    add_label(readouts, "ReadoutScaleX", "", 120, 0, 110);
    add_label(readouts, "ReadoutScaleY", "", 240, 0, 110);
    add_label(readouts, "CaptionSkew", "Skew", 0, 34, 110);
    add_label(readouts, "ReadoutSkewH", "", 120, 34, 110);
    add_label(readouts, "ReadoutSkewV", "", 240, 34, 110);
    add_label(readouts, "ReadoutPos", "", 0, 68, 460);

    // The notice has a fixed place at 820, two units below the readouts, and does not follow y. A
    // taller row above would run into it.
    auto* notice = add_label(menu.get(), "LimitNotice", "", 20, 820, 460, 44);
    notice->halign = HAlign::Center;
    notice->set_shown(false);
    return menu;
}

}  // namespace pt
