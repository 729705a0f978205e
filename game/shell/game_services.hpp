#pragma once

#include "engine/platform/platform.hpp"
#include "engine/render/texture_loader.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/assets/global_inventory.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/signal_bus.hpp"
#include "game/figure/figure_services.hpp"
#include "game/premade/premade_table.hpp"

#include <filesystem>
#include <functional>
#include <optional>

namespace pt {

class Node;
class SceneTree;

// The game's global services, created in a fixed order and installed as the instances the
// screens reach: catalogue and search tags, art cache, premade table, signal bus, character
// service, the figure's services. Removes them again in reverse order.
class GameServices {
public:
    struct Folders {
        std::filesystem::path data_root;
        std::filesystem::path user_root;
    };

    // The tree runs the save debounce and the platform's once-a-frame `update_platform`; it and
    // the platform's facilities must outlive the services. Low memory empties the art caches;
    // a close request saves the active slot before the app quits.
    GameServices(SceneTree& tree, Platform platform, std::function<void()> update_platform,
                 const Folders& folders);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    GameManager& game() { return *_game; }
    AssetCache& assets() { return *_assets; }
    const GlobalInventory& inventory() const { return _inventory; }
    const PremadeTable& premades() const { return *_premades; }
    SignalBus& signals() { return _signals; }
    TextureLoader& loader() { return *_loader; }

private:
    SceneTree& _tree;
    Platform _platform;
    // Made in the constructor in the order listed, each installed as soon as it exists.
    GlobalInventory _inventory;
    std::optional<ThreadedTextureLoader> _loader;
    std::optional<AssetCache> _assets;
    std::optional<PremadeTable> _premades;
    SignalBus _signals;
    std::optional<GameManager> _game;
    BusyCounter _busy;
    Node* _platform_pump = nullptr;
    AppNotices::Id _low_memory = 0;
    AppNotices::Id _close_request = 0;
};

}  // namespace pt
