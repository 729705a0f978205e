// Starts the game: creates the services in order and runs the first screen.
#include "engine/platform/app.hpp"
#include "engine/platform/desktop_platform.hpp"
#include "engine/resources/paths.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/character_icon.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/pose_stage.hpp"
#include "game/shell/game_services.hpp"

int main(int, char**) {
    pt::App app;
    if (!app.ok()) return 1;
    pt::DesktopPlatform desktop;
    const pt::Platform platform = desktop.platform();
    app.set_notices(&platform.notices);

    // ---- services ----
    pt::GameServices services(app.tree(), platform, [&desktop] { desktop.update(); },
                              {pt::Paths::data_root(), pt::Paths::user_root()});
    pt::GameManager& game = services.game();

    // ---- until the title screen exists: the character of slot 1, centred ----
    pt::Json& record = game.load_slot(1);
    pt::CharacterRig* figure = app.tree().root()->add(pt::FigureScene::load("Character"));
    figure->set_position({960, 530});
    figure->set_scale({1.0f, 1.0f});
    figure->begin_fresh_build();
    figure->apply_data(record);

    // ---- until the title screen exists: slot 1 moves between two built-in poses, its icon
    // beside it ----
    pt::TreePoseStage pose_stage(app.tree());
    pose_stage.set_screen(app.tree().root());
    game.set_pose_stage(&pose_stage);
    game.play_pose_animation(
        pt::Json::array({game.preset_poses["Idle 01"], game.preset_poses["Pose 06"]}),
        pt::Json::array({1.0, 1.0}), "");
    pt::CharacterIcon* icon = app.tree().root()->add(pt::CharacterIcon::create());
    icon->set_bounds(1560, 80, 256, 256);
    icon->layout();
    icon->apply_from_data(record);

    const int code = app.run();
    game.set_pose_stage(nullptr);
    return code;
}
