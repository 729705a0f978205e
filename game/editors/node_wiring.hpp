#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"
#include "game/shell/button_wiring.hpp"

namespace pt {

// The shell's ButtonWiring for editor panels, whose controls sit at any depth below them: a
// node found by path or by name, connected at most once per key. A missing node, or one of
// another class, switches that feature off silently; a second call while the connection
// stands does nothing.
class NodeWiring {
public:
    // A path with "/" is taken from `from`; a bare name is searched anywhere below it.
    static Node* lookup(const Node* from, std::string_view path_or_name) {
        if (!from) return nullptr;
        return path_or_name.find('/') != std::string_view::npos ? from->get_node(path_or_name)
                                                                : from->find_child(path_or_name);
    }

    template <class T, class... A>
    bool connect(const Node* from, std::string_view path_or_name, Signal<A...> T::*signal,
                 const std::string& key, const Node* owner,
                 std::type_identity_t<std::function<void(A...)>> fn) {
        if (!owner) return false;
        return _wiring.connect_node(lookup(from, path_or_name), signal, key, *owner,
                                    std::move(fn));
    }

private:
    ButtonWiring _wiring;
};

}  // namespace pt
