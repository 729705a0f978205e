// The slot store against plain file calls on the same bytes: the first start (200 slot files
// written atomically) and one slot load (read, parse, read chain).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/character_bench_support.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "game/character/game_manager.hpp"

namespace {

namespace fs = std::filesystem;

using pt::bench::Scratch;
using pt::bench::setup_for;

// The bytes of the 200 slot files a first start writes.
const std::vector<std::string>& first_start_files() {
    // Starting a manager over an empty user folder writes the slot files. They are read back once
    // per process, and the scratch folder is gone when the lambda returns, so only the bytes
    // remain.
    static const std::vector<std::string> files = [] {
        Scratch scratch;
        pt::GameManager manager(setup_for(scratch.path()));
        std::vector<std::string> out;
        // Slots count from 1 and the vector from 0, so slot 9 is at index 8.
        for (int slot = 1; slot <= pt::GameManager::MAX_CHARACTER_SLOTS; ++slot) {
            // An unreadable file still adds an empty entry, which keeps index and slot number in
            // step.
            out.push_back(pt::Files::read(manager.slot_path(slot)).value_or(""));
        }
        return out;
    }();
    return files;
}

// Writes straight to the final path, without a temporary file or a rename. A file that cannot be
// opened is skipped.
void write_plain(const fs::path& path, const std::string& bytes, bool flush_to_disk) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Hands the stdio buffer to the kernel first; fsync only covers what the kernel already holds,
    // so the order matters.
    std::fflush(file);
    if (flush_to_disk) ::fsync(::fileno(file));
    std::fclose(file);
}

std::string read_plain(const fs::path& path) {
    std::string out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return out;
    char buffer[65536];
    // A read of 0 bytes ends the loop. A file of 150,000 bytes arrives as 65,536, 65,536 and
    // 18,928, then 0.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        out.append(buffer, n);
    std::fclose(file);
    return out;
}

void BM_FirstStartWritesAllSlots(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the folder can be deleted while the timer is paused. A plain
        // local would be removed at the end of the round, after timing has resumed.
        auto scratch = std::make_unique<Scratch>();
        state.ResumeTiming();
        pt::GameManager manager(setup_for(scratch->path()));
        benchmark::DoNotOptimize(manager.slot_revision(200));
        state.PauseTiming();
        scratch.reset();
        state.ResumeTiming();
    }
    // Makes the rate read as files per second: 3 rounds of 200 slots count as 600 items.
    state.SetItemsProcessed(state.iterations() * pt::GameManager::MAX_CHARACTER_SLOTS);
}

// The same 200 files with fopen/fwrite/fclose; arg 1 adds an fsync per file, as the atomic
// write does.
void BM_PlainWriteOfTheSameFiles(benchmark::State& state) {
    // Fetched before the loop, so the manager start that may produce these bytes is not timed.
    const auto& files = first_start_files();
    const bool flush_to_disk = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scratch = std::make_unique<Scratch>();
        state.ResumeTiming();
        for (std::size_t i = 0; i < files.size(); ++i) {
            write_plain(scratch->path() / ("slot_" + std::to_string(i + 1) + ".json"), files[i],
                        flush_to_disk);
        }
        state.PauseTiming();
        scratch.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}

void BM_LoadSlotThroughTheReadChain(benchmark::State& state) {
    Scratch scratch;
    pt::GameManager manager(setup_for(scratch.path()));
    const fs::path path = manager.slot_path(9);
    // The raw file size, taken once, puts this benchmark's bytes per second on the same footing as
    // the plain read and the parse.
    const std::size_t bytes = pt::Files::read(path).value_or("").size();
    for (auto _ : state) {
        pt::Json& record = manager.load_slot(9);
        benchmark::DoNotOptimize(record.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_PlainReadOfTheSameFile(benchmark::State& state) {
    Scratch scratch;
    const fs::path path = scratch.path() / "slot_9.json";
    // Index 8 holds slot 9, the slot the read chain benchmark loads. No fsync is needed, since the
    // file only has to be readable by this process.
    write_plain(path, first_start_files()[8], false);
    for (auto _ : state) {
        std::string text = read_plain(path);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(first_start_files()[8].size()));
}

// Where a load's time goes: the parse alone, on bytes already in memory.
void BM_ParseOfTheSameBytes(benchmark::State& state) {
    // Again slot 9, so the parse time can be set against the whole load.
    const std::string& text = first_start_files()[8];
    for (auto _ : state) {
        std::optional<pt::Json> parsed = pt::parse_json(text);
        benchmark::DoNotOptimize(parsed->size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Benchmarks run in the order they are registered, so the report shows each slot store figure just
// before its plain counterpart.
BENCHMARK(BM_FirstStartWritesAllSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteOfTheSameFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSlotThroughTheReadChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainReadOfTheSameFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseOfTheSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
