/*
 * Gives fuzz targets an aborting failure report, a scratch folder per process, one lazily built
 * game service and comparison of JSON by content. The service reads from data_root() and writes
 * under scratch_folder(), and it lives as long as the process. Comparisons and difference reports
 * both pass through unordered(), so they agree on what counts as equal. FuzzedFile writes the
 * input to disk and judges it separately, which gives a target something to hold the reader's
 * behaviour against.
 */
#include "fuzz/fuzz_support.hpp"

#include "engine/resources/files.hpp"
#include "engine/resources/json_file.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/resources/time_source.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <unistd.h>

namespace pt::fuzz {

namespace fs = std::filesystem;

void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz invariant broken at %s:%d: %s\n", file, line, what);
    std::abort();
}

fs::path data_root() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("PIPATAVI_DATA_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return PT_FUZZ_DATA_DIR;
}

bool have_data() {
    std::error_code ec;
    return fs::exists(data_root() / "data" / "render_order.json", ec) &&
           fs::exists(data_root() / "data" / "premade_characters.json", ec);
}

const fs::path& scratch_folder() {
    // Never destroyed, so the exit handler below can still use it.
    static const fs::path* folder = new fs::path([] {
        std::error_code ec;
        const fs::path base =
            ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
        // The process id keeps fuzzers running side by side apart; the removal below clears what
        // an earlier process with the same id left behind.
        const fs::path made = base / ("pipatavi-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(made, ec);
        fs::create_directories(made, ec);
        // A failed check ends in abort(), which skips exit handlers, so the folder then stays on
        // disk.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratch_folder(), ignored);
        });
        return made;
    }());
    return *folder;
}

namespace {

// Member order matters: each scope refers to the source declared just above it, and the game comes
// last because its art_exists callback uses assets. That callback captures this, so the object
// must not move once built.
struct Service {
    FakeTimeSource clock{1'700'000'000, 5'000};
    ScopedTimeSource clock_scope{clock};
    SeededRandom random{11};
    ScopedRandomSource random_scope{random};
    AssetCache assets{data_root()};
    std::unique_ptr<GameManager> game;

    Service() {
        const fs::path user = scratch_folder() / "user";
        std::error_code ec;
        fs::create_directories(user, ec);
        GameManagerSetup setup;
        setup.data_root = data_root();
        setup.user_root = user;
        setup.premade_presets = read_json_file(data_root() / "data" / "premade_characters.json")
                                    .value_or(Json::object());
        setup.art_exists = [this](std::string_view path) { return assets.art_exists(path); };
        game = std::make_unique<GameManager>(std::move(setup));
    }
};

// Rebuilds a document in nlohmann::json, whose objects sort their keys, so {"b":1,"a":2} equals
// {"a":2,"b":1}. Array order still counts. Kinds without a case of their own become null.
nlohmann::json unordered(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            nlohmann::json out = nlohmann::json::object();
            for (auto it = value.begin(); it != value.end(); ++it) {
                out[it.key()] = unordered(it.value());
            }
            return out;
        }
        case Json::value_t::array: {
            nlohmann::json out = nlohmann::json::array();
            for (const Json& element : value) out.push_back(unordered(element));
            return out;
        }
        case Json::value_t::string:
            return value.get<std::string>();
        case Json::value_t::boolean:
            return value.get<bool>();
        case Json::value_t::number_integer:
            return value.get<std::int64_t>();
        case Json::value_t::number_unsigned:
            return value.get<std::uint64_t>();
        case Json::value_t::number_float:
            return value.get<double>();
        default:
            return nullptr;
    }
}

}  // namespace

GameManager* service() {
    if (!have_data()) return nullptr;
    static Service* made = new Service();  // lives to the end: the fuzzer never returns
    return made->game.get();
}

bool same_content(const Json& a, const Json& b) {
    return unordered(a) == unordered(b);
}

std::string difference(const Json& a, const Json& b) {
    // Fuzzed strings may hold invalid UTF-8, on which dump() throws by default; replacing the bad
    // bytes keeps the report printable.
    return nlohmann::json::diff(unordered(a), unordered(b))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void check_same(const Json& a, const Json& b, const char* what, const char* file, int line) {
    if (same_content(a, b)) return;
    std::fprintf(stderr, "documents differ: %s\n", difference(a, b).c_str());
    fail(what, file, line);
}

// _usable reads _parsed, so it must stay declared after it. A file of exactly max_bytes is still
// within the size.
FuzzedFile::FuzzedFile(std::filesystem::path path, std::string_view bytes, std::size_t max_bytes)
    : _path(std::move(path)),
      _bytes(bytes),
      _parsed(parse_json(bytes)),
      _usable(_parsed && _parsed->is_object() && bytes.size() <= max_bytes) {
    Files::remove_file(_path.string() + ".bad");
    FUZZ_CHECK(Files::write_atomic(_path, bytes));
}

void FuzzedFile::check_kept_aside(bool saved) const {
    const std::filesystem::path bad = _path.string() + ".bad";
    // With nothing saved, even an unusable file must have no ".bad" beside it.
    if (saved && !usable()) {
        FUZZ_CHECK(Files::read(bad) == _bytes);
    } else {
        FUZZ_CHECK(!Files::exists(bad));
    }
}

Json FuzzedFile::written() const {
    const std::optional<Json> parsed = parse_json(Files::read(_path).value_or(""));
    FUZZ_CHECK(parsed.has_value());
    return *parsed;
}

}  // namespace pt::fuzz
