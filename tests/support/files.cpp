/*
 * Reads whole files for tests through Files::read, turning a failed read into a fixed string.
 */
#include "tests/support/files.hpp"

#include "engine/resources/files.hpp"

namespace pt::testing {

std::string read_file(const std::filesystem::path& path) {
    return Files::read(path).value_or("");
}

std::string read_text(const std::filesystem::path& path) {
    return Files::read(path).value_or("<missing>");
}

}  // namespace pt::testing
