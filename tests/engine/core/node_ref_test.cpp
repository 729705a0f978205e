/*
 * Checks when a NodeRef stops giving out its node. A ref follows the node through detaching, but
 * reads as null once the node is queued for freeing, destroyed, or gone with its tree. Copies of a
 * ref behave the same way, and reset() empties one by hand.
 */
#include "engine/core/node_ref.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

using pt::Node;
using pt::Node2D;
using pt::NodeRef;

TEST(NodeRef, EmptyRefIsNull) {
    NodeRef<Node> ref;
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
    // An empty ref matches nothing, not even null, although get() returns null.
    EXPECT_FALSE(ref.is(nullptr));
}

TEST(NodeRef, LiveNodeIsReachedUntilFreedAtTheEndOfTheFrame) {
    pt::SceneTree tree;
    auto* sprite = tree.root()->make<Node2D>("Body");
    NodeRef<Node2D> ref = sprite;
    NodeRef<Node2D> copy = ref;
    ASSERT_EQ(ref.get(), sprite);
    EXPECT_EQ(ref->name(), "Body");
    EXPECT_TRUE(copy.is(sprite));

    // Queued: the node still exists until the frame ends, but no holder may use it any more.
    sprite->queue_free();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(ref.is(sprite));
    tree.step(1.0 / 60);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(NodeRef, DetachedButNotFreedNodeStaysReachable) {
    pt::SceneTree tree;
    auto* child = tree.root()->make<Node>("Child");
    NodeRef<Node> ref = child;
    // remove_child hands ownership to the caller, so the node lives on outside the tree until
    // owned is reset.
    auto owned = tree.root()->remove_child(child);
    EXPECT_EQ(ref.get(), child);
    owned.reset();  // destroyed outright, never queued
    EXPECT_EQ(ref.get(), nullptr);
}

// Both refs are declared outside the block so that they outlive the tree. One node is still
// attached when the tree ends and the other is waiting in the free queue; both refs must read null
// afterwards.
TEST(NodeRef, RefOutlivingItsTreeGoesNull) {
    NodeRef<Node> ref;
    NodeRef<Node> queued;
    {
        pt::SceneTree tree;
        ref = tree.root()->make<Node>("Kept");
        queued = tree.root()->make<Node>("Dropped");
        queued.get()->queue_free();
    }
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(queued.get(), nullptr);
}

TEST(NodeRef, ResetForgetsTheNode) {
    pt::SceneTree tree;
    NodeRef<Node> ref = tree.root()->make<Node>("A");
    ASSERT_TRUE(ref);
    ref.reset();
    EXPECT_FALSE(ref);
}

}  // namespace
