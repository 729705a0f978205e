// Text layout, glyph drawing, hit testing and pointer routing of the UI kit.
#include <benchmark/benchmark.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/painter.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/ui_input.hpp"

namespace {

const char* PARAGRAPH =
    "The speech bubble is the one drawing element behind every piece of text on the stage. It "
    "draws a box and a message of at most three visible lines, and answers how many lines a "
    "text would take, which keeps bubble texts within three lines.";

// The font may be null when it cannot be found; the text benchmarks pass the style through
// have_font before using it.
pt::TextStyle style() {
    pt::TextStyle st;
    st.font = pt::Theme::packaged_font(pt::Theme::DEFAULT_FONT);
    st.size = 30;
    return st;
}

// Without the font there is no text to lay out or draw, and the figures would mean nothing.
bool have_font(benchmark::State& state, const pt::TextStyle& st) {
    if (st.font) return true;
    state.SkipWithError("no packaged font (set PIPATAVI_DATA_DIR to the build's data folder)");
    return false;
}

void BM_LayoutWrappedParagraph(benchmark::State& state) {
    const pt::TextStyle st = style();
    if (!have_font(state, st)) return;
    pt::TextBox box;
    box.wrap = true;
    box.size = {600, 0};
    box.max_lines = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(pt::layout_text(PARAGRAPH, st, box));
}
BENCHMARK(BM_LayoutWrappedParagraph)->Arg(0)->Arg(3);

void BM_DrawParagraphGlyphs(benchmark::State& state) {
    const pt::TextStyle st = style();
    if (!have_font(state, st)) return;
    pt::TextBox box;
    box.wrap = true;
    box.size = {600, 0};
    // Laid out once outside the loop, so the loop times only turning a finished layout into
    // vertices.
    const pt::TextLayout L = pt::layout_text(PARAGRAPH, st, box);
    pt::Painter p;
    for (auto _ : state) {
        // Without the clear, each round would add another paragraph, so the vertex list would keep
        // growing and the batch count below would depend on the iteration count.
        p.clear();
        pt::draw_text(p, {}, {}, L);
        benchmark::DoNotOptimize(p.vertices().data());
    }
    state.counters["batches"] = double(p.batches().size());
}
BENCHMARK(BM_DrawParagraphGlyphs);

// A screen of n buttons in a grid inside a scroll area.
struct Screen {
    // The tree must stay above ui: members are built in this order and destroyed in reverse, and
    // ui is bound to the tree.
    pt::SceneTree tree;
    pt::UiInput ui{tree};
    explicit Screen(int n) {
        auto* area = tree.root()->make<pt::ScrollArea>("List");
        area->set_bounds(0, 0, 1920, 1080);
        auto* grid = area->make<pt::GridContainer>("Grid", 10);
        // Each button takes at least 180 by 90. A hundred cover 1,620,000 square units, less than
        // the area's 2,073,600, while 500 cover 8,100,000 and so cannot all be in view.
        for (int i = 0; i < n; ++i) grid->make<pt::Button>("B", "Button")->set_min_size({180, 90});
        ui.cursor_sink = nullptr;
        tree.step(1.0 / 60);
    }
};

void BM_HitTest(benchmark::State& state) {
    Screen s(int(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        // Sweeps across in steps of 37: 37, 74 and on to 1887, then 1924, then back to 0. The
        // steps are shorter than a button is wide, so some stay on the same button and others
        // cross to the next, and 1924 falls just past the right edge.
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(s.ui.control_at({x, 500}));
    }
}
BENCHMARK(BM_HitTest)->Arg(100)->Arg(500);

void BM_RoutePointerMove(benchmark::State& state) {
    Screen s(int(state.range(0)));
    // One event is reused for the whole run and only its position changes, so building events adds
    // next to nothing to the time.
    pt::InputEvent e;
    e.type = pt::InputType::PointerMove;
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 37;
        e.position = {x, 500};
        s.ui.dispatch(e);
    }
}
BENCHMARK(BM_RoutePointerMove)->Arg(100)->Arg(500);

void BM_LayoutScreen(benchmark::State& state) {
    Screen s(int(state.range(0)));
    // Nothing changes between rounds, so this is the cost of a pass over a screen that already had
    // its first step.
    for (auto _ : state) s.ui.layout();
}
BENCHMARK(BM_LayoutScreen)->Arg(100)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
