#include "game/shell/game_services.hpp"

#include "engine/core/node.hpp"
#include "engine/core/one_shot_timer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/startup_trace.hpp"
#include "game/assets/asset_tags.hpp"
#include "game/figure/clothing_slot.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/start_screens.hpp"
#include "game/shell/text_entry_overlay.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/shell/ui_overlay.hpp"
#include "game/shell/ui_style.hpp"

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
    : _tree(tree), _platform(platform), _folders(folders) {
    StartupTrace::Step all("services");
    {
        StartupTrace::Step step("catalogue");
        // Only the editing screen lists the catalogue: its thousands of records are read on
        // a worker meanwhile.
        _inventory.load_in_background(folders.data_root);
        GlobalInventory::set_instance(&_inventory);
        AssetTags::use_data_root(folders.data_root);
    }
    {
        StartupTrace::Step step("art cache");
        _loader.emplace(folders.data_root);
        _assets.emplace(folders.data_root, &*_loader);
        AssetCache::set_instance(&*_assets);
        _assets->set_figure_cache_hook(&ClothingSlot::drop_caches);
    }
    {
        StartupTrace::Step step("premade table");
        _premades.emplace(PremadeTable::load(folders.data_root));
        PremadeTable::set_instance(&*_premades);
    }

    SignalBus::set_instance(&_signals);

    {
        StartupTrace::Step step("character service");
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
    }
    // The catalogue lists the player's imported pieces after the packaged ones.
    _inventory.set_import_source([this]() -> const Json& { return _game->custom_assets; });

    _screens.emplace(*_loader, this);
    {
        StartupTrace::Step step("screen fitting");
        ScreenKeyboard* keyboard = &platform.keyboard;
        _fit.emplace(tree, ScreenFit::Window{{}, [keyboard] { return keyboard->height(); }, {}});
    }
    {
        StartupTrace::Step step("settings");
        _settings.emplace(platform.audio, Settings::Folders{folders.data_root, folders.user_root},
                          &*_loader, &*_fit);
        _filter = tree.root()->add_child(_settings->make_filter());
    }
    {
        StartupTrace::Step step("busy overlay and button feedback");
        _overlay = tree.root()->add(std::make_unique<UIOverlay>());
        UIStyle::use_services(&*_fit, &*_loader);
        _bounce = std::make_unique<ButtonBounce>(
            tree, [this](std::string_view sound) { _settings->play_sfx(sound); });
    }

    FigureServices figure;
    figure.loader = &*_loader;
    figure.assets = &*_assets;
    figure.game = &*_game;
    figure.busy = _overlay;
    figure.probe = &_diagnostics;
    FigureServices::install(figure);

    _platform_pump = tree.root()->add(std::make_unique<PlatformPump>(std::move(update_platform)));

    {
        StartupTrace::Step step("scene transition and text entry");
        // The pose player looks for the figure in whichever screen the transition last entered.
        _pose_stage.emplace(tree);
        _game->set_pose_stage(&*_pose_stage);
        _transition = tree.root()->add(std::make_unique<TransitionScreen>(
            *_screens, *_overlay, [this] { _game->suspend_pose_animation(); }));
        _transition->screen_entered.connect(
            [this](Node* screen) { _pose_stage->set_screen(screen); });
        // Made after the transition, it watches every text field of every screen that follows.
        register_text_entry_scene(*_screens);
        _text_entry = tree.root()->add(make_text_entry_overlay(*this));
    }

    _low_memory = platform.notices.on_low_memory([this] { _assets->on_low_memory(); });
    // Runs before the app's quit hook, so the active character is on disk when the loop ends.
    _close_request = platform.notices.on_close_request([this] { _game->save_current_slot(); });
}

GameServices::~GameServices() {
    _platform.notices.disconnect(_close_request);
    _platform.notices.disconnect(_low_memory);
    // Screens go first: their figures hand their spinner counts back to the overlay as they
    // leave the tree.
    while (Node* screen = ScreenRegistry::current_screen(_tree)) _tree.root()->remove_child(screen);
    for (Node* node : {static_cast<Node*>(_text_entry), static_cast<Node*>(_transition), _filter,
                       _platform_pump}) {
        if (node && node->parent()) node->parent()->remove_child(node);
    }
    // The tree outlives the services, and so would the suspended tasks of the nodes just freed
    // (a change of screen half-way, a screen's loading): their frames hold busy counts of the
    // overlay and references to the services, so they go now, while both are still there.
    _tree.free_orphaned_tasks();
    if (_overlay && _overlay->parent()) _overlay->parent()->remove_child(_overlay);
    _tree.free_orphaned_tasks();
    _game->set_pose_stage(nullptr);
    _bounce.reset();
    UIStyle::use_services(nullptr, nullptr);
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
