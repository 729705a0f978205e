#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/image.hpp"

namespace pt {

// Lets string-keyed maps be searched with a string_view, without building a string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <typename T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

struct CanvasSize {
    int w = 0;
    int h = 0;
    bool operator==(const CanvasSize&) const = default;
};

// One packed art bank: an 8-byte little-endian index length L, the index (a JSON object from
// art path to entry) and the blobs after it. The index is read once; every blob read opens the
// file anew and keeps no handle.
class ArtBank {
public:
    struct Entry {
        std::optional<std::uint64_t> offset;  // "o", counted from base()
        std::optional<std::uint64_t> length;  // "l"
        RectI used;                           // "f", empty when absent or malformed
        CanvasSize canvas;                    // "c", (0, 0) when absent or malformed
    };

    enum class LoadResult { Loaded, Missing, Unreadable };

    // Reads the index of `file`. Missing: the file cannot be opened. Unreadable: shorter than
    // the length field, a length past the end of the file, or an index that is not a JSON
    // object. Nothing is allocated beyond what the file holds.
    LoadResult load(const std::filesystem::path& file);

    bool loaded() const { return _loaded; }
    std::uint64_t base() const { return _base; }
    const Entry* find(std::string_view path) const;
    bool holds(std::string_view path) const { return find(path) != nullptr; }
    // The index's keys in the order the index lists them.
    const std::vector<std::string>& keys() const { return _keys; }

    // The blob of an entry; nothing when the entry lacks "o" or "l" or the blob reaches past the
    // end of the file (as it is now), or the file cannot be read.
    std::optional<std::vector<std::uint8_t>> read_blob(const Entry& entry) const;

private:
    std::filesystem::path _file;
    bool _loaded = false;
    std::uint64_t _base = 0;
    StringMap<Entry> _entries;
    std::vector<std::string> _keys;
};

// Art paths are data-folder paths; a stored "data:" prefix names the same file.
std::string_view data_relative(std::string_view path);

}  // namespace pt
