// The collections of the character service: purging a deleted imported piece from every slot
// file, putting an outfit on a record, and loading a picked phone photo against the plain
// decoder on the same file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/character_bench_support.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "game/character/custom_assets.hpp"
#include "game/character/game_manager.hpp"

namespace {

namespace fs = std::filesystem;

using pt::bench::Scratch;
using pt::bench::setup_for;

const std::string PREFIX = pt::custom_asset_prefix("ca_1700000000_1");

pt::Json imported_item() {
    return {{"unique_id", "Cape_9"}, {"base_type", "Cape"}, {"prefix", PREFIX}};
}

// 200 slot files, of which `worn` wear the imported piece; each round puts it back first.
void BM_PurgeImportedPieceFromSlots(benchmark::State& state) {
    Scratch scratch;
    pt::GameManager manager(setup_for(scratch.path()));
    const int worn = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int slot = 2; slot < 2 + worn; ++slot) {
            pt::Json record = manager.peek_slot(slot);
            record["items"].push_back(imported_item());
            manager.save_slot_data(slot, record);
        }
        state.ResumeTiming();
        manager.purge_custom_asset_refs(PREFIX);
    }
}
BENCHMARK(BM_PurgeImportedPieceFromSlots)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

// The studio's apply of a whole outfit of the default character onto another default one.
void BM_ApplyOutfitToData(benchmark::State& state) {
    Scratch scratch;
    pt::GameManager manager(setup_for(scratch.path()));
    const pt::Json wearer = manager.generate_default_character();
    const pt::Json items = wearer["items"];
    pt::Json outfit = {{"part_types", {"Hair", "Clothing", "Face", "Accessories"}},
                       {"items", items},
                       {"limb_z", manager.limb_z_map(items)}};
    for (auto _ : state) {
        pt::Json data = wearer;
        manager.apply_outfit_to_data(data, outfit);
        benchmark::DoNotOptimize(data);
    }
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_ApplyOutfitToData)->Unit(benchmark::kMicrosecond);

// A 4032 x 3024 photo: the picked-file path against decoding the file straight.
void BM_LoadPickedPhoto(benchmark::State& state) {
    Scratch scratch;
    pt::GameManager manager(setup_for(scratch.path()));
    pt::Image photo = pt::Image::blank(4032, 3024);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); x += 7) {
            photo.set_pixel(x, y, {std::uint8_t(x), std::uint8_t(y), 90, 255});
        }
    }
    const std::vector<std::uint8_t> png = pt::encode_png(photo);
    const fs::path file = scratch.path() / "photo.png";
    pt::Files::write_atomic(file, std::string(png.begin(), png.end()));
    const bool picked = state.range(0) != 0;
    for (auto _ : state) {
        if (picked) {
            benchmark::DoNotOptimize(manager.load_picked_image(file.string()));
        } else {
            benchmark::DoNotOptimize(pt::decode_image_file(file));
        }
    }
    state.counters["file_MB"] = double(png.size()) / (1 << 20);
    state.SetLabel(picked ? "load_picked_image" : "decode_image_file");
}
BENCHMARK(BM_LoadPickedPhoto)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
