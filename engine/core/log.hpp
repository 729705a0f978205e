#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pt {

enum class LogLevel { Debug, Info, Warning, Error };

// The one log of the program. Every line goes to stderr as "<LEVEL>: <text>" (LEVEL is "DEBUG",
// "INFO", "WARNING" or "ERROR") and to every installed LogCapture. Debug lines are dropped
// unless debug output is switched on. Safe to call from any thread.
class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void debug(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Debug lines are off by default; the environment variable PIPATAVI_DEBUG=1 switches
    // them on at start (read by debug_from_environment()).
    static void set_debug(bool on);
    static bool debug_enabled();
    static void debug_from_environment();

    // printf-style helpers; the format is checked by the compiler.
    static void debugf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void infof(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warningf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // A warning about one thing, named by `key` (a file's path), written only the first time:
    // a broken file that is asked for every frame is reported once. True when it was written.
    static bool warning_once(std::string_view key, std::string_view text);

    // "WARNING: text" and so on: the exact form of a line on stderr and in a capture.
    static std::string format_line(LogLevel level, std::string_view text);
    static const char* level_name(LogLevel level);
};

// Records every line logged while it lives (captures nest; each one sees every line).
// lines() gives the formatted lines ("WARNING: <text>", "ERROR: <text>", "INFO: <text>");
// warnings() / errors() give the bare texts of one level, for tests that only care about those.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    std::vector<Entry> entries() const;
    std::vector<std::string> warnings() const;
    std::vector<std::string> errors() const;
    // Lines of warning or error level only, formatted ("WARNING: ..."), in order.
    std::vector<std::string> problems() const;
    void clear();

private:
    friend class Log;
    void _record(LogLevel level, std::string_view text);
    std::vector<std::string> _texts(LogLevel level) const;

    std::vector<Entry> _entries;
};

}  // namespace pt
