// Thumbnail fetches and the title screen's warm-up over the generated banks of the data folder
// ($PIPATAVI_DATA_DIR, else <build>/data beside this program's folder).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/assets_bench_support.hpp"
#include "game/assets/art_bank.hpp"
#include "game/assets/asset_cache.hpp"

namespace {

using pt::bench::data_root;

// Measures the cache from three sides: building it, fetching one thumbnail that is held or pushed
// out, and a complete warm-up. Each benchmark first calls have_banks, which marks the run as
// skipped when the bank file is absent, and returns at once on false. The hit and miss cases take
// their names from index_keys, which reads the bank on first use and so is called after that
// check.
bool have_banks(benchmark::State& state) {
    if (std::filesystem::exists(data_root() / pt::AssetCache::BANK_PATH)) return true;
    state.SkipWithError("no generated thumbs.bank in the data folder");
    return false;
}

// The index keys, read once for every benchmark.
const std::vector<std::string>& index_keys() {
    // The lambda returns the list by value, so it outlives the local bank, and references to
    // single keys stay valid for the whole run.
    static const std::vector<std::string> keys = [] {
        pt::ArtBank bank;
        bank.load(data_root() / pt::AssetCache::BANK_PATH);
        return bank.keys();
    }();
    return keys;
}

void BM_StartReadsIndexAndCropTable(benchmark::State& state) {
    if (!have_banks(state)) return;
    for (auto _ : state) {
        // Built inside the loop, so both construction and destruction count in the time.
        pt::AssetCache cache(data_root());
        benchmark::DoNotOptimize(cache.knows_any());
    }
    state.counters["index_entries"] = static_cast<double>(index_keys().size());
}
BENCHMARK(BM_StartReadsIndexAndCropTable)->Unit(benchmark::kMillisecond);

void BM_ThumbIndexOnly(benchmark::State& state) {
    if (!have_banks(state)) return;
    for (auto _ : state) {
        pt::ArtBank bank;
        benchmark::DoNotOptimize(bank.load(data_root() / pt::AssetCache::BANK_PATH));
    }
}
BENCHMARK(BM_ThumbIndexOnly)->Unit(benchmark::kMillisecond);

void BM_ThumbHit(benchmark::State& state) {
    if (!have_banks(state) || index_keys().empty()) return;
    pt::AssetCache cache(data_root());
    const std::string& key = index_keys().front();
    // This first fetch stays out of the timing, so the loop only asks for a key that was already
    // fetched.
    cache.thumb_texture(key);
    for (auto _ : state) benchmark::DoNotOptimize(cache.thumb_texture(key));
}
BENCHMARK(BM_ThumbHit);

void BM_ThumbMiss(benchmark::State& state) {
    if (!have_banks(state)) return;
    const std::vector<std::string>& keys = index_keys();
    // One key more than the capacity is enough. With room for 3 and keys A to D, fetching D pushes
    // out A, which is the next one asked for. With 3 keys, the second lap would hit every time.
    if (keys.size() <= pt::AssetCache::LRU_MAX) {
        state.SkipWithError("index too small to miss every time");
        return;
    }
    pt::AssetCache cache(data_root());
    // Walking the index in order with more keys than the cache holds misses on every fetch.
    std::size_t next = 0;
    std::int64_t decoded = 0;
    for (auto _ : state) {
        if (cache.thumb_texture(keys[next])) ++decoded;
        next = (next + 1) % keys.size();
    }
    state.counters["decoded"] = static_cast<double>(decoded);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThumbMiss)->Unit(benchmark::kMicrosecond);

// The title screen's protocol: warm_begin, then runs of 20 until a run gives 0.
void BM_WarmUp240(benchmark::State& state) {
    if (!have_banks(state)) return;
    std::int64_t loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round needs a cold cache; building it, and destroying it with its thumbnails below,
        // is kept out of the timing.
        auto cache = std::make_unique<pt::AssetCache>(data_root());
        state.ResumeTiming();
        cache->warm_begin();
        while (cache->warm_step(20) > 0) {
        }
        // Must be read before the reset; the counter reports the last round's number.
        loaded = static_cast<std::int64_t>(cache->thumb_cache().size());
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
    state.counters["thumbnails"] = static_cast<double>(loaded);
}
BENCHMARK(BM_WarmUp240)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
