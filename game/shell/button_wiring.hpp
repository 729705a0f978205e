#pragma once

#include "engine/core/node.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/core/signal.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace pt {

// Connects named nodes' signals to a screen's handlers at most once each. A node that is
// missing, or not of the class that has the signal, is skipped without a word, which switches
// its feature off. Each connection is remembered by a key with the node's life, so wiring again
// (a second set-up, a refreshed panel) doubles nothing, and a replaced node is wired afresh.
class ButtonWiring {
public:
    // `parent`'s direct child named `name`.
    template <class N, class... Args, class Fn>
    bool connect(Node* parent, std::string_view name, Signal<Args...> N::*signal,
                 const std::string& key, const Node& owner, Fn&& fn) {
        return connect_node(parent ? direct_child(*parent, name) : nullptr, signal, key, owner,
                            std::forward<Fn>(fn));
    }

    template <class N, class... Args, class Fn>
    bool connect_node(Node* node, Signal<Args...> N::*signal, const std::string& key,
                      const Node& owner, Fn&& fn) {
        auto* typed = dynamic_cast<N*>(node);
        if (!typed) return false;
        Signal<Args...>& sig = typed->*signal;
        auto it = _entries.find(key);
        if (it != _entries.end() && it->second.node.is(node) && sig.is_connected(it->second.id))
            return false;
        _entries[key] = {NodeRef<Node>(node), sig.connect(&owner, std::forward<Fn>(fn))};
        return true;
    }

    bool is_wired(const std::string& key) const;
    // Records a connection made by hand (a signal reached through an interface) under a key.
    void mark(const std::string& key, Node* node, ConnectionId id = 0) {
        _entries[key] = {NodeRef<Node>(node), id};
    }
    static Node* direct_child(const Node& parent, std::string_view name);

private:
    struct Entry {
        NodeRef<Node> node;
        ConnectionId id = 0;
    };
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace pt
