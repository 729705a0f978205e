// Speed of the JSON kit and atomic writes on documents the size of a character record.
#include "engine/resources/deflate.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// About fifty worn pieces of twenty-odd keys each, like a dressed character.
pt::Json record() {
    // The record is the same on every call, so writing and parsing are measured on the same text.
    // Each item ends up with 20 keys: three names, nine colours and eight placement values.
    pt::Json items = pt::Json::array();
    for (int i = 0; i < 50; ++i) {
        pt::Json item;
        item["unique_id"] = "Shirt_" + std::to_string(i + 1);
        item["base_type"] = "Shirt";
        // Starting from 10 keeps the number at two digits, so the prefixes run from s0010 to s0059
        // and have equal length.
        item["prefix"] = "data:sprites/character/shirts/s00" + std::to_string(10 + i);
        for (int c = 1; c <= 8; ++c) item["c" + std::to_string(c)] = "fef3e9ff";
        item["c_line"] = "000000ff";
        // Grows to about 604.94 for the last item. Long fractions such as these make the writer
        // and the parser handle many digits per number, unlike the plain 1.0 and 0.0 below.
        item["pos_x"] = 12.345678901234 * i;
        item["pos_y"] = -0.00000143051147;
        item["rot"] = 4.99999952316284;
        item["scale_x"] = 1.0;
        item["scale_y"] = -1.0;
        item["skew"] = 0.0;
        item["flip_h"] = false;
        item["custom_z"] = 190 + i;
        // Moving spares a copy of the item's keys; `item` is declared anew each round, so the
        // moved-from value is never read.
        items.push_back(std::move(item));
    }
    pt::Json doc;
    doc["name"] = "Tavi";
    doc["schema_version"] = 4;
    doc["rev"] = 17;
    doc["items"] = std::move(items);
    return doc;
}

void BM_WriteRecordTabs(benchmark::State& state) {
    const pt::Json doc = record();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = pt::write_json(doc, pt::JsonStyle::Tabs);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    // Every pass yields the same length, so the last size times the iterations is the total
    // written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["doc_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteRecordTabs);

void BM_ParseRecord(benchmark::State& state) {
    const std::string text = pt::write_json(record(), pt::JsonStyle::Tabs);
    for (auto _ : state) {
        auto doc = pt::parse_json(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseRecord);

// The time covers packing and unpacking together, while building the text stays outside the loop.
void BM_CodeRoundTrip(benchmark::State& state) {
    const std::string text = pt::write_json(record());
    for (auto _ : state) {
        const std::string packed = pt::deflate_zlib(text);
        // The framing has to match the zlib wrapper that `deflate_zlib` puts around the data.
        auto back = pt::inflate_bytes(packed, pt::DeflateFraming::Zlib, 4'000'000);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_CodeRoundTrip);

// One slot save: the whole record written to a temporary file, synced and renamed.
void BM_AtomicWriteRecord(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "pipatavi-bench-write";
    std::filesystem::create_directories(folder);
    const std::string text = pt::write_json(record(), pt::JsonStyle::Tabs);
    for (auto _ : state) {
        // The target name stays the same, so from the second successful write on, each one
        // replaces an existing file, as saving over a used slot does.
        benchmark::DoNotOptimize(pt::Files::write_atomic(folder / "slot_1.json", text));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AtomicWriteRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
