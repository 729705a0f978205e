#pragma once

#include "game/studio/stage_entry.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// The player's stage pictures: one folder per kind in the per-user folder, files named
// "import_<n>.png". The folders are the store; there is no index file.
class StageImports {
public:
    struct Kind {
        const char* key;
        const char* folder;
        const char* entry_type;
        const char* label;
        const char* hint;
    };
    static constexpr std::array<Kind, 3> KINDS = {
        Kind{"bg", "stage_bgs", "single", "Background", "Sits behind everything"},
        Kind{"fg", "stage_fgs", "fg", "Foreground", "Draws over the characters"},
        Kind{"prop", "stage_props", "prop", "Prop", "A piece to place on the stage"}};

    static const Kind* kind(std::string_view key);
    // The kind whose folder a stored per-user path names directly ("user:stage_bgs/x.png"),
    // or nothing: only files directly in one of the three folders count as stage pictures.
    static const Kind* kind_of_path(std::string_view stored);

    // The number of "import_<n>.png"; 0 for a middle part that is not a plain number, and the
    // largest value for one too long to hold. Nothing for other names.
    static std::optional<std::uint64_t> import_number(std::string_view file_name);
    // The next file name after these names: one above the highest number, "import_0.png"
    // with none.
    static std::string next_name(const std::vector<std::string>& file_names);

    // The ".png" files of a folder in name order; nothing when it cannot be opened.
    static std::vector<std::string> png_files(const std::filesystem::path& folder);
    // An entry for a stored picture of this kind.
    static StageEntry entry_for(const Kind& kind, const std::string& file_name, std::int64_t when);
    // The file's modification time in Unix seconds; 0 when it cannot be read.
    static std::int64_t modified_seconds(const std::filesystem::path& file);

    // The Import tab's list: every imported picture by time, then by id where times are equal.
    static std::vector<const StageEntry*> tab_order(const std::vector<const StageEntry*>& all);
    // Pages of the Import tab: enough for every picture, and at least `min_pages`.
    static int tab_pages(std::size_t imports, int cells, int min_pages);
};

}  // namespace pt
