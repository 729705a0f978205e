// The editing screen in a real window, reached from the main menu and clicked with xdotool as
// a player would: cards dress the figure, the browser and the adjust panel act on the piece,
// viewing mode hides the frame, notices fade, and home writes the record.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/json_file.hpp"
#include "engine/ui/button.hpp"
#include "game/customiser/customiser_card.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/editors/asset_grid_popup.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/game/shell/screen_window.hpp"
#include "tests/support/pictures/reference_picture.hpp"

namespace pt {
namespace {

// A new player's way in: the main menu's Customise button, then every card's first equip.
class CustomiserCardsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* why = testing::ScreenWindow::cannot_run()) GTEST_SKIP() << why;
        ASSERT_TRUE(w.open({1920, 1080}, true));
        // As the game registers them.
        register_shell_screens(w.services->screens());
        register_customiser_screens(w.services->screens());
        register_editor_screens(w.services->screens());
        ASSERT_TRUE(w.go_to(TransitionScreen::MAIN_MENU));
        ASSERT_TRUE(w.click("MainCustom"));
        ASSERT_TRUE(w.settle_screen(CustomiserScreen::PATH));
        menu = w.node<MenuUI>("MenuUI");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(testing::wait_until(
            [&] {
                auto cards = menu->cards();
                return !cards.empty() && std::all_of(cards.begin(), cards.end(), [](auto* c) {
                    return c->card_did_initial_sync();
                });
            },
            10.0, "every card's first equip", [&] { w.pump(); }));
        w.pump(3);
        snap0 = menu->history.history_stack.size();
    }
    void TearDown() override { w.close(); }

    void pump(int frames = 1) { w.pump(frames); }
    void click(const Control* c) { ASSERT_TRUE(w.click(c)); }
    void click(const std::string& name) { ASSERT_TRUE(w.click(name)); }
    template <class T = Control>
    T* node(const std::string& name) const {
        return w.node<T>(name);
    }
    Control* tab(const std::string& name) {
        return dynamic_cast<Control*>(menu->get_node("MainCategories/CategoryList/" + name));
    }
    // The first card of the shown page that can step to another piece.
    CustomiserCard* shown_card() {
        for (auto* c : menu->cards()) {
            auto* card = dynamic_cast<CustomiserCard*>(c);
            if (card && card->is_visible_in_tree() && card->item_database().size() > 2) return card;
        }
        return nullptr;
    }
    const Json* item(const std::string& uid) {
        for (const Json& it : w.services->game().current_character_data["items"])
            if (it.value("unique_id", "") == uid) return &it;
        return nullptr;
    }
    Image frame_shot() { return w.shot(); }
    int file_rev() {
        return read_json_file(w.services->game().slot_path(1)).value_or(Json()).value("rev", 0);
    }
    // Window pixels of the design rectangle `r` that differ between two shots by more than 8.
    static int changed(const Image& a, const Image& b, RectF r) {
        int n = 0;
        for (int y = int(r.position.y); y < int(r.end().y); ++y)
            for (int x = int(r.position.x); x < int(r.end().x); ++x) {
                const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
                for (int c = 0; c < 3; ++c)
                    if (std::abs(int(p[c]) - int(q[c])) > 8) {
                        ++n;
                        break;
                    }
            }
        return n;
    }

    testing::ScreenWindow w;
    MenuUI* menu = nullptr;
    std::size_t snap0 = 0;
    // Undo snapshots since the screen was set up.
    int snapshots() const { return int(menu->history.history_stack.size() - snap0); }
};

TEST_F(CustomiserCardsWindow, ArrowsAndTheBrowserDressThePieceAndHomeWritesTheRecord) {
    click(tab("Head"));  // the Hair sub-tab
    EXPECT_EQ(menu->current_sub_category, "Hair");
    CustomiserCard* card = shown_card();
    ASSERT_NE(card, nullptr);
    const std::string uid = card->unique_id();
    const Json before = *item(uid);
    const Image shot_before = frame_shot();

    click(dynamic_cast<Control*>(card->find_child("RightArrow")));
    pump(3);
    ASSERT_NE(item(uid), nullptr);
    const Json after = *item(uid);
    EXPECT_EQ(after.value("prefix", ""), card->item_database()[card->current_index()].file_prefix);
    EXPECT_NE(after.value("prefix", ""), before.value("prefix", ""));
    for (const char* key : {"pos_x", "pos_y", "custom_z", "scale_x", "rot"})
        if (before.contains(key)) {
            EXPECT_EQ(after[key], before[key]) << key;
        }
    EXPECT_EQ(snapshots(), 1);
    // The figure changed where the hair is; the frame beside the grid did not.
    const Image shot_after = frame_shot();
    EXPECT_GT(changed(shot_before, shot_after, {{0, 0}, {980, 1080}}), 100);
    EXPECT_EQ(changed(shot_before, shot_after, {{200, 940}, {700, 140}}), 0);

    click(dynamic_cast<Control*>(card->find_child("Preview")));
    auto* browser = node<AssetGridPopup>("AssetGridPopup");
    ASSERT_TRUE(testing::wait_until([&] { return browser->visible() && browser->box() == card; },
                                    5.0, "the browser to open on the card", [&] { pump(); }));
    pump(10);
    Control* cell = nullptr;
    for (int i = 0; i < 20 && !cell; ++i) {
        auto* c = dynamic_cast<Control*>(browser->get_node("Panel/Grid/Slot_" + std::to_string(i)));
        if (c && c->visible() &&
            c->key_or<std::int64_t>("asset_index", -1) != card->current_index())
            cell = c;
    }
    ASSERT_NE(cell, nullptr);
    const auto index = cell->key_or<std::int64_t>("asset_index", -1);
    click(cell);
    EXPECT_EQ(card->current_index(), index);
    EXPECT_EQ(item(uid)->value("prefix", ""),
              card->item_database()[std::size_t(index)].file_prefix);
    EXPECT_EQ(snapshots(), 2);
    click(dynamic_cast<Control*>(browser->find_child("BackBtn")));
    EXPECT_FALSE(browser->visible());

    click("HomeButton");
    ASSERT_TRUE(w.settle_screen("scene/main_menu"));
    const Json stored = read_json_file(w.services->game().slot_path(1)).value_or(Json());
    EXPECT_EQ(stored["items"], w.services->game().current_character_data["items"]);
    EXPECT_EQ(stored["items"], w.services->game().load_slot(1)["items"]);
}

TEST_F(CustomiserCardsWindow, TheAdjustPanelMovesTheCardsPiece) {
    click(tab("Head"));
    CustomiserCard* card = shown_card();
    ASSERT_NE(card, nullptr);
    auto* adjust = dynamic_cast<Control*>(card->find_child("AdjustButton"));
    ASSERT_TRUE(adjust && adjust->is_visible_in_tree());
    click(adjust);
    auto* panel = node<AdjustmentMenu>("AdjustmentMenu");
    ASSERT_TRUE(panel && panel->visible());
    EXPECT_EQ(panel->current_uid, card->unique_id());
    auto* piece =
        dynamic_cast<Node2D*>(node<CharacterRig>("Character")->find_child(card->unique_id()));
    ASSERT_NE(piece, nullptr);
    const float x0 = piece->position().x;
    click(dynamic_cast<Control*>(panel->find_child("MoveRight")));
    EXPECT_NEAR(piece->position().x, x0 + 1, 1e-3);
    EXPECT_EQ(snapshots(), 1);
}

TEST_F(CustomiserCardsWindow, ViewingModeHidesTheFrameAndATapOnlyBringsItBack) {
    auto* home = node("HomeButton");
    const RectF home_rect{home->global_rect().position - w.services->screen_fit().pad,
                          home->size()};
    const Image with_ui = frame_shot();
    click("Eye");
    pump(20);
    const Image viewing = frame_shot();
    EXPECT_GT(changed(with_ui, viewing, home_rect), 100) << "the home button still shows";
    // Where the button stood the screen shows what lies behind the frame: the same as a spot
    // of background beside it.
    const Rgba8 behind = viewing.pixel(int(home_rect.end().x) + 8, int(home_rect.position.y));
    const Rgba8 at = viewing.pixel(int(home_rect.position.x + home_rect.size.x / 2),
                                   int(home_rect.position.y + home_rect.size.y / 2));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(at[c], behind[c], 1) << c;

    auto* figure = node<CharacterRig>("Character");
    const Vector2 scale = figure->scale();
    ASSERT_TRUE(w.x.click(node("ZoomIn")->global_rect().position + Vector2{20, 20} -
                          w.services->screen_fit().pad));
    pump(20);
    EXPECT_FALSE(menu->_viewing_mode);
    EXPECT_EQ(figure->scale(), scale) << "the tap zoomed as well";
    EXPECT_EQ(changed(with_ui, frame_shot(), home_rect), 0);
}

TEST_F(CustomiserCardsWindow, ANoticeFadesInHoldsAndAnotherOneGetsItsFullTime) {
    auto toast_at = [&] { return RectF{{580, 860}, {760, 120}}; };
    const Image plain = frame_shot();
    menu->_notice_toast("First notice");
    const double t0 = w.now;
    while (w.now < t0 + 0.2) pump();
    EXPECT_GT(changed(plain, frame_shot(), toast_at()), 500) << "not readable at 0.2 s";
    while (w.now < t0 + 2.0) pump();
    menu->_notice_toast("Second notice");
    const double t1 = w.now;
    while (w.now < t1 + 3.0) pump();  // past the first notice's end
    EXPECT_GT(changed(plain, frame_shot(), toast_at()), 500) << "the second ended early";
    while (w.now < t1 + 3.2) pump();
    EXPECT_EQ(changed(plain, frame_shot(), toast_at()), 0) << "still showing after 3.13 s";
}

// Home during the 0.15 s after a linked colour change: the linked result is in the slot file,
// written once. The clock is held while home is clicked, so the heavy update is still due.
TEST_F(CustomiserCardsWindow, HomeRightAfterALinkedChangeWritesTheLinkedResultOnce) {
    auto* source = dynamic_cast<CustomiserCard*>(menu->card_of("Iris Left_1"));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(menu->card_of("Iris Right_1"), nullptr);
    GameManager& game = w.services->game();
    ASSERT_TRUE(testing::wait_until([&] { return !game.save_pending(); }, 10.0,
                                    "the start's debounced save", [&] { pump(); }));
    const int rev = file_rev();
    // The colour editor's way: the card's entry recoloured in place, then announced.
    GachaAsset& entry = (*source->card_items_for_edit())[std::size_t(source->current_index())];
    entry.c1_colour = "123456ff";
    w.services->signals().asset_colours_updated.emit(entry);
    ASSERT_TRUE(menu->heavy_update_timer->is_running());
    EXPECT_EQ(file_rev(), rev);
    w.hold_time = true;
    click("HomeButton");
    w.hold_time = false;
    EXPECT_FALSE(menu->heavy_update_timer->is_running());
    ASSERT_TRUE(w.settle_screen("scene/main_menu"));
    pump(60);  // a second: no debounce or timer writes again
    EXPECT_EQ(file_rev(), rev + 1);
    const Json stored = read_json_file(game.slot_path(1)).value_or(Json());
    for (const Json& it : stored["items"])
        if (it.value("unique_id", "") == "Iris Right_1") {
            EXPECT_EQ(it.value("c1", ""), "123456ff");
        }
    EXPECT_EQ(stored["items"], game.current_character_data["items"]);
}

// Home while a piece is being dragged (a second finger on the button): the drag's placement is
// committed and written once; the release that follows writes nothing more.
TEST_F(CustomiserCardsWindow, HomeMidDragWritesThePlacementOnce) {
    click(tab("Head"));
    CustomiserCard* card = shown_card();
    ASSERT_NE(card, nullptr);
    const std::string uid = card->unique_id();
    click(dynamic_cast<Control*>(card->find_child("AdjustButton")));
    auto* panel = node<AdjustmentMenu>("AdjustmentMenu");
    ASSERT_TRUE(panel && panel->visible());
    click(dynamic_cast<Control*>(panel->find_child("Drag Toggle")));
    auto* piece = dynamic_cast<Node2D*>(node<CharacterRig>("Character")->find_child(uid));
    ASSERT_NE(piece, nullptr);
    const float x0 = piece->position().x;
    const Json before = *item(uid);
    GameManager& game = w.services->game();
    ASSERT_TRUE(testing::wait_until([&] { return !game.save_pending(); }, 10.0,
                                    "the start's debounced save", [&] { pump(); }));
    const int rev = file_rev();

    ASSERT_TRUE(w.x.drag({420, 500}, {60, 0}, 6, true));
    ASSERT_TRUE(panel->is_dragging_item);
    EXPECT_GT(piece->position().x, x0 + 20);
    EXPECT_EQ(file_rev(), rev) << "a drag writes at its end";
    menu->_on_home_button_pressed();
    EXPECT_FALSE(panel->is_dragging_item);
    ASSERT_TRUE(w.x.release());
    ASSERT_TRUE(w.settle_screen("scene/main_menu"));
    pump(60);
    EXPECT_EQ(file_rev(), rev + 1);
    const Json stored = read_json_file(game.slot_path(1)).value_or(Json());
    const Json* moved = nullptr;
    for (const Json& it : stored["items"])
        if (it.value("unique_id", "") == uid) moved = &it;
    ASSERT_NE(moved, nullptr);
    EXPECT_GT(moved->value("pos_x", 0.0), before.value("pos_x", 0.0) + 20);
}

// The notice as the player sees it over the screen, in the hold of its fade.
TEST_F(CustomiserCardsWindow, TheNoticeMatchesItsReferencePicture) {
    ASSERT_TRUE(
        testing::wait_until([&] { return !node<CharacterRig>("Character")->loads_pending(); }, 30.0,
                            "the figure's pictures loaded", [&] { pump(); }));
    menu->_notice_toast(MenuUI::NOTICE_ALWAYS_CLOTHED);
    const double t0 = w.now;
    while (w.now < t0 + 1.0) pump();
    const Image shot = frame_shot();
    Image toast = Image::blank(760, 120);
    toast.copy_rect(shot, {580, 860, 760, 120}, 0, 0);
    EXPECT_REFERENCE_PICTURE(toast, "customiser/notice_toast_window.png",
                             {.mark = testing::ScreenWindow::packaged_files_mark()});
}

}  // namespace
}  // namespace pt
