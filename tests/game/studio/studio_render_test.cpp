// Two characters overlapping on the stage, layered as the studio layers them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/texture_loader.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/clothing_slot.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_services.hpp"
#include "game/studio/stage_layers.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/game/figure/art_fingerprint.hpp"
#include "tests/support/pictures/reference_picture.hpp"

namespace pt {
namespace {

class StudioRender : public testing::GlTest {};

// The lower character is drawn in front of the higher one: each keeps its pieces inside its
// own band. The reference picture is recorded (PIPATAVI_RECORD_REFERENCE=1) and looked at
// before it is committed, and again whenever the art or the layering changes on purpose.
TEST_F(StudioRender, TwoOverlappingCharactersMatchTheirReferencePicture) {
    const std::filesystem::path data = Paths::data_root();
    if (!std::filesystem::exists(data / "data" / "render_order.json"))
        GTEST_SKIP() << "no packaged data folder";
    ThreadedTextureLoader loader(data, 1);
    AssetCache assets(data, &loader);
    FigureServices services;
    services.loader = &loader;
    services.assets = &assets;
    FigureServices::install(services);
    ClothingSlot::drop_caches();

    SceneTree tree;
    Node2D* stage = tree.root()->make<Node2D>("Characters");
    Json records[2] = {GameManager::INTERN_BASE, GameManager::INTERN_BASE};
    const Vector2 places[2] = {{230, 250}, {330, 300}};
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CharacterRig> figure = FigureScene::load("StudioChar_" + std::to_string(i));
        figure->z_band_base = StageLayers::band_base(i);
        figure->z_band_span = StageLayers::Z_BAND;
        figure->apply_data(records[i]);  // outside the tree: every image loads at once
        figure->set_scale({i == 0 ? 0.4f : -0.4f, 0.4f});
        figure->set_position(places[i]);
        stage->add(std::move(figure));
    }
    const std::string art = testing::art_fingerprint(*stage);
    tree.step(1.0 / 60.0);  // the late mask step
    const Image picture = draw(*tree.root(), 560, 520, Color(0.86f, 0.84f, 0.95f, 1));
    FigureServices::install({});

    EXPECT_REFERENCE_PICTURE(picture, "studio/two_characters.png", {.mark = art});
}

}  // namespace
}  // namespace pt
