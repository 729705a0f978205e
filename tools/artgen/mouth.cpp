#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

void mouth(const Piece& p, LayerSet& L, Tags& t) {
    const Pt c = MOUTH;
    const int n = p.number;
    const int shape = n % 10;
    const double w = 14 + vary("mouth", n, 1) % 10;
    const char* word = "smile";
    auto open_mouth = [&](double h, double top) {
        PathFn path = [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, c.x - w, c.y - top);
            cairo_curve_to(cr, c.x - w * 0.6, c.y + h, c.x + w * 0.6, c.y + h, c.x + w, c.y - top);
            cairo_curve_to(cr, c.x + w * 0.4, c.y - top + 3, c.x - w * 0.4, c.y - top + 3, c.x - w,
                           c.y - top);
            cairo_close_path(cr);
        };
        fill_on(L, "c1", path, 0.75);
        fill_on(
            L, "c2",
            [=](cairo_t* cr) {
                cairo_new_path(cr);
                path(cr);
                cairo_clip(cr);
                cairo_new_path(cr);
                ellipse(cr, {c.x, c.y + h * 0.8}, w * 0.6, h * 0.45);
            },
            FILL);
        stroke_on(L, "lineart", path, 3.5);
    };
    switch (shape) {
        case 0:
        case 9:  // open smile (the default character's mouth 9)
            open_mouth(22, 2);
            word = "open";
            break;
        case 1:
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x - w, c.y - 3);
                    cairo_curve_to(cr, c.x - w * 0.5, c.y + 8, c.x + w * 0.5, c.y + 8, c.x + w,
                                   c.y - 3);
                },
                3.5);
            break;
        case 2:  // cat mouth
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x - 16, c.y - 2);
                    cairo_curve_to(cr, c.x - 12, c.y + 7, c.x - 3, c.y + 7, c.x, c.y - 1);
                    cairo_curve_to(cr, c.x + 3, c.y + 7, c.x + 12, c.y + 7, c.x + 16, c.y - 2);
                },
                3.5);
            word = "cat";
            break;
        case 3:
            open_mouth(12, -6);
            word = "small open";
            break;
        case 4:
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x - w * 0.7, c.y + 2);
                    cairo_line_to(cr, c.x + w * 0.7, c.y + 2);
                },
                3.5);
            word = "flat";
            break;
        case 5:
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x - w, c.y + 6);
                    cairo_curve_to(cr, c.x - w * 0.5, c.y - 4, c.x + w * 0.5, c.y - 4, c.x + w,
                                   c.y + 6);
                },
                3.5);
            word = "frown";
            break;
        case 6: {
            fill_on(
                L, "c1",
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 4}, 8, 10);
                },
                0.75);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 4}, 8, 10);
                },
                3.5);
            word = "round";
            break;
        }
        case 7:  // grin with teeth
            open_mouth(18, 2);
            fill_on(
                L, "c3",
                [=](cairo_t* cr) { cairo_rectangle(cr, c.x - w * 0.8, c.y - 1, w * 1.6, 6); },
                FILL);
            word = "grin";
            break;
        default:  // tongue out
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x - w, c.y - 2);
                    cairo_curve_to(cr, c.x - w * 0.5, c.y + 6, c.x + w * 0.5, c.y + 6, c.x + w,
                                   c.y - 2);
                },
                3.5);
            fill_on(
                L, "c2",
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x + 4, c.y + 8}, 7, 8);
                },
                FILL);
            stroke_on(
                L, "lineart", [=](cairo_t* cr) { cairo_arc(cr, c.x + 4, c.y + 8, 7, 0, M_PI); },
                2.5);
            word = "tongue";
    }
    t.insert(t.end(), {"mouth", word});
}

}  // namespace artgen::draw
