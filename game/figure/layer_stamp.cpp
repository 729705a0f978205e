// Layer numbers: each item's number becomes an absolute draw layer on its instance and the
// instance's own sprites, so nesting instances never changes the drawing order; in band mode
// (the studio) the pieces are re-ranked into the figure's own band of draw layers.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/drawable.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_services.hpp"

namespace pt {

namespace {

// Draw layers the figure never uses at the bottom of its band.
constexpr std::int64_t HEAD_MARGIN = 16;
// Each eye shape leaves the layers of its colour layers, iris and pupil free below it.
constexpr std::int64_t EYE_RESERVE = 3;

struct Entry {
    std::string uid;
    int number;
    std::size_t index;
};

void stamp(Node2D& node, int z) {
    node.set_z_as_relative(false);
    node.set_z_index(z);
    node.set_show_behind_parent(false);
}

bool reserves_eye_layers(std::string_view uid) {
    return uid.starts_with("Eyeshape Left_") || uid.starts_with("Eyeshape Right_");
}

}  // namespace

void CharacterRig::restamp_z(const Json& items, const NodeMap& nodes) {
    const NodeMap built = nodes.empty() ? _name_map() : NodeMap{};
    const NodeMap& map = nodes.empty() ? built : nodes;
    const GameManager* game = FigureServices::get().manager();

    std::vector<Entry> entries;
    std::size_t index = 0;
    for (const Json& item : items) {
        const std::size_t at = index++;
        if (!item.is_object()) continue;
        const Node2D* tmpl = template_for(item, map);
        if (!tmpl) continue;
        const std::string type = get_string(item, "base_type");
        const int fallback = game ? game->render_z(type, tmpl->z_index()) : tmpl->z_index();
        // A stored real is truncated toward zero; NaN or a non-number means the default.
        const Json* custom = find_member(item, "custom_z");
        const int number = custom ? as_int<int>(*custom, fallback) : fallback;
        entries.push_back({get_string(item, "unique_id"), number, at});
    }

    std::unordered_map<std::string, int> layer_of;
    if (z_band_span <= 0) {
        for (const Entry& e : entries) layer_of[e.uid] = e.number;
    } else {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.number != b.number ? a.number < b.number : a.index < b.index;
        });
        // Once the cursor reaches the top every further piece saturates at base + span - 1.
        const std::int64_t top = std::int64_t(z_band_span) - HEAD_MARGIN - 1;
        std::int64_t cursor = 0;
        for (const Entry& e : entries) {
            const std::int64_t reserve = reserves_eye_layers(e.uid) ? EYE_RESERVE : 0;
            const std::int64_t slot = std::min(cursor + reserve, top);
            layer_of[e.uid] = saturate_int<int>(std::int64_t(z_band_base) + HEAD_MARGIN + slot);
            cursor += reserve + 1;
        }
    }

    for (const Json& item : items) {
        if (!item.is_object()) continue;
        const std::string uid = get_string(item, "unique_id");
        const auto z = layer_of.find(uid);
        const auto node = map.find(uid);
        if (z == layer_of.end() || node == map.end() || !_is_instance_node(*node->second)) continue;
        stamp(*node->second, z->second);
        _stamp_owned(*node->second, z->second);
    }
}

void CharacterRig::_stamp_owned(Node& node, int z) {
    for (const auto& child : node.children()) {
        // Another item's instance takes its own number, and so does everything below it.
        if (_is_instance_node(*child)) continue;
        Node2D* n2 = child->as_node2d();
        if (n2 && dynamic_cast<Drawable*>(n2)) stamp(*n2, z);
        _stamp_owned(*child, z);
    }
}

}  // namespace pt
