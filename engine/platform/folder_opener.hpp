#pragma once

#include <filesystem>

namespace pt {

// Shows a folder in the system's file browser.
class FolderOpener {
public:
    virtual ~FolderOpener() = default;
    // False when there is no way to open it here; a browser that fails later is not reported.
    virtual bool open_folder(const std::filesystem::path& folder) = 0;
};

}  // namespace pt
