/*
 * Answers whether a key's remembered node still lives and finds named direct children, skipping
 * those queued for deletion so a same-named replacement is found.
 */
#include "game/shell/button_wiring.hpp"

namespace pt {

bool ButtonWiring::is_wired(const std::string& key) const {
    auto it = _entries.find(key);
    return it != _entries.end() && it->second.node.get() != nullptr;
}

Node* ButtonWiring::direct_child(const Node& parent, std::string_view name) {
    for (const auto& child : parent.children())
        if (child->name() == name && !child->is_queued_for_deletion()) return child.get();
    return nullptr;
}

}  // namespace pt
