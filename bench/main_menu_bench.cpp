// The main menu's costs: opening it from the title (request to `lift_curtain`) with the copy the
// title stashed against a threaded load, and its frame time and draw calls on this machine's GL
// (podium figure and ten icons) against the podium figure alone.
// Run from build/ with PIPATAVI_DATA_DIR=data (the built data folder).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/transition_screen.hpp"

#include "bench/offscreen_gl.hpp"
#include "bench/services_world.hpp"

namespace {

struct MenuWorld : pt::bench::ServicesWorld {
    MenuWorld() : ServicesWorld("pipatavi_main_menu_bench") {}
    // Runs frames until the change of screen is over (a minute at most).
    void settle(pt::Renderer* renderer = nullptr) {
        pt::WindowCanvas canvas;
        canvas.width = 1920;
        canvas.height = 1080;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (services->transition().is_changing() &&
               std::chrono::steady_clock::now() < deadline) {
            tree.step(1.0 / 60);
            if (renderer) renderer->draw_tree(*tree.root(), canvas);
        }
    }
};

// From the request to the menu's `lift_curtain`, coming from another screen.
void open_menu(benchmark::State& state) {
    const bool stashed = state.range(0) != 0;
    MenuWorld world;
    pt::TransitionScreen& transition = world.services->transition();
    bool lifted = false;
    transition.safe_to_lift.connect([&] { lifted = true; });
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        transition.change_scene(pt::MainMenu::STUDIO_SCENE, true);
        world.settle();
        if (stashed)
            transition.stash_scene(
                pt::TransitionScreen::MAIN_MENU,
                world.services->screens().load_now(pt::TransitionScreen::MAIN_MENU));
        lifted = false;
        state.ResumeTiming();
        transition.change_scene(pt::TransitionScreen::MAIN_MENU, true);
        frames = 0;
        while (!lifted && frames < 3600) {
            world.tree.step(1.0 / 60);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(open_menu)->Arg(1)->Arg(0)->ArgName("stashed")->Unit(benchmark::kMillisecond);

// One drawn frame of the menu, or of its podium figure alone.
void menu_frame(benchmark::State& state) {
    pt::bench::OffscreenGl& g = pt::bench::offscreen_gl();
    if (!g.ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    MenuWorld world;
    pt::WindowCanvas canvas;
    canvas.width = 1920;
    canvas.height = 1080;
    pt::Json record;
    if (state.range(0) != 0) {
        world.services->transition().change_scene(pt::TransitionScreen::MAIN_MENU, true);
        world.settle(g.renderer.get());
    } else {
        record = world.services->game().load_slot(1);
        pt::CharacterRig* figure = world.tree.root()->add(pt::FigureScene::load("Character"));
        figure->set_position({820, 560});
        figure->set_scale({0.82f, 0.82f});
        figure->apply_data(record);
    }
    for (int i = 0; i < 120; ++i) {  // pictures arriving, veils lifting
        world.tree.step(1.0 / 60);
        g.renderer->draw_tree(*world.tree.root(), canvas);
    }
    for (auto _ : state) {
        world.tree.step(1.0 / 60);
        g.renderer->draw_tree(*world.tree.root(), canvas);
        glFinish();
    }
    state.counters["draw_calls"] = double(g.renderer->draw_calls_last_frame());
}
BENCHMARK(menu_frame)->Arg(0)->Arg(1)->ArgName("menu")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
