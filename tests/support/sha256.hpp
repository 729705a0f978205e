#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pt::testing {

// The SHA-256 digest of some bytes or of a file's bytes, as 64 lower-case hexadecimal digits;
// "" for a file that cannot be read.
std::string sha256_hex(std::string_view bytes);
std::string sha256_file(const std::filesystem::path& file);

}  // namespace pt::testing
