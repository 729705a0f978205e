// The pose editors' costs, each beside what it adds to: a studio playback step on the default
// character that restamps its band against one that does not; the limb diagram's build with
// its live previews against one plain 900 x 900 target draw; and a customiser frame (time and
// draw calls) while the pose editor plays against one at rest.
// Run from build/ with PIPATAVI_DATA_DIR=data (the built data folder).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/renderer.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/custom_pose_menu_ui.hpp"
#include "game/collections/limb_diagram.hpp"
#include "game/collections/pose_playback.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/mannequin.hpp"
#include "game/figure/pose_lanes.hpp"

#include "bench/customiser_stage.hpp"
#include "bench/offscreen_gl.hpp"

namespace pt {
namespace {

Json arms(double rot, int z) {
    Json pose = Json::object();
    for (std::string_view uid : {"Arm Right_1", "Hand Right_1", "Arm Left_1", "Hand Left_1"})
        pose[std::string(uid)] = {{"rot", rot}, {"z", z}};
    return pose;
}

struct Stage {
    SceneTree tree;
    ThreadedTextureLoader loader{Paths::data_root()};
    AssetCache assets{Paths::data_root(), &loader};
    CharacterRig* figure = nullptr;
    Stage() {
        FigureServices services;
        services.loader = &loader;
        services.assets = &assets;
        FigureServices::install(services);
        figure = tree.root()->add(FigureScene::load());
        figure->z_band_base = 1280;
        figure->z_band_span = 128;
        figure->set_key("pose_data", JsonValue{GameManager::INTERN_BASE});
        figure->apply_data(*StudioPose::pose_data_of(figure));
        for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
    }
    ~Stage() {
        figure->queue_free();
        Node::free_queued_nodes();
        FigureServices::install({});
    }
    const Json& items() { return StudioPose::pose_data_of(figure)->at("items"); }
};

// Arg 1: the layer numbers change every step, so every step restamps the figure.
void studio_playback_step(benchmark::State& state) {
    Stage s;
    const Json items = s.items();
    std::vector<PoseLane> lanes =
        StudioPose::build_lanes(s.figure, items, arms(-20, 100), arms(30, 400));
    const bool restamp = state.range(0) != 0;
    double t = 0.0;
    int z = 0;
    for (auto _ : state) {
        t = t >= 1.0 ? 0.0 : t + 1.0 / 60;
        StudioPose::step_lanes(s.figure, items, lanes, t, true);
        if (restamp) {
            Json layers = Json::object();
            for (const PoseLane& lane : lanes) layers[lane.uid] = 100 + (z++ % 300);
            s.figure->restamp_z(PosePlayback::items_with_layers(items, layers));
        }
    }
    state.counters["lanes"] = double(lanes.size());
}
BENCHMARK(studio_playback_step)->Arg(0)->Arg(1)->ArgName("restamp")->Unit(benchmark::kMicrosecond);

bool gl_ready(benchmark::State& state) {
    bench::OffscreenGl& g = bench::offscreen_gl();
    if (!g.ok()) state.SkipWithError("no GL context");
    return g.ok();
}

// Draws frames until the result is in (at most 600).
template <class T>
void draw_until(SceneTree& tree, const PendingResult<T>& r) {
    for (int i = 0; i < 600 && !r.ready(); ++i) bench::draw_frame(tree);
}

void diagram_with_previews(benchmark::State& state) {
    if (!gl_ready(state)) return;
    Stage s;
    auto* box = s.tree.root()->make<Control>("Box");
    box->set_bounds(0, 0, 774, 677);
    for (auto _ : state) {
        LimbDiagram::build(box, {}, nullptr);
        draw_until(s.tree, LimbDiagram::apply_live_previews(box, s.figure));
    }
}
BENCHMARK(diagram_with_previews)->Unit(benchmark::kMillisecond)->Iterations(5);

void plain_target_draw(benchmark::State& state) {
    if (!gl_ready(state)) return;
    Stage s;
    Node2D* torso = s.figure->find_child("Torso_1")->as_node2d();
    for (auto _ : state) draw_until(s.tree, LimbDiagram::_visual_texture(torso, s.tree.root()));
}
BENCHMARK(plain_target_draw)->Unit(benchmark::kMillisecond)->Iterations(5);

// Arg 1: the editor plays a two-frame animation of 2 s meanwhile.
void customiser_frame_while_playing(benchmark::State& state) {
    if (!gl_ready(state)) return;
    bench::CustomiserStage stage("pipatavi_pose_bench");
    register_collections_screens(stage.services->screens());
    MenuUI* menu = stage.entered(state);
    if (!menu) return;
    menu->_on_poses_pressed();
    menu->_on_custom_pressed();
    auto* editor =
        dynamic_cast<CustomPoseMenuUI*>(stage.tree.root()->find_child("CustomPoseMenuUI"));
    if (!editor) {
        state.SkipWithError("no pose editor");
        return;
    }
    editor->model.add_frame({{"Arm Right_1", {{"rot", -40.0}}}, {"Torso_1", {{"rot", -10.0}}}},
                            false);
    editor->model.add_frame({{"Arm Right_1", {{"rot", 40.0}}}, {"Torso_1", {{"rot", 10.0}}}},
                            false);
    editor->model.frames[0].speed = 2.0;
    const bool play = state.range(0) != 0;
    for (auto _ : state) {
        if (play && !editor->_playing) editor->_play();
        bench::draw_frame(stage.tree);
    }
    state.counters["draw_calls"] = double(bench::offscreen_gl().renderer->draw_calls_last_frame());
}
BENCHMARK(customiser_frame_while_playing)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("playing")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pt

BENCHMARK_MAIN();
