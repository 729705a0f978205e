/*
 * Decides where the data and user folders are and turns relative or stored paths into real ones
 * inside them. Each root is worked out on first use, or set by hand, and kept in one shared struct
 * behind a mutex. Every lookup of a file goes through file_in, which fetches the root and leaves
 * the checking to PathGuard; stored paths are split by parse_stored first.
 */
#include "engine/resources/paths.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/path_guard.hpp"

#include <SDL.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace pt {

namespace fs = std::filesystem;

namespace {

// An empty optional means not decided yet. The mutex is not recursive, so code that runs while it
// is held must not ask Paths for a root.
struct Roots {
    std::mutex mutex;
    std::optional<fs::path> data;
    std::optional<fs::path> user;
};

Roots& roots() {
    static Roots r;
    return r;
}

std::optional<fs::path> from_env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

fs::path default_data_root() {
    if (auto env = from_env("PIPATAVI_DATA_DIR")) return *env;
    char* base = SDL_GetBasePath();
    // Without a base path the folder is "data" relative to the working directory. Otherwise SDL
    // hands over the buffer, which has to be freed after it is copied into the path.
    if (base == nullptr) return fs::path("data");
    fs::path result = fs::path(base) / "data";
    SDL_free(base);
    return result;
}

fs::path default_user_root() {
    if (auto env = from_env("PIPATAVI_USER_DIR")) return *env;
    char* pref = SDL_GetPrefPath("PipaTavi", "PipaTavi");
    if (pref != nullptr) {
        fs::path result(pref);
        SDL_free(pref);
        return result;
    }
    // Without a home folder there is nowhere proper; keep the run going in the temp folder.
    std::error_code ec;
    fs::path fallback = fs::temp_directory_path(ec) / "PipaTavi";
    Log::errorf("Paths: no per-user folder (%s), using %s", SDL_GetError(),
                fallback.string().c_str());
    return fallback;
}

// A failure is only logged: the root stays in use, and later writes there may fail.
void ensure_folder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::errorf("Paths: cannot create the user folder %s: %s", folder.string().c_str(),
                    ec.message().c_str());
    }
}

}  // namespace

fs::path Paths::data_root() {
    Roots& r = roots();
    std::lock_guard lock(r.mutex);
    if (!r.data) r.data = default_data_root();
    // Returns a copy, made under the lock, so a later set_data_root cannot change it in the
    // caller's hands.
    return *r.data;
}

fs::path Paths::user_root() {
    Roots& r = roots();
    std::lock_guard lock(r.mutex);
    if (!r.user) {
        r.user = default_user_root();
        ensure_folder(*r.user);
    }
    return *r.user;
}

fs::path Paths::root(Folder folder) {
    return folder == Folder::Data ? data_root() : user_root();
}

void Paths::set_data_root(const fs::path& root) {
    Roots& r = roots();
    std::lock_guard lock(r.mutex);
    r.data = root.empty() ? std::nullopt : std::optional<fs::path>(root);
}

void Paths::set_user_root(const fs::path& root) {
    Roots& r = roots();
    std::lock_guard lock(r.mutex);
    // An empty root clears the stored choice, so the next user_root call reads the environment
    // again and creates the folder then.
    r.user = root.empty() ? std::nullopt : std::optional<fs::path>(root);
    if (r.user) ensure_folder(*r.user);
}

std::optional<fs::path> Paths::file_in(Folder folder, std::string_view relative) {
    return PathGuard::resolve(root(folder), relative);
}

std::optional<fs::path> Paths::data_file(std::string_view relative) {
    return file_in(Folder::Data, relative);
}

std::optional<fs::path> Paths::user_file(std::string_view relative) {
    return file_in(Folder::User, relative);
}

// Joins without checking; an unsafe relative part is refused when the text is parsed.
std::string Paths::make_stored(Folder folder, std::string_view relative) {
    std::string out(folder == Folder::Data ? DATA_PREFIX : USER_PREFIX);
    out += relative;
    return out;
}

std::optional<StoredPath> Paths::parse_stored(std::string_view stored) {
    Folder folder;
    if (stored.starts_with(DATA_PREFIX)) {
        folder = Folder::Data;
        stored.remove_prefix(DATA_PREFIX.size());
    } else if (stored.starts_with(USER_PREFIX)) {
        folder = Folder::User;
        stored.remove_prefix(USER_PREFIX.size());
    } else {
        return std::nullopt;
    }
    // "user:a/b" gives the user folder and "a/b", while a bare "data:" leaves an empty rest and is
    // refused.
    if (!PathGuard::is_safe_relative(stored)) return std::nullopt;
    return StoredPath{folder, std::string(stored)};
}

std::optional<fs::path> Paths::resolve_stored(std::string_view stored) {
    const auto parsed = parse_stored(stored);
    if (!parsed) return std::nullopt;
    // parse_stored has judged only the text; file_in adds the check against the real folder, links
    // included.
    return file_in(parsed->folder, parsed->relative);
}

bool Paths::is_user_stored(std::string_view stored) {
    return stored.starts_with(USER_PREFIX);
}

}  // namespace pt
