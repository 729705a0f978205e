// Starts the game: creates the services in order and runs the first screen.
#include "engine/platform/app.hpp"
#include "engine/platform/app_notices.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_services.hpp"
#include "game/premade/premade_table.hpp"

int main(int, char**) {
    pt::AppNotices notices;
    pt::App app;
    if (!app.ok()) return 1;
    app.set_notices(&notices);

    // ---- services ----
    pt::ThreadedTextureLoader loader(pt::Paths::data_root());
    pt::AssetCache assets(pt::Paths::data_root(), &loader);
    pt::AssetCache::set_instance(&assets);
    assets.set_figure_cache_hook(&pt::ClothingSlot::drop_caches);
    const pt::PremadeTable premades = pt::PremadeTable::load(pt::Paths::data_root());
    pt::PremadeTable::set_instance(&premades);
    pt::GameManagerSetup setup;
    setup.data_root = pt::Paths::data_root();
    setup.premade_presets = premades.records();
    setup.user_root = pt::Paths::user_root();
    setup.art_exists = [&assets](std::string_view path) { return assets.art_exists(path); };
    pt::GameManager game(std::move(setup));
    pt::GameManager::set_instance(&game);
    pt::BusyCounter busy;
    pt::FigureServices figure_services;
    figure_services.loader = &loader;
    figure_services.assets = &assets;
    figure_services.game = &game;
    figure_services.busy = &busy;
    pt::FigureServices::install(figure_services);

    // ---- until the title screen exists: the character of slot 1, centred ----
    pt::Json& record = game.load_slot(1);
    pt::CharacterRig* figure = app.tree().root()->add(pt::FigureScene::load("Character"));
    figure->set_position({960, 530});
    figure->set_scale({1.0f, 1.0f});
    figure->begin_fresh_build();
    figure->apply_data(record);

    const int code = app.run();
    pt::FigureServices::install({});
    pt::GameManager::set_instance(nullptr);
    pt::PremadeTable::set_instance(nullptr);
    pt::AssetCache::set_instance(nullptr);
    return code;
}
