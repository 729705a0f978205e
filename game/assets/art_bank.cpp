#include "game/assets/art_bank.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "engine/resources/json_value.hpp"
#include "engine/resources/saturate.hpp"
#include "game/assets/json_members.hpp"

namespace pt {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr open_read(const std::filesystem::path& path) {
    return FilePtr(std::fopen(path.c_str(), "rb"));
}

std::optional<std::uint64_t> file_size(std::FILE* f) {
    if (fseeko(f, 0, SEEK_END) != 0) return std::nullopt;
    const off_t size = ftello(f);
    if (size < 0) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

bool read_at(std::FILE* f, std::uint64_t offset, void* out, std::size_t count) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return count == 0 || std::fread(out, 1, count, f) == count;
}

// A whole, non-negative number ("o", "l"); reals count only without a fraction.
std::optional<std::uint64_t> whole_u64(const Json* value) {
    if (!value) return std::nullopt;
    switch (value->type()) {
        case Json::value_t::number_unsigned:
            return value->get<std::uint64_t>();
        case Json::value_t::number_integer: {
            const std::int64_t v = value->get<std::int64_t>();
            if (v < 0) return std::nullopt;
            return static_cast<std::uint64_t>(v);
        }
        case Json::value_t::number_float: {
            const double v = value->get<double>();
            if (!(v >= 0.0) || v >= 18446744073709551616.0 || v != std::floor(v)) {
                return std::nullopt;
            }
            return static_cast<std::uint64_t>(v);
        }
        default:
            return std::nullopt;
    }
}

// A list of exactly `count` numbers, as whole pixels.
bool number_list(const Json* value, std::size_t count, int* out) {
    if (!value || !value->is_array() || value->size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const Json& n = (*value)[i];
        if (!n.is_number()) return false;
        out[i] = as_int<int>(n);
    }
    return true;
}

ArtBank::Entry parse_entry(const Json& value) {
    ArtBank::Entry entry;
    if (!value.is_object()) return entry;
    entry.offset = whole_u64(find_member(value, "o"));
    entry.length = whole_u64(find_member(value, "l"));
    int f[4];
    if (number_list(find_member(value, "f"), 4, f)) entry.used = {f[0], f[1], f[2], f[3]};
    int c[2];
    if (number_list(find_member(value, "c"), 2, c)) entry.canvas = {c[0], c[1]};
    return entry;
}

}  // namespace

std::string_view data_relative(std::string_view path) {
    constexpr std::string_view DATA = "data:";
    if (path.starts_with(DATA)) path.remove_prefix(DATA.size());
    return path;
}

ArtBank::LoadResult ArtBank::load(const std::filesystem::path& file) {
    FilePtr f = open_read(file);
    if (!f) return LoadResult::Missing;
    const std::optional<std::uint64_t> size = file_size(f.get());
    if (!size || *size < 8) return LoadResult::Unreadable;
    unsigned char raw[8];
    if (!read_at(f.get(), 0, raw, 8)) return LoadResult::Unreadable;
    std::uint64_t length = 0;
    for (int i = 7; i >= 0; --i) length = (length << 8) | raw[i];
    if (length > *size - 8) return LoadResult::Unreadable;
    std::string text(static_cast<std::size_t>(length), '\0');
    if (!read_at(f.get(), 8, text.data(), text.size())) return LoadResult::Unreadable;
    f.reset();

    StringMap<Entry> entries;
    std::vector<std::string> keys;
    const bool ok = read_json_members(text, [&](std::string&& key, Json&& value) {
        std::string path(data_relative(key));
        auto [it, inserted] = entries.try_emplace(path);
        it->second = parse_entry(value);
        if (inserted) keys.push_back(std::move(path));
    });
    if (!ok) return LoadResult::Unreadable;

    _file = file;
    _base = 8 + length;
    _entries = std::move(entries);
    _keys = std::move(keys);
    _loaded = true;
    return LoadResult::Loaded;
}

const ArtBank::Entry* ArtBank::find(std::string_view path) const {
    if (!_loaded) return nullptr;
    const auto it = _entries.find(data_relative(path));
    return it == _entries.end() ? nullptr : &it->second;
}

std::optional<std::vector<std::uint8_t>> ArtBank::read_blob(const Entry& entry) const {
    if (!_loaded || !entry.offset || !entry.length) return std::nullopt;
    FilePtr f = open_read(_file);
    if (!f) return std::nullopt;
    const std::optional<std::uint64_t> size = file_size(f.get());
    if (!size || _base > *size) return std::nullopt;
    // Checked without overflow: offset + length must fit inside what follows the index.
    const std::uint64_t room = *size - _base;
    if (*entry.offset > room || *entry.length > room - *entry.offset) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*entry.length));
    if (!read_at(f.get(), _base + *entry.offset, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

}  // namespace pt
