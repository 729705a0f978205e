// Placement work outside the full build: one frame of pose playback (the torso lane through
// the anchor, then every other limb seated), the studio's re-stack of one figure into its band,
// and one editor commit, on the default character.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/texture_loader.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_services.hpp"

namespace pt {
namespace {

constexpr const char* POSE_LIMBS[] = {"Head_1",       "Shoulder Right_1", "Shoulder Left_1",
                                      "Arm Right_1",  "Arm Left_1",       "Hand Right_1",
                                      "Hand Left_1",  "Thigh Right_1",    "Thigh Left_1",
                                      "Foot Right_1", "Foot Left_1"};

struct Built {
    ThreadedTextureLoader loader{Paths::data_root()};
    AssetCache assets{Paths::data_root(), &loader};
    Json record = GameManager::INTERN_BASE;
    std::unique_ptr<CharacterRig> figure;
    Built() {
        FigureServices services;
        services.loader = &loader;
        services.assets = &assets;
        FigureServices::install(services);
        figure = FigureScene::load();
        figure->apply_data(record);
    }
    ~Built() { FigureServices::install({}); }
};

void BM_PosePlaybackFrame(benchmark::State& state) {
    Built b;
    std::vector<std::pair<Node2D*, Json>> limbs;
    for (const char* uid : POSE_LIMBS) {
        Node* n = b.figure->find_child(uid);
        const Json& item = b.figure->_item_of(uid);
        if (n && n->as_node2d() && !item.empty()) limbs.emplace_back(n->as_node2d(), item);
    }
    double t = 0;
    for (auto _ : state) {
        t += 0.5;
        b.figure->set_anchor_fields({{"rot", t}, {"pos_y", t * 0.1}});
        for (auto& [node, copy] : limbs) {
            copy["rot"] = t;
            b.figure->seat_node(node, copy);
        }
    }
    state.counters["limbs"] = double(limbs.size() + 1);
}
BENCHMARK(BM_PosePlaybackFrame)->Unit(benchmark::kMicrosecond);

// The studio passes no name map, so each re-stack walks the figure once.
void BM_RestampIntoBand(benchmark::State& state) {
    Built b;
    b.figure->z_band_base = 384;
    b.figure->z_band_span = 128;
    const Json items = b.record["items"];
    for (auto _ : state) b.figure->restamp_z(items);
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_RestampIntoBand)->Unit(benchmark::kMicrosecond);

void BM_CommitOnePiece(benchmark::State& state) {
    Built b;
    for (auto _ : state) benchmark::DoNotOptimize(b.figure->commit_item_transform("Arm Right_1"));
}
BENCHMARK(BM_CommitOnePiece)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pt

BENCHMARK_MAIN();
