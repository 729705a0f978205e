#pragma once

// A hidden 1920 x 1080 window with a GL context and a renderer, made once per benchmark
// program (no X server needed: SDL's offscreen driver).
#include <cstdlib>
#include <memory>

#include <epoxy/gl.h>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/control.hpp"

namespace pt::bench {

struct OffscreenGl {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
    bool ok() const { return renderer && renderer->ok(); }
};

inline OffscreenGl& offscreen_gl() {
    static OffscreenGl g = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        OffscreenGl out;
        WindowConfig config;
        config.hidden = true;
        config.width = 1920;
        config.height = 1080;
        config.vsync = false;
        out.window = GlWindow::open(config);
        if (out.window) out.renderer = std::make_unique<Renderer>();
        return out;
    }();
    return g;
}

// One frame of `tree` in the window: a step of 1/60 s, the layout, the drawing at 1920 x 1080,
// and the wait for GL to finish it.
inline void draw_frame(SceneTree& tree) {
    WindowCanvas canvas;
    canvas.width = 1920;
    canvas.height = 1080;
    tree.step(1.0 / 60);
    layout_controls(*tree.root());
    offscreen_gl().renderer->draw_tree(*tree.root(), canvas);
    glFinish();
}

}  // namespace pt::bench
