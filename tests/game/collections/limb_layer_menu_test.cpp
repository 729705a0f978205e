// The limb layer list: reordering, writing an order into a working record, and its rows.
#include <gtest/gtest.h>

#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/limb_layer_menu.hpp"
#include "game/editors/layer_item.hpp"
#include "tests/game/figure/pose_fixture.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

using Order = LimbLayerMenu::Order;

// The front of the list is the top, and -1 moves towards it. Selected rows keep their order among
// themselves, and a block already at the edge stays where it is.
TEST(LimbLayerMenu, ReordersASelectionAsABlock) {
    struct Case {
        Order order;
        LimbLayerMenu::Selection sel;
        int dir;
        Order want;
    };
    // In the first case B passes A, giving B, A, C, and then C passes A, giving B, C, A.
    const Case cases[] = {
        {{"A", "B", "C"}, {"B", "C"}, -1, {"B", "C", "A"}},
        {{"A", "B"}, {"A"}, -1, {"A", "B"}},
        {{"A", "B", "C"}, {"A", "B"}, 1, {"C", "A", "B"}},
        {{"A", "B", "C"}, {"C"}, 1, {"A", "B", "C"}},
        {{"A", "B", "C"}, {}, -1, {"A", "B", "C"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LimbLayerMenu::move(c.order, c.sel, c.dir), c.want);
    const Order abcd = {"A", "B", "C", "D"};
    // The rows left out of the selection keep their order too: A stays ahead of C.
    EXPECT_EQ(LimbLayerMenu::to_top(abcd, {"B", "D"}), (Order{"B", "D", "A", "C"}));
    EXPECT_EQ(LimbLayerMenu::to_bottom(abcd, {"B", "D"}), (Order{"A", "C", "B", "D"}));
    EXPECT_EQ(LimbLayerMenu::to_top(abcd, {}), abcd);
}

TEST(LimbLayerMenu, RowSizes) {
    // The height follows the picture's shape: 578 * 200 / 980 is 117.96, rounded to 118. Without a
    // picture, 578 / 4.9 gives the same.
    EXPECT_EQ(LimbLayerMenu::row_height(578, 0, 980, 200), 118);
    EXPECT_EQ(LimbLayerMenu::row_height(578, 0, 0, 0), 118);
    // A height other than 0 in the second argument wins over the picture's shape.
    EXPECT_EQ(LimbLayerMenu::row_height(578, 90, 980, 200), 90);
    // 30 gives a third of itself, but 9 gives 4 and not 3, so small values do not shrink in
    // proportion.
    EXPECT_EQ(LimbLayerMenu::outline_for(30), 10);
    EXPECT_EQ(LimbLayerMenu::outline_for(9), 4);
}

class LimbLayerWorld : public testing::ScreenFixture {};

TEST_F(LimbLayerWorld, AnOrderTradesOnlyTheListedLimbsAndUnpinsThem) {
    GameManager& game = services().game();
    testing::PosedFigure f;
    for (Json& it : f.data()["items"])
        if (it["unique_id"] == "Arm Right_1") {
            // Both keys are planted here so that their removal by apply_order can be seen.
            it["z_pinned"] = true;
            it["z_prepose"] = 140;
        }
    const Order before = LimbLayerMenu::order_for(f.rig);
    ASSERT_EQ(before.size(), 14u);
    EXPECT_EQ(before.front(), "Hand Left_1");
    // The right arm in front of the left hand; an unknown id is skipped.
    const Json zs =
        LimbLayerMenu::apply_order(f.rig, {"Arm Right_1", "Hand Left_1", "Wing_9"}, &game);
    // The result has one entry for each id found on the figure, so "Wing_9" leaves no trace.
    EXPECT_EQ(zs.size(), 2u);
    // Earlier in the list means a higher z and so in front. The same number must reach the
    // returned map, the item's custom_z and the drawn node, or record and picture drift apart.
    EXPECT_GT(zs["Arm Right_1"].get<int>(), zs["Hand Left_1"].get<int>());
    EXPECT_FALSE(f.item("Arm Right_1").contains("z_pinned"));
    EXPECT_FALSE(f.item("Arm Right_1").contains("z_prepose"));
    EXPECT_EQ(f.item("Arm Right_1")["custom_z"], zs["Arm Right_1"]);
    EXPECT_EQ(f.item("Shirt_1")["custom_z"], 350) << "the shirt keeps its place";
    EXPECT_EQ(LimbLayerMenu::order_for(f.rig).front(), "Arm Right_1");
    EXPECT_EQ(f.node("Arm Right_1")->z_index(), zs["Arm Right_1"].get<int>()) << "redrawn";

    // Without a rig both calls return something empty, so a caller needs no check of its own.
    EXPECT_TRUE(LimbLayerMenu::order_for(nullptr).empty());
    EXPECT_TRUE(LimbLayerMenu::apply_order(nullptr, before, &game).empty());
}

TEST_F(LimbLayerWorld, RowsShowNamesSizesAndSelection) {
    auto* list = tree.root()->make<VBox>("List");
    std::vector<std::string> picked;
    const auto row_with_picture = [] {
        auto row = LayerItem::create({}, Texture::create(Image::blank(980, 200)));
        return std::unique_ptr<Node>(std::move(row));
    };
    // The 0 leaves the height to the picture, and the 30 yields the outline of 10 checked below.
    LimbLayerMenu::build(
        list, {"Foot Left_1", "Head_1", "Odd_3"}, {"Head_1"},
        [&](const std::string& uid) { picked.push_back(uid); }, LimbLayerMenu::ROW_W, 0, 30,
        row_with_picture);
    ASSERT_EQ(list->child_count(), 3u);
    auto* calf = dynamic_cast<LayerItem*>(list->children()[0].get());
    auto* head = dynamic_cast<LayerItem*>(list->children()[1].get());
    auto* odd = dynamic_cast<LayerItem*>(list->children()[2].get());
    ASSERT_TRUE(calf && head && odd);
    auto* caption = dynamic_cast<Label*>(calf->get_node("NameLabel"));
    // The caption is a display name and differs from the id: "Foot Left_1" reads "Calf Left". An
    // id without such a name is shown whole, as with Odd_3.
    EXPECT_EQ(caption->text(), "Calf Left (1)");
    EXPECT_EQ(caption->outline, 10);
    EXPECT_EQ(dynamic_cast<Label*>(odd->get_node("NameLabel"))->text(), "Odd_3 (1)");
    EXPECT_EQ(calf->min_size(), Vector2(578, 118));
    EXPECT_TRUE(head->is_selected);
    EXPECT_FALSE(calf->is_selected);
    // A frame runs before the tap, which needs the row's size and its place on the screen.
    step_frames(1);
    tap(calf->local_to_screen(calf->size() * 0.5f));
    step_frames(1);
    // The callback receives the id, not the caption, so callers can look the item up directly.
    EXPECT_EQ(picked, std::vector<std::string>{"Foot Left_1"});

    // Built with neither a callback nor a picture source; both may be left out.
    LimbLayerMenu::build(list, {"Head_1"}, {}, {}, 578, 0, 9);
    step_frames(1);
    ASSERT_EQ(list->child_count(), 1u) << "a build replaces the rows";
    auto* again = dynamic_cast<LayerItem*>(list->children()[0].get());
    EXPECT_EQ(dynamic_cast<Label*>(again->get_node("NameLabel"))->outline, 4);
    EXPECT_EQ(again->min_size().y, 118) << "no picture: width / 4.9";
}

}  // namespace
}  // namespace pt
