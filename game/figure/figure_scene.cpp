/*
 * Turns a JSON rig table into a node tree of clothing slots under a new figure. load reads and
 * parses the packaged table and passes it to build, which walks the entries once, in order. Each
 * finished slot is handed to its parent and remembered by name so that later entries can hang
 * below it. The tree owns the nodes; the name table holds plain pointers for the length of the
 * build.
 */
#include "game/figure/figure_scene.hpp"

#include <numbers>
#include <unordered_map>

#include "engine/render/sprite.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"

namespace pt {

namespace {

Vector2 pair_of(const Json& object, std::string_view key, Vector2 fallback) {
    const Json& pair = get_array(object, key);
    // A list shorter than two gives the whole fallback.
    if (pair.size() < 2) return fallback;
    return {float(as_real(pair[0], fallback.x)), float(as_real(pair[1], fallback.y))};
}

}  // namespace

std::unique_ptr<CharacterRig> FigureScene::build(const Json& rig, std::string name,
                                                 const TemplateMaker& make) {
    auto figure = std::make_unique<CharacterRig>(std::move(name));
    std::unordered_map<std::string, Node*> by_name;
    for (const Json& entry : get_array(rig, "templates")) {
        const std::string type = get_string(entry, "name");
        // Nameless entries are skipped, and of entries sharing a name the first wins.
        if (type.empty() || by_name.contains(type)) continue;
        std::unique_ptr<ClothingSlot> slot =
            make ? make(type) : std::make_unique<ClothingSlot>(type);
        slot->set_position(pair_of(entry, "position", {}));
        // The table holds degrees and the node takes radians, so 90 becomes about 1.571; skew is
        // passed on unconverted.
        slot->set_rotation(float(get_real(entry, "rotation") * std::numbers::pi / 180.0));
        slot->set_scale(pair_of(entry, "scale", {1.0f, 1.0f}));
        slot->set_skew(float(get_real(entry, "skew")));
        slot->set_z_index(get_int<int>(entry, "z", 0));
        slot->set_z_as_relative(get_bool(entry, "z_relative", false));
        const Vector2 offset = pair_of(entry, "sprite_offset", {});
        for (const char* list : {"layers", "overlays"}) {
            for (const Json& layer : get_array(entry, list)) {
                if (!layer.is_string()) continue;
                auto* spr = slot->make<Sprite>(layer.get<std::string>());
                spr->set_centered(true);
                spr->set_offset(offset);
            }
        }
        // Only entries already built are found, so an unknown parent, or one listed later, puts
        // the piece directly on the figure.
        const auto parent = by_name.find(get_string(entry, "parent"));
        Node* host = parent == by_name.end() ? figure.get() : parent->second;
        by_name[type] = host->add_child(std::move(slot));
    }
    return figure;
}

std::unique_ptr<CharacterRig> FigureScene::load(std::string name) {
    const auto file = Paths::data_file(RIG_PATH);
    const std::optional<std::string> text = file ? Files::read(*file) : std::nullopt;
    const std::optional<Json> rig = text ? parse_json(*text) : std::nullopt;
    return build(rig ? *rig : Json::object(), std::move(name));
}

}  // namespace pt
