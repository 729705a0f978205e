#pragma once

#include <string>
#include <vector>

#include "engine/platform/child_process.hpp"
#include "engine/platform/file_dialog.hpp"

namespace pt {

// The desktop's open dialog: `zenity --file-selection` when zenity is on $PATH, run without a
// shell and read back from its output. There is no save dialog on desktop: exports go
// straight into the export folder.
class ZenityFileDialog : public FileDialog {
public:
    bool offers(FileDialogMode mode) const override;
    bool show(const FileDialogOptions& options, Callback on_answer) override;
    void poll() override;
    // Blocks until every open dialog has answered (and its callback ran).
    void wait();

    // The arguments zenity gets for these options.
    static std::vector<std::string> arguments(const FileDialogOptions& options);
    // Zenity's exit code and output as an answer: 0 with a path is a choice, anything else
    // (1 is cancel) is none.
    static FileDialogAnswer parse_answer(int exit_code, const std::string& output);

private:
    struct Pending {
        ChildProcess child;
        Callback on_answer;
    };
    void _deliver(std::vector<Pending>& done);

    std::vector<Pending> _pending;
};

}  // namespace pt
