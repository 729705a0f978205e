#pragma once

// The game's screens in a real window under an X server, for tests that click them with
// xdotool as a player would: the app, its input, the services over a temporary user folder,
// and, when asked for, the test's own frame time (1/60 s a frame) so timed fades land on exact
// frames.
//     ScreenWindow w;
//     if (auto why = ScreenWindow::cannot_run()) GTEST_SKIP() << why;
//     ASSERT_TRUE(w.open({1920, 1080}));
//     register_shell_screens(w.services->screens());
//     ASSERT_TRUE(w.go_to(TransitionScreen::MAIN_MENU));
//     ASSERT_TRUE(w.click("MainCustom"));

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/transition_screen.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"
#include "tests/support/pictures/reference_picture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"
#include "tests/support/x_display.hpp"
#include "tests/support/x_input.hpp"

namespace pt::testing {

class ScreenWindow {
public:
    static constexpr double FRAME = 1.0 / 60;

    // Why these tests cannot run here, or null.
    static const char* cannot_run() {
        if (!std::getenv("DISPLAY")) return "needs an X server";
        if (!std::filesystem::exists(packaged_data_root() / "data" / "render_order.json"))
            return "no packaged data folder";
        return nullptr;
    }

    // `own_clock`: frames step 1/60 s of the test's own time; else the real clock's.
    // `clipboard`: one the services use instead of the fake platform's.
    ::testing::AssertionResult open(Vector2 size, bool own_clock = false,
                                    Clipboard* clipboard = nullptr) {
        if (auto held = hold_x_display(); !held) return held;
        WindowConfig cfg;
        cfg.width = int(size.x);
        cfg.height = int(size.y);
        cfg.vsync = false;
        app = std::make_unique<App>(cfg);
        if (!app->ok()) return ::testing::AssertionFailure() << "no window";
        if (own_clock) app->tree().set_clock([this] { return now; });
        ui = std::make_unique<UiInput>(app->tree());
        ui->attach(*app);
        const Platform base = fake.platform();
        const Platform platform{base.audio,       clipboard ? *clipboard : base.clipboard,
                                base.keyboard,    base.device,
                                base.folders,     base.opener,
                                base.dialogs,     base.notices,
                                base.photo_picker};
        services.emplace(
            app->tree(), platform, [this] { fake.update(); },
            GameServices::Folders{packaged_data_root(), user.path()});
        services->screen_fit().attach(*app);
        return x.attach(*app, *ui, [this] { pump(); });
    }
    // Frees the screen before the services it uses.
    void close() {
        if (services && app)
            if (Node* screen = ScreenRegistry::current_screen(app->tree())) screen->queue_free();
        if (app) app->frame();
        services.reset();
        ui.reset();
        app.reset();
    }
    ~ScreenWindow() { close(); }

    void pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (!hold_time) now += FRAME;
            app->frame();
        }
    }
    // Changes to the screen at `path` and waits until it is in.
    ::testing::AssertionResult go_to(const std::string& path) {
        services->transition().change_scene(path, true);
        return settle_screen(path);
    }
    // The screen at that path is in, set up, and the change is over.
    ::testing::AssertionResult settle_screen(const std::string& path) {
        return wait_until(
            [&] {
                Node* s = ScreenRegistry::current_screen(app->tree());
                if (!s || services->transition().is_changing()) return false;
                if (s->key_or<std::string>(ScreenRegistry::SCREEN_KEY, "") != path) return false;
                auto* menu = dynamic_cast<MainMenu*>(s);
                return !menu || menu->is_set_up();
            },
            30.0, path, [&] { pump(); });
    }
    // A node of the current screen, by name anywhere or by path.
    template <class T = Control>
    T* node(const std::string& name) const {
        Node* s = ScreenRegistry::current_screen(app->tree());
        if (!s) return nullptr;
        return dynamic_cast<T*>(name.find('/') != std::string::npos ? s->get_node(name)
                                                                    : s->find_child(name));
    }
    // A control's centre in design coordinates, as clicks take them.
    Vector2 centre(const Control& c) {
        return c.local_to_screen(c.size() * 0.5f) - services->screen_fit().pad;
    }
    ::testing::AssertionResult click(const Control* c) {
        if (!c) return ::testing::AssertionFailure() << "nothing to click";
        return x.click(centre(*c));
    }
    ::testing::AssertionResult click(const std::string& name) {
        const Control* c = node(name);
        if (!c) return ::testing::AssertionFailure() << "no control " << name;
        return x.click(centre(*c));
    }
    // The next drawn frame, in window pixels.
    Image shot() {
        app->set_capture_frames(true);
        pump(2);
        Image frame = app->last_frame();
        app->set_capture_frames(false);
        return frame;
    }

    // A fingerprint of every packaged file's name and size, the mark of a reference picture of
    // a screen: it draws interface pictures, the font and character art, and any of them
    // changing on purpose makes a new reference picture.
    static std::string packaged_files_mark() {
        std::vector<std::string> lines;
        const std::filesystem::path root = packaged_data_root();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                lines.push_back(std::filesystem::relative(entry.path(), root).generic_string() +
                                ":" + std::to_string(entry.file_size()));
        std::sort(lines.begin(), lines.end());
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return fingerprint_bytes(all);
    }

    double now = 0;
    // With the test's own clock: frames run but no time passes (a timer due soon stays due).
    bool hold_time = false;
    TempDir user;
    FakePlatform fake;
    std::unique_ptr<App> app;
    std::unique_ptr<UiInput> ui;
    std::optional<GameServices> services;
    XInput x;
};

}  // namespace pt::testing
