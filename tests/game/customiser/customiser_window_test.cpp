// The editing screen in a real window: the body panel, the link popups and the profile panel
// reached with real clicks, and an exported code read back from the X clipboard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/platform/sdl_clipboard.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/ui_input.hpp"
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

// Last: the X headers behind them define macros such as None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pt {
namespace {

// What another X client reads from the clipboard selection; the window's own loop answers the
// request, so `pump` runs meanwhile.
std::optional<std::string> read_x_clipboard(const std::function<void()>& pump) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return std::nullopt;
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom prop = XInternAtom(d, "PT_CLIP", False);
    XConvertSelection(d, clipboard, utf8, prop, w, CurrentTime);
    XFlush(d);
    std::optional<std::string> out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool done = false;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        pump();
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type != SelectionNotify) continue;
            done = true;
            if (ev.xselection.property == 0) break;
            Atom type;
            int format;
            unsigned long count, left;
            unsigned char* data = nullptr;
            XGetWindowProperty(d, w, prop, 0, 1 << 24, False, AnyPropertyType, &type, &format,
                               &count, &left, &data);
            if (data) {
                out = std::string(reinterpret_cast<char*>(data), count);
                XFree(data);
            }
        }
    }
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return out;
}

class CustomiserWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        if (!std::filesystem::exists(testing::packaged_data_root() / "data" / "render_order.json"))
            GTEST_SKIP() << "no packaged data folder";
        ASSERT_TRUE(testing::hold_x_display());
        WindowConfig cfg;
        cfg.width = 1920;
        cfg.height = 1080;
        cfg.vsync = false;
        app = std::make_unique<App>(cfg);
        ASSERT_TRUE(app->ok());
        ui = std::make_unique<UiInput>(app->tree());
        ui->attach(*app);
        Platform platform = fake.platform();
        Platform real{platform.audio,   real_clipboard,   platform.keyboard,
                      platform.device,  platform.folders, platform.opener,
                      platform.dialogs, platform.notices, platform.photo_picker};
        services.emplace(
            app->tree(), real, [this] { fake.update(); },
            GameServices::Folders{testing::packaged_data_root(), user.path()});
        services->screen_fit().attach(*app);
        register_shell_screens(services->screens());
        register_customiser_screens(services->screens());
        ASSERT_TRUE(x.attach(*app, *ui));
    }
    void TearDown() override {
        if (services)
            if (Node* screen = ScreenRegistry::current_screen(app->tree())) screen->queue_free();
        if (app) app->frame();
        services.reset();
        ui.reset();
        app.reset();
    }
    void enter(const std::string& pending) {
        services->game().pending_category = pending;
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
    // A card's link button.
    static Control* link_button(PieceCardAccess* card) {
        auto* node = dynamic_cast<Node*>(card);
        return node ? dynamic_cast<Control*>(node->find_child("LinkBtn")) : nullptr;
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

    testing::TempDir user;
    FakePlatform fake;
    SdlClipboard real_clipboard;
    std::unique_ptr<App> app;
    std::unique_ptr<UiInput> ui;
    std::optional<GameServices> services;
    testing::XInput x;
};

TEST_F(CustomiserWindow, SkinPanelAndLinkPopups) {
    enter("");
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->current_sub_category, "Skin");
    click("SkinMenuUI/box1/heightmore");
    EXPECT_GT(services->game().current_character_data.value("height_scale", 0.0), 0.95);
    shot("skin_panel");
    click("SkinMenuUI/randomize");
    shot("randomise_confirm");
    click("SkinMenuUI/RandomiseConfirm/PopupBG/RandomNo");

    // The Head tab's hair cards: link one with another, then open the break-link preview.
    menu()->_open_main_tab("Head");
    menu()->_open_sub_key("Hair");
    for (int i = 0; i < 3; ++i) pump();
    std::vector<PieceCardAccess*> hair;
    for (auto* c : menu()->cards())
        if (c->card_sub_category() == "Hair") hair.push_back(c);
    ASSERT_GE(hair.size(), 2u);
    services->game().current_character_data["linked_groups"] = Json::array();
    menu()->_update_all_link_colors();
    click(link_button(hair[0]));
    ASSERT_TRUE(dynamic_cast<Control*>(menu()->get_node("LinkPopup"))->is_visible_in_tree());
    Node* list = menu()->get_node("LinkPopup/NinePatchRect/LinkList/OptionsList");
    ASSERT_GT(list->child_count(), 0u);
    click(dynamic_cast<Control*>(list->child(0)));
    shot("link_popup");
    click("LinkPopup/NinePatchRect/ConfirmLinkBtn");
    const Json& groups = services->game().current_character_data["linked_groups"];
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].size(), 2u);
    click(link_button(hair[1]));
    ASSERT_TRUE(dynamic_cast<Control*>(menu()->get_node("DeleteLink"))->is_visible_in_tree());
    shot("break_link");
    click("DeleteLink/Box/YesUnlinkBtn");
    EXPECT_TRUE(services->game().current_character_data["linked_groups"].empty());
}

TEST_F(CustomiserWindow, ExportTwiceFillsTheXClipboard) {
    enter("Profile");
    ASSERT_NE(menu(), nullptr);
    click("../ProfileMenuUI/ExportButton");
    click("../ProfileMenuUI/ExportButton");
    shot("profile_panel");
    auto* shown = dynamic_cast<LineEdit*>(menu()->get_node("../ProfileMenuUI/ExportCodeDisplay"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->text().starts_with("PT2."));
    const auto read = read_x_clipboard([&] { pump(); });
    ASSERT_TRUE(read.has_value()) << "no clipboard owner answered";
    EXPECT_EQ(*read, shown->text());
}

}  // namespace
}  // namespace pt
