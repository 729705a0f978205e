// The grey mannequin and the grey pose thumbnail drawn off screen from the packaged art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/image_codec.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture_loader.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/mannequin.hpp"
#include "game/figure/pose_thumbs.hpp"
#include "game/figure/studio_pose.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/game/figure/figure_fixture.hpp"
#include "tests/game/figure/packaged_figure_gl.hpp"
#include "tests/support/pictures/reference_picture.hpp"

namespace pt {
namespace {

// The default character drawn by a figure in a tree whose frames the renderer draws.
class MannequinRender : public testing::PackagedFigureGl {
protected:
    // The tree owns the figure once SetUp has added it; this pointer only borrows it.
    CharacterRig* figure = nullptr;

    void SetUp() override {
        PackagedFigureGl::SetUp();
        std::unique_ptr<CharacterRig> made = FigureScene::load();
        // The record has to be set before data() is called, because data() dereferences the stored
        // record without a check.
        made->set_key("pose_data", JsonValue{GameManager::INTERN_BASE});
        made->apply_data(data(*made));  // outside the tree: every image loads at once
        made->set_position({300, 400});
        // The offset position and the pink tint are there to be noticed: if the live tint reached
        // the mannequin, red would differ from green and blue and the grey check would fail.
        made->set_modulate(Color(1.0f, 0.5f, 0.5f, 1.0f));
        figure = tree.root()->add(std::move(made));
    }
    static Json& data(CharacterRig& rig) { return *StudioPose::pose_data_of(&rig); }

    // Steps up to ten frames and stops as soon as the answer is there. A timeout is recorded as a
    // failure but doesn't end the helper, which goes on to read the value.
    template <class T>
    T wait_for(const PendingResult<T>& result) {
        for (int i = 0; i < 10 && !result.ready(); ++i) tree.step(1.0 / 60);
        EXPECT_TRUE(result.ready());
        return result.value();
    }
};

// What the live figure shows, node by node.
std::string state_of(const Node& root) {
    std::string out;
    // Nodes that aren't 2D add no line, but their children are still visited. Comparing two of
    // these strings therefore covers the whole subtree, including node order, to the six
    // significant digits that %g prints.
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (const Node2D* d = n.as_node2d()) {
            const Transform2D t = d->transform();
            const Color m = d->modulate(), s = d->self_modulate();
            char line[256];
            std::snprintf(line, sizeof line, "%s %g %g %g %g %g %g %d %d %g %g %g %g %g\n",
                          n.name().c_str(), t.x.x, t.x.y, t.y.x, t.y.y, t.origin.x, t.origin.y,
                          d->z_index(), d->visible(), m.r, m.g, m.a, s.a, s.r);
            out += line;
        }
        for (const auto& c : n.children()) walk(*c);
    };
    walk(root);
    return out;
}

TEST_F(MannequinRender, TheDefaultCharacterBecomesAGreyBodyWithBlackLineArt) {
    // Taken before rendering and compared at the end, so a pose, tint or visibility change that
    // reached the live figure would show up as a text difference.
    const std::string live = state_of(*figure);
    const Json pose = {{"Arm Right_1", {{"rot", 60.0}}}, {"Head_1", {{"rot", -10.0}}}};
    const PendingResult<TextureRef> result =
        Mannequin::render_mannequin(tree.root(), figure, data(*figure)["items"], pose);
    const TextureRef texture = wait_for(result);
    ASSERT_TRUE(texture);
    const Image& picture = texture->image();
    ASSERT_FALSE(picture.empty());
    // The render target is 1024 pixels square, so a smaller picture shows that cropping took
    // place.
    EXPECT_LT(picture.width(), 1024);
    EXPECT_LT(picture.height(), 1024);
    EXPECT_EQ(picture.used_rect(), picture.rect()) << "cropped to its content";

    int grey = 0, black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba8 p = picture.pixel(x, y);
            // Partly transparent pixels, such as soft edges, are left out; the colour limits below
            // apply to fully opaque ones.
            if (p[3] < 255) continue;
            // Nothing coloured shows: no garment, hair or eye, and no tint of the live figure.
            ASSERT_LE(std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}), 2)
                << x << ", " << y;
            ASSERT_LE(p[0], 159) << "0.62 of the art at most";
            // White art at 0.62 gives 0.62 * 255 = 158.1, so body fill lands between 150 and the
            // limit of 159, which leaves room for rounding. Line art is multiplied by black and
            // stays near 0. Counting both proves that the body and its outlines were really drawn,
            // since an empty picture would pass the per-pixel checks.
            if (p[0] >= 150) ++grey;
            if (p[0] <= 5) ++black;
        }
    }
    EXPECT_GT(grey, 10000);
    EXPECT_GT(black, 300);
    EXPECT_EQ(state_of(*figure), live) << "the live figure is untouched";
    EXPECT_FALSE(tree.root()->find_child("MannequinTarget"));
    // Saving the picture for a look by eye is opt-in through the environment; a normal run writes
    // nothing here.
    if (std::getenv("PIPATAVI_KEEP_PICTURES")) save_png(picture, "/tmp/mannequin.png");
}

// With no content there is no rectangle to crop to, so the full target comes back. The answer is
// still a valid texture, which keeps an empty figure distinct from a failed render.
TEST_F(MannequinRender, AFigureThatDrawsNothingGivesTheWholeTransparentTarget) {
    Json empty = {{"items", Json::array()}};
    figure->set_key("pose_data", JsonValue{empty});
    figure->apply_data(data(*figure));
    const TextureRef texture =
        wait_for(Mannequin::render_mannequin(tree.root(), figure, Json::array(), {}));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->image().width(), 1024);
    EXPECT_EQ(texture->image().height(), 1024);
    EXPECT_TRUE(texture->image().used_rect().empty());
}

// A fingerprint of the art files the figure shows, so a reference drawn from other art is told
// apart from a drawing fault.
std::string art_fingerprint(const Node& root) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Starts at the children, so a want_tex on the root itself isn't counted. Traversal order
    // matters, because every byte is mixed into the result of the bytes before it.
    std::function<void(const Node&)> walk = [&](const Node& n) {
        for (const auto& c : n.children()) {
            const std::string want = c->key_or("want_tex", std::string());
            if (auto file = Paths::resolve_stored(want)) {
                // Path and contents both go in, so a renamed file changes the result as much as a
                // redrawn one. A file that resolves but can't be read adds its path alone. The
                // cast to an unsigned byte stops values from 0x80 up being sign-extended where
                // char is signed.
                for (const char ch : want + Files::read(*file).value_or(""))
                    h = (h ^ std::uint8_t(ch)) * 0x100000001b3ull;
            }
            walk(*c);
        }
    };
    walk(root);
    return std::to_string(h);
}

// Recorded with PIPATAVI_RECORD_REFERENCE=1 and looked at before it is committed.
TEST_F(MannequinRender, TheGreyPoseThumbnailMatchesItsReference) {
    StudioPose::apply_pose(figure, Json::parse(R"({"Arm Right_1": {"rot": 40.0},
        "Arm Left_1": {"rot": -30.0}, "Thigh Left_1": {"rot": -20.0}, "Head_1": {"rot": 8.0}})"));
    // Taken from the live figure, whose want_tex keys name the art, and handed to the picture
    // comparison as its mark.
    const std::string art = art_fingerprint(*figure);

    const std::string path = PoseThumbs::pose_thumb_path("pose_1700000000_1");
    EXPECT_EQ(path, "user:pose_thumbs/pose_1700000000_1.png");
    EXPECT_TRUE(
        wait_for(PoseThumbs::render_grey_pose_thumb(tree.root(), figure, data(*figure), path)));
    // Reads the file back from storage, so the comparison covers the encoded thumbnail on disk and
    // not just the render in memory.
    DecodeResult written = decode_image_file(*Paths::resolve_stored(path));
    ASSERT_TRUE(written.ok());
    EXPECT_LT(written.image.width(), 1024);

    // Unsafe keys name no file; a missing figure writes nothing.
    EXPECT_EQ(PoseThumbs::pose_thumb_path("../x"), "");
    EXPECT_EQ(PoseThumbs::pose_thumb_path("a/b"), "");
    // The value is read without stepping the tree, so a null figure has to settle the answer
    // inside the call itself.
    EXPECT_FALSE(PoseThumbs::render_grey_pose_thumb(tree.root(), nullptr, {}, path).value());

    EXPECT_REFERENCE_PICTURE(written.image, "figure/grey_pose_thumb.png", {.mark = art});
}

}  // namespace
}  // namespace pt
