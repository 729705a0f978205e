#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/transform2d.hpp"
#include "engine/render/material.hpp"
#include "game/figure/mask_atlas.hpp"

namespace pt {

class Sprite;

// The one mask shader of every figure (data folder "shaders/eyeclip.glsl").
inline constexpr std::string_view EYE_CLIP_SHADER = "eyeclip";
// Slot k's parameters carry this suffix: "inv_x", "inv_x1" ... "inv_x13". Its length is the
// slot limit everywhere.
inline constexpr std::array<std::string_view, 14> MASK_SLOT_SUFFIX = {
    "", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
inline constexpr std::size_t MASK_SLOTS = MASK_SLOT_SUFFIX.size();

// A sprite held without owning it: gone once it has been destroyed or queued for deletion.
class SpriteRef {
public:
    SpriteRef() = default;
    SpriteRef(Sprite* sprite);  // NOLINT: a plain pointer reads as a reference to it
    Sprite* get() const;
    // The same sprite, whether or not it still exists.
    bool operator==(const SpriteRef& o) const { return _sprite == o._sprite; }

private:
    Sprite* _sprite = nullptr;
    std::weak_ptr<const void> _life;
};

// What a push wrote for one mask: texture, global transform, the offset its whole texture
// is drawn at, and whether it is centred. Equal placements mean the shader already has it.
struct MaskPlacement {
    std::uint64_t texture = 0;
    Transform2D xform;
    Vector2 offset;
    bool centred = true;
    Vector2 size;
    bool operator==(const MaskPlacement&) const = default;
};

// Where a sprite's whole texture lies: a sprite drawing a region of its art is moved by the
// crop placement, so its uncropped `base_offset` says where the whole texture would be.
MaskPlacement mask_placement(const Sprite& mask);

// A material of the mask shader with masking off; nothing when the shader is missing.
MaterialRef make_mask_material();

// Gives a sprite a mask material in place of whatever it carried. A pattern overlay it loses
// is no longer marked as its pattern, so a later pattern change leaves the mask alone.
void give_mask_material(Sprite& spr, const MaterialRef& material);

// One mask clip's bookkeeping in the figure: the mask sprite(s) and the sprites given the
// material (eye sides keep only their masks).
struct MaskEntry {
    SpriteRef mask;
    std::vector<SpriteRef> masks;
    std::vector<SpriteRef> targets;
};

// Pushes masks into mask materials, only when the masks moved, turned or changed image since
// the material's last push; several masks go through a packed atlas.
class MaskSlots {
public:
    // True when the material now shows the mask; false (masking off) when it is gone or has
    // no image.
    bool push_mask(Material* material, const SpriteRef& mask);
    // The first MASK_SLOTS masks; an empty list, a lost mask or no atlas switch masking off.
    bool push_masks(Material* material, const std::vector<SpriteRef>& masks);
    // `mask_enabled` 0 and the push state forgotten.
    void switch_off(Material* material);
    bool has_push_state(const Material* material) const;

    MaskAtlas& atlas() { return _atlas; }
    const MaskAtlas& atlas() const { return _atlas; }

private:
    void _write_slot(Material& material, std::size_t slot, const MaskPlacement& where,
                     const ParamVec4& rect);

    std::unordered_map<std::uint64_t, std::vector<MaskPlacement>> _push_cache;
    MaskAtlas _atlas;
};

}  // namespace pt
