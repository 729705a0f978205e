/*
 * Passes text between Files and the JSON parser and writer; a failed read and a failed parse look
 * the same to callers.
 */
#include "engine/resources/json_file.hpp"

namespace pt {

std::optional<Json> read_json_file(const std::filesystem::path& path, size_t max_bytes) {
    const std::optional<std::string> text = Files::read(path, max_bytes);
    if (!text) return std::nullopt;
    return parse_json(*text);
}

bool write_json_file(const std::filesystem::path& path, const Json& value, JsonStyle style) {
    return Files::write_atomic(path, write_json(value, style));
}

}  // namespace pt
