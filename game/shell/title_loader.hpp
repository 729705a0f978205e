#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pt {

class AssetCache;

// The art warm-up the title screen drives: the art cache, or a fake in tests.
class WarmSource {
public:
    virtual ~WarmSource() = default;
    // Restarts the warm-up; the number of thumbnails there are to warm (0: nothing to do).
    virtual int warm_begin() = 0;
    // Warms up to `count` more; how many it stepped over (0: nothing left or the cache full).
    virtual int warm_step(int count) = 0;
};

// The art cache as a warm source.
class AssetCacheWarm final : public WarmSource {
public:
    explicit AssetCacheWarm(AssetCache& cache) : _cache(cache) {}
    int warm_begin() override;
    int warm_step(int count) override;

private:
    AssetCache& _cache;
};

// Screens loaded ahead on the threaded loader, as the title screen sees them.
class ScreenPreloads {
public:
    enum class Status { Loading, Loaded, Failed };
    virtual ~ScreenPreloads() = default;
    virtual void request(const std::string& path) = 0;
    virtual Status status(const std::string& path) = 0;
    // 0 to 1; 0 when none is reported.
    virtual double progress(const std::string& path) = 0;
    // Takes the loaded screen and hands it to the transition to be used once.
    virtual void stash(const std::string& path) = 0;
};

// The title screen's loading and warm-up: after the start tap it loads the listed screens
// (the bar's first 70) and then warms the thumbnail cache, a slice of each frame (the last
// 30), and reports when it is finished. No nodes: the screen copies `bar_value()` and
// `label_text()` into its nodes each frame. Time of day comes from an injected microsecond
// clock, used only to bound each frame's slice.
class TitleLoader {
public:
    struct Preload {
        std::string path;
        std::string status;
    };
    static inline const std::vector<Preload> PRELOADS = {{"scene/main_menu", "Loading assets"}};
    static constexpr const char* READY_STATUS = "Ready";
    static constexpr const char* WARM_STATUS = "Preloading asset art";
    static constexpr double SCENE_BAR_SHARE = 70.0;
    static constexpr double WARM_FRAME_MS = 6.0;
    static constexpr int WARM_BATCH = 20;
    static constexpr double BAR_CHASE = 6.0;
    static constexpr double DOT_INTERVAL = 0.35;

    static constexpr double FINISH_FILL = 0.28;  // bar to 100, cubic ease-out
    static constexpr double FINISH_HOLD = 0.18;  // then a pause before the change of screen

    enum class Phase { Waiting, Loading, Warming, Finished, HandedOver };
    enum class Event { None, Ready, ChangeScene };

    TitleLoader(ScreenPreloads& preloads, WarmSource& warm, std::size_t warm_cap,
                std::function<std::int64_t()> micros, std::vector<Preload> list = PRELOADS);

    // The start tap: false (and nothing changes) once loading has begun.
    bool start();
    // One frame of `delta` seconds. Ready in the frame the work ends (the ready text shows
    // from then on); ChangeScene once, 0.46 s later, when the screen should hand over.
    Event advance(double delta);

    Phase phase() const { return _phase; }
    bool loading() const { return _phase != Phase::Waiting; }
    bool finished() const { return _phase == Phase::Finished || _phase == Phase::HandedOver; }
    double bar_value() const { return _value; }
    double target() const { return _target; }
    const std::string& status() const { return _status; }
    int dots() const { return _dots; }
    std::string label_text() const;
    int warm_goal() const { return _warm_goal; }
    int warm_done() const { return _warm_done; }

    // The bar moving toward its target over one frame: never backwards, never past it.
    static double chase(double value, double target, double delta);

private:
    void _set_status(const std::string& text);
    void _animate(double delta);
    void _poll_screens();
    void _warm_frame();
    void _finish();

    ScreenPreloads& _preloads;
    WarmSource& _warm;
    std::size_t _warm_cap;
    std::function<std::int64_t()> _micros;
    std::vector<Preload> _list;
    Phase _phase = Phase::Waiting;
    double _value = 0;
    double _target = 0;
    std::string _status;
    int _dots = 3;
    double _dot_clock = 0;
    double _finish_from = 0;
    double _finish_clock = 0;
    int _warm_goal = 0;
    int _warm_done = 0;
};

}  // namespace pt
