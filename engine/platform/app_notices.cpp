/*
 * Spreads listeners over one signal per notice and raises the close notice in two stages, saving
 * before quitting.
 */
#include "engine/platform/app_notices.hpp"

namespace pt {

AppNotices::Id AppNotices::_add(Signal<>& signal, Callback& cb, const Node* owner) {
    if (!cb) return 0;
    return owner ? signal.connect(owner, std::move(cb)) : signal.connect(std::move(cb));
}

void AppNotices::disconnect(Id id) {
    for (Signal<>* s :
         {&_low_memory, &_pause, &_close_request, &_focus_lost, &_back_request, &_quit}) {
        if (s->disconnect(id)) return;
    }
}

bool AppNotices::is_connected(Id id) const {
    for (const Signal<>* s :
         {&_low_memory, &_pause, &_close_request, &_focus_lost, &_back_request, &_quit}) {
        if (s->is_connected(id)) return true;
    }
    return false;
}

void AppNotices::raise_close_request() {
    _close_request.emit();
    // Set between the two emits: on a first request the close callbacks still read
    // quit_requested() as false, the quit callbacks read true.
    _quit_requested = true;
    _quit.emit();
}

}  // namespace pt
