#pragma once

// The game's own dialog for opening one file, for machines with neither a photo picker nor a
// system dialog: a path field (typing a path and Enter opens it), the folder's subfolders and
// the files that pass the filters, Up, Open and Cancel. It reaches the whole file system and
// reads folder listings only; what the chosen file holds is the caller's to check.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"

namespace pt {

class LineEdit;

// One entry of a folder as the dialog lists it.
struct FolderEntry {
    std::string name;
    bool folder = false;
    bool operator==(const FolderEntry&) const = default;
};

// The folder's subfolders, then its files whose name matches one of `patterns` ("*.png",
// matched without regard to case; none lists every file), each group sorted by name. Hidden
// entries (a leading ".") are left out; an unreadable folder lists nothing. At most
// `limit` entries.
std::vector<FolderEntry> list_folder(const std::filesystem::path& folder,
                                     const std::vector<std::string>& patterns,
                                     std::size_t limit = 2000);
// Whether a file name matches a pattern of "*" and "?" wildcards, without regard to case.
bool name_matches(std::string_view name, std::string_view pattern);

class FileOpenDialog : public Control {
    PT_NODE_COPY(FileOpenDialog)
public:
    static constexpr float WIDTH = 900;
    static constexpr float HEIGHT = 600;

    explicit FileOpenDialog(std::string name = "FileOpenDialog");

    // Filters as "patterns ; description", e.g. "*.png ; PNG Images".
    void set_filters(const std::vector<std::string>& filters);
    std::string title = "Open a File";

    // Shows the dialog centred on its parent, listing `folder` (the last folder it showed, or
    // the home folder, when empty or unreadable).
    void open(std::filesystem::path folder = {});
    void close();
    bool is_open() const { return visible(); }
    const std::filesystem::path& folder() const { return _folder; }
    const std::vector<FolderEntry>& entries() const { return _entries; }

    // The dialog's own steps, as its controls take them.
    void go_to(const std::filesystem::path& folder);
    void go_up();
    void pick_entry(const FolderEntry& entry);
    // Opens what the path field names: a folder is listed, a file that passes the filters is
    // chosen; anything else leaves the dialog as it is.
    void submit(const std::string& path);

    Signal<std::string> file_selected;
    Signal<> canceled;

protected:
    void on_ready() override;

private:
    void _build();
    void _refill();
    LineEdit* _field() const;

    std::vector<std::string> _patterns;
    std::filesystem::path _folder;
    std::vector<FolderEntry> _entries;
    UiInputListener _cancel{&UiInput::unhandled};
    bool _built = false;
};

}  // namespace pt
