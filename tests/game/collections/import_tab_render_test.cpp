// The Import tab on the real editing screen, drawn off screen: picking through the game's own
// dialog, the live preview on the figure, group adjustment, clipping, saving with its card
// picture, wearing, undo, and a delete that reaches every place holding the piece.

#include <gtest/gtest.h>

#include "engine/render/image_codec.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/file_open_dialog.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/customiser_collections.hpp"
#include "game/collections/import_tab.hpp"
#include "game/collections/imported_pieces.hpp"
#include "game/collections/saved_popup.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/game/customiser/customiser_render_fixture.hpp"

namespace pt {
namespace {

// Drives the Import tab inside the customiser through the same handlers its buttons use. The base
// fixture supplies the screen, the services and the frame stepping, and the helpers here pick
// pictures, confirm a save and count worn pieces.
class ImportTabRender : public testing::CustomiserRenderFixture {
protected:
    void register_more() override { register_collections_screens(services().screens()); }
    void SetUp() override {
        CustomiserRenderFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be tested here before menu is used.
        if (IsSkipped() || HasFatalFailure()) return;
        auto* host =
            dynamic_cast<CustomiserCollections*>(menu->get_node("../CustomiserCollections"));
        ASSERT_NE(host, nullptr);
        tab = &host->import_tab();
        // Answering false declines the pick, so the tab falls back to its own dialog, the one
        // pick() types into.
        tab->pick_hook = [](const GameManager::PickedCallback&) { return false; };
        ASSERT_TRUE(menu->_press_main_category("Import"));
        step_frames(1);
    }

    // A picture outside the per-user folder, as a player's file would be.
    std::string picture_file(const std::string& name, int w, int h) {
        // The two-pixel border stays clear: a 300 x 200 picture is filled from (2, 2) over 296 x
        // 196. The file thus has both visible and transparent parts.
        Image image = Image::blank(w, h);
        image.fill_rect({2, 2, w - 4, h - 4}, {200, 40, 40, 255});
        const auto path = outside.path() / name;
        EXPECT_TRUE(save_png(image, path));
        return path.string();
    }
    // Picks through the game's own dialog, typing the path as a player would.
    void pick(int slot, const std::string& path) {
        // Slot 0 is the line art, and slots 1, 2 and 3 are the colour layers c1, c2 and c3.
        tab->_on_import_pick_layer(slot);
        FileOpenDialog* dialog = tab->dialog();
        ASSERT_TRUE(dialog && dialog->is_open());
        dialog->submit(path);
        step_frames(1);
    }
    Label* notice() { return dynamic_cast<Label*>(menu->ui_layer()->find_child("NoticeToast")); }
    // Looked up afresh on every call, so no pointer to the popup is kept between steps.
    Node* save_popup() { return tab->new_view()->get_node("SavePopup"); }
    // Both presses arrive before a frame passes, so the second one meets a save already begun; the
    // tests then expect exactly one piece. The wait gives up after 20 frames without failing, and
    // leaves it to the caller's checks to notice an unfinished save.
    void confirm_save() {
        auto* confirm = dynamic_cast<BaseButton*>(save_popup()->get_node("ConfirmBtn"));
        confirm->pressed.emit();
        confirm->pressed.emit();  // a double tap
        for (int i = 0; i < 20 && tab->saving(); ++i) step_frames(1);
        step_frames(3);
    }
    // Returns a count and not a yes or no, because the same piece can be worn twice and the undo
    // steps below depend on telling 1 from 2.
    int worn(const Json& record, const std::string& prefix) {
        int n = 0;
        for (const Json& item : get_array(record, "items"))
            n += get_string(item, "prefix") == prefix;
        return n;
    }

    ImportTab* tab = nullptr;
    // Separate from the user folder, so that a picture found in the user folder later was put
    // there by the save and not by the test.
    testing::TempDir outside;
};

TEST_F(ImportTabRender, APictureBecomesAWornPieceThatADeleteTakesFromEverywhere) {
    ASSERT_TRUE(tab->new_view()->visible());
    EXPECT_EQ(menu->current_sub_category, "ImportNew");
    const std::string art = picture_file("art.png", 300, 200);
    // The colour layer is picked before the line art, and the line art must still be drawn 8 above
    // it.
    pick(1, art);  // c1
    pick(0, art);  // lineart
    Node2D* preview = tab->live_preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->parent(), menu->figure());
    const int base = services().game().render_rule("import_preview_z");
    auto* c1 = dynamic_cast<Sprite*>(preview->get_node("c1"));
    auto* line = dynamic_cast<Sprite*>(preview->get_node("lineart"));
    ASSERT_TRUE(c1 && line);
    EXPECT_EQ(c1->z_index(), base);
    EXPECT_EQ(line->z_index(), base + 8);  // the line art on top

    // The group adjustment moves every layer and records each one's offset.
    tab->_on_import_adjust_all();
    auto* adjust = dynamic_cast<AdjustmentMenu*>(tree.root()->find_child("AdjustmentMenu"));
    ASSERT_TRUE(adjust && adjust->is_import_mode());
    adjust->_on_move({1, 0});
    // The length of one step is not fixed here; it is enough that c1 moved and that the line art
    // recorded the same distance.
    const double moved = get_real(get_object(tab->bench.layer_offsets, "c1"), "x");
    EXPECT_NE(moved, 0.0);
    EXPECT_EQ(get_real(get_object(tab->bench.layer_offsets, "lineart"), "x"), moved);
    // A rebuild replaces the pictures, so the panel lets go of them.
    tab->_apply_import_clip("c1", "lineart");
    EXPECT_FALSE(adjust->is_import_mode());
    EXPECT_EQ(preview->key_as<JsonValue>("layer_clips")->value, (Json{{"c1", "lineart"}}));

    // The rebuild made new pictures: take the one on view now.
    auto* shown_c1 = dynamic_cast<Sprite*>(preview->get_node("c1"));
    ASSERT_NE(shown_c1, nullptr);
    EXPECT_NE(shown_c1->texture(), nullptr);
    // Copied by value, since the save removes the preview and the worn layer is compared with this
    // much later.
    const Transform2D preview_c1 = shown_c1->global_transform();
    tab->_open_import_save_popup();
    ASSERT_TRUE(dynamic_cast<Control*>(save_popup())->visible());
    // The spaces around the name must be gone from the saved piece.
    dynamic_cast<LineEdit*>(save_popup()->get_node("NameInput"))->set_text("  Red coat ");
    confirm_save();

    GameManager& game = services().game();
    ASSERT_EQ(game.custom_assets.size(), 1u);
    const Json piece = game.custom_assets[0];
    EXPECT_EQ(get_string(piece, "name"), "Red coat");
    // No type was chosen in the popup, so Shirt is what it offers by default.
    EXPECT_EQ(get_string(piece, "base_type"), "Shirt");
    EXPECT_EQ(get_object(piece, "layer_clips"), (Json{{"c1", "lineart"}}));
    // Kept in a local because the folder is looked for again after the delete, when the piece is
    // no longer in the list.
    const auto folder = *imported_piece_folder(game, piece);
    for (const char* file : {"asset_line.png", "asset_c1.png", "thumb.png"})
        EXPECT_TRUE(Files::exists(folder / file)) << file;
    // No picture was picked for c2, so no file may be written for it.
    EXPECT_FALSE(Files::exists(folder / "asset_c2.png"));
    EXPECT_FALSE(load_custom_thumb(game, piece)->used_rect().empty());
    const std::string prefix = get_string(piece, "prefix");
    EXPECT_EQ(worn(game.current_character_data, prefix), 1);
    // Worn, the layer stands where the preview showed it.
    for (int i = 0; i < 300 && menu->figure()->loads_pending(); ++i) step_frames(1);
    // The node in the figure is found by the item's unique id, not by its prefix, so the id is
    // fetched from the character record first.
    std::string uid;
    for (const Json& item : get_array(game.current_character_data, "items"))
        if (get_string(item, "prefix") == prefix) uid = get_string(item, "unique_id");
    Node* piece_node = menu->figure()->find_child(uid);
    ASSERT_NE(piece_node, nullptr) << uid;
    auto* worn_c1 = dynamic_cast<Sprite*>(piece_node->find_child("c1"));
    ASSERT_NE(worn_c1, nullptr);
    EXPECT_TRUE(worn_c1->texture());
    const Transform2D worn_at = worn_c1->global_transform();
    // The origin is a position in the hundreds and gets a wider tolerance than the axes, whose
    // values stay near 1.
    EXPECT_NEAR(worn_at.origin.x, preview_c1.origin.x, 1e-2);
    EXPECT_NEAR(worn_at.origin.y, preview_c1.origin.y, 1e-2);
    EXPECT_NEAR(worn_at.x.x, preview_c1.x.x, 1e-4);
    EXPECT_NEAR(worn_at.x.y, preview_c1.x.y, 1e-4);
    EXPECT_NEAR(worn_at.y.x, preview_c1.y.x, 1e-4);
    EXPECT_NEAR(worn_at.y.y, preview_c1.y.y, 1e-4);
    EXPECT_FALSE(tab->bench.any_picked());
    EXPECT_EQ(tab->live_preview(), nullptr);
    EXPECT_TRUE(tab->saved_view()->visible());
    EXPECT_EQ(menu->current_sub_category, "ImportSaved");

    // Undo takes it off, redo puts it back; then it is worn once more.
    menu->_on_undo_pressed();
    step_frames(3);
    EXPECT_EQ(worn(game.current_character_data, prefix), 0);
    menu->_on_redo_pressed();
    step_frames(3);
    tab->_on_import_equip(0);
    step_frames(3);
    ASSERT_EQ(worn(game.current_character_data, prefix), 2);
    menu->_on_undo_pressed();
    step_frames(3);

    // Delete through the card's popup.
    auto* card = tab->saved_view()->get_node("ImportSlots")->child(0);
    dynamic_cast<BaseButton*>(card->get_node("Frame"))->pressed.emit();
    auto* popup = dynamic_cast<SavedPopup*>(menu->ui_layer()->find_child("SavedPopup"));
    ASSERT_TRUE(popup && popup->is_open());
    // The first call asks and the second confirms, as a player would have to do.
    popup->_on_delete();
    popup->_on_confirm_yes();
    step_frames(3);
    EXPECT_TRUE(game.custom_assets.empty());
    EXPECT_FALSE(Files::exists(folder));
    EXPECT_EQ(worn(game.current_character_data, prefix), 0);
    for (const auto* stack : {&menu->history.history_stack, &menu->history.redo_stack})
        for (const Json& snapshot : *stack) EXPECT_EQ(worn(snapshot, prefix), 0);
    // The snapshots stay in place with the piece taken out of them. Without this check, simply
    // emptying the redo stack would pass the loop above.
    EXPECT_FALSE(menu->history.redo_stack.empty());
}

TEST_F(ImportTabRender, AFailedSaveKeepsTheWorkbenchAndLeavesNothing) {
    pick(2, picture_file("c2.png", 40, 40));
    tab->_open_import_save_popup();
    {
        // The fault lasts until the end of this block, so the second confirm_save() below can
        // write again.
        ScopedWriteFault full(0);
        confirm_save();
    }
    GameManager& game = services().game();
    EXPECT_TRUE(game.custom_assets.empty());
    // A failed save must not leave a half-written piece folder behind.
    EXPECT_TRUE(Files::list(user.path() / "custom_assets").empty());
    EXPECT_TRUE(tab->bench.is_picked("c2"));
    // The popup stays open and the picked layer stays on the bench, which is why the next try
    // needs neither a new pick nor a reopening.
    EXPECT_TRUE(dynamic_cast<Control*>(save_popup())->visible());
    EXPECT_EQ(notice()->text(), NOTICE_IMPORT_SAVE_FAILED);
    // The next try saves.
    confirm_save();
    EXPECT_EQ(game.custom_assets.size(), 1u);
}

TEST_F(ImportTabRender, AnUnreadablePickChangesNothing) {
    const std::string good = picture_file("good.png", 20, 20);
    pick(1, good);
    const auto bad = outside.path() / "bad.png";
    // The name ends in .png but the content is plain text, so the file gets past the dialog's
    // filter and fails when it is decoded.
    ASSERT_TRUE(Files::write_atomic(bad, "not a picture"));
    // Aimed at the slot that already holds the good picture, to show that a refused file doesn't
    // push out the earlier one.
    pick(1, bad.string());
    EXPECT_EQ(notice()->text(), NOTICE_UNREADABLE_PICTURE);
    EXPECT_EQ(tab->bench.layer_paths.at("c1"), good);
    // The dialog lists folders and the PNG files only.
    tab->_on_import_pick_layer(1);
    tab->dialog()->go_to(outside.path());
    std::vector<std::string> names;
    for (const FolderEntry& e : tab->dialog()->entries()) names.push_back(e.name);
    // The good file was written first, so the expected order is by name and not by age.
    EXPECT_EQ(names, (std::vector<std::string>{"bad.png", "good.png"}));
}

TEST_F(ImportTabRender, TheSavePopupOpensOnTheLastCategoryWithItsFirstType) {
    tab->_open_import_save_popup();
    EXPECT_FALSE(dynamic_cast<Control*>(save_popup())->visible()) << "nothing picked yet";
    // A single colour layer, without line art, is enough for the popup to open.
    pick(3, picture_file("c3.png", 20, 20));
    tab->_open_import_save_popup();
    auto* types = dynamic_cast<DropDown*>(save_popup()->get_node("TypeDropdown"));
    auto* label = dynamic_cast<Label*>(save_popup()->get_node("MainLabel"));
    EXPECT_EQ(label->text(), "Selected: Upper");
    EXPECT_EQ(types->get_selected_text(), "Shirt");
    tab->_on_import_main_selected("Head");
    // Moves off the first type on purpose. After reopening, the category Head is remembered while
    // the type goes back to index 0.
    types->select(4);
    tab->_close_import_save_popup();
    tab->_open_import_save_popup();
    EXPECT_EQ(label->text(), "Selected: Head");
    EXPECT_EQ(types->selected(), 0);
    EXPECT_EQ(types->get_selected_text(), "Front Hair");
}

TEST_F(ImportTabRender, TheSavedViewShowsTwentyPagesOfTenCards) {
    auto* saved = dynamic_cast<BaseButton*>(menu->get_node("SubTabs_Import/Saved"));
    saved->pressed.emit();
    step_frames(1);
    ASSERT_TRUE(tab->saved_view()->visible());
    EXPECT_FALSE(tab->new_view()->visible());
    EXPECT_EQ(dynamic_cast<Label*>(tab->saved_view()->get_node("Label"))->text(), "PAGE\n1/20");
    Node* grid = tab->saved_view()->get_node("ImportSlots");
    int cards = 0;
    for (const auto& c : grid->children()) {
        // Cards waiting for deletion can still be among the children, and counting them would give
        // more than the ten on view.
        if (c->is_queued_for_deletion()) continue;
        ++cards;
        // Nothing has been saved in this test, so these are empty slots and can't be pressed.
        EXPECT_TRUE(dynamic_cast<Control*>(c->get_node("Frame"))->disabled());
    }
    EXPECT_EQ(cards, 10);
    tab->_on_import_next();
    // The page index counts from 0 while the label counts from 1: index 0 was shown as 1/20, and
    // one step gives index 1.
    EXPECT_EQ(tab->import_current_page, 1);
    // Leaving the tab takes the preview away.
    pick(1, picture_file("p.png", 20, 20));
    EXPECT_EQ(tab->live_preview(), nullptr);  // Saved is on view
    // The picture picked while Saved was on view was kept on the bench, so going back to New can
    // build the preview without another pick.
    tab->_on_import_new_pressed();
    EXPECT_NE(tab->live_preview(), nullptr);
    menu->_press_main_category("Body");
    EXPECT_EQ(tab->live_preview(), nullptr);
}

}  // namespace
}  // namespace pt
