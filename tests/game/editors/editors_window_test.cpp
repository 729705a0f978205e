// Real clicks and drags under an X server on the editors' test screen: the browser wears a
// clicked cell, drag mode moves the torso with the body under one snapshot and one save, and
// the layer menu's cards and search answer clicks, touches and typing.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/asset_grid_popup.hpp"
#include "game/editors/editor_test_screen.hpp"
#include "game/editors/layer_card.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/game/editors/editors_window_fixture.hpp"
#include "tests/support/files.hpp"

namespace pt {
namespace {

class EditorsWindowTest : public testing::EditorsWindowFixture {
protected:
    void SetUp() override {
        open_screen(EditorTestScreen::PATH);
        // A skip or failed assertion inside open_screen leaves only that function, so without this
        // check the code below would use an app that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        Node* root = app->tree().root();
        menu = dynamic_cast<StandInMenuUI*>(root->find_child("MenuUI"));
        panel = dynamic_cast<AdjustmentMenu*>(root->find_child("AdjustmentMenu"));
        figure = dynamic_cast<CharacterRig*>(root->find_child("Character"));
        ASSERT_TRUE(menu && panel && figure);
        // The last lambda runs a frame between checks. Without it the tree would stand still and
        // the condition could not become true before the 10 second limit.
        ASSERT_TRUE(testing::wait_until(
            [&] {
                return !app->tree().nodes_in_group(AssetBox::GROUP).empty() &&
                       menu->equip_count > 0;
            },
            10.0, "the cards' first equips", [&] { pump(1); }));
        // Clicks aim at centres computed from the current layout, so a few more frames run before
        // a test reads them.
        pump(3);
        settle();
    }
    // Skips items managed by another one and gives an empty string when nothing matches.
    std::string uid_of_type(const std::string& type) {
        for (auto& it : services->game().current_character_data["items"]) {
            if (it.value("base_type", "") == type && it.value("managed_by", "").empty())
                return it.value("unique_id", "");
        }
        return "";
    }
    Node2D* piece(const std::string& uid) { return dynamic_cast<Node2D*>(figure->find_child(uid)); }
    // Clicks the test screen's button and gives the layer menu it showed.
    LayerMenuUI* open_layers(const char* button) {
        click(centre(*dynamic_cast<Control*>(menu->find_child(button))));
        auto* layers = dynamic_cast<LayerMenuUI*>(app->tree().root()->find_child("LayerMenuUI"));
        // This is an EXPECT because ASSERT needs a function returning void. Callers get null on
        // failure and have to assert on it themselves.
        EXPECT_TRUE(layers && layers->visible()) << button;
        pump(2);
        return layers && layers->visible() ? layers : nullptr;
    }

    StandInMenuUI* menu = nullptr;
    AdjustmentMenu* panel = nullptr;
    CharacterRig* figure = nullptr;
};

TEST_F(EditorsWindowTest, AClickOnTheIconOpensTheBrowserAndAClickOnACellWearsIt) {
    AssetBox* card = nullptr;
    for (Node* n : app->tree().nodes_in_group(AssetBox::GROUP)) {
        auto* c = dynamic_cast<AssetBox*>(n);
        // Keeps the first card with more than two entries, so the browser has something other than
        // the worn entry to offer.
        if (!card && c->item_database().size() > 2) card = c;
    }
    ASSERT_NE(card, nullptr);
    click(centre(*dynamic_cast<Control*>(card->find_child("Preview"))));
    auto* popup = dynamic_cast<AssetGridPopup*>(app->tree().root()->find_child("AssetGridPopup"));
    // Visibility alone would not show which card the browser serves, so its box is compared too.
    ASSERT_TRUE(testing::wait_until([&] { return popup->visible() && popup->box() == card; }, 5.0,
                                    "the browser to open on the card", [&] { pump(1); }));
    pump(8);
    Control* cell = nullptr;
    // Looks through the first 20 slots for a visible cell whose entry is not the worn one.
    // Clicking the worn entry could not show that the click had changed anything.
    for (int i = 0; i < 20 && !cell; ++i) {
        auto* c = dynamic_cast<Control*>(popup->get_node("Panel/Grid/Slot_" + std::to_string(i)));
        if (c && c->visible() &&
            c->key_or<std::int64_t>("asset_index", -1) != card->current_index())
            cell = c;
    }
    ASSERT_NE(cell, nullptr);
    const auto index = cell->key_or<std::int64_t>("asset_index", -1);
    click(centre(*cell));
    EXPECT_EQ(card->current_index(), index);
    EXPECT_EQ(menu->history_count, 1);
}

TEST_F(EditorsWindowTest, DragModeMovesTheTorsoWithTheBodyOnceSavedAndButtonsStillPress) {
    const std::string torso = uid_of_type("Torso");
    const std::string head = uid_of_type("Head");
    ASSERT_FALSE(torso.empty());
    services->signals().adjustment_requested.emit(torso);
    pump(2);
    click(centre(*dynamic_cast<Control*>(panel->find_child("Drag Toggle"))));
    ASSERT_TRUE(dynamic_cast<BaseButton*>(panel->find_child("Drag Toggle"))->is_pressed());
    const std::string saved = testing::read_text(services->game().slot_path(1));
    const Vector2 torso_at = piece(torso)->global_position();
    const Vector2 head_at = piece(head)->global_position();
    // The second argument is an offset, not an end point. The final true leaves the button held,
    // so the checks before the release see the drag still in progress.
    ASSERT_TRUE(x.drag({60, 1000}, {60, -30}, 5, true));
    EXPECT_EQ(menu->history_count, 1);
    EXPECT_EQ(testing::read_text(services->game().slot_path(1)), saved);
    ASSERT_TRUE(x.release());
    const Vector2 moved = piece(torso)->global_position() - torso_at;
    // The X pointer moves in whole window pixels, so a design point can be off by the size of one
    // pixel at each end of the drag. At a scale of 0.5 a pixel is 2 design units and the tolerance
    // 4.
    const float px = 1.0f / app->viewport().scale;  // one window pixel in design units
    EXPECT_NEAR(moved.x, 60, 2 * px);
    EXPECT_NEAR(moved.y, -30, 2 * px);
    const Vector2 head_moved = piece(head)->global_position() - head_at;
    EXPECT_NEAR(head_moved.x, moved.x, 0.5f);
    EXPECT_NEAR(head_moved.y, moved.y, 0.5f);
    EXPECT_EQ(menu->history_count, 1);
    EXPECT_NE(testing::read_text(services->game().slot_path(1)), saved);

    // With drag mode still on, a press on a panel button presses it and starts no drag.
    const Vector2 before = piece(torso)->position();
    click(centre(*dynamic_cast<Control*>(panel->find_child("MoveRight"))));
    // The drag left the strength alone, so the button moves by 1, and its own snapshot raises the
    // count from 1 to 2.
    EXPECT_NEAR(piece(torso)->position().x, before.x + 1, 1e-3);
    EXPECT_FALSE(panel->is_dragging_item);
    EXPECT_EQ(menu->history_count, 2);
}

// ---- the layer menu ----

TEST_F(EditorsWindowTest, ALockedLayerCardFlashesAndReturnsToItsLockedTint) {
    LayerMenuUI* layers = open_layers("LimbLayersBtn");
    ASSERT_TRUE(layers);
    LayerCard* leg = layers->card_for(uid_of_type("Thigh Left"));
    ASSERT_TRUE(leg && leg->is_locked);
    click(centre(*leg));
    EXPECT_FALSE(leg->is_selected);
    // The flash is recognised by a red factor above 1. It has to be awaited before the locked
    // tint, because a card still waiting to flash may already wear that tint and would pass at
    // once.
    ASSERT_TRUE(testing::wait_until([&] { return leg->modulate().r > 1.0f; }, 5.0,
                                    "the refused flash", [&] { pump(1); }));
    ASSERT_TRUE(testing::wait_until([&] { return leg->modulate() == LayerCard::LOCKED_TINT; }, 5.0,
                                    "the locked tint again", [&] { pump(1); }));
    // An arm is movable: a click selects it.
    LayerCard* arm = layers->card_for(uid_of_type("Arm Left"));
    ASSERT_TRUE(arm && !arm->is_locked);
    click(centre(*arm));
    EXPECT_TRUE(arm->is_selected);
}

TEST_F(EditorsWindowTest, ATouchWithItsEmulatedMouseClicksALayerCardOnce) {
    LayerMenuUI* layers = open_layers("LayersBtn");
    ASSERT_TRUE(layers);
    LayerCard* card = layers->cards().at(1);
    int clicks = 0;
    // Clicks are counted because the selected state alone can mislead: where clicks toggle, three
    // would look like one.
    card->item_clicked.connect([&](LayerCard*) { ++clicks; });
    // A finger on the card, and the mouse press SDL makes of it.
    const DesignViewport& v = app->viewport();
    // centre() has the canvas origin taken off, so it is added back before scaling to window
    // pixels.
    const Vector2 p = (centre(*card) + app->canvas_origin()) * v.scale;
    int w = 0, h = 0;
    SDL_GetWindowSize(app->window().sdl_window(), &w, &h);
    for (bool down : {true, false}) {
        SDL_Event finger{};
        finger.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        finger.tfinger.touchId = 7;
        finger.tfinger.fingerId = 1;
        // SDL gives finger positions as fractions of the window, so pixel 640 in a 1280 wide
        // window becomes 0.5. The mouse event below takes the pixels themselves.
        finger.tfinger.x = p.x / float(w);
        finger.tfinger.y = p.y / float(h);
        SDL_PushEvent(&finger);
        SDL_Event mouse{};
        mouse.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        // This id marks the mouse event as made from a touch, which lets the receiver tell it from
        // a second, real click.
        mouse.button.which = SDL_TOUCH_MOUSEID;
        mouse.button.button = SDL_BUTTON_LEFT;
        mouse.button.x = int(p.x);
        mouse.button.y = int(p.y);
        SDL_PushEvent(&mouse);
    }
    // Pushed events only wait in the queue, so the loop has to run before the clicks can be
    // counted.
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(card->is_selected);
}

TEST_F(EditorsWindowTest, EnterInTheLayerSearchScrollsToTheCardAndFlashesIt) {
    LayerMenuUI* layers = open_layers("LayersBtn");
    ASSERT_TRUE(layers);
    LineEdit* field = layers->search_field();
    click(centre(*field));
    ASSERT_TRUE(field->has_focus());
    // The quotes keep the name with its space as one argument, and the delay spaces the keystrokes
    // 20 milliseconds apart.
    xdo("type --delay 20 'Thigh Left'");
    xdo("key Return");
    settle();
    LayerCard* thigh = layers->card_for(uid_of_type("Thigh Left"));
    ASSERT_TRUE(thigh);
    EXPECT_EQ(field->text(), "");
    // A scroll above 0 shows that the list really moved to reach the card.
    EXPECT_GT(layers->scroll_area()->scroll().y, 0.0f);
    ASSERT_TRUE(testing::wait_until([&] { return thigh->modulate().r > 1.0f; }, 5.0,
                                    "the found flash", [&] { pump(1); }));
    // The search only points the card out and must leave the selection alone.
    EXPECT_FALSE(thigh->is_selected);
}

}  // namespace
}  // namespace pt
