#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace pt {

// The one check for every path built from outside input (files, codes, the player).
// A safe relative path is non-empty, uses "/" only, and has no empty, "." or ".." segment, no
// leading "/", no backslash, no NUL or other control character and no ":" (drive letters and
// stored-path prefixes never reach the file system).
class PathGuard {
public:
    static bool is_safe_relative(std::string_view relative);

    // `root` / `relative` when `relative` is safe and the result stays under `root`, also after
    // following symbolic links for whatever part of the path exists; else nothing.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root,
                                                        std::string_view relative);

    // Whether `path` lies inside `root` (or is `root`) once both are made canonical; the parts
    // that do not exist yet are compared lexically.
    static bool stays_under(const std::filesystem::path& root, const std::filesystem::path& path);
};

}  // namespace pt
