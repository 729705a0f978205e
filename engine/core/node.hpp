#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/value.hpp"

namespace pt {

class CanvasLayer;
class Control;
class Drawable;
class Node2D;
class SceneTree;
class Task;

// Put inside every concrete node class so duplicate() keeps the class:
//     PT_NODE_COPY(Sprite)
// It needs the class to be copy-constructible (Node's copy constructor copies the node's own
// state, not its children, parent or connections).
#define PT_NODE_COPY(Class)                                   \
protected:                                                    \
    std::unique_ptr<::pt::Node> _copy_self() const override { \
        return std::unique_ptr<::pt::Node>(new Class(*this)); \
    }                                                         \
                                                              \
public:

// A node of the scene tree: a name, ordered owned children, stored keys, groups, notices and
// per-frame callbacks. Capabilities are small interfaces a node class also derives from and
// callers test with dynamic_cast.
//
// Notices, in order, when a subtree enters a tree: for each node, parent first, the tree's
// `node_entered` signal then on_enter_tree(); after all its children are in, on_ready() (once
// in a node's life). Leaving: on_exit_tree(), children first.
class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return _name; }
    void set_name(std::string name) { _name = std::move(name); }

    // --- tree structure -------------------------------------------------------------------
    Node* parent() const { return _parent; }
    SceneTree* tree() const { return _tree; }
    bool is_inside_tree() const { return _tree != nullptr; }
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
    std::size_t child_count() const { return _children.size(); }
    Node* child(std::size_t index) const;  // null when out of range
    int index_in_parent() const;           // -1 without a parent

    // Takes ownership and appends; gives back the same node, typed. A null child is ignored.
    Node* add_child(std::unique_ptr<Node> child);
    template <class T>
    requires std::is_base_of_v<Node, T> T* add(std::unique_ptr<T> child) {
        T* raw = child.get();
        add_child(std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    // Makes a T from the arguments and adds it: `auto* s = parent->make<Sprite>("Body");`
    template <class T, class... A>
    requires std::is_base_of_v<Node, T> T* make(A&&... args) {
        return add(std::make_unique<T>(std::forward<A>(args)...));
    }
    // Detaches a child and hands it back; null when it is not a child of this node.
    std::unique_ptr<Node> remove_child(Node* child);
    // Moves a child to an index among its siblings (clamped to the valid range).
    void move_child(Node* child, int index);

    // --- lookup: queued-for-deletion nodes are never found ----------------------------------
    // First descendant with that name, depth-first, a node before its children.
    Node* find_child(std::string_view name) const;
    // Relative path "a/b/c" from this node ("." this node, ".." the parent), or absolute
    // "/root/a/b" from the tree's root.
    Node* get_node(std::string_view path) const;
    std::string path() const;  // "/root/a/b" in a tree, else relative to the topmost node
    bool is_ancestor_of(const Node* other) const;
    // Nearest ancestor offering a capability (or of a class): find_ancestor<EyeHost>().
    template <class T>
    T* find_ancestor() const {
        for (Node* n = _parent; n; n = n->_parent)
            if (auto* hit = dynamic_cast<T*>(n)) return hit;
        return nullptr;
    }

    // --- stored keys ------------------------------------------------------------------------
    void set_key(const std::string& key, Value value);
    bool has_key(std::string_view key) const;
    const Value* get_key(std::string_view key) const;  // null when absent
    template <class T>
    const T* key_as(std::string_view key) const {
        const Value* v = get_key(key);
        return v ? std::get_if<T>(v) : nullptr;
    }
    // The key's value when it holds a T, else the fallback.
    template <class T>
    T key_or(std::string_view key, T fallback) const {
        const T* v = key_as<T>(key);
        return v ? *v : fallback;
    }
    bool remove_key(std::string_view key);
    const std::map<std::string, Value, std::less<>>& keys() const { return _keys; }

    // --- groups -----------------------------------------------------------------------------
    void add_to_group(const std::string& group);
    void remove_from_group(std::string_view group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& groups() const { return _groups; }

    // --- per-frame callbacks (both off by default) -----------------------------------------
    void set_process(bool on) { _process = on; }
    bool is_processing() const { return _process; }
    void set_late_process(bool on) { _late_process = on; }
    bool is_late_processing() const { return _late_process; }

    // --- life -------------------------------------------------------------------------------
    // Detaches the node at once (it leaves the tree now) and destroys it at the end of the
    // frame. It and its subtree count as queued from then on. On a node without a parent
    // only the mark is set: whoever owns it still destroys it. The tree's root refuses.
    void queue_free();
    bool is_queued_for_deletion() const { return _queued; }
    // Destroys every node queued so far. The frame loop calls it last in each frame.
    static void free_queued_nodes();
    static std::size_t queued_node_count();

    // Deep copy: same class, name, keys, groups, flags and a copy of every child.
    virtual std::unique_ptr<Node> duplicate() const;

    // Runs the coroutine tied to this node's life (see Task). Needs the node in a tree.
    void start_task(Task task);

    std::weak_ptr<const void> life_token() const { return _life; }

    // Cheap stand-in for dynamic_cast<Node2D*> on the draw and transform paths.
    virtual Node2D* as_node2d() { return nullptr; }
    virtual const Node2D* as_node2d() const { return nullptr; }
    // The same for the other classes the frame walks test every node for: a separate canvas,
    // a node that draws, a UI control (the UI's own class, which the core only names).
    virtual CanvasLayer* as_canvas_layer() { return nullptr; }
    virtual const CanvasLayer* as_canvas_layer() const { return nullptr; }
    virtual Drawable* as_drawable() { return nullptr; }
    virtual Control* as_control() { return nullptr; }
    virtual const Control* as_control() const { return nullptr; }

protected:
    Node(const Node& other);

    virtual void on_enter_tree() {}
    virtual void on_ready() {}
    virtual void on_exit_tree() {}
    virtual void on_process(double /*delta*/) {}
    virtual void on_late_process(double /*delta*/) {}
    // A copy of this node alone; each concrete class overrides it through PT_NODE_COPY.
    virtual std::unique_ptr<Node> _copy_self() const;

private:
    friend class SceneTree;

    void _enter_tree(SceneTree* tree);
    void _exit_tree();
    void _mark_queued();

    std::string _name;
    Node* _parent = nullptr;
    SceneTree* _tree = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::map<std::string, Value, std::less<>> _keys;
    std::vector<std::string> _groups;
    bool _process = false;
    bool _late_process = false;
    bool _queued = false;
    bool _ready_done = false;
    bool _exiting = false;
    std::shared_ptr<const char> _life;
};

}  // namespace pt
