/*
 * Styles, lays out, measures and draws a block of text. text_style() settles colours and font
 * size, laid_out() turns that into a layout, and drawing and line counting read the layout. The
 * settings are public fields that announce no change, so laid_out() compares a key of its inputs
 * on each call and lays out again when the key differs.
 */
#include "engine/ui/label.hpp"

#include <algorithm>
#include <cstring>

namespace pt {

Label::Label(std::string name, std::string text)
    : Control(std::move(name)), _text(std::move(text)) {
    set_mouse_filter(MouseFilter::Ignore);
}

TextStyle Label::text_style() const {
    TextStyle st;
    st.font = font();
    st.size = font_size();
    st.color = text_colour ? *text_colour : colour("label.text");
    st.outline = outline;
    st.outline_color = outline_colour ? *outline_colour : colour("label.outline");
    st.line_spacing = line_spacing;
    if (shrink_to_fit && !autowrap && size().x > 0) {
        const float room = size().x;
        const float natural = measure_text(_text, st).x;
        if (natural > room) {
            // Widths grow about in step with the size: start there, then step to the largest
            // size that fits.
            const int full = st.size;
            // With size 40, room 150 and a natural width of 200 the search starts at 30. The
            // minimum size is kept even when the text is still too wide.
            st.size = std::max(MIN_FIT_SIZE, int(float(full) * room / natural));
            while (st.size > MIN_FIT_SIZE && measure_text(_text, st).x > room) --st.size;
            // `st` only takes over a size that was measured to fit. The full size is left out
            // because it is already known to be too wide.
            for (TextStyle up = st; up.size + 1 < full; st = up) {
                ++up.size;
                if (measure_text(_text, up).x > room) break;
            }
        }
    }
    return st;
}

const TextLayout& Label::laid_out() const {
    const TextStyle st = text_style();
    // Everything the layout depends on, as bytes (it is asked for every frame).
    struct Key {
        const void* font;
        int size;
        float box[2];
        int halign, valign, autowrap, max_lines;
        float line_spacing;
        int outline;
        float color[4], outline_color[4];
    } key;
    std::memset(&key, 0, sizeof key);  // the padding too
    key.font = st.font.get();
    key.size = st.size;
    key.box[0] = size().x;
    key.box[1] = size().y;
    key.halign = int(halign);
    key.valign = int(valign);
    key.autowrap = int(autowrap);
    key.max_lines = max_lines;
    key.line_spacing = line_spacing;
    key.outline = outline;
    const auto put = [](float* to, const Color& from) {
        to[0] = from.r;
        to[1] = from.g;
        to[2] = from.b;
        to[3] = from.a;
    };
    put(key.color, st.color);
    put(key.outline_color, st.outline_color);
    const std::string_view head(reinterpret_cast<const char*>(&key), sizeof key);
    // The sizes are compared first: once they match, the stored key is at least as long as the
    // head and substr() cannot throw.
    if (_cache_key.size() != head.size() + _text.size() ||
        std::string_view(_cache_key).substr(0, head.size()) != head ||
        std::string_view(_cache_key).substr(head.size()) != _text) {
        std::string full;
        full.reserve(head.size() + _text.size());
        full.append(head).append(_text);
        TextBox box;
        box.size = size();
        box.halign = halign;
        box.valign = valign;
        box.wrap = autowrap;
        box.max_lines = max_lines;
        _cache = layout_text(_text, st, box);
        _cache_key = std::move(full);
    }
    return _cache;
}

int Label::line_count_for(std::string_view text) const {
    // A label that has no width yet is counted as if it were 400 wide.
    const float w = size().x > 1 ? size().x : 400.0f;
    return count_lines(text, text_style(), autowrap ? w : 0.0f);
}

Vector2 Label::_content_min_size() const {
    const float width = size().x > 0 ? size().x : min_size().x;
    // Wrapped text has no height until a width is known.
    if (autowrap && width <= 0) return {0, 0};
    const Vector2 s = measure_text(_text, text_style(), autowrap ? width : 0.0f, max_lines);
    // Wrapped or clipped text asks for no width, so a parent may make the label narrower than its
    // text.
    return {autowrap || clip_text ? 0.0f : s.x, s.y};
}

void Label::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    const TextLayout& L = laid_out();
    if (clip_text) p.push_clip(global_rect());
    draw_text(p, xf, {}, L, m);
    if (clip_text) p.pop_clip();
}

}  // namespace pt
