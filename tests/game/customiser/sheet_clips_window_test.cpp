// Real clicks, drags and keys under an X server on the editing screen: the adjust popup, the
// clip popup's rows and Escape, and the sheet panel's export, with screenshots of each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/node_ref.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/customiser/clip_popup.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/game_services.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"
#include "tests/game/customiser/group_card.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"

// Last: the X headers behind it define macros such as None.
#include "tests/support/window_driver.hpp"

namespace pt {
namespace {

// Opens the customiser screen in a real 1280 by 720 window, works it with X input and checks the
// menu's state and the files it exports. SetUp builds window, services, screen and menu in that
// order, and TearDown takes them down in reverse. The tests send input, run frames so that it
// takes effect, and then look at the result. The platform is a fake whose opener keeps a list, and
// the export test tells from that list when an export has finished.
class SheetClipsWindowTest : public ::testing::Test {
protected:
    // GTEST_SKIP and a failed ASSERT return from here and the test body is not run, but TearDown
    // still is, so it must cope with services or a screen that were never made.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        if (!std::filesystem::exists(testing::packaged_data_root() / "data" / "render_order.json"))
            GTEST_SKIP() << "no packaged data folder";
        // Set before the services and the screen exist, so that user paths they resolve fall in
        // the temp folder.
        Paths::set_user_root(user.path());
        ASSERT_TRUE(w.open(1280, 720));
        services.emplace(
            w.app->tree(), fake.platform(), [this] { fake.update(); },
            GameServices::Folders{testing::packaged_data_root(), user.path()});
        register_customiser_screens(services->screens());
        services->game().active_character_slot = 1;
        auto screen = services->screens().load_now(CustomiserScreen::PATH);
        ASSERT_TRUE(screen);
        auto made = screen->instantiate();
        // The raw pointer is taken before `made` is moved into the tree below. The node itself
        // stays where it is, so the pointer holds until TearDown frees the screen.
        menu = dynamic_cast<MenuUI*>(made->get_node("UI/MenuUI"));
        menu->card_maker = testing::GroupCard::maker();
        shown = w.app->tree().root()->add_child(std::move(made));
        ASSERT_TRUE(testing::wait_until([&] { return !menu->figure()->loads_pending(); }, 20.0,
                                        "the figure's art", [&] { pump(1); }));
        pump(5);
        ASSERT_TRUE(w.settle());
    }
    void TearDown() override {
        // queue_free only marks the screen; free_queued_nodes deletes it now, while the services
        // it was built from are still there. The window goes after both, as the services were
        // given its tree.
        if (Node* n = shown.get()) n->queue_free();
        Node::free_queued_nodes();
        services.reset();
        w.close();
        Paths::set_user_root({});
    }

    void pump(int frames) { w.pump(frames); }
    void settle() {
        // A failed ASSERT leaves only this helper, not the test that called it, which goes on with
        // the failure recorded.
        ASSERT_TRUE(w.settle());
        pump(2);
    }
    void xdo(const std::string& args) { ASSERT_TRUE(w.xdo(args)); }
    std::string at(Vector2 design) const { return w.at(design); }
    static Vector2 centre(const Control& c) { return c.local_to_screen(c.size() * 0.5f); }
    void click(const Control& c, int button = 1) { click(centre(c), button); }
    void click(Vector2 design, int button = 1) {
        ASSERT_TRUE(w.click(design, button));
        pump(2);
    }
    // A press, a slow vertical drag of `dy` design units, the release.
    void drag(const Control& c, float dy) {
        // Read once before the press: a list that scrolls carries the control along, and a centre
        // read again would drift with it.
        const Vector2 from = centre(c);
        std::string cmd = "mousemove " + at(from) + " mousedown 1";
        // Six even moves, so the drag arrives as motion and not as one jump: for `dy` = 20 the
        // offsets are 3.3, 6.7, 10, 13.3, 16.7 and 20.
        for (int i = 1; i <= 6; ++i) cmd += " mousemove " + at(from + Vector2{0, dy * i / 6});
        cmd += " mouseup 1";
        xdo(cmd);
        settle();
    }
    // Into $PIPATAVI_SHOT_DIR, when set, for a person to look at.
    void screenshot(const std::string& name) {
        const char* dir = std::getenv("PIPATAVI_SHOT_DIR");
        if (!dir) return;
        pump(2);
        const std::string cmd =
            "import -window root '" + std::string(dir) + "/customiser_" + name + ".png'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    Control* control(const std::string& path) {
        return dynamic_cast<Control*>(menu->get_node(path));
    }
    Control& sheet(const std::string& name) {
        Control* c = dynamic_cast<Control*>(menu->get_node("../ProfileSheetUI")->find_child(name));
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }

    testing::TempDir user;
    FakePlatform fake;
    testing::WindowDriver w;
    std::optional<GameServices> services;
    MenuUI* menu = nullptr;
    NodeRef<Node> shown;
};

TEST_F(SheetClipsWindowTest, AdjustPopupClosesOnAnyButtonOnItsBackdrop) {
    Control* popup = control("AdjustPopup");
    for (int button : {1, 3}) {
        click(*control("Adjust"));
        ASSERT_TRUE(popup->visible()) << "the Adjust button opens its popup";
        if (button == 1) screenshot("adjust_popup");
        click(Vector2{300, 300}, button);
        EXPECT_FALSE(popup->visible()) << "button " << button << " on the backdrop";
    }
}

TEST_F(SheetClipsWindowTest, ClipRowsPickOnShortDragsScrollOnLongOnesAndEscapeClosesOnce) {
    menu->_open_main_tab("Head");
    pump(2);
    // Twelve extra pieces lengthen the clip popup's column, so that the long drag below has
    // something to scroll.
    for (int i = 0; i < 12; ++i) menu->spawn_asset_box("Front Hair");
    pump(3);
    click(*control("Adjust"));
    click(*control("AdjustPopup/Box/ClippingBtn"));
    ClipPopup* popup = menu->_ensure_clip_popup();
    ASSERT_TRUE(popup->is_open());
    ASSERT_GE(popup->rows(0).size(), 8u);
    screenshot("clip_popup");
    Control* row = popup->rows(0)[1];
    // The two drags bracket the limit between tap and scroll: 20 units must still pick, 30 must
    // not.
    drag(*row, 20);
    EXPECT_EQ(popup->_pick[0], row->key_or("id", std::string())) << "a 20-unit drag is a tap";
    auto* scroll = dynamic_cast<ScrollArea*>(popup->get_node("Panel/Column0/Scroll"));
    const float before = scroll->scroll().y;
    // Starts on another row than the picked one, so a pick made by mistake would change
    // `_pick[0]`. Dragging up moves the list on, hence the larger offset.
    drag(*popup->rows(0)[3], -30);
    EXPECT_GT(scroll->scroll().y, before) << "a 30-unit drag scrolls";
    EXPECT_EQ(popup->_pick[0], row->key_or("id", std::string())) << "and picks nothing";
    // Opens the adjust popup again so that both are up, and one Escape has a second popup it could
    // close by mistake.
    menu->_open_adjust_popup();
    pump(1);
    xdo("key Escape");
    settle();
    EXPECT_FALSE(popup->is_open());
    EXPECT_TRUE(control("AdjustPopup")->visible()) << "Escape closed more than the clip popup";
}

TEST_F(SheetClipsWindowTest, SheetPanelExportsAFolderAndAZip) {
    menu->_on_other_pressed();
    menu->_on_sheet_pressed();
    pump(2);
    screenshot("sheet_panel");
    // One picture per category keeps the exports short on a busy machine.
    click(sheet("AssetCheckBox"));
    click(sheet("ExportHeadBtn"));
    ASSERT_TRUE(testing::wait_until([&] { return !fake.opener.opened.empty(); }, 60.0,
                                    "the folder export", [&] { pump(1); }));
    click(sheet("ZipCheckBox"));
    click(sheet("ExportAllBtn"));
    ASSERT_TRUE(testing::wait_until([&] { return fake.opener.opened.size() == 2; }, 60.0,
                                    "the ZIP export", [&] { pump(1); }));
    std::vector<std::string> made;
    for (const auto& e : Files::list(user.path() / "Exports")) made.push_back(e.name);
    // The checks by index count on the list coming in name order, where "All_" sorts before
    // "Head_", not in the order of export.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0].starts_with("All_") && made[0].ends_with(".zip")) << made[0];
    EXPECT_TRUE(made[1].starts_with("Head_")) << made[1];
    EXPECT_EQ(Files::list(user.path() / "Exports" / made[1]).size(), 2u);  // Head, Face
    if (const char* dir = std::getenv("PIPATAVI_SHOT_DIR")) {
        const auto first = Files::list(user.path() / "Exports" / made[1]).front().name;
        // copy_file fails on an existing target unless told to overwrite, and a later run writes
        // the same name.
        std::filesystem::copy_file(user.path() / "Exports" / made[1] / first,
                                   std::filesystem::path(dir) / "customiser_export.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace pt
