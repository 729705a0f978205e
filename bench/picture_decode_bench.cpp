// Picture decoding, packaged and from outside.
//
// 1. 600 packaged layer pictures of the built data folder decoded on a worker pool, by the
//    packaged path (decode_image) and by the outside-picture path (decode_untrusted_image), so
//    the two can be compared before choosing the packaged path's decoder.
// 2. A 12-megapixel photo through the import path (load_picked_image for the workbench's
//    1500 px) against a plain full decode: time, and the peak of heap bytes held during one
//    decode ("peak_MB", counted by the test allocator meter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "bench/character_bench_support.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/untrusted_image.hpp"
#include "game/character/game_manager.hpp"
#include "tests/support/pictures/alloc_meter.hpp"
#include "tests/support/pictures/alloc_meter.inc"
#include "tests/support/pictures/picture_files.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path data_folder() {
    if (const char* dir = std::getenv("PIPATAVI_DATA_DIR")) return dir;
    return std::filesystem::current_path() / "data";
}

Bytes read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The first 600 layer pictures under sprites/, in name order, read into memory once.
const std::vector<Bytes>& packaged_layers() {
    static const std::vector<Bytes> layers = [] {
        std::vector<std::filesystem::path> files;
        const std::filesystem::path root = data_folder() / "sprites";
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file() && it->path().extension() == ".png")
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        files.resize(std::min<std::size_t>(files.size(), 600));
        std::vector<Bytes> out;
        for (const auto& f : files) out.push_back(read_all(f));
        return out;
    }();
    return layers;
}

void BM_PackagedLayersOnThePool(benchmark::State& state) {
    const bool outside = state.range(0) != 0;
    const std::vector<Bytes>& layers = packaged_layers();
    if (layers.empty()) {
        state.SkipWithError("no packaged layer pictures: build the data folder first");
        return;
    }
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency() - 1);
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> failed{0};
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back([&] {
                for (std::size_t i; (i = next.fetch_add(1)) < layers.size();) {
                    const pt::DecodeResult r = outside ? pt::decode_untrusted_image(layers[i])
                                                       : pt::decode_image(layers[i]);
                    if (!r.ok()) failed.fetch_add(1);
                }
            });
        }
        for (std::thread& t : pool) t.join();
        if (failed.load() != 0) state.SkipWithError("a packaged picture did not decode");
    }
    state.SetLabel(outside ? "decode_untrusted_image (libpng)" : "decode_image (packaged path)");
    state.counters["pictures"] = double(layers.size());
    state.counters["threads"] = double(threads);
}
BENCHMARK(BM_PackagedLayersOnThePool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PhotoBench {
    pt::bench::Scratch scratch;
    pt::GameManager manager{pt::bench::setup_for(scratch.path())};
    std::filesystem::path file = scratch.path() / "IMG_0001.jpg";
    Bytes bytes;

    PhotoBench() {
        bytes = pt::testing::encode_jpeg(pt::testing::photo_like(4000, 3000), {.quality = 85});
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// 0: load_picked_image for 1500 px; 1: the outside path at full size; 2: decode_image whole.
void BM_TwelveMegapixelPhoto(benchmark::State& state) {
    PhotoBench bench;
    const auto decode = [&] {
        switch (state.range(0)) {
            case 0:
                return bench.manager.load_picked_image(bench.file.string(), 1500)
                    .value_or(pt::Image());
            case 1:
                return pt::decode_untrusted_image_file(bench.file).image;
            default:
                return pt::decode_image_file(bench.file).image;
        }
    };
    pt::testing::alloc_meter_start();
    const pt::Image once = decode();
    const pt::testing::AllocReport report = pt::testing::alloc_meter_stop();
    for (auto _ : state) benchmark::DoNotOptimize(decode());
    static const char* labels[] = {"load_picked_image, 1500 px", "decode_untrusted_image, full",
                                   "decode_image, full"};
    state.SetLabel(labels[state.range(0)]);
    state.counters["peak_MB"] = double(report.peak) / (1 << 20);
    state.counters["width"] = once.width();
    state.counters["file_MB"] = double(bench.bytes.size()) / (1 << 20);
}
BENCHMARK(BM_TwelveMegapixelPhoto)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
