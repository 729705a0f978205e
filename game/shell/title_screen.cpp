/*
 * Builds the title scene and drives it from the first pulse to the handover. `build()` creates the
 * nodes, and the other methods look them up again by name, silently skipping one that is missing,
 * so the names must match. Frame processing stays off until the tap starts the loader; from then
 * on `on_process` copies the loader's state into the bar and status line, until ChangeScene turns
 * it off again. Late processing is switched on from the start and repeats the alignment when the
 * window, the padding or the art's rectangle has changed.
 */
#include "game/shell/title_screen.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/range.hpp"

namespace pt {

namespace {

constexpr Color INK{0.208f, 0.224f, 0.435f, 1};

Label* title_label(Control& root, const char* name, const std::string& text, int size, float top,
                   float height) {
    auto* label = root.make<Label>(name, text);
    label->halign = HAlign::Center;
    label->valign = VAlign::Center;
    label->set_font_size(size);
    label->text_colour = INK;
    label->outline = 6;
    label->outline_colour = Color::white();
    label->set_mouse_filter(MouseFilter::Ignore);
    // Centred on x 960 of the 1920 by 1080 design. The first alignment keeps the top and height as
    // design values but moves the label into the logo column.
    label->set_bounds(RectF(960 - 278.5f, top, 557, height));
    return label;
}

// Fades the control to the alpha `to`, then calls `then` if one is given.
void fade(SceneTree& tree, Control* c, float to, double seconds, std::function<void()> then = {}) {
    auto tw = tree.create_tween(c);
    tw->tween_property(c, &Node2D::modulate, &Node2D::set_modulate, Color(1, 1, 1, to), seconds);
    if (then) tw->tween_callback(std::move(then));
}

}  // namespace

TitleScreen::TitleScreen(Hooks hooks) : Control("TitleScreen"), _hooks(std::move(hooks)) {
    set_preset(LayoutPreset::FullRect);
    set_mouse_filter(MouseFilter::Ignore);
    // Both pointers are dereferenced here, so the hooks must carry preloads and a warm source. The
    // members are read because `hooks` has already been moved from.
    _loader = std::make_shared<TitleLoader>(*_hooks.preloads, *_hooks.warm, _hooks.warm_cap,
                                            _hooks.micros);
}

std::unique_ptr<TitleScreen> TitleScreen::build(Hooks hooks, TextureRef art) {
    auto root = std::make_unique<TitleScreen>(std::move(hooks));
    // Under the art, and in its place when the picture is missing; the fitting grows it over
    // the margins.
    auto* back = root->make<CanvasLayer>("BackLayer", -1);
    auto* fill = back->make<ColorRect>("Backdrop", Color(0.835f, 0.851f, 0.941f, 1));
    fill->set_preset(LayoutPreset::FullRect);
    fill->set_mouse_filter(MouseFilter::Ignore);
    auto* graphic = root->make<Picture>("MainGraphic", std::move(art));
    graphic->set_preset(LayoutPreset::FullRect);
    graphic->stretch = StretchMode::KeepAspectCovered;
    graphic->set_mouse_filter(MouseFilter::Ignore);
    // The whole screen is the start button; the art shows through it.
    auto* start = root->make<Button>("Start Button");
    start->set_preset(LayoutPreset::FullRect);
    for (const char* state :
         {"button.normal", "button.hover", "button.pressed", "button.focus", "button.disabled"})
        start->set_box(state, empty_box());
    title_label(*root, "TouchToStart", "Touch to Start", 44, 820, 70);
    title_label(*root, "StatusLabel", "", 32, 790, 50)->hide();
    auto* bar = root->make<ProgressBar>("LoadBar");
    bar->show_percentage = false;
    bar->min_value = 0;
    bar->max_value = 100;
    bar->step = 0;
    bar->set_bounds(RectF(960 - 278.5f, 850, 557, 34));
    bar->set_mouse_filter(MouseFilter::Ignore);
    bar->hide();
    title_label(*root, "VersionLabel", "v0.1", 22, 1030, 36);
    return root;
}

void TitleScreen::on_ready() {
    // Nothing is loading before the tap, so only the alignment check needs to run each frame.
    set_process(false);
    set_late_process(true);
    if (_hooks.play_music) _hooks.play_music("intro");
    if (auto* start = dynamic_cast<BaseButton*>(get_node("Start Button")))
        start->pressed.connect(this, [this] { _on_start_button_pressed(); });
    _start_pulse();
    _align_to_logo();
}

// One cycle lasts 1.7 s: alpha and scale go down together for 0.85 s, then back up together for
// 0.85 s. Each `parallel()` ties the scale to the alpha step before it.
void TitleScreen::_start_pulse() {
    auto* touch = dynamic_cast<Control*>(get_node("TouchToStart"));
    if (!touch) return;
    touch->set_modulate(Color(1, 1, 1, 1));
    touch->set_scale({1, 1});
    touch->set_pivot(touch->size() * 0.5f);
    _pulse = tree()->create_tween(touch);
    _pulse->set_loops(0);
    _pulse->tween_property(touch, &Node2D::modulate, &Node2D::set_modulate, Color(1, 1, 1, 0.45f),
                           0.85, Ease::SineInOut);
    _pulse->parallel().tween_property(touch, &Node2D::scale, &Node2D::set_scale,
                                      Vector2{0.97f, 0.97f}, 0.85, Ease::SineInOut);
    _pulse->tween_property(touch, &Node2D::modulate, &Node2D::set_modulate, Color(1, 1, 1, 1), 0.85,
                           Ease::SineInOut);
    _pulse->parallel().tween_property(touch, &Node2D::scale, &Node2D::set_scale, Vector2{1, 1},
                                      0.85, Ease::SineInOut);
}

void TitleScreen::_on_start_button_pressed() {
    // The loader accepts only the first tap, so a second press cannot restart the fades or reset
    // the bar.
    if (!_loader->start()) return;
    if (auto* start = dynamic_cast<BaseButton*>(get_node("Start Button")))
        start->set_disabled(true);
    // The pulse animates the same modulate as the fade below, so it has to stop first or the two
    // would fight over the alpha.
    if (_pulse) _pulse->kill();
    if (auto* touch = dynamic_cast<Control*>(get_node("TouchToStart")))
        fade(*tree(), touch, 0, 0.18, [touch, life = touch->life_token()] {
            // The callback holds a bare pointer; the life token tells whether the label still
            // exists when the fade ends.
            if (!life.expired()) touch->hide();
        });
    if (auto* bar = dynamic_cast<Range*>(get_node("LoadBar"))) bar->set_value_no_signal(0);
    for (const char* name : {"LoadBar", "StatusLabel"}) {
        auto* c = dynamic_cast<Control*>(get_node(name));
        if (!c) continue;
        c->show();
        // Shown at alpha 0 first, so the fade in does not begin with a flash at full strength.
        c->set_modulate(Color(1, 1, 1, 0));
        fade(*tree(), c, 1, 0.22);
    }
    // Fills in the first status at once, before the first `advance()` has run.
    if (auto* status = dynamic_cast<Label*>(get_node("StatusLabel")))
        status->set_text(_loader->label_text());
    set_process(true);
}

void TitleScreen::on_process(double delta) {
    const TitleLoader::Event event = _loader->advance(delta);
    if (auto* bar = dynamic_cast<Range*>(get_node("LoadBar")))
        bar->set_value_no_signal(_loader->bar_value());
    if (auto* status = dynamic_cast<Label*>(get_node("StatusLabel")))
        status->set_text(_loader->label_text());
    if (event != TitleLoader::Event::ChangeScene) return;
    // Stops the per-frame stepping before the handover, as the loader has nothing further to
    // report.
    set_process(false);
    if (_hooks.change_scene) _hooks.change_scene("scene/main_menu", true);
}

// Screen fitting also places MainGraphic (centred, as for every background); the title's own
// placement from the left edge wins, so the labels stay under the logo. It is checked once a
// frame, after the fitting has run, and redone whenever the window or the art moved.
void TitleScreen::on_late_process(double) {
    if (_needs_align()) _align_to_logo();
}

// Compares exactly with the values stored by the last alignment. Without the size and padding
// hooks there is nothing to align to, so the answer is no.
bool TitleScreen::_needs_align() const {
    if (!_hooks.visible_size || !_hooks.pad) return false;
    if (_hooks.visible_size() != _aligned_visible || _hooks.pad() != _aligned_pad) return true;
    auto* graphic = dynamic_cast<Control*>(get_node("MainGraphic"));
    if (!graphic) return false;
    const RectF r = graphic->rect();
    return r.position != _art_rect.position || r.size != _art_rect.size;
}

void TitleScreen::_align_to_logo() {
    if (!_hooks.visible_size || !_hooks.pad) return;
    _aligned_visible = _hooks.visible_size();
    _aligned_pad = _hooks.pad();
    const title_layout::Art art = title_layout::art_for(_aligned_visible, _aligned_pad);
    // Used as it stands only when there is no art node; otherwise it is replaced below.
    _art_rect = art.rect;
    if (auto* graphic = dynamic_cast<Picture*>(get_node("MainGraphic"))) {
        graphic->stretch = StretchMode::KeepAspectCovered;
        graphic->set_bounds(art.rect);
        graphic->layout();
        // Stores the rectangle the node really ended up with. If layout altered the requested one,
        // comparing against the request would force a new alignment every frame.
        _art_rect = graphic->rect();
    }
    for (const char* name : {"StatusLabel", "LoadBar", "TouchToStart", "VersionLabel"}) {
        auto* c = dynamic_cast<Control*>(get_node(name));
        if (!c) continue;
        // The design top and height are read from the node only once, because `set_bounds` below
        // overwrites them. Reading them again would scale values that are already scaled, and the
        // labels would drift with each alignment.
        if (!c->has_key(DESIGN_TOP)) {
            const float top = c->anchor(1) * 1080 + c->offset(1);
            c->set_key(DESIGN_TOP, double(top));
            c->set_key(DESIGN_HEIGHT, double(c->anchor(3) * 1080 + c->offset(3) - top));
        }
        const float top = float(c->key_or<double>(DESIGN_TOP, 0));
        const float height = float(c->key_or<double>(DESIGN_HEIGHT, 0));
        // With the art at scale 1.25 and its top at -135, a design top of 820 lands at 820 * 1.25
        // - 135 = 890, while a height of 70 stays 70.
        c->set_bounds(title_layout::label_rect(art, top, height));
        // Keeps the pivot in the middle of the new bounds, so the pulse shrinks the label toward
        // its centre.
        c->set_pivot(c->rect().size * 0.5f);
    }
}

}  // namespace pt
