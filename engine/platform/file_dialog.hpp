#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

enum class FileDialogMode { open_file, save_file };

// One entry of a dialog's filter list, written by callers as "patterns ; description", for
// example "*.png ; PNG Images" or "*.png, *.jpg ; Pictures".
struct FileFilter {
    std::vector<std::string> patterns;
    std::string description;

    static FileFilter parse(std::string_view text);
};

struct FileDialogOptions {
    FileDialogMode mode = FileDialogMode::open_file;
    std::string title;
    std::filesystem::path start_folder;  // empty: the dialog's own choice
    std::string file_name;               // suggested name (save mode)
    bool show_hidden = false;
    std::vector<std::string> filters;  // "*.png ; PNG Images"
};

struct FileDialogAnswer {
    bool chosen = false;  // false when the player cancelled or the dialog failed
    std::vector<std::string> paths;
};

// The system's own file dialogs. They answer later, on the main loop, through poll().
class FileDialog {
public:
    using Callback = std::function<void(const FileDialogAnswer&)>;

    virtual ~FileDialog() = default;
    // Whether this machine has a dialog of that mode at all.
    virtual bool offers(FileDialogMode mode) const = 0;
    // Shows a dialog; false (and no answer ever) when there is no such dialog here. Otherwise
    // the callback gets exactly one answer, also when the player cancels.
    virtual bool show(const FileDialogOptions& options, Callback on_answer) = 0;
    // Once a frame: hands finished answers to their callbacks.
    virtual void poll() {}
};

}  // namespace pt
