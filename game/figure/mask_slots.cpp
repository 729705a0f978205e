/*
 * Writes the placement of mask sprites into the parameters of a mask material. Each push turns the
 * live sprites into MaskPlacement values and compares them with what _push_cache holds under the
 * material's id; only a difference leads to parameter writes. A mask that is gone or has no image
 * goes through switch_off, which also drops the cache entry, so the next good push writes
 * everything again. Both push methods share that cache, and a single mask gives the same state
 * through either.
 */
#include "game/figure/mask_slots.hpp"

#include <string>

#include "engine/render/shader_library.hpp"
#include "engine/render/sprite.hpp"

namespace pt {

SpriteRef::SpriteRef(Sprite* sprite) : _sprite(sprite) {
    if (sprite) _life = sprite->life_token();
}

Sprite* SpriteRef::get() const {
    // The life token is tested before the sprite is touched; in the other order a destroyed sprite
    // would be read.
    if (!_sprite || _life.expired() || _sprite->is_queued_for_deletion()) return nullptr;
    return _sprite;
}

// Reads the texture without a check, so the push methods first make sure with has_image that there
// is one.
MaskPlacement mask_placement(const Sprite& mask) {
    MaskPlacement p;
    p.texture = mask.texture()->id();
    p.xform = mask.global_transform();
    p.offset = mask.offset();
    if (mask.region_enabled()) {
        if (const Vector2* base = mask.key_as<Vector2>("base_offset")) p.offset = *base;
    }
    p.centred = mask.centered();
    p.size = {float(mask.texture()->width()), float(mask.texture()->height())};
    return p;
}

MaterialRef make_mask_material() {
    MaterialRef m = ShaderLibrary::material(EYE_CLIP_SHADER);
    if (m) m->set_param("mask_enabled", 0.0f);
    return m;
}

void give_mask_material(Sprite& spr, const MaterialRef& material) {
    // Texture repeat goes back to Inherit only where a pattern was marked; a sprite without the
    // mark keeps its own repeat setting.
    if (spr.has_key("pattern_mat")) {
        spr.remove_key("pattern_mat");
        spr.set_texture_repeat(TextureRepeat::Inherit);
    }
    spr.set_material(material);
}

namespace {

bool has_image(const Sprite* s) {
    return s && s->texture() && !s->texture()->empty();
}

// Slot 2 turns "inv_x" into "inv_x2". The slot must be below MASK_SLOTS, as the array access is
// not range-checked.
std::string slot_name(std::string_view base, std::size_t slot) {
    return std::string(base) + std::string(MASK_SLOT_SUFFIX[slot]);
}

}  // namespace

void MaskSlots::switch_off(Material* material) {
    if (!material) return;
    material->set_param("mask_enabled", 0.0f);
    _push_cache.erase(material->id());
}

bool MaskSlots::has_push_state(const Material* material) const {
    return material && _push_cache.contains(material->id());
}

void MaskSlots::_write_slot(Material& material, std::size_t slot, const MaskPlacement& where,
                            const ParamVec4& rect) {
    const Transform2D inv = where.xform.inverse();
    // A centred mask of 200 by 100 at offset (10, 0) has its top left corner at (-90, -50); an
    // uncentred one has it at the offset itself.
    const Vector2 tl = where.centred ? where.offset - where.size * 0.5f : where.offset;
    material.set_param(slot_name("atlas_rect", slot), ParamValue(rect));
    material.set_param(slot_name("inv_x", slot), inv.x);
    material.set_param(slot_name("inv_y", slot), inv.y);
    material.set_param(slot_name("inv_o", slot), inv.origin);
    material.set_param(slot_name("mask_tl", slot), tl);
    material.set_param(slot_name("mask_size", slot), where.size);
}

bool MaskSlots::push_mask(Material* material, const SpriteRef& mask) {
    if (!material) return false;
    const Sprite* spr = mask.get();
    if (!has_image(spr)) {
        switch_off(material);
        return false;
    }
    std::vector<MaskPlacement> state{mask_placement(*spr)};
    // A first push creates an empty entry here, which never equals a one-mask state, so it goes on
    // to the writes.
    auto& stored = _push_cache[material->id()];
    if (stored == state) return true;
    stored = state;
    material->set_param("mask_atlas", spr->texture());
    _write_slot(*material, 0, state[0], {0, 0, 1, 1});
    material->set_param("mask_enabled", 1.0f);
    return true;
}

bool MaskSlots::push_masks(Material* material, const std::vector<SpriteRef>& masks) {
    if (!material) return false;
    const std::size_t used = std::min(masks.size(), MASK_SLOTS);
    std::vector<const Sprite*> sprites;
    std::vector<MaskPlacement> state;
    for (std::size_t i = 0; i < used; ++i) {
        const Sprite* spr = masks[i].get();
        if (!has_image(spr)) {
            switch_off(material);
            return false;
        }
        sprites.push_back(spr);
        state.push_back(mask_placement(*spr));
    }
    if (state.empty()) {
        switch_off(material);
        return false;
    }
    // Compared before packing, so unchanged masks cost no atlas work. Order counts: the same masks
    // in another order are a different state.
    if (auto it = _push_cache.find(material->id()); it != _push_cache.end() && it->second == state)
        return true;

    TextureRef tex;
    std::vector<ParamVec4> rects;
    if (sprites.size() == 1) {
        tex = sprites[0]->texture();
        rects.push_back({0, 0, 1, 1});
    } else {
        MaskAtlasRecord record = _atlas.pack_for(sprites);
        // No parameter has been written yet, so a failed packing leaves no half-updated slots
        // behind.
        if (record.empty()) {
            switch_off(material);
            return false;
        }
        tex = std::move(record.tex);
        rects = std::move(record.rects);
    }
    material->set_param("mask_atlas", std::move(tex));
    for (std::size_t k = 0; k < state.size(); ++k) _write_slot(*material, k, state[k], rects[k]);
    // The value is the number of filled slots: three masks give 3. Higher slots are not cleared
    // and keep what an earlier, longer push wrote.
    material->set_param("mask_enabled", float(state.size()));
    _push_cache[material->id()] = std::move(state);
    return true;
}

}  // namespace pt
