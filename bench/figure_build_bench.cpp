// The figure build: a full build of the default character from nothing, again unchanged, and
// the frame time of the drawn figure on the GL in use (software GL on a headless machine).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_services.hpp"

namespace pt {
namespace {

struct Art {
    ThreadedTextureLoader loader{Paths::data_root()};
    AssetCache assets{Paths::data_root(), &loader};
    Art() {
        FigureServices services;
        services.loader = &loader;
        services.assets = &assets;
        FigureServices::install(services);
    }
    ~Art() { FigureServices::install({}); }
};

int drawn_items(const Json& record) {
    return int(record["items"].size());
}

// From nothing: a fresh figure scene each time. The art stays held by a first figure, so this
// measures the figure's own work (instances, hosting, lookups), not PNG decoding.
void BM_FullBuildFromNothing(benchmark::State& state) {
    Art art;
    Json record = GameManager::INTERN_BASE;
    std::unique_ptr<CharacterRig> keeper = FigureScene::load();
    keeper->apply_data(record);
    for (auto _ : state) {
        std::unique_ptr<CharacterRig> figure = FigureScene::load();
        figure->apply_data(record);
        benchmark::DoNotOptimize(figure.get());
    }
    state.counters["items"] = drawn_items(record);
}
BENCHMARK(BM_FullBuildFromNothing)->Unit(benchmark::kMillisecond);

// The same with every layer picture decoded anew (nothing of the art held between builds).
void BM_FullBuildColdArt(benchmark::State& state) {
    Art art;
    Json record = GameManager::INTERN_BASE;
    for (auto _ : state) {
        std::unique_ptr<CharacterRig> figure = FigureScene::load();
        figure->apply_data(record);
        benchmark::DoNotOptimize(figure.get());
    }
}
BENCHMARK(BM_FullBuildColdArt)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RebuildUnchanged(benchmark::State& state) {
    Art art;
    Json record = GameManager::INTERN_BASE;
    std::unique_ptr<CharacterRig> figure = FigureScene::load();
    figure->apply_data(record);
    for (auto _ : state) figure->apply_data(record);
}
BENCHMARK(BM_RebuildUnchanged)->Unit(benchmark::kMicrosecond);

// One changed colour: one piece draws again.
void BM_RebuildOneColourChanged(benchmark::State& state) {
    Art art;
    Json record = GameManager::INTERN_BASE;
    std::unique_ptr<CharacterRig> figure = FigureScene::load();
    figure->apply_data(record);
    bool flip = false;
    for (auto _ : state) {
        record["items"][1]["c1"] = (flip = !flip) ? "ff0000ff" : "00ff00ff";
        figure->apply_data(record);
    }
}
BENCHMARK(BM_RebuildOneColourChanged)->Unit(benchmark::kMicrosecond);

// The figure at the main menu's podium size in a 1920 x 1080 window.
void BM_FigureFrame(benchmark::State& state) {
    WindowConfig config;
    config.hidden = true;
    config.width = 1920;
    config.height = 1080;
    config.vsync = false;
    std::unique_ptr<GlWindow> window = GlWindow::open(config);
    if (!window) {
        state.SkipWithError("no GL window");
        return;
    }
    Renderer renderer;
    Art art;
    Json record = GameManager::INTERN_BASE;
    SceneTree tree;
    std::unique_ptr<CharacterRig> figure = FigureScene::load();
    figure->apply_data(record);
    figure->set_position({960, 560});
    figure->set_scale({0.8f, 0.8f});
    tree.root()->add(std::move(figure));
    WindowCanvas canvas;
    canvas.width = 1920;
    canvas.height = 1080;
    renderer.draw_tree(*tree.root(), canvas);  // uploads every texture once
    renderer.read_window(1, 1);
    for (auto _ : state) {
        renderer.draw_tree(*tree.root(), canvas);
        renderer.read_window(1, 1);  // waits for the GPU to finish the frame
    }
    state.counters["draw_calls"] = double(renderer.draw_calls_last_frame());
}
BENCHMARK(BM_FigureFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pt

BENCHMARK_MAIN();
