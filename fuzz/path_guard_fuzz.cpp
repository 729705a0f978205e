// PathGuard against its rules written out plainly, and its resolve against a root holding links
// that lead out of it.
#include "engine/resources/path_guard.hpp"
#include "fuzz/fuzz_support.hpp"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Walks the segments between slashes, then the bytes. For "a//b" the second segment starts at 2,
// where the next slash also is, so it is empty and the text is refused; a trailing slash fails the
// same way.
bool expected_safe(std::string_view text) {
    if (text.empty() || text.front() == '/') return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        const std::string_view segment = text.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters, refusing UTF-8 names.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\' || c == ':') return false;
    }
    return true;
}

// root/in/file, root/in/up -> .. (still inside), root/out -> / and root/in/away -> ../.. (both
// leaving the root).
const fs::path& root() {
    static const fs::path made = [] {
        const fs::path r = pt::fuzz::scratch_folder() / "guard";
        std::error_code ec;
        fs::create_directories(r / "in", ec);
        fs::create_symlink("..", r / "in" / "up", ec);
        fs::create_symlink("/", r / "out", ec);
        fs::create_symlink("../..", r / "in" / "away", ec);
        // Resolved because lexically_under() compares this path with fully resolved ones; a link
        // in the scratch path itself would otherwise make them differ.
        return fs::canonical(r, ec);
    }();
    return made;
}

// Compares whole components, so "/x/guardian" is not under "/x/guard", as a plain string prefix
// would have it. A path equal to the base counts as under it.
bool lexically_under(const fs::path& base, const fs::path& path) {
    auto b = base.begin();
    auto p = path.begin();
    for (; b != base.end(); ++b, ++p) {
        if (p == path.end() || *b != *p) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pt;
    const std::string_view text = fuzz::as_text(data, size);
    const bool safe = PathGuard::is_safe_relative(text);
    FUZZ_CHECK(safe == expected_safe(text));

    const std::optional<fs::path> resolved = PathGuard::resolve(root(), text);
    if (!safe) {
        FUZZ_CHECK(!resolved);
        return 0;
    }
    // Text that passes the lexical rules may still be refused; only a returned path is checked
    // further.
    if (!resolved) return 0;
    FUZZ_CHECK(*resolved == root() / fs::path(text));
    FUZZ_CHECK(PathGuard::stays_under(root(), *resolved));
    std::error_code ec;
    // Follows the links in the part that exists and normalises the rest, so the target need not
    // exist: "in/up/new" becomes "new" directly under the root.
    const fs::path real = fs::weakly_canonical(*resolved, ec);
    FUZZ_CHECK(!ec && lexically_under(root(), real));
    return 0;
}
