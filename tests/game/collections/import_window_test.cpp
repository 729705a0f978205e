// The Import tab in a real window, reached from the main menu as a player reaches it: a PNG
// typed into the game's own file dialog, the live preview on the figure, a save that lists the
// piece under Saved, and its rename and delete through the card's popup.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/image_codec.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/file_open_dialog.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/customiser_collections.hpp"
#include "game/collections/import_tab.hpp"
#include "game/collections/saved_popup.hpp"
#include "game/shell/text_entry_overlay.hpp"
#include "tests/game/customiser/customiser_window_fixture.hpp"

namespace pt {
namespace {

class ImportWindow : public testing::CustomiserWindowFixture {
protected:
    void register_more(ScreenRegistry& screens) override { register_collections_screens(screens); }
    Node* screen() const { return ScreenRegistry::current_screen(w.app->tree()); }
    ImportTab& tab() {
        return dynamic_cast<CustomiserCollections*>(screen()->find_child("CustomiserCollections"))
            ->import_tab();
    }
    using CustomiserWindowFixture::click;
    // A path below `from`, or a name found anywhere below it.
    void click(Node* from, const std::string& path) {
        Node* n = from->get_node(path);
        click(dynamic_cast<Control*>(n ? n : from->find_child(path)));
    }

    testing::TempDir outside;
};

TEST_F(ImportWindow, FromTheMainMenuToAWornPieceAndBack) {
    ASSERT_TRUE(w.go_to(TransitionScreen::MAIN_MENU));
    pump(10);
    click(w.node("MainImport"));
    ASSERT_TRUE(w.settle_screen(CustomiserScreen::PATH));
    pump(10);
    Control* fresh = tab().new_view();
    ASSERT_TRUE(fresh && fresh->is_visible_in_tree()) << "the Import tab opens on New";
    shot("import_new");

    // A picture outside the game's folders, typed into the game's own dialog.
    Image art = Image::blank(400, 300);
    art.fill_rect({20, 20, 360, 260}, {30, 160, 60, 255});
    const auto file = outside.path() / "my piece.png";
    ASSERT_TRUE(save_png(art, file));
    click(fresh, "Slot1/Import");
    FileOpenDialog* dialog = tab().dialog();
    ASSERT_TRUE(dialog && dialog->is_open());
    shot("import_dialog");
    // The field opens the game's text entry, as every field does; its Save submits the path.
    auto* field = dynamic_cast<LineEdit*>(dialog->get_node("Panel/PathField"));
    click(field);
    Node& entry = w.services->text_entry();
    click(&entry, "EraseBtn");
    ASSERT_TRUE(w.x.xdo("type --delay 5 '" + file.string() + "'"));
    ASSERT_TRUE(w.x.settle());
    shot("import_typed");
    click(&entry, "SaveBtn");
    pump(3);
    ASSERT_TRUE(tab().bench.is_picked("c1")) << field->text();
    ASSERT_NE(tab().live_preview(), nullptr);
    shot("import_preview");

    click(fresh, "SaveAssetBtn");
    click(fresh, "SavePopup/ConfirmBtn");
    ASSERT_TRUE(testing::wait_until(
        [&] { return !tab().saving() && tab().saved_view()->is_visible_in_tree(); }, 10.0,
        "the save", [&] { pump(); }));
    ASSERT_EQ(w.services->game().custom_assets.size(), 1u);
    pump(5);
    shot("import_saved");

    // Rename and delete through the card's popup.
    Node* card = tab().saved_view()->get_node("ImportSlots")->child(0);
    click(card, "Frame");
    auto* popup = dynamic_cast<SavedPopup*>(menu()->ui_layer()->find_child("SavedPopup"));
    ASSERT_TRUE(popup && popup->is_open());
    shot("import_popup");
    click(popup, "Panel/NameEdit");
    click(&entry, "EraseBtn");
    ASSERT_TRUE(w.x.xdo("type --delay 5 'Green'"));
    ASSERT_TRUE(w.x.settle());
    click(&entry, "SaveBtn");
    EXPECT_EQ(get_string(w.services->game().custom_assets[0], "name"), "Green");
    click(popup, "Panel/DeleteBtn");
    shot("import_delete");
    click(popup, "Confirm/Box/DeleteYes");
    pump(3);
    EXPECT_TRUE(w.services->game().custom_assets.empty());
}

}  // namespace
}  // namespace pt
