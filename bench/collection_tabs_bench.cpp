// The Poses, Presets and Wardrobe tabs' costs, as ratios of their cheap and dear paths: the
// Poses tab opened with its ten silhouettes stored against drawn, the preset grid filled from
// the run's picture memory against cold (nothing in memory or on disk), one outfit save
// (capture, crop, PNG), and a frame of each tab with its draw calls, on the premade character
// with the most items.
// Run from build/ with PIPATAVI_DATA_DIR=data (the built data folder); software GL here.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/resources/paths.hpp"
#include "engine/ui/picture.hpp"
#include "game/collections/collection_tabs.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/presets_tab.hpp"
#include "game/customiser/menu_ui.hpp"

#include "bench/customiser_stage.hpp"
#include "bench/offscreen_gl.hpp"

namespace {

using Stage = pt::bench::CustomiserStage;
constexpr int MAX_FRAMES = 2000;

struct TabsStage {
    Stage stage{"pipatavi_collection_tabs_bench"};
    pt::MenuUI* menu = nullptr;
    pt::CollectionTabs* tabs = nullptr;

    explicit TabsStage(benchmark::State& state) {
        if (!pt::bench::offscreen_gl().ok()) {
            state.SkipWithError("no GL context");
            return;
        }
        // Outfit pictures are written only inside the per-user folder the paths know.
        pt::Paths::set_user_root(stage.user);
        pt::register_collections_screens(stage.services->screens());
        menu = stage.entered(state);
        tabs = menu ? pt::CollectionTabs::of(*menu) : nullptr;
        if (menu && !tabs) state.SkipWithError("no collection tabs");
    }
    void frames_until(const std::function<bool()>& done) {
        for (int i = 0; i < MAX_FRAMES && !done(); ++i) pt::bench::draw_frame(stage.tree);
    }
    int filled(const char* panel, const char* grid, const char* picture) const {
        int n = 0;
        for (const auto& card :
             menu->get_node(std::string("../") + panel + "/" + grid)->children()) {
            if (card->is_queued_for_deletion()) continue;
            auto* pic = dynamic_cast<pt::Picture*>(card->get_node(picture));
            n += pic && pic->texture;
        }
        return n;
    }
};

// Arg 0: the ten silhouettes of page 1 stored from an earlier visit; 1: all drawn now.
void poses_tab_open(benchmark::State& state) {
    TabsStage s(state);
    if (!s.tabs) return;
    const std::filesystem::path thumbs = s.stage.user / "pose_thumbs";
    s.menu->_on_poses_pressed();  // a first visit stores them
    s.frames_until(
        [&] { return s.filled("PoseMenuUI", "PoseGrid", "Frame/PreviewClip/Preview") == 10; });
    const int renders_before = s.tabs->poses.renders_started;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) == 1) std::filesystem::remove_all(thumbs);
        s.menu->_open_main_tab("Body");
        state.ResumeTiming();
        s.menu->_on_poses_pressed();
        s.frames_until(
            [&] { return s.filled("PoseMenuUI", "PoseGrid", "Frame/PreviewClip/Preview") == 10; });
    }
    state.counters["renders"] =
        double(s.tabs->poses.renders_started - renders_before) / double(state.iterations());
}
BENCHMARK(poses_tab_open)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("drawn")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Arg 0: the run's picture memory holds all ten premade pictures; 1: cold, drawn again.
void preset_grid(benchmark::State& state) {
    TabsStage s(state);
    if (!s.tabs) return;
    s.menu->_on_presets_pressed();  // a first fill puts them in memory and on disk
    s.frames_until([&] { return s.filled("PresetMenuUI", "PresetGrid", "Snap") == 10; });
    const int drawings_before = s.tabs->presets.drawings_started;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) == 1) {
            pt::PresetSnapCache::run().pictures.clear();
            std::filesystem::remove_all(s.stage.user / "preset_pictures");
        }
        s.menu->_open_main_tab("Body");
        state.ResumeTiming();
        s.menu->_on_presets_pressed();
        s.frames_until([&] { return s.filled("PresetMenuUI", "PresetGrid", "Snap") == 10; });
    }
    state.counters["drawings"] =
        double(s.tabs->presets.drawings_started - drawings_before) / double(state.iterations());
}
BENCHMARK(preset_grid)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("cold")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One outfit of the whole figure: capture two frames later, crop, PNG written.
void outfit_save(benchmark::State& state) {
    TabsStage s(state);
    if (!s.tabs) return;
    s.menu->_on_wardrobe_pressed();
    pt::WardrobeTab& w = s.tabs->wardrobe;
    for (auto _ : state) {
        const int before = w.saves_finished;
        w._open_wardrobe_save_popup();
        w._on_wardrobe_save_confirm();
        s.frames_until([&] { return w.saves_finished > before; });
    }
}
BENCHMARK(outfit_save)->Unit(benchmark::kMillisecond)->Iterations(5);

// Arg 0: Poses, 1: Presets, 2: Wardrobe (one outfit); a frame once the tab is filled.
void tab_frame(benchmark::State& state) {
    TabsStage s(state);
    if (!s.tabs) return;
    switch (state.range(0)) {
        case 0:
            s.menu->_on_poses_pressed();
            s.frames_until([&] {
                return s.filled("PoseMenuUI", "PoseGrid", "Frame/PreviewClip/Preview") == 10;
            });
            break;
        case 1:
            s.menu->_on_presets_pressed();
            s.frames_until([&] { return s.filled("PresetMenuUI", "PresetGrid", "Snap") == 10; });
            break;
        default: {
            s.menu->_on_wardrobe_pressed();
            pt::WardrobeTab& w = s.tabs->wardrobe;
            w._open_wardrobe_save_popup();
            w._on_wardrobe_save_confirm();
            s.frames_until([&] { return w.saves_finished > 0; });
        }
    }
    for (int i = 0; i < 5; ++i) pt::bench::draw_frame(s.stage.tree);
    for (auto _ : state) pt::bench::draw_frame(s.stage.tree);
    state.counters["draw_calls"] =
        double(pt::bench::offscreen_gl().renderer->draw_calls_last_frame());
}
BENCHMARK(tab_frame)->DenseRange(0, 2)->ArgName("tab")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
