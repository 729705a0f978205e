/*
 * Reads the index of a packed art file into a map and fetches single blobs on demand. load()
 * checks the length field against the file's size, streams the index text into a local map and key
 * list, and replaces the bank's state only once the parse has succeeded, so a failed load leaves
 * an earlier one as it was. find() looks an entry up by path; read_blob() opens the file again and
 * checks the entry's range against the size it has then. A malformed entry does not fail the load:
 * it stays listed, with its bad fields empty.
 */
#include "game/assets/art_bank.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "engine/resources/json.hpp"
#include "engine/resources/saturate.hpp"

namespace pt {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr open_read(const std::filesystem::path& path) {
    return FilePtr(std::fopen(path.c_str(), "rb"));
}

// Leaves the position at the end of the file; read_at seeks for itself, so callers need not
// rewind.
std::optional<std::uint64_t> file_size(std::FILE* f) {
    if (fseeko(f, 0, SEEK_END) != 0) return std::nullopt;
    const off_t size = ftello(f);
    if (size < 0) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

// An offset beyond off_t is refused before the cast could change its value. A short read counts as
// failure, and a count of 0 succeeds without touching `out`, which may be null for an empty
// buffer.
bool read_at(std::FILE* f, std::uint64_t offset, void* out, std::size_t count) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return count == 0 || std::fread(out, 1, count, f) == count;
}

// One number of the index as the parser saw it.
struct Number {
    // Tells which one of the fields below holds the value; the others stay zero.
    enum class Kind { Signed, Unsigned, Real } kind;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
};

// A whole, non-negative number ("o", "l"); reals count only without a fraction.
std::optional<std::uint64_t> whole_u64(const Number& n) {
    switch (n.kind) {
        case Number::Kind::Unsigned:
            return n.u;
        case Number::Kind::Signed:
            if (n.i < 0) return std::nullopt;
            return static_cast<std::uint64_t>(n.i);
        case Number::Kind::Real:
            // Written as !(d >= 0) so that NaN is refused too. The upper bound is 2^64, the first
            // double that no longer fits, which keeps the cast below defined. 4096.0 gives 4096,
            // while 4096.5 gives nothing.
            if (!(n.d >= 0.0) || n.d >= 18446744073709551616.0 || n.d != std::floor(n.d)) {
                return std::nullopt;
            }
            return static_cast<std::uint64_t>(n.d);
    }
    return std::nullopt;
}

// Unlike whole_u64 this refuses nothing: negative and fractional numbers also come out as an int.
int pixels(const Number& n) {
    switch (n.kind) {
        case Number::Kind::Unsigned:
            return saturate_int<int>(n.u);
        case Number::Kind::Signed:
            return saturate_int<int>(n.i);
        case Number::Kind::Real:
            return saturate_cast<int>(n.d);
    }
    return 0;
}

// Streams the index straight into entries: the index of a full bank has tens of thousands of
// them, and building a JSON value for each costs as much as the parse itself.
class IndexSax {
public:
    IndexSax(StringMap<ArtBank::Entry>& entries, std::vector<std::string>& keys)
        : _entries(entries), _keys(keys) {}

    bool null() { return other(); }
    bool boolean(bool) { return other(); }
    bool number_integer(Json::number_integer_t v) {
        return number({Number::Kind::Signed, v, 0, 0.0});
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        return number({Number::Kind::Unsigned, 0, v, 0.0});
    }
    bool number_float(Json::number_float_t v, const std::string&) {
        return number({Number::Kind::Real, 0, 0, v});
    }
    bool string(std::string&) { return other(); }
    bool binary(Json::binary_t&) { return false; }

    // Depth 1 is the index, 2 an entry, 3 a member's value. For {"a.png": {"o": 16, "f": [1, 2, 3,
    // 4]}} the key at depth 1 sets _path, the inner object starts an empty _entry, 16 arrives at
    // depth 2 as the offset, the four numbers gather in _list at depth 3, end_array turns them
    // into `used`, and end_object at depth 2 commits the entry.
    bool start_object(std::size_t) {
        if (_depth == 0) {
            _depth = 1;
            _top_seen = true;
            return true;
        }
        if (!open()) return false;
        if (_depth == 2) {
            _entry = {};
            _in_entry = true;
        } else {
            if (_depth == 3) reset_member();  // a member that is an object holds nothing
            // An object inside a list spoils the list: [1, 2, {}, 4] must not pass as three
            // numbers.
            _list_ok = false;
        }
        return true;
    }
    bool start_array(std::size_t) {
        if (_depth == 0) return false;  // the index must be an object
        if (!open()) return false;
        if (_depth == 2) {
            _entry = {};  // an entry that is not an object has no fields
            _in_entry = false;
        } else if (_depth == 3) {
            reset_member();
            _list.clear();
            _list_ok = true;
        } else {
            _list_ok = false;  // nested lists are not numbers
        }
        return true;
    }
    bool key(std::string& k) {
        if (_depth == 1) {
            _path = std::move(k);
        } else if (_depth == 2) {
            _member = std::move(k);
        }
        return true;
    }
    bool end_object() {
        if (_depth == 2 && _in_entry) commit();
        --_depth;
        return true;
    }
    bool end_array() {
        if (_depth == 3 && _in_entry) {
            if (_member == "f") {
                // The count must match exactly, so [1, 2, 3] and [1, 2, "x", 4] both give the
                // empty rectangle.
                _entry.used = _list_ok && _list.size() == 4
                                  ? RectI{pixels(_list[0]), pixels(_list[1]), pixels(_list[2]),
                                          pixels(_list[3])}
                                  : RectI{};
            } else if (_member == "c") {
                _entry.canvas = _list_ok && _list.size() == 2
                                    ? CanvasSize{pixels(_list[0]), pixels(_list[1])}
                                    : CanvasSize{};
            }
        } else if (_depth == 2) {
            commit();  // the whole entry was a list
        }
        --_depth;
        return true;
    }
    // Returning false ends the parse as failed instead of throwing.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    // The depth is also 0 before anything was read, so it needs _top_seen beside it to prove that
    // an object was opened and closed.
    bool complete() const { return _top_seen && _depth == 0; }

private:
    static constexpr int MAX_DEPTH = JSON_MAX_DEPTH;

    // False past the limit, which the callers pass on to stop the whole parse.
    bool open() { return ++_depth <= MAX_DEPTH; }

    bool number(const Number& n) {
        if (_depth == 0) return false;
        if (_depth == 1) return scalar_entry();
        if (_depth == 2 && _in_entry) {
            // A later duplicate of a member replaces the earlier one.
            if (_member == "o") {
                _entry.offset = whole_u64(n);
            } else if (_member == "l") {
                _entry.length = whole_u64(n);
            } else if (_member == "f") {
                _entry.used = {};
            } else if (_member == "c") {
                _entry.canvas = {};
            }
        } else if (_depth == 3) {
            _list.push_back(n);
        }
        return true;
    }

    bool other() {
        if (_depth == 0) return false;
        if (_depth == 1) return scalar_entry();
        if (_depth == 2 && _in_entry) {
            reset_member();
        } else if (_depth == 3) {
            // One string, boolean or null makes the whole list unusable, whatever numbers surround
            // it.
            _list_ok = false;
        }
        return true;
    }

    // The current member of the entry holds nothing usable.
    void reset_member() {
        if (!_in_entry) return;
        if (_member == "o") _entry.offset.reset();
        if (_member == "l") _entry.length.reset();
        if (_member == "f") _entry.used = {};
        if (_member == "c") _entry.canvas = {};
    }

    // An index line such as "a.png": 5 is still listed: find() returns its entry, and read_blob()
    // gives nothing for it.
    bool scalar_entry() {
        _entry = {};
        commit();
        return true;
    }

    // A repeated path takes the later entry but keeps its first place in _keys, so no key is
    // listed twice. Since the prefix goes first, "data:a.png" and "a.png" are the same path here.
    void commit() {
        std::string path(data_relative(_path));
        auto [it, inserted] = _entries.try_emplace(path);
        it->second = _entry;
        if (inserted) _keys.push_back(std::move(path));
        _in_entry = false;
    }

    StringMap<ArtBank::Entry>& _entries;
    std::vector<std::string>& _keys;
    int _depth = 0;
    bool _top_seen = false;
    std::string _path;
    std::string _member;
    ArtBank::Entry _entry;
    bool _in_entry = false;
    std::vector<Number> _list;
    bool _list_ok = false;
};

bool read_index(std::string_view text, StringMap<ArtBank::Entry>& entries,
                std::vector<std::string>& keys) {
    IndexSax sax(entries, keys);
    // The parser takes a zero byte for the end of its input, so text after one would be dropped
    // unnoticed, even in strict mode.
    if (holds_zero_byte(text)) return false;
    try {
        return Json::sax_parse(text.data(), text.data() + text.size(), &sax,
                               Json::input_format_t::json, /*strict=*/true) &&
               sax.complete();
    } catch (...) {
        // Running out of memory while the map grows also ends here; the caller then discards the
        // half-filled containers.
        return false;
    }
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
    // The lowest byte comes first in the file, so the loop starts from the last: 2C 01 followed by
    // six zeros gives 0x012C, or 300.
    for (int i = 7; i >= 0; --i) length = (length << 8) | raw[i];
    // The size is at least 8 here, so the subtraction cannot wrap, whereas 8 + length could. It
    // must come before the string below is allocated from that length.
    if (length > *size - 8) return LoadResult::Unreadable;
    std::string text(static_cast<std::size_t>(length), '\0');
    if (!read_at(f.get(), 8, text.data(), text.size())) return LoadResult::Unreadable;
    f.reset();

    StringMap<Entry> entries;
    std::vector<std::string> keys;
    if (!read_index(text, entries, keys)) return LoadResult::Unreadable;

    _file = file;
    // With an index of 300 bytes the blobs start at 308.
    _base = 8 + length;
    _entries = std::move(entries);
    _keys = std::move(keys);
    _loaded = true;
    return LoadResult::Loaded;
}

const ArtBank::Entry* ArtBank::find(std::string_view path) const {
    if (!_loaded) return nullptr;
    // A name as keys() lists it comes first: an index key is kept without its stored-path prefix,
    // and a key that had two keeps the second, which stripping the asked name again would lose.
    auto it = _entries.find(path);
    // The index key "data:data:x.png" is kept as "data:x.png". Asked for by that name, it is found
    // by the first search; stripping first would look for "x.png".
    if (it == _entries.end()) it = _entries.find(data_relative(path));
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
    // With 100 bytes of room and offset 90, length 10 fits and 11 does not. The offset is tested
    // first so that the subtraction cannot wrap.
    if (*entry.offset > room || *entry.length > room - *entry.offset) return std::nullopt;
    // A length of 0 yields an empty vector, which is not the same as no blob.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*entry.length));
    if (!read_at(f.get(), _base + *entry.offset, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

}  // namespace pt
