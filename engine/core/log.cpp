/*
 * Formats log lines and hands them to stderr and to the live captures. The level helpers and the
 * printf-style ones all end in Log::write, which filters debug lines and then holds log_mutex
 * across both outputs. A LogCapture adds itself to the shared list when built and removes itself
 * when destroyed; its readers take the same lock and return copies. The mutex is not recursive, so
 * code that holds it must not log or read a capture.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace pt {

namespace {

// One lock guards both the capture list and each capture's entries, so lines from worker
// threads arrive whole and in one order everywhere.
std::mutex& log_mutex() {
    // A local static is built on first use, so logging also works during the static initialization
    // of other source files.
    static std::mutex m;
    return m;
}

std::atomic<bool> g_debug{false};

std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}

// Formats in two passes, the first only measuring. vsnprintf uses up its va_list, hence the copy.
// The measured size leaves out the terminating null: "n=%d" with 42 measures 4, needs a buffer of
// 5 and is trimmed back to 4. An encoding error (negative size) gives an empty string.
std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0) return {};
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(size));
    return out;
}

}  // namespace

const char* Log::level_name(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "INFO";
}

std::string Log::format_line(LogLevel level, std::string_view text) {
    std::string line = level_name(level);
    line += ": ";
    line += text;
    return line;
}

void Log::write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Debug && !debug_enabled()) return;
    // Built before locking, to keep the time under the lock short.
    const std::string line = format_line(level, text);
    std::lock_guard lock(log_mutex());
    std::fprintf(stderr, "%s\n", line.c_str());
    for (LogCapture* capture : captures()) capture->_record(level, text);
}

// The set has its own mutex, released before warning() takes log_mutex, so the two are not held
// together. emplace tests and inserts in one step, so of two threads racing on a key only one
// writes. Keys stay for the life of the program.
bool Log::warning_once(std::string_view key, std::string_view text) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> warned;
    {
        std::lock_guard lock(mutex);
        if (!warned.emplace(key).second) return false;
    }
    warning(text);
    return true;
}

void Log::set_debug(bool on) {
    g_debug.store(on);
}

bool Log::debug_enabled() {
    return g_debug.load(std::memory_order_relaxed);
}

void Log::debug_from_environment() {
    const char* value = std::getenv("PIPATAVI_DEBUG");
    // Unset, empty and exactly "0" mean off; any other text, even "false", means on.
    set_debug(value != nullptr && value[0] != '\0' && std::string_view(value) != "0");
}

void Log::debug(std::string_view text) {
    write(LogLevel::Debug, text);
}
void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

// A macro because va_start must run in the variadic function itself. It relies on that function's
// last named parameter being called `format`.
#define PT_LOG_FORMATTED(level)               \
    va_list args;                             \
    va_start(args, format);                   \
    std::string text = vformat(format, args); \
    va_end(args);                             \
    write(level, text)

void Log::debugf(const char* format, ...) {
    // write() would drop the line anyway; leaving here saves the formatting.
    if (!debug_enabled()) return;
    PT_LOG_FORMATTED(LogLevel::Debug);
}
void Log::infof(const char* format, ...) {
    PT_LOG_FORMATTED(LogLevel::Info);
}
void Log::warningf(const char* format, ...) {
    PT_LOG_FORMATTED(LogLevel::Warning);
}
void Log::errorf(const char* format, ...) {
    PT_LOG_FORMATTED(LogLevel::Error);
}

#undef PT_LOG_FORMATTED

LogCapture::LogCapture() {
    std::lock_guard lock(log_mutex());
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    // Getting the lock means no write() is still looping over the list, so after the erase no
    // thread can reach this capture through it.
    std::lock_guard lock(log_mutex());
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Runs with log_mutex already held by Log::write; locking again here would deadlock. The text is
// copied because the view may not outlive the call.
void LogCapture::_record(LogLevel level, std::string_view text) {
    _entries.push_back({level, std::string(text)});
}

std::vector<LogCapture::Entry> LogCapture::entries() const {
    std::lock_guard lock(log_mutex());
    return _entries;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(log_mutex());
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const Entry& e : _entries) out.push_back(Log::format_line(e.level, e.text));
    return out;
}

std::vector<std::string> LogCapture::problems() const {
    std::lock_guard lock(log_mutex());
    std::vector<std::string> out;
    for (const Entry& e : _entries) {
        if (e.level == LogLevel::Warning || e.level == LogLevel::Error)
            out.push_back(Log::format_line(e.level, e.text));
    }
    return out;
}

// Takes the lock itself, so warnings() and errors() must not.
std::vector<std::string> LogCapture::_texts(LogLevel level) const {
    std::lock_guard lock(log_mutex());
    std::vector<std::string> out;
    for (const Entry& e : _entries) {
        if (e.level == level) out.push_back(e.text);
    }
    return out;
}

std::vector<std::string> LogCapture::warnings() const {
    return _texts(LogLevel::Warning);
}
std::vector<std::string> LogCapture::errors() const {
    return _texts(LogLevel::Error);
}

void LogCapture::clear() {
    std::lock_guard lock(log_mutex());
    _entries.clear();
}

}  // namespace pt
