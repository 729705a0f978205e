#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

void blush(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    fill_on(
        L, "c1",
        [](cairo_t* cr) {
            ellipse(cr, {470, 432}, 30, 14);
            ellipse(cr, {650, 432}, 30, 14);
        },
        FILL, 0.55);
    if (n % 2 == 0) {
        stroke_on(
            L, "lineart",
            [](cairo_t* cr) {
                for (int s : {-1, 1}) {
                    for (int i = 0; i < 3; ++i) {
                        const double x = 560 + s * 90 - 12 + i * 12;
                        cairo_move_to(cr, x + 4, 424);
                        cairo_line_to(cr, x - 2, 440);
                    }
                }
            },
            2.5, LINE, 0.7);
        t.insert(t.end(), {"blush", "cheeks", "lines"});
    } else {
        t.insert(t.end(), {"blush", "cheeks", "soft"});
    }
}

}  // namespace artgen::draw
