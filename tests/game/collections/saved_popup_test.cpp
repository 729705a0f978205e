/*
 * Drives the saved-item popup through its buttons, name field and cancel key, and checks which
 * callbacks run and in what order. The fixture builds one closed popup under a host control, and
 * the close signal and the item's callbacks all append to one shared list that the tests compare
 * as a whole. Clicks go through layout and a tap at the control's centre, so a hidden button
 * cannot be pressed by accident. The tests after the fixture's need no input: they fit and style a
 * small card grid, and turn saved records into the details the popup shows.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/collections/saved_cards.hpp"
#include "game/collections/saved_popup.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace pt {
namespace {

class SavedPopupNodeTest : public testing::UiFixture {
protected:
    SavedPopupNodeTest() {
        host = add<Control>("UI");
        host->set_preset(LayoutPreset::FullRect);
        // A second full-size child gives the popup something to be raised above when it opens.
        host->make<Control>("Sibling")->set_preset(LayoutPreset::FullRect);
        popup = host->add(SavedPopup::create());
        popup->closed.connect(popup, [this] { calls.push_back("closed"); });
        frame();
    }
    // Builds an item whose callbacks only record that they ran. The update callback is set even
    // when can_update is false, so the flag alone decides whether the button shows. The creation
    // time, 1700000000 seconds, falls on 14 November 2023 in UTC.
    SavedItemInfo info(std::string name, bool can_update = false) {
        SavedItemInfo i;
        i.title = "CUSTOM ASSET";
        i.name = std::move(name);
        i.kind = "Imported  -  Upper / Shirt";
        i.created = 1700000000;
        i.can_update = can_update;
        i.on_apply = [this] { calls.push_back("apply"); };
        i.on_update = [this] { calls.push_back("update"); };
        i.on_delete = [this] { calls.push_back("delete"); };
        // The name is recorded as received, which lets a test see whether it was trimmed.
        i.on_rename = [this](const std::string& n) { calls.push_back("rename " + n); };
        return i;
    }
    // Gives null both for a path that leads nowhere and for a node of another type. The helpers
    // that use the result unchecked rely on the popup always having that node.
    template <class T = Control>
    T* node(std::string_view path) {
        return dynamic_cast<T*>(popup->get_node(path));
    }
    // Layout runs first because the tap point is taken from the control's global rectangle. A
    // failed assertion leaves only this helper, so the calling test carries on after it.
    void click(std::string_view path) {
        ui.layout();
        auto* c = node(path);
        ASSERT_TRUE(c && c->is_visible_in_tree()) << path;
        const RectF r = c->global_rect();
        tap(r.position + r.size * 0.5f);
    }
    // Only the text changes and the test sends no submit, so a rename seen later comes from the
    // popup committing the field itself.
    void type_name(const std::string& text) { node<LineEdit>("Panel/NameEdit")->set_text(text); }
    // Goes through the normal input dispatch, so the popup has to pick up the cancel action by
    // itself.
    void escape() {
        InputEvent e;
        e.type = InputType::Key;
        e.action = Action::Cancel;
        ui.dispatch(e);
    }
    // Visibility is asked of the whole tree, so a question inside a closed popup counts as not
    // showing.
    bool question_shows() { return node("Confirm")->is_visible_in_tree(); }

    Control* host = nullptr;
    SavedPopup* popup = nullptr;
    // Nothing clears this list between steps, so an expectation late in a test also names the
    // calls made earlier in it.
    std::vector<std::string> calls;
};

TEST_F(SavedPopupNodeTest, OpensOnTopWithItsTextsAndOwnTitle) {
    EXPECT_FALSE(popup->visible());
    auto* title = node<Label>("Panel/TitleLabel");
    ASSERT_NE(title, nullptr);
    // Offsets 0 to 3 serve as left, top, right and bottom, so the differences below are the
    // title's width and height.
    EXPECT_FLOAT_EQ(title->offset(0), 20.0f);
    EXPECT_FLOAT_EQ(title->offset(2) - title->offset(0), 1040.0f);
    EXPECT_FLOAT_EQ(title->offset(3) - title->offset(1), 114.0f);
    EXPECT_EQ(title->font_size(), SavedPopup::TITLE_SIZE);
    EXPECT_EQ(title->outline, SavedPopup::TITLE_OUTLINE_SIZE);

    // The popup is moved to the bottom of the order first. Without this it would already be the
    // last child, and the check that opening raises it would prove nothing.
    host->move_child(popup, 0);
    popup->open(info("Coat"));
    EXPECT_TRUE(popup->is_open());
    EXPECT_EQ(host->child(host->child_count() - 1), popup);
    EXPECT_EQ(title->text(), "CUSTOM ASSET");
    EXPECT_EQ(node<LineEdit>("Panel/NameEdit")->text(), "Coat");
    EXPECT_EQ(node<Label>("Panel/KindLabel")->text(), "Imported  -  Upper / Shirt");
    EXPECT_EQ(node<Label>("Panel/CreatedLabel")->text(), "Made 14 Nov 2023");
    EXPECT_FALSE(question_shows());
}

TEST_F(SavedPopupNodeTest, DeleteTakesUpdatesPlaceWhenUpdateIsHidden) {
    auto* del = node("Panel/DeleteBtn");
    auto* upd = node("Panel/UpdateBtn");
    // The resting place must be read before the first open, because opening an item without update
    // moves the button.
    const float home = del->offset(1);
    const float height = del->offset(3) - del->offset(1);
    popup->open(info("A", false));
    EXPECT_FALSE(upd->visible());
    EXPECT_FLOAT_EQ(del->offset(1), upd->offset(1));
    // The height is compared as well, since moving the top edge alone would stretch or squash the
    // button.
    EXPECT_FLOAT_EQ(del->offset(3) - del->offset(1), height);
    popup->close();
    popup->open(info("A", true));
    EXPECT_TRUE(upd->visible());
    // Opening an item that can be updated has to undo the earlier move, because the same button is
    // reused for each item.
    EXPECT_FLOAT_EQ(del->offset(1), home);
}

TEST_F(SavedPopupNodeTest, RenameIsCommittedBeforeTheConfirmedDelete) {
    popup->open(info("Coat"));
    type_name("  New coat ");
    click("Panel/DeleteBtn");
    ASSERT_TRUE(question_shows());
    // The delete question is the shared box the popup makes, not the update question.
    EXPECT_TRUE(node("Confirm/Box")->is_visible_in_tree());
    // Two boxes share the Confirm node, one for deleting and one for updating, and just one of
    // them may show at a time.
    EXPECT_FALSE(node("Confirm/ConfirmBox")->is_visible_in_tree());
    // The whole popup is dimmed behind the question.
    ui.layout();
    EXPECT_EQ(node("Confirm/ConfirmDim")->global_rect(), host->global_rect());
    click("Confirm/Box/DeleteYes");
    // The order matters: the trimmed new name is handed over first, then the popup closes, and
    // only then is the item deleted. The spaces around "New coat" are gone by the time the
    // callback gets it.
    EXPECT_EQ(calls, (std::vector<std::string>{"rename New coat", "closed", "delete"}));
    EXPECT_FALSE(popup->visible());
}

TEST_F(SavedPopupNodeTest, EscapeTakesTheQuestionAwayThenCloses) {
    popup->open(info("Coat", true));
    click("Panel/UpdateBtn");
    ASSERT_TRUE(question_shows());
    // The item made by info() sets no notice of its own, so the default text is expected here.
    EXPECT_EQ(node<Label>("Confirm/ConfirmBox/ConfirmText")->text(), DEFAULT_UPDATE_NOTICE);
    escape();
    EXPECT_FALSE(question_shows());
    EXPECT_TRUE(popup->is_open());
    // The first cancel dismisses the question only, so neither the update nor a close may be in
    // the list yet.
    EXPECT_TRUE(calls.empty());
    escape();
    EXPECT_FALSE(popup->visible());
    // The name was left as "Coat", so closing sends no rename.
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
    // No on a question keeps the popup open; closing twice with one name renames once.
    popup->open(info("Hat", true));
    click("Panel/UpdateBtn");
    click("Confirm/ConfirmBox/ConfirmNo");
    EXPECT_TRUE(popup->is_open());
    type_name("Cap");
    click("Panel/CloseBtn");
    // The popup is already closed here, so this call must add neither a second "closed" nor a
    // second rename. The first "closed" in the list below is from the earlier half of the test.
    popup->close();
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "rename Cap", "closed"}));
}

TEST_F(SavedPopupNodeTest, ApplyClosesFirstSoTheCallbackMayReopen) {
    SavedItemInfo first = info("First");
    // This callback hands the popup a new item while the first item's callback is still running.
    // If the popup closed after calling it instead of before, the second item would vanish as soon
    // as it was shown.
    first.on_apply = [this] {
        calls.push_back("apply");
        popup->open(info("Second"));
    };
    popup->open(std::move(first));
    click("Panel/ApplyBtn");
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "apply"}));
    EXPECT_TRUE(popup->is_open());
    EXPECT_EQ(node<LineEdit>("Panel/NameEdit")->text(), "Second");
}

TEST_F(SavedPopupNodeTest, SubmittingTheNameCommitsItOnce) {
    popup->open(info("Coat"));
    auto* field = node<LineEdit>("Panel/NameEdit");
    field->set_text("Jacket");
    // The signal is raised by hand, as the field would on submit. The popup has to remember the
    // committed name, or the close that follows would send the same rename again.
    field->text_submitted.emit("Jacket");
    popup->close();
    EXPECT_EQ(calls, (std::vector<std::string>{"rename Jacket", "closed"}));
}

// --- the shared cards --------------------------------------------------------------------

TEST(SavedCardsNodes, GridCellsComeFromTheDesignedSizeAndCardsLoseTheirExtras) {
    Control root("Root");
    auto* grid = root.make<GridContainer>("Grid", 5);
    grid->set_bounds(0, 0, 1000, 400);
    grid->h_separation = 10;
    grid->v_separation = 10;
    for (int i = 0; i < 10; ++i) {
        auto* card = grid->make<Control>("Card" + std::to_string(i));
        auto* frame = card->make<PictureButton>("Frame");
        frame->make<Control>("CardBack");
        frame->make<Picture>("Preview");
        card->make<Label>("NameLabel");
        card->make<Button>("DeleteBtn");
    }
    SavedCards cards(Texture::create(Image::blank(4, 4)));
    cards._fit_saved_grid(grid, 10);
    // Later layout changes do not change the cells.
    grid->set_bounds(0, 0, 200, 100);
    cards._fit_saved_grid(grid, 10);
    auto* card = dynamic_cast<Control*>(grid->child(3));
    // Ten cards in five columns make two rows. Four gaps of 10 leave 960 of the 1000 width, or 192
    // a column, and one gap leaves 390 of the 400 height, or 195 a row. Worked out from the later
    // 200 by 100 bounds, the cell would be 32 by 45.
    EXPECT_EQ(card->min_size(), (Vector2{192, 195}));
    auto* preview = SavedCards::_saved_card_preview(card);
    ASSERT_NE(preview, nullptr);
    // The preview is inset by 6 percent of the cell on each side: 192 * 0.06 is 11.52 and 195 *
    // 0.06 is 11.7.
    EXPECT_FLOAT_EQ(preview->offset(0), 11.52f);
    EXPECT_FLOAT_EQ(preview->offset(1), 11.7f);
    EXPECT_FLOAT_EQ(preview->offset(2), 192 - 11.52f);
    EXPECT_FLOAT_EQ(preview->offset(3), 195 - 11.7f);

    cards._style_saved_card(card);
    auto* frame = dynamic_cast<PictureButton*>(card->get_node("Frame"));
    EXPECT_TRUE(frame->normal);
    EXPECT_EQ(frame->stretch, StretchMode::Scale);
    // Styling takes the card back out of the tree, while the label and the delete button stay as
    // nodes and are merely hidden.
    EXPECT_EQ(frame->get_node("CardBack"), nullptr);
    EXPECT_FALSE(dynamic_cast<Control*>(card->get_node("NameLabel"))->visible());
    EXPECT_FALSE(dynamic_cast<Control*>(card->get_node("DeleteBtn"))->visible());

    // A grid designed 1 wide is left as laid out.
    auto* flat = root.make<GridContainer>("Flat", 5);
    flat->set_bounds(0, 0, 1, 400);
    auto* lone = flat->make<Control>("Card");
    lone->set_min_size({33, 44});
    // Five columns cannot share a width of 1, so fitting must leave the card's own minimum size
    // untouched.
    cards._fit_saved_grid(flat, 10);
    EXPECT_EQ(lone->min_size(), (Vector2{33, 44}));
}

TEST(SavedCardsNodes, ThePopupIsMadeOnceBesideTheMenu) {
    Control ui("UI");
    auto* menu = ui.make<Control>("MenuUI");
    SavedCards cards;
    SavedPopup* popup = cards._ensure_saved_popup(*menu);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), &ui);
    // The second call has to find the popup made by the first, otherwise each opening would add
    // another one beside the menu.
    EXPECT_EQ(cards._ensure_saved_popup(*menu), popup);
}

TEST(SavedCardsDetails, WhatEachKindShows) {
    int renames = 0;
    SavedItemActions acts{[] {}, [] {}, [] {}, [&](const std::string&) { ++renames; }};
    // The record has neither a name nor a creation time, so the name falls back to "Custom" and
    // the time is read out of the id.
    const SavedItemInfo piece = SavedCards::import_detail(
        {{"id", "ca_1700000000_42"}, {"main_cat", "Upper"}, {"base_type", "Shirt"}}, {}, acts);
    EXPECT_EQ(piece.title, "CUSTOM ASSET");
    EXPECT_EQ(piece.name, "Custom");
    EXPECT_EQ(piece.kind, "Imported  -  Upper / Shirt");
    EXPECT_EQ(piece.created, 1700000000);
    EXPECT_FALSE(piece.can_update);
    // An update action was passed in, so an empty one here shows that it is dropped for imported
    // pieces.
    EXPECT_FALSE(piece.on_update);

    // A name that is not a string is treated as missing, and so is the absent category, which
    // reads as "All".
    const SavedItemInfo outfit = SavedCards::outfit_detail({{"name", 7}}, {}, acts);
    EXPECT_EQ(outfit.name, "Outfit");
    EXPECT_EQ(outfit.kind, "Outfit  -  All");
    EXPECT_TRUE(outfit.can_update);
    EXPECT_EQ(outfit.update_notice, SavedCards::OUTFIT_UPDATE_NOTICE);

    // An animated pose loses the " (anim)" ending from its shown name. It can be renamed but not
    // updated.
    const SavedItemInfo run = SavedCards::saved_pose_detail(
        "pose_1_2", {{"_type", "animated"}, {"_name", "Run (anim)"}, {"_category", "Walk"}}, {},
        acts);
    EXPECT_EQ(run.name, "Run");
    EXPECT_EQ(run.kind, "Animation  -  Walk");
    EXPECT_FALSE(run.can_update);
    EXPECT_TRUE(run.on_rename);
    // This record holds pose data alone, with no name or type fields, so its key serves as the
    // name. It is the reverse of the animated case: it can be updated but not renamed.
    const SavedItemInfo legacy =
        SavedCards::saved_pose_detail("Wave", {{"Torso_1", {{"rot", 5}}}}, {}, acts);
    EXPECT_EQ(legacy.name, "Wave");
    EXPECT_TRUE(legacy.can_update);
    EXPECT_FALSE(legacy.on_rename);
}

TEST(SavedCardsDetails, CreationTimeOfAnImportedPiece) {
    // A stored creation time wins over the id. Otherwise the number between "ca_" and the next
    // underscore is used, so an id without that second underscore gives 0. Zero also stands for a
    // part that is not a number, an id that is not a string, and a number too large for 64 bits.
    const std::pair<Json, std::int64_t> cases[] = {
        {{{"created", 5}, {"id", "ca_1700000000_42"}}, 5},
        {{{"id", "ca_1700000000_42"}}, 1700000000},
        {{{"id", "ca_x_1"}}, 0},
        {{{"id", "ca_1700000000"}}, 0},
        {{{"id", 12}}, 0},
        {{{"id", "ca_99999999999999999999_1"}}, 0},
    };
    for (const auto& [piece, created] : cases) EXPECT_EQ(import_created(piece), created) << piece;
}

}  // namespace
}  // namespace pt
