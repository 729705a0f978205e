// The Presets, Poses and Wardrobe tab entries: copy mode, favourites, built-in poses and the
// warm-up of the built-in pose thumbnails.

#include <gtest/gtest.h>

#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

// Opens the customiser over slot 1 with the test's own user folder, so favourites and pose
// thumbnails are read from files the test has put there.
class TabEntries : public testing::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Paths::set_user_root(user.path());
    }
    void TearDown() override { Paths::set_user_root({}); }
    MenuUI* open(const std::function<void(MenuUI&)>& tweak = {}) {
        register_customiser_screens(services().screens());
        services().game().active_character_slot = 1;
        auto screen = services().screens().load_now(CustomiserScreen::PATH)->instantiate();
        auto* m = dynamic_cast<MenuUI*>(screen->get_node("UI/MenuUI"));
        // Collects the operation names the menu sends to its extension hook, so a test can see
        // what a tab asked for.
        m->extension_hook = [this](std::string_view op) { ops.emplace_back(op); };
        // Runs before the screen enters the tree, so a hook set here is in place when the menu
        // starts its waits.
        if (tweak) tweak(*m);
        screen_ref = screen.get();
        show(std::move(screen));
        step_frames(3);
        return menu = m;
    }
    // Null when the panel or the button is missing. tint() does not check for that, so a test
    // asserts the button first.
    BaseButton* copy_button(const char* name) {
        Node* panel = menu->get_node("../PresetMenuUI");
        return panel ? dynamic_cast<BaseButton*>(panel->find_child(name)) : nullptr;
    }
    Color tint(const char* name) { return copy_button(name)->modulate(); }

    MenuUI* menu = nullptr;
    NodeRef<Node> screen_ref;
    std::vector<std::string> ops;
};

TEST_F(TabEntries, CopyModeButtonsAreWiredOnceAndTheModeOutlivesTheTab) {
    open();
    menu->_on_presets_pressed();
    // The second press is deliberate: opening the tab again must not connect the buttons again, or
    // one tap would act twice.
    menu->_on_presets_pressed();
    ASSERT_NE(copy_button("ClothesOnlyBtn"), nullptr);
    EXPECT_EQ(copy_button("ClothesOnlyBtn")->pressed.connection_count(), 1u);
    EXPECT_EQ(menu->current_preset_mode, "ALL");
    tap(*dynamic_cast<Control*>(copy_button("ClothesOnlyBtn")));
    step_frames(1);
    EXPECT_EQ(menu->current_preset_mode, "CLOTHES");
    const Color dim = MenuUI::COPY_MODE_DIM;
    EXPECT_EQ(tint("ClothesOnlyBtn"), Color::white());
    EXPECT_EQ(tint("AllCopyBtn"), dim);
    EXPECT_EQ(tint("HairOnlyBtn"), dim);
    EXPECT_EQ(dim, (Color{0.7f, 0.7f, 0.7f, 1.0f}));

    tap(*dynamic_cast<Control*>(copy_button("HairOnlyBtn")));
    step_frames(1);
    // Leaving for another tab hides the panel but must keep the mode. The return then has to tint
    // the buttons from the kept mode, with HAIR white and the others dimmed.
    menu->_open_main_tab("Body");
    EXPECT_FALSE(dynamic_cast<Control*>(menu->get_node("../PresetMenuUI"))->visible());
    menu->_on_presets_pressed();
    EXPECT_EQ(menu->current_preset_mode, "HAIR");
    EXPECT_EQ(tint("HairOnlyBtn"), Color::white());
    EXPECT_EQ(tint("ClothesOnlyBtn"), dim);
    EXPECT_EQ(menu->current_sub_category, "PresetMenu");
    EXPECT_FALSE(dynamic_cast<Control*>(menu->get_node("Addbutton"))->visible());
}

TEST_F(TabEntries, PoseSubTabsShowTheirPanelsAndWardrobeAsksForItsOutfits) {
    open();
    menu->_on_poses_pressed();
    EXPECT_EQ(menu->current_main_category, "Poses");
    EXPECT_EQ(menu->current_sub_category, "Static");
    // A missing node reads as not shown, so the EXPECT_TRUE checks also prove that the node
    // exists.
    auto shown = [&](const char* p) {
        auto* c = dynamic_cast<Control*>(menu->get_node(p));
        return c && c->visible();
    };
    EXPECT_TRUE(shown("../PoseMenuUI"));
    EXPECT_TRUE(shown("SubTabs_Poses"));
    // Poses are shown in their own panel, so the card grid's add button, empty notice and page
    // controls must all be out of the way.
    EXPECT_FALSE(shown("Addbutton"));
    EXPECT_FALSE(shown("EmptyGridState"));
    EXPECT_FALSE(shown("GridPrevPage"));
    EXPECT_FALSE(shown("GridPageLabel"));
    menu->_on_custom_pressed();
    EXPECT_FALSE(shown("../PoseMenuUI"));
    // Cleared so that the wardrobe request found below can only come from the presses that follow.
    ops.clear();
    menu->_editing_pose_key = "pose_3";  // no editor panel yet: the key waits
    menu->_on_custom_pressed();
    EXPECT_EQ(menu->_editing_pose_key, "pose_3");
    menu->_on_wardrobe_pressed();
    EXPECT_EQ(menu->current_main_category, "Wardrobe");
    EXPECT_NE(std::find(ops.begin(), ops.end(), "_on_wardrobe_saved_pressed"), ops.end());
    EXPECT_FALSE(shown("SubTabs_Poses"));
    // Names that match nothing give an empty list.
    EXPECT_EQ(MenuUI::_wardrobe_base_types_for({"nothing at all"}), std::vector<std::string>{});
}

// The favourites file may hold anything. Texts are kept in their order and other entries dropped,
// while an object or a cut-off list counts as no favourites. The 10000 nested brackets check that
// deep nesting also ends in an empty list and not in a crash.
TEST_F(TabEntries, FavouritesReadOnlyAListOfTexts) {
    struct Case {
        std::string content;
        std::vector<std::string> want;
    } cases[] = {
        {R"(["Pose 01", 3, "Sit 2", null])", {"Pose 01", "Sit 2"}},
        {R"({"Pose 01": true})", {}},
        {R"(["Pose 01")", {}},
        {std::string(10000, '[') + std::string(10000, ']'), {}},
    };
    for (const auto& c : cases) {
        // Written before open(), because the menu reads its favourites while it starts.
        ASSERT_TRUE(Files::write_atomic(user.path() / "pose_favorites.save", c.content));
        open();
        EXPECT_EQ(menu->favorited_poses, c.want) << c.content.substr(0, 30);
        // The screen is removed after each case, so the next one reads the file afresh.
        if (Node* s = screen_ref.get()) s->queue_free();
        step_frames(1);
    }
}

TEST_F(TabEntries, BuiltInPoseStopsTheAnimationWithOneSnapshotFirst) {
    open();
    GameManager& game = services().game();
    ASSERT_TRUE(game.preset_poses.is_object() && !game.preset_poses.empty());
    // The fifth pose is used below, so there must be at least five for std::next to stay inside
    // the object.
    ASSERT_GE(game.preset_poses.size(), 5u);
    const std::string name = std::next(game.preset_poses.begin(), 4).key();
    // Two equal frames are enough: the animation only has to be running when the pose is picked.
    const Json frames = Json::array({game.default_pose_data(), game.default_pose_data()});
    game.play_pose_animation(frames, Json::array({1.0, 1.0}), "pose_1");
    game.current_character_data["active_pose"] = "pose_1";
    step_frames(5);
    ASSERT_TRUE(game.anim_playing);
    // A full copy, taken before the pick, to compare with the record after the undo.
    const Json before = game.current_character_data;
    const std::size_t taken = menu->history.history_stack.size();
    menu->_on_pose_selected(name);
    EXPECT_FALSE(game.anim_playing);
    EXPECT_FALSE(game.current_character_data.contains("active_pose"));
    // Stopping the animation and applying the pose share one snapshot; with two, a single undo
    // would not bring the limbs back.
    ASSERT_EQ(menu->history.history_stack.size(), taken + 1);
    // Without a visible change here, the undo check below would pass even if undo did nothing.
    EXPECT_TRUE(game.current_character_data["items"] != before["items"])
        << "the pose moved no limb";
    menu->_on_undo_pressed();
    step_frames(4);
    EXPECT_TRUE(game.current_character_data["items"] == before["items"]) << "one undo, limbs back";
    const std::size_t now = menu->history.history_stack.size();
    // An unknown pose name must not leave an undo step that changes nothing.
    menu->_on_pose_selected("No Such Pose");
    EXPECT_EQ(menu->history.history_stack.size(), now);
}

TEST_F(TabEntries, WarmUpRendersMissingThumbnailsOneAtATimeAfterItsWait) {
    // Spaces and slashes become underscores, which keeps the key a single file name with no folder
    // in it.
    EXPECT_EQ(MenuUI::pose_thumb_key("Pose 01"), "p4_Pose_01");
    EXPECT_EQ(MenuUI::pose_thumb_key("Sit/low 2"), "p4_Sit_low_2");
    std::vector<std::pair<std::string, double>> asked;
    std::vector<PendingResult<TextureRef>> pending;
    double opened = 0;
    auto fake = [&](MenuUI& m) {
        opened = tree.time();
        // The hook notes the pose and the time, then returns a result that nobody has resolved
        // yet. The test keeps a handle in `pending` and so decides when each render ends.
        m.pose_thumb_hook = [&](const std::string& name, const Json&) {
            asked.emplace_back(name, tree.time());
            pending.emplace_back();
            return pending.back();
        };
    };
    GameManager& game = services().game();
    std::vector<std::string> names;
    for (const auto& [name, pose] : game.preset_poses.items()) names.push_back(name);
    ASSERT_GE(names.size(), 3u);
    // Every thumbnail stored but the second and third: only those are asked for.
    ASSERT_TRUE(Files::make_folders(user.path() / "pose_thumbs"));
    // The stored files hold only the text "png"; their presence is enough for the warm-up to pass
    // over those poses.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (i != 1 && i != 2)
            Files::write_atomic(
                user.path() / "pose_thumbs" / (MenuUI::pose_thumb_key(names[i]) + ".png"), "png");
    open(fake);
    // With the three frames of open() this still falls short of 2.5 s, and the next 0.2 s goes
    // past it.
    step(2.3);
    EXPECT_TRUE(asked.empty()) << "asked before the 2.5 s wait";
    step(0.2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, names[1]);
    // The small margin absorbs rounding in the summed frame times.
    EXPECT_GE(asked[0].second - opened, 2.5 - 1e-9);
    step(1.0);
    EXPECT_EQ(asked.size(), 1u) << "a second render while the first is not done";
    // An empty texture also ends the render, so one pose without a picture does not hold up the
    // rest.
    pending[0].resolve({});
    const double done = tree.time();
    step(0.5);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].first, names[2]);
    // The next request comes at least 0.1 s after the last render ended, counted from its end and
    // not from its start.
    EXPECT_GE(asked[1].second - done, 0.1 - 1e-9);
    pending[1].resolve({});
    step(1.0);
    // The remaining poses have files, so the warm-up is over after the two missing ones.
    EXPECT_EQ(asked.size(), 2u);

    // Left within the wait: nothing at all.
    asked.clear();
    // Now each thumbnail is missing, so silence can only mean that the warm-up was stopped.
    Files::remove_tree(user.path() / "pose_thumbs");
    if (Node* s = screen_ref.get()) s->queue_free();
    step_frames(1);
    open(fake);
    step(1.0);
    // The screen goes at about 1 s, inside the wait. The 3 s that follow pass the moment at which
    // the first request would have come.
    if (Node* s = screen_ref.get()) s->queue_free();
    step(3.0);
    EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace pt
