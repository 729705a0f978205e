#pragma once

#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace pt {

// One per-user collection document ("wardrobe.json", "custom_assets.json", ...): read once at
// start, rewritten whole and atomically after every change. A file that exists but cannot be
// used is never silently replaced: the first save after such a read keeps it as
// "<name>.bad" (with a warning) before writing.
class CollectionFile {
public:
    enum class Shape { List, Object };

    // `style` is how save() writes: tab-indented, or compact for files kept small.
    // A file larger than `max_bytes` counts as unreadable.
    CollectionFile(std::filesystem::path path, Shape shape, JsonStyle style = JsonStyle::Tabs,
                   std::size_t max_bytes = Files::DEFAULT_READ_CAP);

    // The document, or an empty one of the file's shape when the file is missing, unreadable,
    // not JSON or of the other shape. Writes nothing.
    Json read();
    // Writes the whole document. False when nothing was written (the old file stays).
    bool save(const Json& value);

    const std::filesystem::path& path() const { return _path; }
    // Whether the last read found a file that the next save keeps aside first.
    bool keeps_aside() const { return _keep_aside; }

private:
    bool _set_aside();

    std::filesystem::path _path;
    Shape _shape;
    JsonStyle _style;
    std::size_t _max_bytes;
    bool _keep_aside = false;
};

// A collection id: "<tag>_<unix seconds>_<random below 100000>", from the installed time and
// random sources.
std::string new_collection_id(std::string_view tag);
// Whether `id` has exactly that form: the tag, "_", digits, "_", digits.
bool is_collection_id(std::string_view id, std::string_view tag);

}  // namespace pt
