/*
 * Runs the character service on the packaged game data while its saves go to a temporary folder.
 * The premade table and the art cache are created once per test process and shared, whereas the
 * clock, random source, user folder and service are new for each test. SetUp checks the packaged
 * data before it calls start, and start reuses the same user folder, so a later start finds the
 * files an earlier one left.
 */
#pragma once

#include "engine/resources/json.hpp"
#include "engine/resources/json_file.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/resources/time_source.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/service_fixture.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace pt::testing {

inline std::filesystem::path packaged_data_root() {
    const char* dir = std::getenv("PIPATAVI_DATA_DIR");
    // Without the variable, the folder is relative to the working directory of the test run.
    return dir != nullptr ? dir : "data";
}

// The packaged premade table, read as the game reads it.
inline const Json& packaged_premades() {
    static const Json table =
        read_json_file(packaged_data_root() / "data" / "premade_characters.json")
            .value_or(Json::object());
    return table;
}

inline AssetCache& packaged_art_cache() {
    static AssetCache cache(packaged_data_root());
    return cache;
}

// The character service over the packaged data folder and premade table, a temporary user
// folder, a fixed clock and seed; skipped when the build has made no data folder.
class PackagedService : public ::testing::Test {
protected:
    FakeTimeSource clock{1'700'000'000, 5'000};
    ScopedTimeSource clock_scope{clock};
    SeededRandom random{11};
    ScopedRandomSource random_scope{random};
    TempDir user;
    // Declared last so that it is destroyed first, while the folder, random source and clock still
    // exist.
    std::unique_ptr<GameManager> gm;

    void SetUp() override {
        if (!std::filesystem::exists(packaged_data_root() / "data" / "render_order.json") ||
            packaged_premades().empty()) {
            // The skip leaves gm null; GoogleTest then does not run the test body.
            GTEST_SKIP() << "no packaged data folder";
        }
        gm = start();
    }

    std::unique_ptr<GameManager> start() {
        GameManagerSetup setup;
        setup.data_root = packaged_data_root();
        setup.user_root = user.path();
        setup.premade_presets = packaged_premades();
        setup.art_exists = [](std::string_view path) {
            return packaged_art_cache().art_exists(path);
        };
        return std::make_unique<GameManager>(std::move(setup));
    }

    std::filesystem::path user_file(std::string_view name) const {
        return user.path() / std::string(name);
    }
    Json slot_json(int slot) const {
        return parse_json(read_text(user_file(GameManager::slot_file_name(slot))))
            .value_or(Json("<unreadable>"));
    }
};

}  // namespace pt::testing
