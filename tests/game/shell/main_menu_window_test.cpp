// The main menu in a real window, clicked with xdotool as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/label.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/game/shell/screen_window.hpp"
#include "tests/support/pictures/reference_picture.hpp"

namespace pt {
namespace {

class MainMenuWindow : public ::testing::TestWithParam<Vector2> {
protected:
    void SetUp() override {
        if (const char* why = testing::ScreenWindow::cannot_run()) GTEST_SKIP() << why;
        ASSERT_TRUE(w.open(GetParam()));
        register_shell_screens(w.services->screens());
        ASSERT_TRUE(w.go_to(TransitionScreen::MAIN_MENU));
    }
    void TearDown() override { w.close(); }

    void pump() { w.pump(); }
    template <class T = Control>
    T* node(const char* name) const {
        return w.node<T>(name);
    }
    void click(const char* name) { ASSERT_TRUE(w.click(name)); }
    ::testing::AssertionResult settle_screen(const std::string& path) {
        return w.settle_screen(path);
    }

    testing::ScreenWindow w;
};

TEST_P(MainMenuWindow, APlayerPagesPicksASlotAndVisitsTheOtherScreens) {
    ASSERT_EQ(node<Label>("PageLabel")->text(), "PAGE\n1/100");
    EXPECT_NE(node("Slot_9"), nullptr);
    click("NextArrow");
    EXPECT_EQ(node<Label>("PageLabel")->text(), "PAGE\n2/100");
    click("Slot_3");
    ASSERT_TRUE(testing::wait_until([&] { return w.services->game().active_character_slot == 14; },
                                    10.0, "slot 14 active", [&] { pump(); }));
    ASSERT_TRUE(testing::wait_until(
        [&] {
            auto* f = node<CharacterRig>("Character");
            return f && f->last_items() == w.services->game().current_character_data["items"];
        },
        10.0, "slot 14 on the podium", [&] { pump(); }));

    click("MainCustom");
    ASSERT_TRUE(settle_screen("scene/main"));
    click("BackBtn");
    ASSERT_TRUE(settle_screen("scene/main_menu"));
    click("MainCred");
    ASSERT_TRUE(settle_screen("scene/credits"));
    click("BackBtn");
    ASSERT_TRUE(settle_screen("scene/main_menu"));
}

TEST_P(MainMenuWindow, PanelsSlideAwayAndDockedControlsSitAtTheEdges) {
    const ScreenFit& fit = w.services->screen_fit();
    const Vector2 screen = fit.screen_size();
    // The right panel's right edge and the slots panel's left edge meet the window's edges.
    auto* right = node("RightPanel");
    EXPECT_NEAR(right->global_rect().end().x, screen.x - fit.pad.x, 1.0f);
    EXPECT_NEAR(node("MainBgBar")->global_rect().position.x, 20.0f - fit.pad.x, 1.0f);

    click("MainSlots");
    click("MainBar");
    for (int i = 0; i < 40; ++i) pump();
    EXPECT_LT(node("SlotGrid")->global_rect().end().y, -fit.pad.y);
    EXPECT_NEAR(node("MainBarWhole")->global_rect().position.x, right->global_rect().position.x,
                1.0f);
}

// The menu once the podium figure has loaded and the banner rests on its first picture.
TEST_P(MainMenuWindow, TheSettledMenuMatchesItsReferencePicture) {
    auto* menu = dynamic_cast<MainMenu*>(ScreenRegistry::current_screen(w.app->tree()));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(testing::wait_until(
        [&] {
            auto* figure = node<CharacterRig>("Character");
            return figure && !figure->loads_pending();
        },
        30.0, "the podium figure's pictures loaded", [&] { pump(); }));
    // The banner steps on by itself every few seconds of real time: bring it back to the first
    // picture whenever it left, and take the frame with time to spare before the next step.
    auto* banner = node("Banner");
    auto* strip = node("Strip");
    ASSERT_TRUE(banner && strip);
    ASSERT_TRUE(testing::wait_until(
        [&] {
            const BannerCarousel& carousel = menu->carousel();
            if (carousel.index() != 0) menu->_on_dot(0);
            const float off = strip->global_rect().position.x - banner->global_rect().position.x;
            return carousel.index() == 0 && std::abs(off) < 0.01f &&
                   carousel.elapsed() < BannerCarousel::INTERVAL - 1.0;
        },
        20.0, "the banner at rest on its first picture", [&] { pump(); }));
    w.app->set_capture_frames(true);
    pump();
    const std::string size =
        std::to_string(int(GetParam().x)) + "x" + std::to_string(int(GetParam().y));
    // At half a pixel a screen unit (1170 x 540) a few hundred edge pixels of the podium figure
    // come out up to 3 levels apart from run to run; 4 still catches any real change of look.
    EXPECT_REFERENCE_PICTURE(
        w.app->last_frame(), "shell/main_menu_" + size + ".png",
        {.channel = 4, .pixels_off = 200, .mark = testing::ScreenWindow::packaged_files_mark()});
}

// Standing still, the menu draws no frame (the window keeps its picture); a playing pose on the
// podium draws (nearly) every frame.
TEST_P(MainMenuWindow, AStillMenuDrawsNoFrameAndAPlayingPoseDrawsEvery) {
    auto* menu = dynamic_cast<MainMenu*>(ScreenRegistry::current_screen(w.app->tree()));
    ASSERT_NE(menu, nullptr);
    const Renderer& renderer = w.app->renderer();
    // The banner steps on by itself every few seconds: the idle second is taken well before its
    // next step.
    int still = 0;
    ASSERT_TRUE(testing::wait_until(
        [&] { return still >= 10 && menu->carousel().elapsed() < BannerCarousel::INTERVAL - 1.5; },
        30.0, "ten frames in a row with nothing new to draw, the banner at rest",
        [&] {
            pump();
            still = w.app->drew_last_frame() ? 0 : still + 1;
        }));
    // Frames for one second of real time; gives (frames, frames drawn).
    const auto one_second = [&] {
        const std::uint64_t drawn = renderer.frames_drawn();
        int frames = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < end) {
            pump();
            ++frames;
        }
        return std::pair{frames, int(renderer.frames_drawn() - drawn)};
    };
    const auto [idle_frames, idle_drawn] = one_second();
    EXPECT_GT(idle_frames, 10);
    EXPECT_EQ(idle_drawn, 0) << "of " << idle_frames << " idle frames";

    GameManager& game = w.services->game();
    Json frames = Json::array();
    for (const auto& [name, pose] : game.preset_poses.items()) {
        frames.push_back(pose);
        if (frames.size() == 2) break;
    }
    ASSERT_EQ(frames.size(), 2u);
    game.play_pose_animation(frames, Json::array({1.0, 1.0}), "test");
    pump();
    const auto [pose_frames, pose_drawn] = one_second();
    // On a loaded machine two frames can come so close that the pose has not visibly moved
    // between them; nearly every frame must still be drawn.
    EXPECT_GE(pose_drawn * 10, pose_frames * 9)
        << pose_drawn << " of " << pose_frames << " frames drawn while a pose plays";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainMenuWindow,
                         ::testing::Values(Vector2{1920, 1080}, Vector2{1170, 540}));

}  // namespace
}  // namespace pt
