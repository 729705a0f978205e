#pragma once

#include <functional>

#include "engine/core/signal.hpp"

namespace pt {

class Node;

// What the system tells the app about its life: the window's event pump raises these, services
// listen. Tests raise them by hand. Everything runs on the main thread.
// A listener connected with an owner node is dropped once that node is destroyed, so a freed
// screen is never called back.
class AppNotices {
public:
    using Callback = std::function<void()>;
    using Id = ConnectionId;  // 0 is never handed out

    AppNotices() = default;
    AppNotices(const AppNotices&) = delete;
    AppNotices& operator=(const AppNotices&) = delete;

    Id on_low_memory(Callback cb, const Node* owner = nullptr) {
        return _add(_low_memory, cb, owner);
    }
    Id on_pause(Callback cb, const Node* owner = nullptr) { return _add(_pause, cb, owner); }
    // Save callbacks: all of them run, in the order they were added, before the quit callbacks.
    Id on_close_request(Callback cb, const Node* owner = nullptr) {
        return _add(_close_request, cb, owner);
    }
    Id on_focus_lost(Callback cb, const Node* owner = nullptr) {
        return _add(_focus_lost, cb, owner);
    }
    Id on_back_request(Callback cb, const Node* owner = nullptr) {
        return _add(_back_request, cb, owner);
    }
    // Runs after every close callback; the app loop hooks its exit here.
    Id on_quit(Callback cb, const Node* owner = nullptr) { return _add(_quit, cb, owner); }

    // Removes a callback from whichever notice holds it; unknown ids are ignored.
    void disconnect(Id id);
    bool is_connected(Id id) const;

    // Listeners added while a notice runs first hear the next one; removed ones are skipped.
    void raise_low_memory() { _low_memory.emit(); }
    void raise_pause() { _pause.emit(); }
    // Runs the save callbacks, then marks the app as quitting and runs the quit callbacks.
    void raise_close_request();
    void raise_focus_lost() { _focus_lost.emit(); }
    void raise_back_request() { _back_request.emit(); }

    bool quit_requested() const { return _quit_requested; }

private:
    static Id _add(Signal<>& signal, Callback& cb, const Node* owner);

    Signal<> _low_memory;
    Signal<> _pause;
    Signal<> _close_request;
    Signal<> _focus_lost;
    Signal<> _back_request;
    Signal<> _quit;
    bool _quit_requested = false;
};

}  // namespace pt
