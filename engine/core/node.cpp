/*
 * Keeps the node tree and its life cycle. A parent owns its children through unique_ptr, while
 * _parent and _tree are plain back pointers that attaching and detaching keep in step. add_child
 * links a node and then sends the enter notices; remove_child sends the exit notices and then
 * unlinks. queue_free marks a subtree, detaches it and parks it in free_queue until
 * free_queued_nodes destroys it, so code still running on the node can finish. Notices may change
 * the tree, so the code around them checks its indices and pointers again.
 */
#include "engine/core/node.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/task.hpp"

namespace pt {

namespace {

// Nodes detached by queue_free, waiting for the end of the frame. All scene work runs on the
// main thread, so one list serves every tree.
std::vector<std::unique_ptr<Node>>& free_queue() {
    static std::vector<std::unique_ptr<Node>> queue;
    return queue;
}

}  // namespace

std::weak_ptr<const void> node_life_token(const Node& node) {
    return node.life_token();
}

// Only the token's reference count matters, not the char: weak copies expire when the node lets go
// of it.
Node::Node(std::string name) : _name(std::move(name)), _life(std::make_shared<const char>(0)) {}

// The copy gets a life token of its own, so it does not share the original's lifetime. _ready_done
// starts false again, so the copy gets its own on_ready().
Node::Node(const Node& other)
    : _name(other._name),
      _keys(other._keys),
      _groups(other._groups),
      _process(other._process),
      _late_process(other._late_process),
      _life(std::make_shared<const char>(0)) {}

Node::~Node() {
    // Expire first: connections and tasks owned by this node must not run from here on.
    _life.reset();
    // Last to first, with the back pointer cleared before each child dies, so its destructor
    // cannot reach this half-destroyed parent. No exit notices are sent from here.
    while (!_children.empty()) {
        _children.back()->_parent = nullptr;
        _children.pop_back();
    }
}

Node* Node::child(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

int Node::index_in_parent() const {
    if (!_parent) return -1;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return int(i);
    return -1;
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* raw = child.get();
    if (raw->_parent) {
        Log::error("add_child: node '" + raw->_name + "' already has a parent");
        return nullptr;
    }
    // A node placed below itself would form a loop of ownership cut off from any root.
    if (raw == this || raw->is_ancestor_of(this)) {
        Log::error("add_child: node '" + raw->_name + "' cannot be its own descendant");
        return nullptr;
    }
    raw->_parent = this;
    _children.push_back(std::move(child));
    // The link is complete before the notices run, so they can already use parent() and path().
    if (_tree) raw->_enter_tree(_tree);
    return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(_children.begin(), _children.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (!child || it == _children.end()) return nullptr;
    // An exit notice that frees its own node lands here again; it must not exit twice.
    if (child->_tree && !child->_exiting) child->_exit_tree();
    // Look again: an exit notice may have reordered the children.
    it = std::find_if(_children.begin(), _children.end(),
                      [child](const auto& c) { return c.get() == child; });
    // Null here means a notice detached the child in a nested call, which already handed over
    // ownership.
    if (it == _children.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    _children.erase(it);
    out->_parent = nullptr;
    return out;
}

// The index is the final position, counted after the removal: moving A to 2 in A, B, C, D leaves
// B, C, D and then B, C, A, D. The child stays in the tree, so no notices are sent.
void Node::move_child(Node* child, int index) {
    if (!child || child->_parent != this) return;
    const int from = child->index_in_parent();
    const int last = int(_children.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto moved = std::move(_children[std::size_t(from)]);
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + to, std::move(moved));
}

Node* Node::find_child(std::string_view name) const {
    for (const auto& c : _children) {
        if (c->_queued) continue;
        if (c->_name == name) return c.get();
        if (Node* hit = c->find_child(name)) return hit;
    }
    return nullptr;
}

Node* Node::get_node(std::string_view path) const {
    const Node* at = this;
    if (path.starts_with('/')) {
        if (!_tree) return nullptr;
        at = _tree->root();
        path.remove_prefix(1);
        // The first part names the root itself.
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        if (first != at->_name) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "a/" resolve like "a/b" and "a".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Going above the topmost node gives null, which ends the loop.
            at = at->_parent;
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : at->_children) {
            if (!c->_queued && c->_name == part) {
                next = c.get();
                break;
            }
        }
        at = next;
    }
    // The loop checks only children by name, so this also covers a start node or a ".." target
    // that is queued.
    return (at && !at->_queued) ? const_cast<Node*>(at) : nullptr;
}

std::string Node::path() const {
    if (!_parent) return _tree ? "/" + _name : _name;
    const std::string up = _parent->path();
    return up + "/" + _name;
}

bool Node::is_ancestor_of(const Node* other) const {
    // Starts at the parent, so a node is not its own ancestor; add_child tests that case
    // separately.
    for (const Node* n = other ? other->_parent : nullptr; n; n = n->_parent)
        if (n == this) return true;
    return false;
}

void Node::set_key(const std::string& key, Value value) {
    _keys[key] = std::move(value);
}

bool Node::has_key(std::string_view key) const {
    return _keys.find(key) != _keys.end();
}

// Points into the map: adding other keys leaves it valid, removing this key does not.
const Value* Node::get_key(std::string_view key) const {
    const auto it = _keys.find(key);
    return it == _keys.end() ? nullptr : &it->second;
}

bool Node::remove_key(std::string_view key) {
    const auto it = _keys.find(key);
    if (it == _keys.end()) return false;
    _keys.erase(it);
    return true;
}

void Node::add_to_group(const std::string& group) {
    if (!is_in_group(group)) _groups.push_back(group);
}

void Node::remove_from_group(std::string_view group) {
    std::erase_if(_groups, [group](const std::string& g) { return g == group; });
}

bool Node::is_in_group(std::string_view group) const {
    return std::find(_groups.begin(), _groups.end(), group) != _groups.end();
}

// The tree pointer is set first so that children added by a notice enter at once through
// add_child; the loop then finds their _tree set and skips them.
void Node::_enter_tree(SceneTree* tree) {
    _tree = tree;
    tree->node_entered.emit(this);
    on_enter_tree();
    // Index loop: a notice may add children, which then enter through add_child.
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_tree != tree) _children[i]->_enter_tree(tree);
    // A notice may have taken this node out again; on_ready() then waits for a later entry. The
    // flag is set before the call so that leaving and re-entering from on_ready() cannot repeat
    // it.
    if (!_ready_done && _tree == tree) {
        _ready_done = true;
        on_ready();
    }
}

// _tree stays set until on_exit_tree() returns, so the notice can still use the tree. _exiting
// stops a nested remove_child from starting a second exit. The index is tested again because
// notices may shrink the list.
void Node::_exit_tree() {
    _exiting = true;
    for (std::size_t i = _children.size(); i-- > 0;)
        if (i < _children.size() && _children[i]->_tree && !_children[i]->_exiting)
            _children[i]->_exit_tree();
    on_exit_tree();
    _tree = nullptr;
    _exiting = false;
}

// Marks every descendant too, so a node can answer for itself without a walk up its parents.
void Node::_mark_queued() {
    _queued = true;
    for (auto& c : _children) c->_mark_queued();
}

void Node::queue_free() {
    if (_queued) return;
    if (_tree && _tree->root() == this) {
        Log::warning("queue_free: the tree's root cannot be freed");
        return;
    }
    // Mark before detaching: during the exit notices lookups already skip the subtree, and another
    // queue_free on it returns at once.
    _mark_queued();
    if (_parent) {
        if (auto owned = _parent->remove_child(this)) free_queue().push_back(std::move(owned));
    }
}

void Node::free_queued_nodes() {
    // Destroying a node may queue others; keep going until the list stays empty.
    while (!free_queue().empty()) {
        // Destructors may call queue_free and push to the shared list, so the batch is moved out
        // and destroyed apart from it. A moved-from vector has no guaranteed content, hence the
        // clear().
        auto batch = std::move(free_queue());
        free_queue().clear();
        batch.clear();
    }
}

std::size_t Node::queued_node_count() {
    return free_queue().size();
}

// A derived class without its own override is cut down to a plain Node here; duplicate() detects
// that by comparing run-time types.
std::unique_ptr<Node> Node::_copy_self() const {
    return std::unique_ptr<Node>(new Node(*this));
}

std::unique_ptr<Node> Node::duplicate() const {
    std::unique_ptr<Node> copy = _copy_self();
    const Node& made = *copy;
    if (typeid(made) != typeid(*this))
        Log::error("duplicate: '" + _name + "' lost its class (missing PT_NODE_COPY)");
    // The copy is in no tree yet, so adding children sends no notices.
    for (const auto& c : _children)
        if (!c->_queued) copy->add_child(c->duplicate());
    return copy;
}

void Node::start_task(Task task) {
    if (!_tree) {
        Log::error("start_task: node '" + _name + "' is not in a tree");
        return;
    }
    _tree->start_task(this, std::move(task));
}

}  // namespace pt
