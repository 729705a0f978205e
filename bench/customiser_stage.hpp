#pragma once

// The editing screen over services on a fresh user folder, slot 1 holding the premade character
// with the most items; shared by the customiser's benchmarks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/transition_screen.hpp"

namespace pt::bench {

// Services over a fresh user folder, slot 1 holding the largest premade character.
struct CustomiserStage {
    SceneTree tree;
    UiInput input{tree};
    FakePlatform fake;
    std::filesystem::path user;
    std::optional<GameServices> services;

    explicit CustomiserStage(std::string folder = "pipatavi_custom_bench") {
        user = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        services.emplace(
            tree, fake.platform(), [this] { fake.update(); },
            GameServices::Folders{Paths::data_root(), user});
        register_shell_screens(services->screens());
        register_customiser_screens(services->screens());
        GameManager& game = services->game();
        std::string largest;
        std::size_t most = 0;
        for (auto& [name, record] : game.premade_presets.items()) {
            const std::size_t n = get_array(record, "items").size();
            if (n > most) most = n, largest = name;
        }
        Json record = game.preset_as_save(largest);
        game.save_slot_data(1, record);
        game.active_character_slot = 1;
    }
    ~CustomiserStage() {
        // Each leaves the root's list at once.
        while (tree.root()->child_count()) tree.root()->child(0)->queue_free();
        Node::free_queued_nodes();
        services.reset();
        std::filesystem::remove_all(user);
    }
    void enter() {
        services->transition().change_scene(CustomiserScreen::PATH, true);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (services->transition().is_changing() && std::chrono::steady_clock::now() < deadline)
            tree.step(1.0 / 60);
    }
    MenuUI* menu() const { return dynamic_cast<MenuUI*>(tree.root()->find_child("MenuUI")); }
    // The screen entered; none, with the run marked skipped, without it.
    MenuUI* entered(benchmark::State& state) {
        enter();
        MenuUI* m = menu();
        if (!m) state.SkipWithError("no customiser");
        return m;
    }
};

}  // namespace pt::bench
