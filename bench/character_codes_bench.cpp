// Character codes: export and import of the largest premade character, against the raw
// Base64, zlib and JSON steps on the same bytes.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/character_bench_support.hpp"
#include "engine/resources/base64.hpp"
#include "engine/resources/deflate.hpp"
#include "engine/resources/json.hpp"
#include "game/character/character_code.hpp"
#include "game/character/game_manager.hpp"
#include "game/premade/premade_table.hpp"

namespace {

using pt::bench::Scratch;
using pt::bench::setup_for;

// The premade record with the most items, as a stored record.
pt::Json largest_premade(pt::GameManager& manager) {
    pt::Json best = pt::Json::object();
    for (auto it = manager.premade_presets.begin(); it != manager.premade_presets.end(); ++it) {
        pt::Json record = manager.preset_as_save(it.key());
        if (record.value("items", pt::Json::array()).size() >
            best.value("items", pt::Json::array()).size()) {
            best = std::move(record);
        }
    }
    return best;
}

struct CodeBench {
    Scratch scratch;
    pt::GameManager manager;
    pt::Json record;
    std::string code;
    std::string payload_text;

    CodeBench() : manager(make_setup(scratch)) {
        manager.load_slot(1);
        record = largest_premade(manager);
        manager.current_character_data = record;
        code = manager.export_character_code();
        payload_text = pt::write_json(
            pt::CharacterCode::payload(pt::GameManager::strip_custom_for_export(record),
                                       pt::GameManager::_share_defaults_by_uid()));
    }

    static pt::GameManagerSetup make_setup(const Scratch& scratch) {
        pt::GameManagerSetup setup = setup_for(scratch.path());
        setup.premade_presets = pt::PremadeTable::load(setup.data_root).records();
        return setup;
    }
};

void BM_ExportLargestPremade(benchmark::State& state) {
    CodeBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.manager.export_character_code());
    state.counters["items"] = double(bench.record["items"].size());
    state.counters["code_bytes"] = double(bench.code.size());
}
BENCHMARK(BM_ExportLargestPremade)->Unit(benchmark::kMicrosecond);

// The export's raw steps on the same payload text: zlib and URL-safe Base64.
void BM_RawDeflateAndBase64(benchmark::State& state) {
    CodeBench bench;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pt::base64url_encode(pt::deflate_zlib(bench.payload_text)));
    }
    state.counters["payload_bytes"] = double(bench.payload_text.size());
}
BENCHMARK(BM_RawDeflateAndBase64)->Unit(benchmark::kMicrosecond);

// The whole import: decode, field repairs, read chain and the slot write.
void BM_ImportLargestPremade(benchmark::State& state) {
    CodeBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.manager.import_character_code(bench.code));
}
BENCHMARK(BM_ImportLargestPremade)->Unit(benchmark::kMicrosecond);

// The whole import of a code of n rows that all name one item, as a pasted code may: the
// import renumbers them and repairs a record of n items. Time per row should stay flat.
void BM_ImportRepeatedRows(benchmark::State& state) {
    CodeBench bench;
    std::string rows;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        rows += (i ? "," : "") + std::string(R"({"u":"Ear_1"})");
    const std::string code = std::string(pt::SHARE_PREFIX) +
                             pt::base64url_encode(pt::deflate_zlib(R"({"i":[)" + rows + "]}"));
    for (auto _ : state) benchmark::DoNotOptimize(bench.manager.import_character_code(code));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportRepeatedRows)
    ->RangeMultiplier(2)
    ->Range(125, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The import's raw steps on the same code: Base64, inflate with the cap, JSON parse.
void BM_RawBase64InflateParse(benchmark::State& state) {
    CodeBench bench;
    const std::string body = bench.code.substr(pt::SHARE_PREFIX.size());
    for (auto _ : state) {
        std::optional<std::string> bytes = pt::base64url_decode(body);
        std::optional<std::string> text =
            pt::inflate_bytes(bytes.value_or(""), pt::DeflateFraming::Zlib, pt::SHARE_INFLATE_CAP);
        benchmark::DoNotOptimize(pt::parse_json(text.value_or("")));
    }
}
BENCHMARK(BM_RawBase64InflateParse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
