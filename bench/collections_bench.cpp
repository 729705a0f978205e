// The image import's costs, each beside its baseline so the figures read as ratios:
//
// 1. A 4032 x 3024 PNG through the workbench's pick (the outside-picture reader at 1500 px,
//    the size limit and whitening) against decoding the same file alone.
// 2. Saving a piece of nine 1500 x 1125 layers (nine PNG encodes and the collection file)
//    against encoding one such layer.
// 3. Opening and closing the saved-item popup, against one plain frame of the same tree.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/character_bench_support.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/untrusted_image.hpp"
#include "engine/resources/files.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/import_pictures.hpp"
#include "game/collections/import_workbench.hpp"
#include "game/collections/imported_pieces.hpp"
#include "game/collections/saved_popup.hpp"
#include "tests/support/pictures/picture_files.hpp"

namespace {

struct PickBench {
    pt::bench::Scratch scratch;
    pt::GameManager manager{pt::bench::setup_for(scratch.path())};
    std::filesystem::path file = scratch.path() / "photo.png";

    PickBench() { pt::save_png(pt::testing::photo_like(4032, 3024), file); }
};

// 0: the workbench's pick; 1: decoding the file alone (the outside-picture reader, full size);
// 2: the limit alone and 3: the whitening alone, on the decoded picture.
void BM_PickFourThousandPixelPng(benchmark::State& state) {
    PickBench bench;
    const pt::Image decoded = pt::decode_untrusted_image_file(bench.file).image;
    const pt::Image limited = pt::limit_to_edge(decoded);
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                benchmark::DoNotOptimize(
                    pt::read_import_picture(bench.manager, bench.file.string()));
                break;
            case 1:
                benchmark::DoNotOptimize(pt::decode_untrusted_image_file(bench.file).image);
                break;
            case 2:
                benchmark::DoNotOptimize(pt::limit_to_edge(decoded));
                break;
            default:
                benchmark::DoNotOptimize(pt::whiten_image(limited));
        }
    }
    static const char* labels[] = {"pick: read, limit to 1500, whiten", "decode alone, full size",
                                   "limit alone (Lanczos)", "whitening alone, 1500 px"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_PickFourThousandPixelPng)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// 0: a nine-layer save, its folder removed after each; 1: one layer's PNG encode.
void BM_NineLayerSave(benchmark::State& state) {
    PickBench bench;
    pt::ImportWorkbench workbench;
    const pt::Image layer =
        pt::whiten_image(pt::limit_to_edge(pt::testing::photo_like(2000, 1500)));
    for (std::string_view name : pt::IMPORT_LAYERS) workbench.set_picture(name, "layer.png", layer);
    const pt::ImportSaveChoice choice{"Bench", "Upper", "Shirt"};
    for (auto _ : state) {
        if (state.range(0) == 0) {
            const pt::ImportSaveResult r = pt::save_imported_piece(bench.manager, workbench, choice,
                                                                   pt::Transform2D::identity());
            if (r.status != pt::ImportSaveResult::Status::saved) {
                state.SkipWithError("the save failed");
                return;
            }
            state.PauseTiming();
            pt::Files::remove_tree(r.folder);
            bench.manager.custom_assets.erase(r.index);
            state.ResumeTiming();
        } else {
            benchmark::DoNotOptimize(pt::encode_png(layer));
        }
    }
    state.SetLabel(state.range(0) == 0 ? "nine layers and the record" : "one layer's encode");
}
BENCHMARK(BM_NineLayerSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 0: open, one frame, close, one frame; 1: two plain frames of the same tree.
void BM_SavedPopupOpen(benchmark::State& state) {
    pt::SceneTree tree;
    pt::SavedPopup* popup = tree.root()->add(pt::SavedPopup::create());
    tree.step(1.0 / 60);
    pt::SavedItemInfo info;
    info.title = "CUSTOM ASSET";
    info.name = "Coat";
    info.kind = "Imported  -  Upper / Shirt";
    info.created = 1700000000;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            popup->open(info);
            tree.step(1.0 / 60);
            popup->close();
        } else {
            tree.step(1.0 / 60);
        }
        tree.step(1.0 / 60);
    }
    state.SetLabel(state.range(0) == 0 ? "open and close" : "plain frames");
}
BENCHMARK(BM_SavedPopupOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
