/*
 * Checks how the grey mannequin is prepared, without a renderer: arm layering, cropping, the
 * timing of the answer and the look of the posed copy. Arm order and cropping are called directly
 * on small hand-made inputs. The other tests call render_mannequin on a PosedFigure and inspect
 * the temporary MannequinTarget node, whose first child is the copy. That node exists as soon as
 * the call returns and is freed once the answer settles, so the copy has to be examined before the
 * tree is stepped.
 */
#include "game/figure/mannequin.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/sprite.hpp"
#include "tests/game/figure/pose_fixture.hpp"

namespace pt {
namespace {

using testing::PosedFigure;

// A figure copy reduced to the arm segments, each with one layer sprite.
struct Arms {
    Node2D copy{"Copy"};
    // Node and sprite start with the same z, so a later match between them shows that the sprite
    // was moved along with its segment.
    Node2D* add(const std::string& uid, int z) {
        auto* n = copy.make<Node2D>(uid);
        n->set_z_index(z);
        n->make<Sprite>("c1")->set_z_index(z);
        return n;
    }
    // Returns -1 for a missing segment, a value none of the cases use as a layer.
    int z(const std::string& uid) const {
        const Node* n = copy.find_child(uid);
        return n ? n->as_node2d()->z_index() : -1;
    }
    // Needs a segment made by add(): the lookup isn't checked, and child 0 is the sprite created
    // there.
    int sprite_z(const std::string& uid) const {
        return copy.find_child(uid)->child(0)->as_node2d()->z_index();
    }
};

// With the mark "R", arm and hand go two and one below the left shoulder, provided both stay above
// the torso: 251 gives 249 and 250, over 180. A left shoulder at 182 would give 180 and 181, and
// 180 isn't above the torso, so the fallback applies. That places them one and two above the right
// shoulder: 110 gives 111 and 112.
TEST(Mannequin, RightArmOrderFollowsTheFrontArmMarkWithinTheCopysLayers) {
    struct Case {
        const char* what;
        Json pose;
        std::array<int, 3> left;  // shoulder, arm, hand
        int torso;
        int arm, hand;
    };
    const Json front = {{"_front_arm", "R"}};
    const Case cases[] = {
        {"front, room below the left arm", front, {251, 295, 387}, 180, 249, 250},
        {"front, no room above the torso", front, {182, 295, 387}, 180, 111, 112},
        {"no mark: just above the right shoulder", Json::object(), {251, 295, 387}, 180, 111, 112},
        {"another mark value", {{"_front_arm", "L"}}, {251, 295, 387}, 180, 111, 112},
        {"a studio band", Json::object(), {5040, 5044, 5050}, 5030, 5021, 5022},
    };
    for (const Case& c : cases) {
        Arms arms;
        // The studio case has its layers in the 5000s, so its right shoulder starts at 5020 and
        // the fallback must give 5021 and 5022. Results have to follow the copy's own layers and
        // not fixed numbers.
        const int s = c.torso > 1000 ? 5020 : 110;
        arms.add("Shoulder Right_1", s);
        arms.add("Arm Right_1", 140);
        arms.add("Hand Right_1", 150);
        arms.add("Shoulder Left_1", c.left[0]);
        arms.add("Arm Left_1", c.left[1]);
        arms.add("Hand Left_1", c.left[2]);
        arms.add("Torso_1", c.torso);
        Mannequin::fix_arm_order(&arms.copy, Json::array(), c.pose);
        EXPECT_EQ(arms.z("Shoulder Right_1"), s) << c.what;
        EXPECT_EQ(arms.z("Arm Right_1"), c.arm) << c.what;
        EXPECT_EQ(arms.z("Hand Right_1"), c.hand) << c.what;
        EXPECT_EQ(arms.sprite_z("Arm Right_1"), c.arm) << c.what;
        // The z must be absolute; a relative one would have the parent's z added and leave the
        // chosen slot.
        EXPECT_FALSE(arms.copy.find_child("Arm Right_1")->as_node2d()->z_as_relative());
    }

    Arms no_hand;
    no_hand.add("Shoulder Right_1", 110);
    no_hand.add("Arm Right_1", 140);
    // Arm and hand are moved as a pair, so with one of them missing the arm keeps its 140 even
    // though the mark is set.
    Mannequin::fix_arm_order(&no_hand.copy, Json::array(), front);
    EXPECT_EQ(no_hand.z("Arm Right_1"), 140) << "a missing hand changes nothing";
    Mannequin::fix_arm_order(nullptr);
}

TEST(Mannequin, CropKeepsTheUsedRectangleOrTheWholeImage) {
    const Image clear = Image::blank(16, 8);
    EXPECT_EQ(Mannequin::crop_to_content(clear), clear);
    Image one = Image::blank(16, 8);
    // An alpha of 4 out of 255 already counts as content. The single pixel at (5, 3) becomes the
    // whole 1 by 1 result, with its colour and alpha unchanged.
    one.set_pixel(5, 3, {1, 2, 3, 4});
    const Image cropped = Mannequin::crop_to_content(one);
    ASSERT_EQ(cropped.width(), 1);
    ASSERT_EQ(cropped.height(), 1);
    EXPECT_EQ(cropped.pixel(0, 0), (Rgba8{1, 2, 3, 4}));
    EXPECT_TRUE(Mannequin::crop_to_content(Image{}).empty());
}

TEST(Mannequin, AnswersAtOnceWithoutHostOrFigureAndAfterTwoDrawnFramesOtherwise) {
    PosedFigure f;
    const Json items = f.data()["items"];
    EXPECT_TRUE(Mannequin::render_mannequin(nullptr, f.rig, items, {}).ready());
    EXPECT_TRUE(Mannequin::render_mannequin(f.tree.root(), nullptr, items, {}).ready());
    // A host that isn't in a tree gets no frames to wait for, so it is answered at once, just like
    // a null host.
    Node2D outside;
    EXPECT_TRUE(Mannequin::render_mannequin(&outside, f.rig, items, {}).ready());

    const PendingResult<TextureRef> result =
        Mannequin::render_mannequin(f.tree.root(), f.rig, items, {});
    EXPECT_FALSE(result.ready());
    EXPECT_TRUE(f.tree.root()->find_child("MannequinTarget"));
    // One step isn't enough. The picture can be read only after the target has been drawn, so an
    // answer here would have come too early.
    f.tree.step(1.0 / 60);
    EXPECT_FALSE(result.ready());
    f.tree.step_frames(2, 1.0 / 60);
    ASSERT_TRUE(result.ready());
    EXPECT_FALSE(result.value()) << "no renderer, no picture";
    EXPECT_FALSE(f.tree.root()->find_child("MannequinTarget")) << "freed with its copy";

    // A host freed before the picture is read still settles the answer.
    auto* host = f.tree.root()->make<Node2D>("Host");
    const PendingResult<TextureRef> lost = Mannequin::render_mannequin(host, f.rig, items, {});
    host->queue_free();
    f.tree.step_frames(3, 1.0 / 60);
    EXPECT_TRUE(lost.ready());
}

TEST(Mannequin, TheCopyShowsOnlyTheGreyBodyInThePoseFromRest) {
    Json record = testing::limb_record();
    // Gives the live figure offsets of its own, so that a copy which starts from the live pose
    // instead of from rest gets different numbers below.
    for (Json& it : record["items"]) {
        if (it["unique_id"] == "Arm Right_1") it.update({{"rot", 40.0}, {"pos_x", 5.0}});
        if (it["unique_id"] == "Head_1") it["rot"] = 12.0;
    }
    PosedFigure f(record);
    const Json items = f.data()["items"];
    const Json pose = {{"Arm Right_1", {{"rot", 10.0}, {"pos_x", 2.0}}}};
    const Transform2D live_arm = f.node("Arm Right_1")->transform();
    Mannequin::render_mannequin(f.tree.root(), f.rig, items, pose);

    Node* target = f.tree.root()->find_child("MannequinTarget");
    ASSERT_TRUE(target);
    Node* copy = target->child(0);
    const auto* arm = copy->find_child("Arm Right_1")->as_node2d();
    // From rest with the pose's fields: the live offsets are not added in.
    EXPECT_NEAR(arm->position().x, -18 + 2, 1e-4);
    EXPECT_NEAR(arm->rotation(), 10 * float(std::numbers::pi / 180), 1e-5);
    EXPECT_NEAR(copy->find_child("Head_1")->as_node2d()->rotation(), 0.0f, 1e-6);
    EXPECT_EQ(copy->as_node2d()->scale(), (Vector2{0.5f, 0.5f}));

    const auto* line =
        dynamic_cast<Sprite*>(copy->find_child("Arm Right_1")->find_child("lineart"));
    const auto* fill = dynamic_cast<Sprite*>(copy->find_child("Torso_1")->find_child("ChestC1"));
    ASSERT_TRUE(line && fill);
    EXPECT_EQ(line->modulate(), Color::black());
    EXPECT_EQ(fill->modulate(), Color(0.62f, 0.62f, 0.62f, 1.0f));
    // Garments are hidden through their layer sprites, so the check looks at the children and not
    // at the shirt node.
    for (const auto& child : copy->find_child("Shirt_1")->children())
        EXPECT_FALSE(child->as_node2d()->visible()) << child->name();

    EXPECT_TRUE(f.node("Arm Right_1")->transform().is_equal_approx(live_arm));
    // Blackening the copy's line art must not reach the live sprite of the same name.
    EXPECT_NE(dynamic_cast<Sprite*>(f.node("Arm Right_1")->find_child("lineart"))->modulate(),
              Color::black());
}

}  // namespace
}  // namespace pt
