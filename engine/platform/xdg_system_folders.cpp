/*
 * Finds the user's pictures and documents folders from the text of a user-dirs file.
 * from_environment works out the file's path and the home folder once; pictures and documents then
 * go through _read, which opens the file anew on each call and hands its text to parse. parse
 * keeps the last well-formed line for the key, expands a leading $HOME and turns down relative
 * paths and the home folder itself. A failure along the way gives nullopt.
 */
#include "engine/platform/xdg_system_folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace pt {

namespace {

// An unset or empty HOME falls back to the password database; the result is an empty path when
// that has no entry either, so callers must test for it.
std::filesystem::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string_view skip_blanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The quoted value of one line `KEY="value"`, backslash escapes undone; nothing for any other
// line.
std::optional<std::string> quoted_value(std::string_view line, std::string_view key) {
    line = skip_blanks(line);
    // A longer key such as XDG_PICTURES_DIR2 passes this prefix test but fails at the '=' check
    // below.
    if (line.substr(0, key.size()) != key) return std::nullopt;
    line = skip_blanks(line.substr(key.size()));
    if (line.empty() || line.front() != '=') return std::nullopt;
    line = skip_blanks(line.substr(1));
    if (line.empty() || line.front() != '"') return std::nullopt;
    line.remove_prefix(1);
    std::string value;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') return value;
        // The character after a backslash is taken as it is, so \" does not end the value: a\"b
        // gives a"b.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        value += line[i];
    }
    return std::nullopt;  // no closing quote
}

// "/home/u/Pics/" and "/home/u/Pics/." both become "/home/u/Pics". The root "/" has no relative
// part and is kept.
std::filesystem::path without_trailing_slash(std::filesystem::path p) {
    p = p.lexically_normal();
    if (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
    return p;
}

bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (without_trailing_slash(a) == without_trailing_slash(b)) return true;
    std::error_code ec;
    // Catches two spellings of one folder, such as a symlink to home. With the error code a path
    // that does not exist gives false instead of throwing.
    return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

XdgSystemFolders XdgSystemFolders::from_environment() {
    const std::filesystem::path home = home_folder();
    std::filesystem::path config_home;
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    if (const char* env = std::getenv("XDG_CONFIG_HOME"); env && env[0] == '/') {
        config_home = env;
    } else if (!home.empty()) {
        config_home = home / ".config";
    }
    // An empty config_home stays empty: joined with the file name it would become a relative path
    // and read from the working directory.
    return XdgSystemFolders(config_home.empty() ? config_home : config_home / "user-dirs.dirs",
                            home);
}

XdgSystemFolders::XdgSystemFolders(std::filesystem::path config_file, std::filesystem::path home)
    : _config_file(std::move(config_file)), _home(std::move(home)) {}

std::optional<std::filesystem::path> XdgSystemFolders::pictures() const {
    return _read("XDG_PICTURES_DIR");
}

std::optional<std::filesystem::path> XdgSystemFolders::documents() const {
    return _read("XDG_DOCUMENTS_DIR");
}

std::optional<std::filesystem::path> XdgSystemFolders::_read(std::string_view key) const {
    if (_config_file.empty()) return std::nullopt;
    std::ifstream in(_config_file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), key, _home);
}

std::optional<std::filesystem::path> XdgSystemFolders::parse(std::string_view text,
                                                             std::string_view key,
                                                             const std::filesystem::path& home) {
    std::optional<std::string> last;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline has end == npos and leaves nothing, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A malformed later line gives no value and so does not cancel an earlier good one.
        if (auto value = quoted_value(line, key)) last = std::move(value);
    }
    if (!last) return std::nullopt;

    std::filesystem::path folder;
    const std::string_view value = *last;
    // The check on the sixth character keeps "$HOMES/x" from being read as $HOME.
    if (value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/')) {
        if (home.empty()) return std::nullopt;
        std::string_view rest = value.substr(5);
        // "$HOME//x" must not turn into the absolute "/x" when joined.
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        folder = home;
        if (!rest.empty()) folder /= std::filesystem::path(rest);
    } else if (!value.empty() && value.front() == '/') {
        folder = value;
    } else {
        return std::nullopt;
    }
    folder = without_trailing_slash(folder);
    // Both "$HOME" and "$HOME/" arrive here as the home folder and count as none.
    if (!home.empty() && same_folder(folder, home)) return std::nullopt;
    return folder;
}

}  // namespace pt
