// The record rules on the default character: what every slot read and peek spends on
// migration, links, garment pieces, modesty and floors (file reading and parsing left out).

#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/garments.hpp"
#include "game/character/linked_items.hpp"
#include "game/character/modesty.hpp"
#include "game/character/record_migration.hpp"
#include "game/character/record_rules.hpp"

namespace {

// Art exists for every piece the default character names.
pt::RecordRuleHooks default_art_hooks() {
    // Static, so the art_exists lambda can use the set without capturing it, and the hooks stay
    // valid after this function returns.
    static const std::set<std::string> art = [] {
        std::set<std::string> files;
        for (const pt::Json& item : pt::GameManager::INTERN_BASE["items"]) {
            // Only this one file name per item is known: a prefix "P" gives "P_c1.png", and
            // art_exists answers false for other paths.
            files.insert(pt::get_string(item, "prefix") + "_c1.png");
        }
        return files;
    }();
    pt::RecordRuleHooks hooks;
    hooks.art_exists = [](const std::string& path) { return art.contains(path); };
    // An item for which item_custom_z gives no value counts as 0.
    hooks.effective_z = [](const pt::Json& item) { return pt::item_custom_z(item).value_or(0); };
    return hooks;
}

void BM_MigrationSteps(benchmark::State& state) {
    const pt::RecordRuleHooks hooks = default_art_hooks();
    for (auto _ : state) {
        // The steps change the record in place, so each round takes a fresh copy; a reused one
        // would already be migrated from the second round on. The copy is part of the measured
        // time.
        pt::Json record = pt::GameManager::INTERN_BASE;
        // All steps work on the same record, so each one sees what those before it left. Changing
        // the order can change the work that is timed.
        pt::RecordMigration::migrate_legacy_names(record);
        pt::RecordMigration::migrate_foot_accessory_split(record, hooks);
        pt::RecordMigration::normalise_foot_accessory_home(record);
        pt::RecordMigration::migrate_asset_numbers(record);
        pt::RecordMigration::dedupe_item_ids(record);
        pt::RecordMigration::normalise_flip_encoding(record);
        pt::RecordMigration::migrate_wing_split(record);
        pt::RecordMigration::migrate_armacc_split(record, hooks);
        pt::RecordMigration::migrate_thacc_split(record, hooks);
        pt::LinkedItems::validate_links(record);
        pt::RecordMigration::heal_pose_z(record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_MigrationSteps);

void BM_ModestyAndFloors(benchmark::State& state) {
    const pt::RecordRuleHooks hooks = default_art_hooks();
    for (auto _ : state) {
        pt::Json record = pt::GameManager::INTERN_BASE;
        pt::Modesty::ensure_censor_essentials(record, hooks);
        // Runs on the record as the modesty step left it, so the figure covers the two in
        // sequence.
        pt::Garments::enforce_garment_floors(record, hooks);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_ModestyAndFloors);

// The baseline for the two benchmarks above, which both include this copy. If one of them takes 50
// us and this takes 20, the rules themselves cost about 30.
void BM_CopyOnly(benchmark::State& state) {
    for (auto _ : state) {
        pt::Json record = pt::GameManager::INTERN_BASE;
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_CopyOnly);

}  // namespace

BENCHMARK_MAIN();
