#pragma once

#include <filesystem>
#include <optional>

namespace pt {

// The system's own folders for the player's pictures and documents; none when the system
// names none.
class SystemFolders {
public:
    virtual ~SystemFolders() = default;
    virtual std::optional<std::filesystem::path> pictures() const = 0;
    virtual std::optional<std::filesystem::path> documents() const = 0;
};

}  // namespace pt
