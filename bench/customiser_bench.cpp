// The editing screen's costs: opening it on the premade character with the most items (until
// the curtain lifts) against drawing that record alone; a frame at rest with its draw calls;
// one colour event redrawn in place against the heavy update of a linked change.
// Run from build/ with PIPATAVI_DATA_DIR=data (the built data folder).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/transition_screen.hpp"

#include "bench/customiser_stage.hpp"
#include "bench/offscreen_gl.hpp"

namespace {

using Gl = pt::bench::OffscreenGl;

using Stage = pt::bench::CustomiserStage;

void open_customiser(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) stage.enter();
    state.counters["items"] =
        double(pt::get_array(stage.services->game().current_character_data, "items").size());
}
BENCHMARK(open_customiser)->Unit(benchmark::kMillisecond)->Iterations(5);

void apply_data_alone(benchmark::State& state) {
    Stage stage;
    pt::Json record = stage.services->game().load_slot(1);
    auto* figure = stage.tree.root()->add(pt::FigureScene::load("Character"));
    for (auto _ : state) {
        figure->apply_data(record);
        stage.tree.step(1.0 / 60);
    }
}
BENCHMARK(apply_data_alone)->Unit(benchmark::kMillisecond)->Iterations(5);

void frame_at_rest(benchmark::State& state) {
    Gl& g = pt::bench::offscreen_gl();
    if (!g.renderer || !g.renderer->ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    Stage stage;
    stage.enter();
    pt::WindowCanvas canvas;
    canvas.width = 1920;
    canvas.height = 1080;
    for (auto _ : state) {
        stage.tree.step(1.0 / 60);
        g.renderer->draw_tree(*stage.tree.root(), canvas);
        glFinish();
    }
    state.counters["draw_calls"] = double(g.renderer->draw_calls_last_frame());
}
BENCHMARK(frame_at_rest)->Unit(benchmark::kMillisecond);

// Arg 0: a colour event on the shirt, drawn in place; 1: the heavy update after a linked one.
void colour_event(benchmark::State& state) {
    Stage stage;
    stage.enter();
    pt::MenuUI* menu = stage.menu();
    if (!menu) {
        state.SkipWithError("no customiser");
        return;
    }
    const pt::Json first = pt::get_array(stage.services->game().current_character_data, "items")[0];
    pt::GachaAsset piece;
    piece.file_prefix = pt::get_string(first, "prefix");
    for (auto _ : state) {
        if (state.range(0) == 0) {
            menu->_on_ui_item_equipped(pt::get_string(first, "unique_id"),
                                       pt::get_string(first, "base_type"), piece);
        } else {
            menu->_run_heavy_updates();
        }
    }
}
BENCHMARK(colour_event)->Arg(0)->Arg(1)->ArgName("heavy")->Unit(benchmark::kMicrosecond);

// Steps frames until the screen's rebuild is over.
void settle(Stage& stage, pt::MenuUI* menu) {
    for (int i = 0; i < 600 && menu->_rebuilding(); ++i) stage.tree.step(1.0 / 60);
    stage.tree.step(1.0 / 60);
}

// One undo of the largest character: the record swapped, both frames, the figure redrawn and
// every card made again (compare apply_data_alone).
void undo_rebuild(benchmark::State& state) {
    Stage stage;
    pt::MenuUI* menu = stage.entered(state);
    if (!menu) return;
    pt::Json& record = stage.services->game().current_character_data;
    for (auto _ : state) {
        state.PauseTiming();
        menu->_save_history_state();
        record["height_scale"] = 1.1;
        state.ResumeTiming();
        menu->_on_undo_pressed();
        settle(stage, menu);
    }
    state.counters["cards"] = double(menu->cards().size());
}
BENCHMARK(undo_rebuild)->Unit(benchmark::kMillisecond)->Iterations(10);

// The randomiser on the largest character, with the equip flow of every card.
void randomise(benchmark::State& state) {
    Stage stage;
    pt::MenuUI* menu = stage.entered(state);
    if (!menu) return;
    for (auto _ : state) {
        menu->_randomise_character();
        stage.tree.step(1.0 / 60);
    }
    state.counters["cards"] = double(menu->cards().size());
}
BENCHMARK(randomise)->Unit(benchmark::kMillisecond)->Iterations(10);

// Arg 0: a code import through the screen (cards and figure made again, recents saved);
// 1: import_character_code alone.
void code_import(benchmark::State& state) {
    Stage stage;
    pt::MenuUI* menu = stage.entered(state);
    if (!menu) return;
    pt::GameManager& game = stage.services->game();
    const std::string code = game.export_character_code();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            menu->_do_import(code);
            settle(stage, menu);
        } else {
            game.import_character_code(code);
        }
    }
    state.counters["bytes"] = double(code.size());
}
BENCHMARK(code_import)->Arg(0)->Arg(1)->ArgName("alone")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
