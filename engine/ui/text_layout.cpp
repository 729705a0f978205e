/*
 * Turns UTF-8 text into positioned lines of glyphs, then measures or draws them. layout_text()
 * decodes the text, splits it into paragraphs, wraps each into code point ranges, applies the line
 * cap, builds the glyph lines and finally aligns them in the box. Wrapping, line building and
 * caret stops advance through the same Pen, so they agree on kerning and widths. measure_text()
 * and count_lines() run the same layout and keep only its size or line count, while draw_text()
 * takes a finished layout.
 */
#include "engine/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/ui/utf8.hpp"

namespace pt {

namespace {

constexpr char32_t ELLIPSIS = 0x2026;

bool is_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// The pen walks a line of code points, kerning each pair.
struct Pen {
    Font* font;
    int size;
    float x = 0;
    char32_t prev = 0;
    // Includes the kerning with prev but does not move the pen: callers add the result to x and
    // set prev themselves. Without a font each code point counts as half the size.
    float advance_of(char32_t c) {
        if (!font) return float(size) * 0.5f;
        float k = prev ? font->kerning(prev, c, size) : 0.0f;
        return k + font->glyph(c, size).advance;
    }
};

std::vector<float> stops_for(std::u32string_view line, const TextStyle& style) {
    // Starts with the stop before the first code point: three unkerned code points of 10 units
    // give 0, 10, 20, 30.
    std::vector<float> stops{0.0f};
    Pen pen{style.font.get(), style.size};
    for (char32_t c : line) {
        pen.x += pen.advance_of(c);
        pen.prev = c;
        stops.push_back(pen.x);
    }
    return stops;
}

TextLine make_line(const std::u32string& text, std::size_t first, std::size_t end,
                   const TextStyle& style) {
    TextLine line;
    line.first = first;
    line.end = end;
    Pen pen{style.font.get(), style.size};
    for (std::size_t i = first; i < end; ++i) {
        const char32_t c = text[i];
        const float a = pen.advance_of(c);
        // Kerning is split off so that it shifts the glyph but leaves its own advance whole. With
        // the pen at 20, an advance of 10 and kerning of -2, the glyph sits at 18 and the pen
        // moves to 28.
        float kern = a - (style.font ? style.font->glyph(c, style.size).advance : a);
        line.glyphs.push_back({c, i, pen.x + kern, a - kern});
        pen.x += a;
        pen.prev = c;
    }
    // Trailing blanks do not count for alignment.
    float w = pen.x;
    for (auto it = line.glyphs.rbegin(); it != line.glyphs.rend() && is_space(it->cp); ++it)
        w = it->x;
    line.width = w;
    return line;
}

// Splits one paragraph (no line breaks) into [first, end) ranges that fit the width.
void wrap_paragraph(const std::u32string& text, std::size_t first, std::size_t end,
                    const TextStyle& style, float width,
                    std::vector<std::pair<size_t, size_t>>& out) {
    // Without a width nothing wraps. An empty paragraph still yields one empty range, so blank
    // lines keep their height.
    if (width <= 0 || first == end) {
        out.emplace_back(first, end);
        return;
    }
    std::size_t start = first;
    while (start < end) {
        Pen pen{style.font.get(), style.size};
        std::size_t i = start, last_break = std::string::npos;
        while (i < end) {
            const char32_t c = text[i];
            const float a = pen.advance_of(c);
            // Blanks may overhang the edge, and the first code point is taken even when too wide,
            // so each pass advances. At 10 units each, "aaa bbb" in a width of 50 stops at index
            // 5, is cut at the blank at 3, and the next line starts at 4.
            if (!is_space(c) && pen.x + a > width && i > start) break;
            if (is_space(c)) last_break = i;
            pen.x += a;
            pen.prev = c;
            ++i;
        }
        if (i >= end) {
            out.emplace_back(start, end);
            break;
        }
        // A line with no blank after its start is cut inside the word, where it stopped fitting.
        std::size_t cut = (last_break != std::string::npos && last_break > start) ? last_break : i;
        out.emplace_back(start, cut);
        start = cut;
        while (start < end && is_space(text[start])) ++start;  // the break eats the blanks
    }
}

}  // namespace

TextLayout layout_text(std::string_view utf8_text, const TextStyle& style, const TextBox& box) {
    TextLayout L;
    L.style = style;
    const std::u32string text = utf8::decode(utf8_text);
    Font* font = style.font.get();
    L.line_height = font ? font->height(style.size) : float(style.size);
    L.line_step = L.line_height + style.line_spacing;

    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t p = 0;
    // Runs one step past the end to close the last paragraph too. Empty text gives one line and
    // "a\n" gives two; a \r before the break is dropped.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            std::size_t e = (i > p && text[i - 1] == U'\r') ? i - 1 : i;
            wrap_paragraph(text, p, e, style, box.wrap ? box.size.x : 0.0f, ranges);
            p = i + 1;
        }
    }
    if (box.max_lines > 0 && int(ranges.size()) > box.max_lines) {
        ranges.resize(std::size_t(box.max_lines));
        L.truncated = true;
    }
    for (auto [a, b] : ranges) L.lines.push_back(make_line(text, a, b, style));

    // A capped text also ends in an ellipsis when its last line is wider than the box.
    const bool too_wide = box.max_lines > 0 && box.size.x > 0 && !L.lines.empty() &&
                          L.lines.back().width > box.size.x;
    if ((L.truncated || too_wide) && !L.lines.empty()) {
        // Drop code points from the end of the last kept line until the ellipsis fits.
        TextLine& last = L.lines.back();
        const float ell = font ? font->glyph(ELLIPSIS, style.size).advance : float(style.size);
        const float limit = box.size.x > 0 ? box.size.x : 1e30f;
        // At 10 units per code point and for the ellipsis, an unwrapped "aaa bbb" in a width of 50
        // with a cap of one line shrinks from 7 to 4 code points, where it fits, then to 3 so that
        // no blank precedes the ellipsis.
        std::size_t end = last.end;
        auto fits = [&](std::size_t e) {
            TextLine t = make_line(text, last.first, e, style);
            return t.width + ell <= limit;
        };
        while (end > last.first && (!fits(end) || is_space(text[end - 1]))) --end;
        // The text is kept from its very start, so glyph indices still refer to the source; the
        // line's end leaves out the added ellipsis.
        std::u32string shown = text.substr(0, end) + ELLIPSIS;
        TextLine t = make_line(shown, last.first, end + 1, style);
        t.end = end;
        t.ellipsis = true;
        for (auto& g : t.glyphs)
            if (g.cp == ELLIPSIS) g.index = end;
        last = std::move(t);
    }

    float widest = 0;
    for (auto& l : L.lines) widest = std::max(widest, l.width);
    const float n = float(L.lines.size());
    // Spacing lies between lines only: three lines of 20 with a spacing of 4 make 68.
    L.size = {widest, n > 0 ? n * L.line_height + (n - 1) * style.line_spacing : 0.0f};

    const float bw = box.size.x > 0 ? box.size.x : widest;
    const float bh = box.size.y > 0 ? box.size.y : L.size.y;
    float top = 0;
    if (box.valign == VAlign::Center) top = std::floor((bh - L.size.y) * 0.5f);
    if (box.valign == VAlign::Bottom) top = bh - L.size.y;
    for (std::size_t i = 0; i < L.lines.size(); ++i) {
        TextLine& l = L.lines[i];
        l.top = top + float(i) * L.line_step;
        if (box.halign == HAlign::Center) l.left = std::floor((bw - l.width) * 0.5f);
        if (box.halign == HAlign::Right) l.left = bw - l.width;
    }
    return L;
}

Vector2 measure_text(std::string_view text, const TextStyle& style, float width, int max_lines) {
    static std::unordered_map<std::string, Vector2> cache;
    // Asked for every frame by the layout: the key is bytes, not formatted.
    struct Head {
        const void* font;
        int size;
        float line_spacing, width;
        int max_lines;
    } head;
    // Equal arguments must give equal key bytes, and padding could hold leftover values. Colour
    // and outline stay out of the key because they do not change the size.
    std::memset(&head, 0, sizeof head);  // the padding too
    head.font = style.font.get();
    head.size = style.size;
    head.line_spacing = style.line_spacing;
    head.width = width;
    head.max_lines = max_lines;
    std::string key;
    key.reserve(sizeof head + text.size());
    key.append(reinterpret_cast<const char*>(&head), sizeof head).append(text);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TextBox box;
    box.size = {width, 0};
    box.wrap = width > 0;
    box.max_lines = max_lines;
    const Vector2 size = layout_text(text, style, box).size;
    // Checked before the insert, so the map holds at most 8193 entries.
    if (cache.size() > 8192) cache.clear();  // a bound, not a policy: texts on screen come back
    cache.emplace(std::move(key), size);
    return size;
}

int count_lines(std::string_view text, const TextStyle& style, float width) {
    TextBox box;
    box.size = {width, 0};
    box.wrap = width > 0;
    return std::max<int>(1, int(layout_text(text, style, box).lines.size()));
}

std::vector<float> caret_stops(std::u32string_view line, const TextStyle& style) {
    return stops_for(line, style);
}

void draw_text(Painter& painter, const Transform2D& xform, Vector2 origin, const TextLayout& layout,
               const Color& modulate) {
    Font* font = layout.style.font.get();
    if (!font) return;
    const TextStyle& st = layout.style;
    auto pass = [&](int outline, Color color) {
        color = color * modulate;
        if (color.a <= 0) return;
        for (const TextLine& line : layout.lines) {
            for (const LaidGlyph& g : line.glyphs) {
                const Glyph& gl = font->glyph(g.cp, st.size, outline);
                if (!gl.page) continue;
                const Vector2 at = origin + Vector2{line.left + g.x, line.top} + gl.offset;
                painter.draw_texture_rect(xform, RectF(at, gl.src.size), gl.page, gl.src, color);
            }
        }
    };
    // All outlines go down before any fill, so a letter's outline cannot cover its neighbour's
    // face.
    if (st.outline > 0) pass(st.outline, st.outline_color);
    pass(0, st.color);
    Font::flush_atlas();
}

}  // namespace pt
