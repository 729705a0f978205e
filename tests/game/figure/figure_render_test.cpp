#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/image_codec.hpp"
#include "engine/render/shader_library.hpp"
#include "engine/render/sprite.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/figure_scene.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/game/figure/art_fingerprint.hpp"
#include "tests/game/figure/figure_fixture.hpp"
#include "tests/support/pictures/reference_picture.hpp"

namespace pt {
namespace {

using testing::ArtWorld;
using testing::GlTest;

class FigureRender : public GlTest {};

// Every channel of every pixel within tol; the first miss is reported.
::testing::AssertionResult images_near(const Image& a, const Image& b, int tol = 1) {
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!testing::pixel_near(a, x, y, b.pixel(x, y), tol))
                return testing::pixel_near(a, x, y, b.pixel(x, y), tol);
    return ::testing::AssertionSuccess();
}

TEST_F(FigureRender, FullCanvasAndPrecroppedFormsOfOneArtDrawAlike) {
    ArtWorld w;
    Image canvas = Image::blank(1120, 1180);
    const RectI content{100, 200, 30, 40};
    for (int y = content.y; y < content.bottom(); ++y)
        for (int x = content.x; x < content.right(); ++x)
            canvas.set_pixel(x, y,
                             {std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t(90), 255});
    Image cropped = canvas.cropped({98, 198, 34, 44});
    w.art("data:sprites/full_c1.png", canvas, content);
    w.art("data:sprites/crop_c1.png", cropped, content);
    w.start();

    Image pictures[2];
    int i = 0;
    for (const char* prefix : {"data:sprites/full", "data:sprites/crop"}) {
        SceneTree tree;
        auto piece = std::make_unique<ClothingSlot>("Piece");
        piece->make<Sprite>("c1");
        piece->set_position({500, 420});
        piece->apply_item_data({{"prefix", prefix}}, false);
        tree.root()->add(std::move(piece));
        pictures[i++] = draw(*tree.root(), 128, 128);
    }
    EXPECT_TRUE(images_near(pictures[0], pictures[1]));
    EXPECT_GT(pictures[0].pixel(55, 50)[3], 200) << "the content is on screen";
    EXPECT_EQ(pictures[0].pixel(10, 10), (Rgba8{0, 0, 0, 255}));
}

// The packaged pattern shader lays the pattern colour over the layer where the pattern covers
// it, and leaves the layer's own colour where it does not.
TEST_F(FigureRender, ThePatternOverlayShowsThePatternColourWhereThePatternIs) {
    ShaderLibrary::clear();
    MaterialRef material = ShaderLibrary::material(ClothingSlot::PATTERN_SHADER);
    ASSERT_TRUE(material);
    Image pattern = Image::blank(8, 8);
    pattern.fill_rect({0, 0, 4, 8}, {255, 255, 255, 255});  // left half covered
    material->set_param("pattern_tex", ParamValue(Texture::create(pattern)));
    material->set_param("pattern_colour", 1.0f, 0.0f, 0.0f, 1.0f);
    SceneTree tree;
    auto* spr = tree.root()->make<Sprite>("c1");
    spr->set_texture(Texture::create(testing::solid_image(16, 16, {0, 255, 0, 255})));
    spr->set_centered(false);
    spr->set_material(material);
    spr->set_instance_param("canvas_origin", ParamVec2{0.0f, 0.0f});
    const Image img = draw(*tree.root(), 16, 16);
    EXPECT_TRUE(testing::pixel_near(img, 1, 5, {255, 0, 0, 255}, 2));
    EXPECT_TRUE(testing::pixel_near(img, 6, 5, {0, 255, 0, 255}, 2));
    EXPECT_TRUE(testing::pixel_near(img, 9, 5, {255, 0, 0, 255}, 2)) << "the pattern tiles";
    ShaderLibrary::clear();
}

// The default character, drawn from the packaged art. The reference picture is recorded
// (PIPATAVI_RECORD_REFERENCE=1) and looked at before it is committed, and again whenever the
// generated art or the figure's drawing changes on purpose.
TEST_F(FigureRender, TheDefaultCharacterMatchesItsReferencePicture) {
    const std::filesystem::path data = Paths::data_root();
    ThreadedTextureLoader loader(data, 1);
    AssetCache assets(data, &loader);
    FigureServices services;
    services.loader = &loader;
    services.assets = &assets;
    FigureServices::install(services);
    ClothingSlot::drop_caches();

    std::unique_ptr<CharacterRig> figure = FigureScene::load();
    Json record = GameManager::INTERN_BASE;
    figure->apply_data(record);  // outside the tree: every image loads at once
    const std::string art = testing::art_fingerprint(*figure);
    figure->set_scale({0.4f, 0.4f});
    figure->set_position({224, 236});
    SceneTree tree;
    tree.root()->add(std::move(figure));
    tree.step(1.0 / 60.0);  // the late mask step: clips and eye masks are in place
    const Image picture = draw(*tree.root(), 448, 472, Color(0.9f, 0.9f, 0.95f, 1));
    FigureServices::install({});

    EXPECT_REFERENCE_PICTURE(picture, "figure/default_character.png", {.mark = art});
}

}  // namespace
}  // namespace pt
