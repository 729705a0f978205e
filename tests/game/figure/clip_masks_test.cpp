/*
 * Checks how the rig masks one piece by the shape of others and which sprites receive the mask
 * material. The sources are fixed rules for makeup and tattoos, the clips map of the record, and
 * the layer_clips of a single item. A test starts a MaskWorld with a scene, builds a record and
 * steps a frame, since the masks are brought up to date in the frame step. It then reads materials
 * and their parameters, or the log.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/figure/figure_tint.hpp"
#include "tests/game/figure/mask_fixture.hpp"

namespace pt {
namespace {

using testing::mask_item;
using testing::mask_tmpl;
using testing::MaskWorld;
using testing::param_float;

constexpr const char* ART = "data:sprites/p/a0001";
// Art with no c1 file declared for it, for the case where a layer should be clipped to an image
// that is not there.
constexpr const char* NO_C1 = "data:sprites/p/line0001";

void declare_art(MaskWorld& f) {
    f.world.art(std::string(ART) + "_c1.png");
    f.world.art(std::string(ART) + "_c2.png");
    f.world.art(std::string(ART) + "_line.png");
    f.world.art(std::string(NO_C1) + "_c2.png");
    f.world.art(std::string(NO_C1) + "_line.png");
    f.world.pattern("dots");
}

const std::vector<std::string> LAYERS = {"c1", "c2", "lineart"};

Json clip_scene() {
    return Json::array({mask_tmpl("Torso", "", 180, LAYERS), mask_tmpl("Head", "", 190, LAYERS),
                        mask_tmpl("Shirt", "Torso", 350, LAYERS),
                        mask_tmpl("Makeup", "Head", 200, LAYERS),
                        mask_tmpl("Body Paint Left", "Torso", 185, LAYERS),
                        mask_tmpl("Hat", "Head", 500, LAYERS)});
}

Json piece(const std::string& uid, const std::string& type, Json fields = Json::object()) {
    return mask_item(uid, type, ART, std::move(fields));
}

// The material every sprite of a piece carries, or nothing when they differ.
MaterialRef material_of(const MaskWorld& f, std::string_view uid) {
    // Null means either that the sprites differ or that none has a material; a non-null result
    // proves that all three share one.
    MaterialRef m = f.layer(uid, "c1")->material();
    for (const std::string& l : LAYERS)
        if (f.layer(uid, l)->material() != m) return nullptr;
    return m;
}

// Passes null through for a missing material or parameter, so callers can compare textures
// directly.
TextureRef mask_texture(const MaterialRef& m) {
    const ParamValue* v = m ? m->param("mask_atlas") : nullptr;
    return v ? std::get<TextureRef>(*v) : nullptr;
}

TEST(ClipMasks, MakeupClipsToTheHeadWhateverTheRecordSays) {
    struct Case {
        const char* name;
        Json clips;
        const char* head;
    };
    // A null clips value means that the key is left out of the record. In the last case a head
    // does exist, but under the id Head_2, so there is nothing to clip to.
    const std::vector<Case> cases = {
        {"no clips key", nullptr, "Head_1"},
        {"a pair to the shirt", {{"Makeup_1", "Shirt_1"}}, "Head_1"},
        {"clips not a map", Json::array({"Makeup_1", "Shirt_1"}), "Head_1"},
        {"no Head_1", nullptr, "Head_2"},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps materials and clip sources from carrying over.
        MaskWorld f;
        declare_art(f);
        f.start(clip_scene());
        Json record{
            {"items",
             {piece(c.head, "Head"), piece("Shirt_1", "Shirt"), piece("Makeup_1", "Makeup")}}};
        if (!c.clips.is_null()) record["clips"] = c.clips;
        f.build(record);
        f.frame();
        const MaterialRef m = material_of(f, "Makeup_1");
        if (std::string(c.head) == "Head_1") {
            ASSERT_TRUE(m) << c.name;
            EXPECT_EQ(mask_texture(m), f.layer("Head_1", "c1")->texture()) << c.name;
            EXPECT_EQ(param_float(*m, "mask_enabled"), 1.0f) << c.name;
            EXPECT_EQ(f.layer("Shirt_1", "c1")->material(), nullptr) << c.name;
        } else {
            EXPECT_EQ(f.layer("Makeup_1", "c1")->material(), nullptr) << c.name;
            EXPECT_TRUE(f.rig->clip_sources().empty()) << c.name;
        }
    }
}

TEST(ClipMasks, RecordPairsSkipNonTextsThemselvesAndMissingPiecesAndTakeOnlyBareSprites) {
    MaskWorld f;
    declare_art(f);
    f.start(clip_scene());
    Json record{{"items",
                 {piece("Head_1", "Head"), piece("Shirt_1", "Shirt"), piece("Torso_1", "Torso"),
                  piece("Hat_1", "Hat", {{"patterns", {{"c1", "dots"}}}})}},
                {"clips",
                 {{"Shirt_1", Json::array({"Torso_1"})},
                  {"Torso_1", "Torso_1"},
                  {"Head_1", "Gone_1"},
                  {"Hat_1", "Shirt_1"}}}};
    f.build(record);
    f.frame();
    EXPECT_EQ(f.rig->clip_sources(), std::vector<std::string>{"Hat_1"});
    EXPECT_EQ(f.layer("Shirt_1", "c1")->material(), nullptr);
    EXPECT_EQ(f.layer("Torso_1", "c1")->material(), nullptr);
    // The patterned colour layers keep their pattern; the line art is clipped.
    EXPECT_TRUE(f.layer("Hat_1", "c1")->has_key("pattern_mat"));
    // The hat's pattern names c1, yet c2 carries a pattern material as well. That leaves lineart
    // as its one bare sprite, the one the clip may take.
    EXPECT_TRUE(f.layer("Hat_1", "c2")->has_key("pattern_mat"));
    const MaterialRef m = f.layer("Hat_1", "lineart")->material();
    ASSERT_TRUE(m);
    EXPECT_EQ(mask_texture(m), f.layer("Shirt_1", "c1")->texture());

    // Removing the pair through the active record leaves no clip material behind.
    f.rig->refresh_clips();  // no character service: an empty map
    f.frame();
    EXPECT_EQ(f.layer("Hat_1", "lineart")->material(), nullptr);
    EXPECT_TRUE(f.layer("Hat_1", "c1")->has_key("pattern_mat"));
}

// Every skin part once, each at a place of its own, and a tattoo hung under the shirt.
TEST(ClipMasks, BodyPaintTakesFourteenSkinLayersAndWarnsAboutTheRest) {
    MaskWorld f;
    declare_art(f);
    Json scene = Json::array();
    Json items = Json::array();
    int i = 0;
    for (const std::string_view part : SKIN_TINT_PARTS) {
        Json t = mask_tmpl(std::string(part), "", 100 + i, LAYERS);
        // The increment happens here, so the first part gets z 100 and x 10, the second z 101 and
        // x 20. Distinct places let the test tell from an origin which part fills a slot.
        t["position"] = {10 * ++i, 0};
        scene.push_back(t);
        items.push_back(piece(std::string(part) + "_1", std::string(part)));
    }
    Json shirt = mask_tmpl("Shirt", "Torso", 350, LAYERS);
    shirt["position"] = {0, 500};
    scene.push_back(shirt);
    scene.push_back(mask_tmpl("Tattoo", "Shirt", 360, LAYERS));
    items.push_back(piece("Shirt_1", "Shirt"));
    items.push_back(piece("Tattoo_1", "Tattoo", {{"patterns", {{"c1", "dots"}}}}));
    f.start(scene);
    Json record{{"items", items}, {"clips", {{"Tattoo_1", "Shirt_1"}}}};

    // Starts capturing before the build, so that the warning of the first rebuild is counted.
    LogCapture log;
    f.build(record);
    f.frame();
    const std::string warning =
        "Body paint clips to 14 limbs; 1 beyond the 14 mask slots were dropped.";
    EXPECT_EQ(log.warnings(), std::vector<std::string>{warning});
    const MaterialRef m = material_of(f, "Tattoo_1");
    ASSERT_TRUE(m) << "every sprite, the patterned ones too";
    EXPECT_FALSE(f.layer("Tattoo_1", "c1")->has_key("pattern_mat"));
    // The parameter holds the number of masks in use, not just on or off: 14 here, 1 for makeup on
    // a head, 0 once a mask is lost.
    EXPECT_EQ(param_float(*m, "mask_enabled"), 14.0f);
    // Reads the inverse origin of a slot, which for an unrotated, unscaled mask is its negated
    // position. Slot 13 therefore reads -130 for the part placed at x 130; with the shirt in slot
    // 0, thirteen skin parts fit.
    const auto origin = [&](std::size_t slot) {
        return std::get<ParamVec2>(*m->param("inv_o" + std::string(MASK_SLOT_SUFFIX[slot])));
    };
    // The shirt first (its own parent), then the skin parts in order: Torso is dropped.
    EXPECT_EQ(origin(0)[1], -500.0f);
    EXPECT_EQ(origin(1)[0], -10.0f) << "Head";
    EXPECT_EQ(origin(13)[0], -130.0f) << "Foot Left";

    f.rig->invalidate_clips();
    f.frame();
    EXPECT_EQ(log.warnings().size(), 2u) << "at every rebuild";
}

TEST(ClipMasks, LayerClipsComeFirstAndSurviveALaterRebuild) {
    MaskWorld f;
    declare_art(f);
    f.start(clip_scene());
    // Each key is the layer to be clipped and its value the layer that masks it. Clipping lineart
    // to itself has no effect.
    const Json layer_clips{{"c2", "c1"}, {"lineart", "lineart"}};
    Json record{
        {"items",
         {piece("Head_1", "Head"), piece("Shirt_1", "Shirt", {{"layer_clips", layer_clips}}),
          mask_item("Hat_1", "Hat", NO_C1, {{"layer_clips", layer_clips}})}},
        {"clips", {{"Shirt_1", "Head_1"}}}};
    f.build(record);
    // The shirt's c1 has no image yet: no layer clip, the record clip takes every sprite.
    Sprite* c1 = f.layer("Shirt_1", "c1");
    const TextureRef c1_tex = c1->texture();
    // The image is taken away before the first frame resolves the clips and is put back later, so
    // both outcomes can be seen on the same shirt.
    c1->set_texture(nullptr);
    f.frame();
    const MaterialRef record_clip = f.rig->clip_material("Shirt_1");
    EXPECT_EQ(f.layer("Shirt_1", "c2")->material(), record_clip);
    EXPECT_EQ(f.layer("Hat_1", "c2")->material(), nullptr) << "no c1 image to clip to";
    EXPECT_EQ(f.layer("Hat_1", "lineart")->material(), nullptr) << "a layer with itself";

    c1->set_texture(c1_tex);
    // Requests the rebuild that the next frame carries out. From then on c2 has its own layer
    // clip, while c1 and lineart keep the record's material.
    f.rig->invalidate_clips();
    f.frame();
    const std::string key = CharacterRig::_layer_clip_key(*f.node("Shirt_1"), "c2");
    const MaterialRef layer_clip = f.rig->layer_material(key);
    ASSERT_TRUE(layer_clip);
    EXPECT_EQ(f.layer("Shirt_1", "c2")->material(), layer_clip);
    EXPECT_EQ(mask_texture(layer_clip), c1_tex);
    EXPECT_EQ(f.layer("Shirt_1", "c1")->material(), record_clip);
    EXPECT_EQ(f.layer("Shirt_1", "lineart")->material(), record_clip);

    f.rig->invalidate_clips();
    f.frame();
    // Compares the material object itself: a rebuild must neither replace it nor let the record
    // clip take c2 back.
    EXPECT_EQ(f.layer("Shirt_1", "c2")->material(), layer_clip) << "kept at the next rebuild";
}

// Moves a node in the ordinary per-frame phase, as a drag or a pose player does.
class Mover : public Node {
public:
    Node2D* target = nullptr;
    Mover() { set_process(true); }

protected:
    void on_process(double) override { target->set_position(target->position() + Vector2{5, 0}); }
};

TEST(ClipMasks, MasksFollowAPieceMovedEarlierInTheSameFrame) {
    MaskWorld f;
    declare_art(f);
    f.start(clip_scene());
    Json record{{"items", {piece("Head_1", "Head"), piece("Makeup_1", "Makeup")}}};
    f.build(record);
    f.frame();
    auto* mover = f.tree.root()->make<Mover>();
    mover->target = f.layer("Head_1", "c1");
    // The head's sprite moves by 5 during this step. A mask written before that move would still
    // hold the old place, and its x would be off by 5.
    f.frame();
    const MaterialRef m = f.rig->clip_material("Makeup_1");
    const Vector2 at = f.layer("Head_1", "c1")->global_position();
    EXPECT_EQ(std::get<ParamVec2>(*m->param("inv_o")), (ParamVec2{-at.x, -at.y}));
}

TEST(ClipMasks, ALostMaskSwitchesOffAtOnceAndRebuildsNextFrame) {
    MaskWorld f;
    declare_art(f);
    f.start(clip_scene());
    Json record{{"items", {piece("Head_1", "Head"), piece("Makeup_1", "Makeup")}}};
    f.build(record);
    f.frame();
    const MaterialRef m = f.rig->clip_material("Makeup_1");
    // The counter catches writes that leave the values unchanged, which reading the parameters
    // could not show.
    const auto writes = m->write_count();
    for (int i = 0; i < 3; ++i) f.frame();
    EXPECT_EQ(m->write_count(), writes) << "a steady figure writes nothing";

    // Recovery takes two frames: the first turns the mask off and marks the clips dirty, the
    // second rebuilds, finds no head image and removes the material. The reference m keeps the old
    // material readable meanwhile.
    f.layer("Head_1", "c1")->queue_free();
    f.frame();
    EXPECT_EQ(param_float(*m, "mask_enabled"), 0.0f);
    EXPECT_TRUE(f.rig->clips_dirty());
    f.frame();
    EXPECT_FALSE(f.rig->clips_dirty());
    EXPECT_EQ(f.layer("Makeup_1", "c1")->material(), nullptr) << "no head: drawn unmasked";
}

TEST(ClipMasks, WithoutTheMaskShaderPiecesDrawUnmaskedAndNothingIsRebuiltEachFrame) {
    MaskWorld f;
    declare_art(f);
    // Passing false starts the world without the mask shader.
    f.start(clip_scene(), false);
    Json record{{"items", {piece("Head_1", "Head"), piece("Makeup_1", "Makeup")}}};
    LogCapture log;
    f.build(record);
    f.frame();
    const std::size_t lines = log.errors().size();
    EXPECT_GT(lines, 0u) << "the missing shader is reported";
    for (int i = 0; i < 5; ++i) f.frame();
    // The dirty flags have to clear even though no mask could be made; otherwise each frame would
    // try again and log the error again.
    EXPECT_FALSE(f.rig->clips_dirty());
    EXPECT_FALSE(f.rig->eyes_dirty());
    EXPECT_EQ(log.errors().size(), lines) << "not again every frame";
}

}  // namespace
}  // namespace pt
