#pragma once

#include "engine/render/image.hpp"
#include "engine/resources/json.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// The saved scenes of the studio's stage popup, as the document "saved_scenes.json" holds
// them: {"scenes": [...]}, newest first. Entries that are not a scene (an object with a text
// "id" and an object "data") are neither listed nor counted, and are written back as they were.
class SavedScenes {
public:
    static constexpr int LIMIT = 89;
    static constexpr int THUMB_W = 480;
    static constexpr int THUMB_H = 270;

    // Takes the document as read; anything but an object with a "scenes" list is empty.
    void load(const Json& document);
    Json document() const;

    // Positions in the stored list of the usable scenes, in order.
    const std::vector<std::size_t>& listed() const { return _listed; }
    std::size_t count() const { return _listed.size(); }
    bool full() const { return count() >= std::size_t(LIMIT); }
    // The i-th usable scene.
    const Json& scene(std::size_t i) const { return _all[_listed[i]]; }
    std::optional<std::size_t> find(std::string_view id) const;
    bool has_id(std::string_view id) const { return find(id).has_value(); }

    // A fresh id that no stored entry has: `make_id` is asked again while its answer is taken.
    std::string new_id(const std::function<std::string()>& make_id) const;
    // Puts a new scene first; false when the list is full.
    bool add_first(const std::string& id, std::int64_t when, Json data);
    // Replaces a scene's data and time, keeping its id and place.
    bool update(std::string_view id, std::int64_t when, Json data);
    bool remove(std::string_view id);

    // "when" as a whole number of seconds; 0 for anything else.
    static std::int64_t when_of(const Json& scene);
    // "Saved 01/02/2026": day, month and year of the time in UTC.
    static std::string date_text(std::int64_t when);
    // Whether an id may name a thumbnail file: "sc_<digits>_<digits>".
    static bool thumbnail_id(std::string_view id);
    // The largest centred 16:9 area of a picture of that size.
    static RectI crop(int width, int height);
    // The thumbnail of a screen picture: the crop, resized to 480 x 270; empty for none.
    static Image thumbnail(const Image& screen);

private:
    void _index();

    std::vector<Json> _all;
    std::vector<std::size_t> _listed;
};

}  // namespace pt
