#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pt {

// The two folders the program reads and writes, decided once here.
//  - data folder (packaged, read-only): $PIPATAVI_DATA_DIR, else "<executable folder>/data".
//  - user folder (per player, writable): $PIPATAVI_USER_DIR, else the system's per-user data
//    folder for "PipaTavi" (on Linux ~/.local/share/PipaTavi/PipaTavi/). Created when missing.
//
// Stored paths (the form written into files) name their folder by a prefix:
//   "data:sprites/character/shirts/s0070"   a file of the data folder
//   "user:custom_assets/ca_1_2/asset"       a file of the user folder
// The part after the prefix is relative and must pass PathGuard.
enum class Folder { Data, User };

struct StoredPath {
    Folder folder;
    std::string relative;

    bool operator==(const StoredPath&) const = default;
};

class Paths {
public:
    static constexpr std::string_view DATA_PREFIX = "data:";
    static constexpr std::string_view USER_PREFIX = "user:";

    static std::filesystem::path data_root();
    static std::filesystem::path user_root();
    static std::filesystem::path root(Folder folder);

    // For tests and tools: use these folders from now on (an empty path goes back to the
    // environment / system choice). The user folder is created when missing.
    static void set_data_root(const std::filesystem::path& root);
    static void set_user_root(const std::filesystem::path& root);

    // Guarded real paths of a relative path inside a folder; nothing when it is unsafe.
    static std::optional<std::filesystem::path> data_file(std::string_view relative);
    static std::optional<std::filesystem::path> user_file(std::string_view relative);
    static std::optional<std::filesystem::path> file_in(Folder folder, std::string_view relative);

    // Stored forms. parse_stored gives nothing for a text without a known prefix or with an
    // unsafe relative part; resolve_stored turns a stored path into a guarded real path.
    static std::string make_stored(Folder folder, std::string_view relative);
    static std::optional<StoredPath> parse_stored(std::string_view stored);
    static std::optional<std::filesystem::path> resolve_stored(std::string_view stored);
    static bool is_user_stored(std::string_view stored);
};

}  // namespace pt
