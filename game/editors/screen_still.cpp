#include "game/editors/screen_still.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"

#include <utility>

namespace pt {

void AppScreenStill::take(std::function<void(const Image&)> done) {
    const bool first = _waiting.empty();
    _waiting.push_back(std::move(done));
    if (!first) return;
    // Capturing reads the frame back, so it is on for one drawn frame only.
    _app.set_capture_frames(true);
    _app.tree().frame_drawn.connect_once([this] {
        _app.set_capture_frames(false);
        const Image still = _app.last_frame();
        auto waiting = std::move(_waiting);
        _waiting.clear();
        for (auto& callback : waiting) callback(still);
    });
}

}  // namespace pt
