#include <gtest/gtest.h>

#include "engine/ui/picture.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/title_screen.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

class TitleFitTest : public testing::ScreenFixture {};

// The fitting centres MainGraphic as it does every background; on a screen narrower than 16:9
// the title puts it back at the left edge after each fit, so the labels stay under the logo.
TEST_F(TitleFitTest, NarrowScreensKeepTheArtAtTheLeftEdgeAfterEveryFit) {
    register_shell_screens(services().screens());
    auto loaded = services().screens().load_now(TitleScreen::PATH);
    ASSERT_TRUE(loaded);
    auto* title = show(loaded->instantiate());
    auto* art = node<Picture>("MainGraphic");
    auto* status = node<Control>("StatusLabel");
    ASSERT_TRUE(art && status);
    for (int round = 0; round < 2; ++round) {
        set_ui_screen({1920, 1080}, {1920, 1440}, {0, 180});
        services().screen_fit().refit();
        step_frames(2);
        EXPECT_EQ(services().screen_fit().pad, Vector2(0, 180));
        EXPECT_NEAR(art->rect().position.x, 0, 1e-3);
        EXPECT_NEAR(art->rect().position.y, -180, 1e-3);
        EXPECT_NEAR(art->rect().size.x, 2560, 1e-3);
        const RectF r = status->rect();
        EXPECT_NEAR(r.position.x + r.size.x / 2, 428.8f, 1e-3);
        set_ui_screen({1920, 1080}, {2340, 1080}, {210, 0});
        services().screen_fit().refit();
        step_frames(2);
        EXPECT_NEAR(art->rect().position.x, -210, 1e-3);
        EXPECT_NEAR(status->rect().position.x + status->rect().size.x / 2, 181.95f, 1e-3);
    }
    EXPECT_TRUE(ScreenRegistry::is_screen(title));
}

}  // namespace
}  // namespace pt
