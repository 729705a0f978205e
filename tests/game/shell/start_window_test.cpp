#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/shell/credits_screen.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/intro_screen.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/start_screens.hpp"
#include "game/shell/text_entry_overlay.hpp"
#include "game/shell/title_screen.hpp"
#include "game/shell/transition_screen.hpp"
#include "tests/support/pictures/reference_picture.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"

namespace pt {
namespace {

// The start of a run in a real 1170 x 540 window (2340 x 1080 screen units, half a pixel
// each), stepped 1/60 s a frame so every picture lands on the same step.
class StartWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
        if (!Files::exists(Paths::data_root() / "data" / "render_order.json"))
            GTEST_SKIP() << "no packaged data folder";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        WindowConfig config;
        config.width = 1170;
        config.height = 540;
        config.vsync = false;
        app.emplace(config);
        ASSERT_TRUE(app->ok());
        app->tree().set_clock([this] { return clock; });
        input.emplace(app->tree());
        input->attach(*app);
        services.emplace(
            app->tree(), fake.platform(), [] {},
            GameServices::Folders{Paths::data_root(), user.path()});
        services->screen_fit().attach(*app);
        register_shell_screens(services->screens());
        app->set_capture_frames(true);
    }
    void TearDown() override {
        if (!app) return;
        for (const auto& child : app->tree().root()->children())
            if (ScreenRegistry::is_screen(child.get())) child->queue_free();
        Node::free_queued_nodes();
        services.reset();
    }
    void frame() {
        clock += 1.0 / 60;
        app->frame();
    }
    ::testing::AssertionResult until(const std::function<bool()>& done, const char* what) {
        return testing::wait_until(done, 60.0, what, [this] { frame(); });
    }
    Node* current() { return ScreenRegistry::current_screen(app->tree()); }
    void click(Vector2 at) {
        InputEvent e;
        e.type = InputType::PointerDown;
        e.button = PointerButton::Left;
        e.position = at;
        input->dispatch(e);
        e.type = InputType::PointerUp;
        input->dispatch(e);
    }
    static Vector2 centre(const Control& c) { return c.local_to_screen(c.size() * 0.5f); }

    double clock = 0;
    testing::TempDir user;
    FakePlatform fake;
    std::optional<App> app;
    std::optional<UiInput> input;
    std::optional<GameServices> services;
};

bool near(Rgba8 a, Rgba8 b, int tolerance = 1) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

// The columns of the frame holding anything but white.
std::pair<int, int> ink_columns(const Image& frame) {
    int left = frame.width(), right = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (!near(frame.pixel(x, y), {255, 255, 255, 255}, 8)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST_F(StartWindow, IntroTitleStartAndHandOverToTheMainMenu) {
    LogCapture log;
    app->tree().root()->add(make_intro(*services));
    const bool has_logo = Files::exists(Paths::data_root() / IntroScreen::LOGO);
    // 1.5 s into the logo: full white, the logo 250 pixels wide in the middle.
    for (int i = 0; i < 1 + 90; ++i) frame();
    const Image& shot = app->last_frame();
    ASSERT_EQ(shot.width(), 1170);
    for (auto [x, y] : {std::pair{0, 0}, {1169, 539}, {0, 539}, {1169, 0}, {585, 20}})
        EXPECT_TRUE(near(shot.pixel(x, y), {255, 255, 255, 255})) << x << ", " << y;
    const auto [left, right] = ink_columns(shot);
    ASSERT_LT(left, right) << "nothing drawn on the white";
    EXPECT_NEAR((left + right) / 2.0, 585, 3);
    // The logo picture is 500 units, 250 pixels, wide (its art has a clear margin).
    auto* intro = dynamic_cast<IntroScreen*>(app->tree().root()->find_child("Intro"));
    ASSERT_NE(intro, nullptr);
    EXPECT_FLOAT_EQ(intro->logo()->size().x * 0.5f, 250);
    if (has_logo) {
        EXPECT_TRUE(intro->logo()->texture);
        EXPECT_GT(right - left + 1, 200);
        EXPECT_LE(right - left + 1, 254);  // 250 at the zoom of 1.5 s, about 1.008
    }

    // The reference picture is recorded (PIPATAVI_RECORD_REFERENCE=1) and looked at, beside
    // a fingerprint of the logo art it shows; new art skips the comparison until recorded again.
    const std::string art = testing::fingerprint_bytes(
        Files::read(Paths::data_root() / IntroScreen::LOGO).value_or(""));
    const testing::ReferenceOutcome intro_picture = testing::check_reference_picture(
        shot, "shell/intro_1500ms.png", {.channel = 1, .pixels_off = 40, .mark = art});
    // Recorded or stale, the rest of the start is still played through.
    if (!intro_picture.skip) {
        EXPECT_TRUE(intro_picture.matched) << intro_picture.message;
    }

    ASSERT_TRUE(until([&] { return dynamic_cast<TitleScreen*>(current()) != nullptr; },
                      "the title screen"));
    auto* title = static_cast<TitleScreen*>(current());
    ASSERT_TRUE(until([&] { return app->tree().root()->find_child("Intro") == nullptr; },
                      "the intro gone"));
    click(centre(*static_cast<Control*>(title->get_node("Start Button"))));
    ASSERT_TRUE(
        until([&] { return dynamic_cast<MainMenu*>(current()) != nullptr; }, "the main menu"));
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// A screen with one field, for the text-entry overlay.
std::unique_ptr<Node> field_screen(ScreenContext&) {
    auto root = std::make_unique<Control>("FieldScreen");
    root->set_preset(LayoutPreset::FullRect);
    auto* field = root->make<LineEdit>("Field", "old");
    field->set_bounds(700, 500, 520, 80);
    field->set_focus_mode(FocusMode::Click);
    return root;
}

TEST_F(StartWindow, AClickOnAFieldOpensThePanelAndSaveWritesIt) {
    services->screens().add("test/field", field_screen);
    services->transition().change_scene("test/field");
    ASSERT_TRUE(until(
        [&] {
            return current() && current()->name() == "FieldScreen" &&
                   !services->transition().is_changing();
        },
        "the field's screen"));
    auto* field = static_cast<LineEdit*>(current()->find_child("Field"));
    click(centre(*field));
    TextEntryOverlay& overlay = services->text_entry();
    ASSERT_TRUE(
        until([&] { return overlay.is_open() && overlay.edit()->has_focus(); }, "the open panel"));
    const RectF panel = overlay.panel()->global_rect();
    EXPECT_FLOAT_EQ(panel.position.y, 48);
    EXPECT_NEAR(panel.position.x + panel.size.x / 2, 2340 / 2.0, 1);
    InputEvent typed;
    typed.type = InputType::Text;
    typed.text = " new";
    input->dispatch(typed);
    frame();
    click(centre(*overlay.save_button()));
    frame();
    EXPECT_FALSE(overlay.is_open());
    EXPECT_EQ(field->text(), "old new");
}

TEST_F(StartWindow, CreditsScrollInsideTheirWindowAndANameBursts) {
    services->transition().change_scene("scene/credits", true);
    ASSERT_TRUE(until(
        [&] {
            return dynamic_cast<CreditsScreen*>(current()) != nullptr &&
                   !services->transition().is_changing();
        },
        "the credits"));
    auto* credits = static_cast<CreditsScreen*>(current());
    for (int i = 0; i < 240; ++i) frame();  // four seconds of scrolling
    // Below the window only the background shows, though the column reaches on past it.
    const RectF window = credits->window()->global_rect();
    ASSERT_GT(credits->column()->global_rect().position.y + credits->column()->size().y,
              window.position.y + window.size.y + 100);
    // In window pixels: screen units (design plus the margin) at half a pixel each.
    const Vector2 top_left = credits->window()->local_to_screen({0, 0}) * 0.5f;
    const Vector2 bottom_right =
        credits->window()->local_to_screen(credits->window()->size()) * 0.5f;
    // Scrolled on so the column runs past both edges of the window.
    const Vector2 size = credits->column()->size();
    credits->column()->set_bounds(0, -400, size.x, size.y);
    frame();
    ASSERT_LT(credits->column()->rect().position.y, -300);
    // Above and below the window the picture is the same with the column hidden.
    const Image with_column = app->last_frame();
    credits->column()->hide();
    frame();
    const Image& without = app->last_frame();
    std::vector<int> rows;
    for (int y = int(top_left.y) - 80; y < int(top_left.y) - 2; y += 2) rows.push_back(y);
    for (int y = int(bottom_right.y) + 2; y < std::min(540, int(bottom_right.y) + 8); ++y)
        rows.push_back(y);
    int differing = 0;
    for (int y : rows)
        for (int x = int(top_left.x) + 2; x < int(bottom_right.x); x += 2)
            differing += !near(with_column.pixel(x, y), without.pixel(x, y), 2);
    EXPECT_EQ(differing, 0);
    // Inside it the column shows.
    int inside = 0;
    for (int y = int(top_left.y) + 40; y < int(bottom_right.y) - 40; y += 2)
        for (int x = int(top_left.x) + 2; x < int(bottom_right.x); x += 2)
            inside += !near(with_column.pixel(x, y), without.pixel(x, y), 2);
    EXPECT_GT(inside, 100);
    credits->column()->show();
    frame();

    // A name well inside the window, where a click reaches it.
    CreditName* name = nullptr;
    for (const auto& row : credits->column()->children())
        for (const auto& child : row->children())
            if (auto* n = dynamic_cast<CreditName*>(child.get()); n && !name) {
                const Vector2 at = centre(*n) * 0.5f;
                if (at.y > top_left.y + 60 && at.y < bottom_right.y - 60) name = n;
            }
    ASSERT_NE(name, nullptr);
    click(centre(*name));
    frame();
    int stars = 0;
    for (const auto& child : credits->children()) stars += child->name() == "Burst";
    EXPECT_EQ(stars, 6);
}

}  // namespace
}  // namespace pt
