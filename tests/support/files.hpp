#pragma once

#include <filesystem>
#include <string>

namespace pt::testing {

// The file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// The file's bytes for comparing contents: "<missing>" when it cannot be read, so a lost file
// never compares equal to an empty one.
std::string read_text(const std::filesystem::path& path);

}  // namespace pt::testing
