#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// The studio's popups exclude one another: showing one hides every other one that shows and
// stacks it; hiding it brings back the one stacked last. Popups are named; the screen applies
// the answers and keeps the rule from hearing its own changes.
class PopupExclusivity {
public:
    explicit PopupExclusivity(std::vector<std::string> order) : _order(std::move(order)) {}

    const std::vector<std::string>& order() const { return _order; }
    const std::vector<std::string>& stack() const { return _stack; }

    // `name` became visible: the others that show (asked through `visible`), in the rule's
    // order, go to the top of the stack and are to be hidden; `name` leaves the stack.
    std::vector<std::string> shown(std::string_view name,
                                   const std::function<bool(std::string_view)>& visible);
    // `name` was hidden: the one to show again, taken off the top of the stack, skipping
    // popups that are gone (`live` false) and `name` itself; "" when none.
    std::string hidden(std::string_view name, const std::function<bool(std::string_view)>& live);
    void clear() { _stack.clear(); }

private:
    void _take_out(std::string_view name);

    std::vector<std::string> _order;
    std::vector<std::string> _stack;
};

}  // namespace pt
