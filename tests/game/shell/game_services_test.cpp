#include "game/shell/game_services.hpp"

#include "game/shell/main_menu.hpp"
#include "game/shell/transition_screen.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/resources/paths.hpp"
#include "tests/support/files.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace pt {
namespace {

using testing::read_file;

class GameServicesTest : public ::testing::Test {
protected:
    void start() {
        services.emplace(
            tree, fake.platform(), [this] { ++pumps; },
            GameServices::Folders{Paths::data_root(), user.path()});
    }

    testing::TempDir user;
    FakePlatform fake;
    SceneTree tree;
    int pumps = 0;
    std::optional<GameServices> services;
};

TEST_F(GameServicesTest, InstallsEveryServiceAndRemovesThemAgain) {
    fake.photo_picker_present = true;
    start();
    EXPECT_EQ(GameManager::instance(), &services->game());
    EXPECT_EQ(AssetCache::instance(), &services->assets());
    EXPECT_EQ(SignalBus::instance(), &services->signals());
    EXPECT_EQ(GlobalInventory::instance(), &services->inventory());
    EXPECT_EQ(PremadeTable::instance(), &services->premades());
    EXPECT_EQ(FigureServices::get().game, &services->game());
    EXPECT_EQ(FigureServices::get().assets, &services->assets());
    // Packaged data was read: the catalogue, the premade starters in the slot files.
    EXPECT_GT(services->inventory().record_count(), 0u);
    EXPECT_FALSE(services->premades().records().empty());
    EXPECT_TRUE(std::filesystem::exists(user.path() / "slot_200.json"));
    // The machine's photo picker reaches the character service.
    EXPECT_TRUE(services->game().pick_image_file([](const std::string&) {}));

    services.reset();
    EXPECT_EQ(GameManager::instance(), nullptr);
    EXPECT_EQ(AssetCache::instance(), nullptr);
    EXPECT_EQ(SignalBus::instance(), nullptr);
    EXPECT_EQ(GlobalInventory::instance(), nullptr);
    EXPECT_EQ(PremadeTable::instance(), nullptr);
    EXPECT_EQ(FigureServices::get().game, nullptr);
}

TEST_F(GameServicesTest, PlatformRunsOnceAFrameOnlyWhileTheServicesLive) {
    start();
    tree.step_frames(3, 1.0 / 60);
    EXPECT_EQ(pumps, 3);
    services.reset();
    tree.step_frames(2, 1.0 / 60);
    EXPECT_EQ(pumps, 3);
}

TEST_F(GameServicesTest, DebouncedSaveRunsOnTheTreesClock) {
    start();
    GameManager& game = services->game();
    game.load_slot(3)["name"] = "Debounced";
    game.request_save();
    tree.step_frames(10, 0.02);  // 0.2 s: still waiting
    EXPECT_EQ(read_file(game.slot_path(3)).find("Debounced"), std::string::npos);
    tree.step_frames(10, 0.02);
    EXPECT_NE(read_file(game.slot_path(3)).find("Debounced"), std::string::npos);
}

TEST_F(GameServicesTest, CloseRequestSavesTheActiveSlotBeforeQuitting) {
    start();
    GameManager& game = services->game();
    game.load_slot(2)["name"] = "Kept";
    game.request_save();  // pending: the close must not wait for it
    bool saved_before_quit = false;
    fake.notices.on_quit([&] {
        saved_before_quit = read_file(game.slot_path(2)).find("Kept") != std::string::npos;
    });
    fake.notices.raise_close_request();
    EXPECT_TRUE(fake.notices.quit_requested());
    EXPECT_TRUE(saved_before_quit);
    EXPECT_FALSE(game.save_pending());
}

TEST_F(GameServicesTest, LowMemoryEmptiesTheArtCaches) {
    start();
    AssetCache& assets = services->assets();
    assets.warm_begin();
    assets.warm_step(4);
    ASSERT_GT(assets.thumb_cache().size(), 0u);
    fake.notices.raise_low_memory();
    EXPECT_EQ(assets.thumb_cache().size(), 0u);

    services.reset();
    fake.notices.raise_low_memory();  // no longer heard: nothing to reach
    fake.notices.raise_close_request();
}

TEST_F(GameServicesTest, StartsOnTheMainMenuThroughTheTransition) {
    start();
    register_shell_screens(services->screens());
    TransitionScreen& transition = services->transition();
    EXPECT_EQ(transition.layer(), TransitionScreen::LAYER);
    transition.change_scene(TransitionScreen::MAIN_MENU, true);
    // The loader decodes on its own threads, in real time.
    ASSERT_TRUE(testing::wait_until([&] { return !transition.is_changing(); }, 60.0,
                                    "the end of the change", [&] { tree.step(1.0 / 60); }));
    Node* screen = ScreenRegistry::current_screen(tree);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name(), "MainMenu");
    EXPECT_NE(screen->find_child("Character"), nullptr);
    // The pose player found the figure in the entered screen.
    EXPECT_NE(services->game()._current_character().figure, nullptr);
}

// The services may go while the tree lives on, in the middle of a change of screen whose task
// holds a busy count of the overlay; the suspended tasks of the nodes they free go with them,
// before the overlay, instead of unwinding into it later when the tree is freed.
TEST_F(GameServicesTest, GoingHalfWayThroughAChangeOfScreenLeavesNoTaskBehind) {
    start();
    register_shell_screens(services->screens());
    TransitionScreen& transition = services->transition();
    transition.change_scene(TransitionScreen::MAIN_MENU, true);
    ASSERT_TRUE(testing::wait_until([&] { return ScreenRegistry::current_screen(tree); }, 60.0,
                                    "the main menu", [&] { tree.step(1.0 / 60); }));
    ASSERT_TRUE(transition.is_changing());
    EXPECT_GT(tree.running_task_count(), 0u);
    services.reset();
    EXPECT_EQ(tree.running_task_count(), 0u);
}

}  // namespace
}  // namespace pt
