#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

void iris(const Piece& p, LayerSet& L, Tags& t) {
    const Pt c = eye_centre(p.side) + Pt{0, 6};
    const int n = p.number;
    const double r = 22 + (vary("iris", n, 1) % 7);
    const double k = 1.15 + (vary("iris", n, 2) % 10) / 100.0;
    fill_on(
        L, "c1", [&](cairo_t* cr) { ellipse(cr, c, r, r * k); }, FILL);
    fill_on(
        L, "c2",
        [&](cairo_t* cr) {
            cairo_new_path(cr);
            ellipse(cr, c, r, r * k);
            cairo_clip(cr);
            cairo_new_path(cr);
            ellipse(cr, {c.x, c.y - r * k}, r * 1.3, r * k * 0.9);
        },
        0.95);
    const int style = n % 4;
    if (style == 1) {
        stroke_on(
            L, "c3",
            [&](cairo_t* cr) {
                for (int i = 0; i < 12; ++i) {
                    const double a = i * M_PI / 6;
                    cairo_move_to(cr, c.x + r * 0.45 * std::cos(a),
                                  c.y + r * k * 0.45 * std::sin(a));
                    cairo_line_to(cr, c.x + r * 0.85 * std::cos(a),
                                  c.y + r * k * 0.85 * std::sin(a));
                }
            },
            2, 0.9);
    } else if (style == 2) {
        stroke_on(
            L, "c3", [&](cairo_t* cr) { ellipse(cr, c, r * 0.7, r * k * 0.7); }, 3, 0.9);
    }
    stroke_on(
        L, "lineart", [&](cairo_t* cr) { ellipse(cr, c, r, r * k); }, 3.5);
    t.insert(t.end(), {"iris", style == 1 ? "rayed" : style == 2 ? "ringed" : "plain"});
}

void pupil(const Piece& p, LayerSet& L, Tags& t) {
    const Pt c = eye_centre(p.side) + Pt{0, 8};
    const int n = p.number;
    const int shape = n % 6;
    PathFn path;
    const char* word = "round";
    switch (shape) {
        case 1:
            path = [=](cairo_t* cr) { ellipse(cr, c, 4.5, 17); };
            word = "slit";
            break;
        case 2:
            path = [=](cairo_t* cr) { star(cr, c, 15, 6, 5); };
            word = "star";
            break;
        case 3:
            path = [=](cairo_t* cr) { heart(cr, c, 13); };
            word = "heart";
            break;
        case 4:
            path = [=](cairo_t* cr) { ellipse(cr, c, 6, 7); };
            word = "small";
            break;
        default:
            path = [=](cairo_t* cr) { ellipse(cr, c, 11, 14); };
            break;
    }
    fill_on(L, "c1", path, 0.62);
    stroke_on(L, "lineart", path, 2.5);
    t.insert(t.end(), {"pupil", word});
}

void highlight(const Piece& p, LayerSet& L, Tags& t) {
    const Pt c = eye_centre(p.side);
    const int n = p.number;
    const double s = p.side < 0 ? -1 : 1;
    const int shape = n % 4;
    fill_on(
        L, "c1",
        [&](cairo_t* cr) {
            if (shape == 2) {
                star(cr, {c.x - s * 10, c.y - 10}, 11, 4, 4);
            } else if (shape == 3) {
                heart(cr, {c.x - s * 9, c.y - 10}, 8);
            } else {
                ellipse(cr, {c.x - s * 10, c.y - 10}, 8 + shape * 2, 9 + shape * 2);
            }
            ellipse(cr, {c.x + s * 9, c.y + 16}, 4, 4);
        },
        FILL);
    t.insert(t.end(), {"highlight", "shine", shape == 2 ? "star" : shape == 3 ? "heart" : "dot"});
}

}  // namespace artgen::draw
