// The card's icon on real GL: white layer art tinted lilac, centred, and drawn only on request.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/image_codec.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/target_view.hpp"
#include "game/editors/asset_box.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

// Adds nothing to the GL fixture; it gives these tests a suite name of their own.
class AssetBoxRender : public testing::GlTest {};

TEST_F(AssetBoxRender, WhiteArtDrawsALilacCentredIconOnlyAfterARebuild) {
    testing::TempDir user;
    // The user root is global, and it makes the user: prefix below lead into the temporary folder.
    // It has to be put back at the end.
    Paths::set_user_root(user.path());
    const auto dir = user.path() / "custom_assets" / "white";
    std::filesystem::create_directories(dir);
    Image art = Image::blank(60, 40);
    // The white area is centred in the picture: 10 + 40 / 2 = 30 and 5 + 30 / 2 = 20. Its longer
    // side of 40 grows to 120, three times its size.
    art.fill_rect({10, 5, 40, 30}, Rgba8{255, 255, 255, 255});
    const auto png = encode_png(art);
    std::ofstream(dir / "piece_c1.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    SceneTree tree;
    tree.set_draw_hook([&tree] {
        WindowCanvas c;
        c.width = 256;
        c.height = 256;
        renderer()->draw_tree(*tree.root(), c);
    });
    AssetBox* box = tree.root()->add(AssetBox::create({}));
    std::vector<GachaAsset> entries(1);
    // The prefix stops before _c1.png, the ending of the layer file written above.
    entries[0].file_prefix = "user:custom_assets/white/piece";
    box->setup_box("Hat", 1, "Head", entries, false);
    tree.step_frames(3, 1.0 / 60);  // equip, icon, drawn
    RenderTarget* target = dynamic_cast<TargetView*>(box->find_child("Preview"))->target();
    ASSERT_NE(target, nullptr);
    // Taken as a baseline, so the checks below count only the draws that come after it.
    const auto draws = target->draw_count();
    tree.step_frames(10, 1.0 / 60);
    EXPECT_EQ(target->draw_count(), draws) << "an idle icon is not drawn again";

    const Image icon = target->read_image();
    ASSERT_FALSE(icon.empty());
    const RectI used = icon.used_rect();
    ASSERT_FALSE(used.empty());
    const int cx = icon.width() / 2, cy = icon.height() / 2;
    EXPECT_NEAR(used.x + used.w / 2.0, cx, 2.0);
    EXPECT_NEAR(used.y + used.h / 2.0, cy, 2.0);
    EXPECT_NEAR(std::max(used.w, used.h), 120, 2);  // the longer side fits 120
    // Tinting multiplies, so pure white art shows the tint colour itself.
    EXPECT_TRUE(testing::pixel_near(icon, cx, cy, {0xb9, 0xa8, 0xe6, 255}));

    box->refresh_mirror_icon();
    tree.step_frames(2, 1.0 / 60);
    // Two frames pass but one request costs one draw.
    EXPECT_EQ(target->draw_count(), draws + 1);
    Paths::set_user_root({});
}

}  // namespace
}  // namespace pt
