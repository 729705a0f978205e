/*
 * Builds small node trees by hand and checks what the draw list functions flatten them into.
 * build_draw_list walks one canvas and returns its items in drawing order, each with a node,
 * drawable, color and transform. canvases_in_draw_order returns the canvases themselves, with the
 * main one among the layers. The first two tests cover order and inherited state within a canvas,
 * the last covers the split between canvases.
 */
#include "engine/core/draw_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/drawable.hpp"
#include "engine/core/node2d.hpp"

namespace {

using pt::Node2D;

// Deriving from Drawable is what earns a node an item. Plain Node2D nodes such as P and H below
// pass on layer and visibility but are absent from the expected lists.
class Box : public Node2D, public pt::Drawable {
    PT_NODE_COPY(Box)
public:
    Box(std::string name, int z, bool relative = true, bool behind = false) : Node2D(name) {
        set_z_index(z);
        set_z_as_relative(relative);
        set_show_behind_parent(behind);
    }
};

std::vector<std::string> names(const std::vector<pt::DrawItem>& list) {
    std::vector<std::string> out;
    for (const auto& item : list) out.push_back(item.node->name());
    return out;
}

// Effective layers here are B -3000, PN 10 - 20 = -10, A and A2 0, D 1, A1 0 + 2 = 2, E 2, Q and
// Q1 7, P1 10 + 0 = 10, PC 5000. Equal layers fall back to tree order, except that a behind-parent
// child goes just before its parent.
TEST(DrawList, SortsByEffectiveLayerThenTreeOrder) {
    pt::Node root("root");
    auto* a = root.make<Box>("A", 0);
    a->make<Box>("A1", 2);
    a->make<Box>("A2", 0, true, true);  // behind A: before it at the same layer
    root.make<Box>("B", -3000);
    root.make<Box>("D", 1);
    auto* p = root.make<Node2D>("P");
    p->set_z_index(10);
    p->make<Box>("P1", 0);            // 10 by inheritance
    p->make<Box>("PC", 5000, false);  // absolute: the parent's 10 is ignored
    p->make<Box>("PN", -20);          // relative: -10
    auto* hidden = root.make<Node2D>("H");
    hidden->hide();
    hidden->make<Box>("H1", 0)->make<Box>("H2", 0);
    root.make<Box>("E", 2);  // ties with A1; A1 comes first in the tree
    // L1 is missing from both expected lists because a CanvasLayer's content belongs to that
    // layer's own canvas.
    root.make<pt::CanvasLayer>("Overlay", 1)->make<Box>("L1", 0);
    auto* behind_big = root.make<Box>("Q", 7);
    behind_big->make<Box>("Q1", 7, false, true);  // behind its parent but on the same layer

    EXPECT_EQ(
        names(pt::build_draw_list(root)),
        (std::vector<std::string>{"B", "PN", "A2", "A", "D", "A1", "E", "Q1", "Q", "P1", "PC"}));

    // Showing the hidden subtree brings all of it back, in place.
    hidden->show();
    EXPECT_EQ(names(pt::build_draw_list(root)),
              (std::vector<std::string>{"B", "PN", "A2", "A", "H1", "H2", "D", "A1", "E", "Q1", "Q",
                                        "P1", "PC"}));
}

// Modulate multiplies down the tree while self modulate stays with its node. P's green is 1 * 0 =
// 0. C's green is 1 * 0.5 * 1 = 0.5, which would be 0 if P's self modulate leaked down.
TEST(DrawList, ItemsCarryInheritedTintAndPlacement) {
    pt::Node root("root");
    auto* p = root.make<Box>("P", 0);
    p->set_position({10, 0});
    p->set_modulate({0.5f, 1, 1, 0.5f});
    p->set_self_modulate({1, 0, 1, 1});  // P's own drawing only
    auto* c = p->make<Box>("C", 0);
    c->set_position({0, 5});
    c->set_modulate({1, 0.5f, 1, 1});
    c->set_self_modulate({1, 1, 0.5f, 1});

    const auto list = pt::build_draw_list(root);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].color, pt::Color(0.5f, 0, 1, 0.5f));
    EXPECT_EQ(list[1].color, pt::Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(list[1].color, c->draw_color());
    EXPECT_TRUE(list[1].transform.is_equal_approx(c->global_transform()));
    // Drawable is Box's second base, so the cast yields the Drawable part of the object, which is
    // what the item points at.
    EXPECT_EQ(list[1].drawable, static_cast<pt::Drawable*>(c));
}

// The main canvas has a null layer and sorts after negative layers but before layer 0, hence Back
// (-2), main, Zero (0), Top (3). The invisible Gone is left out.
TEST(DrawList, CanvasLayersAreSeparateCanvasesInLayerOrder) {
    pt::Node root("root");
    auto* top = root.make<pt::CanvasLayer>("Top", 3);
    top->make<Box>("T", 0);
    root.make<pt::CanvasLayer>("Back", -2);
    root.make<pt::CanvasLayer>("Zero", 0);
    root.make<pt::CanvasLayer>("Gone", 9)->set_visible(false);

    std::vector<std::string> order;
    for (const auto& canvas : pt::canvases_in_draw_order(root))
        order.push_back(canvas.layer ? canvas.layer->name() : "main");
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "main", "Zero", "Top"}));
    EXPECT_EQ(names(pt::build_draw_list(*top)), std::vector<std::string>{"T"});
    EXPECT_TRUE(pt::build_draw_list(root).empty());
}

}  // namespace
