#pragma once

#include "engine/resources/json.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/premade/premade_table.hpp"
#include "tests/support/temp_dir.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pt::testing {

inline std::filesystem::path packaged_data() {
    const char* dir = std::getenv("PIPATAVI_DATA_DIR");
    return dir ? dir : "data";
}

// The packaged table, read once for the whole program.
inline const PremadeTable& packaged_table() {
    static const PremadeTable table = PremadeTable::load(packaged_data());
    return table;
}

// Layer files of the packaged art, as the running game sees them.
inline AssetCache& packaged_art() {
    static AssetCache cache(packaged_data());
    return cache;
}

// The character service over the packaged data and table, with its own per-user folder.
class PremadeService {
public:
    TempDir user;

    std::unique_ptr<GameManager> start() {
        GameManagerSetup setup;
        setup.data_root = packaged_data();
        setup.user_root = user.path();
        setup.premade_presets = packaged_table().records();
        setup.art_exists = [](std::string_view path) { return packaged_art().art_exists(path); };
        return std::make_unique<GameManager>(std::move(setup));
    }
};

// The text the one writer gives: compares records with whole numbers and reals kept apart.
inline std::string text_of(const Json& value) {
    return write_json(value, JsonStyle::Tabs);
}

}  // namespace pt::testing
