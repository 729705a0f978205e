/*
 * Builds and runs the rolling credits. The fixed nodes are made first; once the screen is ready,
 * _set_up loads the content, fills the column and turns on the per-frame work, which refits after
 * a size change, moves the column and scales its direct children by their distance from the
 * window's middle. A pressed name is popped and throws sparks. POP_KEY links the two: the roll
 * leaves the scale of a child carrying it alone. Nodes are found again by name, so the names in
 * build must match the later lookups.
 */
#include "game/shell/credits_screen.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/picture.hpp"

namespace pt {

using namespace credits;

SparkIcon::SparkIcon(std::string name, float px, Color c) : Control(std::move(name)), colour(c) {
    set_min_size({px, px});
    set_mouse_filter(MouseFilter::Ignore);
}

// Draws a four-pointed star: even corners lie on the full radius, odd ones at 0.38 of it. A 20 by
// 20 icon has radii 10 and 3.8.
void SparkIcon::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    const Vector2 s = size();
    const Vector2 centre = s * 0.5f;
    const float r = std::min(s.x, s.y) / 2;
    Vector2 points[8];
    for (int i = 0; i < 8; ++i) {
        const float angle = float(i) * float(std::numbers::pi) / 4;
        const float radius = i % 2 == 0 ? r : 0.38f * r;
        points[i] = centre + Vector2{std::cos(angle), std::sin(angle)} * radius;
    }
    p.draw_polygon(xf, points, colour * m);
}

bool CreditName::_input(InputEvent& ev) {
    if (!ev.is_primary_press()) return false;
    popped.emit(this);
    return true;
}

// With fit_width the label asks for no width, so a long name can't widen its row or the column;
// _draw then shrinks the text to the room it gets.
Vector2 CreditName::_content_min_size() const {
    const Vector2 natural = Label::_content_min_size();
    return {fit_width ? 0.0f : natural.x, natural.y};
}

// Text wider than the label is drawn smaller as a whole, about the label's centre: 600 units of
// text in a room of 450 gives k = 0.75.
void CreditName::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    const float natural = measure_text(text(), text_style()).x;
    const float room = size().x;
    if (natural <= room || natural <= 0) {
        Label::_draw(p, xf, m);
        return;
    }
    const float k = room / natural;
    const Vector2 c = size() * 0.5f;
    Label::_draw(
        p,
        xf * Transform2D::translation(c) * Transform2D::diag(k, k) * Transform2D::translation(-c),
        m);
}

CreditsScreen::CreditsScreen(Hooks hooks) : Control("Credits"), _hooks(std::move(hooks)) {
    set_preset(LayoutPreset::FullRect);
    set_mouse_filter(MouseFilter::Ignore);
}

namespace {

// The paper of the art's window, and what lies behind the art.
constexpr Color WINDOW_PAPER{0.976f, 0.98f, 1.0f, 1};
constexpr Color BACKING{0.835f, 0.851f, 0.941f, 1};

// A soft edge over the window: the paper colour of the art fading out toward the inside.
void draw_fade(Painter& p, const Transform2D& xf, const Control& c, bool down) {
    constexpr int STRIPS = 32;
    const Vector2 s = c.size();
    for (int i = 0; i < STRIPS; ++i) {
        const float t = (float(i) + 0.5f) / STRIPS;
        // With down set the top is the opaque end: the first of the 32 strips has t = 0.016 and
        // alpha 0.98, squared below to 0.97. Otherwise the order is reversed.
        const float alpha = down ? 1 - t : t;
        // Each strip is half a unit taller than its share, so neighbours overlap and leave no gap.
        p.draw_rect(xf, RectF(0, s.y * float(i) / STRIPS, s.x, s.y / STRIPS + 0.5f),
                    Color(WINDOW_PAPER.r, WINDOW_PAPER.g, WINDOW_PAPER.b, alpha * alpha));
    }
}

}  // namespace

std::unique_ptr<CreditsScreen> CreditsScreen::build(Hooks hooks, TextureRef background) {
    auto root = std::make_unique<CreditsScreen>(std::move(hooks));
    // A layer of its own under everything: the fitting grows its paper over the margins (and
    // fits the screen when the layer enters).
    auto* backing = root->make<CanvasLayer>("BackLayer", -1);
    auto* paper = backing->make<ColorRect>("Paper", BACKING);
    paper->set_preset(LayoutPreset::FullRect);
    paper->set_mouse_filter(MouseFilter::Ignore);
    root->make<ColorRect>("BGFill", BACKING)->set_mouse_filter(MouseFilter::Ignore);
    auto* bg = root->make<Picture>("BG", std::move(background));
    bg->stretch = StretchMode::KeepAspectCovered;
    bg->set_mouse_filter(MouseFilter::Ignore);
    root->make<Control>("ScrollWindow")->set_mouse_filter(MouseFilter::Pass);
    auto* top = root->make<CustomDraw>(
        "FadeTop",
        [](Painter& p, const Transform2D& xf, const Control& c) { draw_fade(p, xf, c, true); });
    // Only the height of 40 lasts; fit reads it back and sets the position and width.
    top->set_bounds(0, 0, 10, 40);
    top->set_mouse_filter(MouseFilter::Ignore);
    auto* bottom = root->make<CustomDraw>(
        "FadeBottom",
        [](Painter& p, const Transform2D& xf, const Control& c) { draw_fade(p, xf, c, false); });
    bottom->set_bounds(0, 0, 10, 40);
    bottom->set_mouse_filter(MouseFilter::Ignore);
    auto* back = root->make<Button>("BackBtn", "Back");
    back->set_bounds(1660, 40, 220, 90);
    back->add_to_group("DockRight");
    return root;
}

void CreditsScreen::on_ready() {
    start_task(_set_up());
}

// The order matters: the content must be loaded before _build_column reads it, and fit must size
// the window before the column is placed by that size.
Task CreditsScreen::_set_up() {
    if (_hooks.play_music) _hooks.play_music("credits");
    if (_hooks.load_content) _content = _hooks.load_content();
    _window = dynamic_cast<Control*>(find_child("ScrollWindow"));
    if (!_window) co_return;
    _window->set_clip_contents(true);
    auto column = std::make_unique<VBox>("Column");
    column->separation = 10;
    column->set_mouse_filter(MouseFilter::Pass);
    _column = _window->add(std::move(column));
    _build_column();
    if (auto* back = dynamic_cast<BaseButton*>(find_child("BackBtn")))
        back->pressed.connect(this, [this] { _on_back(); });
    fit();
    // The column starts with its top at the window's lower edge, so the first heading rolls in
    // from below.
    _column->set_bounds(0, _window->rect().size.y, _window->rect().size.x,
                        _column->combined_min_size().y);
    // Fitted again at the end of this frame, once everything entering with it is placed.
    _fit_at_frame_end = true;
    set_late_process(true);
    set_process(true);
    // Gives the fit at the frame's end time to run before the curtain lifts.
    co_await wait_frames(1);
    if (_hooks.lift_curtain) _hooks.lift_curtain();
}

// The flag makes this a single extra fit; later size changes are caught in on_process.
void CreditsScreen::on_late_process(double) {
    if (_fit_at_frame_end) fit();
    _fit_at_frame_end = false;
}

CreditName* CreditsScreen::_name(Control& parent, const std::string& text, int size, Color colour) {
    auto* label = parent.make<CreditName>("Name", text);
    label->halign = HAlign::Center;
    label->valign = VAlign::Center;
    label->set_font_size(name_size(text, size));
    label->text_colour = colour;
    if (_hooks.font) label->set_font(_hooks.font);
    label->set_mouse_filter(MouseFilter::Stop);
    label->popped.connect(this, [this](CreditName* n) { pop(n); });
    return label;
}

void CreditsScreen::_chip(const std::string& text) {
    auto* centre = _column->make<CenterContainer>("Chip");
    centre->set_mouse_filter(MouseFilter::Ignore);
    auto* chip = centre->make<PanelContainer>("ChipPanel");
    chip->set_box("panel", flat_box(NAVY).border(3, PERI).radius(26).margins(36, 8, 36, 12));
    chip->set_mouse_filter(MouseFilter::Ignore);
    auto* label = chip->make<Label>("ChipText", text);
    label->set_font_size(32);
    label->text_colour = Color::white();
    label->set_mouse_filter(MouseFilter::Ignore);
    if (_hooks.font) label->set_font(_hooks.font);
}

void CreditsScreen::_gap(float height) {
    auto* gap = _column->make<Control>("Gap");
    gap->set_min_size({0, height});
    gap->set_mouse_filter(MouseFilter::Ignore);
}

void CreditsScreen::_divider() {
    _gap(24);
    auto* row = _column->make<HBox>("Divider");
    row->separation = 14;
    row->alignment = SizeFlags::Align::Center;
    row->set_mouse_filter(MouseFilter::Ignore);
    row->make<SparkIcon>("Star", 12, SOFT)->v_flags.fill = false;
    row->make<SparkIcon>("Star", 20, ORANGE)->v_flags.fill = false;
    row->make<SparkIcon>("Star", 12, SOFT)->v_flags.fill = false;
    for (const auto& c : row->children())
        static_cast<Control*>(c.get())->v_flags.align = SizeFlags::Align::Center;
    _gap(24);
}

void CreditsScreen::_director_row(const std::string& name) {
    auto* row = _column->make<HBox>("DirectorRow");
    row->separation = 18;
    row->alignment = SizeFlags::Align::Center;
    row->set_mouse_filter(MouseFilter::Pass);
    auto star = [&] {
        auto* s = row->make<SparkIcon>("Star", 22, ORANGE);
        s->v_flags.fill = false;
        s->v_flags.align = SizeFlags::Align::Center;
    };
    star();
    // Nothing in this row expands, so the name gets just its minimum width. With fit_width on that
    // would be 0, and _draw would scale the text to nothing.
    _name(*row, name, 44, NAVY)->fit_width = false;
    star();
}

void CreditsScreen::_name_rows(const std::vector<std::string>& names) {
    for (const auto& names_of_row : name_rows(names)) {
        auto* row = _column->make<HBox>("NameRow");
        row->separation = 16;
        row->set_mouse_filter(MouseFilter::Pass);
        // Expanding from no minimum width, two names share the row and a lone one gets all of it.
        // At scale 1 the window is 530 wide, so two names get (530 - 16) / 2 = 257 each.
        for (const std::string& n : names_of_row) _name(*row, n, 30, NAVY)->h_flags.expand = true;
    }
}

void CreditsScreen::_paragraph(const std::string& text) {
    auto* label = _column->make<Label>("Licence", text);
    label->autowrap = true;
    label->halign = HAlign::Center;
    label->set_font_size(15);
    label->text_colour = NAVY;
    label->set_mouse_filter(MouseFilter::Ignore);
}

// The order of the calls is the order of the roll. Headings are made even when their lists are
// empty, so missing content leaves the sections in place.
void CreditsScreen::_build_column() {
    _chip("DIRECTORS");
    _gap(10);
    for (const std::string& d : _content.directors) _director_row(d);
    _divider();
    _chip("MUSICIAN");
    _gap(10);
    _director_row(_content.musician);
    _divider();
    _chip("PIPATAVI TEAM");
    _gap(10);
    _name_rows(_content.team);
    _divider();
    _chip("SUPPORTERS");
    _gap(10);
    _name_rows(_content.supporters);
    _divider();
    _gap(30);
    if (_hooks.logo) {
        auto* logo = _column->make<Picture>("Maker", _hooks.logo);
        logo->stretch = StretchMode::KeepAspectCentered;
        logo->set_min_size({0, 92});
        logo->set_mouse_filter(MouseFilter::Ignore);
        logo->set_key(POP_KEY, true);  // never scaled by the edge effect
    } else {
        // This label is a direct child of the column, so the edge effect scales it by itself; a
        // name inside a row is scaled along with its row.
        _name(*_column, STUDIO_NAME, 48, NAVY);
    }
    _gap(26);
    _name(*_column, "Thank you for playing!", 34, ORANGE);
    _gap(30);
    _divider();
    _chip("LICENSES");
    _gap(8);
    _name(*_column, _content.engine_line, 24, NAVY);
    _paragraph(_content.engine_licence);
    _gap(6);
    _paragraph(_content.typeface_licence);
}

// Places background, window and fades, and remembers the size and pad used so that on_process can
// tell when they change. Without both hooks nothing is placed. The column is left alone: advance
// gives it the window's new width.
void CreditsScreen::fit() {
    if (!_hooks.visible_size || !_hooks.pad) return;
    const Vector2 visible = _hooks.visible_size();
    const Vector2 pad = _hooks.pad();
    _fitted_visible = visible;
    _fitted_pad = pad;
    // Qualified, because inside the class plain fit means this method.
    const Fit f = credits::fit(visible, pad);
    if (auto* fill = dynamic_cast<Control*>(find_child("BGFill"))) fill->set_bounds(f.fill);
    if (auto* bg = dynamic_cast<Picture*>(find_child("BG"))) {
        bg->stretch = StretchMode::KeepAspectCovered;
        bg->set_bounds(f.background);
    }
    if (!_window) return;
    _window->set_bounds(f.window);
    if (auto* top = dynamic_cast<Control*>(find_child("FadeTop")))
        top->set_bounds(f.window.position.x, f.window.position.y, f.window.size.x,
                        top->rect().size.y);
    if (auto* bottom = dynamic_cast<Control*>(find_child("FadeBottom"))) {
        // The lower fade is placed up from the window's bottom: at 1920 by 1080 with no pad, y is
        // 236 + 826 - 40 = 1022.
        const float h = bottom->rect().size.y;
        bottom->set_bounds(f.window.position.x, f.window.position.y + f.window.size.y - h,
                           f.window.size.x, h);
    }
}

void CreditsScreen::on_process(double delta) {
    if (_hooks.visible_size && _hooks.pad &&
        (_hooks.visible_size() != _fitted_visible || _hooks.pad() != _fitted_pad))
        fit();
    advance(delta);
}

// The column's own position is the record of how far it has rolled, so moving it elsewhere makes
// the roll jump. A column 3000 high in a window of 826 runs from 826 to -3200, about 57.5 seconds
// a lap.
void CreditsScreen::advance(double delta) {
    if (!_column || !_window) return;
    const Vector2 window = _window->rect().size;
    const float height = _column->combined_min_size().y;
    const float top = scroll(_column->rect().position.y, height, window.y, delta);
    _column->set_bounds(0, top, window.x, height);
    // Laid out first, because the scaling below reads each child's rectangle.
    _column->layout();
    for (const auto& child : _column->children()) {
        auto* element = dynamic_cast<Control*>(child.get());
        if (!element || element->has_key(POP_KEY)) continue;
        const RectF r = element->rect();
        element->set_pivot(r.size * 0.5f);
        const float s = edge_scale(top + r.position.y + r.size.y / 2, window.y);
        element->set_scale({s, s});
    }
}

void CreditsScreen::pop(CreditName* name) {
    // The key also marks a pop still running, so a second press before the tween's 0.36 seconds
    // are over does nothing.
    if (!name || name->has_key(POP_KEY)) return;
    if (_hooks.play_sfx) _hooks.play_sfx("special");
    name->set_key(POP_KEY, true);
    name->set_pivot(name->size() * 0.5f);
    // Grows to 1.22 in 0.12 s and returns to 1 in 0.24 s; then the key comes off and the edge
    // effect may scale the name again. The life token is checked first, as the name may be gone by
    // then.
    auto tween = tree()->create_tween(name);
    tween
        ->tween_property(name, &Node2D::scale, &Node2D::set_scale, Vector2{1.22f, 1.22f}, 0.12,
                         Ease::BackOut)
        .tween_property(name, &Node2D::scale, &Node2D::set_scale, Vector2{1, 1}, 0.24,
                        Ease::BackOut)
        .tween_callback([life = name->life_token(), name] {
            if (!life.expired()) name->remove_key(POP_KEY);
        });
    const Vector2 centre = name->global_transform().apply(name->size() * 0.5f);
    // The sparks are children of the screen, not of the column, so the point is turned into the
    // screen's coordinates. There the window doesn't clip them and the roll doesn't carry them
    // along.
    _burst(global_transform().inverse().apply(centre));
}

// Throws six stars out from one point. If every random draw were 0.5, a star would be 18.5 wide
// and fly 87.5 units to the left without turning; from (300, 200) its corner goes from (290.75,
// 190.75) to (203.25, 190.75).
void CreditsScreen::_burst(Vector2 at) {
    static constexpr Color COLOURS[6] = {ORANGE, SOFT, PINK, PERI, ORANGE, SOFT};
    RandomSource& random = RandomSource::current();
    for (const Color& colour : COLOURS) {
        const float px = float(13 + random.unit() * 11);
        auto* star = make<SparkIcon>("Burst", px, colour);
        star->set_bounds(at.x - px / 2, at.y - px / 2, px, px);
        star->set_pivot({px / 2, px / 2});
        const float angle = float(random.unit() * 2 * std::numbers::pi);
        const float distance = float(55 + random.unit() * 65);
        const float turn = float((random.unit() * 2 - 1) * std::numbers::pi);
        const Vector2 from{at.x - px / 2, at.y - px / 2};
        const Vector2 to = from + Vector2{std::cos(angle), std::sin(angle)} * distance;
        auto tween = tree()->create_tween(star);
        // Flight, turn and shrinking run together for 0.55 s; chain makes the removal wait until
        // they are over.
        tween->set_parallel(true);
        // Controls are placed by their offsets, so the flight moves those.
        tween->tween_method<Vector2>(
            [star, px, life = star->life_token()](Vector2 p) {
                if (!life.expired()) star->set_bounds(p.x, p.y, px, px);
            },
            from, to, 0.55, Ease::CubicOut);
        tween->tween_property(star, &Node2D::rotation, &Node2D::set_rotation, turn, 0.55);
        tween->tween_property(star, &Node2D::scale, &Node2D::set_scale, Vector2{0.1f, 0.1f}, 0.55,
                              Ease::QuadIn);
        tween->chain().tween_callback([star, life = star->life_token()] {
            if (!life.expired()) star->queue_free();
        });
    }
}

void CreditsScreen::_on_back() {
    // A second press while leaving does nothing, so the sound and the leave hook run once.
    if (_leaving) return;
    _leaving = true;
    if (_hooks.play_sfx) _hooks.play_sfx("back");
    if (_hooks.leave) _hooks.leave();
}

}  // namespace pt
