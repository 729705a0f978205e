/*
 * Describes the built-in stage pictures as entries and works out their colours. An entry's layers
 * and colours are parallel lists, so both builders fill them in the same order and layer_colour
 * reads them by one index.
 */
#include "game/studio/stage_entry.hpp"

#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"

namespace pt {

std::string StageEntries::background_path(const std::string& file) {
    return Paths::make_stored(Folder::Data, "data/Backgrounds/" + file);
}

std::vector<StageEntry> StageEntries::builtin_backgrounds() {
    std::vector<StageEntry> list;
    for (const char* id : SINGLE_BGS) {
        StageEntry e;
        e.id = id;
        e.type = "single";
        e.layers = {background_path(std::string(id) + ".png")};
        list.push_back(std::move(e));
    }
    StageEntry multi;
    multi.id = MULTI_BG;
    multi.type = "multi";
    // The files are numbered from 1 to 3, and the three white colours below match them.
    for (int i = 1; i <= 3; ++i)
        multi.layers.push_back(background_path(std::string(MULTI_BG) + std::to_string(i) + ".png"));
    multi.colours.assign(3, Color::white());
    list.push_back(std::move(multi));
    return list;
}

std::optional<StageEntry> StageEntries::builtin_prop(
    const Json& record, const std::function<bool(const std::string&)>& exists) {
    const std::string prefix = get_string(record, "file_prefix");
    if (prefix.empty()) return std::nullopt;
    StageEntry e;
    e.id = prefix;
    e.type = "prop";
    e.builtin = true;
    for (int n = 1; n <= 8; ++n) {
        const std::string path = prefix + "_c" + std::to_string(n) + ".png";
        if (!exists(path)) continue;
        e.layers.push_back(path);
        // The shade follows the file number, not the position in the list: with only _c1 and _c3
        // present, the two layers take shades 0 and 2.
        e.colours.push_back(PROP_SHADES[std::size_t(n - 1)]);
    }
    if (const std::string line = prefix + "_line.png"; exists(line)) {
        e.layers.push_back(line);
        e.colours.push_back(PROP_LINE);
    }
    // A prefix with no file at all gives no entry.
    if (e.layers.empty()) return std::nullopt;
    return e;
}

Color StageEntries::layer_colour(const StageEntry& entry, std::size_t i) {
    // Only built-in props and "multi" entries use their stored colours; other entries, and indices
    // past the list, give white.
    if ((entry.builtin && entry.is_prop()) || entry.type == "multi")
        if (i < entry.colours.size()) return entry.colours[i];
    return Color::white();
}

Color StageEntries::tint_wash(const Color& tint, float amount) {
    // Blends from white towards the tint: a channel of 0.2 at amount 0.5 gives 0.6, and amount 0
    // gives plain white.
    const auto mix = [amount](float t) { return 1.0f + (t - 1.0f) * amount; };
    return {mix(tint.r), mix(tint.g), mix(tint.b), 1.0f};
}

}  // namespace pt
