/*
 * Plays a timed opening: a logo fades and zooms over a white backdrop, then the next screen is put
 * in place and the backdrop fades off it. The constructor builds the nodes, on_ready starts the
 * sequence as a task, and the frame callback only lays them out again. Layout sets bounds and
 * pivot while the tweens change scale and modulate, so the two can run together without
 * overwriting each other.
 */
#include "game/shell/intro_screen.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"

namespace pt {

IntroScreen::IntroScreen(Hooks hooks) : CanvasLayer("Intro", LAYER), _hooks(std::move(hooks)) {
    _backdrop = make<ColorRect>("Backdrop", Color::white());
    _backdrop->set_mouse_filter(MouseFilter::Stop);  // nothing beneath takes a tap meanwhile
    _logo = make<Picture>("Logo", _hooks.logo);
    _logo->stretch = StretchMode::KeepAspectCentered;
    _logo->set_mouse_filter(MouseFilter::Ignore);
    _logo->set_modulate(Color(1, 1, 1, 0));
    _logo->set_scale({ZOOM_FROM, ZOOM_FROM});
    if (!_hooks.logo) {
        // Without the picture the studio's name stands in, fading and zooming the same way.
        auto* name = _logo->make<Label>("LogoName", STUDIO_NAME);
        // The label is a child of the logo, so it takes on the logo's modulate and scale.
        name->set_preset(LayoutPreset::FullRect);
        name->halign = HAlign::Center;
        name->valign = VAlign::Center;
        name->set_font_size(48);
        name->text_colour = Color(0.208f, 0.224f, 0.435f, 1);
        name->set_mouse_filter(MouseFilter::Ignore);
    }
}

void IntroScreen::fit() {
    const Vector2 visible = _hooks.visible_size ? _hooks.visible_size() : Vector2{1920, 1080};
    const Vector2 offset = _hooks.layer_offset ? _hooks.layer_offset() : Vector2{};
    // The layer itself is shifted by the offset, so starting at its negative cancels the shift.
    _backdrop->set_bounds(RectF(-offset, visible));
    const TextureRef& tex = _logo->texture;
    // Height follows the picture's proportions: 1000 by 300 gives 500 by 150. Without a usable
    // texture 0.24 gives 500 by 120.
    const float aspect =
        tex && tex->width() > 0 ? float(tex->height()) / float(tex->width()) : 0.24f;
    const Vector2 size{LOGO_WIDTH, LOGO_WIDTH * aspect};
    _logo->set_bounds(RectF(-offset + (visible - size) * 0.5f, size));
    _logo->set_pivot(size * 0.5f);
}

void IntroScreen::on_ready() {
    fit();
    set_process(true);
    start_task(_run());
}

void IntroScreen::on_process(double) {
    fit();
}

Task IntroScreen::_run() {
    // The first frame's time is all of the start-up before it; the logo's time starts after.
    co_await wait_frames(1);
    auto zoom = tree()->create_tween(_logo);
    // Runs 0.7 + 1.0 + 0.5 = 2.2 seconds, until the logo is transparent; the fade's closing pause
    // makes that tween 2.7.
    zoom->tween_property(_logo, &Node2D::scale, &Node2D::set_scale, Vector2{ZOOM_TO, ZOOM_TO},
                         FADE_IN + SHOW_HOLD + FADE_OUT, Ease::SineInOut);
    auto fade = tree()->create_tween(_logo);
    fade->tween_property(_logo, &Node2D::modulate, &Node2D::set_modulate, Color(1, 1, 1, 1),
                         FADE_IN, Ease::SineOut)
        .tween_interval(SHOW_HOLD)
        .tween_property(_logo, &Node2D::modulate, &Node2D::set_modulate, Color(1, 1, 1, 0),
                        FADE_OUT, Ease::SineIn)
        .tween_interval(PAUSE);
    co_await wait_signal(fade->finished);

    // A blocking load stalls the frame, so it comes while only the plain backdrop shows. An empty
    // hook counts as a failed load.
    std::unique_ptr<Node> title = _hooks.load_title ? _hooks.load_title() : nullptr;
    if (!title) {
        // Never a white screen for ever: the transition takes over, unloading the intro.
        Log::errorf("Intro: scene failed to load: %s", TITLE_SCENE);
        if (_hooks.change_scene) _hooks.change_scene("scene/main_menu", true);
        co_return;
    }
    if (_hooks.enter_title) _hooks.enter_title(std::move(title));
    // Only the backdrop needs fading, since the logo is already at zero alpha.
    auto cross = tree()->create_tween(_backdrop);
    cross->tween_property(_backdrop, &Node2D::modulate, &Node2D::set_modulate, Color(1, 1, 1, 0),
                          CROSS, Ease::SineInOut);
    co_await wait_signal(cross->finished);
    queue_free();
}

}  // namespace pt
