#include "game/shell/game_services.hpp"

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/assets/asset_tags.hpp"
#include "game/character/one_shot_timer.hpp"
#include "game/figure/clothing_slot.hpp"

#include <memory>
#include <utility>

namespace pt {

namespace {

// Runs the platform's once-a-frame work from the tree's frame loop.
class PlatformPump : public Node {
public:
    explicit PlatformPump(std::function<void()> update)
        : Node("PlatformPump"), _update(std::move(update)) {
        set_process(true);
    }
    void on_process(double) override {
        if (_update) _update();
    }

private:
    std::function<void()> _update;
};

}  // namespace

GameServices::GameServices(SceneTree& tree, Platform platform,
                           std::function<void()> update_platform, const Folders& folders)
    : _tree(tree), _platform(platform) {
    _inventory.load(folders.data_root);
    GlobalInventory::set_instance(&_inventory);
    AssetTags::use_data_root(folders.data_root);

    _loader.emplace(folders.data_root);
    _assets.emplace(folders.data_root, &*_loader);
    AssetCache::set_instance(&*_assets);
    _assets->set_figure_cache_hook(&ClothingSlot::drop_caches);

    _premades.emplace(PremadeTable::load(folders.data_root));
    PremadeTable::set_instance(&*_premades);

    SignalBus::set_instance(&_signals);

    GameManagerSetup setup;
    setup.data_root = folders.data_root;
    setup.user_root = folders.user_root;
    setup.premade_presets = _premades->records();
    setup.art_exists = [this](std::string_view path) { return _assets->art_exists(path); };
    setup.make_timer = SceneTreeTimer::factory(tree);
    setup.photo_picker = platform.photo_picker;
    setup.file_dialog = &platform.dialogs;
    _game.emplace(std::move(setup));
    GameManager::set_instance(&*_game);
    // The catalogue lists the player's imported pieces after the packaged ones.
    _inventory.set_import_source([this]() -> const Json& { return _game->custom_assets; });

    FigureServices figure;
    figure.loader = &*_loader;
    figure.assets = &*_assets;
    figure.game = &*_game;
    figure.busy = &_busy;
    FigureServices::install(figure);

    _platform_pump = tree.root()->add(std::make_unique<PlatformPump>(std::move(update_platform)));
    _low_memory = platform.notices.on_low_memory([this] { _assets->on_low_memory(); });
    // Runs before the app's quit hook, so the active character is on disk when the loop ends.
    _close_request = platform.notices.on_close_request([this] { _game->save_current_slot(); });
}

GameServices::~GameServices() {
    _platform.notices.disconnect(_close_request);
    _platform.notices.disconnect(_low_memory);
    if (_platform_pump && _platform_pump->parent())
        _platform_pump->parent()->remove_child(_platform_pump);
    FigureServices::install({});
    _inventory.set_import_source({});
    GameManager::set_instance(nullptr);
    SignalBus::set_instance(nullptr);
    PremadeTable::set_instance(nullptr);
    AssetCache::set_instance(nullptr);
    AssetTags::use_data_root({});
    GlobalInventory::set_instance(nullptr);
}

}  // namespace pt
