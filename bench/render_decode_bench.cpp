// Decoding 600 small PNGs through the threaded loader: the worker pool against one thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/render/image_codec.hpp"
#include "engine/render/texture_loader.hpp"

namespace {

// The static is filled on the first call only, so the 600 files are written once per run of the
// program and shared by both thread counts.
const std::filesystem::path& folder() {
    static std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "pipatavi_decode_bench";
        std::filesystem::create_directories(d / "sprites");
        for (int i = 0; i < 600; ++i) {
            pt::Image img = pt::Image::blank(96, 128);
            // Each channel wraps modulo 256: at x = 95 in picture 599, red is 190 + 599 = 789,
            // stored as 21. Pictures whose numbers differ by 256 therefore hold the same pixels.
            // Columns 80 to 95 are fully transparent, the rest opaque.
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 96; ++x)
                    img.set_pixel(x, y, {std::uint8_t(x * 2 + i), std::uint8_t(y + i),
                                         std::uint8_t(i), std::uint8_t(x < 80 ? 255 : 0)});
            auto png = pt::encode_png(img);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before a loader can read it.
            std::ofstream(d / "sprites" / (std::to_string(i) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        }
        return d;
    }();
    return dir;
}

void decode_600(benchmark::State& state) {
    unsigned threads = unsigned(state.range(0));
    const auto& dir = folder();
    // Made before the timed loop, as is the folder, so starting the workers is not measured.
    pt::ThreadedTextureLoader loader(dir, threads);
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) loader.request("sprites/" + std::to_string(i) + ".png");
        loader.wait_idle();
        for (int i = 0; i < 600; ++i) {
            auto t = loader.fetch("sprites/" + std::to_string(i) + ".png");
            benchmark::DoNotOptimize(t);
        }
    }
    state.counters["threads"] = double(loader.thread_count());
    state.counters["images"] = 600;
}

// Real time is needed because the decoding happens on the loader's workers, and the default CPU
// time counts only the benchmark's own thread.
BENCHMARK(decode_600)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(int(std::max(1u, std::thread::hardware_concurrency() - 1)))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
