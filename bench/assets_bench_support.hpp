#pragma once

// Shared by the asset benchmarks: where the generated data folder is.

#include <cstdlib>
#include <filesystem>

namespace pt::bench {

// $PIPATAVI_DATA_DIR, else <build>/data beside this program's folder.
inline std::filesystem::path data_root() {
    if (const char* env = std::getenv("PIPATAVI_DATA_DIR")) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "data";
}

}  // namespace pt::bench
