/*
 * Drives the UI controls as a user would, with taps, drags and keys sent through a shared fixture,
 * and checks their values, signals and rectangles. A test adds controls, connects counters or
 * lists to their signals, runs a frame and then sends input or reads the layout. Much of what is
 * checked is the split between changes made by the user, which emit signals, and changes made by
 * the program, several of which must stay silent. Expected positions follow from a screen of 1920
 * by 1080.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/fake_clipboard.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/popup_panel.hpp"
#include "engine/ui/range.hpp"
#include "engine/ui/spin_box.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace pt {
namespace {

using ControlsTest = testing::UiFixture;

// ---- fields -------------------------------------------------------------------------------

TEST_F(ControlsTest, TypingChangesTheFieldPerKeystrokeAndEnterSubmits) {
    auto* f = add<LineEdit>("Name");
    f->set_bounds(0, 0, 400, 80);
    std::vector<std::string> changes, submits;
    f->text_changed.connect([&](std::string t) { changes.push_back(t); });
    f->text_submitted.connect([&](std::string t) { submits.push_back(t); });
    frame();
    tap({10, 10});
    for (const char* c : {"a", "b", "c"}) type_text(c);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    // Backspace reports the shortened text like any other edit. Enter adds nothing to this list,
    // because it submits and leaves the text alone.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc", "ab"}));
    EXPECT_EQ(submits, (std::vector<std::string>{"ab"}));
}

TEST_F(ControlsTest, MaxLengthCountsCharactersNotBytes) {
    LineEdit f;
    f.max_length = 3;
    // "éé😀" is 2 + 2 + 4 = 8 bytes but three characters, so a limit counted in bytes would cut it
    // short or split a character.
    const struct {
        std::string typed, want;
    } cases[] = {{"abcd", "abc"}, {"éé😀x", "éé😀"}, {"😀😀😀😀", "😀😀😀"}};
    for (const auto& c : cases) {
        f.set_text("");
        f.insert_text(c.typed);
        EXPECT_EQ(f.text(), c.want) << c.typed;
    }
    f.set_text("héllo😀");  // set from the program: cut the same way
    EXPECT_EQ(f.text(), "hél");
}

TEST_F(ControlsTest, CaretEditsRemoveWholeCharacters) {
    auto* f = add<LineEdit>("F");
    f->set_bounds(0, 0, 400, 80);
    frame();
    f->grab_focus();
    f->insert_text("a😀é");
    // Inserting left the caret at the end, after é. One step left puts it between the emoji and é.
    key(SDLK_LEFT);
    key(SDLK_BACKSPACE);  // the emoji before the caret goes as one
    EXPECT_EQ(f->text(), "aé");
    EXPECT_EQ(f->caret(), 1u);
    // The caret stands after "a", so Delete takes the é to its right while Backspace took the
    // character to its left.
    key(SDLK_DELETE);
    EXPECT_EQ(f->text(), "a");
}

TEST_F(ControlsTest, ClearButtonEmptiesTheFieldAndPasteInsertsAtTheCaret) {
    auto* f = add<LineEdit>("F", "hello");
    f->set_bounds(0, 0, 400, 80);
    f->clear_button = true;
    FakeClipboard clip;
    clip.set_text("XY");
    f->clipboard = &clip;
    int changes = 0;
    f->text_changed.connect([&](std::string) { ++changes; });
    frame();
    f->grab_focus();
    f->set_caret(2);
    key(SDLK_v, KMOD_LCTRL);
    // The caret was at 2, so the pasted text lands between "he" and "llo".
    EXPECT_EQ(f->text(), "heXYllo");
    const RectF r = f->clear_button_rect();
    // clear_button_rect is in the field's own coordinates and tap wants screen coordinates, hence
    // the conversion of the rectangle's centre.
    tap(f->local_to_screen(r.position + r.size * 0.5f));
    EXPECT_EQ(f->text(), "");
    // One change for the whole paste, not one per character, and one for the clearing.
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, TabWalksTheFieldsInTreeOrderSkippingHiddenOnes) {
    auto* a = add<LineEdit>("A");
    auto* hidden = add<LineEdit>("Hidden");
    hidden->hide();
    auto* b = add<TextEdit>("B");
    add<Button>("NotAField", "x");  // buttons take the focus on a click only
    frame();
    // Nothing has the focus yet, so Tab takes the first field in the tree.
    key(SDLK_TAB);
    EXPECT_TRUE(a->has_focus());
    key(SDLK_TAB);
    EXPECT_TRUE(b->has_focus());
    // B is the last field, so Tab wraps round to A, and Shift+Tab from A wraps back to B.
    key(SDLK_TAB);
    EXPECT_TRUE(a->has_focus());
    key(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_TRUE(b->has_focus());
}

TEST_F(ControlsTest, MultiLineFieldTakesEnterAsALineBreak) {
    auto* t = add<TextEdit>("Story");
    t->set_bounds(0, 0, 500, 300);
    int changes = 0;
    t->text_changed.connect([&](std::string) { ++changes; });
    frame();
    tap({20, 20});
    type_text("one");
    key(SDLK_RETURN);
    type_text("two");
    EXPECT_EQ(t->text(), "one\ntwo");
    // Line and column count from 0: second line, after its third character.
    EXPECT_EQ(t->caret_line_column(), (std::pair<std::size_t, std::size_t>{1, 3}));
    key(SDLK_UP);
    EXPECT_EQ(t->caret_line_column(), (std::pair<std::size_t, std::size_t>{0, 3}));
    // Each type_text call inserts its text in one go, so "one", the line break and "two" make
    // three changes. Moving the caret makes none.
    EXPECT_EQ(changes, 3);
}

TEST_F(ControlsTest, SpinBoxParsesClampsAndSteps) {
    auto* s = add<SpinBox>("Strength");
    s->set_bounds(0, 0, 300, 70);
    s->set_range(1, 999, 1);
    s->set_value(5);
    std::vector<double> seen;
    // Connected after the starting value is set, so the 5 is not in the list.
    s->value_changed.connect([&](double v) { seen.push_back(v); });
    frame();
    s->line_edit()->set_text("5000");
    // Emitting the signal stands in for Enter, so the test needs no focus or key events.
    s->line_edit()->text_submitted.emit("5000");
    EXPECT_EQ(s->value(), 999);
    EXPECT_EQ(s->line_edit()->text(), "999");
    s->line_edit()->text_submitted.emit("abc");  // not a number: unchanged
    EXPECT_EQ(s->value(), 999);
    s->down_button()->pressed.emit();
    // 5000 is clamped to 999 and reported once, the text that is no number reports nothing, and
    // the down button takes off one step of 1.
    EXPECT_EQ(seen, (std::vector<double>{999, 998}));
}

// ---- ranges ------------------------------------------------------------------------------

TEST_F(ControlsTest, SliderSetsSilentlyFromTheProgramAndReportsEveryDragStep) {
    auto* s = add<Slider>("Hue");
    // Half a grabber, 16 units, is kept free at each end, so x = 116 is the value 0 and x = 516 is
    // the value 1.
    s->set_bounds(100, 100, 432, 32);  // 400 units of travel between the grabber's halves
    int changes = 0, ends = 0;
    s->value_changed.connect([&](double) { ++changes; });
    s->drag_ended.connect([&](bool) { ++ends; });
    frame();
    s->set_value_no_signal(0.5);
    EXPECT_EQ(changes, 0);
    press({116, 116});
    EXPECT_DOUBLE_EQ(s->value(), 0.0);
    move({216, 116});
    move({316, 116});
    move({900, 116});  // past the end: clamped
    release({900, 116});
    EXPECT_DOUBLE_EQ(s->value(), 1.0);
    // The press moves the value from 0.5 to 0, then 216 and 316 lie at a quarter and a half of the
    // travel, and 900 clamps to 1. The release is at the same place and adds no fifth change.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(ends, 1);
}

TEST_F(ControlsTest, RangeSnapsToItsStepAndRejectsNonFiniteValues) {
    Range r;
    r.set_range(0, 10, 0.5);
    r.set_value(3.3);
    // 3.3 / 0.5 = 6.6 steps, rounded to 7, gives 3.5.
    EXPECT_DOUBLE_EQ(r.value(), 3.5);
    r.set_value(std::numeric_limits<double>::quiet_NaN());
    // NaN does not keep the earlier 3.5; the value goes to the low end of the range.
    EXPECT_DOUBLE_EQ(r.value(), 0);
    r.set_value(99);
    EXPECT_DOUBLE_EQ(r.value(), 10);
}

// ---- buttons -----------------------------------------------------------------------------

TEST_F(ControlsTest, ToggleAndCheckBoxFlipAndReportTheirState) {
    auto* t = add<Button>("Drag Toggle", "Drag");
    t->toggle_mode = true;
    t->set_bounds(0, 0, 200, 80);
    auto* c = add<CheckBox>("Check", "Music");
    c->set_bounds(0, 200, 300, 60);
    std::vector<bool> states;
    t->toggled.connect([&](bool on) { states.push_back(on); });
    c->toggled.connect([&](bool on) { states.push_back(on); });
    frame();
    tap({10, 10});
    tap({10, 10});
    tap({10, 210});
    // The second argument suppresses the signal, so the state changes but the list stays at three
    // entries.
    t->set_pressed(true, true);  // silent
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(t->is_pressed());
}

TEST_F(ControlsTest, TouchTargetTakesTapsWithinItsHitMargin) {
    auto* b = add<PictureButton>("Target");
    b->set_bounds(100, 100, 100, 60);
    // The margin widens the touch area by 20 on the left and right, so on the left it begins at x
    // = 80: 85 is inside and 75 is not.
    b->hit_margin = {20, 10};
    int presses = 0;
    b->pressed.connect([&] { ++presses; });
    frame();
    tap({85, 120});  // 15 left of the edge
    tap({75, 120});  // 25 left
    EXPECT_EQ(presses, 1);
}

TEST_F(ControlsTest, DisabledButtonSwallowsPressesWithoutFiring) {
    auto* b = add<Button>("B", "x");
    b->set_bounds(0, 0, 100, 100);
    b->set_disabled(true);
    int presses = 0, unhandled = 0;
    b->pressed.connect([&] { ++presses; });
    // This signal reports input that no control took. A count of zero shows that the disabled
    // button still consumes the press, so it does not fall through to whatever lies behind.
    ui.unhandled.connect([&](InputEvent& e) {
        if (e.is_press()) ++unhandled;
    });
    frame();
    tap({50, 50});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(unhandled, 0);
}

// ---- containers and pictures ------------------------------------------------------------

TEST_F(ControlsTest, BoxSharesExtraRoomAmongExpandingChildren) {
    auto* row = add<HBox>("Row");
    row->separation = 10;
    row->set_bounds(0, 0, 500, 50);
    auto* a = row->make<Control>("A");
    a->set_min_size({100, 20});
    auto* b = row->make<Control>("B");
    b->set_min_size({50, 20});
    b->h_flags.expand = true;
    auto* c = row->make<Control>("C");
    c->set_min_size({100, 20});
    // With fill off the child keeps its minimum height of 20 where its neighbours are stretched to
    // 50. Centred, it starts at (50 - 20) / 2 = 15.
    c->v_flags.fill = false;
    c->v_flags.align = SizeFlags::Align::Center;
    frame();
    // The children need 100 + 50 + 100 and the two gaps 20, which leaves 230 of the 500. Only B
    // expands, so it gets all of it and becomes 280 wide, pushing C to 110 + 280 + 10 = 400.
    EXPECT_EQ(a->rect(), RectF(0, 0, 100, 50));
    EXPECT_EQ(b->rect(), RectF(110, 0, 280, 50));
    EXPECT_EQ(c->rect(), RectF(400, 15, 100, 20));
}

TEST_F(ControlsTest, GridPlacesCellsInRowsOfItsColumns) {
    auto* g = add<GridContainer>("Grid", 5);
    g->h_separation = 4;
    g->v_separation = 6;
    std::vector<Control*> cells;
    for (int i = 0; i < 20; ++i) {
        cells.push_back(g->make<Control>("Slot_" + std::to_string(i)));
        cells.back()->set_min_size({40, 30});
    }
    frame();
    EXPECT_EQ(g->combined_min_size(), Vector2(5 * 40 + 4 * 4, 4 * 30 + 3 * 6));
    // Index 7 in five columns is row 1, column 2. The pitch is cell plus gap, 44 by 36, so the
    // cell starts at (88, 36).
    EXPECT_EQ(cells[7]->rect().position, Vector2(2 * 44, 1 * 36));
    EXPECT_EQ(cells[19]->rect().position, Vector2(4 * 44, 3 * 36));
}

TEST_F(ControlsTest, AnchorsFollowTheParentAndMarginsInset) {
    auto* parent = add<MarginContainer>("M");
    parent->set_margins(10, 20, 30, 40);
    parent->set_bounds(0, 0, 400, 300);
    auto* child = parent->make<Control>("C");
    auto* corner = add<Control>("Corner");
    corner->set_preset(LayoutPreset::BottomRight);
    // Offsets are left, top, right and bottom, measured from the anchor. In the bottom right
    // corner of a 1920 by 1080 parent the left edge is 1920 - 100 = 1820 and the top is 1080 - 50
    // = 1030.
    corner->set_offsets(-100, -50, 0, 0);
    frame();
    // Margins go left, top, right, bottom: the width is 400 - 10 - 30 = 360 and the height 300 -
    // 20 - 40 = 240.
    EXPECT_EQ(child->rect(), RectF(10, 20, 360, 240));
    EXPECT_EQ(corner->rect(), RectF(1820, 1030, 100, 50));
}

TEST(Picture, StretchModesPlaceAndCutTheTexture) {
    const Vector2 tex{200, 100}, box{100, 100};
    const struct {
        StretchMode mode;
        RectF dst, src;
    } cases[] = {
        {StretchMode::Scale, {0, 0, 100, 100}, {0, 0, 200, 100}},
        {StretchMode::KeepAspectCentered, {0, 25, 100, 50}, {0, 0, 200, 100}},
        {StretchMode::KeepAspectCovered, {0, 0, 100, 100}, {50, 0, 100, 100}},
        {StretchMode::KeepCentered, {-50, 0, 200, 100}, {0, 0, 200, 100}},
        {StretchMode::Tile, {0, 0, 100, 100}, {0, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        RectF dst, src;
        // For a 200 by 100 texture in a square box of 100, keeping the aspect scales by 0.5 and
        // centres a strip 50 high at y = 25. Covering scales by 1 and cuts 50 texels from each
        // side of the source. KeepCentered does not scale, so the target sticks out of the box by
        // 50 on both sides.
        stretch_rects(c.mode, tex, box, dst, src);
        EXPECT_EQ(dst, c.dst) << int(c.mode);
        EXPECT_EQ(src, c.src) << int(c.mode);
    }
}

// ---- drop-down ---------------------------------------------------------------------------

class DropDownTest : public testing::UiFixture {
protected:
    void SetUp() override {
        dd = add<DropDown>("TypeDrop");
        dd->set_bounds(100, 100, 400, 70);
        // Each emission is stored as "index:text", so an empty list proves that a change made by
        // the program was silent.
        dd->item_selected.connect(
            [this](int i, std::string t) { emitted.push_back(std::to_string(i) + ":" + t); });
        frame();
    }
    DropDown* dd = nullptr;
    std::vector<std::string> emitted;
};

TEST_F(DropDownTest, EmptyListChoosesNothing) {
    dd->set_items({});
    EXPECT_EQ(dd->selected(), -1);
    EXPECT_EQ(dd->get_selected_text(), "");
    EXPECT_EQ(dd->header_label()->text(), "");
}

TEST_F(DropDownTest, KeptSelectionPastTheEndTakesTheLastRowSilently) {
    dd->set_items({"a", "b", "c", "d", "e", "f"});
    dd->select(5);
    // The second argument keeps the selected index. 5 is past the end of three rows, so it falls
    // back to 2.
    dd->set_items({"x", "y", "z"}, true);
    EXPECT_EQ(dd->selected(), 2);
    EXPECT_EQ(dd->header_label()->text(), "z");
    dd->select_text("nope");  // unknown text keeps the choice
    EXPECT_EQ(dd->selected(), 2);
    dd->select_text("y");
    EXPECT_EQ(dd->selected(), 1);
    EXPECT_TRUE(emitted.empty());
}

TEST_F(DropDownTest, OnlyATapOnARowEmitsAndClosesTheList) {
    dd->set_items({"Shirt", "Pants", "Hat"});
    tap({300, 135});  // the header opens the list
    ASSERT_TRUE(dd->is_open());
    // The rows need a layout pass before their screen positions can be used for a tap.
    frame();
    Control* row = dd->rows()[1];
    tap(row->local_to_screen(row->size() * 0.5f));
    EXPECT_EQ(emitted, (std::vector<std::string>{"1:Pants"}));
    EXPECT_FALSE(dd->is_open());
    EXPECT_EQ(dd->get_selected_text(), "Pants");
}

TEST_F(DropDownTest, OutsidePressClosesAndStillReachesTheControlBeneath) {
    auto* other = add<Button>("Other", "o");
    other->set_bounds(1200, 600, 200, 100);
    int presses = 0;
    other->pressed.connect([&] { ++presses; });
    dd->set_items({"a", "b"});
    frame();
    tap({300, 135});
    ASSERT_TRUE(dd->is_open());
    tap({1300, 650});
    EXPECT_FALSE(dd->is_open());
    // The same press closes the list and fires the button; the list must not swallow it.
    EXPECT_EQ(presses, 1);
    // The header closes an open list through its own toggle.
    tap({300, 135});
    tap({300, 135});
    // If the press counted as an outside press first, the list would close and the header's toggle
    // would then open it again.
    EXPECT_FALSE(dd->is_open());
}

TEST_F(DropDownTest, ListIsCappedInHeightAndScrollsWithTheChoiceHighlighted) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("Row " + std::to_string(i));
    dd->set_items(many);
    dd->select(30);
    dd->open();
    frame();
    EXPECT_LE(dd->list_panel()->size().y, 560.0f);
    // Forty rows do not fit under the height cap, so opening the list must scroll to bring row 30
    // into view.
    EXPECT_GT(dd->list_scroll()->scroll().y, 0.0f);
    EXPECT_EQ(dd->highlighted(), 30);
}

TEST_F(DropDownTest, RowsThatAreNotButtonsCannotBeChosen) {
    // A custom factory makes each row and hands over its ownership. The drop-down writes the
    // item's text into the child named "Label", but a plain Control cannot be pressed like a
    // button, so tapping it selects nothing.
    dd->row_factory = [] {
        auto row = std::make_unique<Control>();
        row->set_min_size({300, 50});
        row->make<Label>("Label");
        return row;
    };
    dd->set_items({"a", "b"});
    dd->open();
    frame();
    Control* row = dd->rows()[1];
    EXPECT_EQ(dynamic_cast<Label*>(row->find_child("Label"))->text(), "b");
    tap(row->local_to_screen({10, 10}));
    EXPECT_TRUE(emitted.empty());
}

// ---- pop-ups -----------------------------------------------------------------------------

TEST_F(ControlsTest, PopupClosesOnTheDimButNotOnTheOpeningPressOrItsPanel) {
    auto* opener = add<Button>("Open", "open");
    opener->set_bounds(0, 0, 200, 80);
    // The pop-up opens while the pointer is still down, so the rest of that tap arrives with the
    // pop-up already open. That release must not count as a tap on the dim.
    opener->action_on_press = true;
    auto* pop = add<PopupPanel>("DeleteConfirm");
    pop->panel()->set_min_size({600, 400});
    opener->pressed.connect([&] { pop->open(); });
    int closed = 0;
    pop->closed.connect([&] { ++closed; });
    frame();
    tap({50, 40});  // opens on the press; its release lands on the dim
    EXPECT_TRUE(pop->is_open());
    frame();
    // The 600 by 400 panel is centred on the screen, so its middle is at (960, 540).
    tap({960, 540});  // on the panel
    EXPECT_TRUE(pop->is_open());
    tap({50, 40});  // on the dim, over the opener
    // Had the press also reached the opener beneath, the pop-up would have opened again.
    EXPECT_FALSE(pop->is_open());
    EXPECT_EQ(closed, 1);
}

TEST_F(ControlsTest, CancelClosesTheTopmostPopupOnly) {
    auto* a = add<PopupPanel>("A");
    auto* b = add<PopupPanel>("B");
    a->open();
    b->open();
    InputEvent cancel;
    cancel.type = InputType::Action;
    cancel.action = Action::Cancel;
    // Both pop-ups are open and B was opened last. One event may close only one pop-up, so A needs
    // a second.
    ui.dispatch(cancel);
    EXPECT_TRUE(a->is_open());
    EXPECT_FALSE(b->is_open());
    ui.dispatch(cancel);
    EXPECT_FALSE(a->is_open());
}

TEST_F(ControlsTest, DraggablePopupFollowsThePointerInsideTheScreen) {
    auto* pop = add<PopupPanel>("ColourMenu");
    pop->draggable = true;
    pop->dim = Color::transparent();
    pop->panel()->set_min_size({400, 300});
    auto* btn = pop->panel()->make<Button>("Close", "x");
    btn->h_flags.fill = btn->v_flags.fill = false;  // a small button in the corner
    pop->open();
    frame();
    const RectF start = pop->panel()->rect();
    // Centred: (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
    EXPECT_EQ(start.position, Vector2(760, 390));
    drag({1100, 650}, {1200, 700});  // on the panel's background
    // The panel moves by the pointer's travel, +100 and +50, and does not jump its corner to the
    // pointer.
    EXPECT_EQ(pop->panel()->rect().position, Vector2(860, 440));
    drag({1100, 650}, {-500, -500});
    // The travel of -1600 and -1150 would carry the panel off the screen, so its position stops at
    // 0 on both axes.
    EXPECT_EQ(pop->panel()->rect().position, Vector2(0, 0));
    const Vector2 on_button = btn->local_to_screen(btn->size() * 0.5f);
    drag(on_button, on_button + Vector2{200, 200});  // a press on its own button: no drag
    EXPECT_EQ(pop->panel()->rect().position, Vector2(0, 0));
}

}  // namespace
}  // namespace pt
