/*
 * Times two costs on a synthetic tree in which each limb holds ten pieces: making the draw list
 * from it, and one step of a scene tree that holds it. The tree is built once, before the timed
 * loop.
 */
#include <benchmark/benchmark.h>

#include "engine/core/draw_list.hpp"
#include "engine/core/drawable.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

class Piece : public pt::Node2D, public pt::Drawable {
    PT_NODE_COPY(Piece)
public:
    using Node2D::Node2D;
};

// A figure-like tree: limbs of a few levels, each holding layered pieces with scattered layers.
void build_figure(pt::Node& root, int limbs, int pieces_per_limb) {
    for (int l = 0; l < limbs; ++l) {
        auto* limb = root.make<pt::Node2D>("Limb" + std::to_string(l));
        limb->set_rotation(0.1f * float(l));
        limb->set_z_index(l * 7 % 40);
        for (int p = 0; p < pieces_per_limb; ++p) {
            auto* piece = limb->make<Piece>("P" + std::to_string(p));
            piece->set_position({float(p), float(l)});
            // Gives layers from -100 to 199 that do not rise steadily with p: on limb 0, piece 1
            // gets -63, piece 8 gets 296 - 100 = 196 and piece 9 wraps round to -67.
            piece->set_z_index((p * 37 + l * 11) % 300 - 100);
            piece->set_z_as_relative(p % 3 != 0);
            piece->set_show_behind_parent(p % 5 == 0);
        }
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    pt::Node root("root");
    build_figure(root, int(state.range(0)), 10);
    for (auto _ : state) benchmark::DoNotOptimize(pt::build_draw_list(root));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_BuildDrawList)->Arg(30)->Arg(300);

void BM_FrameWithProcessingNodes(benchmark::State& state) {
    pt::SceneTree tree;
    build_figure(*tree.root(), int(state.range(0)), 10);
    for (const auto& limb : tree.root()->children()) limb->set_process(true);
    for (auto _ : state) tree.step(1.0 / 60);
    // Counts each limb with its ten pieces, so 30 limbs make 330 items a step, though only the
    // limbs had processing turned on above.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 11);
}
BENCHMARK(BM_FrameWithProcessingNodes)->Arg(30)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
