#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// Whether a piece matches the search text of the asset grid. A piece is known by the words of
// its art stem: the stem, its digits, their number, and the stem's tags from the packaged tag
// table, which is read once, at the first search.
class AssetTags {
public:
    static constexpr std::string_view TAGS_PATH = "data/asset_tags.json";

    // The data folder the table is read from; forgets any table read before, so the next search
    // reads it again. Without a data folder the table counts as missing.
    static void use_data_root(const std::filesystem::path& data_root);

    // Lower-case words of the piece; empty for an empty stem.
    static std::vector<std::string> tags_for(std::string_view prefix);
    // True when every blank-separated term of the trimmed, lower-cased query is contained in
    // one of the piece's words; an empty query matches every piece.
    static bool matches(std::string_view prefix, std::string_view query);
};

}  // namespace pt
