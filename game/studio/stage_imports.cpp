/*
 * Treats the per-user picture folders as the record of what was imported and derives names,
 * entries and tab pages from them. A folder's ".png" names come from png_files, next_name picks a
 * free number through import_number, and entry_for turns a name into a StageEntry whose id is its
 * stored path. kind_of_path goes the other way, from a stored path back to its kind. No state is
 * kept between calls, so results are as fresh as the names and lists passed in.
 */
#include "game/studio/stage_imports.hpp"

#include "engine/resources/paths.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>

namespace pt {

namespace {

constexpr std::string_view PREFIX = "import_";
constexpr std::string_view SUFFIX = ".png";

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

const StageImports::Kind* StageImports::kind(std::string_view key) {
    for (const Kind& k : KINDS)
        if (key == k.key) return &k;
    return nullptr;
}

const StageImports::Kind* StageImports::kind_of_path(std::string_view stored) {
    const std::optional<StoredPath> parsed = Paths::parse_stored(stored);
    if (!parsed || parsed->folder != Folder::User) return nullptr;
    const std::string& rel = parsed->relative;
    const auto slash = rel.find('/');
    // Exactly one slash is accepted, with a name after it: "stage_bgs/a/b.png" and "stage_bgs/"
    // both give nothing.
    if (slash == std::string::npos || rel.find('/', slash + 1) != std::string::npos) return nullptr;
    if (slash + 1 >= rel.size()) return nullptr;
    const std::string_view folder = std::string_view(rel).substr(0, slash);
    for (const Kind& k : KINDS)
        if (folder == k.folder) return &k;
    return nullptr;
}

std::optional<std::uint64_t> StageImports::import_number(std::string_view name) {
    // The length test comes first so that prefix and suffix cannot overlap. The shortest name to
    // pass is "import_.png", whose empty middle part counts as 0.
    if (name.size() < PREFIX.size() + SUFFIX.size() || name.substr(0, PREFIX.size()) != PREFIX ||
        !ends_with(name, SUFFIX))
        return std::nullopt;
    const std::string_view digits =
        name.substr(PREFIX.size(), name.size() - PREFIX.size() - SUFFIX.size());
    if (digits.empty()) return 0;
    std::uint64_t n = 0;
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        const std::uint64_t d = std::uint64_t(c - '0');
        // n * 10 + d fits exactly while n <= (MAX - d) / 10. Beyond that n becomes MAX, and
        // further digits leave it there instead of wrapping.
        n = n > (MAX - d) / 10 ? MAX : n * 10 + d;
    }
    return n;
}

std::string StageImports::next_name(const std::vector<std::string>& names) {
    std::optional<std::uint64_t> highest;
    // A name such as "import_x.png" counts as 0, so on its own it makes the next name
    // "import_1.png".
    for (const std::string& name : names)
        if (auto n = import_number(name)) highest = std::max(highest.value_or(0), *n);
    // Past the largest number there is no next one: the last name is taken again, and the
    // write over it fails rather than wrapping to 0 over an older picture.
    std::uint64_t next = 0;
    if (highest)
        next = *highest == std::numeric_limits<std::uint64_t>::max() ? *highest : *highest + 1;
    return std::string(PREFIX) + std::to_string(next) + std::string(SUFFIX);
}

std::vector<std::string> StageImports::png_files(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return names;
    for (const auto& item : it) {
        std::error_code fec;
        if (!item.is_regular_file(fec)) continue;
        std::string name = item.path().filename().string();
        if (ends_with(name, SUFFIX)) names.push_back(std::move(name));
    }
    // Directory iteration has no set order. The sort is by text, so "import_10.png" comes before
    // "import_2.png".
    std::sort(names.begin(), names.end());
    return names;
}

StageEntry StageImports::entry_for(const Kind& kind, const std::string& file_name,
                                   std::int64_t when) {
    StageEntry e;
    e.id = Paths::make_stored(Folder::User, std::string(kind.folder) + "/" + file_name);
    e.type = kind.entry_type;
    // The one layer is the id itself, so the id is enough to find the entry and to load its
    // picture.
    e.layers = {e.id};
    e.imported = true;
    e.when = when;
    return e;
}

std::int64_t StageImports::modified_seconds(const std::filesystem::path& file) {
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(file, ec);
    if (ec) return 0;
    // The file clock's epoch differs from Unix time; both clocks' "now" bridge them.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        stamp - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

std::vector<const StageEntry*> StageImports::tab_order(const std::vector<const StageEntry*>& all) {
    std::vector<const StageEntry*> list = all;
    std::stable_sort(list.begin(), list.end(), [](const StageEntry* a, const StageEntry* b) {
        if (a->when != b->when) return a->when < b->when;
        return a->id < b->id;
    });
    return list;
}

int StageImports::tab_pages(std::size_t imports, int cells, int min_pages) {
    // One cell belongs to the import button. With 12 cells a page holds 11 pictures: 55 need (55 +
    // 10) / 11 = 5 pages and 56 need 6.
    const std::size_t per_page = std::size_t(std::max(1, cells - 1));
    const std::size_t needed = (imports + per_page - 1) / per_page;
    return int(std::max<std::size_t>(std::size_t(std::max(1, min_pages)), needed));
}

}  // namespace pt
