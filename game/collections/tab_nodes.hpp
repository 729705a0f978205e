#pragma once

// Node lookups the collection tabs share: a node by path under another, as the class asked for
// (null when missing or of another class), and showing or hiding a control.

#include <string_view>

#include "engine/ui/control.hpp"

namespace pt::tab_nodes {

template <class T = Node>
T* at(Node* from, std::string_view path) {
    return from ? dynamic_cast<T*>(from->get_node(path)) : nullptr;
}

inline void show(Node* n, bool on) {
    if (auto* c = dynamic_cast<Control*>(n)) c->set_shown(on);
}

}  // namespace pt::tab_nodes
