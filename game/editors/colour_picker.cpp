/*
 * Edits one colour through a square for saturation and value and four sliders for hue, saturation,
 * value and alpha. The sliders hold the working state: a pick on the square is written into two of
 * them silently and then handled like a slider move, which computes the colour, moves the cursor,
 * recolours the strips and emits the result. A colour set from outside goes the other way, from
 * colour to sliders, and emits nothing. Children may be missing from a scene, so they are checked
 * for null before use.
 */
#include "game/editors/colour_picker.hpp"

#include "engine/resources/colour.hpp"
#include "engine/ui/range.hpp"

#include <algorithm>
#include <array>

namespace pt {

namespace {

constexpr std::array<const char*, 4> STRIP_NAMES = {"HueBG", "SatBG", "ValBG", "AlphaBG"};
constexpr std::array<const char*, 4> SLIDER_NAMES = {"HueSlider", "SatSlider", "ValSlider",
                                                     "AlphaSlider"};
enum { HUE, SAT, VAL, ALPHA };
constexpr float CURSOR_SIZE = 26.0f;
constexpr float STRIP_HEIGHT = 26.0f;
constexpr float STRIP_GAP = 14.0f;
constexpr float GRABBER = 30.0f;

// Stops about a sixth of a turn apart. Red stands at both ends because hue 0 and hue 1 are the
// same colour.
std::vector<GradientStop> hue_stops() {
    return {{0.0f, {1, 0, 0}},  {0.16f, {1, 1, 0}}, {0.33f, {0, 1, 0}}, {0.5f, {0, 1, 1}},
            {0.66f, {0, 0, 1}}, {0.83f, {1, 0, 1}}, {1.0f, {1, 0, 0}}};
}

// Keeping the rgb means that a fade to alpha 0 changes only the opacity and not the tint.
Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}

// The marker over the square: a ring, hollow so the colour it marks stays visible.
void draw_cursor(Painter& p, const Transform2D& xf, const Control& c) {
    const Vector2 centre = c.size() / 2.0f;
    const float r = std::min(centre.x, centre.y);
    // For the 26 unit cursor r is 13: the dark ring spans 8 to 13 and the white one 9 to 11.5 on
    // top of it. The dark edge left on both sides keeps the marker visible on light and dark
    // colours.
    p.draw_ring(xf, centre, r - 5.0f, r, Color(0.1f, 0.1f, 0.12f, 1.0f));
    p.draw_ring(xf, centre, r - 4.0f, r - 1.5f, Color::white());
}

}  // namespace

ColourSquare::ColourSquare(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::Stop);
}

// Moves, releases and cancels count only after a left press has set `_held`. A release emits
// nothing, so the last press or move stands as the pick.
bool ColourSquare::_input(InputEvent& event) {
    switch (event.type) {
        case InputType::PointerDown:
            if (event.button != PointerButton::Left) return false;
            _held = true;
            picked.emit(event.local);
            return true;
        case InputType::PointerMove:
            if (!_held) return false;
            picked.emit(event.local);
            return true;
        case InputType::PointerUp:
        case InputType::PointerCancel:
            if (!_held) return false;
            _held = false;
            return true;
        default:
            return false;
    }
}

void ColourSquare::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    const RectF r = local_rect();
    if (r.empty()) return;
    // The three layers must be drawn in this order. With hue 0 and no tint, the middle of the
    // square starts red, becomes (1, 0.5, 0.5) under the white and (0.5, 0.25, 0.25) under the
    // black, which is HSV(0, 0.5, 0.5).
    p.draw_rect(xf, r, hsv_to_rgb({hue, 1.0f, 1.0f}) * m);
    const Color white = Color::white() * m;
    draw_gradient(p, xf, r, {{0.0f, white}, {1.0f, with_alpha(white, 0.0f)}});
    const Color black = Color(0, 0, 0, m.a);
    draw_gradient(p, xf, r, {{0.0f, with_alpha(black, 0.0f)}, {1.0f, black}}, true);
}

ColourPicker::ColourPicker(std::string name) : Control(std::move(name)) {}

// Only the colour is taken over. The child pointers and the ready flag keep their defaults, so a
// copy looks up its own children when it becomes ready.
ColourPicker::ColourPicker(const ColourPicker& other)
    : Control(other), current_color(other.current_color) {}

std::unique_ptr<ColourPicker> ColourPicker::create(std::string name, Vector2 size) {
    auto picker = std::make_unique<ColourPicker>(std::move(name));
    picker->set_bounds(0, 0, size.x, size.y);
    const float inset = GRABBER / 2.0f;
    const float strips_height = 4 * STRIP_HEIGHT + 4 * STRIP_GAP;
    // The square gets the height the strips leave, but no more than the width. At 420 by 560 the
    // strips take 4 * 26 + 4 * 14 = 160, so the side is 400 and the square starts at x 10. Too
    // little height gives a side of 0.
    const float side = std::max(0.0f, std::min(size.x, size.y - strips_height));
    auto* square = picker->make<ColourSquare>("CustomColourSquare");
    square->set_bounds((size.x - side) / 2.0f, 0, side, side);
    auto* cursor = square->make<Control>("Cursor");
    cursor->set_bounds(-CURSOR_SIZE / 2, -CURSOR_SIZE / 2, CURSOR_SIZE, CURSOR_SIZE);
    cursor->set_mouse_filter(MouseFilter::Ignore);
    cursor->custom_draw = draw_cursor;
    float y = side + STRIP_GAP;
    for (int i = 0; i < 4; ++i) {
        auto* strip = picker->make<GradientRect>(STRIP_NAMES[static_cast<size_t>(i)]);
        strip->set_bounds(inset, y, size.x - 2 * inset, STRIP_HEIGHT);
        auto* slider = strip->make<Slider>(SLIDER_NAMES[static_cast<size_t>(i)]);
        // The slider's track ends sit half a grabber inside its rectangle: reaching that far
        // past the strip lines its 0 and 1 up with the strip's ends.
        slider->set_bounds(-inset, (STRIP_HEIGHT - GRABBER) / 2, size.x, GRABBER);
        slider->set_size_value("slider.grabber_size", GRABBER);
        slider->show_track = false;
        slider->show_fill = false;
        y += STRIP_HEIGHT + STRIP_GAP;
    }
    return picker;
}

void ColourPicker::on_ready() {
    _square = dynamic_cast<ColourSquare*>(get_node("CustomColourSquare"));
    _cursor = dynamic_cast<Control*>(get_node("CustomColourSquare/Cursor"));
    for (size_t i = 0; i < 4; ++i) {
        _strips[i] = dynamic_cast<GradientRect*>(get_node(STRIP_NAMES[i]));
        _sliders[i] =
            dynamic_cast<Slider*>(get_node(std::string(STRIP_NAMES[i]) + "/" + SLIDER_NAMES[i]));
        if (!_sliders[i]) continue;
        // No snapping: the colour under the cursor is the colour reported.
        _sliders[i]->set_range(0.0, 1.0, 0.0);
        _sliders[i]->value_changed.connect(this, [this](double) { _on_slider_changed(); });
    }
    // Each picker recolours strips of its own.
    if (_strips[HUE]) _strips[HUE]->stops = hue_stops();
    if (_square) {
        _square->picked.connect(this, [this](Vector2 local) { _on_square_picked(local); });
        // The cursor is placed in the square's units, so a new size needs a new position, worked
        // out from the slider values.
        _square->resized.connect(this, [this] {
            if (_sliders[SAT] && _sliders[VAL]) {
                _place_cursor(float(_sliders[SAT]->value()), float(_sliders[VAL]->value()));
            }
        });
    }
    _ready = true;
    _show_controls();
}

void ColourPicker::set_color(const Color& colour) {
    current_color = colour;
    if (_ready) _show_controls();
}

void ColourPicker::_show_controls() {
    const Hsv hsv = rgb_to_hsv(current_color);
    const float values[4] = {hsv.h, hsv.s, hsv.v, current_color.a};
    for (int i = 0; i < 4; ++i) {
        // Set silently, because a signal after each slider would compute and emit a colour mixed
        // from new and old values.
        if (_sliders[i]) _sliders[i]->set_value_no_signal(values[i]);
    }
    _place_cursor(hsv.s, hsv.v);
    _refresh_strips();
}

void ColourPicker::_on_slider_changed() {
    const auto value = [this](int i, float fallback) {
        return _sliders[i] ? float(_sliders[i]->value()) : fallback;
    };
    // Used only for missing sliders. The sliders come first because rgb cannot hold the hue of a
    // grey: with saturation at 0 the hue slider keeps its place, and raising saturation brings
    // that hue back.
    const Hsv fallback = rgb_to_hsv(current_color);
    const Hsv hsv{value(HUE, fallback.h), value(SAT, fallback.s), value(VAL, fallback.v)};
    current_color = hsv_to_rgb(hsv, value(ALPHA, current_color.a));
    _place_cursor(hsv.s, hsv.v);
    _refresh_strips();
    final_color_selected.emit(current_color);
}

void ColourPicker::_on_square_picked(Vector2 local) {
    if (!_square) return;
    const Vector2 size = _square->size();
    // Written as negated tests so that NaN is refused along with zero, which keeps the divisions
    // below valid.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    // Moves during a hold can lie outside the square and then pick its nearest edge: x 500 on a
    // width of 400 gives saturation 1.
    const float x = std::clamp(local.x, 0.0f, size.x);
    const float y = std::clamp(local.y, 0.0f, size.y);
    if (_sliders[SAT]) _sliders[SAT]->set_value_no_signal(x / size.x);
    if (_sliders[VAL]) _sliders[VAL]->set_value_no_signal(1.0f - y / size.y);
    // A missing slider cannot hold its part of the pick, so it goes into the colour, where the
    // slider handler looks for its fallbacks.
    if (!_sliders[SAT] || !_sliders[VAL]) {
        Hsv hsv = rgb_to_hsv(current_color);
        hsv.s = x / size.x;
        hsv.v = 1.0f - y / size.y;
        current_color = hsv_to_rgb(hsv, current_color.a);
    }
    _on_slider_changed();
}

void ColourPicker::_place_cursor(float saturation, float value) {
    if (!_square || !_cursor) return;
    const Vector2 size = _square->size();
    // The reverse of a pick. On a 400 by 400 square, saturation 0.25 and value 0.75 give the
    // centre (100, 100), so a 26 unit cursor starts at (87, 87).
    const Vector2 centre{saturation * size.x, (1.0f - value) * size.y};
    const Vector2 c = _cursor->size();
    _cursor->set_bounds(centre.x - c.x / 2, centre.y - c.y / 2, c.x, c.y);
}

// The hue strip is left out since its stops depend on no other value. A missing value slider
// counts as 1 here, so the other strips do not turn black.
void ColourPicker::_refresh_strips() {
    const float h = _sliders[HUE] ? float(_sliders[HUE]->value()) : 0.0f;
    const float s = _sliders[SAT] ? float(_sliders[SAT]->value()) : 0.0f;
    const float v = _sliders[VAL] ? float(_sliders[VAL]->value()) : 1.0f;
    if (_square) _square->hue = h;
    if (_strips[SAT])
        _strips[SAT]->stops = {{0, hsv_to_rgb({h, 0, v})}, {1, hsv_to_rgb({h, 1, v})}};
    if (_strips[VAL])
        _strips[VAL]->stops = {{0, hsv_to_rgb({h, s, 0})}, {1, hsv_to_rgb({h, s, 1})}};
    if (_strips[ALPHA]) {
        const Color c = hsv_to_rgb({h, s, v});
        _strips[ALPHA]->stops = {{0, with_alpha(c, 0)}, {1, c}};
    }
}

}  // namespace pt
