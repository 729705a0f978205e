#include "game/character/game_manager.hpp"

#include "engine/core/startup_trace.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_file.hpp"

#include <utility>

namespace pt {

namespace {
GameManager* g_instance = nullptr;
}  // namespace

GameManager::GameManager(GameManagerSetup setup)
    : premade_presets(setup.premade_presets.is_object() ? std::move(setup.premade_presets)
                                                        : Json::object()),
      _setup(std::move(setup)) {
    // 1. The save debounce exists before anything can ask for a save.
    auto on_timeout = [this] { save_current_slot(); };
    if (_setup.make_timer) {
        _save_timer = _setup.make_timer(SAVE_DEBOUNCE, on_timeout);
    }
    if (!_save_timer) {
        auto timer = std::make_unique<ManualTimer>(SAVE_DEBOUNCE, on_timeout);
        _own_timer = timer.get();
        _save_timer = std::move(timer);
    }
    {
        // Temporary files of writes that a kill cut short, and a swap that one cut short.
        StartupTrace::Step step("left-over temporaries");
        Files::sweep_temporaries(_setup.user_root);
        _finish_pending_swap();
    }
    {
        // 2. Rule tables, read once and cross-checked.
        StartupTrace::Step step("rule tables");
        _load_render_tables();
    }
    {
        // 3. Built-in poses.
        StartupTrace::Step step("built-in poses");
        _build_preset_poses();
    }
    {
        // 4. Slots 1 to 200 always have a file.
        StartupTrace::Step step("slot files");
        ensure_all_slots();
    }
    {
        // 5 to 9. The per-user collections, in this order.
        StartupTrace::Step step("collections");
        load_custom_poses();
        load_wardrobe();
        load_custom_assets();
        load_custom_presets();
        load_recent_imports();
    }
}

GameManager::~GameManager() {
    if (g_instance == this) g_instance = nullptr;
}

GameManager* GameManager::instance() {
    return g_instance;
}

void GameManager::set_instance(GameManager* manager) {
    g_instance = manager;
}

bool GameManager::art_exists(std::string_view art_path) const {
    return _setup.art_exists && _setup.art_exists(art_path);
}

std::optional<Json> GameManager::_read_data_json(std::string_view relative) const {
    return read_json_file(_setup.data_root / std::filesystem::path(relative));
}

void GameManager::advance_save_timer(double seconds) {
    if (_own_timer != nullptr) _own_timer->advance(seconds);
}

bool GameManager::save_pending() const {
    return _save_timer && _save_timer->is_running();
}

}  // namespace pt
