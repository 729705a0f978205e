// Starts the game: creates the services in order and runs the first screen.
#include "engine/platform/app.hpp"
#include "engine/platform/app_notices.hpp"

int main(int, char**) {
    pt::AppNotices notices;
    pt::App app;
    if (!app.ok()) return 1;
    app.set_notices(&notices);
    return app.run();
}
