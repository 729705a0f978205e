// Time and output size of the art generator, on 8 threads: the small mode the tests use and
// the full data folder the build makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "tools/artgen/generator.hpp"

namespace fs = std::filesystem;

namespace {

// Runs the generator with 8 jobs into one shared temporary folder, then adds up the bytes left
// there and deletes the folder. Both modes go through the same helper and differ only in the small
// flag and the iteration count. Content comes from $PIPATAVI_SOURCE_DIR, or from PT_SOURCE_DIR
// when that is unset.
fs::path content_dir() {
    const char* src = std::getenv("PIPATAVI_SOURCE_DIR");
    return fs::path(src ? src : PT_SOURCE_DIR) / "content";
}

double folder_bytes(const fs::path& root) {
    double total = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) total += static_cast<double>(e.file_size());
    }
    return total;
}

void generate(benchmark::State& state, bool small) {
    const fs::path out = fs::temp_directory_path() / "pipatavi-artgen-bench";
    artgen::Options opt;
    opt.content = content_dir();
    opt.out = out;
    opt.small = small;
    opt.jobs = 8;
    for (auto _ : state) {
        if (artgen::generate(opt) != 0) state.SkipWithError("artgen failed");
    }
    // Counted once, outside the timing. The folder is cleared only after the loop, so the second
    // and third small runs start with earlier output in place.
    state.counters["output_MB"] = folder_bytes(out) / 1e6;
    fs::remove_all(out);
}

void BM_ArtgenSmall(benchmark::State& state) {
    generate(state, true);
}
void BM_ArtgenFull(benchmark::State& state) {
    generate(state, false);
}

}  // namespace

BENCHMARK(BM_ArtgenSmall)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArtgenFull)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
