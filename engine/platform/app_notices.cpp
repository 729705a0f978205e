#include "engine/platform/app_notices.hpp"

#include <algorithm>

namespace pt {

AppNotices::Id AppNotices::List::add(Callback cb, Id& next_id) {
    if (!cb) return 0;
    const Id id = next_id++;
    _entries.push_back({id, std::move(cb)});
    return id;
}

bool AppNotices::List::remove(Id id) {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

bool AppNotices::List::contains(Id id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [id](const Entry& e) { return e.id == id; });
}

void AppNotices::List::run() {
    // A callback may add or remove callbacks (even itself), so walk a copy of the ids.
    std::vector<Id> ids;
    ids.reserve(_entries.size());
    for (const auto& e : _entries) ids.push_back(e.id);
    for (Id id : ids) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == _entries.end()) continue;
        Callback cb = it->cb;  // the entry may go away while it runs
        cb();
    }
}

void AppNotices::disconnect(Id id) {
    for (List* list : _lists) {
        if (list->remove(id)) return;
    }
}

bool AppNotices::is_connected(Id id) const {
    for (const List* list : _lists) {
        if (list->contains(id)) return true;
    }
    return false;
}

void AppNotices::raise_close_request() {
    _close_request.run();
    _quit_requested = true;
    _quit.run();
}

}  // namespace pt
