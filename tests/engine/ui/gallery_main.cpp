// Shows the UI kit's gallery in a window:
// `ui_gallery [--frames N] [--popup] [--open-list] [--focus]`.
#include <cstdlib>
#include <cstring>

#include "engine/platform/app.hpp"
#include "engine/ui/ui_input.hpp"
#include "tests/engine/ui/gallery.hpp"

int main(int argc, char** argv) {
    // A negative count means no limit: the loop at the end then runs for as long as the app does.
    int frames = -1;
    bool popup = false, list = false, focus = false;
    for (int i = 1; i < argc; ++i) {
        // The value is taken with ++i, so it is not read again as an option. A trailing --frames
        // without a value leaves the count at -1.
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--popup")) popup = true;
        if (!std::strcmp(argv[i], "--open-list")) list = true;
        if (!std::strcmp(argv[i], "--focus")) focus = true;
    }
    pt::WindowConfig cfg;
    cfg.title = "UI gallery";
    cfg.width = 1920;
    cfg.height = 1080;
    pt::App app(cfg);
    if (!app.ok()) return 1;
    pt::UiInput ui(app.tree());
    ui.attach(app);
    pt::testing::Gallery g = pt::testing::build_gallery(*app.tree().root());
    if (popup) g.popup->open();
    if (list) g.dropdown->open();
    if (focus) {
        g.field->grab_focus();
        g.field->insert_text("Pipa é😀");
    }
    // atoi gives 0 for text that is no number, so `--frames abc` leaves without running a frame.
    for (int n = 0; app.running() && (frames < 0 || n < frames); ++n) app.frame();
    return 0;
}
