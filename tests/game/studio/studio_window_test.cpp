// The studio in a real window, reached from the main menu and played with xdotool.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/canvas_layer.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/studio/chat_record.hpp"
#include "game/studio/speech_bubble.hpp"
#include "game/studio/stage_popup.hpp"
#include "game/studio/studio_screen.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"
#include "tests/support/files.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/wait_until.hpp"
// Last: the X headers behind it define macros such as None.
#include "tests/support/window_driver.hpp"

namespace pt {
namespace {

// Drives the game through a real window with synthetic pointer and key input, while the services
// beneath it use a fake platform and temporary folders. SetUp leaves each test at a main menu that
// is ready for input. Helpers take design coordinates and hand them to the window driver; waiting
// helpers pump a frame per poll, since nothing in the game advances unless a frame is run.
class StudioWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest still calls TearDown after a skip here, so at that point app is null and
        // services is empty.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
        if (!std::filesystem::exists(testing::packaged_data_root() / "data" / "render_order.json"))
            GTEST_SKIP() << "no packaged data folder";
        // Set before the services receive the platform, so an exported picture lands in the
        // temporary folder.
        fake.folders.pictures_folder = pictures.path();
        ASSERT_TRUE(w.open(1920, 1080));
        app = w.app.get();
        app->set_notices(&fake.notices);
        services.emplace(
            app->tree(), fake.platform(), [this] { fake.update(); },
            GameServices::Folders{testing::packaged_data_root(), user.path()});
        services->screen_fit().attach(*app);
        register_shell_screens(services->screens());
        register_studio_screens(services->screens());
        // The change runs over several frames, so the test body must not start until settle has
        // seen the finished menu.
        services->transition().change_scene(TransitionScreen::MAIN_MENU, true);
        ASSERT_TRUE(settle("scene/main_menu"));
    }
    void TearDown() override {
        // The screen is queued for deletion and one more frame runs while the services still
        // exist; only then are they reset, and the window that owns app closes last. Both null
        // checks cover a SetUp that stopped early.
        if (app && services)
            if (Node* screen = ScreenRegistry::current_screen(app->tree())) screen->queue_free();
        if (app) app->frame();
        services.reset();
        w.close();
    }

    void pump() { w.pump(1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) pump();
    }
    ::testing::AssertionResult settle(const std::string& path) {
        // Polls for up to 30 seconds, running one frame between checks, until the current screen
        // carries this path and has finished its own setup.
        return testing::wait_until(
            [&] {
                Node* s = ScreenRegistry::current_screen(app->tree());
                // Without the is_changing check, going from the main menu to the main menu could
                // pass at once on the old screen, since its path already matches.
                if (!s || services->transition().is_changing()) return false;
                if (s->key_or<std::string>(ScreenRegistry::SCREEN_KEY, "") != path) return false;
                if (auto* menu = dynamic_cast<MainMenu*>(s)) return menu->is_set_up();
                if (auto* st = dynamic_cast<StudioScreen*>(s)) return st->is_set_up();
                return true;
            },
            30.0, path, [&] { pump(); });
    }
    // Looks the screen up afresh on each call and gives null on another screen. A pointer kept
    // from it must not be used after leaving the studio.
    StudioScreen* studio() const {
        return dynamic_cast<StudioScreen*>(ScreenRegistry::current_screen(app->tree()));
    }
    // A failed ASSERT inside a helper returns from that helper alone; the calling test carries on
    // unless it checks for itself.
    void xdo(const std::string& args) { ASSERT_TRUE(w.xdo(args)); }
    void settle_input() { ASSERT_TRUE(w.settle()); }
    std::string at(Vector2 design) const { return w.at(design); }
    // Null when there is no screen, no child of that name, or the child is not a Control.
    Control* node(const char* name) const {
        Node* s = ScreenRegistry::current_screen(app->tree());
        return s ? dynamic_cast<Control*>(s->find_child(name)) : nullptr;
    }
    Vector2 centre(const char* name) {
        Control* c = node(name);
        // The screen position includes the pad that centres the design area, so the pad is taken
        // off to get the design coordinates that click expects. A missing control gives (0, 0).
        return c ? c->local_to_screen(c->size() * 0.5f) - services->screen_fit().pad : Vector2{};
    }
    void click(Vector2 design) { ASSERT_TRUE(w.click(design)); }
    void click(const char* name) {
        // Checked first because centre would answer (0, 0) for a missing control and the click
        // would land in the corner.
        ASSERT_NE(node(name), nullptr) << name;
        click(centre(name));
    }
    // A control found under another, where names repeat across popups.
    void click_in(Node* parent, const char* path) {
        // A null parent and a wrong path both end as a null control and fail with the path in the
        // message.
        auto* c = parent ? dynamic_cast<Control*>(parent->get_node(path)) : nullptr;
        ASSERT_NE(c, nullptr) << path;
        click(c->local_to_screen(c->size() * 0.5f) - services->screen_fit().pad);
    }
    // A press, moves of the real pointer and, unless asked not to, the release.
    void drag(Vector2 from, Vector2 to, bool release = true) {
        xdo("mousemove " + at(from) + " mousedown 1");
        settle_input();
        // Six equal steps: a drag by (120, -60) moves (20, -10) each time and ends exactly on the
        // target at i = 6. The cast keeps the division from truncating to zero.
        for (int i = 1; i <= 6; ++i) {
            xdo("mousemove " + at(from + (to - from) * (float(i) / 6)));
            settle_input();
        }
        // With release false the button stays down, and the caller has to send the mouseup itself.
        if (release) {
            xdo("mouseup 1");
            settle_input();
        }
    }
    // Both figures have every picture in.
    ::testing::AssertionResult drawn(std::initializer_list<int> slots) {
        return testing::wait_until(
            [&] {
                // The figures are looked up again on each poll, and one that does not exist yet
                // counts as not ready. Pixel comparisons need this wait, or pictures still loading
                // would show up as differences.
                for (int s : slots) {
                    CharacterRig* f = studio() ? studio()->figure_of(s) : nullptr;
                    if (!f || f->is_veiled() || f->loads_pending()) return false;
                }
                return true;
            },
            20.0, "the figures drawn", [&] { pump(); });
    }
    Image frame() {
        // Capture is on for a single pumped frame, so the image shows the state set just before
        // the call. That pump also advances the game by one frame.
        app->set_capture_frames(true);
        pump();
        app->set_capture_frames(false);
        return app->last_frame();
    }
    Vector2 centre_of(Control* c) {
        return c ? c->local_to_screen(c->size() * 0.5f) - services->screen_fit().pad : Vector2{};
    }
    // Pixels of the window frame inside a design rectangle that differ between two frames.
    int changed(const Image& a, const Image& b, RectF design) {
        // Design points become window pixels by adding the canvas origin and then scaling, in that
        // order.
        const float k = app->viewport().scale;
        const Vector2 o = app->canvas_origin();
        int n = 0;
        // Samples every second design unit in both directions, so the result counts samples, not
        // pixels: a 320 by 200 rectangle gives at most 160 * 100 = 16000.
        for (float y = design.position.y; y < design.end().y; y += 2)
            for (float x = design.position.x; x < design.end().x; x += 2) {
                const int px = int((x + o.x) * k), py = int((y + o.y) * k);
                if (!testing::pixel_near(a, px, py, b.pixel(px, py), 6)) ++n;
            }
        return n;
    }
    // A control by its path below a uniquely named popup ("CharPopup/ChatBtn").
    void click_in(const char* popup, const char* path) {
        // The popup is found by name anywhere on the screen, then the control by its path below
        // it. A string literal as first argument picks this overload; a node pointer picks the
        // other.
        Control* p = node(popup);
        ASSERT_NE(p, nullptr) << popup;
        auto* c = dynamic_cast<Control*>(p->get_node(path));
        ASSERT_NE(c, nullptr) << path;
        click(centre_of(c));
    }
    // Leaves two figures loaded, and tests that follow count on CharPopup being open afterwards.
    void open_studio_with_two() {
        click("MainStudio");
        ASSERT_TRUE(settle("scene/studio"));
        click("Slot_1");
        click("Slot_2");
        ASSERT_TRUE(drawn({1, 2}));
    }

    // Members are destroyed in reverse order: the services go before the window and the fake
    // platform they use, and the temporary folders go last.
    testing::TempDir user;
    testing::TempDir pictures;
    FakePlatform fake;
    testing::WindowDriver w;
    App* app = nullptr;
    std::optional<GameServices> services;
};

// Share of the pixels where `alone` differs from `none` (the figure's own pixels) at which
// `both` shows the same as `alone`: near 1 when the figure is drawn in front.
double front_share(const Image& both, const Image& alone, const Image& none) {
    // With 1000 sampled pixels belonging to the figure and 980 of them unchanged in the joint
    // frame, the share is 0.98.
    int own = 0, same = 0;
    for (int y = 0; y < alone.height(); y += 2)
        for (int x = 0; x < alone.width(); x += 2) {
            // Where the figure alone looks like the empty stage there is nothing of it to judge,
            // so the pixel counts neither way.
            if (testing::pixel_near(alone, x, y, none.pixel(x, y), 3)) continue;
            ++own;
            if (testing::pixel_near(both, x, y, alone.pixel(x, y), 3)) ++same;
        }
    // A figure that drew nothing gives 0, which fails the caller's threshold and avoids a division
    // by zero.
    return own ? double(same) / own : 0;
}

TEST_F(StudioWindow, DraggingHidesTheInterfaceDrawsInFrontAndStopsInside) {
    open_studio_with_two();
    StudioScreen* s = studio();
    CharacterRig* one = s->figure_of(1);
    CharacterRig* two = s->figure_of(2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->position(), (Vector2{480, 640}));
    // Below the second one, held: the interface is gone and the first draws in front.
    const Vector2 grip = one->position() + Vector2{0, -150};
    // The grip is 150 above the first figure's origin and the pointer stops 40 above the second's.
    // With the grip offset kept, the first ends 110 below the second, which should put it in
    // front.
    drag(grip, two->position() + Vector2{0, -40}, false);
    EXPECT_FALSE(node("StudioUI")->visible());
    EXPECT_GT(one->position().y, two->position().y);
    const Image both = frame();
    // Three frames are taken with the button still held: both figures, the first alone, and
    // neither. Both are shown again before the drag goes on.
    two->hide();
    const Image alone = frame();
    one->hide();
    const Image none = frame();
    one->show();
    two->show();
    EXPECT_GT(front_share(both, alone, none), 0.97);
    // Far past the bottom edge it stops 40 inside.
    xdo("mousemove " + at({900, 1079}));
    settle_input();
    // The limit applies to the figure's origin, not the pointer. On a 1080 high screen without pad
    // it stops at 1040, though the pointer at 1079 plus the 150 grip offset would put it at 1229.
    EXPECT_NEAR(one->position().y,
                services->screen_fit().screen_size().y - services->screen_fit().pad.y - 40, 0.5);
    xdo("mouseup 1");
    settle_input();
    EXPECT_TRUE(node("StudioUI")->visible());
}

TEST_F(StudioWindow, ViewModeAndAnExportOfTheStageAlone) {
    open_studio_with_two();
    // A tap during the fade only leaves view mode; the interface ends fully opaque.
    click("ViewBtn");
    click(Vector2{1300, 300});
    EXPECT_FALSE(studio()->_viewing);
    // Gives a fade that was still running time to finish, so a late step that lowered the opacity
    // would show below.
    frames(30);
    EXPECT_TRUE(node("StudioUI")->visible());
    EXPECT_FLOAT_EQ(node("StudioUI")->modulate().a, 1.0f);

    // The popup has to be open here, because its place is one of those compared with the export
    // below.
    ASSERT_TRUE(node("CharPopup")->visible());
    click("SaveBtn");
    const std::filesystem::path dir = pictures.path() / "PipaTavi";
    // The folder may not exist or may be empty at first, so frames are pumped until a file
    // appears. The temporary folder starts fresh, so the first entry is this export.
    ASSERT_TRUE(testing::wait_until([&] { return !Files::list(dir).empty(); }, 10.0,
                                    "the exported picture", [&] { pump(); }));
    DecodeResult exported = decode_image_file(dir / Files::list(dir).front().name);
    ASSERT_TRUE(exported.ok());
    // The export is measured in the window's real pixels, not in design units.
    const Vector2 px = app->window().drawable_size();
    EXPECT_EQ(exported.image.width(), int(px.x));
    EXPECT_EQ(exported.image.height(), int(px.y));
    // Where the buttons and the popup are, the export shows what the stage shows without them.
    auto* layer = dynamic_cast<CanvasLayer*>(
        ScreenRegistry::current_screen(app->tree())->find_child("CanvasLayer"));
    ASSERT_NE(layer, nullptr);
    // Both reference frames come from the same stage, once with the interface layer and once
    // without it.
    const Image with_ui = frame();
    layer->set_visible(false);
    const Image stage = frame();
    layer->set_visible(true);
    for (const char* name : {"ExitBtn", "SaveBtn", "CharPopup", "Slot_3"}) {
        const Vector2 c = (centre(name) + app->canvas_origin()) * app->viewport().scale;
        const int x = int(c.x), y = int(c.y);
        // The two checks belong together: the export matches the bare stage and differs from the
        // frame with the interface. The second proves that something was really drawn at that
        // point.
        EXPECT_TRUE(testing::pixel_near(exported.image, x, y, stage.pixel(x, y), 2)) << name;
        EXPECT_FALSE(testing::pixel_near(exported.image, x, y, with_ui.pixel(x, y), 2)) << name;
    }
}

TEST_F(StudioWindow, TheStageComesBackAfterLeavingAndAnEndingProcessSavesIt) {
    open_studio_with_two();
    drag(studio()->figure_of(1)->position() + Vector2{0, -150}, {700, 400});
    // Positions are copied as values, since leaving the studio replaces the screen and its
    // figures.
    const Vector2 one = studio()->figure_of(1)->position();
    const Vector2 two = studio()->figure_of(2)->position();
    click("ExitBtn");
    ASSERT_TRUE(settle("scene/main_menu"));
    click("MainStudio");
    ASSERT_TRUE(settle("scene/studio"));
    ASSERT_TRUE(studio()->figure_of(1) && studio()->figure_of(2));
    EXPECT_NEAR(studio()->figure_of(1)->position().x, one.x, 1);
    EXPECT_NEAR(studio()->figure_of(1)->position().y, one.y, 1);
    EXPECT_NEAR(studio()->figure_of(2)->position().x, two.x, 1);

    // The system ends the game: the stage as it stands is written first.
    drag(studio()->figure_of(2)->position() + Vector2{0, -150}, {1300, 500});
    // The new place differs from the one restored above, so a file left over from the earlier exit
    // would not match.
    const Vector2 moved = studio()->figure_of(2)->position();
    // raise runs the handler before it returns, and the process lives on only because SIGTERM is
    // handled. The quit request is then picked up while frames are pumped.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(testing::wait_until([&] { return fake.notices.quit_requested(); }, 10.0,
                                    "the close request", [&] { pump(); }));
    const std::optional<std::string> text = Files::read(user.path() / StudioScreen::STATE_FILE);
    ASSERT_TRUE(text);
    const Json state = Json::parse(*text);
    // Without this flag a file that lacks slot 2 would pass, as the loop would compare nothing.
    bool found = false;
    for (const Json& e : state["chars"])
        if (e["slot"] == 2) {
            found = true;
            EXPECT_NEAR(e["x"].get<double>(), moved.x, 1);
        }
    EXPECT_TRUE(found);
}

// The stage popup from its button: a tinted background as drawn, a picture picked through the
// dialog and used, a scene's thumbnail; then the main menu's own instance and its choice
// after the menu is built again.
TEST_F(StudioWindow, TheStagePopupDressesTheStageAndTheMainMenu) {
    click("MainStudio");
    ASSERT_TRUE(settle("scene/studio"));
    click("StageBtn");
    auto* sp = dynamic_cast<StagePopup*>(node("StagePopup"));
    ASSERT_TRUE(sp && sp->visible());
    click_in(sp, "Panel/Grid/StageSlot_1");  // bg3
    ASSERT_EQ(sp->model.applied, "bg3");
    sp->set_stage_tint({1, 0, 0, 1});
    // Four steps bring the tint amount to 0.5, the strength on which the expected colours below
    // rest.
    for (int i = 0; i < 4; ++i) sp->step_tint(StageModel::TINT_STEP);
    ASSERT_FLOAT_EQ(sp->model.tint_amount, 0.5f);
    click_in(sp, "Panel/CloseBtn");
    ASSERT_FALSE(sp->visible());
    const Image shown = frame();
    const DecodeResult bg =
        decode_image_file(testing::packaged_data_root() / "data" / "Backgrounds" / "bg3.png");
    ASSERT_TRUE(bg.ok());
    // The same coordinates index the picture and the frame, so this expects the background to be
    // drawn one to one. Half strength red keeps the red channel and halves the others: green 200
    // becomes 100.
    for (Vector2 p : {Vector2{1500, 120}, Vector2{1100, 60}}) {
        const Rgba8 want = bg.image.pixel(int(p.x), int(p.y));
        const Rgba8 washed{want[0], std::uint8_t(std::lround(want[1] * 0.5)),
                           std::uint8_t(std::lround(want[2] * 0.5)), 255};
        EXPECT_TRUE(testing::pixel_near(shown, int(p.x), int(p.y), washed, 1)) << p.x << "," << p.y;
    }

    // A picture through the dialog becomes the first imported background and is used.
    const std::filesystem::path picked = user.path() / "picked.png";
    Image blue = Image::blank(320, 180);
    blue.fill({20, 40, 200, 255});
    ASSERT_TRUE(save_png(blue, picked));
    // The fake dialog does not open by itself to a user; the test supplies the chosen path through
    // answer once the Choose button has asked for it.
    fake.dialogs.open_offered = true;
    click("StageBtn");
    click_in(sp, "Panel/ImportTab");
    click_in(sp, "Panel/ImportBG");
    click_in(sp, "ImportKindPopup/Box/Choose");
    ASSERT_TRUE(fake.dialogs.answer({picked.string()}));
    click_in(sp, "ImportKindPopup/Box/ConfirmBtn");
    ASSERT_TRUE(std::filesystem::exists(user.path() / "stage_bgs" / "import_0.png"));
    // The same slot name held bg3 earlier; the grid now lists imports. The applied name carries a
    // user: prefix and a path relative to the user folder.
    click_in(sp, "Panel/Grid/StageSlot_1");
    EXPECT_EQ(sp->model.applied, "user:stage_bgs/import_0.png");

    // A saved scene's thumbnail shows the stage without the character.
    click_in(sp, "Panel/CloseBtn");
    click("Slot_1");
    ASSERT_TRUE(drawn({1}));
    click("StageBtn");
    click_in(sp, "Panel/SavedTabBtn");
    click_in(sp, "Panel/Grid/StageSlot_0");
    // Saving finishes over later frames, so the scene count is awaited before its id is used to
    // find the thumbnail.
    ASSERT_TRUE(testing::wait_until([&] { return sp->model.scenes.count() == 1; }, 10.0,
                                    "the saved scene", [&] { pump(); }));
    const std::string id = sp->model.scenes.scene(0)["id"];
    const DecodeResult thumb = decode_image_file(user.path() / "saved_scenes" / (id + ".png"));
    ASSERT_TRUE(thumb.ok());
    EXPECT_EQ(thumb.image.width(), 480);
    EXPECT_EQ(thumb.image.height(), 270);
    // The tint from before still applies, so the imported (20, 40, 200) is expected as (20, 20,
    // 100). Every fifth pixel gives 96 * 54 = 5184 samples, and more than 5028 of them must match,
    // which a visible character would prevent.
    int blue_pixels = 0;
    for (int y = 0; y < 270; y += 5)
        for (int x = 0; x < 480; x += 5)
            blue_pixels += testing::pixel_near(thumb.image, x, y, {20, 20, 100, 255}, 3);
    EXPECT_GT(blue_pixels, 96 * 54 * 0.97);  // the washed blue background, nothing over it

    // The main menu's instance: Background and Import only; its choice comes back.
    click_in(sp, "Panel/CloseBtn");
    click("ExitBtn");
    ASSERT_TRUE(settle("scene/main_menu"));
    click("MainBackground");
    Control* menu_popup = node("BgPopup");
    ASSERT_TRUE(menu_popup && menu_popup->visible());
    EXPECT_FALSE(dynamic_cast<Control*>(menu_popup->get_node("Panel/FgTab"))->visible());
    EXPECT_FALSE(dynamic_cast<Control*>(menu_popup->get_node("Panel/PropsTab"))->visible());
    click_in(menu_popup, "Panel/Grid/StageSlot_3");  // bg11
    services->transition().change_scene(TransitionScreen::MAIN_MENU, true);
    ASSERT_TRUE(settle("scene/main_menu"));
    frames(3);
    // The popup is looked up again because menu_popup belonged to the menu that was just replaced.
    auto* again = dynamic_cast<StagePopup*>(node("BgPopup"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->model.applied, "bg11");
}

TEST_F(StudioWindow, TypedChatShowsInABubbleThatFollowsTheDrag) {
    open_studio_with_two();
    StudioScreen* s = studio();
    CharacterRig* two = s->figure_of(2);
    ASSERT_TRUE(node("CharPopup")->visible());
    click_in("CharPopup", "ChatBtn");
    ASSERT_TRUE(node("ChatPopup")->visible());
    // The preview is tapped before typing so that the keys have a text field to go to.
    click_in("ChatPopup", "Preview/PreviewTap");
    xdo("type --delay 20 Hello");
    settle_input();
    SpeechBubble* bubble = s->chat_bubble_of(two);
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(testing::wait_until([&] { return bubble->text() == "Hello"; }, 5.0,
                                    "the typed text in the bubble", [&] { pump(); }));
    // The second tone draws over the fill: a red tone turns part of the box red.
    s->_close_chat_popup();
    // The box is taken before the toned frame, and both frames are compared within it, so changes
    // elsewhere on the stage do not count.
    const RectF box = bubble->world_rect();
    const Image plain = frame();
    // The colour handler is called directly and takes no figure, so the one it should act on is
    // set first.
    s->active_rig = two;
    s->_on_chat_colour_changed({1, 0, 0, 1}, "c2");
    const Image toned = frame();
    EXPECT_GT(changed(plain, toned, box), 50);
    // Dragged, the character takes its bubble along.
    const Vector2 before = bubble->position();
    const Vector2 from = two->position() + Vector2{0, -150};
    drag(from, from + Vector2{-200, 60});
    // The grip is straight above the origin, so from.x is also the figure's old x. The first check
    // ties the bubble to the figure, the second ties it to the pointer's -200.
    EXPECT_NEAR(bubble->position().x - before.x, two->position().x - (from.x + 0), 1.0f);
    EXPECT_NEAR(bubble->position().x - before.x, -200, 1.0f);
}

TEST_F(StudioWindow, AnEmoteAPoseCardAndTheCaptionByThePointer) {
    open_studio_with_two();
    StudioScreen* s = studio();
    CharacterRig* two = s->figure_of(2);
    // Where the eyes are, above the figure's origin.
    const RectF face(two->position().x - 160, two->position().y - 320, 320, 200);
    click_in("CharPopup", "WardrobeBtn");
    ASSERT_TRUE(node("WardrobePopup")->visible());
    click_in("WardrobePopup", "EmoteBtn");
    Control* grid = node("EmoteGrid");
    ASSERT_NE(grid, nullptr);
    // Taken with the wardrobe and its grid already open, so opening them does not add to the
    // difference.
    const Image before = frame();
    click(centre_of(dynamic_cast<Control*>(grid->get_node("Slot_5"))));
    // rfind with position 0 tests for a prefix: it gives 0 only when the key starts with both:.
    EXPECT_EQ(s->_emote_selected_key().rfind("both:", 0), 0u) << s->_emote_selected_key();
    // Choosing an emote can bring in new pictures, so the figure is awaited again before the
    // second frame.
    ASSERT_TRUE(drawn({2}));
    frames(2);
    EXPECT_GT(changed(before, frame(), face), 40);
    s->_close_wardrobe_popup();

    s->_open_char_popup(two);
    click_in("CharPopup", "PoseBtn");
    ASSERT_TRUE(node("PosePopup")->visible());
    // The pose is captured before the card is clicked, so the comparison shows that the card
    // changed it.
    const Json rest = StudioPose::capture_pose(two);
    click_in("PosePopup", "PoseSlot_5");
    EXPECT_NE(StudioPose::capture_pose(two), rest);
    s->_close_pose_popup();

    click("TextBtn");
    auto* caption = dynamic_cast<SpeechBubble*>(s->_text_node.get());
    ASSERT_NE(caption, nullptr);
    s->_close_text_popup();
    // CharPopup is hidden as well, so that it cannot lie over the caption and take the press.
    if (Control* popup = node("CharPopup")) popup->set_shown(false);
    const RectF r = caption->world_rect();
    const Vector2 grip = r.position + r.size * 0.5f;
    drag(grip, grip + Vector2{120, -60});
    // The shift is read from the stored caption state, not from the node, so this also shows that
    // the drag was recorded. It should equal the pointer's way, (120, -60), within 2.
    const ChatRecord::Placement p = ChatRecord::placement(s->_text_state);
    EXPECT_NEAR(p.shift.x, 120, 2);
    EXPECT_NEAR(p.shift.y, -60, 2);
}

}  // namespace
}  // namespace pt
