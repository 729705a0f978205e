// The studio's pose editor on a stage figure's working record, over a test screen.
#include <gtest/gtest.h>

#include <climits>
#include <numbers>

#include "engine/core/canvas_layer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/pose_adjust.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "tests/game/figure/pose_fixture.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

// Records hold "rot" in degrees while a node's rotation() is in radians, so 90 in a frame is
// compared as about 1.5708.
constexpr float DEG = float(std::numbers::pi / 180.0);

// Builds a stage with one figure and, on a UI layer above it, the editor under test. The fixture
// itself is the editor's host, so what the editor reports through pose_notice lands in `notices`.
// The tests edit the figure's working record directly through item() and then look at the model,
// the record or the drawn nodes, which are three separate places a pose can show up in.
class PoseAdjustTest : public testing::ScreenFixture, public PoseAdjustHost {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // rest would build a stage on a fixture that was not set up.
        if (IsSkipped()) return;
        Paths::set_user_root(user.path());
        auto screen = std::make_unique<Node2D>("Stage");
        rig = screen->add(FigureScene::build(testing::limb_rig()));
        // The record has to be on the rig before the next line, because data() reads it back from
        // there.
        rig->set_key("pose_data", JsonValue{testing::limb_record()});
        rig->apply_data(data());
        auto* ui = screen->make<CanvasLayer>("UI", 1);
        ui->set_design_space(true);
        auto made = PoseAdjust::create(&services().game());
        // The host and the menu maker are set while the editor is still outside the tree, so both
        // are in place when it is added.
        made->host = this;
        made->layer_menu_maker = [this]() -> std::unique_ptr<Node> {
            // Null stands for a studio without a layer menu, and the editor then wires its own
            // list, which fallback_wired() reports. The flag is read when the maker runs, not when
            // the lambda is made.
            return no_layer_menu ? nullptr : std::make_unique<Node>("NotAMenu");
        };
        editor = ui->add(std::move(made));
        // Ownership of the whole stage moves on here; `rig` and `editor` are plain pointers into
        // it and are valid only as long as the screen lives.
        show(std::move(screen));
    }
    void TearDown() override { Paths::set_user_root({}); }
    void pose_notice(const std::string& text) override { notices.push_back(text); }
    // Needs a usable record on the rig, since the result is dereferenced unchecked.
    Json& data() { return *StudioPose::pose_data_of(rig); }
    // Returns the live entry of the record, so assigning to item("Head_1")["rot"] turns the limb
    // in the record itself. An unknown uid gives one static value shared by later calls, so pass
    // uids the record holds.
    Json& item(std::string_view uid) {
        for (Json& it : data()["items"])
            if (it["unique_id"] == uid) return it;
        static Json none;
        return none;
    }
    // One-limb frame: arm(90, 180) is {"Arm Right_1": {"rot": 90, "z": 180}}. Without a z the key
    // is absent rather than null, which is what the tests on missing layers rely on.
    static Json arm(double rot, std::optional<int> z = std::nullopt) {
        Json e = {{"rot", rot}};
        if (z) e["z"] = *z;
        return {{"Arm Right_1", e}};
    }

    // A frame that names a layer and no angle.
    static Json arm_z(int z) { return {{"Arm Right_1", {{"z", z}}}}; }

    CharacterRig* rig = nullptr;
    PoseAdjust* editor = nullptr;
    std::vector<std::string> notices;
    bool no_layer_menu = true;
};

TEST_F(PoseAdjustTest, SetupSeedsTheFramesFromThePickedPose) {
    editor->setup(rig, {{"name", "Pose 03"},
                        {"type", "static"},
                        {"key", ""},
                        {"frames", {arm(30)}},
                        {"speeds", Json::array()}});
    EXPECT_EQ(editor->model.count(), 1);
    EXPECT_EQ(editor->model.editing_key, "");
    EXPECT_EQ(dynamic_cast<LineEdit*>(editor->get_node("SavePopup/NameInput"))->text(), "Pose 03");
    EXPECT_EQ(editor->model.selected_frame, 0);
    EXPECT_EQ(item("Arm Right_1")["rot"], 30.0) << "frame 0 is applied";

    editor->setup(rig,
                  {{"key", "pose_1_1"}, {"frames", {arm(1), arm(2), arm(3)}}, {"speeds", {0.5}}});
    // One speed came with three frames; the two that are missing are filled with 1.0.
    EXPECT_EQ(editor->frame_speeds(), Json::array({0.5, 1.0, 1.0}));
    EXPECT_EQ(editor->model.editing_key, "pose_1_1");
    EXPECT_EQ(item("Arm Right_1")["rot"], 1.0);

    // With no frames passed, setup reads the pose off the record, so the turn is written there
    // first.
    item("Head_1")["rot"] = 12.0;
    editor->setup(rig, Json::object());
    ASSERT_EQ(editor->model.count(), 1);
    EXPECT_EQ(editor->model.frames[0].pose["Head_1"]["rot"], 12.0) << "captured from the figure";
    EXPECT_EQ(editor->frame_speeds(), Json::array({1.0}));
    EXPECT_EQ(dynamic_cast<Label*>(editor->get_node("SelectLimb/Label"))->text(), "SELECT LIMB");

    // A figure without a working record starts nothing.
    rig->set_key("pose_data", JsonValue{Json::array()});
    editor->setup(rig, {{"frames", {arm(1), arm(2)}}});
    EXPECT_EQ(editor->model.count(), 1);
}

TEST_F(PoseAdjustTest, AFrameWithoutALimbPutsItAtRest) {
    // The second frame names no limb at all. Head_1 is turned by hand and Arm Right_1 by frame 0,
    // and both must return to 0: a frame is a whole pose, not a change on top of the one before.
    editor->setup(rig, {{"frames", {arm(30), Json::object()}}});
    item("Head_1")["rot"] = 20.0;
    editor->_press_cell(1);
    EXPECT_EQ(item("Head_1")["rot"], 0.0);
    EXPECT_EQ(item("Arm Right_1")["rot"], 0.0);
    EXPECT_EQ(editor->model.selected_frame, 1);
}

TEST_F(PoseAdjustTest, ALayerChangeGoesIntoTheSelectedFrameOnly) {
    editor->setup(rig, {{"frames", {arm(0, 100), arm(0, 100), arm(0, 100)}}});
    // Set on the model directly, so the frame is selected without being applied to the figure.
    editor->model.selected_frame = 1;
    // The record calls the layer "custom_z" and a frame calls it "z"; _on_layers_applied carries
    // the number from one to the other.
    item("Arm Right_1")["custom_z"] = 400;
    editor->_on_layers_applied();
    const Json& second = editor->model.frames[1].pose;
    EXPECT_EQ(second["Arm Right_1"]["z"], 400);
    EXPECT_EQ(second["Head_1"]["z"], 190) << "every limb gets a z";
    EXPECT_EQ(second.size(), 14u);
    // The whole pose is compared, so a z added for some other limb would fail here too.
    EXPECT_EQ(editor->model.frames[0].pose, arm(0, 100));
    EXPECT_EQ(editor->model.frames[2].pose, arm(0, 100));
}

TEST_F(PoseAdjustTest, TheFallbackListReordersTheLimbs) {
    ASSERT_TRUE(editor->fallback_wired());
    editor->setup(rig, {{"frames", {arm(0), arm(0)}}});
    editor->model.selected_frame = 1;
    tap(*dynamic_cast<Control*>(editor->get_node("LayerBtn")));
    step_frames(1);
    ASSERT_TRUE(dynamic_cast<Control*>(editor->get_node("LayerPopup"))->visible());
    ASSERT_EQ(editor->_layer_order.size(), 14u);
    EXPECT_EQ(editor->_layer_order.front(), "Hand Left_1");
    // Two limbs are picked while several may be selected. Switching to "one" must drop one of
    // them, and it keeps the limb nearest the front of _layer_order, not the one picked first.
    editor->_on_layer_row_picked("Arm Left_1");
    editor->_on_layer_row_picked("Hand Left_1");
    editor->_set_layer_mode("one");
    EXPECT_EQ(editor->_layer_sel, (std::set<std::string>{"Hand Left_1"})) << "the front-most";

    const Json before = data();
    // Without this rule, merely opening and confirming the list would write a z into a frame that
    // had none.
    editor->_commit_layer_order(editor->_layer_order);
    EXPECT_EQ(data(), before) << "an unchanged order commits nothing";
    EXPECT_EQ(editor->model.frames[1].pose, arm(0));

    // In "one" mode a pick replaces the selection instead of adding to it.
    editor->_on_layer_row_picked("Arm Right_1");
    EXPECT_EQ(editor->_layer_sel, (std::set<std::string>{"Arm Right_1"}));
    tap(*dynamic_cast<Control*>(editor->get_node("LayerPopup/ToTop")));
    step_frames(1);
    EXPECT_EQ(editor->_layer_order.front(), "Arm Right_1");
    const int z = item("Arm Right_1")["custom_z"].get<int>();
    // The front of the list is the highest layer, so the limb moved to the top must now have a
    // larger number than the former first one.
    EXPECT_GT(z, item("Hand Left_1")["custom_z"].get<int>());
    EXPECT_EQ(editor->model.frames[1].pose["Arm Right_1"]["z"], z);
    EXPECT_FALSE(editor->model.frames[0].pose["Arm Right_1"].contains("z"));
}

TEST_F(PoseAdjustTest, PlaybackStepsLayersAndStopsWhenCleared) {
    // A frame without "z" beside one with 180 holds 180 all the way.
    editor->setup(rig, {{"frames", {arm(0), arm(90, 180)}}, {"speeds", {0.25}}});
    editor->_play();
    ASSERT_TRUE(editor->_playing);
    // Three steps fall inside the move. At 1/60 s a step, 0.25 s takes 16 steps, so the 20 further
    // ones below see it through to the end.
    step_frames(3);
    EXPECT_EQ(rig->find_child("Arm Right_1")->as_node2d()->z_index(), 180);
    step_frames(20);
    EXPECT_FALSE(editor->_playing);
    EXPECT_NEAR(rig->find_child("Arm Right_1")->as_node2d()->rotation(), 90 * DEG, 1e-4);

    editor->setup(rig, {{"frames", {arm(0), arm(90)}}, {"speeds", {2.0}}});
    editor->_play();
    step_frames(5);
    const float at = rig->find_child("Arm Right_1")->as_node2d()->rotation();
    // The flag is looked at between steps, so one more step may still be drawn. An even turn of 90
    // degrees over 2 s is about 0.013 rad a step, which 0.02 allows; five more steps would be
    // about 0.065 and fail.
    editor->_playing = false;  // the studio leaves the editor
    step_frames(5);
    EXPECT_NEAR(rig->find_child("Arm Right_1")->as_node2d()->rotation(), at, 0.02f)
        << "stopped at the next step";
}

// Lowest and highest layer of a piece's own drawings, as the draw order reads them.
std::pair<int, int> drawn_layers(Node* piece) {
    // Starting from the opposite extremes lets the first sprite set both ends. A piece with no
    // sprite among its direct children would return them unchanged, so the comparisons need a
    // piece that has drawings.
    int lo = INT_MAX, hi = INT_MIN;
    for (const auto& child : piece->children())
        if (auto* sprite = dynamic_cast<Sprite*>(child.get())) {
            lo = std::min(lo, sprite->effective_z_index());
            hi = std::max(hi, sprite->effective_z_index());
        }
    return {lo, hi};
}

TEST_F(PoseAdjustTest, ASteppedLayerShowsWithinTheFiguresBand) {
    // The figure may use layers 1280 to 1407. The band is set before apply_data so that the
    // drawings are placed in it from the start.
    rig->z_band_base = 1280;
    rig->z_band_span = 128;
    rig->apply_data(data());
    Node* arm = rig->find_child("Arm Right_1");
    Node* torso = rig->find_child("Torso_1");
    // Checks the starting order, so that the reversed order after playback can only come from the
    // stepped layer.
    ASSERT_LT(drawn_layers(arm).second, drawn_layers(torso).first) << "behind at first";
    // Both numbers lie far outside the band, so they have to be mapped into it before they are
    // drawn.
    editor->setup(rig, {{"frames", {arm_z(140), arm_z(190)}}, {"speeds", {0.25}}});
    editor->_play();
    step_frames(30);
    ASSERT_FALSE(editor->_playing);
    EXPECT_GT(drawn_layers(arm).first, drawn_layers(torso).second) << "drawn over the torso";
    EXPECT_GE(drawn_layers(arm).first, 1280);
    EXPECT_LT(drawn_layers(arm).second, 1280 + 128);
    // Setup applied frame 0 and so wrote 140; playback then showed 190 on the nodes without
    // storing it.
    EXPECT_EQ(item("Arm Right_1")["custom_z"], 140) << "the record keeps its own number";
}

TEST_F(PoseAdjustTest, SavesGoToOneKeyAndKeepTheWork) {
    editor->setup(rig, {{"name", "Idle 01"}, {"key", ""}, {"frames", {arm(10), arm(20)}}});
    editor->_open_save_popup();
    editor->_confirm_save();
    ASSERT_EQ(services().game().custom_poses.size(), 1u);
    // The pose began with an empty key, so the first save made one and left it in the model. That
    // is what sends the second save to the same entry.
    const std::string key = editor->model.editing_key;
    EXPECT_TRUE(key.starts_with("pose_"));
    EXPECT_EQ(services().game().custom_poses[key]["_name"], "Idle 01");
    step_frames(4);
    editor->_open_save_popup();
    editor->_confirm_save();
    EXPECT_EQ(services().game().custom_poses.size(), 1u) << "the second save overwrites";
    EXPECT_EQ(editor->model.count(), 2) << "everything stays";
    EXPECT_EQ(editor->model.editing_key, key);

    int backs = 0;
    editor->back_requested.connect(editor, [&] { ++backs; });
    tap(*dynamic_cast<Control*>(editor->get_node("Back")));
    step_frames(1);
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace pt
