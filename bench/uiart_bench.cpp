// Time and output size of the interface picture step on 8 threads, as the build runs it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tools/uiart/picture.hpp"

namespace fs = std::filesystem;

namespace {

void BM_UiartAll(benchmark::State& state) {
    const fs::path out = fs::temp_directory_path() / "pipatavi-uiart-bench";
    uiart::Fonts fonts;
    fonts.logo = UIART_LOGO_FONT;
    for (auto _ : state) {
        if (uiart::generate(out, fonts, 8) != 0) state.SkipWithError("uiart failed");
    }
    double bytes = 0, files = 0;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        bytes += static_cast<double>(e.file_size());
        ++files;
    }
    state.counters["output_MB"] = bytes / 1e6;
    state.counters["files"] = files;
    fs::remove_all(out);
}

}  // namespace

BENCHMARK(BM_UiartAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
