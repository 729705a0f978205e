#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

void emotes(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const Pt c{690, 190};
    PartStyle st;
    // The four offered emotes (6, 7, 9, 11) each get their own kind.
    switch (n == 6 ? 2 : n == 7 ? 3 : n == 9 ? 0 : n == 11 ? 1 : n % 4) {
        case 2:  // sweat drop
            part(
                L,
                [=](cairo_t* cr) {
                    smooth_closed(cr, {{c.x, c.y - 30},
                                       {c.x + 16, c.y + 4},
                                       {c.x, c.y + 20},
                                       {c.x - 16, c.y + 4}});
                },
                st);
            t.insert(t.end(), {"emote", "sweat", "drop"});
            break;
        case 3:  // anger mark
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (int i = 0; i < 4; ++i) {
                        const double a = i * M_PI / 2 + M_PI / 4;
                        const Pt q{c.x + 18 * std::cos(a), c.y + 18 * std::sin(a)};
                        cairo_move_to(cr, q.x - 10 * std::cos(a + M_PI / 4),
                                      q.y - 10 * std::sin(a + M_PI / 4));
                        cairo_line_to(cr, q.x, q.y);
                        cairo_line_to(cr, q.x - 10 * std::cos(a - M_PI / 4),
                                      q.y - 10 * std::sin(a - M_PI / 4));
                    }
                },
                6);
            t.insert(t.end(), {"emote", "anger", "cross"});
            break;
        case 0:  // question mark
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_arc(cr, c.x, c.y - 14, 16, M_PI, 2.3 * M_PI);
                    cairo_line_to(cr, c.x, c.y + 12);
                },
                8);
            fill_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 30}, 5, 5);
                },
                LINE);
            t.insert(t.end(), {"emote", "question"});
            break;
        default:  // sparkles
            part(L,
                 [=](cairo_t* cr) {
                     star(cr, c, 24, 7, 4);
                     star(cr, {c.x + 30, c.y + 26}, 12, 4, 4);
                 },
                 {.shade_layer = "", .line_w = 3});
            t.insert(t.end(), {"emote", "sparkle", "stars"});
    }
}

}  // namespace artgen::draw
