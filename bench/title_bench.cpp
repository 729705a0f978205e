// The title screen's warm-up on the generated thumbnail bank (time in each warm_step(20) and
// the frame time on this machine's GL while warming against while waiting for the tap), and
// the word filter on a typed name and on a 100 KB paste against a plain copy.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/assets_bench_support.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/control.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/shell/profanity.hpp"
#include "game/shell/title_screen.hpp"
#include "bench/offscreen_gl.hpp"

namespace {

using pt::bench::data_root;

// Counts from the steady clock's own starting point, so a single value means nothing and only the
// difference between two calls does. The clock never runs backwards, so a difference is never
// negative.
std::int64_t micros_now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// On false the benchmark is already marked as skipped, but that does not leave the caller, which
// must return at once.
bool have_bank(benchmark::State& state) {
    if (std::filesystem::exists(data_root() / pt::AssetCache::BANK_PATH)) return true;
    state.SkipWithError("no generated thumbs.bank in the data folder");
    return false;
}

// One warm_step(20) call, the unit the title's 6 ms slice is made of.
void BM_WarmStep20(benchmark::State& state) {
    if (!have_bank(state)) return;
    auto cache = std::make_unique<pt::AssetCache>(data_root());
    cache->warm_begin();
    std::int64_t batches = 0;
    for (auto _ : state) {
        // A result of 0 is taken as the end of the bank. A new cache is then made and begun off
        // the clock, and the round is left out of batches, so batches can be lower than the
        // iteration count.
        if (cache->warm_step(20) == 0) {
            state.PauseTiming();
            cache = std::make_unique<pt::AssetCache>(data_root());
            cache->warm_begin();
            state.ResumeTiming();
            continue;
        }
        ++batches;
    }
    state.counters["batches"] = double(batches);
}
BENCHMARK(BM_WarmStep20)->Unit(benchmark::kMillisecond);

using Gl = pt::bench::OffscreenGl;
inline Gl& gl() { return pt::bench::offscreen_gl(); }

// Answers that each screen is loaded with progress 1 and ignores requests, so no real screen
// loading mixes with the warm-up in the frame times.
struct NoPreloads : pt::ScreenPreloads {
    void request(const std::string&) override {}
    Status status(const std::string&) override { return Status::Loaded; }
    double progress(const std::string&) override { return 1; }
    void stash(const std::string&) override {}
};

// Frames of the title screen: waiting for the tap (arg 0) or warming the real bank (arg 1),
// started again whenever the warm-up has ended.
void BM_TitleFrame(benchmark::State& state) {
    const bool warming = state.range(0) != 0;
    Gl& g = gl();
    if (!g.renderer || !g.renderer->ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    if (!have_bank(state)) return;
    pt::set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0});
    pt::DecodeResult decoded = pt::decode_image_file(data_root() / pt::TitleScreen::PICTURE);
    // A picture that fails to decode leaves art null and the run goes on, with the title built
    // without it.
    const pt::TextureRef art =
        decoded.ok() ? pt::Texture::create(std::move(decoded.image)) : nullptr;
    // The order of these declarations matters: locals are destroyed in reverse, so the tree with
    // its title goes first, then the warm adapter, the cache it refers to, and last the preloads
    // the title was handed by pointer.
    NoPreloads preloads;
    std::unique_ptr<pt::AssetCache> cache;
    std::unique_ptr<pt::AssetCacheWarm> warm;
    std::unique_ptr<pt::SceneTree> tree;
    pt::TitleScreen* title = nullptr;
    auto restart = [&] {
        // The tree is replaced first, which destroys the old title while the warm adapter it
        // points to is still alive. The title pointer is stale from here until it is set again
        // below.
        tree = std::make_unique<pt::SceneTree>();
        cache = std::make_unique<pt::AssetCache>(data_root());
        warm = std::make_unique<pt::AssetCacheWarm>(*cache);
        pt::TitleScreen::Hooks h;
        h.preloads = &preloads;
        h.warm = warm.get();
        h.micros = micros_now;
        h.visible_size = [] { return pt::Vector2{1920, 1080}; };
        h.pad = [] { return pt::Vector2{0, 0}; };
        title = tree->root()->add(pt::TitleScreen::build(h, art));
        tree->step(1.0 / 60);
        // Stands in for the tap. With arg 0 it is never called, so that title goes on waiting
        // through the whole run.
        if (warming) title->_on_start_button_pressed();
    };
    pt::WindowCanvas canvas;
    canvas.width = 1920;
    canvas.height = 1080;
    restart();
    int frames = 0;
    for (auto _ : state) {
        // A finished warm-up would turn the remaining frames into idle ones, so a new title with a
        // cold cache takes over, with its set-up and first step kept off the clock.
        if (warming && title->loader().finished()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        tree->step(1.0 / 60);
        // No UiInput is attached to this tree, so the controls are laid out by hand, after the
        // step and before the draw that uses their places.
        pt::layout_controls(*tree->root());
        g.renderer->draw_tree(*tree->root(), canvas);
        glFinish();
        ++frames;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_TitleFrame)->ArgNames({"warming"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const std::string& name40() {
    static const std::string n = "Captain Marigold Featherstone-Whistlepop";
    return n;
}

const std::string& paste100k() {
    static const std::string p = [] {
        std::string s;
        while (s.size() < 100'000) s += "The quick brown fox jumps over the lazy dog, again! ";
        return s;
    }();
    return p;
}

void BM_CensorName40(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pt::Profanity::censor(name40()));
}
BENCHMARK(BM_CensorName40);

// The baseline for the filter: the same 40 characters copied, so the gap between the two figures
// is what the filtering costs.
void BM_CopyName40(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::string(name40()));
}
BENCHMARK(BM_CopyName40);

void BM_CensorPaste100K(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pt::Profanity::censor(paste100k()));
    // Uses the text's real size and not the round 100,000, so the bytes per second are exact and
    // compare directly with the plain copy.
    state.SetBytesProcessed(state.iterations() * std::int64_t(paste100k().size()));
}
BENCHMARK(BM_CensorPaste100K)->Unit(benchmark::kMicrosecond);

void BM_CopyPaste100K(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::string(paste100k()));
    state.SetBytesProcessed(state.iterations() * std::int64_t(paste100k().size()));
}
BENCHMARK(BM_CopyPaste100K)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
