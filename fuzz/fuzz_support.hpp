#pragma once

#include "engine/resources/json.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pt {
class GameManager;
}

namespace pt::fuzz {

// A broken invariant: says which, with the input's size, and aborts so libFuzzer keeps the
// input (and a corpus replay fails).
[[noreturn]] void fail(const char* what, const char* file, int line);

#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::pt::fuzz::fail(#condition, __FILE__, __LINE__))

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The packaged data folder: $PIPATAVI_DATA_DIR, else the one the build was configured with.
std::filesystem::path data_root();
// Whether the data folder holds what the game's services read at start.
bool have_data();

// One empty folder for the whole run, in memory where the machine has /dev/shm; removed at exit.
const std::filesystem::path& scratch_folder();

// The character service over the packaged data folder and a user folder of its own, made on
// first use with a fixed clock and seed. Null when there is no data folder.
GameManager* service();

// For targets over service(): its first start writes every slot file, which on a busy machine
// takes longer than libFuzzer's timeout for one input; made before the fuzzer's clock runs.
#define PT_FUZZ_SERVICE_STARTS_FIRST                     \
    extern "C" int LLVMFuzzerInitialize(int*, char***) { \
        ::pt::fuzz::service();                           \
        return 0;                                        \
    }

// Documents compared by content: object key order is not part of a record.
bool same_content(const Json& a, const Json& b);
// What turns `a` into `b`, as a JSON patch, for reports.
std::string difference(const Json& a, const Json& b);
// Fails as FUZZ_CHECK does, saying what differs, unless the two have the same content.
void check_same(const Json& a, const Json& b, const char* what, const char* file, int line);

// A reader's per-user file holding the fuzzed bytes, with no ".bad" beside it from an earlier
// input. For the readers of one JSON object per file, kept aside as ".bad" when unusable.
class FuzzedFile {
public:
    // A larger file than `max_bytes` is unusable.
    FuzzedFile(std::filesystem::path path, std::string_view bytes,
               std::size_t max_bytes = SIZE_MAX);

    const std::filesystem::path& path() const { return _path; }
    // Whether the bytes are a JSON object within the size, which the reader uses.
    bool usable() const { return _usable; }
    const std::optional<Json>& parsed() const { return _parsed; }
    // After the reader's first save: the bytes of an unusable file are kept as ".bad", byte for
    // byte; a usable file is not kept aside. `saved` false: nothing was written.
    void check_kept_aside(bool saved = true) const;
    // The file as the reader wrote it, parsed; fails when it does not parse.
    Json written() const;

private:
    std::filesystem::path _path;
    std::string _bytes;
    std::optional<Json> _parsed;
    bool _usable;
};

#define FUZZ_CHECK_SAME(a, b) ::pt::fuzz::check_same((a), (b), #a " == " #b, __FILE__, __LINE__)

}  // namespace pt::fuzz
