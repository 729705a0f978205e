// The editors on the real figure of slot 1, over the packaged data folder.
#include "game/editors/editor_test_screen.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/asset_grid_popup.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/game/shell/screen_fixture.hpp"
#include "tests/support/files.hpp"

namespace pt {
namespace {

class EditorScreenTest : public testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A skip raised in the base SetUp returns from that function only, so this one has to stop
        // by itself before it touches the services.
        if (IsSkipped()) return;
        register_editor_screens(services().screens());
        auto loaded = services().screens().load_now(EditorTestScreen::PATH);
        ASSERT_TRUE(loaded);
        auto screen = loaded->instantiate();
        show(std::move(screen));
        // The first test reads did_initial_sync without stepping further, so the cards have to
        // finish their first equip within these frames.
        step_frames(3);
        menu = node<StandInMenuUI>("MenuUI");
        panel = node<AdjustmentMenu>("AdjustmentMenu");
        figure = node<CharacterRig>("Character");
        ASSERT_TRUE(menu && panel && figure);
    }
    Json& item(const std::string& uid) {
        for (auto& it : services().game().current_character_data["items"]) {
            if (it.value("unique_id", "") == uid) return it;
        }
        // The function returns a reference, so a miss needs an object that outlives the call. This
        // null is shared by all misses and must not be written to.
        static Json none;
        return none;
    }
    // Gives the first item of the type that no other item manages, since a managed piece follows
    // its marker. With no match the result is empty, which callers must check before using it as
    // an id.
    std::string uid_of_type(const std::string& type) {
        for (auto& it : services().game().current_character_data["items"]) {
            if (it.value("base_type", "") == type && it.value("managed_by", "").empty()) {
                return it.value("unique_id", "");
            }
        }
        return "";
    }
    // Nodes on the figure are named by unique id. The result is null when the figure has no such
    // node.
    Node2D* piece(const std::string& uid) { return dynamic_cast<Node2D*>(figure->find_child(uid)); }
    using ScreenFixture::press;
    // Emits the signal directly, so hit testing plays no part. The using line above keeps the
    // fixture's pointer press visible, which this overload would otherwise hide.
    void press(const char* name) {
        dynamic_cast<BaseButton*>(panel->find_child(name))->pressed.emit();
    }
    std::string readout(const char* name) {
        return dynamic_cast<Label*>(panel->find_child(name))->text();
    }
    // Reads the file again on each call, so two differing results prove that a save happened in
    // between.
    std::string slot_text() { return testing::read_text(services().game().slot_path(1)); }

    StandInMenuUI* menu = nullptr;
    AdjustmentMenu* panel = nullptr;
    CharacterRig* figure = nullptr;
};

TEST_F(EditorScreenTest, CardsWearTheirPiecesAndFollowTheRecord) {
    std::vector<AssetBox*> cards;
    for (Node* n : tree.nodes_in_group(AssetBox::GROUP))
        cards.push_back(dynamic_cast<AssetBox*>(n));
    ASSERT_GE(cards.size(), 3u);
    // Loading wears at least one piece per card, yet none of that may count as an undoable edit.
    EXPECT_GE(menu->equip_count, static_cast<int>(cards.size()));
    EXPECT_EQ(menu->history_count, 0);
    for (AssetBox* c : cards) {
        EXPECT_TRUE(c->did_initial_sync()) << c->unique_id();
        const Json& it = item(c->unique_id());
        EXPECT_EQ(it.value("prefix", ""),
                  c->item_database()[static_cast<std::size_t>(c->current_index())].file_prefix);
    }
}

TEST_F(EditorScreenTest, ACellPickWearsTheEntryWithOneSnapshot) {
    AssetBox* card = nullptr;
    for (Node* n : tree.nodes_in_group(AssetBox::GROUP)) {
        auto* c = dynamic_cast<AssetBox*>(n);
        // More than two entries guarantee that both index 1 and index 2 exist, one of which is not
        // the worn one. Without a break the last such card is used.
        if (c->item_database().size() > 2) card = c;
    }
    ASSERT_NE(card, nullptr);
    auto* popup = node<AssetGridPopup>("AssetGridPopup");
    card->browse_requested.emit(card);
    step_frames(10);
    ASSERT_TRUE(popup->visible());
    const int equips = menu->equip_count;
    const int pick = card->current_index() == 1 ? 2 : 1;
    // The slot number is a place in the filtered list and need not equal the entry's index, so the
    // expected index is read from the cell itself.
    auto* cell = popup->get_node("Panel/Grid/Slot_" +
                                 std::to_string(popup->model().filtered().size() > 1 ? pick : 0));
    const auto index = cell->key_or<std::int64_t>("asset_index", -1);
    ASSERT_GE(index, 0);
    tap(*dynamic_cast<Control*>(cell));
    step_frames(1);
    EXPECT_EQ(card->current_index(), index);
    EXPECT_EQ(menu->history_count, 1);
    // Cards were already equipped at load, so only the increase since the popup opened is
    // meaningful.
    EXPECT_EQ(menu->equip_count, equips + 1);
    EXPECT_EQ(item(card->unique_id()).value("prefix", ""),
              card->item_database()[static_cast<std::size_t>(index)].file_prefix);
}

TEST_F(EditorScreenTest, StepsMoveWriteAndSaveAtOnce) {
    const std::string uid = uid_of_type("Head");
    ASSERT_FALSE(uid.empty());
    services().signals().adjustment_requested.emit(uid);
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(readout("ReadoutScaleX"), "1.00");
    EXPECT_EQ(readout("ReadoutPos"), "X 0    Y 0");
    // One press then moves by 5: the readout goes from X 0 to X 5 and pos_x becomes 5. These hold
    // an offset, while the node may start anywhere, so the node is compared with its earlier
    // position.
    panel->strength_value = 5;
    const Vector2 before = piece(uid)->position();
    press("MoveRight");
    EXPECT_NEAR(piece(uid)->position().x, before.x + 5, 1e-3);
    EXPECT_EQ(readout("ReadoutPos"), "X 5    Y 0");
    EXPECT_EQ(menu->history_count, 1);
    EXPECT_NEAR(item(uid).value("pos_x", 0.0), 5.0, 1e-3);
    // The file is read straight after the press, with no frame in between, so the save must happen
    // inside the button's handler.
    EXPECT_NE(slot_text().find("\"pos_x\""), std::string::npos);
    EXPECT_EQ(menu->linked_refresh_count, 1);
}

TEST_F(EditorScreenTest, TheLockedShirtStaysPutAndInItsBand) {
    services().signals().adjustment_requested.emit("Shirt_1");
    ASSERT_NE(piece("Shirt_1"), nullptr);
    const Vector2 at = piece("Shirt_1")->position();
    press("MoveUp");
    EXPECT_EQ(piece("Shirt_1")->position(), at);
    EXPECT_EQ(panel->notice_text(), "This piece can't be moved");
    EXPECT_EQ(menu->history_count, 0);
    // Three presses climb from 1.00 to 1.30. The fourth still reads 1.30 but is counted, which
    // gives four snapshots, and only the fifth is refused without one.
    for (const char* want : {"1.10", "1.20", "1.30", "1.30"}) {
        press("ScaleUp");
        EXPECT_EQ(readout("ReadoutScaleX"), want);
    }
    EXPECT_EQ(panel->notice_text(), "Adjustment limit reached");
    EXPECT_EQ(menu->history_count, 4);
    press("ScaleUp");  // refused: no snapshot
    EXPECT_EQ(menu->history_count, 4);
    step(2.0);  // the notice fades out and hides
    EXPECT_EQ(panel->notice_text(), "");
}

TEST_F(EditorScreenTest, ATorsoDragCarriesTheBodyWithOneSnapshotAndOneSave) {
    const std::string torso = uid_of_type("Torso");
    const std::string head = uid_of_type("Head");
    ASSERT_FALSE(torso.empty());
    ASSERT_FALSE(head.empty());
    services().signals().adjustment_requested.emit(torso);
    dynamic_cast<BaseButton*>(panel->find_child("Drag Toggle"))->set_pressed(true, true);
    const Vector2 head_at = piece(head)->global_position();
    const Vector2 torso_at = piece(torso)->global_position();
    const std::string saved = slot_text();
    UiFixture::press({60, 1000});
    move({90, 990});
    // The first motion takes the snapshot and the second adds none, so one undo reverts the whole
    // drag.
    EXPECT_EQ(menu->history_count, 1);
    move({100, 980});
    EXPECT_EQ(menu->history_count, 1);
    EXPECT_EQ(slot_text(), saved);  // nothing written during the drag
    // The release is at the last motion's point, so it adds no movement and only ends the drag and
    // writes the record.
    release({100, 980});
    const Vector2 moved = piece(torso)->global_position() - torso_at;
    EXPECT_GT(moved.length(), 1.0f);
    // Global positions make the two pieces comparable whatever their parents are. The head must
    // shift by the same vector as the torso, within half a unit.
    const Vector2 head_moved = piece(head)->global_position() - head_at;
    EXPECT_NEAR(head_moved.x, moved.x, 0.5f);
    EXPECT_NEAR(head_moved.y, moved.y, 0.5f);
    EXPECT_NE(slot_text(), saved);
    EXPECT_EQ(menu->history_count, 1);
}

// The dial turns the worn piece on the figure: one snapshot at the first motion, the angle
// of the pointer around the dial's centre, the record written and saved at the release.
TEST_F(EditorScreenTest, TheDialTurnsThePieceOnTheFigureWithOneSnapshotAndASaveAtRelease) {
    const std::string uid = uid_of_type("Head");
    ASSERT_FALSE(uid.empty());
    services().signals().adjustment_requested.emit(uid);
    step_frames(1);
    auto* dial = dynamic_cast<Control*>(panel->find_child("Rotatecircle"));
    ASSERT_NE(dial, nullptr);
    const Vector2 c = centre(*dial);
    const std::string saved = slot_text();
    press(c + Vector2{0, -40});  // up: 0 degrees
    step_frames(1);
    EXPECT_EQ(menu->history_count, 0) << "a press alone takes no snapshot";
    move(c + Vector2{40, 0});  // right: 90
    step_frames(1);
    move(c + Vector2{0, 40});  // down: 180
    step_frames(1);
    EXPECT_EQ(menu->history_count, 1);
    // The rotation is in radians and may be off by whole turns. The remainder folds the difference
    // into -180 to 180, so a reading of -180 gives -360 and then 0, and passes as well.
    EXPECT_NEAR(std::remainder(piece(uid)->rotation() / 3.14159265 * 180.0 - 180.0, 360.0), 0.0,
                0.5);
    EXPECT_EQ(slot_text(), saved) << "saved before the release";
    release(c + Vector2{0, 40});
    step_frames(1);
    EXPECT_EQ(menu->history_count, 1);
    // The record keeps degrees, so no conversion is needed here.
    EXPECT_NEAR(std::remainder(item(uid).value("rot", 0.0) - 180.0, 360.0), 0.0, 0.5);
    EXPECT_NE(slot_text(), saved);
}

// While an animated pose moves a piece, the panel refuses to change it, with its notice.
TEST_F(EditorScreenTest, APieceAnAnimatedPoseMovesIsRefused) {
    const std::string uid = uid_of_type("Head");
    ASSERT_FALSE(uid.empty());
    GameManager& game = services().game();
    // Both frames name the head's id, which is what makes the panel treat the piece as moved by
    // the animation.
    game.anim_frames = Json::array({Json{{uid, {{"rot", 10}}}}, Json{{uid, {{"rot", -10}}}}});
    game.anim_playing = true;
    services().signals().adjustment_requested.emit(uid);
    step_frames(1);
    const Vector2 before = piece(uid)->position();
    const std::string saved = slot_text();
    press("MoveRight");
    EXPECT_EQ(piece(uid)->position().x, before.x);
    EXPECT_EQ(panel->notice_text(), "Stop the animated pose to adjust this piece");
    auto* dial = dynamic_cast<Control*>(panel->find_child("Rotatecircle"));
    ASSERT_NE(dial, nullptr);
    // If accepted, this gesture from up to right would turn the head by 90 degrees, so a leak
    // would show in the history count and in the file.
    press(centre(*dial) + Vector2{0, -40});
    move(centre(*dial) + Vector2{40, 0});
    release(centre(*dial) + Vector2{40, 0});
    step_frames(1);
    EXPECT_FALSE(panel->is_dragging_dial);
    EXPECT_EQ(menu->history_count, 0);
    EXPECT_EQ(slot_text(), saved);
    // A piece the animation leaves alone still moves.
    game.anim_frames = Json::array({Json{{"Nobody_1", {{"rot", 10}}}}});
    // The animation is still playing, so the refusal depends on the frames naming this piece. The
    // strength was not set in this test, and its starting value moves the piece by 1.
    press("MoveRight");
    EXPECT_NEAR(piece(uid)->position().x, before.x + 1, 1e-3);
}

}  // namespace
}  // namespace pt
