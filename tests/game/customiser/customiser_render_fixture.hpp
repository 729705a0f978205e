#pragma once

// The editing screen drawn for real, off screen: the game's services over a temporary per-user
// folder, the screen entered with every piece's art in place and its first saves landed.
// A test that needs more scenes registers them in `register_more`.

#include <gtest/gtest.h>

#include "engine/core/pending_result.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/paths.hpp"
#include "game/character/game_manager.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt::testing {

class CustomiserRenderFixture : public ScreenFixture {
protected:
    static void SetUpTestSuite() { SharedGl::open(64, 64); }
    static void TearDownTestSuite() { SharedGl::close(); }
    static Renderer* renderer() { return SharedGl::renderer().get(); }

    virtual void register_more() {}

    void SetUp() override {
        ScreenFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(SharedGl::ok()) << "no usable GL context";
        Paths::set_user_root(user.path());
        tree.set_draw_hook([this] {
            WindowCanvas c;
            c.width = 64;
            c.height = 64;
            renderer()->draw_tree(*tree.root(), c);
        });
        register_customiser_screens(services().screens());
        register_more();
        services().game().active_character_slot = 1;
        auto screen = services().screens().load_now(CustomiserScreen::PATH)->instantiate();
        menu = dynamic_cast<MenuUI*>(screen->get_node("UI/MenuUI"));
        show(std::move(screen));
        // Every piece's art in place.
        for (int i = 0; i < 300 && menu->figure()->loads_pending(); ++i) step_frames(1);
        step_frames(3);
        // The cards' first equips ask for a debounced save: let it land before the tests.
        for (int i = 0; i < 120 && services().game().save_pending(); ++i) step_frames(1);
    }
    void TearDown() override {
        tree.set_draw_hook({});
        Paths::set_user_root({});
    }

    template <class T>
    T wait_for(const PendingResult<T>& result) {
        for (int i = 0; i < 20 && !result.ready(); ++i) step_frames(1);
        EXPECT_TRUE(result.ready());
        return result.value();
    }

    MenuUI* menu = nullptr;
};

}  // namespace pt::testing
