/*
 * Hands back whichever folders the test has set; both start empty, which stands for a system that
 * names none.
 */
#pragma once

#include "engine/platform/system_folders.hpp"

namespace pt {

class FakeSystemFolders : public SystemFolders {
public:
    std::optional<std::filesystem::path> pictures() const override { return pictures_folder; }
    std::optional<std::filesystem::path> documents() const override { return documents_folder; }

    std::optional<std::filesystem::path> pictures_folder;
    std::optional<std::filesystem::path> documents_folder;
};

}  // namespace pt
