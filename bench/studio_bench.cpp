// The studio's costs on this machine's GL: a drawn frame with six and with thirty full
// characters on the stage against the bare stage, a drag motion that restacks six figures
// against one that does not, and a cast-bar press until the new character is fully drawn.
// Then six characters each with a bubble and a looping animation against the same stage still
// and bubble-less, filling the pose popup's first page of mannequins, and one emote page.
// Run from build/ with PIPATAVI_DATA_DIR=data (the built data folder).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/frame_reader.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/studio/emote_menu.hpp"
#include "game/studio/stage_popup.hpp"
#include "game/studio/studio_screen.hpp"

#include "bench/offscreen_gl.hpp"
#include "bench/services_world.hpp"

namespace {

struct StudioWorld : pt::bench::ServicesWorld {
    pt::WindowCanvas canvas;
    pt::Renderer* renderer = nullptr;

    explicit StudioWorld(pt::Renderer* r) : ServicesWorld("pipatavi_studio_bench"), renderer(r) {
        pt::register_studio_screens(services->screens());
        canvas.width = 1920;
        canvas.height = 1080;
    }
    // The screen goes before the services it uses.
    ~StudioWorld() {
        if (pt::Node* s = pt::ScreenRegistry::current_screen(tree)) s->queue_free();
        tree.step(1.0 / 60);
    }
    void frame() {
        tree.step(1.0 / 60);
        if (renderer) renderer->draw_tree(*tree.root(), canvas);
    }
    pt::StudioScreen* open() {
        services->transition().change_scene(pt::StudioScreen::PATH, true);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (services->transition().is_changing() && std::chrono::steady_clock::now() < deadline)
            frame();
        return dynamic_cast<pt::StudioScreen*>(pt::ScreenRegistry::current_screen(tree));
    }
    // Every figure on the stage has all its pictures.
    void settle_figures(pt::StudioScreen* s) {
        for (int i = 0; i < 600; ++i) {
            bool busy = false;
            for (auto& [slot, ref] : s->spawned)
                if (pt::CharacterRig* f = ref.get()) busy |= f->is_veiled() || f->loads_pending();
            if (!busy) return;
            frame();
        }
    }
    // n characters spread over the stage, each on a height of its own.
    void place(pt::StudioScreen* s, int n) {
        for (int slot = 1; slot <= n; ++slot) {
            pt::CharacterRig* f = s->_spawn(slot);
            if (!f) continue;
            f->set_position(
                {260.0f + float((slot - 1) % 10) * 150.0f, 520.0f + float(slot - 1) * 12.0f});
            f->set_scale({0.6f, 0.6f});
        }
        s->_restack();
        settle_figures(s);
    }
};

pt::bench::OffscreenGl* gl_or_skip(benchmark::State& state) {
    pt::bench::OffscreenGl& g = pt::bench::offscreen_gl();
    if (g.ok()) return &g;
    state.SkipWithError("no GL context");
    return nullptr;
}

pt::StudioScreen* open_or_skip(benchmark::State& state, StudioWorld& world) {
    pt::StudioScreen* s = world.open();
    if (!s) state.SkipWithError("no studio");
    return s;
}

// Drawn frames, timed until each is finished, after half a second to settle.
void time_frames(benchmark::State& state, StudioWorld& world) {
    for (int i = 0; i < 30; ++i) world.frame();
    for (auto _ : state) {
        world.frame();
        glFinish();
    }
}

// One drawn frame with n characters on the stage (0: the bare stage).
void stage_frame(benchmark::State& state) {
    pt::bench::OffscreenGl* gl = gl_or_skip(state);
    if (!gl) return;
    StudioWorld world(gl->renderer.get());
    pt::StudioScreen* s = open_or_skip(state, world);
    if (!s) return;
    world.place(s, int(state.range(0)));
    time_frames(state, world);
    state.counters["draw_calls"] = double(gl->renderer->draw_calls_last_frame());
    state.counters["characters"] = double(s->spawned.size());
}
BENCHMARK(stage_frame)->Arg(0)->Arg(6)->Arg(30)->ArgName("chars")->Unit(benchmark::kMillisecond);

// A drag motion of one of six characters: across the others' heights (a restack of all six
// each motion) or along its own height (no restack).
void drag_motion(benchmark::State& state) {
    const bool crossing = state.range(0) != 0;
    StudioWorld world(nullptr);
    pt::StudioScreen* s = open_or_skip(state, world);
    if (!s) return;
    world.place(s, 6);
    pt::CharacterRig* held = s->figure_of(1);
    const int before = s->restack_count();
    bool low = false;
    for (auto _ : state) {
        low = !low;
        const float y = crossing ? (low ? 900.0f : 400.0f) : (low ? 500.0f : 480.0f);
        held->set_position({600, y});
        s->_restack_if_order_changed();
    }
    state.counters["restacks"] =
        benchmark::Counter(double(s->restack_count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(drag_motion)->Arg(0)->Arg(1)->ArgName("crossing")->Unit(benchmark::kMicrosecond);

// A bar press until the character stands on the stage with every picture in.
void bar_press(benchmark::State& state) {
    pt::bench::OffscreenGl* gl = gl_or_skip(state);
    if (!gl) return;
    StudioWorld world(gl->renderer.get());
    pt::StudioScreen* s = open_or_skip(state, world);
    if (!s) return;
    int frames = 0;
    for (auto _ : state) {
        pt::PendingResult<bool> done = s->_on_slot_pressed(0);
        frames = 0;
        for (; frames < 600; ++frames) {
            world.frame();
            pt::CharacterRig* f = s->figure_of(1);
            if (done.ready() && f && !f->is_veiled() && !f->loads_pending()) break;
        }
        glFinish();
        state.PauseTiming();
        s->_on_slot_pressed(0);  // selected: leaves
        world.frame();
        world.frame();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(bar_press)->Unit(benchmark::kMillisecond);

pt::StagePopup* stage_popup_of(pt::StudioScreen* s) {
    return s ? dynamic_cast<pt::StagePopup*>(s->find_child("StagePopup")) : nullptr;
}

// The stage popup's first opening on the Props tab: its cells and the prop cards they show
// (each card composed from the bank's thumbnails), with an empty picture cache.
void stage_popup_first_open(benchmark::State& state) {
    StudioWorld world(nullptr);
    pt::StudioScreen* s = world.open();
    pt::StagePopup* popup = stage_popup_of(s);
    if (!popup) {
        state.SkipWithError("no stage popup");
        return;
    }
    for (auto _ : state) {
        popup->clear_picture_cache();
        popup->open();
        popup->switch_tab(pt::StageModel::Tab::Props);
        state.PauseTiming();
        popup->close();
        popup->switch_tab(pt::StageModel::Tab::Background);
        state.ResumeTiming();
    }
    state.counters["cached"] = double(popup->cached_pictures());
}
BENCHMARK(stage_popup_first_open)->Unit(benchmark::kMillisecond);

// One scene save: the capture of a drawn 1920 x 1080 frame, the crop, the resize to the
// thumbnail and its PNG, and the scenes file written.
void scene_save(benchmark::State& state) {
    pt::bench::OffscreenGl* gl = gl_or_skip(state);
    if (!gl) return;
    StudioWorld world(gl->renderer.get());
    pt::StudioScreen* s = world.open();
    pt::StagePopup* popup = stage_popup_of(s);
    if (!popup) {
        state.SkipWithError("no stage popup");
        return;
    }
    struct Frames : pt::FrameReader {
        pt::bench::OffscreenGl* gl;
        void read_next_frame(Callback done) override {
            done(gl->renderer->read_window(1920, 1080));
        }
    } frames;
    frames.gl = gl;
    pt::FrameReader::install(&world.tree, &frames);
    for (auto _ : state) {
        popup->save_new_scene();
        while (popup->is_capturing()) world.frame();
        state.PauseTiming();
        popup->model.scenes.load(pt::Json::object());
        state.ResumeTiming();
    }
    pt::FrameReader::uninstall(&world.tree, &frames);
}
BENCHMARK(scene_save)->Unit(benchmark::kMillisecond);

// A drawn frame with 20 built-in props of several layers each against 20 single pictures.
void props_frame(benchmark::State& state) {
    const bool layered = state.range(0) != 0;
    pt::bench::OffscreenGl* gl = gl_or_skip(state);
    if (!gl) return;
    StudioWorld world(gl->renderer.get());
    pt::StudioScreen* s = world.open();
    pt::StagePopup* popup = stage_popup_of(s);
    if (!popup || popup->model.props.size() < 20) {
        state.SkipWithError("no props");
        return;
    }
    for (int i = 0; i < 20; ++i) {
        const pt::StageEntry& e = popup->model.props[std::size_t(i)];
        pt::Node2D* p = layered ? s->toggle_stage_prop_layered(e.id, e.layers, e.colours)
                                : s->_spawn_prop(e.layers.back(), {0, 0});
        if (p) p->set_position({200.0f + float(i % 10) * 160.0f, 400.0f + float(i / 10) * 300.0f});
    }
    s->_restack();
    time_frames(state, world);
    state.counters["draw_calls"] = double(gl->renderer->draw_calls_last_frame());
    state.counters["props"] = double(s->_stage_props().size());
}
BENCHMARK(props_frame)->Arg(0)->Arg(1)->ArgName("layered")->Unit(benchmark::kMillisecond);

// One drawn frame with six characters: still and without bubbles (0), or each with a bubble
// and a looping two-frame animation (1).
void stage_frame_bubbles(benchmark::State& state) {
    pt::bench::OffscreenGl* gl = gl_or_skip(state);
    if (!gl) return;
    StudioWorld world(gl->renderer.get());
    pt::StudioScreen* s = open_or_skip(state, world);
    if (!s) return;
    world.place(s, 6);
    if (state.range(0) != 0) {
        const pt::Json a = pt::Json{{"Arm Right_1", {{"rot", -20.0}}}};
        const pt::Json b = pt::Json{{"Arm Right_1", {{"rot", 40.0}}}};
        for (auto& [slot, ref] : s->spawned) {
            pt::CharacterRig* f = ref.get();
            f->set_key("chat", pt::JsonValue{pt::Json{{"text", "Hello from the stage, slot " +
                                                                   std::to_string(slot)}}});
            s->_apply_chat(f);
            f->set_key("anim_pose",
                       pt::JsonValue{pt::Json{{"frames", {a, b}}, {"speeds", {1.0, 1.0}}}});
            s->_replay_rig_anim(f);
        }
    }
    time_frames(state, world);
    state.counters["loops"] = double(s->running_loops());
    state.counters["draw_calls"] = double(gl->renderer->draw_calls_last_frame());
}
BENCHMARK(stage_frame_bubbles)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("bubbles_loops")
    ->Unit(benchmark::kMillisecond);

// The pose popup's first page: eight mannequins drawn off screen, from an empty cache.
void pose_page(benchmark::State& state) {
    pt::bench::OffscreenGl* gl = gl_or_skip(state);
    if (!gl) return;
    StudioWorld world(gl->renderer.get());
    pt::StudioScreen* s = open_or_skip(state, world);
    if (!s) return;
    world.place(s, 1);
    s->_select(1);
    s->_open_pose_popup();
    int frames = 0;
    for (auto _ : state) {
        s->_pose_thumb_cache.clear();
        s->_refresh_pose_grid();
        for (frames = 0; frames < 600 && s->_pose_thumb_cache.size() < 8; ++frames) world.frame();
    }
    state.counters["frames"] = frames;
    state.counters["pictures"] = double(s->_pose_thumb_cache.size());
}
BENCHMARK(pose_page)->Unit(benchmark::kMillisecond);

// One emote page: fifteen previews composed from the art, from an empty cache.
void emote_page(benchmark::State& state) {
    StudioWorld world(nullptr);
    pt::AssetCache& art = world.services->assets();
    const std::vector<pt::Json> eyes = [&] {
        pt::EmoteMenu::set_art(&art);
        return pt::EmoteMenu::emotive_eyes();
    }();
    int made = 0;
    for (auto _ : state) {
        pt::EmoteMenu::set_art(nullptr);
        pt::EmoteMenu::set_art(&art);
        made = 0;
        for (std::size_t i = 0; i < eyes.size() && i < 15; ++i)
            made += pt::EmoteMenu::entry_texture(eyes[i]) ? 1 : 0;
    }
    state.counters["previews"] = made;
}
BENCHMARK(emote_page)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
