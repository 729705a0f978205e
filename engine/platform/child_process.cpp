#include "engine/platform/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

extern char** environ;

namespace pt {

std::optional<std::filesystem::path> find_on_path(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view rest = path;
    while (true) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // An empty entry would mean the working folder; that is never searched.
        if (!folder.empty() && folder.front() == '/') {
            std::filesystem::path candidate = std::filesystem::path(folder) / name;
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec) &&
                ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        if (colon == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

namespace {

// Children whose handles are gone while they still ran.
std::mutex g_dropped_mutex;
std::vector<pid_t> g_dropped;

}  // namespace

ChildProcess::~ChildProcess() {
    _drop();
    _close_pipe();
}

void ChildProcess::_drop() {
    if (_pid <= 0 || poll()) return;
    const std::lock_guard lock(g_dropped_mutex);
    g_dropped.push_back(_pid);
    _pid = -1;
}

int ChildProcess::reap_dropped() {
    const std::lock_guard lock(g_dropped_mutex);
    std::erase_if(g_dropped, [](pid_t pid) {
        int status = 0;
        pid_t done;
        do {
            done = ::waitpid(pid, &status, WNOHANG);
        } while (done < 0 && errno == EINTR);
        return done != 0;  // ended and reaped, or no longer ours to wait for
    });
    return static_cast<int>(g_dropped.size());
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept {
    *this = std::move(other);
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        _drop();
        _close_pipe();
        _pid = std::exchange(other._pid, -1);
        _pipe = std::exchange(other._pipe, -1);
        _finished = std::exchange(other._finished, false);
        _exit_code = std::exchange(other._exit_code, -1);
        _output = std::move(other._output);
    }
    return *this;
}

namespace {

// How the child starts: input from /dev/null, output to `output_fd` when there is one, errors to
// /dev/null when quiet, and no blocked or ignored signals carried over (a broken pipe, say).
class SpawnSetup {
public:
    SpawnSetup(int output_fd, bool quiet) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (output_fd >= 0) posix_spawn_file_actions_adddup2(&actions, output_fd, 1);
        if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

        posix_spawnattr_init(&attr);
        sigset_t none, reset;
        sigemptyset(&none);
        sigemptyset(&reset);
        sigaddset(&reset, SIGPIPE);
        sigaddset(&reset, SIGCHLD);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &reset);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
};

}  // namespace

bool ChildProcess::start(const std::filesystem::path& program, const std::vector<std::string>& args,
                         Options options) {
    if (_pid > 0) return false;
    reap_dropped();
    _finished = false;
    _exit_code = -1;
    _output.clear();

    int fds[2] = {-1, -1};
    if (options.capture_output && ::pipe2(fds, O_CLOEXEC) != 0) {
        Log::warningf("Could not start %s (error %d)", program.c_str(), errno);
        return false;
    }

    std::vector<std::string> argv_text{program.filename().string()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    int err;
    {
        const SpawnSetup setup(fds[1], options.quiet);
        err =
            ::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), environ);
    }
    if (fds[1] >= 0) ::close(fds[1]);
    if (err != 0) {
        if (fds[0] >= 0) ::close(fds[0]);
        Log::warningf("Could not start %s (error %d)", program.c_str(), err);
        return false;
    }
    _pid = pid;
    _pipe = fds[0];
    if (_pipe >= 0) ::fcntl(_pipe, F_SETFL, ::fcntl(_pipe, F_GETFL) | O_NONBLOCK);
    return true;
}

void ChildProcess::_read_output() {
    char buffer[4096];
    while (_pipe >= 0) {
        const ssize_t n = ::read(_pipe, buffer, sizeof buffer);
        if (n > 0) {
            _output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            _close_pipe();
        } else if (errno != EINTR) {
            return;  // nothing more for now, or a broken pipe
        }
    }
}

void ChildProcess::_close_pipe() {
    if (_pipe >= 0) ::close(_pipe);
    _pipe = -1;
}

void ChildProcess::_reap(int exit_code) {
    _pid = -1;
    _finished = true;
    _exit_code = exit_code;
    // What the child wrote before it ended is in the pipe already; a grandchild that still
    // holds the pipe open must not keep us waiting, so only that is taken.
    _read_output();
    _close_pipe();
}

bool ChildProcess::_check_ended(bool block) {
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(_pid, &status, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == _pid) {
        _reap(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    } else if (done < 0) {
        _reap(-1);  // no longer our child to wait for
    }
    return _finished;
}

bool ChildProcess::poll() {
    if (_pid <= 0) return _finished;
    _read_output();
    return _check_ended(false);
}

void ChildProcess::wait() {
    // Keeps reading while waiting, so a child writing more than the pipe holds cannot stall.
    while (_pid > 0 && _pipe >= 0) {
        if (poll()) return;
        pollfd p{_pipe, POLLIN, 0};
        ::poll(&p, 1, 50);
    }
    if (_pid > 0) _check_ended(true);
}

}  // namespace pt
