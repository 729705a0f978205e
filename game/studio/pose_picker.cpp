/*
 * Turns JSON pose maps into uniform items for one tab, and builds the keys and picture paths that
 * go with them. The tab selects the map, each entry's category is checked against the filter, and
 * what passes is packed into the same five fields; an unknown tab or a map that is not an object
 * gives an empty list. The animation helpers stand apart from this: they filter stored frames and
 * turn stored seconds into steps. No state is kept between calls.
 */
#include "game/studio/pose_picker.hpp"

#include "engine/resources/json_value.hpp"
#include "game/character/pose_player.hpp"

#include <cmath>

namespace pt {

namespace {

std::string trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

bool wanted(std::string_view filter, const std::string& category) {
    // An empty filter means the same as the first one, "All Categories".
    return filter.empty() || filter == PosePicker::POSE_FILTERS[0] || filter == category;
}

Json item(std::string name, std::string type, std::string key, Json frames, Json speeds) {
    return Json{{"name", std::move(name)},
                {"type", std::move(type)},
                {"key", std::move(key)},
                {"frames", std::move(frames)},
                {"speeds", std::move(speeds)}};
}

}  // namespace

std::string PosePicker::category_of(std::string_view name, std::string_view saved_category) {
    if (!saved_category.empty()) return std::string(saved_category);
    const std::string t = trimmed(name);
    // Without a space, find returns npos and substr takes the whole name. "Walk Fast" gives
    // "Walk", while "Walking" matches no category and ends as "Other".
    const std::string word = t.substr(0, t.find(' '));
    // Starts at 1 because slot 0 is the catch-all filter, not a category.
    for (std::size_t i = 1; i < POSE_FILTERS.size(); ++i)
        if (word == POSE_FILTERS[i]) return word;
    return "Other";
}

std::vector<Json> PosePicker::items(std::string_view tab, std::string_view filter,
                                    const Json& preset_poses, const Json& animated_poses,
                                    const Json& custom_poses) {
    std::vector<Json> out;
    if (tab == "Static" && preset_poses.is_object()) {
        for (auto it = preset_poses.begin(); it != preset_poses.end(); ++it) {
            if (!wanted(filter, category_of(it.key(), ""))) continue;
            // A static pose is wrapped as a single frame lasting 1.0, so readers of an item handle
            // both kinds alike. The key stays empty; only saved poses have one.
            out.push_back(
                item(it.key(), "static", "", Json::array({it.value()}), Json::array({1.0})));
        }
    } else if (tab == "Animated" && animated_poses.is_object()) {
        for (auto it = animated_poses.begin(); it != animated_poses.end(); ++it) {
            if (!it.value().is_object() || !wanted(filter, category_of(it.key(), ""))) continue;
            out.push_back(item(it.key(), "animated", "", get_array(it.value(), "frames"),
                               get_array(it.value(), "speeds")));
            if (const Json* thumb = find_member(it.value(), "thumb"); thumb && thumb->is_string())
                out.back()["thumb_path"] = *thumb;
        }
    } else if (tab == "Saved" && custom_poses.is_object()) {
        for (auto it = custom_poses.begin(); it != custom_poses.end(); ++it) {
            const Json& entry = it.value();
            if (!entry.is_object()) continue;
            std::string name = get_string(entry, "_name");
            // The map key stands in for a missing display name, and the category is then worked
            // out from it.
            if (name.empty()) name = it.key();
            if (!wanted(filter, category_of(name, get_string(entry, "_category")))) continue;
            std::string type = get_string(entry, "_type", "static");
            // The default above covers an absent "_type"; this covers one stored as an empty
            // string.
            if (type.empty()) type = "static";
            // An entry of the older bare form is itself the one frame.
            Json frames =
                entry.contains("frames") ? get_array(entry, "frames") : Json::array({entry});
            out.push_back(item(std::move(name), std::move(type), it.key(), std::move(frames),
                               get_array(entry, "speeds")));
        }
    }
    return out;
}

bool PosePicker::same_item(const Json& a, const Json& b) {
    return a.is_object() && b.is_object() && get_string(a, "name") == get_string(b, "name") &&
           get_string(a, "key") == get_string(b, "key") &&
           get_string(a, "type") == get_string(b, "type");
}

// Saved poses may share a name, and the key tells them apart. Built-in ones leave the middle
// empty, as in "static::Sit Down".
std::string PosePicker::cache_key(const Json& item) {
    return get_string(item, "type") + ":" + get_string(item, "key") + ":" +
           get_string(item, "name");
}

std::string PosePicker::builtin_thumb_path(std::string_view kind, std::string_view name) {
    std::string file(name);
    for (char& c : file) {
        // Only A to Z are lowered, independent of locale; other bytes pass through. "Sit Down" of
        // kind "static" ends in "static_sit_down.png".
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c == ' ') c = '_';
    }
    return "Textures/mainui/uimenus/studio/poses/" + std::string(kind) + "_" + file + ".png";
}

int RigAnimSchedule::segment_steps(const Json& speeds, std::size_t segment) {
    double seconds = 1.0;
    if (speeds.is_array() && segment < speeds.size()) {
        const Json& v = speeds[segment];
        // The finite check keeps NaN and infinity out of the step calculation.
        if (v.is_number() && std::isfinite(as_real(v))) seconds = as_real(v);
    }
    return pose_segment_steps(seconds);
}

// Input that is not an object gives an empty object without "frames", which loops() then reports
// as not looping.
Json RigAnimSchedule::clean_anim(const Json& anim) {
    Json out = Json::object();
    if (!anim.is_object()) return out;
    Json frames = Json::array();
    for (const Json& f : get_array(anim, "frames"))
        if (f.is_object()) frames.push_back(f);
    out["frames"] = std::move(frames);
    out["speeds"] = get_array(anim, "speeds");
    return out;
}

bool RigAnimSchedule::loops(const Json& anim) {
    return get_array(anim, "frames").size() > 1;
}

}  // namespace pt
