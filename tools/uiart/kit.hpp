#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/draw_util.hpp"

namespace uiart {

using artgen::Pt;

struct Col {
    double r = 1, g = 1, b = 1;
};
Col hex(unsigned rgb);
Col mix(Col a, Col b, double t);
Col grey_col(double g);

// The interface's palette: the style kit's and the credits' colours, so the art matches the
// controls drawn in code beside it.
namespace pal {
inline const Col INK{0.176, 0.204, 0.455};
inline const Col CARD{0.976, 0.98, 1.0};
inline const Col CARD_BORDER{0.329, 0.322, 0.667};
inline const Col HILITE{0.769, 0.796, 0.937};
inline const Col PAGE_FILL{0.835, 0.851, 0.941};
inline const Col FOCUS_FILL{0.937, 0.949, 1.0};
inline const Col CARD_HOVER{0.906, 0.918, 0.98};
inline const Col ORANGE{0.96, 0.56, 0.24};
inline const Col ORANGE_HOVER{0.98, 0.68, 0.36};
inline const Col NAVY{0.208, 0.224, 0.435};
inline const Col PERI{0.329, 0.322, 0.667};
inline const Col SOFT{0.478, 0.51, 0.737};
inline const Col PINK{0.98, 0.62, 0.78};
inline const Col WHITE{1, 1, 1};
// A warm red for destructive buttons, kept in the palette's soft range.
inline const Col CORAL{0.94, 0.42, 0.45};
}  // namespace pal

void set(cairo_t* cr, Col c, double a = 1.0);

// Paths (each a new sub-path).
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void oval(cairo_t* cr, double cx, double cy, double rx, double ry);
// The four-pointed star of the credits' sparkles: points at radius r, waist at 0.38 r.
void spark(cairo_t* cr, double cx, double cy, double r, double turn = 0);
void star5(cairo_t* cr, double cx, double cy, double r, double inner = 0.5, double turn = 0);
void heart(cairo_t* cr, double cx, double cy, double size);

// A round button face: a drop under it, a ring, and a disc of the button's colour.
void badge(cairo_t* cr, double cx, double cy, double r, double ring, Col ring_c, Col face);

// Fill or stroke the current path and clear it.
void fill(cairo_t* cr, Col c, double a = 1.0);
void stroke(cairo_t* cr, Col c, double width, double a = 1.0);
void fill_stroke(cairo_t* cr, Col f, Col line, double width);

// A soft drop shadow of a rounded rectangle: stacked translucent rings, no blur needed.
void soft_shadow(cairo_t* cr, double x, double y, double w, double h, double r, double size,
                 double dy, Col c = pal::INK, double alpha = 0.18);

// A card of the kit: shadow, fill, border.
void card(cairo_t* cr, double x, double y, double w, double h, double r, Col fill_c, Col border_c,
          double border, double shadow = 6, double shadow_dy = 3);

// Icon strokes with round caps and joins.
void line_path(cairo_t* cr, const std::vector<Pt>& pts);
void icon_stroke(cairo_t* cr, const std::vector<Pt>& pts, Col c, double width);
void check_mark(cairo_t* cr, double cx, double cy, double s, Col c, double width);
void cross_mark(cairo_t* cr, double cx, double cy, double s, Col c, double width);
void plus_mark(cairo_t* cr, double cx, double cy, double s, Col c, double width);

// Linear gradient of two or more stops filling the current path.
struct Stop {
    double at;
    Col c;
    double a = 1.0;
};
void fill_linear(cairo_t* cr, double x0, double y0, double x1, double y1,
                 const std::vector<Stop>& stops);
void fill_radial(cairo_t* cr, double cx, double cy, double r0, double r1,
                 const std::vector<Stop>& stops);

// Deterministic pseudo-random numbers for scattered decoration.
class Rng {
public:
    explicit Rng(unsigned seed) : _s(seed * 2654435761u + 12345u) {}
    double next();  // [0, 1)
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    unsigned _s;
};

// Lettering from one font file, opened through FreeType by path.
class Lettering {
public:
    explicit Lettering(const std::string& font_path);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;
    bool ok() const { return _face != nullptr; }

    // Adds the text's outline to the current path, centred on cx with its baseline at y;
    // letter_space adds room between letters. Returns the text's width.
    double path(cairo_t* cr, const std::string& text, double cx, double baseline, double size,
                double letter_space = 0);

private:
    void* _library = nullptr;
    void* _ft_face = nullptr;
    cairo_font_face_t* _face = nullptr;
};

}  // namespace uiart
