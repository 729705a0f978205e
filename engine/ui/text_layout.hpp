#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/render/painter.hpp"
#include "engine/ui/font.hpp"

namespace pt {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    std::shared_ptr<Font> font;
    int size = 28;
    Color color = Color::white();
    int outline = 0;  // outline width in units around every letter
    Color outline_color = Color::black();
    // Added between two lines, on top of the font's own line height; may be negative.
    float line_spacing = 0;
};

struct TextBox {
    Vector2 size;  // the box the text is aligned in; 0 on an axis aligns to the text itself
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = false;  // break at word boundaries to fit size.x (and inside long words)
    int max_lines = 0;  // 0: no cap. With a cap the last kept line ends in an ellipsis
};

struct LaidGlyph {
    char32_t cp = 0;
    std::size_t index = 0;  // code point index in the text
    float x = 0;            // pen position from the line's left edge
    float advance = 0;
};

struct TextLine {
    std::vector<LaidGlyph> glyphs;
    float width = 0;
    float top = 0;          // from the top of the box
    float left = 0;         // from the left of the box, after alignment
    std::size_t first = 0;  // code point range of the text this line shows
    std::size_t end = 0;
    bool ellipsis = false;
};

// Text broken into lines and placed in a box. Line i's top is i * (font height + spacing).
struct TextLayout {
    std::vector<TextLine> lines;
    Vector2 size;  // width of the widest line, height of all lines
    float line_height = 0;
    float line_step = 0;     // line height + spacing
    bool truncated = false;  // lines were dropped by the cap
    TextStyle style;
};

TextLayout layout_text(std::string_view text, const TextStyle& style, const TextBox& box = {});
// Width and height of the text without wrapping (or wrapped to `width` when above 0), with at
// most `max_lines` lines (0: all). Remembered, since layouts ask for the same sizes each frame.
Vector2 measure_text(std::string_view text, const TextStyle& style, float width = 0,
                     int max_lines = 0);
// The number of lines the text takes wrapped at `width` (at least 1).
int count_lines(std::string_view text, const TextStyle& style, float width);
// x of the caret before each code point of a single line, and after the last: size n + 1.
std::vector<float> caret_stops(std::u32string_view line, const TextStyle& style);

// Draws a laid-out text with its top-left box corner at `origin` (local to xform).
void draw_text(Painter& painter, const Transform2D& xform, Vector2 origin, const TextLayout& layout,
               const Color& modulate = Color::white());

}  // namespace pt
