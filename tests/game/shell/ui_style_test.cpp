/*
 * Checks the shared styling helpers on real controls: the layout of delete popups, the
 * current-choice mark in drop-downs and the look of text fields. The popup tests give UIStyle a
 * screen fit with a 2340 x 1080 screen and a pad of 210, then compare exact positions after one
 * conform call. The drop-down tests wire the mark, open the list and move the pointer to see where
 * the highlight goes. Several checks call a helper twice, because wiring or styling the same
 * control again must change nothing.
 */
#include "game/shell/ui_style.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/shell/screen_fit.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

class DeletePopupTest : public testing::UiFixture {
protected:
    DeletePopupTest() : fit(tree, {[] { return Vector2(2340, 1080); }, {}, {}}) {
        // UIStyle keeps this pointer beyond the call, so it must be cleared before fit goes away.
        UIStyle::use_services(&fit, nullptr);
        fit.pad = {210, 0};
    }
    // The body of a destructor runs before the members are destroyed, so UIStyle lets go of fit
    // while it still exists.
    ~DeletePopupTest() override { UIStyle::use_services(nullptr, nullptr); }

    // Starts with bounds that are far too small, so a part that the conform call skips fails its
    // check. DeleteYes sits inside the box and DeleteNo beside it, which makes the helper deal
    // with two different parents.
    Control* popup(const std::string& name) {
        auto* p = add<Control>(name);
        p->set_bounds(0, 0, 1920, 1080);
        p->make<ColorRect>("Dark")->set_bounds(0, 0, 10, 10);
        auto* box = p->make<Picture>("Box");
        box->set_bounds(5, 5, 10, 10);
        box->make<PictureButton>("DeleteYes");
        p->make<Button>("DeleteNo");
        return p;
    }
    // Global positions let a button inside the box be compared with one outside it.
    static Vector2 at(Node* n) { return dynamic_cast<Control*>(n)->global_rect().position; }
    static Vector2 size(Node* n) { return dynamic_cast<Control*>(n)->size(); }

    ScreenFit fit;
};

TEST_F(DeletePopupTest, RightHandPopupFollowsThePanelAndCentredOneCoversTheScreen) {
    Control* right = popup("DeleteBoxPopup");
    UIStyle::conform_delete_popup(right);
    EXPECT_EQ(at(right->get_node("Box")), Vector2(1038, 352));
    EXPECT_EQ(size(right->get_node("Box")), UIStyle::DELETE_BOX_SIZE);
    EXPECT_EQ(at(right->get_node("Dark")), Vector2(916, -11));
    EXPECT_EQ(size(right->get_node("Dark")), Vector2(1438, 1096));
    EXPECT_EQ(dynamic_cast<ColorRect*>(right->get_node("Dark"))->color, UIStyle::DELETE_DARK_FILL);
    // Both buttons end up at y = 601 although their parents differ; inside the box this one is at
    // (1092 - 1038, 601 - 352) = (54, 249).
    EXPECT_EQ(at(right->get_node("Box/DeleteYes")), Vector2(1092, 601));
    EXPECT_EQ(at(right->get_node("DeleteNo")), Vector2(1542.4385f, 601));
    EXPECT_EQ(size(right->get_node("DeleteNo")), UIStyle::DELETE_BUTTON_SIZE);

    Control* centred = popup("StageDeletePopup");
    UIStyle::conform_delete_popup(centred);
    EXPECT_EQ(at(centred->get_node("Box")), Vector2(468.5438f, 322));
    // The visible area starts 210 left of the root's origin, so a fill from -210 with width 2340
    // reaches both screen edges.
    EXPECT_EQ(at(centred->get_node("Dark")), Vector2(-210, 0));
    EXPECT_EQ(size(centred->get_node("Dark")), Vector2(2340, 1080));

    auto lone = std::make_unique<Control>("ResetConfirm");  // not in the tree: left alone
    auto* box = lone->make<Picture>("Box");
    box->set_bounds(1, 2, 3, 4);
    UIStyle::conform_delete_popup(lone.get());
    EXPECT_EQ(box->rect(), RectF(1, 2, 3, 4));
}

class DropDownMarkTest : public testing::UiFixture {};

TEST_F(DropDownMarkTest, HighlightFollowsTheCurrentChoice) {
    auto* drop = add<DropDown>("Tracks");
    drop->set_bounds(100, 100, 400, 60);
    drop->set_items({"a", "b", "c", "d", "e", "f"});
    int current = 3;
    int asked = 0;
    // Styling with true also wires the mark to the drop-down's own selection, which is why the
    // callback passed next is never asked.
    UIStyle::style_dropdown(drop, true);
    UIStyle::mark_current(drop, [&] {
        ++asked;
        return current;
    });  // a second wiring does nothing
    drop->select(3);
    frame();
    drop->open();
    EXPECT_EQ(drop->highlighted(), 3);
    frame();
    const auto rows = drop->rows();
    ASSERT_EQ(rows.size(), 6u);
    for (Control* r : rows) EXPECT_TRUE(dynamic_cast<DropRow*>(r)->bullet);
    // Hovering moves the highlight to row 5, and leaving the rows must bring it back to the
    // selected row 3.
    move(rows[5]->local_to_screen({10, 10}));
    EXPECT_EQ(drop->highlighted(), 5);
    move({1500, 900});
    EXPECT_EQ(drop->highlighted(), 3);
    EXPECT_EQ(asked, 0);  // the first wiring asks the drop-down itself

    drop->close();
    drop->select(-1);
    EXPECT_EQ(drop->selected(), 3);  // outside the rows: nothing changes
    // Six items make 0 to 5 the valid rows, so 9 is ignored just like -1.
    drop->select(9);
    EXPECT_EQ(drop->selected(), 3);
}

TEST_F(DropDownMarkTest, NoSelectionLeavesTheHighlightAsTheListHasIt) {
    auto* drop = add<DropDown>("Plain");
    drop->set_bounds(100, 100, 400, 60);
    drop->set_items({"a", "b"});
    // A callback that returns -1 says there is no current choice, so the mark must leave the
    // highlight alone.
    UIStyle::mark_current(drop, [] { return -1; });
    // Row 1 is set before opening to show that opening picks row 0 afresh.
    drop->set_highlight(1);
    drop->open();
    EXPECT_EQ(drop->highlighted(), 0);  // the list's own choice, row 0
    UIStyle::style_popup(drop, false);
    for (Control* r : drop->rows()) EXPECT_FALSE(dynamic_cast<DropRow*>(r)->bullet);
}

TEST_F(DropDownMarkTest, NameFieldIsStyledOnce) {
    auto* field = add<LineEdit>("Name");
    UIStyle::style_input(field);
    // Black serves as a marker: a second styling that ran in full would paint over it.
    field->set_box("field.normal", flat_box(Color::black()));
    UIStyle::style_input(field);
    EXPECT_EQ(field->box("field.normal").box.bg_color, Color::black());
    EXPECT_EQ(UIStyle::input_box(true).box.bg_color, UIStyle::FIELD_FOCUS_FILL);
    EXPECT_EQ(UIStyle::input_box().margin[0], 24);
    EXPECT_EQ(UIStyle::input_box().margin[1], 4);
}

}  // namespace
}  // namespace pt
