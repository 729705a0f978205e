#pragma once

#include "engine/core/one_shot_timer.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "game/character/game_manager.hpp"
#include "tests/support/files.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace pt::testing {

// Every slot write is flushed to disk, and a start writes 200 of them; on a busy disk that is
// most of a test's time. A memory-backed temporary folder behaves the same for these tests.
inline const bool temp_folder_in_memory = [] {
    if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) {
        ::setenv("TMPDIR", "/dev/shm", 1);
        return true;
    }
    return false;
}();

// Ten small premade characters in table order; each has its own name and a few items.
inline Json fixture_premades() {
    static const char* const names[] = {"Ada", "Bo",  "Cleo",   "Dev",  "Eno",
                                        "Fay", "Gus", "Hollis", "Ines", "Jun"};
    Json table = Json::object();
    int n = 0;
    for (const char* name : names) {
        ++n;
        Json record = {
            {"profile_name", name},
            {"schema_version", 4.0},
            {"height_scale", 1.0},
            {"items",
             Json::array({
                 {{"unique_id", "Head_1"}, {"base_type", "Head"}, {"custom_z", 190.0}},
                 {{"unique_id", "Shirt_1"}, {"base_type", "Shirt"}, {"custom_z", 274.0 + n}},
             })},
            {"linked_groups", Json::array()},
        };
        table["Preset_" + std::string(name)] = record;
    }
    return table;
}

// Records compared by content: key order differs between a file (sorted) and memory.
inline nlohmann::json by_content(const Json& value) {
    return nlohmann::json::parse(value.dump());
}

// Packaged art exists for exactly the layer files of the default character's pieces.
inline bool default_character_art(std::string_view path) {
    static const std::set<std::string, std::less<>> files = [] {
        std::set<std::string, std::less<>> out;
        for (const Json& item : GameManager::INTERN_BASE["items"]) {
            std::string prefix = item.value("prefix", "");
            if (prefix.starts_with("data:")) prefix.erase(0, 5);
            for (const char* suffix :
                 {"_c1", "_c2", "_c3", "_c4", "_c5", "_c6", "_c7", "_c8", "_line"}) {
                out.insert(prefix + suffix + ".png");
            }
        }
        return out;
    }();
    if (path.starts_with("data:")) path.remove_prefix(5);
    return files.contains(path);
}

inline void write_text(const std::filesystem::path& path, std::string_view text) {
    ASSERT_TRUE(Files::write_atomic(path, text)) << path;
}

// A service over a temporary user folder and a data folder of its own, with the save debounce
// driven by hand.
class ServiceFixture {
public:
    TempDir user;
    TempDir data;
    ManualTimer* timer = nullptr;

    GameManagerSetup setup(Json premades = fixture_premades()) {
        GameManagerSetup s;
        s.data_root = data.path();
        s.user_root = user.path();
        s.premade_presets = std::move(premades);
        s.art_exists = default_character_art;
        s.make_timer = [this](double seconds, std::function<void()> on_timeout) {
            auto made = std::make_unique<ManualTimer>(seconds, std::move(on_timeout));
            timer = made.get();
            return made;
        };
        return s;
    }

    std::unique_ptr<GameManager> start(Json premades = fixture_premades()) {
        return std::make_unique<GameManager>(setup(std::move(premades)));
    }

    std::filesystem::path slot_file(int slot) const {
        return user.path() / GameManager::slot_file_name(slot);
    }

    Json slot_json(int slot) const {
        return parse_json(read_text(slot_file(slot))).value_or(Json("<unreadable>"));
    }

    // Writes the table's text as given: the order of its keys matters to the rules.
    void write_data_table(std::string_view name, std::string_view text) {
        Files::make_folders(data.path() / "data");
        write_text(data.path() / "data" / std::string(name), text);
    }

    // Every name in the user folder.
    std::vector<std::string> user_files() const {
        std::vector<std::string> names;
        for (const Files::Entry& entry : Files::list(user.path())) names.push_back(entry.name);
        return names;
    }
};

}  // namespace pt::testing
