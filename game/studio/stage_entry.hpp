#pragma once

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pt {

// One cell's record on any tab of the stage popup: a background, a foreground, a prop, an
// imported picture, the new-scene card or a saved scene.
struct StageEntry {
    std::string id;
    std::string type;  // "single", "multi", "prop", "fg", "saved_new", "saved_scene"
    std::vector<std::string> layers;
    std::vector<Color> colours;
    bool builtin = false;
    bool imported = false;
    std::int64_t when = 0;
    Json ref;  // a saved scene's record
    std::string name;

    bool is_prop() const { return type == "prop"; }
};

// The packaged stage choices and the colours their layers are drawn with.
class StageEntries {
public:
    static constexpr std::array<const char*, 10> SINGLE_BGS = {
        "bg2", "bg3", "bg4", "bg11", "bg8", "bg9", "bg10", "bg12", "bg21", "bg22"};
    static constexpr const char* MULTI_BG = "bga";
    static constexpr Color PROP_LINE{0.11f, 0.15f, 0.26f, 1.0f};
    static constexpr std::array<Color, 8> PROP_SHADES = {
        Color{0.741f, 0.694f, 0.925f, 1}, Color{0.639f, 0.573f, 0.882f, 1},
        Color{0.545f, 0.463f, 0.827f, 1}, Color{0.451f, 0.365f, 0.757f, 1},
        Color{0.804f, 0.773f, 0.949f, 1}, Color{0.588f, 0.518f, 0.855f, 1},
        Color{0.498f, 0.412f, 0.792f, 1}, Color{0.396f, 0.318f, 0.694f, 1}};

    // The stored path of a packaged background picture ("data:data/Backgrounds/bg2.png").
    static std::string background_path(const std::string& file);
    // The built-in backgrounds in tab order; the three-layer one last, all white.
    static std::vector<StageEntry> builtin_backgrounds();
    // A built-in prop from its art-piece record: its colour layers that exist, then its line
    // layer; nothing when it has none. `exists` asks whether a layer picture is there.
    static std::optional<StageEntry> builtin_prop(
        const Json& record, const std::function<bool(const std::string&)>& exists);

    // The colour layer i is drawn with: a built-in prop's or the three-layer background's own
    // colour when it has one, white otherwise.
    static Color layer_colour(const StageEntry& entry, std::size_t i);
    // White moved toward the tint by the amount, channel by channel.
    static Color tint_wash(const Color& tint, float amount);
};

}  // namespace pt
