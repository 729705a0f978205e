// The piece editors on the generated data and software GL: the browser opening on 45 entries
// until its 20th preview (frames and time, against an idle frame), one preview of a Pants
// composite, and the frames of a torso drag on a full character.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "bench/assets_bench_support.hpp"
#include "bench/offscreen_gl.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/assets/global_inventory.hpp"
#include "game/editors/adjustment_menu.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/asset_grid_popup.hpp"
#include "game/editors/editor_test_screen.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/game_services.hpp"

namespace {

using pt::bench::data_root;

using Gl = pt::bench::OffscreenGl;
inline Gl& gl() {
    return pt::bench::offscreen_gl();
}

// The pointer is tested before ok() because the renderer may be null. Marking the run skipped does
// not leave the benchmark function, so the caller must return when this gives false.
bool have_gl(benchmark::State& state) {
    if (gl().renderer && gl().renderer->ok()) return true;
    state.SkipWithError("no GL context");
    return false;
}

void draw(pt::SceneTree& tree) {
    pt::bench::draw_frame(tree);
}

// 45 catalogue entries of one type, repeated when the catalogue has fewer.
std::vector<pt::GachaAsset> entries_of(const pt::GlobalInventory& inv, const char* type, int n) {
    const std::vector<pt::GachaAsset> list = inv.box_list(type);
    std::vector<pt::GachaAsset> out;
    // The test for an empty list comes before the remainder is taken, which would otherwise divide
    // by zero. With 20 catalogue entries and n = 45, the result holds entries 0 to 19 twice and
    // then 0 to 4.
    for (int i = 0; !list.empty() && i < n; ++i)
        out.push_back(list[static_cast<std::size_t>(i) % list.size()]);
    return out;
}

// The tree owns the card and the popup, and both were given a pointer to the cache. Members are
// destroyed in reverse order, so the cache must stay declared before the tree to outlive them.
struct Browser {
    pt::AssetCache cache{data_root()};
    pt::GlobalInventory inventory;
    pt::SceneTree tree;
    pt::AssetBox* box = nullptr;
    pt::AssetGridPopup* popup = nullptr;
    Browser() {
        inventory.load(data_root());
        pt::set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0});
        box = tree.root()->add(pt::AssetBox::create({nullptr, nullptr, &cache}));
        box->setup_box("Front Hair", 1, "Hair", entries_of(inventory, "Front Hair", 45), false);
        popup = tree.root()->add(pt::AssetGridPopup::create(&cache));
        draw(tree);
        draw(tree);
    }
};

// Arg 0: idle frames of the card and the closed browser; arg 1: frames from opening until the
// 20th preview has been drawn.
void BM_BrowserOpen45(benchmark::State& state) {
    if (!have_gl(state)) return;
    Browser b;
    // An empty catalogue gives an empty list, and the wait below for 20 previews has no frame
    // limit, so it must not start without enough entries.
    if (b.box->item_database().size() < 45) {
        state.SkipWithError("no Front Hair catalogue");
        return;
    }
    double frames = 0, opens = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            draw(b.tree);
            ++frames;
            continue;
        }
        // From the second pass on, the popup is still open from the pass before, so it is closed
        // first to make each pass a real opening. The close is part of the measured time.
        b.popup->close();
        // The card's count keeps running across passes, so progress is the difference from this
        // value: starting at 40, the loop ends once the count reaches 60. It is read before open()
        // so that previews drawn during the opening itself count too.
        const auto start = b.box->previews_drawn();
        b.popup->open(b.box);
        while (b.box->previews_drawn() - start < 20) {
            draw(b.tree);
            ++frames;
        }
        ++opens;
    }
    // Idle runs never raise opens, so the guard reports 0 for them. With 90 frames over 10
    // openings the counter shows 9.
    state.counters["frames_per_open"] = opens > 0 ? frames / opens : 0;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BrowserOpen45)->ArgNames({"opening"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderPreviewPants(benchmark::State& state) {
    Browser b;
    auto pants = entries_of(b.inventory, "Pants", 1);
    if (pants.empty()) {
        state.SkipWithError("no Pants catalogue");
        return;
    }
    // Reuses the card made by Browser, replacing its 45 hair entries with the single Pants entry,
    // so index 0 in the loop is that entry.
    b.box->setup_box("Pants", 1, "Lower", pants, false);
    auto* anchor = dynamic_cast<pt::Node2D*>(b.box->find_child("IconAnchor"));
    for (auto _ : state) {
        b.box->render_preview_into(&b.box->item_database()[0], anchor, nullptr, 120.0f);
        // No frame is stepped or drawn in this loop, so nodes queued for freeing are released here
        // by hand instead of piling up. Their release is included in the time.
        pt::Node::free_queued_nodes();
    }
    state.counters["sprites"] = anchor->child_count() ? double(anchor->child(0)->child_count()) : 0;
}
BENCHMARK(BM_RenderPreviewPants)->Unit(benchmark::kMicrosecond);

// Frames of the editors' test screen while the torso is dragged in drag mode (arg 1), against
// idle frames of the same screen (arg 0); draw calls per frame as a counter.
void BM_TorsoDragFrame(benchmark::State& state) {
    if (!have_gl(state)) return;
    const auto user = std::filesystem::temp_directory_path() / "pt_editors_bench";
    std::filesystem::create_directories(user);
    pt::SceneTree tree;
    pt::UiInput ui(tree);
    pt::FakePlatform fake;
    // Held in an optional so that the teardown can end the services at a chosen moment, before the
    // folder is removed and while the tree and the fake platform, declared earlier, still exist.
    std::optional<pt::GameServices> services;
    services.emplace(
        tree, fake.platform(), [&] { fake.update(); },
        pt::GameServices::Folders{data_root(), user});
    pt::register_editor_screens(services->screens());
    auto screen = services->screens().load_now(pt::EditorTestScreen::PATH);
    pt::Node* shown = tree.root()->add_child(screen->instantiate());
    for (int i = 0; i < 10; ++i) draw(tree);
    auto* panel = dynamic_cast<pt::AdjustmentMenu*>(tree.root()->find_child("AdjustmentMenu"));
    std::string torso;
    for (auto& it : services->game().current_character_data["items"]) {
        // Pieces managed by another are passed over. The loop does not stop at a match, so the
        // last fitting torso in the record is the one used.
        if (it.value("base_type", "") == "Torso" && it.value("managed_by", "").empty())
            torso = it.value("unique_id", "");
    }
    // The request and the drag toggle are made for both arguments, so the idle frames show the
    // same panel in the same mode and the two runs differ only in the pointer events.
    services->signals().adjustment_requested.emit(torso);
    dynamic_cast<pt::BaseButton*>(panel->find_child("Drag Toggle"))->set_pressed(true, true);
    const bool dragging = state.range(0) != 0;
    pt::InputEvent ev;
    ev.button = pt::PointerButton::Left;
    ev.position = {60, 1000};
    if (dragging) {
        ev.type = pt::InputType::PointerDown;
        ui.dispatch(ev);
    }
    double calls = 0, frames = 0;
    float dx = 1;
    for (auto _ : state) {
        if (dragging) {
            ev.type = pt::InputType::PointerMove;
            ev.position.x += dx;
            // The pointer moves one pixel a frame and turns after stepping just past a limit: it
            // reaches 401, goes back down to 59, then rises again. The press made before the loop
            // is held throughout, so the whole run is one long drag.
            if (ev.position.x > 400 || ev.position.x < 60) dx = -dx;
            ui.dispatch(ev);
        }
        draw(tree);
        // Added up over all frames and divided at the end, since the renderer reports only its
        // last frame and the count may change during a drag.
        calls += double(gl().renderer->draw_calls_last_frame());
        ++frames;
    }
    if (dragging) {
        ev.type = pt::InputType::PointerUp;
        ui.dispatch(ev);
    }
    state.counters["draw_calls"] = frames > 0 ? calls / frames : 0;
    // queue_free only marks the screen, and the next call destroys it. Both come before the
    // services are reset, so the screen's nodes go while the services they were made with are
    // still there.
    shown->queue_free();
    pt::Node::free_queued_nodes();
    services.reset();
    std::filesystem::remove_all(user);
}
BENCHMARK(BM_TorsoDragFrame)->ArgNames({"dragging"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
