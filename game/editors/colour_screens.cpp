/*
 * Builds the colour editor, the compact colour popup and a test screen around that popup, and
 * registers the last two by path. The two make functions return a widget without further set-up
 * when the context has no services; otherwise they hand it the palette file, the screen still and
 * the screen fit. The test screen is built as a tree first and wired by name once it is ready: its
 * button opens the popup with the backdrop's colour, and colours reported under its key go back to
 * the backdrop.
 */
#include "game/editors/colour_screens.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/one_shot_timer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "game/character/game_manager.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/compact_colour_popup.hpp"
#include "game/editors/pattern_choice.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/transition_screen.hpp"

#include <climits>

namespace pt {

namespace {

constexpr Color BACKDROP_START{0.22f, 0.2f, 0.36f, 1.0f};

// The palette file sits in the per-user folder beside the slot files.
std::filesystem::path palette_file(GameServices& services) {
    // Slot 1 serves only to find the folder; `parent_path` drops its file name.
    return services.game().slot_path(1).parent_path() / PALETTE_FILE_NAME;
}

std::unique_ptr<Node> build_popup_test(ScreenContext& ctx, ScreenStill* still) {
    // The context must have services here, because the screen keeps a reference to them.
    auto root = std::make_unique<ColourPopupTestScreen>(ctx.services());
    auto* back = root->make<CanvasLayer>("BackLayer", -1);
    auto* fill = back->make<ColorRect>("Backdrop", BACKDROP_START);
    fill->set_preset(LayoutPreset::FullRect);
    fill->set_mouse_filter(MouseFilter::Ignore);
    auto* ui = root->make<CanvasLayer>("MenuLayer", 1)->make<Control>("UI");
    ui->set_bounds(0, 0, 1920, 1080);
    ui->set_mouse_filter(MouseFilter::Ignore);
    auto* title = ui->make<Label>("Title", "COLOUR POPUP TEST");
    title->set_bounds(80, 40, 900, 70);
    title->set_font_size(44);
    title->text_colour = Color::white();
    title->set_mouse_filter(MouseFilter::Ignore);
    ui->make<Button>("OpenColour", "BACKDROP COLOUR")->set_bounds(80, 130, 420, 84);
    // Stripes to aim the eyedropper at.
    const Color stripes[] = {{0.95f, 0.3f, 0.35f, 1},
                             {0.3f, 0.75f, 0.4f, 1},
                             {0.25f, 0.45f, 0.95f, 1},
                             {0.98f, 0.82f, 0.2f, 1}};
    for (int i = 0; i < 4; ++i) {
        auto* s = ui->make<ColorRect>("Stripe" + std::to_string(i), stripes[i]);
        // The tops lie at 260, 370, 480 and 590, so 20 units of backdrop show between stripes.
        s->set_bounds(80, 260.0f + 110.0f * float(i), 420, 90);
        s->set_mouse_filter(MouseFilter::Ignore);
    }
    auto popup = make_compact_colour_popup(ctx, still);
    // Placed while `popup` still owns it; the `add` below takes ownership and leaves the pointer
    // null. At 760 by 600 it ends at (1340, 840), inside the 1920 by 1080 layout.
    popup->set_bounds(580, 240, popup->size().x, popup->size().y);
    ui->add(std::move(popup));
    return root;
}

}  // namespace

std::unique_ptr<ColourMenu> make_colour_menu(ScreenContext& ctx, ScreenStill* still) {
    auto menu = ColourMenu::create(&ctx);
    if (!ctx.has_services()) return menu;
    GameServices& s = ctx.services();
    // The pattern save timer comes from the menu's own tree once it is in one.
    menu->set_services(&s.game(), &s.signals(), palette_file(s), {});
    menu->set_screen(still, &s.screen_fit());
    return menu;
}

std::unique_ptr<CompactColourPopup> make_compact_colour_popup(ScreenContext& ctx,
                                                              ScreenStill* still) {
    // The test screen finds the popup by this name, so the two have to change together.
    auto popup = CompactColourPopup::create(
        "ColourMenu", ctx.picture(std::string(CompactColourPopup::DEFAULT_SLOT_TEX)));
    if (!ctx.has_services()) return popup;
    popup->set_palette_file(palette_file(ctx.services()));
    popup->set_screen_still(still);
    popup->set_screen_fit(&ctx.services().screen_fit());
    return popup;
}

// The list is taken by value and added to without a check for duplicates, so a picture already in
// it will appear twice.
std::vector<std::string> with_colour_menu_pictures(std::vector<std::string> pictures) {
    for (std::string_view id : PATTERN_IDS) {
        pictures.push_back("sprites/patterns/" + std::string(id) + ".png");
    }
    pictures.emplace_back(PATTERN_NONE_TEX);
    pictures.emplace_back(ColourMenu::PALETTE_SLOT_TEX);
    return pictures;
}

void register_colour_screens(ScreenRegistry& registry, ScreenStill* still) {
    // Both factories capture the `still` pointer, so it must stay valid for as long as the
    // registry can build these screens.
    registry.add("scene/colourmenu",
                 [still](ScreenContext& ctx) -> std::unique_ptr<Node> {
                     return make_compact_colour_popup(ctx, still);
                 },
                 {std::string(CompactColourPopup::DEFAULT_SLOT_TEX)});
    registry.add(ColourPopupTestScreen::PATH,
                 [still](ScreenContext& ctx) { return build_popup_test(ctx, still); },
                 {std::string(CompactColourPopup::DEFAULT_SLOT_TEX)});
}

ColourPopupTestScreen::ColourPopupTestScreen(GameServices& services)
    : Node2D("ColourPopupTest"), _services(services) {}

void ColourPopupTestScreen::on_ready() {
    start_task(_set_up());
}

Task ColourPopupTestScreen::_set_up() {
    auto* popup = dynamic_cast<CompactColourPopup*>(find_child("ColourMenu"));
    auto* backdrop = dynamic_cast<ColorRect*>(find_child("Backdrop"));
    if (popup && backdrop) {
        popup->colour_changed.connect(this, [backdrop](Color c, std::string key) {
            // A report carries the key given to `open`, and one under another key leaves the
            // backdrop alone.
            if (key == KEY) backdrop->color = c;
        });
        if (auto* open = dynamic_cast<BaseButton*>(find_child("OpenColour"))) {
            // The colour is read at the press, so reopening starts from the last one chosen.
            open->pressed.connect(this, [popup, backdrop] { popup->open(KEY, backdrop->color); });
        }
    }
    // This runs even if the popup or backdrop was not found, so the curtain still lifts.
    co_await wait_frames(2);
    _services.transition().lift_curtain();
}

}  // namespace pt
