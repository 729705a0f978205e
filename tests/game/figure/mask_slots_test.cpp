/*
 * Checks how MaskSlots turns mask sprites into shader parameters on a material: an atlas texture
 * and, for each slot, the inverse of the mask's global transform plus its top-left corner and
 * size. The tests place sprites under one figure node, push them, then read the parameters back.
 * They also count writes, because a push compares against the state kept for that material and
 * writes only after a change. Losing a mask turns masking off and drops that state, so the next
 * good push starts afresh.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/sprite.hpp"
#include "game/figure/mask_slots.hpp"
#include "tests/game/figure/mask_fixture.hpp"

namespace pt {
namespace {

MaterialRef mask_material() {
    return testing::packaged_mask_material();
}

// Holds the number of masks in use as a float, such as 14 for a full set, and 0 when masking is
// off.
float enabled(const Material& m) {
    return std::get<float>(*m.param("mask_enabled"));
}
ParamVec2 vec2(const Material& m, std::string_view name) {
    return std::get<ParamVec2>(*m.param(name));
}
ParamVec4 vec4(const Material& m, std::string_view name) {
    return std::get<ParamVec4>(*m.param(name));
}

struct Masks {
    SceneTree tree;
    // Built from the tree's root, so tree has to stay declared above it.
    Node2D* figure = tree.root()->make<Node2D>("Figure");

    Sprite* add(int w, int h, Vector2 at = {}) {
        auto* s = figure->make<Sprite>("c1");
        s->set_texture(Texture::create(Image::blank(w, h)));
        s->set_position(at);
        return s;
    }
};

TEST(MaskSlots, OneMaskWritesItsPlacementOnceUntilItMoves) {
    Masks f;
    f.figure->set_position({100, 50});
    f.figure->set_scale({2, 2});
    Sprite* mask = f.add(40, 20, {10, 0});
    mask->set_offset({3, 4});
    MaskSlots slots;
    MaterialRef m = mask_material();

    ASSERT_TRUE(slots.push_mask(m.get(), mask));
    EXPECT_EQ(std::get<TextureRef>(*m->param("mask_atlas")), mask->texture());
    EXPECT_EQ(vec4(*m, "atlas_rect"), (ParamVec4{0, 0, 1, 1}));
    EXPECT_EQ(enabled(*m), 1.0f);
    // Global: scale 2 about (100, 50) after moving by (10, 0): inverse maps (120, 50) to 0.
    EXPECT_EQ(vec2(*m, "inv_x"), (ParamVec2{0.5f, 0}));
    EXPECT_EQ(vec2(*m, "inv_y"), (ParamVec2{0, 0.5f}));
    // The global origin is 100 + 2 * 10 = 120 by 50, and dividing by the scale with the sign
    // turned gives -60 and -25.
    EXPECT_EQ(vec2(*m, "inv_o"), (ParamVec2{-60, -25}));
    // A centred sprite starts half its size before its offset; once centring is off below, the
    // offset alone remains.
    EXPECT_EQ(vec2(*m, "mask_tl"), (ParamVec2{3 - 20, 4 - 10}));
    EXPECT_EQ(vec2(*m, "mask_size"), (ParamVec2{40, 20}));

    const auto writes = m->write_count();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(slots.push_mask(m.get(), mask));
    EXPECT_EQ(m->write_count(), writes) << "an unchanged mask writes nothing";

    f.figure->set_position({101, 50});
    EXPECT_TRUE(slots.push_mask(m.get(), mask));
    EXPECT_EQ(vec2(*m, "inv_o"), (ParamVec2{-60.5f, -25}));
    mask->set_centered(false);
    EXPECT_TRUE(slots.push_mask(m.get(), mask));
    EXPECT_EQ(vec2(*m, "mask_tl"), (ParamVec2{3, 4}));
}

TEST(MaskSlots, ARegionDrawingMaskIsPlacedByItsBaseOffset) {
    Masks f;
    Sprite* mask = f.add(100, 80);
    mask->set_key("base_offset", Vector2{5, 5});
    mask->set_offset({-20, 7});  // where the crop placement moved the drawn region
    MaskSlots slots;
    MaterialRef m = mask_material();
    slots.push_mask(m.get(), mask);
    EXPECT_EQ(vec2(*m, "mask_tl"), (ParamVec2{-20 - 50, 7 - 40})) << "whole picture: own offset";
    // Drawing a region makes the sprite's own offset belong to the cropped piece, so the corner is
    // taken from base_offset instead: 5 - 50 and 5 - 40.
    mask->set_region_enabled(true);
    slots.push_mask(m.get(), mask);
    EXPECT_EQ(vec2(*m, "mask_tl"), (ParamVec2{5 - 50, 5 - 40}));
}

TEST(MaskSlots, ALostMaskSwitchesMaskingOffAndTheNextPushWritesInFull) {
    Masks f;
    Sprite* mask = f.add(8, 8);
    Sprite* other = f.add(8, 8);
    MaskSlots slots;
    MaterialRef m = mask_material();
    EXPECT_FALSE(slots.push_mask(nullptr, mask)) << "no material";

    ASSERT_TRUE(slots.push_masks(m.get(), {mask, other}));
    EXPECT_EQ(enabled(*m), 2.0f);
    const TextureRef tex = mask->texture();
    mask->set_texture(nullptr);
    EXPECT_FALSE(slots.push_masks(m.get(), {mask, other})) << "one textureless mask of two";
    EXPECT_EQ(enabled(*m), 0.0f);
    EXPECT_FALSE(slots.has_push_state(m.get()));

    mask->set_texture(tex);
    ASSERT_TRUE(slots.push_mask(m.get(), mask));
    const SpriteRef held(mask);
    // Queued but not yet deleted, the node already counts as lost; after free_queued_nodes the
    // held reference must be refused as well.
    mask->queue_free();
    EXPECT_FALSE(slots.push_mask(m.get(), held)) << "a freed mask";
    EXPECT_EQ(enabled(*m), 0.0f);
    Node::free_queued_nodes();
    EXPECT_FALSE(slots.push_mask(m.get(), held));

    ASSERT_TRUE(slots.push_mask(m.get(), other));
    // One write each for the pair, the restored mask and this one; switching off in between leaves
    // the atlas parameter alone.
    EXPECT_EQ(m->writes_of("mask_atlas"), 3u) << "pushed in full after being off";
    EXPECT_FALSE(slots.push_masks(m.get(), {})) << "an empty list";
    EXPECT_EQ(enabled(*m), 0.0f);
}

TEST(MaskSlots, FifteenMasksFillFourteenSlotsOfOneAtlas) {
    Masks f;
    std::vector<SpriteRef> masks;
    // Each mask has its own width and position, so a slot filled from the wrong mask shows in its
    // size or origin.
    for (int i = 0; i < 15; ++i) masks.emplace_back(f.add(10 + i, 10, {float(i * 20), 0}));
    MaskSlots slots;
    MaterialRef m = mask_material();
    ASSERT_TRUE(slots.push_masks(m.get(), masks));
    EXPECT_EQ(enabled(*m), 14.0f);
    for (std::size_t k = 0; k < 14; ++k) {
        const std::string s(MASK_SLOT_SUFFIX[k]);
        EXPECT_EQ(m->writes_of("inv_o" + s), 1u) << k;
        EXPECT_EQ(vec2(*m, "mask_size" + s)[0], float(10 + k)) << k;
        EXPECT_EQ(vec2(*m, "inv_o" + s), (ParamVec2{-float(k * 20), 0})) << k;
    }
    EXPECT_EQ(m->param("inv_o14"), nullptr);
    EXPECT_EQ(slots.atlas().atlases_built(), 1u);

    masks[14].get()->queue_free();
    EXPECT_TRUE(slots.push_masks(m.get(), masks)) << "the fifteenth is never read";
    Node::free_queued_nodes();

    const auto writes = m->write_count();
    EXPECT_TRUE(slots.push_masks(m.get(), masks));
    EXPECT_EQ(m->write_count(), writes);
    // Turning the parent changes the masks' global transforms but not their textures, so
    // placements are rewritten and the atlas is reused.
    f.figure->set_rotation(0.3f);
    EXPECT_TRUE(slots.push_masks(m.get(), masks));
    EXPECT_GT(m->write_count(), writes) << "a turned figure pushes again";
    EXPECT_EQ(slots.atlas().atlases_built(), 1u) << "with the same atlas";
}

}  // namespace
}  // namespace pt
