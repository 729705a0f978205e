/*
 * Keeps one JSON document per file and moves a damaged file aside before anything overwrites it. A
 * read that finds an unusable file returns an empty document and raises a flag; the next save acts
 * on that flag, renaming the old file first and giving up if that fails. The flag lives only in
 * the object, so a read has to come before the first save for the protection to work. Separate
 * helpers build and check the ids of collection entries.
 */
#include "game/character/collection_file.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/resources/time_source.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace pt {

namespace {

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CollectionFile::CollectionFile(std::filesystem::path path, Shape shape, JsonStyle style,
                               std::size_t max_bytes)
    : _path(std::move(path)), _shape(shape), _style(style), _max_bytes(max_bytes) {}

Json CollectionFile::read() {
    const Json empty = _shape == Shape::List ? Json::array() : Json::object();
    _keep_aside = false;
    if (!Files::exists(_path)) return empty;
    std::optional<std::string> bytes = Files::read(_path, _max_bytes);
    std::optional<Json> parsed = bytes ? parse_json(*bytes) : std::nullopt;
    const bool usable =
        parsed && (_shape == Shape::List ? parsed->is_array() : parsed->is_object());
    if (!usable) {
        _keep_aside = true;
        return empty;
    }
    return std::move(*parsed);
}

bool CollectionFile::_set_aside() {
    const std::string name = _path.filename().string();
    const std::filesystem::path bad = _path.parent_path() / (name + ".bad");
    // A file that has vanished since the read leaves nothing to keep, so that counts as success
    // and the save goes on.
    if (!Files::exists(_path) || Files::rename(_path, bad)) {
        if (Files::exists(bad)) {
            Log::warningf("%s was unreadable; the file was kept as %s.bad", name.c_str(),
                          name.c_str());
        }
        _keep_aside = false;
        return true;
    }
    Log::warningf("%s was unreadable and could not be kept as %s.bad; it was not replaced",
                  name.c_str(), name.c_str());
    return false;
}

bool CollectionFile::save(const Json& value) {
    if (_keep_aside && !_set_aside()) return false;
    return Files::write_atomic(_path, write_json(value, _style));
}

std::string new_collection_id(std::string_view tag) {
    const std::int64_t seconds = TimeSource::current().unix_seconds();
    const std::uint64_t number = RandomSource::current().below(100000);
    return std::string(tag) + "_" + std::to_string(seconds) + "_" + std::to_string(number);
}

bool is_collection_id(std::string_view id, std::string_view tag) {
    // The size test comes before the index, which would otherwise run past an id equal to the tag.
    // For "ca_1700000000_42" and tag "ca" the rest is "1700000000_42"; a third underscore would
    // land in the second half and fail all_digits.
    if (!id.starts_with(tag) || id.size() <= tag.size() || id[tag.size()] != '_') return false;
    id.remove_prefix(tag.size() + 1);
    const std::size_t underscore = id.find('_');
    if (underscore == std::string_view::npos) return false;
    return all_digits(id.substr(0, underscore)) && all_digits(id.substr(underscore + 1));
}

}  // namespace pt
