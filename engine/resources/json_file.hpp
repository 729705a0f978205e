#pragma once

#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"

#include <filesystem>
#include <optional>

namespace pt {

// A JSON document read from a file: nothing when the file is missing, unreadable, larger than
// `max_bytes` or not valid JSON.
std::optional<Json> read_json_file(const std::filesystem::path& path,
                                   size_t max_bytes = Files::DEFAULT_READ_CAP);

// Writes the document with the one writer, atomically; false when the write failed.
bool write_json_file(const std::filesystem::path& path, const Json& value,
                     JsonStyle style = JsonStyle::Compact);

}  // namespace pt
