#pragma once

// Shared by the character-service benchmarks: a scratch user folder and a service set-up over
// it with the packaged data folder of the build.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/character/game_manager.hpp"

namespace pt::bench {

// A fresh folder under the system temporary folder, removed at scope exit.
class Scratch {
public:
    Scratch() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "pipatavi-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline GameManagerSetup setup_for(const std::filesystem::path& user) {
    GameManagerSetup setup;
    setup.user_root = user;
    if (const char* data = std::getenv("PIPATAVI_DATA_DIR")) setup.data_root = data;
    return setup;
}

}  // namespace pt::bench
