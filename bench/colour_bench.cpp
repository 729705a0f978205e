// The colour editors on the generated data and software GL: opening the colour editor on a
// card's piece, the frames of a picker drag on a full character against frames with the editor
// closed, one push to the recent colours (an atomic write of a full palette file), and arming
// the eyedropper at 1920 x 1080 (the frame's read-back and the loupe's first picture).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <optional>

#include "bench/assets_bench_support.hpp"
#include "bench/offscreen_gl.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/colour_picker.hpp"
#include "game/editors/editor_test_screen.hpp"
#include "game/editors/palette_store.hpp"
#include "game/editors/screen_still.hpp"
#include "game/shell/game_services.hpp"

namespace {

using pt::bench::data_root;

pt::bench::OffscreenGl& gl() {
    return pt::bench::offscreen_gl();
}

bool have_gl(benchmark::State& state) {
    if (gl().ok()) return true;
    state.SkipWithError("no GL context");
    return false;
}

void draw(pt::SceneTree& tree) {
    pt::bench::draw_frame(tree);
}

// The editors' test screen over the game's services in a temporary user folder, with the
// colour editor and a fake still the benchmark fills from the drawn frame.
struct EditorsScreen {
    std::filesystem::path user = std::filesystem::temp_directory_path() / "pt_colour_bench";
    pt::SceneTree tree;
    pt::UiInput ui{tree};
    pt::FakePlatform fake;
    pt::FakeScreenStill still;
    std::optional<pt::GameServices> services;
    pt::Node* shown = nullptr;
    pt::ColourMenu* menu = nullptr;

    EditorsScreen() {
        std::filesystem::create_directories(user);
        services.emplace(
            tree, fake.platform(), [this] { fake.update(); },
            pt::GameServices::Folders{data_root(), user});
        pt::register_editor_screens(services->screens(), &still);
        auto screen = services->screens().load_now(pt::EditorTestScreen::PATH);
        shown = tree.root()->add_child(screen->instantiate());
        for (int i = 0; i < 10; ++i) draw(tree);
        menu = dynamic_cast<pt::ColourMenu*>(tree.root()->find_child("ColourMenu"));
    }
    ~EditorsScreen() {
        shown->queue_free();
        pt::Node::free_queued_nodes();
        services.reset();
        std::filesystem::remove_all(user);
    }
    // Presses the colour button of the first card of `type`.
    void open_card(const char* type) {
        for (pt::Node* n : tree.nodes_in_group(pt::AssetBox::GROUP)) {
            auto* card = dynamic_cast<pt::AssetBox*>(n);
            if (!card || card->asset_type() != type) continue;
            dynamic_cast<pt::BaseButton*>(card->find_child("ColourButton"))->pressed.emit();
            return;
        }
    }
};

void BM_ColourMenuOpen(benchmark::State& state) {
    if (!have_gl(state)) return;
    EditorsScreen screen;
    for (auto _ : state) {
        screen.open_card("Shirt");
        draw(screen.tree);
        state.PauseTiming();
        dynamic_cast<pt::BaseButton*>(screen.menu->find_child("BackButton"))->pressed.emit();
        draw(screen.tree);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColourMenuOpen)->Unit(benchmark::kMillisecond);

// Frames while the picker's square is dragged on the shirt (arg 1), against frames of the
// same screen with the editor closed (arg 0).
void BM_PickerDragFrame(benchmark::State& state) {
    if (!have_gl(state)) return;
    EditorsScreen screen;
    const bool dragging = state.range(0) != 0;
    pt::InputEvent ev;
    ev.button = pt::PointerButton::Left;
    if (dragging) {
        screen.open_card("Shirt");
        draw(screen.tree);
        auto* picker =
            dynamic_cast<pt::ColourPicker*>(screen.menu->find_child("CustomPickerPanel"));
        const pt::RectF r = picker->square()->global_rect();
        ev.position = r.position + r.size * 0.25f;
        ev.type = pt::InputType::PointerDown;
        screen.ui.dispatch(ev);
    }
    float dx = 2;
    double calls = 0, frames = 0;
    for (auto _ : state) {
        if (dragging) {
            ev.type = pt::InputType::PointerMove;
            ev.button_held = true;
            ev.position.x += dx;
            ev.position.y += dx / 2;
            if (ev.position.x > 1500 || ev.position.x < 1220) dx = -dx;
            screen.ui.dispatch(ev);
        }
        draw(screen.tree);
        calls += double(gl().renderer->draw_calls_last_frame());
        ++frames;
    }
    if (dragging) {
        ev.type = pt::InputType::PointerUp;
        screen.ui.dispatch(ev);
    }
    state.counters["draw_calls"] = frames > 0 ? calls / frames : 0;
}
BENCHMARK(BM_PickerDragFrame)
    ->ArgNames({"dragging"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// One recent colour pushed into a full palette file: 210 saved colours, 18 recents and five
// palettes of 180 cells, written whole and atomically.
void BM_RecentPush(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "pt_colour_bench_file";
    std::filesystem::create_directories(dir);
    pt::PaletteStore store(dir / pt::PALETTE_FILE_NAME);
    store.load();
    for (int page = 0; page < pt::MAX_PAGES; ++page) {
        for (int i = 0; i < pt::PICKER_SLOTS_PER_PAGE; ++i) {
            store.save_colour(pt::Color(float(i) / 42.0f, float(page) / 5.0f, 0.5f), page);
        }
    }
    std::vector<pt::ColourCell> cells(pt::PALETTE_CELLS, pt::Color(0.2f, 0.4f, 0.6f));
    for (const char* name : {"one", "two", "three", "four", "five"})
        store.store_palette(name, cells);
    int n = 0;
    for (auto _ : state) {
        store.push_recent(pt::Color(float(n % 255) / 255.0f, 0.3f, 0.7f));
        ++n;
    }
    state.counters["file_bytes"] = double(std::filesystem::file_size(dir / pt::PALETTE_FILE_NAME));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RecentPush)->Unit(benchmark::kMicrosecond);

// Arming the eyedropper: the drawn 1920 x 1080 frame read back as the still, then the loupe's
// first picture from it.
void BM_ArmEyedropper(benchmark::State& state) {
    if (!have_gl(state)) return;
    EditorsScreen screen;
    screen.open_card("Shirt");
    draw(screen.tree);
    for (auto _ : state) {
        screen.menu->_on_colourdrop_toggled(true);
        screen.still.picture = gl().renderer->read_window(1920, 1080);
        screen.still.finish_frame();
        benchmark::DoNotOptimize(screen.menu->is_eyedropping);
        state.PauseTiming();
        screen.menu->_on_colourdrop_toggled(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArmEyedropper)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
