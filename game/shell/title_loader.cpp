/*
 * Runs the title's loading as a phase machine stepped by `advance()`, once a frame, from Waiting
 * through Loading, Warming and Finished to HandedOver. Each phase sets only `_target`; the shown
 * `_value` chases it, so jumps in progress still look smooth. Warming is passed over when there is
 * nothing to warm. Once Finished, the chase gives way to a timed fill that starts from wherever
 * the bar stood.
 */
#include "game/shell/title_loader.hpp"

#include <algorithm>

#include "engine/core/easing.hpp"
#include "game/assets/asset_cache.hpp"

namespace pt {

int AssetCacheWarm::warm_begin() {
    return _cache.warm_begin();
}

int AssetCacheWarm::warm_step(int count) {
    return _cache.warm_step(count);
}

TitleLoader::TitleLoader(ScreenPreloads& preloads, WarmSource& warm, std::size_t warm_cap,
                         std::function<std::int64_t()> micros, std::vector<Preload> list)
    : _preloads(preloads),
      _warm(warm),
      _warm_cap(warm_cap),
      _micros(std::move(micros)),
      _list(std::move(list)) {}

// The constant 12 keeps the bar moving when the gap is tiny, so it arrives instead of creeping
// closer forever. From 0 toward 70 with a delta of 0.01, it moves (70 * 6 + 12) * 0.01 = 4.32.
double TitleLoader::chase(double value, double target, double delta) {
    const double gap = target - value;
    if (gap <= 0) return value;
    return value + std::min(gap, (gap * BAR_CHASE + 12.0) * delta);
}

bool TitleLoader::start() {
    if (_phase != Phase::Waiting) return false;
    _phase = Phase::Loading;
    _value = 0;
    _target = 0;
    _set_status(_list.empty() ? std::string() : _list.front().status);
    for (const Preload& p : _list) _preloads.request(p.path);
    return true;
}

void TitleLoader::_set_status(const std::string& text) {
    _status = text;
    _dots = 3;
    _dot_clock = 0;
}

std::string TitleLoader::label_text() const {
    if (finished()) return _status + "!";
    return _status + std::string(std::size_t(_dots), '.');
}

void TitleLoader::_animate(double delta) {
    _dot_clock += delta;
    if (_dot_clock >= DOT_INTERVAL) {
        _dot_clock -= DOT_INTERVAL;
        // Cycles 3, 1, 2, 3, since a new status starts with three dots.
        _dots = _dots % 3 + 1;
    }
}

TitleLoader::Event TitleLoader::advance(double delta) {
    switch (_phase) {
        case Phase::Waiting:
        case Phase::HandedOver:
            return Event::None;
        case Phase::Finished: {
            _finish_clock += delta;
            const double t = std::min(_finish_clock / FINISH_FILL, 1.0);
            _value = _finish_from + (100.0 - _finish_from) * ease(Ease::CubicOut, t);
            // The tolerance absorbs rounding in the summed deltas, which could otherwise cost one
            // more frame.
            if (_finish_clock < FINISH_FILL + FINISH_HOLD - 1e-9) return Event::None;
            _phase = Phase::HandedOver;
            return Event::ChangeScene;
        }
        case Phase::Loading:
            _poll_screens();
            break;
        case Phase::Warming:
            _warm_frame();
            break;
    }
    _animate(delta);
    // A target past 100 (the last slice overshooting the goal) leaves the bar full.
    _value = std::min(100.0, chase(_value, _target, delta));
    // The phase can become Finished inside the poll or warm call above, so Ready goes out in that
    // same frame.
    if (_phase != Phase::Finished) return Event::None;
    _finish_from = _value;
    _finish_clock = 0;
    return Event::Ready;
}

void TitleLoader::_poll_screens() {
    double total = 0;
    std::size_t finished = 0;
    const std::string* chosen = nullptr;
    for (const Preload& p : _list) {
        switch (_preloads.status(p.path)) {
            case ScreenPreloads::Status::Loading:
                total += std::clamp(_preloads.progress(p.path), 0.0, 1.0);
                if (!chosen) chosen = &p.status;
                break;
            case ScreenPreloads::Status::Loaded:
            case ScreenPreloads::Status::Failed:
                // A failed screen counts as done, or the bar would wait for it forever; it is just
                // not stashed below.
                total += 1.0;
                ++finished;
                break;
        }
    }
    if (chosen && *chosen != _status) _set_status(*chosen);
    _target = _list.empty() ? SCENE_BAR_SHARE : SCENE_BAR_SHARE * total / double(_list.size());
    if (finished < _list.size()) return;

    for (const Preload& p : _list)
        if (_preloads.status(p.path) == ScreenPreloads::Status::Loaded) _preloads.stash(p.path);
    // A negative count is raised to 0 before the unsigned cast, which would otherwise turn it into
    // a huge goal.
    _warm_goal =
        int(std::min<std::size_t>(std::size_t(std::max(_warm.warm_begin(), 0)), _warm_cap));
    _warm_done = 0;
    if (_warm_goal <= 0) {
        _finish();
        return;
    }
    _phase = Phase::Warming;
    _set_status(WARM_STATUS);
}

void TitleLoader::_warm_frame() {
    const std::int64_t began = _micros();
    const std::int64_t budget = std::int64_t(WARM_FRAME_MS * 1000.0);
    bool stalled = false;
    // At least one batch runs whatever the budget, so warming advances every frame.
    do {
        const int stepped = _warm.warm_step(WARM_BATCH);
        if (stepped <= 0) {
            stalled = true;
            break;
        }
        _warm_done += stepped;
    } while (_micros() - began < budget);
    // The goal is above 0 here, as a goal of 0 skips this phase. With goal 30 and 40 done the
    // target is 110.
    _target = SCENE_BAR_SHARE + (100.0 - SCENE_BAR_SHARE) * _warm_done / _warm_goal;
    if (stalled || _warm_done >= _warm_goal) _finish();
}

void TitleLoader::_finish() {
    _phase = Phase::Finished;
    _status = READY_STATUS;
}

}  // namespace pt
