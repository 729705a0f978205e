/*
 * Records each requested folder, even when available is false and the call reports failure.
 */
#pragma once

#include <vector>

#include "engine/platform/folder_opener.hpp"

namespace pt {

class FakeFolderOpener : public FolderOpener {
public:
    bool open_folder(const std::filesystem::path& folder) override {
        opened.push_back(folder);
        return available;
    }

    bool available = true;
    std::vector<std::filesystem::path> opened;
};

}  // namespace pt
