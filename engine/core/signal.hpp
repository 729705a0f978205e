#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pt {

class Node;
// The life token of a node: it expires when the node is destroyed. Defined in node.cpp.
std::weak_ptr<const void> node_life_token(const Node& node);

using ConnectionId = std::uint64_t;

namespace detail {
inline ConnectionId next_connection_id() {
    static std::atomic<ConnectionId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

// A list of callbacks run by emit(), in connection order. Connecting or disconnecting while
// emitting is safe: a slot connected during an emission first runs on the next one. A slot
// connected with an owner node is dropped once that node is destroyed, and never runs after.
// Copying a signal (as when a node is duplicated) gives one with no connections.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() {
        if (_alive) *_alive = false;
    }

    ConnectionId connect(Slot fn) { return _add(std::move(fn), nullptr, false); }
    ConnectionId connect(const Node* owner, Slot fn) { return _add(std::move(fn), owner, false); }
    // Runs once, at the next emission, then disconnects itself.
    ConnectionId connect_once(Slot fn) { return _add(std::move(fn), nullptr, true); }
    ConnectionId connect_once(const Node* owner, Slot fn) {
        return _add(std::move(fn), owner, true);
    }

    // False when the id was not connected here (or is already gone).
    bool disconnect(ConnectionId id) {
        for (auto& c : _connections) {
            if (c->id == id && c->live) {
                const bool was = _usable(*c);
                c->live = false;
                _prune();
                return was;
            }
        }
        return false;
    }

    bool is_connected(ConnectionId id) const {
        for (const auto& c : _connections)
            if (c->id == id) return _usable(*c);
        return false;
    }

    void disconnect_all() {
        for (auto& c : _connections) c->live = false;
        _connections.clear();
    }

    std::size_t connection_count() const {
        return std::size_t(std::count_if(_connections.begin(), _connections.end(),
                                         [](const auto& c) { return _usable(*c); }));
    }

    void emit(Args... args) {
        if (_connections.empty()) return;
        if (!_alive) _alive = std::make_shared<bool>(true);
        const std::shared_ptr<bool> alive = _alive;
        // The snapshot keeps each slot alive even if a callback destroys this signal.
        const auto snapshot = _connections;
        for (const auto& c : snapshot) {
            if (!_usable(*c)) {
                c->live = false;
                continue;
            }
            if (c->once) c->live = false;
            c->fn(args...);
            if (!*alive) return;
        }
        _prune();
    }

private:
    struct Connection {
        ConnectionId id = 0;
        Slot fn;
        bool has_owner = false;
        std::weak_ptr<const void> owner;
        bool once = false;
        bool live = true;
    };

    static bool _usable(const Connection& c) {
        return c.live && !(c.has_owner && c.owner.expired());
    }

    ConnectionId _add(Slot fn, const Node* owner, bool once) {
        _prune();
        auto c = std::make_shared<Connection>();
        c->id = detail::next_connection_id();
        c->fn = std::move(fn);
        c->once = once;
        if (owner) {
            c->has_owner = true;
            c->owner = node_life_token(*owner);
        }
        _connections.push_back(std::move(c));
        return _connections.back()->id;
    }

    void _prune() {
        std::erase_if(_connections, [](const auto& c) { return !_usable(*c); });
    }

    std::vector<std::shared_ptr<Connection>> _connections;
    std::shared_ptr<bool> _alive;
};

}  // namespace pt
