#include "engine/resources/files.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pt {

namespace fs = std::filesystem;

namespace {

constexpr long long NO_FAULT = -1;
std::atomic<long long> g_write_fault{NO_FAULT};
std::atomic<unsigned> g_temp_counter{0};

class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return _fd; }
    bool close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool write_all(int fd, std::string_view bytes) {
    const long long fault = g_write_fault.load();
    size_t limit = bytes.size();
    if (fault != NO_FAULT) limit = std::min(limit, static_cast<size_t>(fault));
    size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return done == bytes.size();
}

fs::path temp_path_for(const fs::path& target) {
    const std::string name = "." + target.filename().string() + ".tmp-" +
                             std::to_string(::getpid()) + "-" +
                             std::to_string(g_temp_counter.fetch_add(1));
    return target.parent_path() / name;
}

void sync_folder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

}  // namespace

bool Files::exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::is_file(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::is_folder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> Files::read(const fs::path& path, size_t max_bytes) {
    // Non-blocking so a named pipe with no writer is refused below instead of hanging the open;
    // reads of a regular file never block either way.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<unsigned long long>(info.st_size) > max_bytes) return std::nullopt;
    std::string out;
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may have grown since fstat.
        if (out.size() + static_cast<size_t>(n) > max_bytes) return std::nullopt;
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

bool Files::write_atomic(const fs::path& path, std::string_view bytes) {
    if (path.filename().empty()) return false;
    const fs::path temp = temp_path_for(path);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) return false;
    bool ok = write_all(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    ok = fd.close() && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder(path.parent_path());
    return true;
}

bool Files::rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool Files::make_folders(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::vector<Files::Entry> Files::list(const fs::path& folder) {
    std::vector<Entry> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return out;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code type_ec;
        out.push_back({it->path().filename().string(), it->is_directory(type_ec)});
    }
    if (ec) return {};
    std::sort(out.begin(), out.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

bool Files::remove_file(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path, ec))) return false;
    fs::remove(path, ec);
    return !ec && !fs::exists(fs::symlink_status(path, ec));
}

bool Files::remove_tree(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec && !fs::exists(fs::symlink_status(path, ec));
}

void Files::set_write_fault(std::optional<size_t> bytes) {
    g_write_fault.store(bytes ? static_cast<long long>(*bytes) : NO_FAULT);
}

}  // namespace pt
