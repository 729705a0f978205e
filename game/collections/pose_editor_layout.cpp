/*
 * Builds the control tree of a pose editor: each control is made under its parent with a name, a
 * fixed rectangle in the parent's coordinates and, where needed, a mouse filter.
 * PoseEditorLayout::build lays the backdrop first, then the buttons and the frame strip, and the
 * three popups last, over the controls they overlap. No press handlers are connected and no frame
 * data is read here, so the control names are what ties this tree to the code that drives it.
 * Renaming a control means changing its lookup as well.
 */
#include "game/collections/pose_editor_layout.hpp"

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/collections/pose_editor.hpp"
#include "game/collections/pose_frames.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

constexpr Color HIGHLIGHT{0.96f, 0.56f, 0.24f, 1.0f};

Button* button(Control* parent, const std::string& name, const std::string& text, float x, float y,
               float w, float h, int font = 28) {
    auto* b = parent->make<Button>(name, text);
    b->set_bounds(x, y, w, h);
    b->set_font_size(font);
    return b;
}

Label* label(Control* parent, const std::string& name, const std::string& text, float x, float y,
             float w, float h, int font = 28) {
    auto* l = parent->make<Label>(name, text);
    l->set_bounds(x, y, w, h);
    l->halign = HAlign::Center;
    l->valign = VAlign::Center;
    l->set_font_size(font);
    // A label often lies on top of a button, so it lets the mouse through; otherwise the button
    // under it would miss its presses.
    l->set_mouse_filter(MouseFilter::Ignore);
    return l;
}

// A button whose caption is its own `Label` child, so the editor can rewrite it.
Button* captioned(Control* parent, const std::string& name, const std::string& caption, float x,
                  float y, float w, float h) {
    // The button's own text stays empty, so the child label is the one caption drawn.
    Button* b = button(parent, name, "", x, y, w, h);
    label(b, "Label", caption, 0, 0, w, h, 28);
    return b;
}

// The cells stand for positions on the page, not for frames: on page 2, "Frame1" shows frame 2 * 4
// + 1 = 9, as PoseFrames::frame_for_cell works out. Four cells end at x = 20 + 3 * 213 + 200 =
// 859, inside the width of 880; a fifth would not fit.
void build_cells(Control& editor) {
    constexpr float CELL = 200, GAP = 13, TOP = 500;
    for (int i = 0; i < PoseFrames::FRAMES_PER_PAGE; ++i) {
        const float x = 20 + i * (CELL + GAP);
        auto* cell = editor.make<Button>("Frame" + std::to_string(i));
        cell->set_bounds(x, TOP, CELL, CELL);
        auto* high = cell->make<Panel>("Highlight");
        // The highlight reaches 6 units past the cell on each side. Two neighbours take 12 of the
        // 13 units in the gap, so GAP must not shrink below that.
        high->set_bounds(-6, -6, CELL + 12, CELL + 12);
        high->set_box("panel", FlatBox().no_fill().border(6, HIGHLIGHT).radius(14));
        high->set_mouse_filter(MouseFilter::Ignore);
        auto* preview = cell->make<Picture>("Preview");
        preview->set_bounds(14, 10, CELL - 28, CELL - 64);
        preview->set_mouse_filter(MouseFilter::Ignore);
        // The helper centres its text, so the number is moved to the left here. Both captions of a
        // cell start empty.
        label(cell, "Num", "", 6, 6, 40, 30, 20)->halign = HAlign::Left;
        label(cell, "SpeedLabel", "", 6, CELL - 50, CELL - 70, 44, 22);
        button(cell, "ChangeSpeed", "Speed", CELL - 66, CELL - 52, 60, 46, 16);
    }
}

void build_save_popup(Control& editor) {
    auto* popup = editor.make<Panel>("SavePopup");
    popup->set_bounds(40, 150, 800, 520);
    popup->set_box("panel", UIStyle::page_box());
    label(popup, "Title", "Save pose", 0, 20, 800, 60, 36);
    auto* name = popup->make<LineEdit>("NameInput");
    name->set_bounds(40, 100, 720, 80);
    name->placeholder = "Name (optional)";
    name->set_font_size(30);
    float x = 40;
    // The buttons are named after PoseFrames::CATEGORIES, for example "CatIdle". The fifth ends at
    // 40 + 4 * 146 + 136 = 760, which leaves the same margin of 40 as on the left; a sixth
    // category would run out of the popup.
    for (std::string_view c : PoseFrames::CATEGORIES) {
        button(popup, "Cat" + std::string(c), std::string(c), x, 220, 136, 80, 26);
        x += 146;
    }
    button(popup, "SaveClose", "Cancel", 120, 380, 260, 96);
    button(popup, "SaveConfirm", "Save", 420, 380, 260, 96);
}

void build_reset_confirm(Control& editor) {
    auto* confirm = editor.make<Panel>("ResetConfirm");
    confirm->set_bounds(140, 250, 600, 300);
    confirm->set_box("panel", UIStyle::page_box());
    label(confirm, "Question", "Delete this frame?", 20, 40, 560, 100, 32);
    button(confirm, "ResetYes", "Yes", 80, 180, 200, 90);
    button(confirm, "ResetNo", "No", 320, 180, 200, 90);
}

// This popup fills the whole editor rectangle, so the diagram has room down to y = 710 and the
// close button sits just below it.
void build_limb_popup(Control& editor) {
    auto* popup = editor.make<Panel>("LimbPopup");
    popup->set_bounds(0, 0, PoseEditorLayout::WIDTH, PoseEditorLayout::HEIGHT);
    popup->set_box("panel", UIStyle::page_box());
    auto* diagram = popup->make<Control>("LimbDiagram");
    diagram->set_bounds(20, 20, 840, 690);
    button(popup, "LimbClose", "Close", 320, 722, 240, 84);
}

}  // namespace

void PoseEditorLayout::build(PoseEditor& editor, bool studio) {
    editor.set_bounds(1000, 232, WIDTH, HEIGHT);
    // The editor's own rectangle ignores the mouse; stopping stray presses is left to the
    // backdrop, which is 10 units larger on every side.
    editor.set_mouse_filter(MouseFilter::Ignore);
    // The editor stands where the card grid's controls are: its backdrop covers them and
    // takes the presses that miss its own buttons.
    auto* backdrop = editor.make<Panel>("Backdrop");
    backdrop->set_bounds(-10, -10, WIDTH + 20, HEIGHT + 20);
    backdrop->set_box("panel", UIStyle::page_box());
    backdrop->set_mouse_filter(MouseFilter::Stop);
    captioned(&editor, "SelectLimb", "SELECT LIMB", 20, 12, 420, 84);
    Button* drag = captioned(&editor, "DragToggle", "DRAG: OFF", 460, 12, 400, 84);
    // In toggle mode the button keeps its pressed state between clicks. The caption is separate
    // text and has to be rewritten when the state changes.
    drag->toggle_mode = true;

    // The move pad: eight directions around the reset button.
    const char* pad[3][3] = {{"MoveUpLeft", "MoveUp", "MoveUpRight"},
                             {"MoveLeft", studio ? "Middle" : "MoveCenter", "MoveRight"},
                             {"MoveDownLeft", "MoveDown", "MoveDownRight"}};
    // The captions share their row and column with the names in `pad`, so both tables must be
    // changed together. The middle cell holds a word instead of an arrow and gets the smaller
    // font.
    const char* arrows[3][3] = {{"\\", "^", "/"}, {"<", "Reset", ">"}, {"/", "v", "\\"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            button(&editor, pad[r][c], arrows[r][c], 20 + c * 104, 108 + r * 104, 96, 96,
                   r == 1 && c == 1 ? 22 : 34);

    // The step of 5 in both turn captions is plain text and does not follow PoseFrames::ROT_STEP.
    button(&editor, "RotateLeft", "Turn -5", 350, 108, 170, 96);
    auto* angle = editor.make<Panel>("AngleBox");
    angle->set_bounds(530, 108, 160, 96);
    angle->set_mouse_filter(MouseFilter::Ignore);
    label(angle, "AngleValue", "0", 0, 0, 160, 96, 34);
    button(&editor, "RotateRight", "Turn +5", 700, 108, 160, 96);
    button(&editor, "FlipH", "Flip across", 350, 216, 250, 96);
    button(&editor, "FlipV", "Flip over", 610, 216, 250, 96);
    button(&editor, "LayerBtn", "Limb layers", 350, 324, 510, 96);

    button(&editor, "FramePrev", "<", 20, 432, 96, 56);
    auto* bar = editor.make<Control>("FrameBar");
    bar->set_bounds(126, 432, 628, 56);
    bar->set_mouse_filter(MouseFilter::Ignore);
    // The starting text equals what PoseFrames::frame_count_label gives for an empty strip.
    label(bar, "FrameCountLabel", "FRAME 1/?", 0, 0, 628, 56, 30);
    button(&editor, "FrameNext", ">", 764, 432, 96, 56);
    build_cells(editor);

    // The cells end at y = 700, so this row starts 16 below them and ends at 808, within the
    // height of 820.
    const float y = 716;
    button(&editor, "AddFrameBtn", "Add frame", 20, y, 200, 92);
    button(&editor, "PlayBtn", "Play", 230, y, 200, 92);
    button(&editor, "ResetBtn", "Delete frame", 440, y, 200, 92, 24);
    button(&editor, "SaveBtn", "Save", 650, y, 210, 92);
    // "Back" spans y = -100 to -16, above the editor's rectangle and clear of the backdrop, whose
    // top edge is at -10.
    if (studio) button(&editor, "Back", "Back", 20, -100, 200, 84);

    build_save_popup(editor);
    build_reset_confirm(editor);
    build_limb_popup(editor);
}

}  // namespace pt
