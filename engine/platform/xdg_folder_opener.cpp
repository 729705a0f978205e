/*
 * Opens a folder by launching xdg-open as a child process without waiting for it. Started children
 * stay in _running until poll() finds them finished or wait() has waited for them all.
 */
#include "engine/platform/xdg_folder_opener.hpp"

#include <algorithm>
#include <system_error>

#include "engine/core/log.hpp"

namespace pt {

bool XdgFolderOpener::open_folder(const std::filesystem::path& folder) {
    // Finished children are dropped on each request, so the list does not grow with every folder
    // opened.
    poll();
    if (folder.empty()) return false;
    const auto program = find_on_path("xdg-open");
    if (!program) {
        Log::warning("Cannot open a folder: xdg-open is not installed");
        return false;
    }
    // An absolute path can never be read as an option ("-x") or a URL ("a:b").
    std::error_code ec;
    std::filesystem::path target = std::filesystem::absolute(folder, ec);
    if (ec) return false;
    ChildProcess child;
    if (!child.start(*program, {target.string()}, {})) return false;
    _running.push_back(std::move(child));
    return true;
}

void XdgFolderOpener::poll() {
    std::erase_if(_running, [](ChildProcess& c) { return c.poll(); });
}

void XdgFolderOpener::wait() {
    for (ChildProcess& c : _running) c.wait();
    _running.clear();
}

}  // namespace pt
