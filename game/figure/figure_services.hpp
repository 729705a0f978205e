#pragma once

#include <cstdint>
#include <string_view>

namespace pt {

class AssetCache;
class GameManager;
class TextureLoader;

// The app-wide busy spinner's counter: the figure's veil takes one count while it hides a
// figure. The shell's overlay implements it; until then BusyCounter serves.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    virtual void show_loading() = 0;
    // Never below 0.
    virtual void hide_loading() = 0;
};

// One count of a busy indicator held for as long as the scope lives, so work that is dropped
// half-way (a task freed with its screen) still gives its count back.
class BusyScope {
public:
    explicit BusyScope(BusyIndicator& busy) : _busy(&busy) { _busy->show_loading(); }
    ~BusyScope() { release(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    void release() {
        if (_busy) _busy->hide_loading();
        _busy = nullptr;
    }

private:
    BusyIndicator* _busy;
};

class BusyCounter : public BusyIndicator {
public:
    void show_loading() override { ++_count; }
    void hide_loading() override {
        if (_count > 0) --_count;
    }
    int count() const { return _count; }

private:
    int _count = 0;
};

// Where the figure reports how long its phases took, in microseconds. Nothing depends on it.
class TimingProbe {
public:
    virtual ~TimingProbe() = default;
    virtual void sample(std::string_view tag, std::int64_t usec) = 0;
};

// What the figure takes from the rest of the game. main.cpp installs one for the run; tests
// install their own (fake loader, their own art cache). Unset members fall back to the art
// cache's and the character service's own instances, or do without.
struct FigureServices {
    // Background and immediate loads of data-folder pictures ("sprites/..._c1.png").
    TextureLoader* loader = nullptr;
    AssetCache* assets = nullptr;
    GameManager* game = nullptr;
    BusyIndicator* busy = nullptr;
    TimingProbe* probe = nullptr;

    static const FigureServices& get();
    static void install(const FigureServices& services);

    AssetCache* art_cache() const;
    GameManager* manager() const;
    void sample(std::string_view tag, std::int64_t usec) const {
        if (probe) probe->sample(tag, usec);
    }
};

}  // namespace pt
