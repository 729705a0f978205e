/*
 * Dresses one clothing node by setting textures, colours, order, offsets and patterns on sprites
 * it already has as children; a layer without a sprite is skipped, not created. apply_item_data
 * drives it all: it stores the item's prefix, from which the later steps build their texture
 * paths, then stacks the layers and puts the overlays on top. An empty prefix clears the node
 * instead. The "layer_clips" key it leaves on the node is read by CharacterRig when it rebuilds
 * its clip masks, and the "pattern_mat" key on a sprite tells a pattern material from a mask.
 */
#include "game/figure/clothing_slot.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/figure/pattern_materials.hpp"

namespace pt {

namespace {

constexpr std::string_view LINEART = "lineart";
// Stem for overlays the item has no file for: the collarbone then comes from
// "data:sprites/torso_collarbone.png".
constexpr std::string_view TORSO_FALLBACK = "data:sprites/torso";

// A colour string of the item, or the key's default when it is absent or does not parse.
Color item_colour(const Json& data, std::string_view key, std::string_view fallback) {
    if (const Json* value = find_member(data, key); value && value->is_string()) {
        if (std::optional<Color> c = parse_colour(value->get_ref<const std::string&>())) return *c;
    }
    // Dereferenced unchecked, so the fallback passed in must be a colour that parses.
    return *parse_colour(fallback);
}

std::string_view default_colour_of(std::string_view layer) {
    return layer == LINEART ? "000000" : "ffffff";
}

bool chest_variant_name(std::string_view name) {
    return name.find("Shirt") != std::string_view::npos ||
           name.find("Jacket") != std::string_view::npos;
}

std::string_view trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

}  // namespace

ClothingSlot::ClothingSlot(const ClothingSlot& other)
    : Node2D(other), _current_prefix(other._current_prefix), _sync_load(other._sync_load) {
    set_process(false);  // the original's loads stay with the original
}

// Passes over a child that is queued for deletion or is no sprite and keeps looking, so a
// replacement of the same name is found.
Sprite* ClothingSlot::_sprite(std::string_view name) const {
    for (const auto& child : children()) {
        if (child->name() == name && !child->is_queued_for_deletion())
            if (auto* s = dynamic_cast<Sprite*>(child.get())) return s;
    }
    return nullptr;
}

void ClothingSlot::apply_item_data(const Json& data, bool chest_mode) {
    // Must be set before the layers and overlays are filled, because both read it as a member.
    _current_prefix = get_string(data, "prefix");
    if (_current_prefix.empty()) {
        clear_appearance();
        return;
    }
    _sync_load = _loads_at_once();
    const bool is_chest = chest_mode && chest_variant_name(name());
    const bool emotive = GachaAsset::is_emotive_eye(_current_prefix);

    for (const std::string_view layer : GachaAsset::ALL_LAYERS)
        _ensure_layer_sprite(layer, is_chest, GachaAsset::layer_suffix(layer), emotive, data);

    // The line art is checked here because _restack moves it without a check of its own.
    if (_sprite(LINEART)) _restack(GachaAsset::layer_draw_order(_current_prefix));
    for (const std::string_view overlay : OVERLAYS) {
        // Each overlay goes to the end in turn, so they lie above all restacked layers and keep
        // the order of OVERLAYS.
        if (Sprite* s = _sprite(overlay)) move_child(s, int(child_count()) - 1);
    }

    const Color line = item_colour(data, "c_line", "000000");
    _apply_overlay("CollarBone", "_collarbone.png", true, line);
    _apply_overlay("ChestC1", "_chestc1.png", chest_mode, item_colour(data, "c1", "ffffff"));
    _apply_overlay("ChestLine", "_chestline.png", chest_mode, line);

    const Json& clips = get_object(data, "layer_clips");
    // Always written, with an empty object when the item has none, so the previous item's layer
    // clips do not linger.
    set_key("layer_clips", JsonValue{clips.is_object() ? clips : Json::object()});
    _apply_layer_offsets(data);
    _apply_patterns(data);
}

void ClothingSlot::_ensure_layer_sprite(std::string_view layer, bool is_chest,
                                        std::string_view suffix, bool emotive, const Json& data) {
    Sprite* spr = _sprite(layer);
    if (!spr) return;
    // The path is empty when no file matches, so a layer the new item lacks does not keep the old
    // item's path.
    _set_sprite_tex(*spr, _resolve_tex_path(_current_prefix, is_chest, suffix));
    spr->set_modulate(
        emotive ? Color::white()
                : item_colour(data, GachaAsset::layer_item_key(layer), default_colour_of(layer)));
}

void ClothingSlot::_restack(const std::vector<std::string>& order) {
    int position = 0;
    // The position advances only for sprites that exist: with c1 and c3 present but no c2, they
    // land at 0 and 1.
    const auto place = [&](std::string_view layer) {
        if (Sprite* s = _sprite(layer)) move_child(s, position++);
    };
    const bool default_order = std::equal(
        order.begin(), order.end(), GachaAsset::ALL_LAYERS.begin(), GachaAsset::ALL_LAYERS.end());
    if (default_order) {
        // After a special order the colour layers go back to c1..c8 too, not only the line art.
        for (const std::string_view layer : GachaAsset::COLOUR_LAYERS) place(layer);
        move_child(_sprite(LINEART), int(child_count()) - 1);
        return;
    }
    for (const std::string& layer : order) place(layer);
    // Layers the special order leaves out follow the listed ones, so none stays at an index from
    // an earlier order.
    for (const std::string_view layer : GachaAsset::ALL_LAYERS) {
        if (std::find(order.begin(), order.end(), layer) == order.end()) place(layer);
    }
}

void ClothingSlot::_apply_overlay(std::string_view node_name, std::string_view suffix, bool shown,
                                  Color colour) {
    Sprite* spr = _sprite(node_name);
    if (!spr) return;
    // The item's own overlay wins, then the torso's. With neither file the path is empty and the
    // sprite is hidden even if shown is true.
    std::string path = _current_prefix + std::string(suffix);
    if (!_path_exists(path)) {
        path = std::string(TORSO_FALLBACK) + std::string(suffix);
        if (!_path_exists(path)) path.clear();
    }
    _set_sprite_tex(*spr, path);
    spr->set_visible(shown && !path.empty());
    spr->set_modulate(colour);
}

void ClothingSlot::_apply_layer_offsets(const Json& data) {
    const Json& offsets = get_object(data, "layer_offsets");
    for (const auto& child : children()) {
        auto* spr = dynamic_cast<Sprite*>(child.get());
        if (!spr) continue;
        // Starting from neutral values resets sprites without an entry too, so offsets from the
        // previous item do not carry over.
        Vector2 position{}, scale{1.0f, 1.0f};
        float rotation = 0.0f, skew = 0.0f;
        if (const Json* entry = find_member(offsets, spr->name())) {
            if (entry->is_object()) {
                position = {float(get_real(*entry, "x")), float(get_real(*entry, "y"))};
                scale = {float(get_real(*entry, "sx", 1.0)), float(get_real(*entry, "sy", 1.0))};
                // The item gives degrees and the sprite takes radians: 90 becomes about 1.571.
                rotation = float(get_real(*entry, "rot") * std::numbers::pi / 180.0);
                skew = float(get_real(*entry, "skew"));
            } else if (entry->is_array() && entry->size() >= 2 && (*entry)[0].is_number() &&
                       (*entry)[1].is_number()) {
                // The short array form moves only: [12, -4] sets the position and leaves scale at
                // 1 and rotation at 0.
                position = {float(as_real((*entry)[0])), float(as_real((*entry)[1]))};
            }
        }
        spr->set_position(position);
        spr->set_scale(scale);
        spr->set_rotation(rotation);
        spr->set_skew(skew);
    }
}

void ClothingSlot::_apply_patterns(const Json& data) {
    const Json& patterns = get_object(data, "patterns");
    const Json& colours = get_object(data, "pattern_cols");
    MaterialRef material;
    // The first colour layer with a pattern id decides for the whole item. If c2 and c5 both name
    // one, c2's pattern and colour go on every colour layer and ChestC1.
    for (const std::string_view layer : GachaAsset::COLOUR_LAYERS) {
        const std::string pid = get_string(patterns, layer);
        if (pid.empty()) continue;
        const std::string col = get_string(colours, layer, PATTERN_DEFAULT_COLOUR);
        material = pattern_material(pid, col);
        break;
    }
    const auto apply = [&](Sprite* spr) {
        if (!spr) return;
        if (!material) {
            // Only a material marked as a pattern is taken off, so an eye or clip mask survives an
            // item without patterns.
            if (spr->has_key("pattern_mat")) {
                spr->set_material(nullptr);
                spr->set_texture_repeat(TextureRepeat::Inherit);
                spr->remove_key("pattern_mat");
            }
            return;
        }
        // A mask material (eye or clip) stays; that sprite shows no pattern.
        if (spr->material() && !spr->has_key("pattern_mat")) return;
        spr->set_material(material);
        // The mark lets a later call replace or remove this material; without it the check above
        // would take it for a mask.
        spr->set_key("pattern_mat", true);
    };
    for (const std::string_view layer : GachaAsset::COLOUR_LAYERS) apply(_sprite(layer));
    apply(_sprite("ChestC1"));
}

void ClothingSlot::clear_appearance() {
    _current_prefix.clear();
    for (const auto& child : children()) {
        if (auto* spr = dynamic_cast<Sprite*>(child.get())) {
            spr->set_texture(nullptr);
            spr->set_key("want_tex", std::string());
        }
    }
    set_position({});
    set_scale({1.0f, 1.0f});
    set_rotation(0.0f);
}

// Shifts from the base recorded on the first call, so repeated calls replace each other instead of
// adding up. With a base x of 10, a delta of 3 gives 7; a later delta of 5 gives 5, not 2, and
// zero returns to 10. The offset moves only by the difference, which keeps any other change made
// to it.
void ClothingSlot::set_preset_shift(Vector2 delta) {
    for (const auto& child : children()) {
        auto* spr = dynamic_cast<Sprite*>(child.get());
        if (!spr) continue;
        if (!spr->has_key("base_offset")) spr->set_key("base_offset", spr->offset());
        const Vector2 base = spr->key_or("base_offset", Vector2{});
        if (!spr->has_key("bp_orig_base")) spr->set_key("bp_orig_base", base);
        const Vector2 next = spr->key_or("bp_orig_base", Vector2{}) - delta;
        spr->set_offset(spr->offset() + (next - base));
        spr->set_key("base_offset", next);
    }
}

// Tries the chest or flat variant, then the plain file. Prefix "top " with suffix "_a.png" in
// chest mode tries "top_chest_a.png", then "top_a.png"; an empty result means neither exists.
std::string ClothingSlot::_resolve_tex_path(std::string_view prefix, bool is_chest,
                                            std::string_view suffix) {
    const std::string stem(trim(prefix));
    std::string variant = stem + (is_chest ? "_chest" : "_flat") + std::string(suffix);
    if (_path_exists(variant)) return variant;
    std::string plain = stem + std::string(suffix);
    if (_path_exists(plain)) return plain;
    return {};
}

MaterialRef ClothingSlot::pattern_material(std::string_view pid, std::string_view col) {
    return PatternMaterials::get(pid, col);
}

std::size_t ClothingSlot::pattern_cache_size() {
    return PatternMaterials::size();
}

}  // namespace pt
