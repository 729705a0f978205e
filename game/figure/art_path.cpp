/*
 * Limits stored art paths to the one art root belonging to their folder.
 */
#include "game/figure/art_path.hpp"

namespace pt {

std::optional<StoredPath> art_location(std::string_view stored_path) {
    std::optional<StoredPath> parsed = Paths::parse_stored(stored_path);
    if (!parsed) return std::nullopt;
    // Both folder prefixes, "data:" and "user:", are five characters, and the parsed relative path
    // is compared without them.
    const std::string_view root =
        parsed->folder == Folder::Data ? PACKAGED_ART_DIR.substr(5) : CUSTOM_ASSETS_DIR.substr(5);
    if (!std::string_view(parsed->relative).starts_with(root)) return std::nullopt;
    return parsed;
}

bool is_custom_asset_prefix(std::string_view prefix) {
    return prefix.starts_with(CUSTOM_ASSETS_DIR);
}

}  // namespace pt
