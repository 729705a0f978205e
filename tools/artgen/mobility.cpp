#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

void chair(const Piece& p, LayerSet& L, Tags& t) {
    (void)p;
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 430, 780, 260, 40, 12); }, plain());
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 440, 520, 240, 270, 26); }, plain());
    for (double x : {446.0, 650.0}) {
        part(
            L, [x](cairo_t* cr) { rounded_rect(cr, x, 810, 24, 200, 8); }, flat("c2"));
    }
    t.insert(t.end(), {"chair", "seat"});
}

void wheel(const Piece& p, LayerSet& L, Tags& t) {
    (void)p;
    part(
        L, [](cairo_t* cr) { ellipse(cr, WHEEL, 130, 130); }, plain());
    part(
        L, [](cairo_t* cr) { ellipse(cr, WHEEL, 100, 100); }, flat("c2"));
    stroke_on(
        L, "lineart",
        [](cairo_t* cr) {
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                cairo_move_to(cr, WHEEL.x, WHEEL.y);
                cairo_line_to(cr, WHEEL.x + 100 * std::cos(a), WHEEL.y + 100 * std::sin(a));
            }
        },
        3);
    t.insert(t.end(), {"wheel", "wheelchair"});
}

void aid(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const int kind = n % 3;
    if (kind == 0) {
        part(
            L,
            [](cairo_t* cr) {
                capsule(cr, {680, 760}, {700, 1060}, 8, 8);
            },
            plain());
        part(
            L,
            [](cairo_t* cr) {
                capsule(cr, {660, 760}, {700, 760}, 9, 9);
            },
            plain());
        t.insert(t.end(), {"cane", "walking stick"});
    } else if (kind == 1) {
        part(
            L,
            [](cairo_t* cr) {
                ellipse(cr, {748, 398}, 12, 18);
            },
            plain());
        t.insert(t.end(), {"hearing aid", "aid"});
    } else {
        part(
            L,
            [](cairo_t* cr) {
                capsule(cr, {420, 760}, {400, 1060}, 9, 9);
            },
            plain());
        part(
            L,
            [](cairo_t* cr) {
                capsule(cr, {410, 640}, {420, 760}, 10, 10);
            },
            plain());
        t.insert(t.end(), {"crutch", "aid"});
    }
}

void body_mod(const Piece& p, LayerSet& L, Tags& t) {
    (void)p;
    // Covers both legs: a fish tail.
    part(
        L,
        [](cairo_t* cr) {
            smooth_closed(cr, {{496, 730},
                               {624, 730},
                               {630, 900},
                               {590, 1010},
                               {680, 1070},
                               {560, 1050},
                               {440, 1070},
                               {530, 1010},
                               {490, 900}});
        },
        plain());
    t.insert(t.end(), {"mermaid", "tail", "legs"});
}

}  // namespace artgen::draw
