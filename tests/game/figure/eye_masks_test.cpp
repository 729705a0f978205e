/*
 * Builds small figures from JSON records and checks what the eye pass leaves behind on each side:
 * draw layers, visibility and the mask parameters of the material that the side's iris and pupil
 * share. The pass puts the eye white three layers below the side's lowest eye shape, the iris two
 * below and the pupil one below, so the line art covers them while the material clips them to the
 * white. The tests declare their art first, then start the world, then build the record. After a
 * later change, a frame brings the result up to date, in most tests once invalidate_eyes has
 * marked it stale.
 */
#include <gtest/gtest.h>

#include "game/figure/eye_masks.hpp"
#include "tests/game/figure/mask_fixture.hpp"

namespace pt {
namespace {

using testing::mask_item;
using testing::mask_tmpl;
using testing::MaskWorld;
using testing::param_float;

// The eye shape templates are made with this list and the design test walks it, so a layer missing
// here is neither created nor checked.
const std::vector<std::string> EYE_LAYERS = {"c1", "c2", "c3", "c4",     "c5",
                                             "c6", "c7", "c8", "lineart"};

// Both sides get the same set of templates. Only the eye shapes are given the full layer list; the
// interior pieces use the default of mask_tmpl, which has to include c1 and lineart because
// expect_interior looks both up.
Json eye_scene() {
    Json t = Json::array({mask_tmpl("Torso", "", 180), mask_tmpl("Shirt", "Torso", 350),
                          mask_tmpl("Head", "", 190), mask_tmpl("Front Hair", "Head", 400)});
    for (const char* side : {"Left", "Right"}) {
        t.push_back(mask_tmpl(std::string("Eyeshape ") + side, "Head", 300, EYE_LAYERS));
        // The trailing spaces matter: "Iris " joined to "Left" gives "Iris Left", the type name
        // the records use.
        for (const char* part : {"Iris ", "Pupil ", "Highlight "})
            t.push_back(mask_tmpl(part + std::string(side), "Head", 310));
    }
    return t;
}

// Eye designs (each with every colour layer and line art) and the interior pieces' art.
void declare_eye_art(MaskWorld& f, std::initializer_list<const char*> designs) {
    for (const char* d : designs) {
        for (int k = 1; k <= 8; ++k)
            f.world.art("data:sprites/eye/" + std::string(d) + "_c" + std::to_string(k) + ".png");
        f.world.art("data:sprites/eye/" + std::string(d) + "_line.png");
    }
    // The interior pieces need just the first colour and the line art, the two layers
    // expect_interior reads.
    for (const char* p : {"iris0001", "pupil0001", "hl0001"}) {
        f.world.art("data:sprites/eye/" + std::string(p) + "_c1.png");
        f.world.art("data:sprites/eye/" + std::string(p) + "_line.png");
    }
}

// Takes the bare design name, such as eye0001, and adds the folder. The layer ending (_c1, _line)
// stays off because the item holds one prefix for all its layers.
Json z_item(const std::string& uid, const std::string& type, const std::string& art, int z) {
    return mask_item(uid, type, "data:sprites/eye/" + art, {{"custom_z", z}});
}

// The stand-in for the eighth premade character's eyes, drawn outside the studio.
Json eighth_premade_eyes(int iris_left = 952, int pupil_left = 986) {
    // The order of the items is relied on: Head is item 0 and the left eye shape item 1, which
    // several tests change by index. The default iris and pupil start well above their eye shape,
    // 952 and 986 against 898 on the left, so a piece that was not lowered is easy to tell from
    // one that was.
    return Json{{"items",
                 {mask_item("Head_1", "Head", ""),
                  z_item("Eyeshape Left_1", "Eyeshape Left", "eye0001", 898),
                  z_item("Iris Left_1", "Iris Left", "iris0001", iris_left),
                  z_item("Pupil Left_1", "Pupil Left", "pupil0001", pupil_left),
                  z_item("Highlight Left_1", "Highlight Left", "hl0001", 930),
                  z_item("Eyeshape Right_1", "Eyeshape Right", "eye0001", 878),
                  z_item("Iris Right_1", "Iris Right", "iris0001", 963),
                  z_item("Pupil Right_1", "Pupil Right", "pupil0001", 990),
                  z_item("Highlight Right_1", "Highlight Right", "hl0001", 931)}}};
}

// The layer a node or one of its layers is drawn on, and whether every sprite of an interior
// piece carries the side's material at that layer.
int drawn(const MaskWorld& f, std::string_view piece, std::string_view layer = "") {
    // With no layer name the piece's own node is measured, otherwise the named sprite under it.
    const Node2D* n = layer.empty() ? f.node(piece) : f.layer(piece, layer);
    EXPECT_TRUE(n) << piece << " " << layer;
    // A missing node has already failed the check above; -1 lets the test go on and report the
    // rest instead of reading through a null pointer.
    return n ? n->effective_z_index() : -1;
}

// The sprites must hold their number absolutely, since a relative one would be added to the
// piece's own. ASSERT_TRUE leaves only this helper, so the calling test carries on after a missing
// sprite.
void expect_interior(const MaskWorld& f, std::string_view piece, int z, const MaterialRef& m) {
    EXPECT_EQ(drawn(f, piece), z) << piece;
    for (const char* layer : {"c1", "lineart"}) {
        const Sprite* s = f.layer(piece, layer);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->effective_z_index(), z) << piece << "/" << layer;
        EXPECT_FALSE(s->z_as_relative());
        EXPECT_EQ(s->material(), m) << piece << "/" << layer;
    }
}

TEST(EyeMasks, TheEighthPremadeExampleLowersIrisAndPupilUnderTheLineArt) {
    // One pair starts above the eye shape and one far below it. Both must end on the same layers,
    // because the result follows from the eye shape's number and not from the iris or pupil's own.
    for (const auto& [iris, pupil] : std::vector<std::pair<int, int>>{{952, 986}, {100, 120}}) {
        MaskWorld f;
        declare_eye_art(f, {"eye0001"});
        f.start(eye_scene());
        Json record = eighth_premade_eyes(iris, pupil);
        f.build(record);
        SCOPED_TRACE("iris " + std::to_string(iris));

        const MaterialRef left = f.rig->eye_material("Eyeshape Left");
        const MaterialRef right = f.rig->eye_material("Eyeshape Right");
        // Each side needs a material of its own, as the mask parameters differ between the two eye
        // whites.
        ASSERT_TRUE(left && right && left != right);
        // The left eye shape is at 898, so the white goes to 895, the iris to 896 and the pupil to
        // 897, while the upper layers stay at 898. The right side does the same from 878.
        expect_interior(f, "Iris Left_1", 896, left);
        expect_interior(f, "Pupil Left_1", 897, left);
        EXPECT_EQ(drawn(f, "Eyeshape Left_1", "c1"), 895);
        for (const char* upper : {"c2", "c5", "c8", "lineart"})
            EXPECT_EQ(drawn(f, "Eyeshape Left_1", upper), 898) << upper;
        EXPECT_EQ(drawn(f, "Highlight Left_1"), 930);
        // The highlight is neither lowered nor clipped: it keeps its 930 and gets no material, so
        // it may reach over the line art.
        EXPECT_EQ(f.layer("Highlight Left_1", "c1")->material(), nullptr);

        expect_interior(f, "Iris Right_1", 876, right);
        expect_interior(f, "Pupil Right_1", 877, right);
        EXPECT_EQ(drawn(f, "Eyeshape Right_1", "c1"), 875);
        EXPECT_EQ(drawn(f, "Eyeshape Right_1", "c2"), 878);

        // The build pushed at once: each side clips to its own eye white.
        EXPECT_EQ(param_float(*left, "mask_enabled"), 1.0f);
        EXPECT_EQ(std::get<TextureRef>(*left->param("mask_atlas")),
                  f.layer("Eyeshape Left_1", "c1")->texture());

        // The sum over both materials catches a write on either side. Nothing moves or changes in
        // these frames, so the pass has nothing to push.
        const auto writes = left->write_count() + right->write_count();
        for (int i = 0; i < 3; ++i) f.frame();
        EXPECT_EQ(left->write_count() + right->write_count(), writes) << "steady: no writes";

        // A second pass gives the same numbers.
        f.rig->invalidate_eyes();
        f.frame();
        EXPECT_EQ(drawn(f, "Iris Left_1"), 896);
        EXPECT_EQ(drawn(f, "Eyeshape Left_1", "c1"), 895);
    }
}

// The mask is the layer whose texture serves as the eye white; lowered lists the layers that go
// under the iris. The two are separate because they can differ: eye0004 clips to c1 yet lowers c1
// and c2.
struct DesignCase {
    const char* design;
    const char* mask;
    std::vector<std::string> lowered;
};

TEST(EyeMasks, TheDesignDecidesTheMaskLayerAndHowManyLayersGoBelowTheIris) {
    const std::vector<DesignCase> cases = {
        {"eye0001", "c1", {"c1"}},        {"eye0002", "c2", {"c1", "c2"}},
        {"eyeb0002", "c2", {"c1", "c2"}}, {"eye0008", "c2", {"c1", "c2"}},
        {"eye0004", "c1", {"c1", "c2"}},  {"eye0018", "c1", {"c1", "c2"}},
        {"eye0003", "c1", {"c1"}},
    };
    for (const DesignCase& c : cases) {
        MaskWorld f;
        declare_eye_art(f, {c.design});
        f.start(eye_scene());
        Json record = eighth_premade_eyes();
        // Item 1 is the left eye shape. The right one keeps eye0001, so only the left side is
        // checked below.
        record["items"][1]["prefix"] = std::string("data:sprites/eye/") + c.design;
        f.build(record);
        for (const std::string& layer : EYE_LAYERS) {
            const bool low =
                std::find(c.lowered.begin(), c.lowered.end(), layer) != c.lowered.end();
            EXPECT_EQ(drawn(f, "Eyeshape Left_1", layer), low ? 895 : 898)
                << c.design << " " << layer;
        }
        const MaterialRef left = f.rig->eye_material("Eyeshape Left");
        EXPECT_EQ(std::get<TextureRef>(*left->param("mask_atlas")),
                  f.layer("Eyeshape Left_1", c.mask)->texture())
            << c.design;
    }
}

TEST(EyeMasks, TheStudioBandFillsTheLayersLeftFreeBelowTheEyeShape) {
    MaskWorld f;
    declare_eye_art(f, {"eye0001"});
    f.start(eye_scene());
    const auto bare = [](const char* uid, const char* type, int z) {
        return mask_item(uid, type, "", {{"custom_z", z}});
    };
    Json record{{"items",
                 {bare("Torso_1", "Torso", 200), bare("Head_1", "Head", 274),
                  z_item("Eyeshape Right_1", "Eyeshape Right", "eye0001", 290),
                  z_item("Eyeshape Left_1", "Eyeshape Left", "eye0001", 301),
                  z_item("Iris Right_1", "Iris Right", "iris0001", 481),
                  z_item("Pupil Right_1", "Pupil Right", "pupil0001", 511),
                  bare("Front Hair_1", "Front Hair", 541), bare("Shirt_1", "Shirt", 200)}}};
    // The band is set before the build so that the first stamping already uses it. Numbers start
    // at 384 + 16 = 400: Torso 400, Shirt 401, Head 402, then three layers kept free and the right
    // eye shape on 406. The white, iris and pupil fill 403, 404 and 405.
    f.rig->z_band_base = 384;
    f.rig->z_band_span = 128;
    f.build(record);
    EXPECT_EQ(drawn(f, "Eyeshape Right_1", "c1"), 403);
    EXPECT_EQ(drawn(f, "Iris Right_1"), 404);
    EXPECT_EQ(drawn(f, "Pupil Right_1"), 405);
    EXPECT_EQ(drawn(f, "Eyeshape Right_1", "lineart"), 406);
}

TEST(EyeMasks, TwoEyeShapesOnOneSideClipToTheUnionOfBothEyeWhites) {
    MaskWorld f;
    declare_eye_art(f, {"eye0001", "eye0003"});
    f.start(eye_scene());
    Json record = eighth_premade_eyes();
    // With eye shapes at 898 and 905 the lower one decides: both whites go to 898 - 3 = 895, and
    // the second shape's line art keeps its own 905.
    record["items"].push_back(z_item("Eyeshape Left_2", "Eyeshape Left", "eye0003", 905));
    f.build(record);
    EXPECT_EQ(drawn(f, "Eyeshape Left_1", "c1"), 895);
    EXPECT_EQ(drawn(f, "Eyeshape Left_2", "c1"), 895);
    EXPECT_EQ(drawn(f, "Eyeshape Left_2", "lineart"), 905);
    EXPECT_EQ(drawn(f, "Iris Left_1"), 896);
    const MaterialRef left = f.rig->eye_material("Eyeshape Left");
    // The value counts the eye whites in use, 2 here against 1 for a single shape and 0 when the
    // side is off. Two whites have to share one texture, hence the single atlas.
    EXPECT_EQ(param_float(*left, "mask_enabled"), 2.0f);
    EXPECT_EQ(f.rig->mask_slots().atlas().atlases_built(), 1u);

    // Moving the whole figure pushes both slots again each frame, from the same atlas.
    const auto pushes = left->writes_of("inv_o1");
    for (int i = 1; i <= 3; ++i) {
        f.rig->set_position({float(i), 0});
        f.frame();
    }
    EXPECT_EQ(left->writes_of("inv_o1"), pushes + 3);
    EXPECT_EQ(f.rig->mask_slots().atlas().atlases_built(), 1u);
}

TEST(EyeMasks, AnEmotiveEyeHidesItsSideUntilANormalDesignReturns) {
    MaskWorld f;
    declare_eye_art(f, {"eye0001", "eye0024"});
    f.start(eye_scene());
    Json record = eighth_premade_eyes();
    record["items"][1]["prefix"] = "data:sprites/eye/eye0024";
    f.build(record);
    f.frame();
    for (const char* hidden : {"Iris Left_1", "Pupil Left_1", "Highlight Left_1"})
        EXPECT_FALSE(f.node(hidden)->visible()) << hidden;
    // With the mask off the whole side is left out of the pass: the iris keeps its stamped 952
    // instead of going to 896. The right side is worked out on its own and stays clipped.
    EXPECT_EQ(param_float(*f.rig->eye_material("Eyeshape Left"), "mask_enabled"), 0.0f);
    EXPECT_EQ(drawn(f, "Iris Left_1"), 952) << "not lowered";
    EXPECT_TRUE(f.node("Iris Right_1")->visible());
    EXPECT_EQ(drawn(f, "Iris Right_1"), 876);
    EXPECT_EQ(param_float(*f.rig->eye_material("Eyeshape Right"), "mask_enabled"), 1.0f);

    // A hidden emotive eye shape does not count.
    f.node("Eyeshape Left_1")->set_visible(false);
    f.rig->invalidate_eyes();
    f.frame();
    EXPECT_TRUE(f.node("Iris Left_1")->visible());
    f.node("Eyeshape Left_1")->set_visible(true);
    f.rig->invalidate_eyes();
    f.frame();
    EXPECT_FALSE(f.node("Iris Left_1")->visible());

    // Back to a normal design, then marked stale as the customiser does.
    auto* shape = dynamic_cast<ClothingSlot*>(f.node("Eyeshape Left_1"));
    record["items"][1]["prefix"] = "data:sprites/eye/eye0001";
    // The rig was built with the old design, so the piece itself is given the changed item. The
    // pending images are then completed, so the eye white has its texture again when the pass
    // runs.
    shape->apply_item_data(record["items"][1], false);
    f.world.loader.complete_all();
    f.rig->invalidate_eyes();
    f.frame();
    f.frame();
    for (const char* shown : {"Iris Left_1", "Pupil Left_1", "Highlight Left_1"})
        EXPECT_TRUE(f.node(shown)->visible()) << shown;
    EXPECT_EQ(drawn(f, "Iris Left_1"), 896);
    EXPECT_EQ(param_float(*f.rig->eye_material("Eyeshape Left"), "mask_enabled"), 1.0f);
}

TEST(EyeMasks, AChangedMaskLayerIsRebuiltInTheSameFrame) {
    MaskWorld f;
    declare_eye_art(f, {"eye0001", "eye0002"});
    f.start(eye_scene());
    Json record = eighth_premade_eyes();
    f.build(record);
    f.frame();
    // The piece now shows design 0002, whose eye white is on "c2"; its images are on their way.
    auto* shape = dynamic_cast<ClothingSlot*>(f.node("Eyeshape Left_1"));
    record["items"][1]["prefix"] = "data:sprites/eye/eye0002";
    shape->apply_item_data(record["items"][1], false);
    // No invalidate_eyes call comes before this frame: giving the piece new item data has to be
    // enough to bring the side up to date. The images are not completed first either, so the
    // choice of layer must come from the design.
    f.frame();
    EXPECT_FALSE(f.rig->eyes_dirty());
    EXPECT_EQ(drawn(f, "Eyeshape Left_1", "c2"), 895);
    const MaterialRef left = f.rig->eye_material("Eyeshape Left");
    EXPECT_EQ(std::get<TextureRef>(*left->param("mask_atlas")),
              f.layer("Eyeshape Left_1", "c2")->texture());
}

TEST(EyeMasks, ALostEyeWhiteSwitchesTheSideOffUntilItComesBack) {
    MaskWorld f;
    declare_eye_art(f, {"eye0001"});
    f.start(eye_scene());
    Json record = eighth_premade_eyes();
    f.build(record);
    f.frame();
    Sprite* white = f.layer("Eyeshape Left_1", "c1");
    // Holding the reference keeps the texture alive while the sprite has none, so the same one can
    // be put back.
    const TextureRef tex = white->texture();
    white->set_texture(nullptr);
    // The loss has to be noticed in this frame without invalidate_eyes. Only the mask value drops
    // to 0; the material stays on the iris, so switching back on needs no new one.
    f.frame();
    const MaterialRef left = f.rig->eye_material("Eyeshape Left");
    EXPECT_EQ(param_float(*left, "mask_enabled"), 0.0f);
    EXPECT_EQ(f.layer("Iris Left_1", "c1")->material(), left) << "the material stays";
    EXPECT_EQ(param_float(*f.rig->eye_material("Eyeshape Right"), "mask_enabled"), 1.0f);
    white->set_texture(tex);
    f.rig->invalidate_eyes();
    f.frame();
    EXPECT_EQ(param_float(*left, "mask_enabled"), 1.0f);
}

}  // namespace
}  // namespace pt
