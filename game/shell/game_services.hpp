#pragma once

#include "engine/platform/platform.hpp"
#include "engine/render/texture_loader.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/assets/global_inventory.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/signal_bus.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/pose_stage.hpp"
#include "game/premade/premade_table.hpp"
#include "game/shell/diagnostics.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/settings.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace pt {

class Node;
class SceneTree;
class ButtonBounce;
class TextEntryOverlay;
class TransitionScreen;
class UIOverlay;

// The game's global services, created in a fixed order and installed as the instances the
// screens reach: catalogue and search tags, art cache, premade table, signal bus, character
// service, the figure's services, then the shell's: the screen registry, screen fitting,
// settings with the colour-blind filter, the busy overlay, button feedback, the scene
// transition and the timing probe. Removes them again in reverse order.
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
    ScreenRegistry& screens() { return *_screens; }
    ScreenFit& screen_fit() { return *_fit; }
    Settings& settings() { return *_settings; }
    Diagnostics& diagnostics() { return _diagnostics; }
    UIOverlay& overlay() { return *_overlay; }
    ButtonBounce& bounce() { return *_bounce; }
    TransitionScreen& transition() { return *_transition; }
    TextEntryOverlay& text_entry() { return *_text_entry; }
    const Platform& platform() const { return _platform; }
    const Folders& folders() const { return _folders; }

private:
    SceneTree& _tree;
    Platform _platform;
    Folders _folders;
    // Made in the constructor in the order listed, each installed as soon as it exists.
    GlobalInventory _inventory;
    std::optional<ThreadedTextureLoader> _loader;
    std::optional<AssetCache> _assets;
    std::optional<PremadeTable> _premades;
    SignalBus _signals;
    std::optional<GameManager> _game;
    std::optional<ScreenRegistry> _screens;
    std::optional<ScreenFit> _fit;
    std::optional<Settings> _settings;
    Node* _filter = nullptr;
    UIOverlay* _overlay = nullptr;
    std::unique_ptr<ButtonBounce> _bounce;
    Diagnostics _diagnostics;
    std::optional<TreePoseStage> _pose_stage;
    TransitionScreen* _transition = nullptr;
    TextEntryOverlay* _text_entry = nullptr;
    Node* _platform_pump = nullptr;
    AppNotices::Id _low_memory = 0;
    AppNotices::Id _close_request = 0;
};

}  // namespace pt
