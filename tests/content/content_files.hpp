#pragma once

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pt::testing {

inline std::filesystem::path data_root() {
    const char* d = std::getenv("PIPATAVI_DATA_DIR");
    return d ? d : "data";
}

inline std::filesystem::path source_root() {
    const char* d = std::getenv("PIPATAVI_SOURCE_DIR");
    return d ? d : ".";
}

inline nlohmann::ordered_json read_json(const std::filesystem::path& p) {
    std::ifstream in(p);
    if (!in) return nullptr;
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

inline nlohmann::ordered_json data_json(const std::string& rel) {
    return read_json(data_root() / rel);
}

}  // namespace pt::testing
