// The customiser's pose editor over a fake host: edits, frames, saves and loads, and the limb
// diagram it fills.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_file.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/custom_pose_menu_ui.hpp"
#include "game/collections/limb_diagram.hpp"
#include "game/collections/pose_frame_files.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "tests/game/figure/pose_fixture.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

// Records hold angles in degrees while nodes turn in radians, so a stored -5 is compared with a
// node's rotation as -5 * DEG.
constexpr float DEG = float(std::numbers::pi / 180.0);

// Stands in for the screen around the editor. It counts stops and keeps notices for the tests to
// compare, and it leaves each silhouette pending until a test resolves it.
class FakeHost : public PoseEditorHost {
public:
    // Both pointers are borrowed: the nodes belong to the screen that SetUp builds and hands to
    // show().
    CharacterRig* rig = nullptr;
    Node* pictures = nullptr;
    int stops = 0;
    std::vector<std::string> notices;
    // Silhouettes wait until the test hands them out, in order.
    std::vector<PendingResult<TextureRef>> snapshots;
    CharacterRig* host_figure() override { return rig; }
    void host_stop_animation() override { ++stops; }
    // The editor gets a copy of the handle kept here. Resolving the kept one is what delivers the
    // picture to the editor, so a test can choose the order of arrival or let a frame go first.
    PendingResult<TextureRef> host_body_snapshot() override {
        snapshots.emplace_back();
        return snapshots.back();
    }
    void host_notice(const std::string& text) override { notices.push_back(text); }
    Node* host_picture_node() override { return pictures; }
};

// Gives each test an editor on a real figure with slot 1 loaded. Tests compare three places where
// a pose lives: the record in memory through item(), the slot file through slot_item(), and the
// drawn limbs through limb_node().
class CustomPoseEditorTest : public testing::ScreenFixture {
protected:
    // The order matters: the user root is set before anything is saved, and slot 1 is written
    // before it is loaded, so the record in memory and the file start from the same limbs.
    void SetUp() override {
        ScreenFixture::SetUp();
        // A skip in the base SetUp does not leave this function by itself, so the rest has to be
        // passed over here.
        if (IsSkipped()) return;
        // The pose pictures' files go where the per-user paths point.
        Paths::set_user_root(user.path());
        GameManager& g = game();
        g.active_character_slot = 1;
        Json record = testing::limb_record();
        g.save_slot_data(1, record);
        g.load_slot(1);
        g.custom_poses = Json::object();
        auto screen = std::make_unique<Node2D>("Screen");
        host.rig = screen->add(FigureScene::build(testing::limb_rig()));
        host.rig->apply_data(g.current_character_data);
        host.pictures = screen.get();
        auto* ui = screen->make<CanvasLayer>("UI", 1);
        ui->set_design_space(true);
        auto made = CustomPoseMenuUI::create(&g);
        // Set while the editor is still outside the tree, so it already has its host when it is
        // added.
        made->host = &host;
        editor = ui->add(std::move(made));
        show(std::move(screen));
    }
    // The user root is shared by the whole process; left set, it would point later tests at this
    // test's folder.
    void TearDown() override { Paths::set_user_root({}); }
    GameManager& game() { return services().game(); }
    // Returns a reference into the live record. Writing through it changes memory alone: the slot
    // file stays as it was, and the figure needs apply_data to follow.
    Json& item(std::string_view uid) {
        for (Json& it : game().current_character_data["items"])
            if (it["unique_id"] == uid) return it;
        static Json none;
        return none;
    }
    // Reads the file afresh on each call, so it shows what has really been written, whereas item()
    // shows what is in memory.
    Json slot_item(std::string_view uid) {
        const Json file = read_json_file(game().slot_path(1)).value_or(Json());
        for (const Json& it : file.value("items", Json::array()))
            if (it["unique_id"] == uid) return it;
        return {};
    }
    template <class T = Control>
    T* at(std::string_view path) {
        return dynamic_cast<T*>(editor->get_node(path));
    }
    // Sends a real tap through the input path and then runs one frame. A failed ASSERT here leaves
    // only this helper; the calling test carries on.
    void push(std::string_view path) {
        auto* b = at<BaseButton>(path);
        ASSERT_TRUE(b) << path;
        tap(*b);
        step_frames(1);
    }
    void choose(const std::string& uid) { editor->_on_limb_chosen(uid, uid); }
    // Resolves every silhouette asked for so far, then runs two frames so that the editor can take
    // them in. Called before a save so that each frame has a picture to write.
    void land_snapshots() {
        for (auto& s : host.snapshots) s.resolve(Texture::create(Image::blank(4, 4)));
        step_frames(2);
    }
    std::string text(std::string_view path) {
        auto* l = at<Label>(path);
        return l ? l->text() : "<none>";
    }
    // Returns while a successful save may still be busy with the card picture; saving() tells when
    // that is over.
    void open_save_and_confirm() {
        editor->_open_save_popup();
        editor->_confirm_save();
    }

    FakeHost host;
    CustomPoseMenuUI* editor = nullptr;
};

TEST_F(CustomPoseEditorTest, TorsoMovesCarryTheBodyAndSaveTheSlotAtOnce) {
    editor->show();
    choose("Torso_1");
    push("MoveRight");
    push("MoveRight");
    push("RotateLeft");
    // Two presses at 5 units each give 10, and one turn to the left gives -5 degrees. The label
    // shows the same angle within a full circle: 360 - 5 = 355.
    EXPECT_NEAR(slot_item("Torso_1").value("pos_x", 0.0), 10.0, 1e-3) << "written to the slot";
    EXPECT_NEAR(slot_item("Torso_1").value("rot", 0.0), -5.0, 1e-3);
    EXPECT_EQ(text("AngleBox/AngleValue"), "355");
    EXPECT_EQ(host.stops, 3) << "each edit stops the saved animation first";
    Node2D* shoulder = editor->limb_node("Shoulder Right_1");
    Node2D* torso = editor->limb_node("Torso_1");
    ASSERT_TRUE(shoulder && torso);
    EXPECT_NEAR(torso->rotation(), -5 * DEG, 1e-4);

    push("FlipH");
    EXPECT_TRUE(item("Torso_1")["flip_h"].get<bool>());
    EXPECT_TRUE(slot_item("Torso_1")["flip_h"].get<bool>());

    // Centring with the torso chosen resets the other limbs as well, so one from each region is
    // checked. The default of 1.0 makes a limb without the key fail instead of passing as zero.
    push("MoveCenter");
    for (const char* uid : {"Torso_1", "Shoulder Right_1", "Head_1", "Thigh Left_1"})
        EXPECT_EQ(item(uid).value("rot", 1.0) + item(uid).value("pos_x", 1.0), 0.0) << uid;
    EXPECT_FALSE(item("Torso_1")["flip_h"].get<bool>());
    EXPECT_EQ(slot_item("Torso_1").value("pos_x", 1.0), 0.0);
    EXPECT_EQ(text("AngleBox/AngleValue"), "0");

    // Without a chosen piece nothing happens.
    choose("");
    // Taken as a copy; a reference would follow the change it is meant to detect.
    const Json before = game().current_character_data;
    push("MoveUp");
    EXPECT_EQ(game().current_character_data, before);
}

TEST_F(CustomPoseEditorTest, ADragWritesOnlyAtRelease) {
    editor->show();
    choose("Head_1");
    at<BaseButton>("DragToggle")->set_pressed(true);
    editor->refresh_drag_label();
    EXPECT_EQ(text("DragToggle/Label"), "DRAG: ON");
    // The limb's node does not have to rest at x = 0, so the drag is measured as a difference from
    // here.
    const float head_x = editor->limb_node("Head_1")->position().x;
    const Json slot_before = read_json_file(game().slot_path(1)).value_or(Json());
    press({300, 300});
    InputEvent motion = pointer(InputType::PointerMove, {340, 310});
    // The step matches the two pointer positions: 340 - 300 = 40 across and 310 - 300 = 10 down.
    motion.relative = {40, 10};
    motion.button_held = true;
    ui.dispatch(motion);
    step_frames(1);
    EXPECT_NEAR(editor->limb_node("Head_1")->position().x - head_x, 40.0f, 1e-3f)
        << "the head follows the pointer";
    EXPECT_EQ(read_json_file(game().slot_path(1)).value_or(Json()), slot_before)
        << "nothing is written while dragging";
    release({340, 310});
    step_frames(1);
    EXPECT_NEAR(slot_item("Head_1").value("pos_x", 0.0), 40.0, 1e-3);
    // A press over a button is the button's.
    push("MoveUp");
    // The drag left pos_y at 10, and MoveUp takes off 5, which gives 5. The drag toggle is still
    // on, so a press that also reached the figure could disturb this sum.
    EXPECT_NEAR(slot_item("Head_1").value("pos_y", 0.0), 5.0, 1e-3);
}

// Three frames ask for pictures, the first frame is removed, and the pictures then arrive in the
// order 0, 2, 1. A picture has to find its frame by identity: by index, the removed frame's 9x9
// image would land on the second frame.
TEST_F(CustomPoseEditorTest, PicturesLandOnTheirOwnFrames) {
    editor->show();
    item("Head_1")["rot"] = 10.0;
    editor->_add_frame();
    item("Head_1")["rot"] = 20.0;
    editor->_add_frame();
    editor->_add_frame();
    // One request per added frame, all still open, so the removal below happens while three
    // pictures are on their way.
    ASSERT_EQ(host.snapshots.size(), 3u);
    EXPECT_EQ(editor->model.selected_frame, -1) << "adding selects nothing";
    editor->model.selected_frame = 0;
    // Confirming the reset removes the selected frame, here index 0, so the former frames 1 and 2
    // become 0 and 1.
    editor->_on_reset_yes();  // the first frame goes before its picture lands
    const TextureRef second = Texture::create(Image::blank(2, 2));
    host.snapshots[0].resolve(Texture::create(Image::blank(9, 9)));
    host.snapshots[2].resolve(Texture::create(Image::blank(3, 3)));
    host.snapshots[1].resolve(second);
    step_frames(2);
    ASSERT_EQ(editor->model.count(), 2);
    EXPECT_EQ(editor->model.frames[0].picture, second);
    EXPECT_EQ(editor->model.frames[1].picture->width(), 3);
    EXPECT_EQ(at<Picture>("Frame0/Preview")->texture, second);
    EXPECT_EQ(text("FrameBar/FrameCountLabel"), "FRAME 1/2");
    // With two frames left, the first shows its speed and the last shows an empty label.
    EXPECT_EQ(text("Frame0/SpeedLabel"), "Normal");
    EXPECT_EQ(text("Frame1/SpeedLabel"), "");
}

TEST_F(CustomPoseEditorTest, PressingAFrameKeepsLimbsItDoesNotHold) {
    editor->show();
    item("Head_1")["rot"] = 15.0;
    item("Arm Left_1").erase("custom_z");  // at rest without a layer: not in the frame
    editor->_add_frame();
    // The pose now differs from the stored frame in two limbs: the head, which the frame holds,
    // and the left arm, which it does not. Pressing the cell must bring back the head's 15 and
    // leave the arm's 30.
    item("Head_1")["rot"] = 0.0;
    item("Arm Left_1")["rot"] = 30.0;
    // The edits above went straight into the record, so the figure is brought level with it by
    // hand.
    host.rig->apply_data(game().current_character_data);
    editor->_press_cell(0);
    EXPECT_EQ(item("Head_1")["rot"], 15.0);
    EXPECT_EQ(item("Arm Left_1")["rot"], 30.0) << "absent from the frame, it stays";
    EXPECT_EQ(editor->model.selected_frame, 0);
    EXPECT_TRUE(at("Frame0/Highlight")->visible());
    EXPECT_FALSE(at("Frame1/Highlight")->visible());
    EXPECT_EQ(slot_item("Head_1")["rot"], 15.0) << "the pose operation saves the slot";
}

TEST_F(CustomPoseEditorTest, SaveWritesTheEntryAndItsFramePictures) {
    editor->show();
    // The angles 10, 20 and 30 make three distinct frames, none of them at rest.
    for (int i = 0; i < 3; ++i) {
        item("Head_1")["rot"] = 10.0 * (i + 1);
        editor->_add_frame();
    }
    land_snapshots();
    // Four entries are there beforehand, so the save makes five, and the offered name counts on
    // from them: "Anim 5".
    game().custom_poses = {
        {"a", Json::object()}, {"b", Json::object()}, {"c", Json::object()}, {"d", Json::object()}};
    open_save_and_confirm();
    const Json file = read_json_file(user_file("global_custom_poses.json")).value_or(Json());
    ASSERT_EQ(file.size(), 5u);
    std::string key;
    // The new key is generated during the save, so it is found by its prefix, which the four
    // placeholder keys lack.
    for (auto& [k, v] : file.items())
        if (k.starts_with("pose_")) key = k;
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(file[key]["_name"], "Anim 5");
    EXPECT_EQ(file[key]["_type"], "animated");
    EXPECT_EQ(file[key]["frames"].size(), 3u);
    EXPECT_EQ(file[key]["created"], 1'700'000'000);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Files::exists(*PoseFrameFiles::frame_file(key, i))) << i;

    // A second press while the card picture is made saves nothing more.
    editor->_confirm_save();
    // The entry is already in the list while saving() still holds, so the repeated confirm must
    // not add a sixth.
    EXPECT_EQ(game().custom_poses.size(), 5u);
    step_frames(4);
    EXPECT_FALSE(editor->saving());
    EXPECT_EQ(editor->model.count(), 0) << "a save clears the strip";
    EXPECT_FALSE(at("SavePopup")->visible());
    EXPECT_EQ(editor->model.editing_key, "");
}

TEST_F(CustomPoseEditorTest, NothingAtRestIsSaved) {
    editor->show();
    // The limbs have no turn or shift, and without custom_z they have no layer of their own
    // either. That leaves no limb to store, so the confirm makes no entry.
    for (Json& it : game().current_character_data["items"]) it.erase("custom_z");
    open_save_and_confirm();
    EXPECT_TRUE(game().custom_poses.empty());
    EXPECT_TRUE(at("SavePopup")->visible()) << "the popup stays";
}

TEST_F(CustomPoseEditorTest, AFailedWriteKeepsTheWorkAndTheOldFile) {
    editor->show();
    game().custom_poses = {
        {"pose_1_1", {{"_name", "Old"}, {"created", 5}, {"frames", {Json::object()}}}}};
    // A first save that succeeds puts a known file on disk; its bytes are what the failed save
    // must leave behind.
    ASSERT_TRUE(game().save_custom_poses());
    const auto old_file = Files::read(user_file("global_custom_poses.json"));
    editor->load_pose("pose_1_1");
    item("Head_1")["rot"] = 10.0;
    // The loaded pose brings one frame and this adds a second, hence the count of 2 below.
    editor->_add_frame();
    land_snapshots();
    {
        // The fault lasts for this block only, so the checks after it run with normal file access.
        ScopedWriteFault full(0);
        open_save_and_confirm();
    }
    EXPECT_EQ(Files::read(user_file("global_custom_poses.json")), old_file);
    // The failed save must leave the entry in memory as it was too, or the list would show a pose
    // that the file does not hold.
    EXPECT_EQ(game().custom_poses["pose_1_1"]["_name"], "Old") << "memory matches the file";
    EXPECT_EQ(host.notices, std::vector<std::string>{"Couldn't save - storage may be full"});
    EXPECT_EQ(editor->model.count(), 2) << "the frames stay";
    EXPECT_TRUE(at("SavePopup")->visible());
    // Index 1 is the frame added in this session; no picture of it may stay behind for a pose that
    // was not saved.
    EXPECT_FALSE(Files::exists(*PoseFrameFiles::frame_file("pose_1_1", 1)));
    EXPECT_FALSE(editor->saving());
}

TEST_F(CustomPoseEditorTest, FramePicturesThatCannotBeWrittenSaveNoPose) {
    editor->show();
    item("Head_1")["rot"] = 10.0;
    editor->_add_frame();
    land_snapshots();
    // A file where the pictures' folder belongs: every picture write fails.
    const std::filesystem::path folder = user_file("pose_thumbs");
    // Any folder already there has to go first, since a plain file cannot take its place.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(Files::write_atomic(folder, "not a folder"));
    open_save_and_confirm();
    EXPECT_TRUE(game().custom_poses.empty()) << "no pose names pictures that were not written";
    // The pose list must not reach the disk when the pictures fail, or its entry would refer to
    // files that do not exist.
    EXPECT_FALSE(Files::exists(user_file("global_custom_poses.json")));
    EXPECT_EQ(host.notices, std::vector<std::string>{"Couldn't save - storage may be full"});
    EXPECT_EQ(editor->model.count(), 1) << "the frames stay";
    EXPECT_TRUE(at("SavePopup")->visible());
}

TEST_F(CustomPoseEditorTest, ACutLoadedPoseRewritesItsPicturesUnderItsKey) {
    editor->show();
    const std::string key = "pose_1600000000_7";
    Json frames = Json::array();
    for (int i = 0; i < 5; ++i) frames.push_back({{"Head_1", {{"rot", double(i)}}}});
    // Five frames but a single speed: loading fills the missing ones with 1.0, which gives 0.5, 1,
    // 1, 1, 1.
    game().custom_poses[key] = {{"_type", "animated"}, {"_name", "Wave"}, {"_category", "Action"},
                                {"frames", frames},    {"speeds", {0.5}}, {"created", 1234}};
    std::vector<TextureRef> old;
    for (int i = 0; i < 5; ++i) old.push_back(Texture::create(Image::blank(5, 5)));
    // The old pictures must be on disk before the load, which reads them back into the frames;
    // they are also the files that the later save has to tidy up.
    ASSERT_TRUE(PoseFrameFiles::write_all(key, old));
    const Json record_before = game().current_character_data;

    editor->load_pose(key);
    EXPECT_EQ(game().current_character_data, record_before) << "loading changes no record";
    EXPECT_EQ(editor->model.count(), 5);
    EXPECT_EQ(editor->model.frame_speeds(), Json::array({0.5, 1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(at<LineEdit>("SavePopup/NameInput")->text(), "Wave");
    EXPECT_TRUE(editor->model.frames[4].picture);
    for (int i = 0; i < 2; ++i) {
        // Index 3 is removed twice: once the fourth frame is gone, the fifth moves down into its
        // place. Frames 0, 1 and 2 remain.
        editor->model.selected_frame = 3;
        editor->_on_reset_yes();
    }
    editor->_open_save_popup();
    EXPECT_EQ(editor->model.save_category, "Action") << "a loaded pose keeps its category";
    editor->_confirm_save();
    const Json& saved = game().custom_poses[key];
    // Saving under the loaded key replaces that entry and keeps its creation time, so the list
    // still holds one pose at the end.
    EXPECT_EQ(saved["created"], 1234);
    EXPECT_EQ(saved["_name"], "Wave");
    EXPECT_EQ(saved["frames"].size(), 3u);
    for (int i : {0, 1, 2}) EXPECT_TRUE(Files::exists(*PoseFrameFiles::frame_file(key, i)));
    // Pictures 3 and 4 belonged to the longer version of the pose, and the save must delete them.
    for (int i : {3, 4}) EXPECT_FALSE(Files::exists(*PoseFrameFiles::frame_file(key, i)));
    EXPECT_EQ(game().custom_poses.size(), 1u);
}

// Playing moves the drawn limbs alone. The record and the slot file's bytes are taken beforehand
// and must be the same afterwards, even though the arm ends up turned.
TEST_F(CustomPoseEditorTest, PlaybackDrawsOnlyAndOutlivesHiding) {
    editor->show();
    item("Arm Left_1")["rot"] = 0.0;
    editor->_add_frame();
    item("Arm Left_1")["rot"] = 40.0;
    editor->_add_frame();
    editor->model.frames[0].speed = 0.25;
    const Json record = game().current_character_data;
    const auto slot = Files::read(game().slot_path(1));
    editor->_play();
    EXPECT_TRUE(editor->_playing);
    editor->_play();  // ignored while playing
    editor->set_shown(false);
    // Eight frames in, the run must still be going; ten more see it through to the second frame's
    // 40 degrees.
    step_frames(8);
    EXPECT_TRUE(editor->_playing) << "hiding does not stop it";
    step_frames(10);
    EXPECT_FALSE(editor->_playing);
    EXPECT_NEAR(editor->limb_node("Arm Left_1")->rotation(), 40 * DEG, 1e-4);
    EXPECT_EQ(game().current_character_data, record);
    EXPECT_EQ(Files::read(game().slot_path(1)), slot);
}

TEST_F(CustomPoseEditorTest, TheCustomSubTabLoadsTheKeyMenuUIHolds) {
    game().custom_poses["pose_3_3"] = {{"frames", {Json::object(), Json::object()}}};
    // Beside each other as on the editing screen, out of any tree.
    Node layer("UI");
    MenuUI* menu = layer.make<MenuUI>();
    CustomPoseMenuUI* side = layer.add(CustomPoseMenuUI::create(&game()));
    side->hook_into(*menu);
    // Hooking in a second time must do no harm: one press still loads the two frames once.
    side->hook_into(*menu);
    menu->_on_custom_pressed();
    EXPECT_EQ(side->model.count(), 0) << "no key, nothing to load";
    menu->_editing_pose_key = "pose_3_3";
    menu->_on_custom_pressed();
    EXPECT_EQ(side->model.count(), 2);
    EXPECT_EQ(side->model.editing_key, "pose_3_3");
    // The key is emptied when it is taken, so a later press on the tab does not load the same pose
    // over newer work.
    EXPECT_EQ(menu->_editing_pose_key, "") << "handed over once";
}

// ---- the limb diagram ----------------------------------------------------------------

TEST_F(CustomPoseEditorTest, DiagramFitsItsBoxAndNamesItsCards) {
    // The diagram's own size is 774 by 677. A box of 1548 by 677 is limited by its height, so the
    // scale is 1 and the spare width is halved: (1548 - 774) / 2 = 387. Half the size in both
    // directions gives 0.5 and no margin. An empty box falls back to scale 1 at the left edge.
    const std::tuple<Vector2, float, float> fits[] = {
        {{1548, 677}, 1.0f, 387.0f}, {{387, 338.5f}, 0.5f, 0.0f}, {{0, 0}, 1.0f, 0.0f}};
    for (auto [box, scale, left] : fits) {
        const LimbDiagram::Fit f = LimbDiagram::fit(box);
        EXPECT_FLOAT_EQ(f.scale, scale);
        EXPECT_FLOAT_EQ(f.origin.x, left);
    }
    // Card names can differ from the ids: the piece stored as a foot is shown as a calf, and an
    // ear without a side in its id is the left one.
    EXPECT_EQ(LimbDiagram::limb_names().at("Foot Left_1"), "Calf Left");
    EXPECT_EQ(LimbDiagram::limb_names().at("Ear_1"), "Ear Left");

    Json& items = game().current_character_data["items"];
    // Added before the build, so the diagram has one wing to show. The missing right wing gets a
    // disabled blank card, and so do the cape and the tail.
    items.push_back({{"unique_id", "Wing_1"}, {"base_type", "Wing"}});
    auto* box = tree.root()->make<Control>("Box");
    // Exactly the diagram's own size, so the scale is 1 and the calf's position below can be
    // compared in unscaled coordinates.
    box->set_bounds(0, 0, 774, 677);
    std::vector<std::string> picked;
    LimbDiagram::build(
        box,
        [&](const std::string& uid, const std::string& name) {
            picked.push_back(uid + "|" + name);
        },
        nullptr, &game().current_character_data);
    ASSERT_TRUE(box->get_node("Wing_1"));
    auto* blank = dynamic_cast<Button*>(box->get_node("Blank Wing Right"));
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->disabled());
    EXPECT_TRUE(box->get_node("Blank Cape") && box->get_node("Blank Tail"));
    auto* calf = dynamic_cast<Button*>(box->get_node("Foot Left_1"));
    ASSERT_TRUE(calf);
    EXPECT_EQ(calf->rect().position, Vector2(295, 528));
    tap(*calf);
    step_frames(1);
    // The callback receives the id and the shown name together; the id is what the editor needs to
    // find the limb.
    EXPECT_EQ(picked, std::vector<std::string>{"Foot Left_1|Calf Left"});
    EXPECT_TRUE(dynamic_cast<Picture*>(calf->get_node("Art"))->texture) << "the glyph";

    LimbDiagram::set_selected(box, "Head_1");
    auto* head = dynamic_cast<Button*>(box->get_node("Head_1"));
    // The selected card gets a border of 5 where the others have 4, so the selection shows in the
    // card's own style box.
    EXPECT_FLOAT_EQ(head->box("button.normal").box.border_width[0], 5);
    EXPECT_FLOAT_EQ(calf->box("button.normal").box.border_width[0], 4);
}

TEST_F(CustomPoseEditorTest, OnlyTheNewestPreviewRunLands) {
    auto* box = tree.root()->make<Control>("Box");
    box->set_bounds(0, 0, 774, 677);
    LimbDiagram::build(box, {}, host.rig);
    // Each build raises this number by one, which lets a preview run notice that a newer one has
    // replaced it.
    const std::uint64_t first = LimbDiagram::preview_generation();
    LimbDiagram::build(box, {}, host.rig);
    EXPECT_EQ(LimbDiagram::preview_generation(), first + 1);
    // Long enough for the older run to go on and write, if it had not stopped.
    step_frames(40);
    // Without a renderer no picture comes out, so every card keeps its glyph: the point is
    // that the older run stopped and wrote into no card of the newer build.
    auto* head = dynamic_cast<Button*>(box->get_node("Head_1"));
    ASSERT_TRUE(head);
    EXPECT_TRUE(dynamic_cast<Picture*>(head->get_node("Art"))->texture);
}

}  // namespace
}  // namespace pt
