#pragma once

// A real window under an X server showing one of the editors' screens over the game's
// services, driven with xdotool: clicks and drags at design points, and `settle` to wait until
// the X input sent so far has arrived.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/node_ref.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/screen_still.hpp"
#include "game/shell/game_services.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/x_display.hpp"
#include "tests/support/x_input.hpp"

namespace pt::testing {

class EditorsWindowFixture : public ::testing::Test {
protected:
    // Opens the registered screen `path` in a 1280 by 720 window with the keyboard focus.
    void open_screen(const char* path) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        if (!std::filesystem::exists(packaged_data_root() / "data" / "render_order.json"))
            GTEST_SKIP() << "no packaged data folder";
        ASSERT_TRUE(hold_x_display());
        WindowConfig cfg;
        cfg.width = 1280;
        cfg.height = 720;
        cfg.vsync = false;
        app = std::make_unique<App>(cfg);
        ASSERT_TRUE(app->ok());
        still.emplace(*app);
        ui = std::make_unique<UiInput>(app->tree());
        ui->attach(*app);
        services.emplace(
            app->tree(), fake.platform(), [this] { fake.update(); },
            GameServices::Folders{packaged_data_root(), user.path()});
        register_editor_screens(services->screens(), &*still);
        auto screen = services->screens().load_now(path);
        ASSERT_TRUE(screen);
        shown = app->tree().root()->add_child(screen->instantiate());
        ASSERT_TRUE(x.attach(*app, *ui));
    }
    void TearDown() override {
        if (Node* n = shown.get()) n->queue_free();  // before the services it uses
        Node::free_queued_nodes();
        services.reset();
        ui.reset();
        still.reset();
        app.reset();
    }

    void pump(int frames) { x.pump(frames); }
    void settle() { ASSERT_TRUE(x.settle()); }
    void xdo(const std::string& args) { ASSERT_TRUE(x.xdo(args)); }
    // xdotool's window position of a design point.
    std::string at(Vector2 design) const { return x.at(design); }
    // A control's centre as a design point (controls give screen units).
    Vector2 centre(const Control& c) const {
        return c.local_to_screen(c.size() * 0.5f) - app->canvas_origin();
    }
    void click(Vector2 design) { ASSERT_TRUE(x.click(design)); }
    void drag(Vector2 from, Vector2 to, int steps = 5) {
        ASSERT_TRUE(x.drag(from, to - from, steps));
    }

    TempDir user;
    FakePlatform fake;
    std::unique_ptr<App> app;
    std::optional<AppScreenStill> still;
    std::unique_ptr<UiInput> ui;
    std::optional<GameServices> services;
    NodeRef<Node> shown;
    XInput x;
};

}  // namespace pt::testing
