// The Import tab in a real window, reached from the main menu as a player reaches it: a PNG
// typed into the game's own file dialog, the live preview on the figure, a save that lists the
// piece under Saved, and its rename and delete through the card's popup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/file_open_dialog.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/customiser_collections.hpp"
#include "game/collections/import_tab.hpp"
#include "game/collections/saved_popup.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/text_entry_overlay.hpp"
#include "game/shell/transition_screen.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/x_display.hpp"
#include "tests/support/x_input.hpp"

namespace pt {
namespace {

class ImportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        if (!std::filesystem::exists(testing::packaged_data_root() / "data" / "render_order.json"))
            GTEST_SKIP() << "no packaged data folder";
        ASSERT_TRUE(testing::hold_x_display());
        // Worn imported pieces name their pictures by per-user paths.
        Paths::set_user_root(user.path());
        WindowConfig cfg;
        cfg.width = 1920;
        cfg.height = 1080;
        cfg.vsync = false;
        app = std::make_unique<App>(cfg);
        ASSERT_TRUE(app->ok());
        ui = std::make_unique<UiInput>(app->tree());
        ui->attach(*app);
        services.emplace(
            app->tree(), fake.platform(), [this] { fake.update(); },
            GameServices::Folders{testing::packaged_data_root(), user.path()});
        services->screen_fit().attach(*app);
        register_shell_screens(services->screens());
        register_customiser_screens(services->screens());
        register_collections_screens(services->screens());
        ASSERT_TRUE(x.attach(*app, *ui));
    }
    void TearDown() override {
        if (services)
            if (Node* screen = ScreenRegistry::current_screen(app->tree())) screen->queue_free();
        if (app) app->frame();
        services.reset();
        ui.reset();
        app.reset();
        Paths::set_user_root({});
    }
    bool on_screen(const char* path) {
        Node* s = ScreenRegistry::current_screen(app->tree());
        return s && !services->transition().is_changing() &&
               s->key_or<std::string>(ScreenRegistry::SCREEN_KEY, "") == path;
    }
    Node* screen() const { return ScreenRegistry::current_screen(app->tree()); }
    MenuUI* menu() const {
        Node* s = screen();
        return s ? dynamic_cast<MenuUI*>(s->find_child("MenuUI")) : nullptr;
    }
    ImportTab& tab() {
        return dynamic_cast<CustomiserCollections*>(screen()->find_child("CustomiserCollections"))
            ->import_tab();
    }
    void pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->frame();
    }
    void click(Control* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->is_visible_in_tree()) << c->name();
        ASSERT_TRUE(x.click(c->local_to_screen(c->size() * 0.5f) - services->screen_fit().pad));
        pump(3);
    }
    // A path below `from`, or a name found anywhere below it.
    void click(Node* from, const std::string& path) {
        Node* n = from->get_node(path);
        click(dynamic_cast<Control*>(n ? n : from->find_child(path)));
    }
    void shot(const std::string& name) {
        const char* dir = std::getenv("PIPATAVI_SHOT_DIR");
        if (!dir) return;
        pump(5);
        const std::string cmd = "import -window root " + std::string(dir) + "/" + name + ".png";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    testing::TempDir user;
    testing::TempDir outside;
    FakePlatform fake;
    std::unique_ptr<App> app;
    std::unique_ptr<UiInput> ui;
    std::optional<GameServices> services;
    testing::XInput x;
};

TEST_F(ImportWindow, FromTheMainMenuToAWornPieceAndBack) {
    services->transition().change_scene(TransitionScreen::MAIN_MENU, true);
    ASSERT_TRUE(testing::wait_until([&] { return on_screen(TransitionScreen::MAIN_MENU); }, 30.0,
                                    "the main menu", [&] { pump(); }));
    pump(10);
    click(dynamic_cast<Control*>(screen()->find_child("MainImport")));
    ASSERT_TRUE(testing::wait_until([&] { return on_screen(CustomiserScreen::PATH); }, 30.0,
                                    "the editing screen", [&] { pump(); }));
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
    Node& entry = services->text_entry();
    click(&entry, "EraseBtn");
    ASSERT_TRUE(x.xdo("type --delay 5 '" + file.string() + "'"));
    ASSERT_TRUE(x.settle());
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
    ASSERT_EQ(services->game().custom_assets.size(), 1u);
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
    ASSERT_TRUE(x.xdo("type --delay 5 'Green'"));
    ASSERT_TRUE(x.settle());
    click(&entry, "SaveBtn");
    EXPECT_EQ(get_string(services->game().custom_assets[0], "name"), "Green");
    click(popup, "Panel/DeleteBtn");
    shot("import_delete");
    click(popup, "Confirm/Box/DeleteYes");
    pump(3);
    EXPECT_TRUE(services->game().custom_assets.empty());
}

}  // namespace
}  // namespace pt
