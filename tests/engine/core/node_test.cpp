/*
 * Exercises the life of nodes: entering and leaving a SceneTree, lookup, reordering, deferred
 * freeing and duplication. Small node classes record what happens to them in journals or counters
 * owned by the test, or carry a field whose copy can be checked. Freeing happens in two stages:
 * queue_free takes a node out of its tree at once, and the tree's next step destroys it.
 */
#include "engine/core/node.hpp"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

using pt::Node;
using Names = std::vector<std::string>;

// Writes every notice it gets into a shared journal.
class Noted : public Node {
    PT_NODE_COPY(Noted)
public:
    // The journal is borrowed, so it must outlive the node, including any exit notice sent while
    // the tree is torn down.
    Noted(std::string name, Names* journal) : Node(std::move(name)), _journal(journal) {}

protected:
    void on_enter_tree() override { _journal->push_back("enter " + name()); }
    void on_ready() override { _journal->push_back("ready " + name()); }
    void on_exit_tree() override { _journal->push_back("exit " + name()); }

private:
    Names* _journal;
};

// Each node sends the node_entered signal, then on_enter_tree, before its children enter. on_ready
// runs on the way back up, so D is ready before C, and A comes last. Exit runs exactly backwards:
// the last child goes first and the parent goes last.
TEST(Node, NoticesArriveParentFirstOnEntryAndChildrenFirstOnExit) {
    Names journal;  // outlives the tree, whose end sends exit notices
    pt::SceneTree tree;
    tree.node_entered.connect([&](Node* n) { journal.push_back("entered " + n->name()); });

    // The branch is built while detached, so no notice is sent until add_child brings all four
    // nodes in together.
    auto a = std::make_unique<Noted>("A", &journal);
    a->make<Noted>("B", &journal);
    a->make<Noted>("C", &journal)->make<Noted>("D", &journal);
    Node* added = tree.root()->add_child(std::move(a));
    EXPECT_EQ(journal,
              (Names{"entered A", "enter A", "entered B", "enter B", "ready B", "entered C",
                     "enter C", "entered D", "enter D", "ready D", "ready C", "ready A"}));

    journal.clear();
    auto taken = tree.root()->remove_child(added);
    EXPECT_EQ(journal, (Names{"exit D", "exit C", "exit B", "exit A"}));
    // Only the top of the branch was unhooked. D still hangs below it and can be found, but the
    // entire branch now counts as outside the tree.
    EXPECT_FALSE(taken->find_child("D")->is_inside_tree());

    // Ready comes once in a node's life; entering again only sends the entry notices.
    journal.clear();
    tree.root()->add_child(std::move(taken));
    EXPECT_EQ(journal, (Names{"entered A", "enter A", "entered B", "enter B", "entered C",
                              "enter C", "entered D", "enter D"}));
}

// Frees itself when it leaves the tree, as a screen tearing itself down might.
class SelfFreeing : public Noted {
public:
    using Noted::Noted;

protected:
    void on_exit_tree() override {
        Noted::on_exit_tree();
        queue_free();
    }
};

// queue_free is called while remove_child is already detaching the node, so the exit must not be
// sent a second time. Ownership goes to the free queue, which leaves remove_child nothing to
// return.
TEST(Node, FreeingItselfOnExitSendsOneExitNotice) {
    Names journal;
    pt::SceneTree tree;
    auto* node = tree.root()->make<SelfFreeing>("S", &journal);
    node->make<Noted>("Kid", &journal);
    journal.clear();
    EXPECT_EQ(tree.root()->remove_child(node), nullptr);  // the free queue took it
    EXPECT_EQ(journal, (Names{"exit Kid", "exit S"}));
    EXPECT_EQ(tree.root()->child_count(), 0u);
    // The count is 1 although Kid is still below S: a queued branch counts once, by its top node.
    EXPECT_EQ(Node::queued_node_count(), 1u);
    tree.step(0.1);
    EXPECT_EQ(Node::queued_node_count(), 0u);
}

TEST(Node, LookupByNameIsDepthFirstParentBeforeChildrenAndByPath) {
    pt::SceneTree tree;
    Node* root = tree.root();
    Node* a = root->make<Node>("A");
    Node* deep_x = a->make<Node>("X");
    Node* n = deep_x->make<Node>("N");
    Node* inner_n = n->make<Node>("N");
    root->make<Node>("X");

    EXPECT_EQ(root->find_child("X"), deep_x);  // the one under A is met first
    EXPECT_EQ(root->find_child("N"), n);       // a node before its own children
    EXPECT_EQ(n->find_child("N"), inner_n);    // the search starts below the node
    EXPECT_EQ(root->find_child("missing"), nullptr);

    // Relative paths start at the node itself, and absolute ones must begin with the root's own
    // name, so "/other/A" finds nothing. "../../X/N" from n climbs to X, then to A, and comes back
    // down to n.
    const struct {
        const Node* from;
        const char* path;
        const Node* want;
    } paths[] = {
        {root, "A/X/N", n},           {root, "/root/A/X/N/N", inner_n}, {n, "..", deep_x},
        {n, "../../X/N", n},          {inner_n, "/root/A", a},          {root, ".", root},
        {root, "A/missing", nullptr}, {root, "/other/A", nullptr},
    };
    for (const auto& p : paths) EXPECT_EQ(p.from->get_node(p.path), p.want) << p.path;
    EXPECT_EQ(inner_n->path(), "/root/A/X/N/N");
}

// A capability: a small interface a node class also derives from.
class EyeHost {
public:
    virtual ~EyeHost() = default;
    virtual void invalidate_eyes() = 0;
};

class Figure : public Node, public EyeHost {
public:
    Figure() : Node("Figure") {}
    void invalidate_eyes() override { ++calls; }
    int calls = 0;
};

// The search starts at the parent, so inner finds outer rather than itself, passing over the plain
// Body node between them. With no match up to the top the result is null.
TEST(Node, CapabilitiesAreFoundOnTheNearestAncestor) {
    Node root("root");
    auto* outer = root.make<Figure>();
    auto* inner = outer->make<Node>("Body")->make<Figure>();
    Node* piece = inner->make<Node>("Piece");
    ASSERT_EQ(piece->find_ancestor<EyeHost>(), inner);
    piece->find_ancestor<EyeHost>()->invalidate_eyes();
    EXPECT_EQ(inner->calls, 1);
    EXPECT_EQ(inner->find_ancestor<EyeHost>(), outer);
    EXPECT_EQ(outer->find_ancestor<EyeHost>(), nullptr);
}

// The index is the child's final position, counted after it has been taken out: moving "c" to 3
// gives a, b, d, c. Values below 0 go to the front and values past the end go to the back.
TEST(Node, MoveChildPlacesAtIndexClamped) {
    const struct {
        int index;
        Names want;
    } cases[] = {{0, {"c", "a", "b", "d"}},
                 {3, {"a", "b", "d", "c"}},
                 {1, {"a", "c", "b", "d"}},
                 {-5, {"c", "a", "b", "d"}},
                 {99, {"a", "b", "d", "c"}}};
    for (const auto& c : cases) {
        // A fresh parent for each case keeps one move from affecting the next.
        Node parent("p");
        for (const char* name : {"a", "b", "c", "d"}) parent.make<Node>(name);
        parent.move_child(parent.child(2), c.index);
        Names order;
        for (const auto& ch : parent.children()) order.push_back(ch->name());
        EXPECT_EQ(order, c.want) << "index " << c.index;
    }
}

// Counts its own destruction.
class Counted : public pt::Node2D {
    PT_NODE_COPY(Counted)
public:
    Counted(std::string name, int* destroyed) : Node2D(std::move(name)), _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }

private:
    // Borrowed from the test; the destructor writes through it, so the counter must still exist
    // when the node dies.
    int* _destroyed;
};

// Queueing Doomed takes Below along, still attached to it. Names, paths and groups stop finding
// both at once, while their memory stays valid until the step. The sibling Kept is untouched and
// is the one node left in the group.
TEST(Node, QueueFreeDetachesAtOnceAndDestroysAtFrameEnd) {
    int destroyed = 0;  // outlives the tree, whose end destroys "Kept"
    pt::SceneTree tree;
    Node* holder = tree.root()->make<Node>("Holder");
    auto* doomed = holder->make<Counted>("Doomed", &destroyed);
    auto* below = doomed->make<Counted>("Below", &destroyed);
    below->add_to_group("marked");
    doomed->add_to_group("marked");
    holder->make<Counted>("Kept", &destroyed)->add_to_group("marked");

    doomed->queue_free();
    EXPECT_TRUE(doomed->is_queued_for_deletion());
    EXPECT_TRUE(below->is_queued_for_deletion());
    EXPECT_EQ(doomed->parent(), nullptr);
    EXPECT_FALSE(doomed->is_inside_tree());
    EXPECT_EQ(holder->child_count(), 1u);
    EXPECT_EQ(tree.root()->find_child("Doomed"), nullptr);
    EXPECT_EQ(tree.root()->find_child("Below"), nullptr);
    EXPECT_EQ(tree.root()->get_node("Holder/Doomed"), nullptr);
    EXPECT_EQ(tree.nodes_in_group("marked").size(), 1u);
    EXPECT_EQ(destroyed, 0);  // still valid memory until the frame ends

    doomed->queue_free();  // a second call changes nothing
    tree.step(1.0 / 60);
    // Doomed and Below are destroyed once each, despite the second queue_free.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(Node::queued_node_count(), 0u);

    // The root cannot go.
    pt::LogCapture log;
    // The request is refused with a single warning, and the root stays unqueued.
    tree.root()->queue_free();
    EXPECT_FALSE(tree.root()->is_queued_for_deletion());
    EXPECT_EQ(log.warnings().size(), 1u);
}

class Tagged : public pt::Node2D {
    PT_NODE_COPY(Tagged)
public:
    explicit Tagged(std::string name) : Node2D(std::move(name)) {}
    // A field that only this class has, so a copy holding its value shows that the derived part
    // was copied too.
    int level = 0;
};

class Forgetful : public Node {  // no PT_NODE_COPY: its copies come out as plain nodes
public:
    Forgetful() : Node("Forgetful") {}
};

// The source sits under a plain Node with no SceneTree, so duplication needs no running tree.
// Settings are placed at three depths to show that the copy reaches grandchildren and keeps their
// classes.
TEST(Node, DuplicateIsADeepCopyThatKeepsClassKeysAndChildren) {
    Node root("root");
    auto* top = root.make<Tagged>("Top");
    top->level = 7;
    top->set_position({1.5f, -2});
    top->set_z_index(40);
    top->set_key("anchor_home", pt::Transform2D::translation({3, 4}));
    top->set_key("instance_of", "Shirt");  // a bare literal is text, not a flag
    top->set_key("data", pt::JsonValue{{{"b", 1}, {"a", 2.5}}});
    top->add_to_group("pieces");
    top->set_late_process(true);
    auto* kid = top->make<pt::Node2D>("Kid");
    // The key is stored as a 64-bit integer and must be read back as that same type, since a read
    // with another type gives the fallback.
    kid->set_key("count", std::int64_t{3});
    kid->make<Tagged>("Grandkid")->level = 2;

    auto copy = top->duplicate();
    const pt::Node& made = *copy;
    // typeid on a reference to a polymorphic object gives its real class. Asserting it first is
    // what makes the static_cast below valid.
    ASSERT_EQ(typeid(made), typeid(Tagged));
    auto& t = static_cast<Tagged&>(*copy);
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_EQ(t.level, 7);
    EXPECT_EQ(t.position(), top->position());
    EXPECT_EQ(t.z_index(), 40);
    EXPECT_EQ(t.keys(), top->keys());
    EXPECT_TRUE(t.is_in_group("pieces"));
    EXPECT_TRUE(t.is_late_processing());
    ASSERT_EQ(t.child_count(), 1u);
    Node* kid_copy = t.child(0);
    EXPECT_NE(kid_copy, kid);
    EXPECT_EQ(typeid(*kid_copy), typeid(pt::Node2D));
    EXPECT_EQ(kid_copy->key_or<std::int64_t>("count", 0), 3);
    auto* grand = dynamic_cast<Tagged*>(t.find_child("Grandkid"));
    ASSERT_NE(grand, nullptr);
    EXPECT_EQ(grand->level, 2);

    // The copy is independent of the original.
    t.set_key("instance_of", std::string("Pants"));
    EXPECT_EQ(top->key_or<std::string>("instance_of", ""), "Shirt");
    // A key of another type reads as the fallback.
    EXPECT_EQ(t.key_or<double>("instance_of", -1.0), -1.0);

    pt::LogCapture log;
    // Duplicating a class without the macro logs one error. The source is a temporary that dies at
    // the end of this statement, while the result is held in its own variable.
    auto lost = Forgetful().duplicate();
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
