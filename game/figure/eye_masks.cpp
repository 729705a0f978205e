// Eye masks: irises and pupils lowered under the eye shape's upper layers and clipped to its
// eye white, one mask material per side; emotive eye designs hide the side's interior instead.
#include "game/figure/eye_masks.hpp"

#include <algorithm>

#include "engine/render/sprite.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

namespace {

// The view points into the piece's own string, so it must not be kept across a change of the
// piece's art. A node that is no ClothingSlot gives an empty view.
std::string_view prefix_of(const Node* node) {
    const auto* piece = dynamic_cast<const ClothingSlot*>(node);
    return piece ? std::string_view(piece->current_prefix()) : std::string_view();
}

// The depth is made absolute because callers work it out from effective depths; left relative, the
// parent's depth would be added again.
void draw_at(Node2D& node, int z) {
    node.set_z_as_relative(false);
    node.set_z_index(z);
}

// Reaches sprites at any depth, also through nodes that are not sprites, and gives them all one
// depth. The starting node itself is left to _set_eye_z.
void lower_subtree(Node& node, int z, const MaterialRef& material) {
    for (const auto& child : node.children()) {
        if (auto* spr = dynamic_cast<Sprite*>(child.get())) {
            draw_at(*spr, z);
            give_mask_material(*spr, material);
        }
        lower_subtree(*child, z, material);
    }
}

}  // namespace

std::string_view CharacterRig::_eye_mask_layer(const Node* node) {
    return GachaAsset::sclera_layer(prefix_of(node));
}

Sprite* CharacterRig::_mask_sprite_for(const Node* node) {
    if (!node) return nullptr;
    const std::string_view layer = _eye_mask_layer(node);
    for (const auto& child : node->children())
        if (child->name() == layer) return dynamic_cast<Sprite*>(child.get());
    return nullptr;
}

void CharacterRig::_ensure_eye_mats() {
    // The materials are made once and kept, so sprites given one earlier still share it after a
    // rebuild.
    if (!_eye_mats.empty()) return;
    for (const EyeGroup& g : EYE_GROUPS) _eye_mats[std::string(g.shape)] = make_mask_material();
}

MaterialRef CharacterRig::eye_material(std::string_view side) const {
    const auto it = _eye_mats.find(side);
    return it == _eye_mats.end() ? nullptr : it->second;
}

bool CharacterRig::_side_is_emotive(std::string_view side) {
    for (Node2D* n : _live_nodes(side)) {
        if (n->visible() && dynamic_cast<ClothingSlot*>(n) &&
            GachaAsset::is_emotive_eye(prefix_of(n)))
            return true;
    }
    return false;
}

// Visibility is written both ways, so the interior comes back as soon as the emotive design is
// gone or hidden.
void CharacterRig::_apply_emotive_eyes() {
    for (const EmotiveHide& side : EMOTIVE_HIDES) {
        const bool hide = _side_is_emotive(side.shape);
        for (const std::string_view type : side.hides)
            for (Node2D* n : _live_nodes(type)) n->set_visible(!hide);
    }
}

std::vector<SpriteRef> CharacterRig::_eye_masks_now(std::string_view side) {
    std::vector<SpriteRef> masks;
    for (Node2D* n : _live_nodes(side)) {
        Sprite* spr = _mask_sprite_for(n);
        // A sprite whose texture is still missing is no mask yet. When the texture arrives the
        // list changes, which _update_eye_mask notices.
        if (spr && spr->texture() && !spr->texture()->empty()) masks.emplace_back(spr);
    }
    return masks;
}

void CharacterRig::_set_eye_z(Node2D& node, int z, const MaterialRef& material) {
    draw_at(node, z);
    lower_subtree(node, z, material);
}

// Works in two passes. Every layer sprite first returns to its piece's own depth, undoing what an
// earlier design had lowered; then the colour layers, up to and including the mask layer, go down
// to z.
void CharacterRig::_set_c1_z(Node2D& node, int z) {
    for (const auto& child : node.children()) {
        auto* spr = dynamic_cast<Sprite*>(child.get());
        const auto& all = GachaAsset::ALL_LAYERS;
        if (!spr || std::find(all.begin(), all.end(), spr->name()) == all.end()) continue;
        spr->set_z_as_relative(true);
        spr->set_z_index(0);
    }
    std::string_view limit = _eye_mask_layer(&node);
    // For these designs a c1 mask takes c2 down with it.
    if (limit == "c1" && GachaAsset::line_draws_first(prefix_of(&node))) limit = "c2";
    for (const std::string_view layer : GachaAsset::COLOUR_LAYERS) {
        for (const auto& child : node.children()) {
            auto* spr = dynamic_cast<Sprite*>(child.get());
            if (spr && spr->name() == layer) draw_at(*spr, z);
        }
        if (layer == limit) break;
    }
}

void CharacterRig::_disable_eye_mask(std::string_view side) {
    if (MaterialRef m = eye_material(side)) _masks.switch_off(m.get());
}

void CharacterRig::_rebuild_eye_cache() {
    // Comes first so that visibility is settled for both sides. A side skipped below gets no cache
    // entry, and _update_eye_mask then leaves it alone.
    _apply_emotive_eyes();
    _eye_cache.clear();
    for (const EyeGroup& g : EYE_GROUPS) {
        if (_side_is_emotive(g.shape)) {
            _disable_eye_mask(g.shape);
            continue;
        }
        const std::vector<Node2D*> eyes = _live_nodes(g.shape);
        std::vector<SpriteRef> masks = _eye_masks_now(g.shape);
        if (eyes.empty() || masks.empty()) {
            _disable_eye_mask(g.shape);
            continue;
        }
        // The lowest of the side's eye shapes is the reference, so the interior ends up below all
        // of them.
        int base = eyes.front()->effective_z_index();
        for (const Node2D* e : eyes) base = std::min(base, e->effective_z_index());

        std::vector<Node2D*> interior;
        for (const std::string_view type : g.interior) {
            const std::vector<Node2D*> found = _live_nodes(type);
            interior.insert(interior.end(), found.begin(), found.end());
        }
        // The stable sort keeps the order of the group's type list, iris before pupil, where
        // depths are equal.
        std::stable_sort(interior.begin(), interior.end(), [](const Node2D* a, const Node2D* b) {
            return a->effective_z_index() < b->effective_z_index();
        });
        const int n = int(interior.size());
        const MaterialRef material = eye_material(g.shape);
        // Interior pieces take the depths just under base, and the eye white goes below them. With
        // base 20 and two pieces, the lower piece gets 18, the upper 19 and the white 17, while
        // the shape's upper layers stay at 20.
        for (int i = 0; i < n; ++i) _set_eye_z(*interior[std::size_t(i)], base - (n - i), material);
        for (Node2D* e : eyes) _set_c1_z(*e, base - (n + 1));
        _eye_cache[std::string(g.shape)] = MaskEntry{{}, std::move(masks), {}};
    }
    _eye_dirty = false;
}

// Never rebuilds by itself: when the masks differ from the cached ones, the side turned emotive or
// the push fails, it only sets _eye_dirty.
void CharacterRig::_update_eye_mask(std::string_view side) {
    const auto it = _eye_cache.find(side);
    if (it == _eye_cache.end()) return;
    if (_eye_masks_now(side) != it->second.masks || _side_is_emotive(side)) {
        _eye_dirty = true;
        return;
    }
    const MaterialRef material = eye_material(side);
    // Without the mask shader there is nothing to push, and a rebuild would not bring it.
    if (material && !_push_masks(material.get(), it->second.masks)) _eye_dirty = true;
}

void CharacterRig::_refresh_eyes_now() {
    // Must precede the rebuild, which hands these materials to the sprites and would otherwise
    // find null. The masks are pushed last because that step reads the fresh cache.
    _ensure_eye_mats();
    _rebuild_eye_cache();
    for (const EyeGroup& g : EYE_GROUPS) _update_eye_mask(g.shape);
}

}  // namespace pt
