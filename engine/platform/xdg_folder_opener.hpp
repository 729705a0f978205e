#pragma once

#include <vector>

#include "engine/platform/child_process.hpp"
#include "engine/platform/folder_opener.hpp"

namespace pt {

// Runs `xdg-open <folder>` found on $PATH, the folder as its one argument.
class XdgFolderOpener : public FolderOpener {
public:
    bool open_folder(const std::filesystem::path& folder) override;
    // Reaps openers that have ended; called by open_folder too.
    void poll();
    // Blocks until every opener started so far has ended.
    void wait();

private:
    std::vector<ChildProcess> _running;
};

}  // namespace pt
