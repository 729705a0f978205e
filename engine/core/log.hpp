#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pt {

enum class LogLevel { Info, Warning, Error };

// The one log of the program. Every line goes to stderr as "<LEVEL>: <text>" (LEVEL is "INFO",
// "WARNING" or "ERROR") and to every installed LogCapture. Safe to call from any thread.
class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // printf-style helpers; the format is checked by the compiler.
    static void infof(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warningf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));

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
