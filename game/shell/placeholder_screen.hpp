#pragma once

#include "engine/core/node2d.hpp"
#include "engine/core/task.hpp"

#include <memory>
#include <string>

namespace pt {

class GameServices;
class ScreenContext;

// A plain screen standing in for one that does not exist yet: its scene path as a title and a
// back button to the main menu.
class PlaceholderScreen : public Node2D {
public:
    PlaceholderScreen(GameServices& services, std::string path);
    static std::unique_ptr<Node> build(ScreenContext& context, const std::string& path);
    const std::string& scene_path() const { return _path; }

protected:
    void on_ready() override;

private:
    Task _set_up();

    GameServices& _services;
    std::string _path;
};

}  // namespace pt
