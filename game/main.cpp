// Starts the game: creates the services in order and runs the first screen.
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/startup_trace.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/desktop_platform.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/screen_still.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/intro_screen.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/start_screens.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/studio/studio_screen.hpp"

int main(int argc, char** argv) {
    pt::StartupTrace::begin();
    pt::Log::debug_from_environment();
    pt::App app;
    if (!app.ok()) return 1;
    pt::StartupTrace::note("window open");
    pt::DesktopPlatform desktop;
    const pt::Platform platform = desktop.platform();
    app.set_notices(&platform.notices);
    pt::UiInput input(app.tree());
    input.attach(app);
    input.attach_notices(platform.notices);
    input.set_screen_keyboard(&platform.keyboard);

    // The eyedroppers' read-back of a drawn frame.
    pt::AppScreenStill still(app);

    // ---- services ----
    pt::GameServices services(app.tree(), platform, [&desktop] { desktop.update(); },
                              {pt::Paths::data_root(), pt::Paths::user_root()});
    services.screen_fit().attach(app);
    {
        pt::StartupTrace::Step step("screen registry");
        pt::register_shell_screens(services.screens());
        pt::register_customiser_screens(services.screens(), &still);
        pt::register_editor_screens(services.screens(), &still);
        pt::register_collections_screens(services.screens());
        pt::register_studio_screens(services.screens(), &still);
    }

    // A developer switch: "--screen <path>" starts on that registered screen instead of the
    // intro (the editors' test screen is "scene/dev/editors").
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "--screen") continue;
        if (services.screens().has(argv[i + 1])) {
            services.transition().change_scene(argv[i + 1], true);
            return app.run();
        }
    }

    // ---- the first screen: the logo intro, which places the title screen beneath itself ----
    {
        pt::StartupTrace::Step step("logo intro");
        app.tree().root()->add(pt::make_intro(services));
    }

    return app.run();
}
