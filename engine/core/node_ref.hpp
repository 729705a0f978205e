#pragma once

#include <memory>

#include "engine/core/node.hpp"

namespace pt {

// A node pointer held together with the node's life token, for holders that outlive the node
// they point at (screens, caches, input routing). get() is null once the node is destroyed or
// queued for freeing, so a stale pointer is never followed. Copies watch the same node.
template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) : _node(node) {  // implicit, so `ref = node;` reads naturally
        if (node) _life = node->life_token();
    }

    T* get() const {
        if (!_node || _life.expired() || _node->is_queued_for_deletion()) return nullptr;
        return _node;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Whether this refers to `node` and the node is still live (a comparison that never
    // mistakes a new node at a reused address for the old one).
    bool is(const Node* node) const { return node && get() == node; }
    void reset() { *this = NodeRef(); }

private:
    T* _node = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace pt
