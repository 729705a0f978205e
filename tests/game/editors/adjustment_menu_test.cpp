/*
 * Drives the adjustment panel through a UI fixture and checks what it does to a picture, its
 * readouts and its strength field. A test first opens the panel, either for an import picture with
 * a change callback or for an item uid, directly or over the signal bus. It then works the panel
 * by emitting button signals, calling handlers or sending pointer events. The change counter and
 * the menu's snapshot counter show how each edit was reported.
 */
#include "game/editors/adjustment_menu.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/character/signal_bus.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/editors/editor_doubles.hpp"

namespace pt {
namespace {

// SetUp builds a fresh menu, panel and picture for each test, and the panel stays closed until a
// test opens it.
class AdjustmentMenuTest : public testing::UiFixture {
protected:
    void SetUp() override {
        menu = add<testing::CountingMenu>();
        // The first service is null, so there is no figure behind the panel; tests that open it
        // for an item rely on that.
        panel = tree.root()->add(AdjustmentMenu::create({nullptr, &bus}));
        picture = add<Node2D>("Layer");
        // One frame runs before the tests, some of which work out pointer positions from the
        // controls' places on the screen.
        frame();
    }
    LineEdit* strength() const {
        return dynamic_cast<LineEdit*>(panel->find_child("StrengthInput"));
    }
    Control* control(const char* name) const {
        return dynamic_cast<Control*>(panel->find_child(name));
    }
    std::string readout(const char* name) const {
        return dynamic_cast<Label*>(panel->find_child(name))->text();
    }
    // Emits the signal itself, without hit testing or a look at the disabled state, so the handler
    // runs even for a disabled button.
    void press_button(const char* name) {
        dynamic_cast<BaseButton*>(panel->find_child(name))->pressed.emit();
    }

    SignalBus bus;
    testing::CountingMenu* menu = nullptr;
    AdjustmentMenu* panel = nullptr;
    Node2D* picture = nullptr;
    int changes = 0;
};

TEST_F(AdjustmentMenuTest, BuilderMakesTheNamedNodes) {
    for (const char* name :
         {"LimitNotice", "Drag Toggle", "Rotatecircle", "RotateStick", "AngleValue",
          "StrengthInput", "Strengtharrowup", "Strengtharrowdown", "ReadoutScaleX", "ReadoutScaleY",
          "ReadoutSkewH", "ReadoutSkewV", "ReadoutPos"}) {
        EXPECT_NE(panel->find_child(name), nullptr) << name;
    }
    // AngleValue must also sit directly under AngleBox; the search by name above would accept it
    // at any depth.
    EXPECT_NE(panel->get_node("AngleBox/AngleValue"), nullptr);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(strength()->text(), "1");
}

TEST_F(AdjustmentMenuTest, ImportModeReportsEachChangeAndNeverSnapshots) {
    panel->open_for_import(picture, [this] { ++changes; });
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(readout("ReadoutScaleX"), "1.00");
    EXPECT_EQ(readout("ReadoutSkewH"), "0");
    EXPECT_EQ(readout("ReadoutPos"), "X 0    Y 0");
    // Strength multiplies the step: MoveRight goes 5 units, and ScaleUp adds 5 x 0.1, which gives
    // the 1.5 checked below.
    panel->strength_value = 5;
    press_button("MoveRight");
    EXPECT_EQ(picture->position(), (Vector2{5, 0}));
    EXPECT_EQ(readout("ReadoutPos"), "X 5    Y 0");
    press_button("RotateRight");
    press_button("ScaleUp");
    press_button("SkewVDown");
    press_button("FlipH");
    // One report for each of the five presses; Reset below counts as a change too and makes it
    // six.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(picture->scale().y, 1.5f);
    press_button("Reset");
    EXPECT_EQ(picture->position(), (Vector2{0, 0}));
    EXPECT_EQ(picture->rotation(), 0.0f);
    EXPECT_EQ(picture->scale(), (Vector2{1, 1}));
    EXPECT_EQ(picture->skew(), 0.0f);
    EXPECT_EQ(changes, 6);

    // A drag reports once, at its end; a dial release once.
    auto* toggle = dynamic_cast<BaseButton*>(panel->find_child("Drag Toggle"));
    toggle->set_pressed(true, true);
    press({100, 100});
    move({130, 90});
    move({140, 95});
    release({140, 95});
    // The picture follows the pointer one to one: from (100, 100) to (140, 95) is (40, -5). The
    // two moves in between report nothing.
    EXPECT_EQ(picture->position(), (Vector2{40, -5}));
    EXPECT_EQ(changes, 7);
    // Drag mode goes off first, so the next press is plainly meant for the dial.
    toggle->set_pressed(false, true);
    Control* dial = control("Rotatecircle");
    const Vector2 centre = dial->local_to_screen(dial->size() * 0.5f);
    // Pressing above the centre grabs the dial at angle 0, and moving to its right is a quarter
    // turn. The picture turns during the move; the report waits for the release.
    press(centre + Vector2{0, -40});
    move(centre + Vector2{40, 0});
    EXPECT_NEAR(picture->rotation(), std::numbers::pi / 2, 1e-4);
    release(centre + Vector2{40, 0});
    EXPECT_EQ(changes, 8);
    // All eight changes went through the callback and none took an undo snapshot from the menu.
    EXPECT_EQ(menu->snapshots, 0);

    // A freed picture is no target; the panel does nothing with it.
    picture->queue_free();
    // queue_free only marks the node, so the deletion has to be carried out here before the panel
    // is asked to act.
    Node::free_queued_nodes();
    panel->_apply_modification(AdjustKind::Move, {1, 0});
    EXPECT_FALSE(panel->is_active());
}

TEST_F(AdjustmentMenuTest, DragPressOnAPanelButtonPressesIt) {
    panel->open_for_import(picture, [this] { ++changes; });
    dynamic_cast<BaseButton*>(panel->find_child("Drag Toggle"))->set_pressed(true, true);
    panel->strength_value = 3;
    Control* right = control("MoveRight");
    const Vector2 at = right->local_to_screen(right->size() * 0.5f);
    // A real tap, so the press goes through hit testing while drag mode is on. The button must
    // win: one step of 3 and no drag begun.
    tap(at);
    EXPECT_EQ(picture->position(), (Vector2{3, 0}));
    EXPECT_FALSE(panel->is_dragging_item);
}

TEST_F(AdjustmentMenuTest, StrengthTypingAndLockedOpening) {
    panel->open_for_item("Hat_1");
    LineEdit* field = strength();
    // Puts the field in the state that typing leaves behind; the handler then writes the filtered
    // text and the new caret back into it.
    field->set_text("a5b");
    field->set_caret(3);
    panel->_on_strength_changed("a5b");
    EXPECT_EQ(field->text(), "5");
    EXPECT_EQ(field->caret(), 1u);
    EXPECT_EQ(panel->strength_value, 5);
    panel->_on_strength_changed("5000");
    EXPECT_EQ(panel->strength_value, 999);
    // Submitting writes the corrected value back into the field, so 0 shows as 1.
    panel->_on_strength_submitted("0");
    EXPECT_EQ(panel->strength_value, 1);
    EXPECT_EQ(field->text(), "1");
    // Text that is no finite number leaves the strength as it was.
    panel->_on_strength_submitted("1e999");
    EXPECT_EQ(panel->strength_value, 1);
    for (int i = 0; i < 3; ++i) press_button("Strengtharrowup");
    EXPECT_EQ(panel->strength_value, 4);

    // Opening over the bus does the same as a direct call. A locked piece sets the strength back
    // from 4 to 1 and disables the ways to change it.
    bus.adjustment_requested.emit("Shirt_1");
    EXPECT_EQ(panel->current_uid, "Shirt_1");
    EXPECT_EQ(panel->strength_value, 1);
    EXPECT_FALSE(field->editable);
    EXPECT_TRUE(control("Strengtharrowup")->disabled());
    EXPECT_TRUE(control("Strengtharrowdown")->disabled());
    EXPECT_TRUE(control("Drag Toggle")->disabled());
    // The emit gets past the disabled state, so the handler itself has to refuse the change.
    press_button("Strengtharrowup");
    EXPECT_EQ(panel->strength_value, 1);

    // An unlocked piece frees the controls again, but the earlier strength of 4 does not come
    // back.
    bus.adjustment_requested.emit("Hat_1");
    EXPECT_TRUE(field->editable);
    EXPECT_FALSE(control("Drag Toggle")->disabled());
    EXPECT_EQ(panel->strength_value, 1);
}

TEST_F(AdjustmentMenuTest, WithoutAFigureRecordStepsDoNothingAndCloseKeepsTheUid) {
    panel->open_for_import(picture, [] {});
    panel->open_for_item("Shirt_1");  // no figure: every step does nothing, silently
    press_button("MoveUp");
    // Shirt_1 is a locked piece, yet without a record not even the locked notice appears.
    EXPECT_EQ(panel->notice_text(), "");
    panel->_on_close_pressed();
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(panel->current_uid, "Shirt_1");  // kept over a close
}

}  // namespace
}  // namespace pt
