#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// The first executable file called `name` in the folders of $PATH; nothing when there is none.
std::optional<std::filesystem::path> find_on_path(std::string_view name);

// A program started directly with its argument list: no shell ever sees the arguments, so
// blanks, quotes and ";" in them reach the program unchanged. Its input is /dev/null; its
// output can be collected.
class ChildProcess {
public:
    struct Options {
        bool capture_output = false;  // collect stdout into output()
        bool quiet = false;           // send stderr to /dev/null
    };

    ChildProcess() = default;
    // A child still running is left to finish on its own (it may be a file browser); it is
    // reaped once it has ended, at a later start() or reap_dropped().
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `program` with args as argv[1...] (argv[0] is the program's file name).
    // False when it could not be started.
    bool start(const std::filesystem::path& program, const std::vector<std::string>& args,
               Options options);
    // Collects what is ready without waiting; true once the child has ended.
    bool poll();
    // Blocks until the child has ended.
    void wait();

    // Waits, without blocking, for the children whose handles were dropped while they ran, so
    // none stays a zombie; gives how many still run. start() does it too; call it at shutdown.
    static int reap_dropped();

    bool running() const { return _pid > 0; }
    bool finished() const { return _finished; }
    // The exit status; -1 when it ended by a signal or never ran.
    int exit_code() const { return _exit_code; }
    const std::string& output() const { return _output; }

private:
    void _read_output();
    void _close_pipe();
    void _reap(int exit_code);
    bool _check_ended(bool block);
    // Hands a child that still runs to reap_dropped().
    void _drop();

    pid_t _pid = -1;
    int _pipe = -1;
    bool _finished = false;
    int _exit_code = -1;
    std::string _output;
};

}  // namespace pt
