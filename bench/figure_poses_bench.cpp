// Pose work on the default character: a segment's lanes, one playback step through them, a
// studio pose application (record edit and rebuild), and the mannequin's copy and grey pass.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/texture_loader.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/mannequin.hpp"
#include "game/figure/pose_lanes.hpp"

namespace pt {
namespace {

// Every posable limb turned and shifted, as a built-in pose moves them.
Json busy_pose(double rot) {
    // Starting from an explicit object keeps the result an object even if the limb list is empty;
    // a default Json would be null.
    Json pose = Json::object();
    for (std::string_view uid : StudioPose::LIMB_UIDS)
        pose[std::string(uid)] = {{"rot", rot}, {"pos_x", 1.0}, {"pos_y", 0.0}};
    return pose;
}

// Member order matters: assets keeps a pointer to loader, so loader is built first and destroyed
// last. The services must be installed before the figure is loaded.
struct Posed {
    ThreadedTextureLoader loader{Paths::data_root()};
    AssetCache assets{Paths::data_root(), &loader};
    std::unique_ptr<CharacterRig> figure;
    Posed() {
        FigureServices services;
        services.loader = &loader;
        services.assets = &assets;
        FigureServices::install(services);
        figure = FigureScene::load();
        // The record is stored on the figure first and then read back through pose_data_of, so the
        // drawn figure and items() start from the same data.
        figure->set_key("pose_data", JsonValue{GameManager::INTERN_BASE});
        figure->apply_data(*StudioPose::pose_data_of(figure.get()));
    }
    // Runs before the members are destroyed, so the installed services stop pointing at loader and
    // assets while both still exist.
    ~Posed() { FigureServices::install({}); }
    const Json& items() { return StudioPose::pose_data_of(figure.get())->at("items"); }
};

void BM_BuildLanes(benchmark::State& state) {
    Posed p;
    // The two poses differ only in rot, -20 to 30; both positions are equal.
    const Json a = busy_pose(-20.0), b = busy_pose(30.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(StudioPose::build_lanes(p.figure.get(), p.items(), a, b));
}
BENCHMARK(BM_BuildLanes)->Unit(benchmark::kMicrosecond);

void BM_StepLanes(benchmark::State& state) {
    Posed p;
    // A copy, taken once, so the lookup through the figure stays out of the timed loop.
    const Json items = p.items();
    std::vector<PoseLane> lanes =
        StudioPose::build_lanes(p.figure.get(), items, busy_pose(-20.0), busy_pose(30.0));
    double t = 0.0;
    for (auto _ : state) {
        // The wrap is tested before the step is added, so t may reach or slightly pass 1.0 before
        // it returns to 0.
        t = t >= 1.0 ? 0.0 : t + 1.0 / 60;
        StudioPose::step_lanes(p.figure.get(), items, lanes, t);
    }
    state.counters["lanes"] = double(lanes.size());
}
BENCHMARK(BM_StepLanes)->Unit(benchmark::kMicrosecond);

void BM_ApplyPose(benchmark::State& state) {
    Posed p;
    const Json poses[] = {busy_pose(-20.0), busy_pose(30.0)};
    int i = 0;
    // The index alternates 0, 1, 0, so each application turns the limbs away from the pose before
    // it.
    for (auto _ : state) StudioPose::apply_pose(p.figure.get(), poses[i++ & 1]);
}
BENCHMARK(BM_ApplyPose)->Unit(benchmark::kMicrosecond);

void BM_MannequinCopyAndGrey(benchmark::State& state) {
    Posed p;
    const Mannequin::Ids ids = Mannequin::ids_of(p.items());
    for (auto _ : state) {
        // The copy is freed at the end of each pass, so its destruction is timed too.
        std::unique_ptr<CharacterRig> copy = Mannequin::figure_copy(*p.figure, 0.5f);
        Mannequin::grey_out(*copy, ids);
        Mannequin::fix_arm_order(copy.get());
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_MannequinCopyAndGrey)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pt
BENCHMARK_MAIN();
