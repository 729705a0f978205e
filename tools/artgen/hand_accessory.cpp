#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

void hand_accessory(const Piece& p, LayerSet& L, Tags& t) {
    const int s = p.side;
    const int n = p.number;
    {
        const Pt w = wrist(s);
        if (n == 34 || n % 4 == 2) {
            // A paper cup held in the hand (the default character's).
            const Pt c{w.x + s * 4, w.y + 40};
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{c.x - 22, c.y - 34},
                                 {c.x + 22, c.y - 34},
                                 {c.x + 16, c.y + 30},
                                 {c.x - 16, c.y + 30}});
                },
                plain());
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{c.x - 20, c.y - 12},
                                 {c.x + 20, c.y - 12},
                                 {c.x + 18, c.y + 8},
                                 {c.x - 18, c.y + 8}});
                },
                flat("c2"));
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, c.x - 26, c.y - 44, 52, 12, 5); }, plain());
            t.insert(t.end(), {"cup", "coffee", "drink"});
        } else if (n % 4 == 0) {
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, {w.x + s * 6, w.y + 44}, 8, 8);
                },
                flat("c1", 3));
            t.insert(t.end(), {"ring"});
        } else if (n % 4 == 1) {
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, w.x - 30, w.y + 10, 60, 80, 6); }, plain());
            t.insert(t.end(), {"book", "held"});
        } else {
            part(
                L,
                [=](cairo_t* cr) {
                    capsule(cr, {w.x, w.y - 20}, {w.x + s * 10, w.y + 120}, 5, 5);
                },
                plain());
            part(
                L,
                [=](cairo_t* cr) {
                    star(cr, {w.x + s * 10, w.y + 128}, 22, 9, 5);
                },
                flat("c2"));
            t.insert(t.end(), {"wand", "star"});
        }
    }
}

}  // namespace artgen::draw
