// Time and output size of the sound generator (four loops side by side, then sox), and the
// bytes the packaged typefaces add to the data folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "tools/soundgen/generate.hpp"

namespace fs = std::filesystem;

namespace {

double folder_bytes(const fs::path& root) {
    double total = 0;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_regular_file()) total += static_cast<double>(e.file_size());
    return total;
}

void BM_SoundgenFull(benchmark::State& state) {
    const fs::path out = fs::temp_directory_path() / "pipatavi-soundgen-bench";
    for (auto _ : state) {
        if (soundgen::generate(out, out / "work") != 0) state.SkipWithError("soundgen failed");
    }
    state.counters["sound_MB"] = folder_bytes(out / "sound") / 1e6;
    state.counters["work_MB"] = folder_bytes(out / "work") / 1e6;
    fs::remove_all(out);
    const char* data = std::getenv("PIPATAVI_DATA_DIR");
    state.counters["fonts_MB"] = folder_bytes(fs::path(data ? data : PT_DATA_DIR) / "Fonts") / 1e6;
}

}  // namespace

BENCHMARK(BM_SoundgenFull)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_MAIN();
