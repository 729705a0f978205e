/*
 * Checks paths in two stages: is_safe_relative judges the text alone, then stays_under compares
 * real locations on disk. resolve runs both in that order, so unsafe text is never joined to the
 * root.
 */
#include "engine/resources/path_guard.hpp"

#include <system_error>

namespace pt {

namespace fs = std::filesystem;

bool PathGuard::is_safe_relative(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    size_t start = 0;
    // The <= lets a trailing slash show up as an empty last segment: for "a/" start becomes 2, the
    // size, and the text is refused.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7f || c == '\\' || c == ':') return false;
        }
        start = end + 1;
    }
    return true;
}

bool PathGuard::stays_under(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path real_root = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path real_path = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto r = real_root.begin();
    auto p = real_path.begin();
    for (; r != real_root.end(); ++r, ++p) {
        // A trailing separator shows up as an empty last element of the root.
        if (r->empty() && std::next(r) == real_root.end()) break;
        // Whole path elements are compared, not characters, so "/srv/database" does not count as
        // being under "/srv/data".
        if (p == real_path.end() || *r != *p) return false;
    }
    return true;
}

std::optional<fs::path> PathGuard::resolve(const fs::path& root, std::string_view relative) {
    if (root.empty() || !is_safe_relative(relative)) return std::nullopt;
    fs::path joined = root / fs::path(relative);
    if (!stays_under(root, joined)) return std::nullopt;
    // Returns the path as joined, with its links still in it, not the canonical form used for the
    // check.
    return joined;
}

}  // namespace pt
