#pragma once

// The game's services over a fresh temporary user folder and the packaged data, with the
// shell's screens registered: the ground of every benchmark that opens screens as the game does.
#include <filesystem>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt::bench {

struct ServicesWorld {
    std::filesystem::path user;
    SceneTree tree;
    UiInput input{tree};
    FakePlatform fake;
    std::unique_ptr<GameServices> services;

    // `folder`: the temporary user folder's name, emptied first.
    explicit ServicesWorld(const char* folder)
        : user(std::filesystem::temp_directory_path() / folder) {
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        services = std::make_unique<GameServices>(
            tree, fake.platform(), [this] { fake.update(); },
            GameServices::Folders{Paths::data_root(), user});
        register_shell_screens(services->screens());
    }
    ~ServicesWorld() {
        services.reset();
        std::filesystem::remove_all(user);
    }
};

}  // namespace pt::bench
