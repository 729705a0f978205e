/*
 * Small drawing helpers on top of cairo: some add a shape to the current path, others paint that
 * path and use it up, and composite ones such as badges and cards do both in layers. A caller
 * therefore builds a shape first and paints it next; a path left unpainted would join the
 * following one. Source colour and line settings stay in the context between calls. Lettering
 * follows the same pattern, turning text into outlines for the caller to paint, and owns the font
 * objects behind them.
 */
#include "tools/uiart/kit.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace uiart {

// Reads the number as 0xRRGGBB and scales each byte to the range 0 to 1, so 0x808080 gives about
// 0.502 per channel.
Col hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// A t of 0 gives a and 1 gives b. Values outside that range are not clamped and go past the two
// colours.
Col mix(Col a, Col b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Col grey_col(double g) {
    return {g, g, g};
}

void set(cairo_t* cr, Col c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    artgen::rounded_rect(cr, x, y, w, h, r);
}

// The new sub-path stops cairo from drawing a line from the current point to the start of the arc.
void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry) {
    artgen::ellipse(cr, {cx, cy}, rx, ry);
}

// The shadow is a disc of the same size moved down by 5% of the radius, so only a thin crescent
// shows below. The face has radius r - ring, so the ring must be narrower than r.
void badge(cairo_t* cr, double cx, double cy, double r, double ring, Col ring_c, Col face) {
    circle(cr, cx, cy + r * 0.05, r);
    fill(cr, pal::INK, 0.22);
    circle(cr, cx, cy, r);
    fill(cr, ring_c);
    circle(cr, cx, cy, r - ring);
    fill(cr, face);
}

// A star with four points: eight corners 45 degrees apart, alternately at r and at 0.38 r. With no
// turn, the points lie right, down, left and up.
void spark(cairo_t* cr, double cx, double cy, double r, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = turn + i * M_PI / 4;
        const double rr = i % 2 == 0 ? r : 0.38 * r;
        const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Here inner is a fraction of r, while the called function takes the inner radius itself.
void star5(cairo_t* cr, double cx, double cy, double r, double inner, double turn) {
    artgen::star(cr, {cx, cy}, r, r * inner, 5, turn);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    artgen::heart(cr, {cx, cy}, size);
}

void fill(cairo_t* cr, Col c, double a) {
    set(cr, c, a);
    cairo_fill(cr);
}

// Round joins and caps are set on every call, so open lines reach half a width past their end
// points.
void stroke(cairo_t* cr, Col c, double width, double a) {
    set(cr, c, a);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The line is centred on the shape's edge and painted last, so its inner half covers the fill.
void fill_stroke(cairo_t* cr, Col f, Col line, double width) {
    set(cr, f);
    cairo_fill_preserve(cr);
    stroke(cr, line, width);
}

// Imitates a blur with six stacked boxes, the largest first, each at a sixth of the opacity. For a
// size of 6 they reach from 3 down to 0.5 beyond the box, so the tone builds up inward.
// Overlapping layers do not simply add: an alpha of 0.3 gives 1 - 0.95^6, about 0.26, in the
// middle.
void soft_shadow(cairo_t* cr, double x, double y, double w, double h, double r, double size,
                 double dy, Col c, double alpha) {
    const int steps = 6;
    for (int i = steps; i >= 1; --i) {
        const double g = size * i / steps;
        rrect(cr, x - g * 0.5, y - g * 0.5 + dy, w + g, h + g, r + g * 0.5);
        fill(cr, c, alpha / steps);
    }
}

void card(cairo_t* cr, double x, double y, double w, double h, double r, Col fill_c, Col border_c,
          double border, double shadow, double shadow_dy) {
    if (shadow > 0) soft_shadow(cr, x, y, w, h, r, shadow, shadow_dy);
    rrect(cr, x, y, w, h, r);
    fill(cr, border_c);
    if (border > 0) {
        // The inner radius shrinks with the inset so that the border keeps its width round the
        // corners: radius 28 and border 5 give 23. A border wider than the radius gives square
        // inner corners instead of a negative radius.
        rrect(cr, x + border, y + border, w - 2 * border, h - 2 * border,
              std::max(0.0, r - border));
        fill(cr, fill_c);
    }
}

// Leaves the line open and paints nothing; an empty list adds no points.
void line_path(cairo_t* cr, const std::vector<Pt>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].x, pts[i].y);
        else
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
}

void icon_stroke(cairo_t* cr, const std::vector<Pt>& pts, Col c, double width) {
    line_path(cr, pts);
    stroke(cr, c, width);
}

// The corner points are fractions of s round the centre, but the line width is absolute and has to
// be scaled by the caller.
void check_mark(cairo_t* cr, double cx, double cy, double s, Col c, double width) {
    icon_stroke(cr,
                {{cx - 0.42 * s, cy + 0.02 * s},
                 {cx - 0.12 * s, cy + 0.3 * s},
                 {cx + 0.44 * s, cy - 0.32 * s}},
                c, width);
}

// Each arm reaches 0.34 s from the centre in both directions, so s = 42 spans about 28.6 before
// the round caps.
void cross_mark(cairo_t* cr, double cx, double cy, double s, Col c, double width) {
    const double h = 0.34 * s;
    icon_stroke(cr, {{cx - h, cy - h}, {cx + h, cy + h}}, c, width);
    icon_stroke(cr, {{cx + h, cy - h}, {cx - h, cy + h}}, c, width);
}

void plus_mark(cairo_t* cr, double cx, double cy, double s, Col c, double width) {
    const double h = 0.4 * s;
    icon_stroke(cr, {{cx - h, cy}, {cx + h, cy}}, c, width);
    icon_stroke(cr, {{cx, cy - h}, {cx, cy + h}}, c, width);
}

namespace {
void add_stops(cairo_pattern_t* p, const std::vector<Stop>& stops) {
    for (const auto& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.c.r, s.c.g, s.c.b, s.a);
}
}  // namespace

// The stops' positions run from 0 at the first point to 1 at the second. The context holds its own
// reference to the pattern, so the one held here must be released or it leaks.
void fill_linear(cairo_t* cr, double x0, double y0, double x1, double y1,
                 const std::vector<Stop>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    add_stops(p, stops);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Both circles share one centre, so stop 0 lies at radius r0 and stop 1 at r1.
void fill_radial(cairo_t* cr, double cx, double cy, double r0, double r1,
                 const std::vector<Stop>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    add_stops(p, stops);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A xorshift step: the same seed gives the same sequence, so drawings repeat exactly. The state
// must not be 0, since shifts and xors would keep it there. The lowest 8 bits are dropped and the
// rest divided by 2^24, which for a 32-bit state gives a value from 0 up to but not including 1.
double Rng::next() {
    _s ^= _s << 13;
    _s ^= _s >> 17;
    _s ^= _s << 5;
    return (_s >> 8) / 16777216.0;
}

// A failure does not throw. Each handle is stored as soon as it exists, so the destructor can
// release whatever was reached, and without a font face the path method adds nothing and returns
// 0.
Lettering::Lettering(const std::string& font_path) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return;
    _library = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, font_path.c_str(), 0, &face) != 0) return;
    _ft_face = face;
    _face = cairo_ft_font_face_create_for_ft_face(face, 0);
}

// Released in the reverse order of creation, because the cairo face uses the FreeType face, which
// in turn belongs to the library.
Lettering::~Lettering() {
    if (_face) cairo_font_face_destroy(_face);
    if (_ft_face) FT_Done_Face(static_cast<FT_Face>(_ft_face));
    if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

// Adds the text's outlines to the path, centred on cx, and returns the width; the caller paints
// them.
double Lettering::path(cairo_t* cr, const std::string& text, double cx, double baseline,
                       double size, double letter_space) {
    if (!_face) return 0;
    cairo_save(cr);
    cairo_set_font_face(cr, _face);
    cairo_set_font_size(cr, size);
    // Outlines only, unhinted, so the letters are the same at any supersampling.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
    std::vector<double> adv;
    double total = 0;
    // Letters are taken one byte at a time, so the text must be ASCII; a longer UTF-8 character
    // would be cut apart. Measuring them singly also means no kerning is applied.
    for (size_t i = 0; i < text.size(); ++i) {
        cairo_text_extents_t e;
        const std::string ch = text.substr(i, 1);
        cairo_text_extents(cr, ch.c_str(), &e);
        adv.push_back(e.x_advance);
        total += e.x_advance + (i + 1 < text.size() ? letter_space : 0);
    }
    // The spacing counts between letters but not after the last one. Advances of 10, 12 and 8 with
    // a spacing of 2 make 34, so for cx = 100 the letters start at 83, 95 and 109 and end at 117.
    double x = cx - total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, text.substr(i, 1).c_str());
        x += adv[i] + letter_space;
    }
    // Keep the path after restoring the font state.
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, p);
    cairo_path_destroy(p);
    return total;
}

}  // namespace uiart
