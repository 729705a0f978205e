// The shell's costs: the main menu's frame time and draw calls on this machine's GL with the
// colour-blind filter off and on; a 500-control screen entering the tree with the fitting and
// button-feedback hooks listening and without; one refit of that screen.
// Run from build/ with PIPATAVI_DATA_DIR=data (the built data folder).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/transition_screen.hpp"

#include "bench/offscreen_gl.hpp"

namespace {

using Gl = pt::bench::OffscreenGl;

Gl& gl() {
    return pt::bench::offscreen_gl();
}

void main_menu_frame(benchmark::State& state) {
    Gl& g = gl();
    if (!g.renderer || !g.renderer->ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    const auto user = std::filesystem::temp_directory_path() / "pipatavi_shell_bench";
    // Clears what an earlier run that stopped halfway may have left, so both filter settings start
    // from an empty user folder.
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user);
    pt::SceneTree tree;
    pt::UiInput input(tree);
    pt::FakePlatform fake;
    {
        // The inner block ends the services before the user folder they were given is deleted at
        // the bottom, and while the tree, input and fake platform they were built on still exist.
        pt::GameServices services(tree, fake.platform(), [&] { fake.update(); },
                                  {pt::Paths::data_root(), user});
        pt::register_shell_screens(services.screens());
        services.settings().set_colourblind(state.range(0) != 0);
        services.transition().change_scene(pt::TransitionScreen::MAIN_MENU, true);
        pt::WindowCanvas canvas;
        canvas.width = 1920;
        canvas.height = 1080;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Steps and draws untimed frames until the change to the menu is over, so its cost stays
        // out of the figures. The 60 second deadline keeps a change that never ends from hanging
        // the run; timing then starts on whatever is showing.
        while (services.transition().is_changing() && std::chrono::steady_clock::now() < deadline) {
            tree.step(1.0 / 60);
            g.renderer->draw_tree(*tree.root(), canvas);
        }
        for (auto _ : state) {
            tree.step(1.0 / 60);
            g.renderer->draw_tree(*tree.root(), canvas);
            // Waits until GL has finished the frame; without it the time would cover handing over
            // the commands but not the drawing itself.
            glFinish();
        }
        // Read once after the loop, so this is the count of the last frame and not a sum or an
        // average over the iterations.
        state.counters["draw_calls"] = double(g.renderer->draw_calls_last_frame());
    }
    std::filesystem::remove_all(user);
}
BENCHMARK(main_menu_frame)->Arg(0)->Arg(1)->ArgName("filter")->Unit(benchmark::kMillisecond);

// 500 controls of the kinds screens are made of: picture buttons, text buttons, fills on a
// layer of the screen, docked panels.
std::unique_ptr<pt::Node> big_screen() {
    auto root = std::make_unique<pt::Node2D>("Big");
    root->set_key(pt::ScreenRegistry::SCREEN_KEY, std::string("scene/big"));
    auto* layer = root->make<pt::CanvasLayer>("Layer", 1);
    auto* ui = layer->make<pt::Control>("UI");
    ui->set_preset(pt::LayoutPreset::FullRect);
    for (int i = 0; i < 500; ++i) {
        pt::Control* c = nullptr;
        // The remainder deals the four kinds out in turn, 125 of each, so neighbours in the grid
        // differ in kind.
        switch (i % 4) {
            case 0:
                c = ui->make<pt::PictureButton>("Card" + std::to_string(i));
                break;
            case 1:
                c = ui->make<pt::Button>("CloseBtn" + std::to_string(i), "Close");
                break;
            case 2:
                c = ui->make<pt::ColorRect>("Fill" + std::to_string(i));
                break;
            default:
                c = ui->make<pt::Control>("Panel" + std::to_string(i));
                break;
        }
        // Lays out 40 columns 40 apart and rows 60 apart. The row relies on whole-number division
        // before the cast: i = 87 gives column 7 and row 2, so x = 280 and y = 120.
        c->set_bounds(float(i % 40) * 40, float(i / 40) * 60, 36, 50);
        if (i % 4 == 2) c->set_preset(pt::LayoutPreset::FullRect);
        // Picks 3, 13, 23 and so on, 50 controls in all. These numbers are odd, so the docked ones
        // are half plain panels (3, 23) and half text buttons (13, 33), and no picture button or
        // fill is among them.
        if (i % 10 == 3) c->add_to_group(pt::ScreenFit::DOCK_RIGHT);
    }
    return root;
}

void enter_screen(benchmark::State& state) {
    pt::set_ui_screen({1920, 1080}, {2340, 1080}, {0, 0});
    pt::SceneTree tree;
    // Both hooks stay empty for arg 0, which gives the plain cost of entering. They are declared
    // after the tree they are built on, so they are destroyed before it.
    std::optional<pt::ScreenFit> fit;
    std::optional<pt::ButtonBounce> bounce;
    if (state.range(0) != 0) {
        fit.emplace(tree);
        bounce.emplace(tree, [](std::string_view) {});
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<pt::Node> screen = big_screen();
        state.ResumeTiming();
        // Ownership moves into the tree here, and the returned pointer is what the clean-up below
        // uses, since screen is empty after the move.
        pt::Node* added = tree.root()->add_child(std::move(screen));
        tree.step(1.0 / 60);  // the fit runs in this frame
        state.PauseTiming();
        added->queue_free();
        // Frees the queued screen at once and off the clock, so the next iteration does not add
        // its 500 controls beside the old ones.
        pt::Node::free_queued_nodes();
        state.ResumeTiming();
    }
}
BENCHMARK(enter_screen)->Arg(0)->Arg(1)->ArgName("hooks")->Unit(benchmark::kMicrosecond);

void refit(benchmark::State& state) {
    pt::set_ui_screen({1920, 1080}, {2340, 1080}, {0, 0});
    pt::SceneTree tree;
    pt::ScreenFit fit(tree);
    // The fit exists before the screen is added, and one step runs before the loop, so the loop
    // times repeated refits and not the screen's first frame.
    tree.root()->add_child(big_screen());
    tree.step(1.0 / 60);
    for (auto _ : state) fit.refit();
}
BENCHMARK(refit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
