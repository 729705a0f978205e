// Skin colours over the skin pieces and the whole-figure tint. The tint sets only the colour
// channels: the figure's alpha belongs to the loading veil.
#include "game/figure/figure_tint.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/sprite.hpp"
#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

namespace {

// Alpha is compared too, so colours that differ only in opacity are different.
bool same_colour(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) <= SKIN_COLOUR_TOLERANCE &&
           std::fabs(a.g - b.g) <= SKIN_COLOUR_TOLERANCE &&
           std::fabs(a.b - b.b) <= SKIN_COLOUR_TOLERANCE &&
           std::fabs(a.a - b.a) <= SKIN_COLOUR_TOLERANCE;
}

bool is_skin_part(std::string_view base) {
    return std::find(SKIN_TINT_PARTS.begin(), SKIN_TINT_PARTS.end(), base) != SKIN_TINT_PARTS.end();
}

// Looks at direct children only and leaves sprites of nested pieces alone, since the caller visits
// those pieces separately.
void paint(const Node& node, std::initializer_list<std::string_view> sprites, const Color& c) {
    for (const auto& child : node.children()) {
        if (std::find(sprites.begin(), sprites.end(), child->name()) == sprites.end()) continue;
        if (auto* spr = dynamic_cast<Sprite*>(child.get())) spr->set_modulate(c);
    }
}

void collect_2d(const Node& node, std::vector<Node2D*>& out) {
    for (const auto& child : node.children()) {
        // Skips the node together with everything below it.
        if (child->is_queued_for_deletion()) continue;
        if (Node2D* n2 = child->as_node2d()) out.push_back(n2);
        collect_2d(*child, out);
    }
}

}  // namespace

// Blends each channel from white towards the tint colour by the strength: a channel of 0.2 at
// strength 0.5 gives 1 + (0.2 - 1) * 0.5 = 0.6. Strength 0, also used when the value is not
// finite, leaves white, which changes nothing.
Color character_tint_of(const Json& record) {
    double s = get_real(record, "tint_strength", 0.0);
    if (!std::isfinite(s)) s = 0.0;
    const Color t = parse_colour(get_string(record, "tint_colour", "ffffff")).value_or(Color{});
    const auto channel = [s](float c) { return float(1.0 + (double(c) - 1.0) * s); };
    return {channel(t.r), channel(t.g), channel(t.b), 1.0f};
}

// True when the item has a readable colour of its own that differs from the skin colour. An own
// colour within the tolerance counts as skin, so the piece keeps following the skin.
bool CharacterRig::_skin_overridden(const Json* item, std::string_view key, std::string_view skin) {
    if (!item) return false;
    const std::string own = get_string(*item, key);
    if (own.empty()) return false;
    // A colour the piece cannot read is no colour of its own.
    const std::optional<Color> mine = parse_colour(own);
    if (!mine) return false;
    const std::optional<Color> theirs = parse_colour(skin);
    return !theirs || !same_colour(*mine, *theirs);
}

// Fill and line are independent: if one is empty or unreadable, the other is still painted.
void CharacterRig::_apply_skin_tint(const Json& record) {
    const std::string fill = get_string(record, "skin_c1");
    const std::string line = get_string(record, "skin_lineart");
    if (fill.empty() && line.empty()) return;
    const std::optional<Color> fill_colour = parse_colour(fill);
    const std::optional<Color> line_colour = parse_colour(line);

    std::unordered_map<std::string, const Json*> by_id;
    for (const Json& item : get_array(record, "items")) {
        // With a repeated id the last item wins.
        if (item.is_object()) by_id[get_string(item, "unique_id")] = &item;
    }
    std::vector<Node2D*> nodes;
    collect_2d(*this, nodes);
    for (Node2D* node : nodes) {
        if (!is_skin_part(_skin_base_of(node->name()))) continue;
        const auto found = by_id.find(node->name());
        // A skin piece without an item record, such as a bare template, has nothing to override
        // with and takes the skin colours.
        const Json* item = found == by_id.end() ? nullptr : found->second;
        if (fill_colour && !_skin_overridden(item, "c1", fill))
            paint(*node, {"c1", "ChestC1"}, *fill_colour);
        if (line_colour && !_skin_overridden(item, "c_line", line))
            paint(*node, {"lineart", "ChestLine", "CollarBone"}, *line_colour);
    }
}

void CharacterRig::_apply_character_tint(const Json& record) {
    Color c = character_tint_of(record);
    // character_tint_of returns alpha 1, so the present alpha is copied in first; a figure faded
    // to 0.3 stays at 0.3 when its tint changes.
    c.a = modulate().a;
    set_modulate(c);
}

}  // namespace pt
