/*
 * Supplies the builders of the title, credits and text-entry screens, and makes the intro and the
 * text-entry overlay. The title, credits, intro and overlay get the services through closures in a
 * Hooks or Services struct. Many of those closures keep a reference to GameServices, so it must
 * outlive whatever holds them. The two register functions must run before the intro's load_title
 * or the overlay's load_authored is called, as both look up their path in the registry.
 */
#include "game/shell/start_screens.hpp"

#include <chrono>

#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/theme.hpp"
#include "game/shell/credits_screen.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/intro_screen.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/text_entry_look.hpp"
#include "game/shell/text_entry_overlay.hpp"
#include "game/shell/title_screen.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

constexpr const char* CREDITS_PATH = "scene/credits";
constexpr const char* CREDITS_PICTURE = "Graphics/credits.png";

std::int64_t steady_micros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Screens loaded ahead through the registry, handed to the transition once loaded.
class RegistryPreloads final : public ScreenPreloads {
public:
    RegistryPreloads(ScreenRegistry& screens, TransitionScreen& transition)
        : _screens(screens), _transition(transition) {}
    // The registry's answer is kept, so that a path it does not know reads as Failed in status().
    void request(const std::string& path) override { _requested[path] = _screens.request(path); }
    Status status(const std::string& path) override {
        // A path never requested is entered here as false, so it too reads as Failed.
        if (!_requested[path]) return Status::Failed;
        switch (_screens.status(path)) {
            case LoadStatus::InProgress:
                return Status::Loading;
            case LoadStatus::Loaded:
                return Status::Loaded;
            default:
                return Status::Failed;
        }
    }
    double progress(const std::string& path) override { return _screens.progress(path); }
    // fetch() gives nothing until the screen is loaded, so an early call changes nothing. A
    // successful one ends the request in the registry, and status() then answers Failed for that
    // path, since the registry reports it as Invalid.
    void stash(const std::string& path) override {
        if (auto screen = _screens.fetch(path)) _transition.stash_scene(path, std::move(screen));
    }

private:
    ScreenRegistry& _screens;
    TransitionScreen& _transition;
    std::map<std::string, bool> _requested;
};

struct TitleParts {
    std::unique_ptr<RegistryPreloads> preloads;
    std::unique_ptr<AssetCacheWarm> warm;
};

std::unique_ptr<Node> build_title(ScreenContext& ctx) {
    GameServices& s = ctx.services();
    auto parts = std::make_shared<TitleParts>();
    parts->preloads = std::make_unique<RegistryPreloads>(s.screens(), s.transition());
    parts->warm = std::make_unique<AssetCacheWarm>(s.assets());
    TitleScreen::Hooks h;
    h.preloads = parts->preloads.get();
    h.warm = parts->warm.get();
    h.warm_cap = AssetCache::LRU_MAX;
    h.micros = steady_micros;
    h.visible_size = [&s] { return s.screen_fit().screen_size(); };
    h.pad = [&s] { return s.screen_fit().pad; };
    h.change_scene = [&s](const std::string& path, bool wait) {
        s.transition().change_scene(path, wait);
    };
    h.play_music = [&s](const std::string& context) { s.settings().play_music_for(context); };
    // preloads and warm above are plain pointers into parts; this shared hold keeps both alive as
    // long as the hooks.
    h.owned = parts;
    return TitleScreen::build(std::move(h), ctx.picture(TitleScreen::PICTURE));
}

std::unique_ptr<Node> build_credits(ScreenContext& ctx) {
    GameServices& s = ctx.services();
    CreditsScreen::Hooks h;
    h.visible_size = [&s] { return s.screen_fit().screen_size(); };
    h.pad = [&s] { return s.screen_fit().pad; };
    h.leave = [&s] { s.transition().change_scene(TransitionScreen::MAIN_MENU, true); };
    h.lift_curtain = [&s] { s.transition().lift_curtain(); };
    h.play_music = [&s](const std::string& context) { s.settings().play_music_for(context); };
    h.play_sfx = [&s](const std::string& sound) { s.settings().play_sfx(sound); };
    const std::filesystem::path data_root = s.assets().data_root();
    // The kit's shared font (with its fallbacks); the theme's when its file is missing.
    h.font = UIStyle::font() ? UIStyle::font() : Theme::current().font;
    h.logo = ctx.picture(CreditsScreen::STUDIO_LOGO);
    // data_root is copied into the closure, so the load does not depend on this function's locals
    // or on the services when it runs.
    h.load_content = [data_root] { return CreditsContent::load(data_root); };
    return CreditsScreen::build(std::move(h), ctx.picture(CREDITS_PICTURE));
}

Button* pill(Control& parent, const char* name, const char* text, Color fill, Color edge) {
    auto* b = parent.make<Button>(name, text);
    text_entry_look::style_pill(*b, fill, edge);
    return b;
}

// The overlay's own layout on its draw layer (screen units): a panel centred near the top,
// with no PASTE button of its own, so the overlay adds one between Erase and Save.
std::unique_ptr<Node> build_text_entry(ScreenContext&) {
    using namespace text_entry_look;
    auto root = std::make_unique<Control>("TextEntry");
    root->set_preset(LayoutPreset::FullRect);
    root->set_mouse_filter(MouseFilter::Ignore);
    auto* dim = root->make<ColorRect>("Dim", Color(0, 0, 0, 0.45f));
    dim->set_preset(LayoutPreset::FullRect);
    auto* panel = root->make<Panel>("Panel");
    panel->set_box("panel", flat_box(BODY)
                                .radius(26)
                                .border(5, HEADER_DARK)
                                .shadow(Color(0.1f, 0.12f, 0.3f, 0.35f), 14, {0, 6}));
    panel->set_anchors(0.5f, 0, 0.5f, 0);
    // Both side anchors sit at half the width, so the offsets make a panel 960 wide and 440 high,
    // 48 below the top: on a screen 1920 wide it runs from 480 to 1440.
    panel->set_offsets(-480, 48, 480, 48 + 440);
    auto* head = panel->make<Panel>("Head");
    head->set_box("panel", flat_box(HEADER).radius(20, 20, 0, 0));
    head->set_bounds(0, 0, 960, 70);
    auto* title = head->make<Label>("Title", "Enter Text");
    // 70 is left free on each side, so the title's box is centred on the 960 panel and ends at
    // 890, where the close button begins.
    title->set_bounds(70, 0, 820, 70);
    style_title(*title);
    auto* x = pill(*head, "CloseBtn", "X", ERASE_FILL, ERASE_EDGE);
    x->set_font_size(28);
    x->set_min_size({56, 46});
    x->set_bounds(890, 12, 56, 46);
    auto* edit = panel->make<TextEdit>("Edit");
    edit->set_bounds(18, 86, 924, 220);
    edit->set_font_size(28);
    auto* hint = panel->make<Label>("Hint");
    hint->set_font_size(24);
    hint->text_colour = HINT;
    // Erase ends at 18 + 190 = 208 and Save starts at 752; the 544 between them is the room for
    // the added button.
    pill(*panel, "EraseBtn", "Erase", ERASE_FILL, ERASE_EDGE)->set_bounds(18, 322, 190, 74);
    pill(*panel, "SaveBtn", "Save", SAVE_FILL, SAVE_EDGE)->set_bounds(752, 322, 190, 74);
    return root;
}

}  // namespace

void register_start_screens(ScreenRegistry& registry) {
    registry.add(TitleScreen::PATH, build_title, {TitleScreen::PICTURE});
    registry.add(CREDITS_PATH, build_credits, {CREDITS_PICTURE, CreditsScreen::STUDIO_LOGO});
}

void register_text_entry_scene(ScreenRegistry& registry) {
    registry.add(TextEntryOverlay::SCENE_PATH, build_text_entry);
}

std::unique_ptr<IntroScreen> make_intro(GameServices& s) {
    IntroScreen::Hooks h;
    h.visible_size = [&s] { return s.screen_fit().screen_size(); };
    h.load_title = [&s]() -> std::unique_ptr<Node> {
        auto loaded = s.screens().load_now(TitleScreen::PATH);
        return loaded ? loaded->instantiate() : nullptr;
    };
    h.enter_title = [&s](std::unique_ptr<Node> title) {
        SceneTree& tree = *s.transition().tree();
        tree.root()->add_child(std::move(title));
        // The fit comes after the title is in the tree, since refit() works on the screen the tree
        // currently shows.
        s.screen_fit().refit();
    };
    h.change_scene = [&s](const std::string& path, bool wait) {
        s.transition().change_scene(path, wait);
    };
    // The intro is not built through the registry, so no picture is decoded ahead for it. If the
    // logo cannot be decoded, h.logo stays unset and the intro is still made.
    DecodeResult logo = decode_image_file(s.assets().data_root() / IntroScreen::LOGO);
    if (logo.ok()) h.logo = Texture::create(std::move(logo.image));
    auto intro = std::make_unique<IntroScreen>(std::move(h));
    // A screen like any other, so a change of screen unloads it.
    intro->set_key(ScreenRegistry::SCREEN_KEY, std::string("scripts/intro"));
    return intro;
}

std::unique_ptr<TextEntryOverlay> make_text_entry_overlay(GameServices& s) {
    TextEntryOverlay::Services t;
    t.clipboard = &s.platform().clipboard;
    t.keyboard = &s.platform().keyboard;
    t.refit = [&s] { s.screen_fit().refit(); };
    // tree() is dereferenced at the time of the call, so the transition must be in the tree by
    // then, not yet when the overlay is made.
    t.current_screen = [&s] { return ScreenRegistry::current_screen(*s.transition().tree()); };
    t.load_authored = [&s]() -> std::unique_ptr<Node> {
        auto loaded = s.screens().load_now(TextEntryOverlay::SCENE_PATH);
        std::unique_ptr<Node> layout = loaded ? loaded->instantiate() : nullptr;
        // instantiate() puts the key on the root it returns; with it gone, is_screen() no longer
        // takes this layout for a screen of its own.
        if (layout) layout->remove_key(ScreenRegistry::SCREEN_KEY);  // part of the overlay
        return layout;
    };
    return std::make_unique<TextEntryOverlay>(std::move(t));
}

}  // namespace pt
