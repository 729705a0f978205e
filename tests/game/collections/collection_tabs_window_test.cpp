// The Poses, Presets and Wardrobe tabs in a real window, reached as a player reaches them: a
// pose tapped onto the figure, a preset created, an outfit saved with its picture, and an owner
// picked whose wardrobe the list then shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/wardrobe_owner_popup.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/transition_screen.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/x_display.hpp"
#include "tests/support/x_input.hpp"

namespace pt {
namespace {

class CollectionTabsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        if (!std::filesystem::exists(testing::packaged_data_root() / "data" / "render_order.json"))
            GTEST_SKIP() << "no packaged data folder";
        ASSERT_TRUE(testing::hold_x_display());
        Paths::set_user_root(user.path());  // as the game's own folder setting does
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
    void enter() {
        services->transition().change_scene(CustomiserScreen::PATH, true);
        ASSERT_TRUE(testing::wait_until(
            [&] {
                Node* s = ScreenRegistry::current_screen(app->tree());
                return s && !services->transition().is_changing() &&
                       s->key_or<std::string>(ScreenRegistry::SCREEN_KEY, "") == "scene/main";
            },
            30.0, "the editing screen", [&] { pump(); }));
        for (int i = 0; i < 10; ++i) pump();
    }
    MenuUI* menu() const {
        Node* s = ScreenRegistry::current_screen(app->tree());
        return s ? dynamic_cast<MenuUI*>(s->find_child("MenuUI")) : nullptr;
    }
    void pump() { app->frame(); }
    void click(Control* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->is_visible_in_tree()) << c->name();
        ASSERT_TRUE(x.click(c->local_to_screen(c->size() * 0.5f) - services->screen_fit().pad));
        for (int i = 0; i < 3; ++i) pump();
    }
    void click(const std::string& path) { click(dynamic_cast<Control*>(menu()->get_node(path))); }
    // With PIPATAVI_SHOT_DIR set, a picture of the screen for a person to look at.
    void shot(const std::string& name) {
        const char* dir = std::getenv("PIPATAVI_SHOT_DIR");
        if (!dir) return;
        for (int i = 0; i < 5; ++i) pump();
        const std::string cmd = "import -window root " + std::string(dir) + "/" + name + ".png";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    bool wait(const std::function<bool()>& done, const char* what) {
        return testing::wait_until(done, 20.0, what, [&] { pump(); });
    }
    Node* first_card(const char* panel, const char* grid) {
        Node* g = menu()->get_node(std::string("../") + panel + "/" + grid);
        for (const auto& c : g->children())
            if (!c->is_queued_for_deletion()) return c.get();
        return nullptr;
    }
    GameManager& game() { return services->game(); }

    testing::TempDir user;
    FakePlatform fake;
    std::unique_ptr<App> app;
    std::unique_ptr<UiInput> ui;
    std::optional<GameServices> services;
    testing::XInput x;
};

TEST_F(CollectionTabsWindow, PoseTapPresetCreateOutfitSaveAndOwnerPick) {
    enter();
    ASSERT_NE(menu(), nullptr);
    // The category strip shows five tabs at a time; the collections sit at its far end.
    for (int i = 0; i < 3; ++i) click("MainCategories/ArrowRight");

    click("MainCategories/CategoryList/Poses");
    ASSERT_TRUE(dynamic_cast<Control*>(menu()->get_node("../PoseMenuUI"))->is_visible_in_tree());
    Node* card = first_card("PoseMenuUI", "PoseGrid");
    ASSERT_NE(card, nullptr);
    const std::string pose = dynamic_cast<Label*>(card->get_node("NameLabel"))->text();
    ASSERT_TRUE(wait(
        [&] {
            return dynamic_cast<Picture*>(card->get_node("Frame/PreviewClip/Preview"))->texture !=
                   nullptr;
        },
        "the first silhouette"));
    click(dynamic_cast<Control*>(card->get_node("Frame")));
    const Json& want = game().preset_poses[pose]["Arm Right_1"];
    const Json* arm = nullptr;
    for (const Json& item : game().current_character_data["items"])
        if (get_string(item, "unique_id") == "Arm Right_1") arm = &item;
    ASSERT_NE(arm, nullptr);
    EXPECT_DOUBLE_EQ(get_real(*arm, "rot"), get_real(want, "rot"));
    shot("poses_tab");

    click("MainCategories/CategoryList/Presets");
    click("../PresetMenuUI/PresetCategoryBtn");
    click(dynamic_cast<Control*>(menu()->get_node("../PresetMenuUI")->find_child("CatCustomBtn")));
    click("../PresetMenuUI/PresetGrid/Card0");  // CREATE NEW
    ASSERT_TRUE(dynamic_cast<Control*>(menu()->get_node("../CustomNamePopup"))->visible());
    click("../CustomNamePopup/Panel/SaveBtn");
    ASSERT_TRUE(wait([&] { return game().custom_presets.size() == 1; }, "the new preset"));
    ASSERT_TRUE(wait(
        [&] { return !dynamic_cast<Control*>(menu()->get_node("../CustomNamePopup"))->visible(); },
        "the name popup to close"));
    EXPECT_EQ(game().custom_presets[0]["name"], "Preset 1");
    EXPECT_EQ(menu()->get_node("../PresetMenuUI/PresetGrid/Card1")->key_or("role", std::string()),
              "custom");
    shot("presets_tab");

    click("MainCategories/CategoryList/Wardrobe");
    click("../WardrobeMenuUI/SaveBtn");
    click("../WardrobeMenuUI/SavePopup/ConfirmBtn");
    ASSERT_TRUE(wait([&] { return game().wardrobe_outfits.size() == 1; }, "the new outfit"));
    const std::string id = get_string(game().wardrobe_outfits[0], "id");
    ASSERT_TRUE(wait(
        [&] {
            Node* c = first_card("WardrobeMenuUI", "WardrobeSlots");
            auto* pic = c ? dynamic_cast<Picture*>(c->get_node("Frame/Preview")) : nullptr;
            return pic && pic->texture &&
                   Files::exists(user.path() / "wardrobe_thumbs" / (id + ".png"));
        },
        "the outfit's card picture"));
    shot("wardrobe_tab");

    click("../WardrobeMenuUI/PersonalBtn");
    auto* popup =
        dynamic_cast<WardrobeOwnerPopup*>(menu()->parent()->find_child("WardrobeOwnerPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->visible());
    shot("owner_popup");
    Node* grid = popup->get_node("Panel/Grid");
    click(dynamic_cast<Control*>(grid->child(1)));  // slot 1
    EXPECT_EQ(game().wardrobe_owner, 1);
    EXPECT_FALSE(popup->visible());
    Node* after = first_card("WardrobeMenuUI", "WardrobeSlots");
    EXPECT_TRUE(dynamic_cast<BaseButton*>(after->get_node("Frame"))->disabled());
}

}  // namespace
}  // namespace pt
