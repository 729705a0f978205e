#pragma once

#include "engine/render/image.hpp"

#include <functional>
#include <vector>

namespace pt {

class App;

// A still of the whole screen, read once at the end of the next drawn frame (the screen is
// never read back on other frames). `done` gets it in window pixels, top row first; an empty
// picture when the frame could not be read.
class ScreenStill {
public:
    virtual ~ScreenStill() = default;
    virtual void take(std::function<void(const Image&)> done) = 0;
};

// The window's own frames.
class AppScreenStill : public ScreenStill {
public:
    explicit AppScreenStill(App& app) : _app(app) {}
    void take(std::function<void(const Image&)> done) override;

private:
    App& _app;
    std::vector<std::function<void(const Image&)>> _waiting;
};

// For tests: `picture` is the screen; the stills wait until `finish_frame` says a frame was
// drawn.
class FakeScreenStill : public ScreenStill {
public:
    Image picture;
    int taken = 0;

    void take(std::function<void(const Image&)> done) override {
        _waiting.push_back(std::move(done));
    }
    bool waiting() const { return !_waiting.empty(); }
    void finish_frame() {
        auto waiting = std::move(_waiting);
        _waiting.clear();
        for (auto& done : waiting) {
            ++taken;
            done(picture);
        }
    }

private:
    std::vector<std::function<void(const Image&)>> _waiting;
};

}  // namespace pt
