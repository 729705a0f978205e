#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

void nose(const Piece& p, LayerSet& L, Tags& t) {
    const Pt c = NOSE;
    const int shape = p.number % 6;
    const char* word = "small";
    switch (shape) {
        case 0:
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x + 2, c.y - 10);
                    cairo_line_to(cr, c.x - 4, c.y + 4);
                    cairo_line_to(cr, c.x + 3, c.y + 6);
                },
                3.5);
            word = "angled";
            break;
        case 1:
            fill_on(
                L, "lineart", [=](cairo_t* cr) { ellipse(cr, c, 3, 2.5); }, LINE);
            word = "dot";
            break;
        case 2:
            fill_on(
                L, "c1", [=](cairo_t* cr) { ellipse(cr, c, 10, 8); }, FILL);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) { cairo_arc(cr, c.x, c.y - 2, 10, 0.2 * M_PI, 0.8 * M_PI); }, 3);
            word = "button";
            break;
        case 3:
            fill_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    polygon(cr, {{c.x - 8, c.y - 4}, {c.x + 8, c.y - 4}, {c.x, c.y + 5}});
                },
                LINE);
            word = "animal";
            break;
        case 4:
            fill_on(
                L, "c2",
                [=](cairo_t* cr) {
                    polygon(cr, {{c.x + 1, c.y - 16}, {c.x + 8, c.y + 4}, {c.x - 6, c.y + 5}});
                },
                0.95);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x - 5, c.y + 5);
                    cairo_line_to(cr, c.x + 4, c.y + 6);
                },
                3);
            word = "shaded";
            break;
        default: {
            // Soft nose: a shade, a highlight and a short line (the default character's).
            fill_on(
                L, "c2",
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x - 2, c.y}, 9, 6);
                },
                0.95);
            fill_on(
                L, "c3",
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x + 2, c.y - 5}, 3.5, 2.5);
                },
                FILL);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x - 5, c.y + 4);
                    cairo_curve_to(cr, c.x - 2, c.y + 7, c.x + 2, c.y + 7, c.x + 5, c.y + 4);
                },
                3);
            word = "soft";
        }
    }
    t.insert(t.end(), {"nose", word});
}

}  // namespace artgen::draw
