/*
 * Keeps the saved scene list in memory, between the JSON document it is loaded from and the one it
 * is written back to. _all holds the entries as stored, and _listed holds the positions in _all of
 * those that pass usable(). Lookups go through _listed, so a change that moves entries in _all
 * must be followed by _index(). Static helpers cover the date text and the thumbnail picture.
 */
#include "game/studio/saved_scenes.hpp"

#include "engine/resources/json_value.hpp"
#include "game/character/collection_file.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace pt {

namespace {

bool usable(const Json& scene) {
    if (!scene.is_object()) return false;
    const Json* id = find_member(scene, "id");
    const Json* data = find_member(scene, "data");
    return id && id->is_string() && data && data->is_object();
}

}  // namespace

void SavedScenes::load(const Json& document) {
    _all.clear();
    if (document.is_object())
        if (const Json* scenes = find_member(document, "scenes"); scenes && scenes->is_array())
            _all.assign(scenes->begin(), scenes->end());
    _index();
}

Json SavedScenes::document() const {
    Json scenes = Json::array();
    for (const Json& s : _all) scenes.push_back(s);
    return Json{{"scenes", std::move(scenes)}};
}

void SavedScenes::_index() {
    _listed.clear();
    for (std::size_t i = 0; i < _all.size(); ++i)
        if (usable(_all[i])) _listed.push_back(i);
}

// The result is a position in _listed, as scene() expects, not one in _all. With duplicate ids the
// first one wins.
std::optional<std::size_t> SavedScenes::find(std::string_view id) const {
    for (std::size_t i = 0; i < _listed.size(); ++i)
        if (get_string(_all[_listed[i]], "id") == id) return i;
    return std::nullopt;
}

std::string SavedScenes::new_id(const std::function<std::string()>& make_id) const {
    // Looks through _all rather than _listed, so an id held by an unusable entry counts as taken
    // too.
    const auto taken = [this](const std::string& id) {
        for (const Json& s : _all)
            if (s.is_object() && get_string(s, "id") == id) return true;
        return false;
    };
    std::string id = make_id();
    // The random part has 100000 values a second; a handful of tries always finds one free.
    for (int tries = 0; tries < 1000 && taken(id); ++tries) id = make_id();
    return id;
}

bool SavedScenes::add_first(const std::string& id, std::int64_t when, Json data) {
    if (full()) return false;
    // Goes in front of unusable entries as well, which moves every stored position up by one; the
    // index is rebuilt for that reason.
    _all.insert(_all.begin(), Json{{"id", id}, {"when", when}, {"data", std::move(data)}});
    _index();
    return true;
}

bool SavedScenes::update(std::string_view id, std::int64_t when, Json data) {
    const auto i = find(id);
    if (!i) return false;
    // Nothing moves here, so the index stays valid without a rebuild. `data` has to be an object,
    // because the entry stays listed without a new usable() check.
    Json& scene = _all[_listed[*i]];
    scene["when"] = when;
    scene["data"] = std::move(data);
    return true;
}

bool SavedScenes::remove(std::string_view id) {
    const auto i = find(id);
    if (!i) return false;
    // find() gives a listed position, which _listed turns into the stored one before erasing.
    _all.erase(_all.begin() + std::ptrdiff_t(_listed[*i]));
    _index();
    return true;
}

std::int64_t SavedScenes::when_of(const Json& scene) {
    const Json* when = find_member(scene, "when");
    if (!when || !when->is_number()) return 0;
    return as_int<std::int64_t>(*when, 0);
}

std::string SavedScenes::date_text(std::int64_t when) {
    const std::time_t t = std::time_t(when);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return "Saved";
    char text[48];
    // tm_mon counts from 0 and tm_year from 1900, so a time of 0 reads "Saved 01/01/1970".
    std::snprintf(text, sizeof text, "Saved %02d/%02d/%d", utc.tm_mday, utc.tm_mon + 1,
                  utc.tm_year + 1900);
    return text;
}

bool SavedScenes::thumbnail_id(std::string_view id) {
    return is_collection_id(id, "sc");
}

RectI SavedScenes::crop(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    int w = width;
    // Full width is tried first, in 64 bits so that the product cannot overflow. 1280 x 1024 gives
    // {0, 152, 1280, 720}; 2340 x 1080 would need a height of 1316, so height leads and the result
    // is {210, 0, 1920, 1080}.
    int h = int(std::int64_t(w) * 9 / 16);
    if (h > height) {
        h = height;
        w = int(std::int64_t(h) * 16 / 9);
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

Image SavedScenes::thumbnail(const Image& screen) {
    if (screen.empty()) return {};
    const Image cut = screen.cropped(crop(screen.width(), screen.height()));
    if (cut.empty()) return {};
    return cut.resized(THUMB_W, THUMB_H, Image::Filter::Bilinear);
}

}  // namespace pt
