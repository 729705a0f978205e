// The layer sheet's costs on the premade character with the most items: a per-piece "All"
// export into a folder and into a ZIP (total, and per picture against one capture of the whole
// figure), the whole-figure capture against a plain draw of the same size, a whole-figure
// snapshot written to a file, and opening the clip popup over 30 cards.
// Run from build/ with PIPATAVI_DATA_DIR=data (the built data folder).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/customiser/clip_popup.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/figure_capture.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/mannequin.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/transition_screen.hpp"

#include "bench/customiser_stage.hpp"
#include "bench/offscreen_gl.hpp"

namespace {

using Gl = pt::bench::OffscreenGl;
using Clock = std::chrono::steady_clock;

// A card as far as clipping sees one.
class BenchCard : public pt::Control, public pt::PieceCardAccess {
    PT_NODE_COPY(BenchCard)
public:
    explicit BenchCard(pt::PieceCardSetup setup) : Control(setup.unique_id), s(std::move(setup)) {
        add_to_group("AssetBoxes");
    }
    std::string card_unique_id() const override { return s.unique_id; }
    std::string card_sub_category() const override { return s.sub_category; }
    std::string card_asset_type() const override { return s.asset_type; }
    const std::vector<pt::GachaAsset>& card_items() const override { return s.items; }
    int card_current_index() const override { return s.current_index; }
    bool card_did_initial_sync() const override { return true; }
    void card_select_index(int i) override { s.current_index = i; }
    void card_confirm_delete() override { queue_free(); }
    pt::PieceCardSetup s;
};

// The customiser with its frames drawn by the off-screen renderer, the figure's art loaded.
struct Stage : pt::bench::CustomiserStage {
    Stage() : CustomiserStage("pipatavi_sheet_bench") {
        pt::Paths::set_user_root(user);
        tree.set_draw_hook([this] {
            pt::WindowCanvas canvas;
            canvas.width = 64;
            canvas.height = 64;
            pt::bench::offscreen_gl().renderer->draw_tree(*tree.root(), canvas);
        });
        enter();
        for (int i = 0; i < 300 && menu() && menu()->figure()->loads_pending(); ++i)
            tree.step(1.0 / 60);
    }
    ~Stage() {
        tree.set_draw_hook({});
        pt::Paths::set_user_root({});
    }
    template <class T>
    T wait(const pt::PendingResult<T>& r) {
        while (!r.ready()) tree.step(1.0 / 60);
        return r.value();
    }
};

bool have_gl(benchmark::State& state) {
    if (pt::bench::offscreen_gl().ok()) return true;
    state.SkipWithError("no GL context");
    return false;
}

// Arg 0: a folder, 1: a ZIP. The export runs until its spinner has gone.
void export_all_per_piece(benchmark::State& state) {
    if (!have_gl(state)) return;
    Stage stage;
    pt::MenuUI* menu = stage.menu();
    if (auto* zip = dynamic_cast<pt::BaseButton*>(menu->get_node("../ProfileSheetUI/ZipCheckBox")))
        zip->set_pressed(state.range(0) == 1, true);
    int pictures = 0;
    double wall_ms = 0;
    for (auto _ : state) {
        const auto opened = stage.fake.opener.opened.size();
        const auto start = Clock::now();
        menu->_run_asset_export("All");
        while (stage.fake.opener.opened.size() == opened) stage.tree.step(1.0 / 60);
        wall_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        pictures = int(pt::FigureCapture::renderable_items(
                           *menu->figure(), stage.services->game().current_character_data)
                           .size());
        std::filesystem::remove_all(stage.user / "Exports");
        state.ResumeTiming();
    }
    state.counters["pictures"] = pictures;
    if (pictures > 0)
        state.counters["per_picture_ms"] = wall_ms / double(state.iterations()) / pictures;
}
BENCHMARK(export_all_per_piece)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("zip")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void capture_whole_figure(benchmark::State& state) {
    if (!have_gl(state)) return;
    Stage stage;
    pt::MenuUI* menu = stage.menu();
    std::vector<std::string> uids;
    for (const pt::Json& item : pt::FigureCapture::renderable_items(
             *menu->figure(), stage.services->game().current_character_data))
        uids.push_back(pt::get_string(item, "unique_id"));
    for (auto _ : state) stage.wait(menu->_capture_nodes_as_image(uids));
}
BENCHMARK(capture_whole_figure)->Unit(benchmark::kMillisecond)->Iterations(5);

// The capture's baseline: a plain copy of the figure drawn into a target of the same 1536 x 1536
// and read back the same two frames later, with no items hidden and no masks renewed.
void plain_figure_draw_1536(benchmark::State& state) {
    if (!have_gl(state)) return;
    Stage stage;
    pt::MenuUI* menu = stage.menu();
    for (auto _ : state)
        stage.wait(pt::Mannequin::draw_uncropped(menu->_picture_host(), menu->figure()->duplicate(),
                                                 1536, 1536));
}
BENCHMARK(plain_figure_draw_1536)->Unit(benchmark::kMillisecond)->Iterations(5);

void render_character_thumb_to(benchmark::State& state) {
    if (!have_gl(state)) return;
    Stage stage;
    for (auto _ : state)
        stage.wait(stage.menu()->render_character_thumb_to("user:bench/thumb.png"));
}
BENCHMARK(render_character_thumb_to)->Unit(benchmark::kMillisecond)->Iterations(5);

void open_clip_popup_30_cards(benchmark::State& state) {
    Stage stage;
    pt::MenuUI* menu = stage.menu();
    menu->card_maker = [](pt::PieceCardSetup s) -> std::unique_ptr<pt::Node> {
        return std::make_unique<BenchCard>(std::move(s));
    };
    menu->current_sub_category = "Hair";
    pt::Node* grid = menu->find_child("AssetGridContainer");
    for (int i = 0; i < 30; ++i) {
        pt::PieceCardSetup s;
        s.asset_type = "Front Hair";
        s.unique_id = "Bench Hair_" + std::to_string(i);
        s.sub_category = "Hair";
        grid->add_child(std::make_unique<BenchCard>(std::move(s)));
    }
    for (auto _ : state) {
        menu->_open_clipping_popup();
        stage.tree.step(1.0 / 60);
    }
    state.counters["rows"] = double(menu->_ensure_clip_popup()->rows(0).size());
}
BENCHMARK(open_clip_popup_30_cards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
