/*
 * Draws small decorations into a LayerSet by handing path callbacks to shared fill, outline and
 * stroke helpers. The callbacks capture their points and sizes by value, so each path is fixed by
 * the arguments of the call that built it. Compound ornaments issue their pieces from back to
 * front, which makes the order of calls part of the design. One dispatcher picks among feather,
 * flower, star and buckle by number and reports the choice as a word.
 */
#include "tools/artgen/ornaments.hpp"

#include <cmath>

namespace artgen::draw {

void flat_ellipse(LayerSet& L, Pt c, double rx, double ry, const std::string& layer, double w) {
    part(
        L, [=](cairo_t* cr) { ellipse(cr, c, rx, ry); }, flat(layer, w));
}

void band_within(LayerSet& L, const PathFn& clip, double y0, double y1, const std::string& layer) {
    fill_within(L, layer, clip,
                [=](cairo_t* cr) { cairo_rectangle(cr, 0, y0, CANVAS_W, y1 - y0); });
    cairo_t* ln = L.layer("lineart");
    // The clip can only shrink, so the save and restore pair keeps it from cutting later line art.
    // Clearing the path first keeps leftover segments out of the clip.
    cairo_save(ln);
    cairo_new_path(ln);
    clip(ln);
    cairo_clip(ln);
    grey(ln, LINE);
    cairo_set_line_width(ln, 3);
    cairo_move_to(ln, 0, y0);
    cairo_line_to(ln, CANVAS_W, y0);
    cairo_move_to(ln, 0, y1);
    cairo_line_to(ln, CANVAS_W, y1);
    cairo_stroke(ln);
    cairo_restore(ln);
}

void bloom(LayerSet& L, Pt c, double r, int petals, const std::string& layer) {
    std::vector<PathFn> ps;
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * M_PI / petals - M_PI / 2;
        ps.push_back([=](cairo_t* cr) {
            // Petals sit 0.75 r out with a half-length of 0.55 r, so r = 10 gives petals from 2 to
            // 13: the flower is wider than r, and the heart of radius 3.6 hides their inner ends.
            ellipse(cr, c + Pt{r * 0.75 * std::cos(a), r * 0.75 * std::sin(a)}, r * 0.55, r * 0.45,
                    a);
        });
    }
    overlapping_parts(L, ps, flat(layer, 3), 1.5);
    part(
        L, [=](cairo_t* cr) { ellipse(cr, c, r * 0.36, r * 0.36); }, flat("c3", 2));
}

void leaf(LayerSet& L, Pt a, Pt b, double w, const std::string& layer) {
    const Pt m = lerp(a, b, 0.5), d = b - a;
    const double len = std::hypot(d.x, d.y);
    // Perpendicular to the axis with length w; a and b must differ, since len divides. Both
    // control points of a side sit at this offset, so the curve bulges to three quarters of it: w
    // = 20 gives 15 each way.
    const Pt n{-d.y / len * w, d.x / len * w};
    part(
        L,
        [=](cairo_t* cr) {
            move_to(cr, a);
            curve_to(cr, m + n, m + n, b);
            curve_to(cr, m - n, m - n, a);
            cairo_close_path(cr);
        },
        flat(layer, 2.5));
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            move_to(cr, a);
            line_to(cr, lerp(a, b, 0.8));
        },
        1.8);
}

void feather(LayerSet& L, Pt a, Pt b, double w) {
    const Pt d = b - a;
    const double len = std::hypot(d.x, d.y);
    const Pt n{-d.y / len * w, d.x / len * w};
    part(
        L,
        [=](cairo_t* cr) {
            // The vane starts 12% along, leaving a bare quill below it.
            move_to(cr, lerp(a, b, 0.12));
            curve_to(cr, lerp(a, b, 0.4) + n, lerp(a, b, 0.8) + n * 0.9, b);
            curve_to(cr, lerp(a, b, 0.8) - n * 0.9, lerp(a, b, 0.4) - n, lerp(a, b, 0.12));
            cairo_close_path(cr);
        },
        flat("c3", 2.5));
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            move_to(cr, a);
            line_to(cr, lerp(a, b, 0.9));
            for (double t : {0.45, 0.65}) {
                move_to(cr, lerp(a, b, t) + n * 0.95);
                line_to(cr, lerp(a, b, t - 0.06) + n * 0.4);
            }
        },
        2);
}

const char* trim(LayerSet& L, Pt c, int v, double size, int side) {
    // Turns repeat every five, so 7 draws a flower like 2, and multiples of five draw nothing.
    // Only the feather uses side, to choose which way it leans.
    switch (v % 5) {
        case 1:
            feather(L, c, c + Pt{side * size * 1.2, -size * 2.4}, size * 0.42);
            return "feather";
        case 2:
            bloom(L, c, size * 0.7, 5, "c3");
            return "flower";
        case 3:
            part(
                L, [=](cairo_t* cr) { star(cr, c, size * 0.7, size * 0.3, 5); }, flat("c3", 2.5));
            return "star";
        case 4:
            part(
                L,
                [=](cairo_t* cr) {
                    rounded_rect(cr, c.x - size * 0.5, c.y - size * 0.4, size, size * 0.8, 3);
                },
                flat("c3", 2.5));
            part(
                L,
                [=](cairo_t* cr) {
                    rounded_rect(cr, c.x - size * 0.22, c.y - size * 0.2, size * 0.44, size * 0.4,
                                 2);
                },
                flat("c2", 2));
            return "buckle";
        default:
            return "";
    }
}

void ribbon_bow(LayerSet& L, Pt c, double w, double len, double knot) {
    for (int s : {-1, 1}) {
        part(
            L,
            [=](cairo_t* cr) {
                // The third point rises 14 above the outer tip to cut a swallowtail, so len should
                // stay well above 14.
                polygon(cr, {c,
                             {c.x + s * w * 0.55, c.y + len},
                             {c.x + s * w * 0.22, c.y + len - 14},
                             {c.x + s * w * 0.05, c.y + len + 6}});
            },
            plain());
    }
    for (int s : {-1, 1}) {
        part(
            L,
            [=](cairo_t* cr) {
                smooth_closed(
                    cr, {c, {c.x + s * w, c.y - w * 0.55}, {c.x + s * w * 1.1, c.y + w * 0.3}});
            },
            plain());
    }
    part(
        L, [=](cairo_t* cr) { ellipse(cr, c, knot, knot); }, flat("c2"));
}

void diagonal_stripes(LayerSet& L, const PathFn& clip, double step) {
    fill_within(L, "c3", clip, [=](cairo_t* cr) {
        // The step must be positive or the loop never ends. Stripes cover only rows 20 to 260,
        // sliding 200 left on the way down; a step of 30 makes each 13.5 wide.
        for (double x = 300; x < 820; x += step)
            polygon(cr,
                    {{x, 20}, {x + step * 0.45, 20}, {x + step * 0.45 - 200, 260}, {x - 200, 260}});
    });
}

}  // namespace artgen::draw
