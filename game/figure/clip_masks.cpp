// Clip masks: record clips between pieces, head clips, skin clips and layer clips inside one
// piece, each a mask material on the source's sprites that shows them only inside the mask.
#include "game/figure/clip_masks.hpp"

#include <algorithm>
#include <functional>

#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/figure_tint.hpp"

namespace pt {

namespace {

bool has_image(const Sprite* s) {
    return s && s->texture() && !s->texture()->empty();
}

// The node's direct child sprite of that name, when it has an image.
Sprite* layer_with_image(const Node& node, std::string_view name) {
    // The first live child with the name decides: if it is no sprite or has no image the answer is
    // null, and later namesakes are not tried.
    for (const auto& child : node.children()) {
        if (child->name() != name || child->is_queued_for_deletion()) continue;
        auto* spr = dynamic_cast<Sprite*>(child.get());
        return has_image(spr) ? spr : nullptr;
    }
    return nullptr;
}

// Visits descendants, parents before children, and never the node itself. Nodes that are not 2D
// are passed through, so 2D nodes below them are still reached.
void each_2d(Node& node, const std::function<void(Node2D&)>& visit) {
    for (const auto& child : node.children()) {
        if (child->is_queued_for_deletion()) continue;
        if (Node2D* n = child->as_node2d()) visit(*n);
        each_2d(*child, visit);
    }
}

void each_sprite(Node& node, const std::function<void(Sprite&)>& visit) {
    for (const auto& child : node.children()) {
        if (auto* spr = dynamic_cast<Sprite*>(child.get())) visit(*spr);
        each_sprite(*child, visit);
    }
}

bool starts_with_any(std::string_view name, const std::array<std::string_view, 3>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return name.starts_with(p); });
}

// Finds or creates the material for a key. A slot left null is tried again on the next call, and
// the returned reference stays valid while other keys are added.
MaterialRef& material_in(std::unordered_map<std::string, MaterialRef>& mats,
                         const std::string& key) {
    MaterialRef& m = mats[key];
    if (!m) m = make_mask_material();
    return m;
}

// Takes the material off the sprites that still carry the one their entry gave them.
void strip(std::vector<std::pair<std::string, MaskEntry>>& cache,
           const std::unordered_map<std::string, MaterialRef>& mats) {
    for (const auto& [key, entry] : cache) {
        const auto m = mats.find(key);
        for (const SpriteRef& t : entry.targets) {
            Sprite* spr = t.get();
            // The comparison leaves alone a material that something else has since put on the
            // sprite; freed sprites resolve to null and are skipped.
            if (spr && m != mats.end() && spr->material() == m->second) spr->set_material(nullptr);
        }
    }
    // Only the entries go. The materials stay in their map, so the next rebuild reuses them under
    // the same keys.
    cache.clear();
}

}  // namespace

// Takes a copy of the current character's "clips". With no manager, no such member or a value that
// is not an object, the figure has no record clips. The sprites change at the next _mask_step.
void CharacterRig::refresh_clips() {
    const GameManager* game = FigureServices::get().manager();
    const Json* clips = game ? find_member(game->current_character_data, "clips") : nullptr;
    _clips = clips && clips->is_object() ? *clips : Json::object();
    _clip_dirty = true;
}

MaterialRef CharacterRig::clip_material(std::string_view src) const {
    const auto it = _clip_mats.find(std::string(src));
    return it == _clip_mats.end() ? nullptr : it->second;
}

MaterialRef CharacterRig::layer_material(std::string_view key) const {
    const auto it = _layer_mats.find(std::string(key));
    return it == _layer_mats.end() ? nullptr : it->second;
}

// The host's address is part of the key, so two pieces that both clip a layer of the same name get
// separate materials.
std::string CharacterRig::_layer_clip_key(const Node& host, std::string_view source) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(&host)) + ":" + std::string(source);
}

void CharacterRig::_strip_clip_materials() {
    strip(_layer_cache, _layer_mats);
    strip(_clip_cache, _clip_mats);
}

// Reads the "layer_clips" object that ClothingSlot::apply_item_data leaves on each piece. An entry
// "c2": "c1" shows that piece's c2 only inside its own c1; the pair is skipped unless both sprites
// have an image.
void CharacterRig::_rebuild_layer_clip_cache() {
    strip(_layer_cache, _layer_mats);
    each_2d(*this, [&](Node2D& host) {
        const auto* value = host.key_as<JsonValue>("layer_clips");
        if (!value || !value->value.is_object()) return;
        for (const auto& [source, target_value] : value->value.items()) {
            if (!target_value.is_string()) continue;
            const std::string target = target_value.get<std::string>();
            if (target.empty() || target == source) continue;
            Sprite* src = layer_with_image(host, source);
            Sprite* mask = layer_with_image(host, target);
            if (!src || !mask) continue;
            const std::string key = _layer_clip_key(host, source);
            give_mask_material(*src, material_in(_layer_mats, key));
            _layer_cache.emplace_back(key, MaskEntry{mask, {}, {src}});
        }
    });
}

void CharacterRig::_rebuild_clip_cache() {
    strip(_clip_cache, _clip_mats);
    // Lowered before the work, so a push that fails after the rebuild can raise it again for the
    // next frame.
    _clip_dirty = false;
    // Works on a copy, so the forced head clips and the erased skin entries below never reach
    // _clips.
    Json effective = _clips.is_object() ? _clips : Json::object();

    each_2d(*this, [&](Node2D& n) {
        const std::string& name = n.name();
        // Written over the record's own entry: a "Blush_" instance that the record clips to
        // another piece is still clipped to the head.
        if (_is_instance_node_name(name) && starts_with_any(name, HEAD_CLIP_PREFIXES))
            effective[name] = HEAD_CLIP_TARGET;
    });

    each_2d(*this, [&](Node2D& piece) {
        const std::string& name = piece.name();
        if (!_is_instance_node_name(name) || !starts_with_any(name, SKIN_CLIP_PREFIXES)) return;
        // Without this the last loop would also apply the record's clip to a piece that is clipped
        // to skin.
        effective.erase(name);
        std::vector<SpriteRef> masks;
        int dropped = 0;
        // Collects distinct masks up to MASK_SLOTS. A null sprite or one already held is ignored
        // and does not count as dropped.
        const auto offer = [&](Sprite* spr) {
            if (!spr || std::find(masks.begin(), masks.end(), SpriteRef(spr)) != masks.end())
                return;
            if (masks.size() < MASK_SLOTS)
                masks.emplace_back(spr);
            else
                ++dropped;
        };
        // The parent's c1 is offered first, so it gets a slot even when there are more limbs than
        // slots.
        if (piece.parent()) offer(layer_with_image(*piece.parent(), "c1"));
        for (const std::string_view part : SKIN_TINT_PARTS)
            for (Node2D* limb : _live_nodes(part)) offer(layer_with_image(*limb, "c1"));
        // With no skin to clip to, the piece gets no clip at all, since its record entry is
        // already erased.
        if (masks.empty()) return;
        if (dropped > 0)
            Log::warningf("Body paint clips to %d limbs; %d beyond the %d mask slots were dropped.",
                          int(masks.size()), dropped, int(MASK_SLOTS));
        const MaterialRef& material = material_in(_clip_mats, name);
        std::vector<SpriteRef> targets;
        each_sprite(piece, [&](Sprite& spr) {
            give_mask_material(spr, material);
            targets.emplace_back(&spr);
        });
        // Filling the masks list rather than the single mask is what makes _push_clip_entry choose
        // _push_masks.
        if (!targets.empty()) _clip_cache.emplace_back(name, MaskEntry{{}, masks, targets});
    });

    // Record and head clips: the source piece shows only inside the target's c1. If either piece
    // or that layer's image is absent the clip is skipped and not cached, so it is tried again
    // only at the next rebuild.
    for (const auto& [source, target_value] : effective.items()) {
        if (!target_value.is_string()) continue;
        const std::string target = target_value.get<std::string>();
        if (target.empty() || target == source) continue;
        Node* src = find_child(source);
        Node* dst = find_child(target);
        if (!src || !dst) continue;
        Sprite* mask = layer_with_image(*dst, "c1");
        if (!mask) continue;
        const MaterialRef& material = material_in(_clip_mats, source);
        std::vector<SpriteRef> targets;
        each_sprite(*src, [&](Sprite& spr) {
            // A sprite that already has a material, such as a layer clip or a pattern, keeps it
            // and is not clipped here.
            if (spr.material()) return;
            spr.set_material(material);
            targets.emplace_back(&spr);
        });
        if (!targets.empty()) _clip_cache.emplace_back(source, MaskEntry{mask, {}, targets});
    }
}

// Sends one entry's mask data to its material. A failed push marks the clips stale; within
// _mask_step this comes after the rebuild, so the new one happens on the following frame.
bool CharacterRig::_push_clip_entry(const MaterialRef& material, const MaskEntry& entry) {
    // Without the mask shader there is nothing to push, and a rebuild would not bring it.
    if (!material) return false;
    const bool ok = entry.masks.empty() ? _push_mask(material.get(), entry.mask)
                                        : _push_masks(material.get(), entry.masks);
    if (!ok) _clip_dirty = true;
    return ok;
}

void CharacterRig::_update_layer_mask(const std::string& key) {
    for (const auto& [k, entry] : _layer_cache)
        if (k == key) _push_clip_entry(layer_material(key), entry);
}

void CharacterRig::_update_clip_mask(const std::string& src_uid) {
    for (const auto& [k, entry] : _clip_cache)
        if (k == src_uid) _push_clip_entry(clip_material(src_uid), entry);
}

// Skin clips come first, then record and head clips, as the rebuild adds them. Layer clips are not
// included.
std::vector<std::string> CharacterRig::clip_sources() const {
    std::vector<std::string> out;
    for (const auto& [k, entry] : _clip_cache) out.push_back(k);
    return out;
}

}  // namespace pt
