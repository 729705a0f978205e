/*
 * Lets the user walk through folders and pick one file, using a dialog built from plain controls.
 * Text from the path field ends up in submit, which either enters a folder through go_to or closes
 * the dialog and emits file_selected. The current folder, its entries, the path field and the rows
 * change together in go_to. Controls are looked up by node path, so the names given in _build must
 * match those lookups.
 */
#include "engine/ui/file_open_dialog.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "engine/platform/file_dialog.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/scroll_area.hpp"

namespace pt {

namespace {

char lower(char c) {
    // std::tolower is undefined for most negative values, which a plain char can hold for bytes
    // above 127, hence the cast.
    return char(std::tolower(static_cast<unsigned char>(c)));
}

std::filesystem::path home_folder() {
    const char* home = std::getenv("HOME");
    std::error_code ec;
    if (home && *home && std::filesystem::is_directory(home, ec)) return home;
    return "/";
}

bool is_folder(const std::filesystem::path& p) {
    // The error_code overload makes a path that cannot be examined count as no folder instead of
    // throwing.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

bool is_file(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

}  // namespace

bool name_matches(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match: remembers the last "*" to retry from, so no recursion depth.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    // For "aab.png" against "*b.png" the star first takes nothing; b fails on each a, and each
    // failure moves mark on by one and retries after the star, until the star covers "aa" and the
    // rest matches.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over after trailing stars means the name was too short: "a" passes "a*" but not
    // "a?".
    return p == pattern.size();
}

std::vector<FolderEntry> list_folder(const std::filesystem::path& folder,
                                     const std::vector<std::string>& patterns, std::size_t limit) {
    std::vector<FolderEntry> folders, files;
    std::error_code ec;
    std::filesystem::directory_iterator it(
        folder, std::filesystem::directory_options::skip_permission_denied, ec);
    // A folder that cannot be opened leaves ec set and the loop never starts; an error midway
    // keeps what was gathered so far.
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        // The limit cuts in directory order, before sorting, so a listing that hits it need not
        // hold the alphabetically first names. Files the patterns reject do not count.
        if (folders.size() + files.size() >= limit) break;
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code kind;
        if (it->is_directory(kind)) {
            folders.push_back({std::move(name), true});
        } else if (it->is_regular_file(kind)) {
            const bool wanted =
                patterns.empty() ||
                std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
                    return name_matches(name, pattern);
                });
            if (wanted) files.push_back({std::move(name), false});
        }
    }
    // Compares bytes, so "Zoo" sorts before "apple".
    auto by_name = [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), by_name);
    std::sort(files.begin(), files.end(), by_name);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

FileOpenDialog::FileOpenDialog(std::string name) : Control(std::move(name)) {
    set_preset(LayoutPreset::FullRect);
    hide();
    _build();
}

// Does not list the folder again: submit uses the new patterns at once, the rows only after the
// next go_to.
void FileOpenDialog::set_filters(const std::vector<std::string>& filters) {
    _patterns.clear();
    for (const std::string& f : filters)
        for (std::string& pattern : FileFilter::parse(f).patterns)
            _patterns.push_back(std::move(pattern));
}

void FileOpenDialog::_build() {
    if (_built) return;
    _built = true;
    auto* dim = make<ColorRect>("Dim", Color{0.0f, 0.0f, 0.1f, 0.45f});
    dim->set_preset(LayoutPreset::FullRect);
    auto* panel = make<Panel>("Panel");
    panel->set_centered({WIDTH, HEIGHT});
    auto* heading = panel->make<Label>("Title", title);
    heading->set_bounds(20, 10, WIDTH - 40, 50);
    heading->set_font_size(30);
    heading->halign = HAlign::Center;
    heading->set_mouse_filter(MouseFilter::Ignore);
    panel->make<Button>("Up", "Up")->set_bounds(20, 70, 110, 60);
    auto* field = panel->make<LineEdit>("PathField");
    field->set_bounds(140, 70, WIDTH - 160, 60);
    field->set_font_size(22);
    auto* scroll = panel->make<ScrollArea>("Entries");
    scroll->set_bounds(20, 140, WIDTH - 40, HEIGHT - 240);
    auto* list = scroll->make<VBox>("List");
    list->separation = 4;
    list->h_flags.expand = true;
    panel->make<Button>("Open", "Open")->set_bounds(WIDTH - 380, HEIGHT - 85, 170, 70);
    panel->make<Button>("Cancel", "Cancel")->set_bounds(WIDTH - 190, HEIGHT - 85, 170, 70);
}

void FileOpenDialog::on_ready() {
    Control::on_ready();
    auto hook = [this](std::string_view path, std::function<void()> fn) {
        if (auto* b = dynamic_cast<BaseButton*>(get_node(path)))
            b->pressed.connect(this, std::move(fn));
    };
    hook("Panel/Up", [this] { go_up(); });
    hook("Panel/Open", [this] {
        if (LineEdit* f = _field()) submit(f->text());
    });
    hook("Panel/Cancel", [this] {
        // Closing comes before the signal, so a listener finds the dialog closed and may open it
        // again; close itself emits no signal.
        close();
        canceled.emit();
    });
    if (LineEdit* f = _field())
        f->text_submitted.connect(this, [this](const std::string& t) { submit(t); });
    _cancel.listen(*this, [this](InputEvent& ev) {
        // Acts only on a Cancel that is not yet handled, and only while open, so a hidden dialog
        // does not swallow the action.
        if (!ev.is_action(Action::Cancel) || ev.handled || !is_open()) return;
        ev.handled = true;
        close();
        canceled.emit();
    });
}

LineEdit* FileOpenDialog::_field() const {
    return dynamic_cast<LineEdit*>(get_node("Panel/PathField"));
}

void FileOpenDialog::open(std::filesystem::path folder) {
    // _build ran with the default title, so a title set since then reaches the heading here.
    if (auto* heading = dynamic_cast<Label*>(get_node("Panel/Title"))) heading->set_text(title);
    if (!is_folder(folder)) folder = is_folder(_folder) ? _folder : home_folder();
    go_to(folder);
    if (Node* p = parent()) p->move_child(this, int(p->child_count()) - 1);
    show();
}

void FileOpenDialog::close() {
    hide();
}

void FileOpenDialog::go_to(const std::filesystem::path& folder) {
    std::error_code ec;
    // Links and ".." are resolved first, so go_up can shorten _folder step by step. On failure
    // nothing has changed yet and the old listing stays.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    if (ec || !is_folder(canonical)) return;
    _folder = canonical;
    _entries = list_folder(_folder, _patterns);
    if (LineEdit* f = _field()) f->set_text(_folder.string());
    _refill();
}

void FileOpenDialog::go_up() {
    // The root is its own parent, which stops the climb; an empty _folder has no parent path.
    if (_folder.has_parent_path() && _folder.parent_path() != _folder) go_to(_folder.parent_path());
}

void FileOpenDialog::pick_entry(const FolderEntry& entry) {
    const std::filesystem::path path = _folder / entry.name;
    if (entry.folder) {
        go_to(path);
    } else if (LineEdit* f = _field()) {
        f->set_text(path.string());
    }
}

void FileOpenDialog::submit(const std::string& text) {
    if (text.empty()) return;
    std::filesystem::path path(text);
    // With _folder at /home/x, the text b.png becomes /home/x/b.png. A ".." in a chosen file's
    // path is emitted as joined, not resolved.
    if (path.is_relative()) path = _folder / path;
    if (is_folder(path)) {
        go_to(path);
        return;
    }
    if (!is_file(path)) return;
    const std::string name = path.filename().string();
    // A typed name has not passed through list_folder, so the filters are checked here too.
    const bool wanted = _patterns.empty() ||
                        std::any_of(_patterns.begin(), _patterns.end(),
                                    [&](const std::string& p) { return name_matches(name, p); });
    if (!wanted) return;
    close();
    file_selected.emit(path.string());
}

void FileOpenDialog::_refill() {
    auto* list = dynamic_cast<Control*>(get_node("Panel/Entries/List"));
    if (!list) return;
    // Freed at the end of the frame: the press being handled may be one of these rows.
    while (list->child_count()) list->child(0)->queue_free();
    for (const FolderEntry& entry : _entries) {
        auto* row = list->make<Button>("", entry.folder ? entry.name + "/" : entry.name);
        row->set_min_size({WIDTH - 80, 54});
        row->set_font_size(22);
        // The handler keeps its own copy of the entry, because pressing a folder makes go_to
        // replace _entries.
        row->pressed.connect(this, [this, entry] { pick_entry(entry); });
    }
    if (auto* scroll = dynamic_cast<ScrollArea*>(get_node("Panel/Entries"))) scroll->set_scroll({});
}

}  // namespace pt
