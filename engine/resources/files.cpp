/*
 * Wraps file-system calls so that failures come back as values, and replaces files by writing a
 * temporary file beside the target, flushing it and renaming it over. The single and the batch
 * writer share temp_path_for, write_all and sync_folder. temporary_owner reads the names that
 * temp_path_for builds, so the two must change together; sweep_temporaries relies on it to find
 * leftovers of dead processes. Process-wide atomics hold the counter for temporary names and two
 * test switches, one cutting writes short in write_all, the other ending the process in step(),
 * which is called just before the operation it counts.
 */
#include "engine/resources/files.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <charconv>
#include <limits>
#include <set>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/parallel_for.hpp"

namespace pt {

namespace fs = std::filesystem;

namespace {

constexpr long long NO_FAULT = -1;
// Workers that flush a batch's files at once.
constexpr std::size_t FLUSH_THREADS = 16;
std::atomic<long long> g_write_fault{NO_FAULT};
std::atomic<unsigned> g_temp_counter{0};
// Steps left before the crash-test kill; 0 when off.
std::atomic<unsigned> g_kill_countdown{0};

// One file-system step: the crash-test hook may end the process here.
void step() {
    unsigned left = g_kill_countdown.load();
    // Threads may take steps at the same time; a failed exchange reloads left and tries again.
    // After a successful one left still holds the old value, so the one thread that moved the
    // countdown from 1 to 0 does the kill.
    while (left != 0 && !g_kill_countdown.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 1) ::kill(::getpid(), SIGKILL);
}

// Owns one descriptor and closes it on every return path; a negative value means that the open
// failed and there is nothing to close.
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
        // Cleared before the call so that the destructor cannot close the same number again, which
        // another thread may have been given meanwhile.
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool write_all(int fd, std::string_view bytes) {
    const long long fault = g_write_fault.load();
    size_t limit = bytes.size();
    // With a fault of 10 and 25 bytes to write, the loop stops at 10 and the final comparison
    // fails, without errno being set. A fault at or above the size changes nothing.
    if (fault != NO_FAULT) limit = std::min(limit, static_cast<size_t>(fault));
    size_t done = 0;
    while (done < limit) {
        step();
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than offered; the next round goes on from there.
        done += static_cast<size_t>(n);
    }
    return done == bytes.size();
}

fs::path temp_path_for(const fs::path& target) {
    // The pid keeps running processes apart and the counter keeps threads and repeated writes
    // apart, so two writers of one target do not share a temporary file. It must lie in the
    // target's folder, because a rename cannot cross file systems.
    const std::string name = "." + target.filename().string() + ".tmp-" +
                             std::to_string(::getpid()) + "-" +
                             std::to_string(g_temp_counter.fetch_add(1));
    return target.parent_path() / name;
}

void sync_folder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

}  // namespace

bool Files::exists(const fs::path& path) {
    std::error_code ec;
    // The error code overload does not throw; an error while looking, such as a folder that may
    // not be searched, reads as false.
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
    // The check is made on the open descriptor, so it holds for the very file that is read, even
    // if the path is replaced meanwhile.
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
    step();
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) return false;
    bool ok = write_all(fd.get(), bytes);
    if (ok) {
        // The flush must come before the rename; otherwise a power cut could leave the target's
        // name on a file whose bytes never reached the disk.
        step();
        ok = ::fsync(fd.get()) == 0;
    }
    // close() stands first so that it runs even after a failed write; its own error counts as a
    // failed write too.
    ok = fd.close() && ok;
    if (ok) {
        step();
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder(path.parent_path());
    return true;
}

std::vector<int> Files::write_atomic_batch(const std::vector<PendingWrite>& files) {
    // A result of 0 means success, but the injected write fault fails without setting errno, so
    // EIO is given then. errno is cleared before open, write and rename to keep a stale value from
    // being reported.
    const auto fail = [] { return errno != 0 ? errno : EIO; };
    std::vector<int> errors(files.size(), 0);
    std::vector<fs::path> temps(files.size());
    std::vector<int> fds(files.size(), -1);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].path.filename().empty()) {
            errors[i] = EINVAL;
            continue;
        }
        temps[i] = temp_path_for(files[i].path);
        step();
        errno = 0;
        fds[i] = ::open(temps[i].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fds[i] < 0) {
            errors[i] = fail();
            continue;
        }
        errno = 0;
        if (!write_all(fds[i], files[i].bytes)) errors[i] = fail();
    }
    // The one wait for the disk: each file's flush runs on a worker of its own, so the file
    // system commits them together instead of one journal commit after another.
    step();
    parallel_for(files.size(), FLUSH_THREADS, [&](std::size_t i) {
        // Each index touches its own slot of errors, so the workers need no lock. errno belongs to
        // the thread and has to be read here, on the worker.
        if (fds[i] < 0 || errors[i] != 0) return;
        if (::fsync(fds[i]) != 0) errors[i] = errno != 0 ? errno : EIO;
    });
    std::set<fs::path> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Descriptors of failed files are closed as well; a close error is noted just when nothing
        // failed before it, which keeps the first cause.
        if (fds[i] >= 0 && ::close(fds[i]) != 0 && errors[i] == 0) errors[i] = fail();
        if (fds[i] < 0 && errors[i] == 0) errors[i] = EIO;
        if (errors[i] == 0) {
            step();
            errno = 0;
            if (::rename(temps[i].c_str(), files[i].path.c_str()) == 0) {
                // The set holds each folder once, so many files in one folder cost a single folder
                // flush.
                folders.insert(files[i].path.parent_path());
                continue;
            }
            errors[i] = fail();
        }
        if (!temps[i].empty()) ::unlink(temps[i].c_str());
    }
    for (const fs::path& folder : folders) sync_folder(folder);
    return errors;
}

bool Files::rename(const fs::path& from, const fs::path& to) {
    step();
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool Files::make_folders(const fs::path& path) {
    std::error_code ec;
    // Making a whole chain of missing parents counts as one step, and a folder that is already
    // there counts as none.
    if (!fs::is_directory(path, ec)) step();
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
    // An error part way through gives an empty list rather than a partial one that looks complete.
    if (ec) return {};
    std::sort(out.begin(), out.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

bool Files::remove_file(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is not taken for a folder and
    // the link itself is removed. A path that is already missing gives true.
    if (fs::is_directory(fs::symlink_status(path, ec))) return false;
    step();
    fs::remove(path, ec);
    return !ec && !fs::exists(fs::symlink_status(path, ec));
}

bool Files::remove_tree(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) step();
    fs::remove_all(path, ec);
    return !ec && !fs::exists(fs::symlink_status(path, ec));
}

std::optional<long> Files::temporary_owner(std::string_view name) {
    // ".<name>.tmp-<pid>-<n>": a leading dot, a name, then digits, "-" and digits to the end.
    constexpr std::string_view MARK = ".tmp-";
    const size_t mark = name.rfind(MARK);
    // The mark must sit at 2 or later to leave a name after the dot: ".a.tmp-12-3" has it at 2 and
    // gives 12, while ".tmp-12-3" has it at 0.
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return std::nullopt;
    const std::string_view numbers = name.substr(mark + MARK.size());
    const size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto all_digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view pid_text = numbers.substr(0, dash);
    if (!all_digits(pid_text) || !all_digits(numbers.substr(dash + 1))) return std::nullopt;
    long pid = 0;
    const auto [end, error] =
        std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<long>::max();
    // Pid 0 must not get through: kill() would take it as the caller's own process group, and the
    // sweep would find it alive.
    if (error != std::errc() || pid <= 0) return std::nullopt;
    return pid;
}

int Files::sweep_temporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_symlink(type_ec)) continue;
        const bool folder = it->is_directory(type_ec);
        if (!folder && !it->is_regular_file(type_ec)) continue;
        const std::optional<long> pid = temporary_owner(it->path().filename().string());
        if (!pid) continue;
        // A process that runs (or that we may not signal) might still be writing the file; a
        // number past any pid names none.
        const bool alive = *pid <= std::numeric_limits<pid_t>::max() &&
                           (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH);
        if (alive) {
            // The iterator would otherwise go down into the folder of a running process and judge
            // the files in it one by one.
            if (folder) it.disable_recursion_pending();
            continue;
        }
        std::error_code remove_ec;
        if (folder) {
            // A working folder of an unfinished export, with what it holds.
            it.disable_recursion_pending();
            // A folder counts as one removal, however much it held.
            if (fs::remove_all(it->path(), remove_ec) > 0 && !remove_ec) ++removed;
        } else if (fs::remove(it->path(), remove_ec)) {
            ++removed;
        }
    }
    return removed;
}

void Files::set_kill_at_step(std::optional<unsigned> step_number) {
    // 0 is the stored value for off, so a request for step 0 is raised to 1, the next step.
    g_kill_countdown.store(step_number ? std::max(*step_number, 1u) : 0u);
}

void Files::set_write_fault(std::optional<size_t> bytes) {
    g_write_fault.store(bytes ? static_cast<long long>(*bytes) : NO_FAULT);
}

}  // namespace pt
