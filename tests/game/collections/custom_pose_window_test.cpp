// The customiser's pose editor in a real window, reached from the main menu as a new player
// would: Poses, Custom, a limb from the diagram, moves and turns written to the slot, a drag
// written at its release, three frames, and a save with its pictures.
#include <gtest/gtest.h>

#include "engine/resources/files.hpp"
#include "engine/resources/json_file.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/custom_pose_menu_ui.hpp"
#include "game/collections/pose_frame_files.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/editors/asset_box.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/game/shell/screen_window.hpp"

namespace pt {
namespace {

class CustomPoseWindow : public ::testing::Test {
protected:
    // ASSERT and GTEST_SKIP return from this function, and GoogleTest then leaves out the test
    // body but still calls TearDown. A skipped run therefore closes a window that was never
    // opened.
    void SetUp() override {
        if (const char* why = testing::ScreenWindow::cannot_run()) GTEST_SKIP() << why;
        ASSERT_TRUE(w.open({1920, 1080}, true));
        // The root is a process-wide setting that outlives the fixture, so TearDown puts it back
        // to an empty path for the tests that follow.
        Paths::set_user_root(w.user.path());
        register_shell_screens(w.services->screens());
        register_customiser_screens(w.services->screens());
        register_editor_screens(w.services->screens());
        register_collections_screens(w.services->screens());
        ASSERT_TRUE(w.go_to(TransitionScreen::MAIN_MENU));
        ASSERT_TRUE(w.click("MainCustom"));
        ASSERT_TRUE(w.settle_screen(CustomiserScreen::PATH));
        w.pump(5);
        // The category strip scrolls to the Poses tab.
        auto* menu = w.node<MenuUI>("MenuUI");
        ASSERT_TRUE(menu);
        auto* poses = dynamic_cast<Control*>(menu->get_node("MainCategories/CategoryList/Poses"));
        ASSERT_TRUE(poses);
        // At most six presses of the arrow, fewer once the tab shows. If it never does, the click
        // after the loop reports the failure instead of the test hanging.
        for (int i = 0; i < 6 && !poses->visible(); ++i)
            ASSERT_TRUE(
                w.click(dynamic_cast<Control*>(menu->get_node("MainCategories/ArrowRight"))));
        ASSERT_TRUE(w.click(poses));
        ASSERT_TRUE(w.click(dynamic_cast<Control*>(menu->get_node("SubTabs_Poses/Custom"))));
        editor = w.node<CustomPoseMenuUI>("CustomPoseMenuUI");
        ASSERT_TRUE(editor);
        ASSERT_TRUE(testing::wait_until([&] { return editor->is_visible_in_tree(); }, 5.0,
                                        "the pose editor never showed", [&] { w.pump(); }));
    }
    void TearDown() override {
        w.close();
        Paths::set_user_root({});
    }
    // Paths are relative to the editor node. A failed ASSERT in here ends this helper but not the
    // calling test, so the path is printed to tell which click went wrong. The two pumps let the
    // press take effect before the caller reads any result.
    void click(const std::string& path) {
        Control* c = dynamic_cast<Control*>(editor->get_node(path));
        ASSERT_TRUE(c) << path;
        ASSERT_TRUE(w.click(c)) << path;
        w.pump(2);
    }
    // Reads the slot file from disk on every call, so a test sees what was really written and not
    // the state in memory.
    Json slot_item(const std::string& uid) {
        const Json file = read_json_file(w.services->game().slot_path(1)).value_or(Json());
        for (const Json& it : file.value("items", Json::array()))
            if (it.value("unique_id", "") == uid) return it;
        return {};
    }
    // A missing node, or one that isn't 2D, gives (0, 0), so a wrong uid shows up as a failed
    // comparison and not as a crash.
    Vector2 global_of(const std::string& uid) {
        Node* n = w.node<Node>("Character")->find_child(uid);
        return n && n->as_node2d() ? n->as_node2d()->global_position() : Vector2{};
    }

    testing::ScreenWindow w;
    CustomPoseMenuUI* editor = nullptr;
};

TEST_F(CustomPoseWindow, APlayerPosesTheTorsoAddsFramesAndSaves) {
    click("SelectLimb");
    ASSERT_TRUE(dynamic_cast<Control*>(editor->get_node("LimbPopup"))->visible());
    click("LimbPopup/LimbDiagram/Torso_1");
    EXPECT_EQ(editor->selected_limb_uid, "Torso_1");
    EXPECT_FALSE(dynamic_cast<Control*>(editor->get_node("LimbPopup"))->visible());

    // Kept as a starting value because the moves are checked as differences: two presses of
    // MoveRight must add 10 in total, which is 5 a press.
    const double x0 = slot_item("Torso_1").value("pos_x", 0.0);
    const Vector2 head0 = global_of("Head_1"), shoulder0 = global_of("Shoulder Left_1");
    click("MoveRight");
    click("MoveRight");
    // The stored value belongs to the torso, while this looks at where another limb ends up in
    // global space. The margin of 5 is looser than the 10 written to the slot, as a global
    // distance also depends on the scale of the parents.
    EXPECT_GT(global_of("Head_1").x, head0.x + 5) << "the head went along";
    EXPECT_GT(global_of("Shoulder Left_1").x, shoulder0.x + 5) << "and the shoulders";
    click("RotateLeft");
    EXPECT_NEAR(slot_item("Torso_1").value("pos_x", 0.0), x0 + 10, 1e-3);
    EXPECT_NEAR(slot_item("Torso_1").value("rot", 0.0), -5, 1e-3);
    click("MoveCenter");
    // The fallback is 1.0 and not 0.0, so a key missing from the item fails the check instead of
    // passing as a centred torso.
    EXPECT_EQ(slot_item("Torso_1").value("pos_x", 1.0), 0.0);
    EXPECT_EQ(slot_item("Torso_1").value("rot", 1.0), 0.0);
    EXPECT_NEAR(global_of("Head_1").x, head0.x, 0.5) << "the body is back at rest";

    // A drag moves the torso with the pointer and writes only at its release.
    click("DragToggle");
    // The whole text is compared, so a change to any item in the slot during the drag would be
    // noticed, not just one to the torso.
    const std::string before = *Files::read(w.services->game().slot_path(1));
    // The pointer button is still down when this returns; release() below ends the drag and brings
    // the write.
    ASSERT_TRUE(w.x.drag({540, 500}, {60, 0}, 5, true));
    w.pump(2);
    EXPECT_EQ(*Files::read(w.services->game().slot_path(1)), before) << "written while dragging";
    ASSERT_TRUE(w.x.release());
    w.pump(2);
    // MoveCenter left pos_x at 0, so a value above 20 can come only from the drag.
    EXPECT_GT(slot_item("Torso_1").value("pos_x", 0.0), 20.0);
    click("DragToggle");

    for (int i = 0; i < 3; ++i) {
        click("RotateRight");
        click("AddFrameBtn");
    }
    // The silhouettes may arrive some frames after AddFrameBtn, hence the pumping. A frame counts
    // once its picture is both present and not empty.
    ASSERT_TRUE(testing::wait_until(
        [&] {
            int n = 0;
            for (const auto& f : editor->model.frames) n += f.picture && !f.picture->empty();
            return n == 3;
        },
        10.0, "three silhouettes", [&] { w.pump(); }));

    click("SaveBtn");
    click("SavePopup/SaveConfirm");
    ASSERT_TRUE(testing::wait_until([&] { return !editor->saving(); }, 10.0, "the save to end",
                                    [&] { w.pump(); }));
    const Json& poses = w.services->game().custom_poses;
    // Fatal on purpose: begin().key() on the next line needs an entry to exist.
    ASSERT_EQ(poses.size(), 1u);
    const std::string key = poses.begin().key();
    EXPECT_EQ(poses[key]["frames"].size(), 3u);
    EXPECT_TRUE(Files::exists(w.user.path() / "pose_thumbs" / (key + ".png")));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Files::exists(*PoseFrameFiles::frame_file(key, i)));
    // The save empties the model, which lets the reopening below prove that its three frames were
    // loaded and not left over.
    EXPECT_EQ(editor->model.count(), 0);

    // Applied from the saved poses later, the pose opens in the editor once Custom shows.
    auto* menu = w.node<MenuUI>("MenuUI");
    // Setting the key by hand stands in for applying a saved pose. Custom is already on view, so
    // the test goes to Static and back to make it show again.
    menu->_editing_pose_key = key;
    ASSERT_TRUE(w.click(dynamic_cast<Control*>(menu->get_node("SubTabs_Poses/Static"))));
    ASSERT_TRUE(w.click(dynamic_cast<Control*>(menu->get_node("SubTabs_Poses/Custom"))));
    w.pump(2);
    EXPECT_EQ(editor->model.count(), 3);
    EXPECT_EQ(editor->model.editing_key, key);
    int shown = 0;
    for (const auto& f : editor->model.frames) shown += f.picture && !f.picture->empty();
    EXPECT_EQ(shown, 3) << "the frame pictures come back from their files";
}

}  // namespace
}  // namespace pt
