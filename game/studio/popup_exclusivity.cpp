/*
 * Keeps a stack of displaced popup names without duplicates: shown pushes the popups that a newly
 * opened one displaces, and hidden pops until it finds one to bring back.
 */
#include "game/studio/popup_exclusivity.hpp"

#include <algorithm>

namespace pt {

void PopupExclusivity::_take_out(std::string_view name) {
    _stack.erase(std::remove(_stack.begin(), _stack.end(), name), _stack.end());
}

std::vector<std::string> PopupExclusivity::shown(
    std::string_view name, const std::function<bool(std::string_view)>& visible) {
    std::vector<std::string> hide;
    for (const std::string& other : _order) {
        if (other == name || !visible(other)) continue;
        // Removing it first keeps each name in one place, now the top.
        _take_out(other);
        _stack.push_back(other);
        hide.push_back(other);
    }
    _take_out(name);
    return hide;
}

std::string PopupExclusivity::hidden(std::string_view name,
                                     const std::function<bool(std::string_view)>& live) {
    while (!_stack.empty()) {
        // Copied because pop_back destroys the original.
        std::string top = _stack.back();
        _stack.pop_back();
        if (top != name && live(top)) return top;
    }
    return {};
}

}  // namespace pt
