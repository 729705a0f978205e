#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pt {

// What the system tells the app about its life: the window's event pump raises these, services
// listen. Tests raise them by hand. Everything runs on the main thread.
class AppNotices {
public:
    using Callback = std::function<void()>;
    using Id = std::uint64_t;  // 0 is never handed out

    AppNotices() = default;
    AppNotices(const AppNotices&) = delete;
    AppNotices& operator=(const AppNotices&) = delete;

    Id on_low_memory(Callback cb) { return _low_memory.add(cb, _next_id); }
    Id on_pause(Callback cb) { return _pause.add(cb, _next_id); }
    // Save callbacks: all of them run, in the order they were added, before the quit callbacks.
    Id on_close_request(Callback cb) { return _close_request.add(cb, _next_id); }
    Id on_focus_lost(Callback cb) { return _focus_lost.add(cb, _next_id); }
    Id on_back_request(Callback cb) { return _back_request.add(cb, _next_id); }
    // Runs after every close callback; the app loop hooks its exit here.
    Id on_quit(Callback cb) { return _quit.add(cb, _next_id); }

    // Removes a callback from whichever list holds it; unknown ids are ignored.
    void disconnect(Id id);
    bool is_connected(Id id) const;

    void raise_low_memory() { _low_memory.run(); }
    void raise_pause() { _pause.run(); }
    // Runs the save callbacks, then marks the app as quitting and runs the quit callbacks.
    void raise_close_request();
    void raise_focus_lost() { _focus_lost.run(); }
    void raise_back_request() { _back_request.run(); }

    bool quit_requested() const { return _quit_requested; }

private:
    class List {
    public:
        Id add(Callback cb, Id& next_id);
        bool remove(Id id);
        bool contains(Id id) const;
        // Callbacks added while running wait for the next notice; removed ones are skipped.
        void run();

    private:
        struct Entry {
            Id id;
            Callback cb;
        };
        std::vector<Entry> _entries;
    };

    List* _lists[6] = {&_low_memory, &_pause,        &_close_request,
                       &_focus_lost, &_back_request, &_quit};
    List _low_memory, _pause, _close_request, _focus_lost, _back_request, _quit;
    Id _next_id = 1;
    bool _quit_requested = false;
};

}  // namespace pt
