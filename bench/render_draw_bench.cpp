// Frame time and draw calls for 600 layers of 300 x 400 pixels on this machine's GL, with and
// without batching, when the layers share one texture and when each has its own.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

#include "bench/offscreen_gl.hpp"

namespace {

using Gl = pt::bench::OffscreenGl;

Gl& gl() {
    return pt::bench::offscreen_gl();
}

pt::Image layer_image(int seed) {
    pt::Image img = pt::Image::blank(300, 400);
    // Mostly transparent art with an opaque body, like a layer of a figure.
    img.fill_rect({40, 30, 220, 340},
                  {std::uint8_t(seed * 37), std::uint8_t(seed * 91), std::uint8_t(seed * 13), 255});
    return img;
}

void draw_layers(benchmark::State& state) {
    bool batched = state.range(0) != 0;
    bool shared = state.range(1) != 0;
    Gl& g = gl();
    if (!g.renderer || !g.renderer->ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    pt::SceneTree tree;
    pt::TextureRef one = pt::Texture::create(layer_image(1));
    for (int i = 0; i < 600; ++i) {
        auto* s = tree.root()->make<pt::Sprite>("L" + std::to_string(i));
        s->set_texture(shared ? one : pt::Texture::create(layer_image(i)));
        s->set_position({float(200 + (i * 37) % 1500), float(250 + (i * 53) % 600)});
        s->set_self_modulate({1, 1, 1, 0.9f});
    }
    g.renderer->set_batching(batched);
    pt::WindowCanvas canvas;
    canvas.width = 1920;
    canvas.height = 1080;
    // The first frame uploads every texture; measure steady frames.
    g.renderer->draw_tree(*tree.root(), canvas);
    glFinish();
    for (auto _ : state) {
        g.renderer->draw_tree(*tree.root(), canvas);
        glFinish();
    }
    state.counters["draw_calls"] = double(g.renderer->draw_calls_last_frame());
    state.counters["layers"] = 600;
}

BENCHMARK(draw_layers)
    ->ArgNames({"batched", "shared_texture"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
