// Loading the catalogue with its record files, and a box list copy, over the generated data
// folder ($PIPATAVI_DATA_DIR, else <build>/data beside this program's folder).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/assets_bench_support.hpp"
#include "game/assets/global_inventory.hpp"

namespace {

using pt::bench::data_root;

bool have_records(benchmark::State& state) {
    if (std::filesystem::exists(data_root() / "data/Belts/belt_0001.json")) return true;
    state.SkipWithError("no generated piece records in the data folder");
    return false;
}

void BM_CatalogueLoad(benchmark::State& state) {
    if (!have_records(state)) return;
    pt::GlobalInventory inventory;
    for (auto _ : state) benchmark::DoNotOptimize(inventory.load(data_root()));
    state.counters["records"] = static_cast<double>(inventory.record_count());
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

// The largest list, copied as a new box does.
void BM_BoxListCopy(benchmark::State& state) {
    if (!have_records(state)) return;
    pt::GlobalInventory inventory;
    inventory.load(data_root());
    for (auto _ : state) benchmark::DoNotOptimize(inventory.box_list("Head Accessory"));
}
BENCHMARK(BM_BoxListCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
