/*
 * Drives the whole main menu through real frames, taps and drags, and checks what the player would
 * see along with the game state behind it. A test builds the menu, may alter its node tree, then
 * shows it and steps frames until set-up ends; changes to the tree come before that point so that
 * set-up meets them. Actions go in either as real input, which takes hit testing and feedback with
 * it, or as a directly emitted signal. Time passes only when a test steps it, but picture and
 * screen loads finish in real time and are waited for with a deadline.
 */
#include "game/shell/main_menu.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "game/figure/character_icon.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/shell/ui_overlay.hpp"
#include "tests/game/shell/screen_fixture.hpp"
#include "tests/support/files.hpp"
#include "tests/support/wait_until.hpp"

#include <fstream>

namespace pt {
namespace {

// A stand-in for the background popup: records what the menu asks of it.
class FakeBgPopup : public Control, public OpensOnBackground, public StageColours {
public:
    FakeBgPopup() : Control("BgPopup") {}
    void open() override { ++opens; }
    void set_layer_colour(int layer, const Color& c) override { layers.push_back({layer, c}); }
    void set_stage_tint(const Color& c) override { tints.push_back(c); }
    int opens = 0;
    std::vector<std::pair<int, Color>> layers;
    std::vector<Color> tints;
};

// A stand-in for the compact colour popup, with a `BG` box and a `Dim`.
class FakeColourMenu : public Control, public KeyedColourPopup {
public:
    // BG sits at (20, 30) inside the popup, so centring the popup itself would miss the centre;
    // the menu has to take that inset off.
    FakeColourMenu() : Control("ColourMenu") {
        set_bounds(0, 0, 500, 400);
        make<Control>("BG")->set_bounds(20, 30, 400, 300);
        make<ColorRect>("Dim");
    }
    void open(const std::string& key, const Color& c) override {
        opened.push_back({key, c});
        set_shown(true);
    }
    Signal<Color, std::string>& colour_changed_signal() override { return colour_changed; }
    Signal<>& closed_signal() override { return closed; }
    Signal<Color, std::string> colour_changed;
    Signal<> closed;
    std::vector<std::pair<std::string, Color>> opened;
};

// Splits building from showing, so a test can change the tree in between, and finds cards, labels
// and the figure by node name at each call. Looking them up afresh matters because turning the
// page rebuilds the cards, which would leave a kept pointer dangling.
class MainMenuTest : public testing::ScreenFixture {
protected:
    std::unique_ptr<MainMenu> build() {
        ScreenContext ctx(&services(), nullptr, &services().loader());
        auto root = MainMenu::build(ctx);
        return std::unique_ptr<MainMenu>(static_cast<MainMenu*>(root.release()));
    }
    // Shows the menu and runs its set-up to the end.
    MainMenu* open(std::unique_ptr<MainMenu> menu = nullptr) {
        // Without an argument a fresh menu is built; a prepared one is taken over. The returned
        // pointer is not owned by the caller.
        MainMenu* shown = show(menu ? std::move(menu) : build());
        for (int i = 0; i < 30 && !shown->is_set_up(); ++i) step_frames(1);
        EXPECT_TRUE(shown->is_set_up()) << "the set-up never ended";
        return shown;
    }
    Control* card(int i) { return node<Control>("Slot_" + std::to_string(i)); }
    // The slot number is kept on the card as a 64-bit value; 0, which is no valid slot, stands for
    // a card without one.
    int card_slot(int i) { return int(card(i)->key_or<std::int64_t>("slot_id", 0)); }
    std::string page_text() { return node<Label>("PageLabel")->text(); }
    CharacterRig* figure() { return node<CharacterRig>("Character"); }
    GameManager& game() { return services().game(); }
    const BusySpinner* busy() { return &services().overlay().spinner(); }
    // The figure keeps its own spinner count while its pictures arrive.
    ::testing::AssertionResult figure_settled() {
        // Frames are stepped while waiting, so pictures that have loaded can reach the figure.
        // Both conditions are needed: the veil has to be gone and no load may be outstanding.
        return testing::wait_until(
            [&] { return !figure()->is_veiled() && !figure()->loads_pending(); }, 20.0,
            "the podium figure's pictures", [&] { step_frames(1); });
    }
    void press_button(const char* name) {
        // Skips hit testing, so it works on buttons that are hidden or covered. A missing button
        // fails by name, but the calling test carries on.
        auto* b = node<BaseButton>(name);
        ASSERT_NE(b, nullptr) << name;
        b->pressed.emit();
    }
};

TEST_F(MainMenuTest, OpensOnThePageOfTheActiveSlotAndPagesStopAtTheEnds) {
    // Slot 23 is on page index 2, shown to the player as 3. That page holds slots 21 to 30, which
    // makes card 2 the active, enlarged one.
    game().active_character_slot = 23;
    MainMenu* menu = open();
    EXPECT_EQ(menu->current_page(), 2);
    EXPECT_EQ(page_text(), "PAGE\n3/100");
    step(0.5);  // the cards ease to their resting sizes
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(card(i), nullptr) << i;
        EXPECT_EQ(card_slot(i), 21 + i);
        EXPECT_TRUE(card(i)->key_or<bool>("_sfx_special", false));
        EXPECT_FLOAT_EQ(card(i)->scale().x, i == 2 ? 1.1f : 1.0f) << "card " << i;
    }
    // The template the cards are made from stays in the tree, hidden.
    EXPECT_TRUE(node<Control>("SlotTemplate") && !node<Control>("SlotTemplate")->visible());

    tap(*node<Control>("NextArrow"));
    step_frames(1);
    EXPECT_EQ(page_text(), "PAGE\n4/100");
    EXPECT_EQ(card_slot(0), 31);
    // From page index 3, three presses reach the first page and the other two must change nothing.
    for (int i = 0; i < 5; ++i) press_button("PrevArrow");
    EXPECT_EQ(menu->current_page(), 0);
    EXPECT_EQ(card_slot(0), 1);
}

TEST_F(MainMenuTest, TheLastPageShowsTheLastSlotsAndAnEmptySlotStaysUnwritten) {
    game().active_character_slot = 1000;
    MainMenu* menu = open();
    EXPECT_EQ(menu->current_page(), 99);
    EXPECT_EQ(card_slot(0), 991);
    EXPECT_EQ(card_slot(9), 1000);
    press_button("NextArrow");
    EXPECT_EQ(menu->current_page(), 99);
    EXPECT_EQ(page_text(), "PAGE\n100/100");
    // Slot 995 was never written: a card with no name, and still no file.
    auto* name = dynamic_cast<Label*>(card(4)->get_node("NameBar"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "");
    // Showing a card only looks at its slot; if it loaded the slot, paging through the menu would
    // write files for empty ones.
    EXPECT_FALSE(std::filesystem::exists(game().slot_path(995)));

    tap(*card(4));  // tapping it writes a default character there
    step_frames(3);
    EXPECT_EQ(game().active_character_slot, 995);
    EXPECT_TRUE(std::filesystem::exists(game().slot_path(995)));
}

TEST_F(MainMenuTest, BrokenSlotFilesShowBlankCardsAndStayUntouched) {
    // Valid but 10000 levels deep: a reader that recursed without a limit could run out of stack
    // here.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    // A name of 1 MiB between spaces: it is trimmed and then cut to NAME_MAX_CHARS, so the label
    // never gets the whole text.
    const std::string huge_name = "  " + std::string(1 << 20, 'n') + "  ";
    const std::pair<int, std::string> files[] = {
        {2, ""},
        {3, "{\"profile_name\": \"Half\", \"items\": ["},
        {4, deep},
        {5, "{\"profile_name\": 42, \"items\": []}"},
        {6, "{\"profile_name\": \"" + huge_name + "\", \"items\": []}"},
        {7, "{\"profile_name\": \"  Tidy Name \\n\", \"items\": []}"}};
    for (const auto& [slot, text] : files) {
        // Binary mode keeps the line ends as given, so the byte comparison at the end holds on
        // every platform.
        std::ofstream out(game().slot_path(slot), std::ios::binary | std::ios::trunc);
        out << text;
    }
    open();
    const auto name_of = [&](int i) {
        auto* label = dynamic_cast<Label*>(card(i)->get_node("NameBar"));
        // The question mark tells a missing label from one that is rightly blank.
        return label ? label->text() : std::string("?");
    };
    // Cards count from 0 and slots from 1, so these are slots 2 to 5: empty, cut off, too deep,
    // and a name that is a number.
    for (int i : {1, 2, 3, 4}) EXPECT_EQ(name_of(i), "") << "slot " << i + 1;
    EXPECT_EQ(name_of(5), std::string(MainMenu::NAME_MAX_CHARS, 'n'));
    EXPECT_EQ(name_of(6), "Tidy Name");
    // Neither the name reader nor the set-up may repair or rewrite a file it could not read, or
    // the player's data would be lost.
    for (const auto& [slot, text] : files)
        EXPECT_EQ(testing::read_text(game().slot_path(slot)), text) << "slot " << slot;
}

TEST_F(MainMenuTest, ACardTapPutsThatSlotOnThePodiumWithoutRereadingTheOthers) {
    open();
    // The figure holds a spinner count of its own while it loads, so it has to settle before the
    // count can be expected to be 0.
    ASSERT_TRUE(figure_settled());
    auto* other = dynamic_cast<Label*>(card(5)->get_node("NameBar"));
    ASSERT_NE(other, nullptr);
    ASSERT_FALSE(other->text().empty());
    // A marker text: had the tap refreshed this card from its file, the real name would be back.
    other->set_text("untouched");
    ASSERT_NE(busy(), nullptr);
    EXPECT_EQ(busy()->count(), 0);

    tap(*card(2));  // the load shows the spinner and waits a frame for it to be drawn
    EXPECT_EQ(game().active_character_slot, 3);
    // The count rises within the tap itself, before any frame is stepped.
    EXPECT_EQ(busy()->count(), 1);
    step_frames(1);
    ASSERT_TRUE(figure_settled());
    EXPECT_EQ(busy()->count(), 0);
    EXPECT_EQ(other->text(), "untouched");
    step(0.5);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(card(i)->scale().x, i == 2 ? 1.1f : 1.0f);
    // Three places have to agree after a load: the pictures on the figure, the character in memory
    // and the slot the cards point at.
    EXPECT_EQ(figure()->last_items(), game().current_character_data["items"]);
    EXPECT_EQ(game().current_character_data, game().peek_slot(3));

    // Two taps a frame apart: the second slot ends up active and on the podium.
    tap(*card(6));
    step_frames(1);
    // The second tap arrives while the first load may still be under way. The later one has to
    // win, and both must give back their spinner count.
    tap(*card(7));
    step_frames(4);
    ASSERT_TRUE(figure_settled());
    EXPECT_EQ(game().active_character_slot, 8);
    EXPECT_EQ(busy()->count(), 0);
    EXPECT_EQ(game().current_character_data, game().peek_slot(8));
    EXPECT_EQ(figure()->last_items(), game().current_character_data["items"]);
}

TEST_F(MainMenuTest, TheCurtainLiftsOneFrameAfterThePodiumIsBuilt) {
    std::uint64_t built = 0, lifted = 0;
    // Records the frame of the signal, not just that it came, since the gap to the podium's build
    // is what is tested.
    services().transition().safe_to_lift.connect([&] { lifted = tree.frame_number(); });
    // Shown directly instead of through open(), because each frame has to be looked at on its own.
    MainMenu* menu = show(build());
    for (int i = 0; i < 30 && !menu->is_set_up(); ++i) {
        step_frames(1);
        // Keeps the first frame on which the figure has items; later frames must not overwrite it.
        if (!built && !figure()->last_items().empty()) built = tree.frame_number();
    }
    ASSERT_TRUE(built);
    EXPECT_EQ(lifted, built + 1);
}

TEST_F(MainMenuTest, CreditsButtonIsMadeAvailableAndWhiteAndWiringTwiceDoublesNothing) {
    auto menu = build();
    auto* cred = dynamic_cast<BaseButton*>(menu->find_child("MainCred"));
    ASSERT_NE(cred, nullptr);
    // Spoils the button before the menu is shown, so a white, enabled one afterwards is the work
    // of set-up.
    cred->set_disabled(true);
    cred->set_modulate({0.3f, 0.3f, 0.3f, 1});
    MainMenu* shown = open(std::move(menu));
    EXPECT_FALSE(cred->disabled());
    EXPECT_EQ(cred->modulate(), Color(1, 1, 1, 1));

    // Set-up has wired the buttons already. If this second call connected them again, one press
    // would turn two pages and the check below would find page 2.
    shown->_wire_buttons();
    press_button("NextArrow");
    EXPECT_EQ(shown->current_page(), 1);
    // The cards were built afresh and wired once each.
    step_frames(1);
    // Page index 1 begins at slot 11, so card 3 is slot 14.
    tap(*card(3));
    step_frames(3);
    ASSERT_TRUE(figure_settled());
    EXPECT_EQ(game().active_character_slot, 14);
    EXPECT_EQ(busy()->count(), 0);
}

TEST_F(MainMenuTest, NavigationSetsTheTabAndChangesScreenWithAWait) {
    register_shell_screens(services().screens());
    struct Case {
        const char* button;
        const char* category;  // null: left as it was
        const char* target;
    };
    // An empty category means the press clears the tab, while null means it must not touch it.
    const Case cases[] = {
        {"MainCustom", "", "scene/main"},        {"MainWard", "Wardrobe", "scene/main"},
        {"MainPreset", "Preset", "scene/main"},  {"MainProfile", "Profile", "scene/main"},
        {"MainPoses", "Poses", "scene/main"},    {"MainImport", "Import", "scene/main"},
        {"MainStudio", nullptr, "scene/studio"}, {"MainCred", nullptr, "scene/credits"}};
    TransitionScreen& transition = services().transition();
    // Threaded loads finish in real time, so the change is waited for with a deadline.
    const auto settle = [&] {
        // The deadline is in real seconds, while each pass steps one frame of the tree.
        return testing::wait_until([&] { return !transition.is_changing(); }, 20.0,
                                   "the change of screen", [&] { step_frames(1); });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The last round left another screen up, so each round goes back to the menu first and
        // gets a new one; pointers from the round before are no longer valid.
        transition.change_scene(TransitionScreen::MAIN_MENU, true);
        ASSERT_TRUE(settle());
        Node* current = ScreenRegistry::current_screen(tree);
        auto* menu = dynamic_cast<MainMenu*>(current);
        ASSERT_NE(menu, nullptr) << (current ? current->name() : "no screen") << " "
                                 << transition.is_changing();
        ASSERT_TRUE(menu->is_set_up());
        // A marker value, so that a button which sets the category can be told from one that
        // leaves it.
        game().pending_category = "before";
        press_button(c.button);
        EXPECT_EQ(game().pending_category, c.category ? c.category : "before");
        // The change has to begin inside the press. The wait below ends at once when nothing is
        // changing, so without this check a dead button would go on to the target check with the
        // menu still up.
        EXPECT_TRUE(transition.is_changing());
        ASSERT_TRUE(settle());
        Node* target = ScreenRegistry::current_screen(tree);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->key_or<std::string>(ScreenRegistry::SCREEN_KEY, ""), c.target);
    }
    // And back.
    tap(*node<Control>("BackBtn"));
    step_frames(1);
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<MainMenu*>(ScreenRegistry::current_screen(tree)), nullptr);
}

TEST_F(MainMenuTest, ZoomStepsTheFigureScaleAndNeverMovesIt) {
    open();
    const Vector2 home = figure()->position();
    // Read once before the first press, so each factor is measured from home and not from the step
    // before. The sixth press has to bring back exactly this scale.
    const Vector2 scale = figure()->scale();
    for (float factor : {1.12f, 1.2544f, 1.404928f, 1.573519f, 1.762342f, 1.0f}) {
        press_button("MainZoom");
        EXPECT_NEAR(figure()->scale().x, scale.x * factor, 1e-4f);
        EXPECT_EQ(figure()->position(), home);
    }
}

// A figure whose only pictures are a 200 x 600 body centred at (960, 640), a huge ground
// shadow and a picture without an image: the box is (860, 340)-(1060, 940).
std::unique_ptr<MainMenu> with_box_figure(std::unique_ptr<MainMenu> menu, Vector2 body) {
    // The menu's own figure goes first, because the replacement takes the same name and lookups by
    // name must find just one.
    menu->remove_child(menu->find_child("Character"));
    auto rig = FigureScene::build(Json::object(), "Character");
    rig->set_position({960, 540});
    // A body of zero size adds no picture at all, which leaves the figure with nothing that counts
    // towards its box.
    if (body.x > 0) {
        auto* sprite = rig->make<Sprite>("Body");
        sprite->set_texture(Texture::create(Image::blank(int(body.x), int(body.y))));
        // Sprites are centred on their position: 540 + 100 = 640 is the middle, so 600 units of
        // height run from 340 to 940.
        sprite->set_position({0, 100});
    }
    // These two are bait. The shadow would stretch the box to 3000 wide, and the empty picture
    // would pull it far up and to the left, if either were counted.
    rig->make<Sprite>("FootShadow")->set_texture(Texture::create(Image::blank(3000, 50)));
    rig->make<Sprite>("Empty")->set_position({-2000, -2000});
    // The figure sits before the menu's layers, as the builder puts it.
    Node* figure = menu->add_child(std::move(rig));
    menu->move_child(figure, 3);
    return menu;
}

TEST_F(MainMenuTest, ViewingModeFramesTheFigureAndAnyPressBringsItHome) {
    MainMenu* menu = open(with_box_figure(build(), {200, 600}));
    CharacterRig* rig = figure();
    // Loading the slot's character onto the podium must leave these added pictures in place, as
    // all the numbers below depend on them.
    ASSERT_NE(rig->find_child("Body"), nullptr) << "the podium load dropped a picture";
    EXPECT_EQ(MainMenu::drawn_box(*rig), RectF({860, 340}, {200, 600}));
    press_button("MainView");
    EXPECT_FALSE(node<Control>("UI")->visible());
    step(0.5);
    EXPECT_NEAR(rig->position().x, 960.0f, 0.01f);
    // The foot of the box, 400 below the figure's origin, ends at 396 + 400 * 1.548 = 1015.2, the
    // same framing as the podium model works out.
    EXPECT_NEAR(rig->position().y, 396.0f, 0.01f);
    EXPECT_NEAR(rig->scale().x, 1.548f, 1e-3f);

    // A press no control takes ends viewing mode and does nothing else.
    tap({100, 100});
    step_frames(1);
    EXPECT_TRUE(node<Control>("UI")->visible());
    EXPECT_FALSE(menu->podium().viewing());
    // Still the slot it started on: the press that ends viewing must not also reach a card.
    EXPECT_EQ(game().active_character_slot, 1);
    step(0.5);
    EXPECT_EQ(rig->position(), Vector2(960, 540));
    EXPECT_NEAR(rig->scale().x, 1.0f, 1e-5f);

    // The zoom level survives viewing mode; a wheel step counts as a press.
    press_button("MainZoom");
    press_button("MainView");
    step(0.5);
    InputEvent wheel;
    wheel.type = InputType::Wheel;
    wheel.position = {100, 100};
    wheel.wheel = {0, 1};
    // Sent as a raw event, since tap makes presses and not wheel steps.
    ui.dispatch(wheel);
    step(0.5);
    EXPECT_FALSE(menu->podium().viewing());
    EXPECT_EQ(rig->position(), Vector2(960, 540));
    // One zoom step was taken before viewing, so home is now 1.12 times the original scale, not 1.
    EXPECT_NEAR(rig->scale().x, 1.12f, 1e-5f);
}

TEST_F(MainMenuTest, ViewingModeWithATinyOrNoBoxClampsOrLeavesTheFigure) {
    MainMenu* menu = open(with_box_figure(build(), {1, 1}));
    (void)menu;
    press_button("MainView");
    step(0.5);
    // Filling the screen with a single unit would need a factor in the hundreds; the fit stops at
    // 4 times the home scale.
    EXPECT_NEAR(figure()->scale().x, menu->podium().home().scale.x * 4.0f, 1e-4f);
}

TEST_F(MainMenuTest, ViewingModeWithNothingDrawnOnlyHidesTheControls) {
    // With no body the drawn box is empty and there is no framing to move to. The controls must
    // hide all the same, and a press must still end the mode.
    MainMenu* menu = open(with_box_figure(build(), {0, 0}));
    const Vector2 at = figure()->position();
    press_button("MainView");
    step(0.5);
    EXPECT_FALSE(node<Control>("UI")->visible());
    EXPECT_EQ(figure()->position(), at);
    tap({100, 100});
    step_frames(1);
    EXPECT_FALSE(menu->podium().viewing());
}

TEST_F(MainMenuTest, SlotsPanelSlidesUpPastTheMarginAndStaysAwayOnARefit) {
    MainMenu* menu = open();
    auto* grid = node<Control>("SlotGrid");
    const float home = grid->offset(1);
    services().screen_fit().pad = {0, 180};
    press_button("MainSlots");
    step(0.4);
    EXPECT_TRUE(menu->slots_up());
    // The panel goes up by the design height and then by the margin as well; with 1080 alone its
    // lower part would show in the 180 units above the design area.
    EXPECT_FLOAT_EQ(grid->offset(1), home - 1080 - 180);
    ASSERT_NE(grid->key_as<Vector2>(ScreenFit::DOCK_HOME_V), nullptr);
    // The stored place leaves the margin out, so a refit can add whatever margin applies then. Its
    // x holds the top edge, as the panel moves vertically.
    EXPECT_FLOAT_EQ(grid->key_as<Vector2>(ScreenFit::DOCK_HOME_V)->x, home - 1080);
    services().screen_fit().fit(menu);
    step_frames(2);
    EXPECT_LT(grid->offset(1), home - 1000) << "a refit pulled the hidden panel back";
    // Set again so that the expected place does not depend on the pad the refit left behind.
    services().screen_fit().pad = {0, 180};
    press_button("MainSlots");
    step(0.4);
    // Back home the panel still docks to the top of the visible screen, one margin above its
    // design place.
    EXPECT_FLOAT_EQ(grid->offset(1), home - 180);
}

TEST_F(MainMenuTest, BannerSlidesToTheRightPanelWithItsHandleOnTheEdge) {
    MainMenu* menu = open();
    auto* frame = node<Control>("MainBarWhole");
    auto* handle = node<Control>("MainBar");
    const float right_left = node<Control>("RightPanel")->offset(0);
    const float frame_home = frame->offset(0);
    press_button("MainBar");
    step_frames(2);
    // The layer drops as soon as the banner starts to move and comes back only once it is home, so
    // it does not cover other panels on the way.
    EXPECT_EQ(frame->z_index(), 0);
    step(0.4);
    EXPECT_TRUE(menu->banner_out());
    EXPECT_FLOAT_EQ(frame->offset(0), right_left);
    // The handle is centred on the panel's edge, half of it on either side.
    EXPECT_FLOAT_EQ(handle->offset(0) + handle->size().x * 0.5f, right_left);
    EXPECT_EQ(frame->z_index(), 0);
    press_button("MainBar");
    step(0.4);
    EXPECT_FLOAT_EQ(frame->offset(0), frame_home);
    EXPECT_EQ(frame->z_index(), 1);

    // Without the right panel the fixed distance applies.
    node<Control>("RightPanel")->queue_free();
    // The distance is worked out at each press, so losing the panel after set-up is noticed and
    // the fallback of 680 is used.
    press_button("MainBar");
    step(0.4);
    EXPECT_FLOAT_EQ(frame->offset(0), frame_home + 680);
}

TEST_F(MainMenuTest, BannerSwipesStepPastSixtyUnitsAndTheTimerRestarts) {
    MainMenu* menu = open();
    auto* banner = node<Control>("Banner");
    auto* strip = node<Control>("Strip");
    ASSERT_NE(strip, nullptr);
    const float w = banner->size().x;
    // Three pictures and a repeat of the first, which lets the strip run on past the last one
    // without a jump.
    EXPECT_FLOAT_EQ(strip->size().x, 4 * w);
    EXPECT_NE(node<Control>("Slide4"), nullptr);
    // Exactly the threshold: the strip has to come back and the index must stay.
    drag(*banner, {60, 0});
    step(0.5);
    EXPECT_EQ(menu->carousel().index(), 0);
    drag(*banner, {61, 0});  // back from the first shows the third
    step(0.5);
    EXPECT_EQ(menu->carousel().index(), 2);
    EXPECT_FLOAT_EQ(strip->offset(0), -2 * w);
    drag(*banner, {-61, 0});  // on from the third runs to the repeat, then sits at 0
    step(0.2);
    // Caught part way: the strip is moving on towards the repeat and not running back across all
    // the pictures to the first.
    EXPECT_LT(strip->offset(0), -2 * w);
    step(0.3);
    EXPECT_EQ(menu->carousel().index(), 0);
    EXPECT_FLOAT_EQ(strip->offset(0), 0);
    step(4.5);
    // Six seconds have now been stepped since the menu opened, so a timer that the swipes had not
    // restarted would have moved on already.
    EXPECT_EQ(menu->carousel().index(), 0);
    step(0.6);
    EXPECT_EQ(menu->carousel().index(), 1);
    // The dot nodes count from 1 and the index from 0, so Dot2 belongs to picture 1.
    EXPECT_EQ(node<Control>("Dot2")->modulate(), Color(1, 1, 1, 1));
    EXPECT_EQ(node<Control>("Dot1")->modulate(), BannerCarousel::DOT_DIM);
}

TEST_F(MainMenuTest, ColourRouteSendsOnlyTintAndThreeLayersAndBringsThePopupBack) {
    auto built = build();
    auto* layer = built->find_child("MenuLayer");
    // Both popups join the tree before the menu is shown, and the raw pointers stay usable because
    // the layer owns them.
    auto* bg = layer->add(std::make_unique<FakeBgPopup>());
    auto* colours = layer->add(std::make_unique<FakeColourMenu>());
    MainMenu* menu = open(std::move(built));
    EXPECT_FALSE(colours->visible());
    press_button("MainBackground");
    EXPECT_EQ(bg->opens, 1);

    services().screen_fit().pad = {100, 0};
    menu->open_stage_colour_menu("tint", Color(1, 0, 0, 1));
    ASSERT_EQ(colours->opened.size(), 1u);
    EXPECT_EQ(colours->opened[0].first, "tint");
    // Last among its siblings, so it is drawn over whatever else shares the layer.
    EXPECT_EQ(colours->index_in_parent(), int(layer->child_count()) - 1);
    EXPECT_EQ(colours->offset(0), 740);  // BG centred: (1920 - 400) / 2 - 20
    // Down the screen the same sum gives (1080 - 300) / 2 - 30 = 360.
    EXPECT_EQ(colours->offset(1), 360);
    auto* dim = dynamic_cast<Control*>(colours->find_child("Dim"));
    EXPECT_EQ(dim->offset(0), -100);
    EXPECT_EQ(dim->offset(2) - dim->offset(0), services().screen_fit().screen_size().x);
    // The background popup steps aside while the colour popup is open, and the menu remembers to
    // bring it back.
    EXPECT_FALSE(bg->visible());

    const Color c(0.2f, 0.4f, 0.6f, 1);
    // Of these six keys just "tint" and "1" lead anywhere; the other four must be dropped without
    // reaching the stage.
    for (const char* key : {"tint", "1", "x", "7", "", "01"}) colours->colour_changed.emit(c, key);
    ASSERT_EQ(bg->tints.size(), 1u);
    ASSERT_EQ(bg->layers.size(), 1u);
    EXPECT_EQ(bg->layers[0].first, 1);
    EXPECT_EQ(bg->layers[0].second, c);

    colours->closed.emit();
    EXPECT_TRUE(bg->visible());
    menu->open_stage_colour_menu("0", c);
    // Hiding by call also forgets the popup that was waiting, unlike the closed signal, which
    // brings it back.
    menu->hide_stage_colour_menu();
    EXPECT_FALSE(colours->visible());
    EXPECT_FALSE(bg->visible());
    colours->closed.emit();  // nothing remembered: the background popup stays hidden
    EXPECT_FALSE(bg->visible());
}

TEST_F(MainMenuTest, MissingNodesSwitchOffOnlyTheirOwnFeature) {
    auto built = build();
    Node* ui = built->find_child("UI");
    // Taken out before the menu is shown, so set-up itself has to cope with each gap.
    for (const char* name : {"Banner", "SlotTemplate", "PageLabel", "MainSettings", "RightPanel"})
        ui->remove_child(ui->find_child(name));
    MainMenu* menu = open(std::move(built));
    // Without a template no cards can be made, yet the pager still counts, as the next press
    // shows.
    EXPECT_EQ(node<Control>("Slot_0"), nullptr);
    press_button("NextArrow");
    EXPECT_EQ(menu->current_page(), 1);
    press_button("MainBar");
    press_button("MainBackground");
    menu->open_stage_colour_menu("tint", Color(1, 1, 1, 1));
    step(0.5);
    // The banner still slides with no right panel to measure against.
    EXPECT_TRUE(menu->banner_out());
}

}  // namespace
}  // namespace pt
