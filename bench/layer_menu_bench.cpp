// The layer menu on the largest premade character, software GL: the opening until the last
// card has its picture (cold: every shot taken; warm: the cache answers), one flat move
// (re-seat, redraw, save) against the redraw alone, and a frame while a pass runs against an
// idle frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "bench/assets_bench_support.hpp"
#include "bench/offscreen_gl.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/editor_test_screen.hpp"
#include "game/editors/layer_card.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/game_services.hpp"

namespace {

using pt::bench::data_root;

pt::bench::OffscreenGl& gl() {
    return pt::bench::offscreen_gl();
}

void draw(pt::SceneTree& tree) {
    pt::bench::draw_frame(tree);
}

// The editors' test screen with the largest premade character as the active record.
struct Screen {
    std::filesystem::path user = std::filesystem::temp_directory_path() / "pt_layer_menu_bench";
    pt::SceneTree tree;
    pt::UiInput ui{tree};
    pt::FakePlatform fake;
    std::optional<pt::GameServices> services;
    pt::Node* shown = nullptr;
    pt::LayerMenuUI* menu = nullptr;
    pt::CharacterRig* figure = nullptr;
    std::size_t items = 0;

    Screen() {
        std::filesystem::create_directories(user);
        services.emplace(
            tree, fake.platform(), [this] { fake.update(); },
            pt::GameServices::Folders{data_root(), user});
        pt::register_editor_screens(services->screens());
        auto screen = services->screens().load_now(pt::EditorTestScreen::PATH);
        shown = tree.root()->add_child(screen->instantiate());
        for (int i = 0; i < 10; ++i) draw(tree);
        pt::GameManager& game = services->game();
        const pt::Json* largest = nullptr;
        for (const auto& [key, record] : game.premade_presets.items()) {
            if (!largest || record["items"].size() > (*largest)["items"].size()) largest = &record;
        }
        if (largest) game.current_character_data = *largest;
        items = game.current_character_data["items"].size();
        figure = dynamic_cast<pt::CharacterRig*>(tree.root()->find_child("Character"));
        figure->apply_data(game.current_character_data);
        for (int i = 0; i < 600 && figure->loads_pending(); ++i) draw(tree);
        menu = dynamic_cast<pt::LayerMenuUI*>(tree.root()->find_child("LayerMenuUI"));
    }
    ~Screen() {
        shown->queue_free();
        pt::Node::free_queued_nodes();
        services.reset();
        std::filesystem::remove_all(user);
    }
    bool ok(benchmark::State& state) const {
        if (!gl().ok())
            state.SkipWithError("no GL context");
        else if (!menu || !figure)
            state.SkipWithError("no layer menu on the test screen");
        else
            return true;
        return false;
    }
    // Frames from the opening until the pass has ended.
    int open_and_finish() {
        menu->open_menu();
        int frames = 0;
        while (menu->thumbs_running() && frames < 5000) {
            draw(tree);
            ++frames;
        }
        return frames;
    }
};

// Arg 0 cold (an empty cache before each opening), arg 1 warm.
void BM_LayerMenuOpen(benchmark::State& state) {
    Screen s;
    if (!s.ok(state)) return;
    const bool warm = state.range(0) != 0;
    if (warm) s.open_and_finish();
    double frames = 0, opens = 0, shots = 0;
    for (auto _ : state) {
        if (!warm) pt::LayerThumbCache::run_wide().clear();
        const auto before = s.menu->shots_taken;
        frames += s.open_and_finish();
        shots += double(s.menu->shots_taken - before);
        ++opens;
    }
    state.counters["items"] = double(s.items);
    state.counters["cards"] = double(s.menu->cards().size());
    state.counters["frames_per_open"] = opens > 0 ? frames / opens : 0;
    state.counters["shots_per_open"] = opens > 0 ? shots / opens : 0;
}
BENCHMARK(BM_LayerMenuOpen)->ArgNames({"warm"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: the figure redrawn from the record alone; arg 1: one flat Up of a middle card (the
// re-seat, the redraw and the slot save).
void BM_LayerMenuFlatMove(benchmark::State& state) {
    Screen s;
    if (!s.ok(state)) return;
    s.open_and_finish();
    const auto cards = s.menu->cards();
    pt::LayerCard* card = cards.at(cards.size() / 2);
    s.menu->_on_item_clicked(card);
    pt::Json& record = s.services->game().current_character_data;
    for (auto _ : state) {
        if (state.range(0) == 0)
            s.figure->apply_data(record);
        else
            s.menu->_move_selected(state.iterations() % 2 ? 1 : -1);
    }
}
BENCHMARK(BM_LayerMenuFlatMove)->ArgNames({"move"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: idle frames with the menu shown; arg 1: frames while a cold pass runs.
void BM_LayerMenuPassFrame(benchmark::State& state) {
    Screen s;
    if (!s.ok(state)) return;
    s.open_and_finish();
    const bool passing = state.range(0) != 0;
    for (auto _ : state) {
        if (passing && !s.menu->thumbs_running()) {
            state.PauseTiming();
            pt::LayerThumbCache::run_wide().clear();
            s.menu->open_menu();
            state.ResumeTiming();
        }
        draw(s.tree);
    }
}
BENCHMARK(BM_LayerMenuPassFrame)->ArgNames({"pass"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
