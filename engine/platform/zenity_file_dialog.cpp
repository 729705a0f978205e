/*
 * Runs zenity as a child process for each open dialog and turns its exit code and output into an
 * answer. show starts the child and parks it in _pending with its callback; nothing is delivered
 * until the owner calls poll, which takes the children that have ended, or wait, which blocks for
 * them.
 */
#include "engine/platform/zenity_file_dialog.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace pt {

bool ZenityFileDialog::offers(FileDialogMode mode) const {
    return mode == FileDialogMode::open_file && find_on_path("zenity").has_value();
}

std::vector<std::string> ZenityFileDialog::arguments(const FileDialogOptions& options) {
    std::vector<std::string> args{"--file-selection"};
    if (!options.title.empty()) args.push_back("--title=" + options.title);
    // zenity takes a folder as a name ending in "/", and a suggested file inside it.
    std::string start;
    // Joining with "" adds the trailing slash: "/home/u" and "a.png" give "/home/u/a.png".
    if (!options.start_folder.empty()) start = (options.start_folder / "").string();
    start += options.file_name;
    if (!start.empty()) args.push_back("--filename=" + start);
    for (const std::string& text : options.filters) {
        const FileFilter filter = FileFilter::parse(text);
        if (filter.patterns.empty()) continue;
        std::string name = filter.description;
        std::replace(name.begin(), name.end(), '|', '/');  // "|" separates name and patterns
        // Builds, for example, "--file-filter=Images | *.png *.jpg".
        std::string arg = "--file-filter=" + name + " |";
        for (const std::string& p : filter.patterns) arg += " " + p;
        args.push_back(arg);
    }
    return args;
}

FileDialogAnswer ZenityFileDialog::parse_answer(int exit_code, const std::string& output) {
    if (exit_code != 0) return {};
    std::string path = output;
    // Only one newline is cut, the one ending the output, so a file name that itself ends in a
    // newline survives.
    if (!path.empty() && path.back() == '\n') path.pop_back();
    if (path.empty()) return {};
    return {true, {path}};
}

// On false the callback is dropped without being called; on true it runs later, from poll or wait,
// never from inside show.
bool ZenityFileDialog::show(const FileDialogOptions& options, Callback on_answer) {
    if (options.mode != FileDialogMode::open_file) return false;
    const auto program = find_on_path("zenity");
    if (!program) return false;
    Pending pending{ChildProcess(), std::move(on_answer)};
    if (!pending.child.start(*program, arguments(options),
                             {.capture_output = true, .quiet = true})) {
        return false;
    }
    _pending.push_back(std::move(pending));
    return true;
}

void ZenityFileDialog::_deliver(std::vector<Pending>& done) {
    for (Pending& p : done) {
        const int code = p.child.exit_code();
        // Codes other than 0 and 1 are logged, but the callback still gets its empty answer.
        if (code != 0 && code != 1) Log::warningf("The file dialog failed (exit code %d)", code);
        if (p.on_answer) p.on_answer(parse_answer(code, p.child.output()));
    }
}

void ZenityFileDialog::poll() {
    // Finished dialogs leave the list before their callbacks run: a callback may open another.
    std::vector<Pending> done;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->child.poll()) {
            // The entry is moved out before erase, which destroys the emptied slot and returns the
            // next position.
            done.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    _deliver(done);
}

void ZenityFileDialog::wait() {
    // Loops because a callback may call show again, which puts a new dialog into _pending.
    while (!_pending.empty()) {
        std::vector<Pending> done = std::move(_pending);
        _pending.clear();
        for (Pending& p : done) p.child.wait();
        _deliver(done);
    }
}

}  // namespace pt
