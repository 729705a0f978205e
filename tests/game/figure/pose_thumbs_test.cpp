/*
 * Checks that a hand layer's art can be swapped for its type 1 picture with the right offset, and
 * that pose thumbnails get a path and a result. The first test builds a posed figure over fake art
 * files, finishes the pending loads, then calls the swap on layers found by name. The second
 * checks which ids and paths are accepted, then steps the scene tree until the pending picture
 * result is ready.
 */
#include "game/figure/pose_thumbs.hpp"

#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "tests/game/figure/pose_fixture.hpp"

namespace pt {
namespace {

using testing::PosedFigure;

// Gives null when the piece is missing, when it has no child of that name, or when that child is
// not a Sprite.
Sprite* layer(Node* root, std::string_view piece, std::string_view name) {
    Node* n = root->find_child(piece);
    return n ? dynamic_cast<Sprite*>(n->find_child(name)) : nullptr;
}

TEST(PoseThumbs, HandsTakeTheirTypeOneArtPlacedAsItsFileSits) {
    Json record = testing::limb_record();
    for (Json& it : record["items"]) {
        if (it["unique_id"] == "Hand Right_1") it["prefix"] = "data:sprites/handr0012";
        if (it["unique_id"] == "Hand Left_1") it["prefix"] = "data:sprites/handl0001";
        if (it["unique_id"] == "Foot Left_1") it["prefix"] = "user:custom_assets/ca_1/asset";
    }
    PosedFigure f(record, [](testing::ArtWorld& w) {
        for (const char* art : {"handr0012_c1", "handr0012_line", "handl0001_c1"})
            w.art(std::string("data:sprites/") + art + ".png", 8, 8);
        // Type 1 of the right hand: a fill pre-cropped with its 2-pixel margin, a whole-canvas
        // line.
        w.art("data:sprites/handr0001_c1.png", testing::solid(10, 8), RectI{102, 202, 6, 4});
        w.art("data:sprites/handr0001_line.png", testing::solid(1120, 1180),
              RectI{0, 0, 1120, 1180});
    });

    f.world.loader.complete_all();
    f.tree.step(1.0 / 60);  // the background loads land
    Sprite* fill = layer(f.rig, "Hand Right_1", "c1");
    ASSERT_TRUE(fill && fill->texture());
    // Read before the swap, because the swap changes the offset the fallback would return.
    const Vector2 base = fill->key_or("base_offset", fill->offset());
    PoseThumbs::_swap_hand1_texture(*fill, "data:sprites/handr0012");
    EXPECT_EQ(fill->texture()->width(), 10);
    // The crop at (102, 202) sized 6 by 4 has its centre at (105, 204), and the 1120 by 1180
    // canvas has its centre at (560, 590). The fill therefore moves by (-455, -386) from its base.
    EXPECT_EQ(fill->offset(), (base + Vector2{105, 204} - Vector2{560, 590}));
    const ParamValue* origin = fill->instance_param("canvas_origin");
    ASSERT_TRUE(origin);
    // The origin is the crop corner less the 2-pixel margin: (102 - 2, 202 - 2).
    EXPECT_EQ(std::get<ParamVec2>(*origin), (ParamVec2{100, 200}));

    Sprite* line = layer(f.rig, "Hand Right_1", "lineart");
    PoseThumbs::_swap_hand1_texture(*line, "data:sprites/handr0012");
    EXPECT_EQ(line->texture()->width(), 1120);
    // A crop that covers the whole canvas shares its centre, so the correction is zero and the
    // base offset stands.
    EXPECT_EQ(line->offset(), line->key_or("base_offset", Vector2{}));

    // Already type 1, no number at the end, or no type-1 file: the layer keeps its art.
    const std::pair<const char*, const char*> kept[] = {{"Hand Left_1", "data:sprites/handl0001"},
                                                        {"Hand Left_1", "user:custom/hand"},
                                                        {"Hand Left_1", "data:sprites/handl0044"}};
    for (const auto& [piece, prefix] : kept) {
        Sprite* s = layer(f.rig, piece, "c1");
        const TextureRef before = s->texture();
        PoseThumbs::_swap_hand1_texture(*s, prefix);
        EXPECT_EQ(s->texture(), before) << prefix;
    }
}

TEST(PoseThumbs, PathsStayInTheFolderAndNothingIsWrittenWithoutAPicture) {
    PosedFigure f;
    EXPECT_EQ(PoseThumbs::pose_thumb_path("pose_17_2"), "user:pose_thumbs/pose_17_2.png");
    EXPECT_EQ(PoseThumbs::pose_thumb_path(12), "user:pose_thumbs/12.png");
    EXPECT_TRUE(std::filesystem::is_directory(f.world.user.path() / "pose_thumbs"));
    // An id that would leave the folder yields an empty path instead of a cleaned one.
    EXPECT_EQ(PoseThumbs::pose_thumb_path("../escape"), "");

    // A target under data: is refused at once, so the result is ready with false before a frame
    // has run.
    const PendingResult<bool> data_folder = PoseThumbs::render_grey_pose_thumb(
        f.tree.root(), f.rig, f.data(), "data:pose_thumbs/x.png");
    EXPECT_TRUE(data_folder.ready());
    EXPECT_FALSE(data_folder.value());

    // Without a renderer the picture is empty: the answer comes after the frames, no file.
    const std::string path = PoseThumbs::pose_thumb_path("pose_1_1");
    const PendingResult<bool> done =
        PoseThumbs::render_grey_pose_thumb(f.tree.root(), f.rig, f.data(), path);
    EXPECT_FALSE(done.ready());
    f.tree.step_frames(3, 1.0 / 60);
    ASSERT_TRUE(done.ready());
    EXPECT_FALSE(done.value());
    EXPECT_FALSE(std::filesystem::exists(f.world.user.path() / "pose_thumbs/pose_1_1.png"));
}

}  // namespace
}  // namespace pt
