/*
 * Draws earrings and shoulder pieces as cairo paths spread over named layers, with line work on
 * "lineart" and colour areas on "c1", "c2" and "c3". The two functions outside the unnamed
 * namespace pick a design by kind and a variant by pass modulo 4, size it with k1, and return the
 * name of the kind. They call helpers that paint at once, and helpers that return a PathFn to be
 * filled, outlined or used as a bound for other strokes. Later calls paint over earlier ones, so
 * roots, cord tops and lower tiers have to be drawn first. Shoulder shapes are written for one
 * side and mirrored by ShoulderFrame, while earrings multiply x offsets by s where a design has a
 * side.
 */
#include "tools/artgen/trinket_kinds.hpp"

#include <cmath>

#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

namespace {

// A small ring through the lobe at c that a pendant hangs from.
void lobe_link(LayerSet& L, Pt c) {
    // The ring is centred 4 below c with a half height of 5, so it spans c.y - 1 to c.y + 9.
    // Callers rely on this: bars start at c.y + 8 and pendants without a bar at c.y + 10, so they
    // meet the ring's lower edge.
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            ellipse(cr, {c.x, c.y + 4}, 4, 5);
        },
        2.5);
}

// A pendant shape hanging below the lobe ring, outlined and glinting.
void pendant(LayerSet& L, const PathFn& shape, Pt glint) {
    // Both shape and glint are in layer coordinates, not relative to the lobe, so a caller that
    // moves the shape must move the glint with it. The glint goes on after the shape and on a
    // layer of its own.
    part(L, shape, {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 2.5});
    fill_on(
        L, "c3", [=](cairo_t* cr) { ellipse(cr, glint, 2.2, 3, -0.5); }, FILL);
}

// Strands of chain from the lobe, each ending in a bead.
void chain_dangle(LayerSet& L, Pt c, double len, int strands) {
    for (int i = 0; i < strands; ++i) {
        // Centres the strands on c at 7 units apart: three strands give -7, 0 and 7, and a single
        // strand gives 0.
        const double spread = (i - (strands - 1) / 2.0) * 7;
        // Outer strands end higher, so the beads form a shallow V. A strand 7 units off centre
        // stops 5.6 units short of the middle one.
        const Pt end{c.x + spread, c.y + len - std::abs(spread) * 0.8};
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                // One link per 7 units of len, rounded down, so a len of 30 gives 4 links. They
                // sit at the middles of equal steps, here 0.125, 0.375, 0.625 and 0.875 of the
                // way, and the negated angle from the vertical leans their long axis along the
                // strand. A len below 7 draws no links and so never divides by zero.
                const int links = static_cast<int>(len / 7);
                for (int j = 0; j < links; ++j)
                    ellipse(cr, lerp(c, end, (j + 0.5) / links), 2, 3.2,
                            std::atan2(end.x - c.x, end.y - c.y) * -1);
            },
            1.8);
        // The bead's centre lies 4 below the strand's end with a radius of 4.5, so it overlaps the
        // end and leaves no gap.
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, {end.x, end.y + 4}, 4.5, 4.5);
            },
            flat("c2", 2));
    }
}

// Rings clipped along the outer rim of the ear above the lobe.
void ear_cuffs(LayerSet& L, Pt c, int s, int cuffs, double k1) {
    // Offsets from the lobe up the rim, with x running toward side s. The table holds three
    // places, so cuffs must not exceed 3; earring passes 1 + v % 3, which stays within that.
    static const Pt RIM[] = {{8, -24}, {10, -42}, {6, -60}};
    for (int i = 0; i < cuffs; ++i) {
        const Pt q{c.x + s * RIM[i].x, c.y + RIM[i].y};
        part(L,
             [=](cairo_t* cr) {
                 // Both ends are offset by s, so the cuff reaches 6 units to the inner side and 2
                 // + 2 * k1 to the outer side on either ear, with a slight upward tilt outward.
                 capsule(cr, {q.x - s * 6, q.y + 1}, {q.x + s * (2 + 2 * k1), q.y - 1}, 4.5, 4.5);
             },
             {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 2.5});
    }
    // A round stud on the lobe itself goes with the cuffs, whatever their number.
    part(
        L,
        [=](cairo_t* cr) {
            ellipse(cr, {c.x - s * 3, c.y}, 6, 6);
        },
        flat("c2", 2.5));
}

// A feather hanging from the lobe, its vane barbed along the shaft.
void ear_feather(LayerSet& L, Pt c, int s, double len) {
    // The shaft starts where a hang bar would, 8 below the lobe point, and its tip leans 6 units
    // toward side s.
    const Pt top{c.x, c.y + 8}, tip{c.x + s * 6, c.y + 8 + len};
    // Kept as a PathFn because it is used twice: once as the painted shape and once as the bound
    // for the barbs. The side points sit at 0.4 and 0.45 of the shaft, so the two edges are not
    // exact mirror images.
    const PathFn vane = [=](cairo_t* cr) {
        smooth_closed(cr,
                      {top, lerp(top, tip, 0.4) + Pt{-9, 0}, tip, lerp(top, tip, 0.45) + Pt{9, 0}});
    };
    lobe_link(L, c);
    part(L, vane, plain());
    stroke_within(
        L, "lineart", vane,
        [=](cairo_t* cr) {
            move_to(cr, top);
            line_to(cr, tip);
            // Five pairs of barbs leave the shaft at 1/6 to 5/6 of its length, skipping both ends.
            // They reach 10 units sideways, past the 9 units of the vane's side points, and so
            // count on the vane bound to end at its edge.
            for (int i = 1; i < 6; ++i) {
                const Pt q = lerp(top, tip, i / 6.0);
                move_to(cr, q);
                line_to(cr, q + Pt{-10, 6});
                move_to(cr, q);
                line_to(cr, q + Pt{10, 6});
            }
        },
        1.5, LINE, 0.75);
}

// A crescent moon hanging from the lobe, horns to one side.
PathFn crescent(Pt o, double r, int s) {
    return [=](cairo_t* cr) {
        // The outline is built when the path is drawn, from o, r and s copied into the lambda, so
        // the returned PathFn stays valid after crescent returns.
        std::vector<Pt> pts;
        for (int i = 0; i <= 16; ++i) {
            // The angle runs from 90 to 270 degrees, where the cosine is zero or negative, so the
            // curved back faces away from side s and the horns point toward it.
            const double a = M_PI / 2 + M_PI * i / 16;
            pts.push_back({o.x + s * r * std::cos(a), o.y + r * std::sin(a)});
        }
        // The inner edge is walked backward so the polygon closes without crossing itself. Its x
        // is squeezed to 0.35 while its y is unchanged, so both edges meet at the horn tips and
        // the body is 0.65 * r thick at the middle.
        for (int i = 16; i >= 0; --i) {
            const double a = M_PI / 2 + M_PI * i / 16;
            pts.push_back({o.x + s * r * 0.35 * std::cos(a), o.y + r * std::sin(a)});
        }
        polygon(cr, pts);
    };
}

// A cross of even arms hanging from the lobe.
PathFn cross(Pt c, double arm, double w) {
    return [=](cairo_t* cr) {
        // w is half the thickness of an arm. The lengths from the centre differ: arm upward, 0.8 *
        // arm to the sides and 1.4 * arm downward, so with arm 13 the cross reaches 13 up, 10.4
        // sideways and 18.2 down. The upper end lies at c.y - arm, which callers use to place the
        // centre below a hanging point.
        polygon(cr, {{c.x - w, c.y - arm},
                     {c.x + w, c.y - arm},
                     {c.x + w, c.y - w},
                     {c.x + arm * 0.8, c.y - w},
                     {c.x + arm * 0.8, c.y + w},
                     {c.x + w, c.y + w},
                     {c.x + w, c.y + arm * 1.4},
                     {c.x - w, c.y + arm * 1.4},
                     {c.x - w, c.y + w},
                     {c.x - arm * 0.8, c.y + w},
                     {c.x - arm * 0.8, c.y - w},
                     {c.x - w, c.y - w}});
    };
}

// A point of a shoulder piece: dx runs outward from the shoulder, dy down.
struct ShoulderFrame {
    // The shoulder point in layer coordinates, which the frame maps (0, 0) to.
    Pt a;
    // The side, 1 or -1. It multiplies x alone, so -1 mirrors a shape without changing its size;
    // any other value would also stretch it.
    int s;
    Pt operator()(double dx, double dy) const { return {a.x + s * dx, a.y + dy}; }
    Pt operator()(Pt d) const { return (*this)(d.x, d.y); }
    PathFn closed(const std::vector<Pt>& d, Pt shift = {}) const {
        std::vector<Pt> pts;
        // The shift is added before the mapping, so its x also runs outward and is mirrored with
        // the shape. The mapped points are then copied into the lambda, so the caller's list need
        // not outlive this call.
        for (const Pt& q : d) pts.push_back((*this)(q.x + shift.x, q.y + shift.y));
        return [pts](cairo_t* cr) { smooth_closed(cr, pts); };
    }
};

// Plate over the shoulder cap (dx, dy), its lower edge rising toward the neck.
const std::vector<Pt> PLATE = {{-30, -22}, {0, -42}, {36, -36}, {60, -10},
                               {66, 26},   {50, 34}, {20, 22},  {-14, 8}};

// Steps a plate point in toward the plate's middle, onto its rim band.
Pt on_rim(Pt q, double by) {
    // Moves q by the given distance along the line to (22, 0). For (60, -10) and 4.5 the line is
    // about 39.3 long, so the result is about (55.6, -8.9). q must not be the middle itself, since
    // the distance to it is the divisor.
    const Pt mid{22, 0}, d = mid - q;
    return q + d * (by / std::hypot(d.x, d.y));
}

// A metal plate with a trim band round its rim and rivets on it; lames below on some.
void shoulder_plate(LayerSet& L, const ShoulderFrame& F, int lames, double grow) {
    std::vector<Pt> plate;
    for (const Pt& q : PLATE) plate.push_back(q * grow);
    // Lames are painted from the lowest up, so a higher one overlaps the one below it and the main
    // plate overlaps them all. With 3 lames the shifts are (12, 39), (8, 26) and (4, 13).
    for (int i = lames; i >= 1; --i) part(L, F.closed(plate, {4.0 * i, 13.0 * i}), plain());
    const PathFn main = F.closed(plate);
    part(L, main, plain());
    cairo_t* cr = L.layer("c2");
    // The clip and the line width set below would otherwise stay on the shared "c2" context and
    // affect later drawing there.
    cairo_save(cr);
    cairo_new_path(cr);
    main(cr);
    cairo_clip(cr);
    // cairo_clip uses up the current path, so the outline has to be laid down a second time before
    // it can be stroked.
    cairo_new_path(cr);
    main(cr);
    grey(cr, FILL);
    // A stroke is centred on its path and the clip removes the outer half, so 15 leaves a trim
    // band 7.5 wide inside the plate's edge.
    cairo_set_line_width(cr, 15);
    cairo_stroke(cr);
    cairo_restore(cr);
    part(
        L,
        [=](cairo_t* c) {
            // Rivets go on five of the eight outline points. Their centres are moved 4.5 inward,
            // which puts them on the 7.5 wide trim band. The indices depend on the order of points
            // in PLATE.
            for (int i : {1, 2, 3, 4, 6}) {
                ellipse(c, F(on_rim(plate[i], 4.5)), 3.6, 3.6);
            }
        },
        flat("c3", 2));
}

// Spikes standing out of the top of a plate; the plate hides their roots.
void shoulder_spikes(LayerSet& L, const ShoulderFrame& F, int count, double len) {
    for (int j = 0; j < count; ++j) {
        // Roots are spread from 0.15 to 0.85 of the straight line between two outline points, so 3
        // spikes stand at 0.15, 0.5 and 0.85. That line runs below the corner PLATE[2], which
        // keeps the roots under the plate. A single spike takes the middle, which also avoids
        // dividing by zero.
        const Pt b = lerp(PLATE[1], PLATE[3], count > 1 ? 0.15 + 0.7 * j / (count - 1) : 0.5);
        // Spikes point away from (22, 0), the same middle that on_rim uses, so they fan out. n is
        // that direction at unit length and tg is at right angles to it, giving a base 20 wide and
        // a tip len beyond the root. This is all in frame units, and F mirrors the finished
        // corners.
        const Pt d = b - Pt{22, 0};
        const Pt n = d * (1 / std::hypot(d.x, d.y)), tg{-n.y, n.x};
        part(L,
             [=](cairo_t* cr) {
                 polygon(cr, {F(b + tg * 10), F(b + n * len), F(b - tg * 10)});
             },
             {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 3});
    }
}

// A stiff board on the shoulder top with a fringe of cords from its outer end.
void epaulette(LayerSet& L, const ShoulderFrame& F, int cords, double len) {
    for (int i = 0; i < cords; ++i) {
        // Spreads the cords evenly from 12 to 60 units out, so 5 cords stand 12 apart. There must
        // be at least 2 cords, because cords - 1 is the divisor; shoulder_piece passes 5 to 9.
        const double dx = 12 + 48.0 * i / (cords - 1);
        part(L,
             [=](cairo_t* cr) {
                 // Cords with an even index get 0.85 of the length and odd ones the full length,
                 // which makes the fringe uneven. They start at -14, under the board.
                 capsule(cr, F(dx, -14), F(dx + 3, -2 + len * (0.85 + 0.15 * (i % 2))), 3.2, 3.2);
             },
             {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 2});
    }
    // The board comes after the cords so that it covers their upper ends.
    part(L, F.closed({{-26, -30}, {20, -38}, {56, -30}, {66, -14}, {54, -2}, {-20, -14}}), plain());
    stroke_on(
        L, "c2",
        [=](cairo_t* cr) {
            smooth_open(cr, {F(-16, -22), F(20, -27), F(52, -18)});
        },
        5, FILL);
    part(
        L, [=](cairo_t* cr) { ellipse(cr, F(-12, -22), 6, 6); }, flat("c3", 2.5));
}

// A puffed sleeve head gathered at its seam, with a band round its lower edge.
void shoulder_puff(LayerSet& L, const ShoulderFrame& F, double grow, int gathers) {
    // Scales offsets about the shoulder point before mapping them, so the sleeve, gathers and band
    // grow together and stay attached to the same anchor.
    auto G = [=](double dx, double dy) { return F(dx * grow, dy * grow); };
    part(
        L,
        [=](cairo_t* cr) {
            smooth_closed(cr, {G(-24, -30), G(16, -46), G(56, -30), G(70, 4), G(62, 38), G(24, 44),
                               G(-8, 32), G(-22, 4)});
        },
        plain());
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 0; i < gathers; ++i) {
                // Takes the middle of equal shares, so 3 gathers sit at 1/6, 1/2 and 5/6 and none
                // falls on the outline's ends.
                const double t = (i + 0.5) / gathers;
                // Gathers fan out from the seam and fade into the puff.
                const Pt top = G(-12 + 40 * t, -28 - 8 * std::sin(t * M_PI));
                const Pt end = G(-2 + 54 * t, -6 + 4 * t);
                cairo_new_sub_path(cr);
                move_to(cr, top);
                // These offsets are added after F has mirrored the points, so they need F.s
                // themselves; without it the folds would bend the wrong way on one side.
                curve_to(cr, top + Pt{F.s * 4.0, 8}, end + Pt{-F.s * 2.0, -8}, end);
            }
        },
        2.2, LINE, 0.75);
    part(
        L, [=](cairo_t* cr) { capsule(cr, G(-6, 34), G(60, 30), 7, 7); }, flat("c2", 3));
}

// A bow tied on the shoulder, with ribbon ends on some.
void shoulder_bow(LayerSet& L, Pt a, double k1, bool tails) {
    // Tails come first so that the loops and the knot cover the place where they start. The bow is
    // the same on both sides of a, which is why it takes a point and no frame.
    if (tails)
        for (int q : {-1, 1})
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {a, a + Pt{q * 20.0, 44 + 8 * k1}, a + Pt{q * 6.0, 50 + 8 * k1}});
                },
                plain());
    for (int q : {-1, 1})
        part(
            L,
            [=](cairo_t* cr) {
                // Each loop is a triangle with its tip under the knot. k1 changes the height
                // alone: the half height at the outer edge is 22 for k1 = 0 and 32 for k1 = 1,
                // while the width stays 30.
                polygon(cr, {a, a + Pt{q * 30.0, -22 - 10 * k1}, a + Pt{q * 30.0, 22 + 10 * k1}});
            },
            plain());
    part(
        L, [=](cairo_t* cr) { ellipse(cr, a, 9, 9); }, flat("c2"));
}

// A fluffy fur tuft over the shoulder, the end of a stole hanging in front on some.
void fur_tuft(LayerSet& L, const ShoulderFrame& F, double k1, bool tail) {
    // An ellipse whose edge is a row of round tufts, each bulging out between two points of it.
    auto fluff = [=](Pt c, double rx, double ry, int bumps) {
        return [=](cairo_t* cr) {
            auto edge = [&](int i) {
                // The frame mirrors x, which would reverse the direction round the ellipse.
                // Multiplying the angle by F.s reverses it back, so the points run clockwise on
                // both sides and the arcs below bulge outward on both.
                const double a = F.s * i * 2 * M_PI / bumps;
                return F(c.x + rx * std::cos(a), c.y + ry * std::sin(a));
            };
            // Starts a fresh subpath, since cairo_arc would otherwise draw a line from the last
            // current point to the start of the first arc.
            cairo_new_sub_path(cr);
            for (int i = 0; i < bumps; ++i) {
                const Pt p0 = edge(i), p1 = edge(i + 1), m = lerp(p0, p1, 0.5);
                // Each tuft is a half circle on the chord from p0 to p1, starting at p0 and ending
                // at p1, where the next one starts. The outline is therefore continuous, and
                // edge(bumps) falls back on edge(0) to close it.
                const double from = std::atan2(p0.y - m.y, p0.x - m.x);
                cairo_arc(cr, m.x, m.y, std::hypot(p1.x - p0.x, p1.y - p0.y) / 2, from,
                          from + M_PI);
            }
            cairo_close_path(cr);
        };
    };
    // The stole end goes on before the main tuft, which then covers its upper part. Its lower tip
    // takes a second colour from an ellipse wider than the end, with the end's own path as the
    // bound.
    if (tail) {
        const PathFn end = fluff({34, 40}, 18, 44, 8);
        part(L, end, plain());
        fill_within(
            L, "c2", end, [=](cairo_t* cr) { ellipse(cr, F(34, 82), 24, 20); }, FILL);
    }
    part(L, fluff({16, -6}, 48 + 8 * k1, 34, 11), plain());
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 0; i < 4; ++i) {
                // Four short hairs zigzag across the tuft, at y -12 and -3 by turns. The curve
                // offsets are added after mapping, so they carry F.s to lean outward on either
                // side.
                const Pt q = F(-8 + 16.0 * i, -12 + 9.0 * (i % 2));
                cairo_new_sub_path(cr);
                move_to(cr, q);
                curve_to(cr, q + Pt{F.s * 4.0, 5}, q + Pt{F.s * 9.0, 7}, q + Pt{F.s * 12.0, 5});
            }
        },
        2, LINE, 0.6);
}

// A thin bar hanging from the lobe ring, for pendants worn low.
Pt hang_bar(LayerSet& L, Pt c, double len) {
    // Draws the lobe ring too, so a caller that uses a bar must not call lobe_link as well.
    lobe_link(L, c);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            move_to(cr, {c.x, c.y + 8});
            line_to(cr, {c.x, c.y + 8 + len});
        },
        2.4);
    // The lower end of the bar, which callers take as the top of whatever hangs there. With len 22
    // it is c.y + 30, against c.y + 10 for pieces hung straight from the ring.
    return {c.x, c.y + 8 + len};
}

// A ring stroked in the first colour with an outline on both edges.
void ring(LayerSet& L, Pt o, double rx, double ry, double w) {
    // w is the width of the coloured band. The line below it is 4 wider, so it extends 2 units
    // past the band on the inner and the outer edge.
    stroke_on(
        L, "lineart", [=](cairo_t* cr) { ellipse(cr, o, rx, ry); }, w + 4);
    stroke_on(
        L, "c1", [=](cairo_t* cr) { ellipse(cr, o, rx, ry); }, w, FILL);
}

// A round pearl with its glint.
void pearl(LayerSet& L, Pt o, double r) {
    part(
        L, [=](cairo_t* cr) { ellipse(cr, o, r, r); }, flat("c1", 2.4));
    // The glint scales with r and sits up and to the left on both ears, as it does not depend on a
    // side.
    fill_on(
        L, "c3", [=](cairo_t* cr) { ellipse(cr, o + Pt{-r * 0.35, -r * 0.35}, r * 0.28, r * 0.28); },
        FILL);
}

// Five round petals round a centre.
PathFn blossom(Pt c, double r, int petals) {
    return [=](cairo_t* cr) {
        for (int i = 0; i < petals; ++i) {
            // The first petal points straight up and the rest follow at equal angles. A petal is
            // centred at 0.55 * r and is 0.45 * r long from its centre, so the flower reaches out
            // to r. The count comes from petals, which callers set to 5 or 7.
            const double a = i * 2 * M_PI / petals - M_PI / 2;
            ellipse(cr, {c.x + r * 0.55 * std::cos(a), c.y + r * 0.55 * std::sin(a)}, r * 0.45,
                    r * 0.32, a);
        }
    };
}

}  // namespace

// Draws one earring with its lobe point at c and returns a name from a static table, which the
// caller must not free. kind indexes that table at the end, so it must be from 0 to
// EARRING_KIND_COUNT - 1, and the order of names must match the case numbers. When adding a kind,
// give it its own case, since default draws the chandelier.
const char* earring(LayerSet& L, Pt c, int s, int kind, int pass, double k1) {
    static const char* const names[EARRING_KIND_COUNT] = {
        "stud", "hoop",  "drop", "chain",  "tassel", "cuff",   "feather",
        "crescent", "cross", "star", "pearl", "huggie", "gauge", "chandelier"};
    // Cycles through four variants per kind: pass 6 gives v = 2, the same as pass 2.
    const int v = pass % 4;
    switch (kind) {
        case 0: {  // a gem set in a rim: round, square, heart or flower
            const double r = 11 + 2 * k1;
            const Pt g{c.x - s * 3, c.y};
            part(L,
                 [=](cairo_t* cr) {
                     if (v == 1)
                         polygon(cr, {g + Pt{0, -r * 1.2}, g + Pt{r * 1.2, 0}, g + Pt{0, r * 1.2},
                                      g + Pt{-r * 1.2, 0}});
                     else if (v == 2)
                         heart(cr, g, r);
                     else if (v == 3)
                         blossom(g, r * 1.5, 5)(cr);
                     else
                         ellipse(cr, g, r, r);
                 },
                 flat("c2", 2.5));
            part(
                L, [=](cairo_t* cr) { ellipse(cr, g, r * 0.45, r * 0.45); }, flat("c1", 2));
            fill_on(
                L, "c3", [=](cairo_t* cr) { ellipse(cr, g + Pt{-r * 0.2, -r * 0.2}, 2.2, 2.2); },
                FILL);
            break;
        }
        case 1: {  // a hoop: round, tall, with a bead, or two
            const double r = 16 + 4 * k1, w = 4;
            const double ry = v == 1 ? r * 1.5 : r * 1.05;
            // Places the centre so the top of the hoop is 3 above the lobe point whatever its
            // height, which makes it look threaded through the lobe.
            const Pt o{c.x, c.y + ry - 3};
            ring(L, o, r, ry, w);
            // The second hoop is narrower but hangs lower. With k1 = 0 the first spans c.y - 3 to
            // c.y + 30.6 and the second about c.y + 5.5 to c.y + 38.1.
            if (v == 3) ring(L, {o.x, o.y + 8}, r * 0.72, ry * 0.85 + 2, w * 0.8);
            if (v == 2) {
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, {o.x, o.y + ry}, 6, 6); }, flat("c2", 2.2));
            }
            break;
        }
        case 2: {  // a drop: teardrop, marquise on a bar, round on a long bar, triangle
            const double len = 24 + 10 * k1;
            // hang_bar both draws and returns the new top, with bars 22 long for v = 1 and 30 for
            // v = 2. The other two variants hang from the ring, which the next line draws for
            // them.
            const Pt top = v == 1 || v == 2 ? hang_bar(L, c, 14 + 8 * v) : Pt{c.x, c.y + 10};
            if (v == 0 || v == 3) lobe_link(L, c);
            pendant(L,
                    [=](cairo_t* cr) {
                        if (v == 1)
                            polygon(cr, {top, {top.x + 8, top.y + len * 0.5}, {top.x, top.y + len},
                                         {top.x - 8, top.y + len * 0.5}});
                        else if (v == 2)
                            ellipse(cr, {top.x, top.y + 10}, 10, 10);
                        else if (v == 3)
                            polygon(cr, {top, {top.x + 13, top.y + len}, {top.x - 13, top.y + len}});
                        else
                            smooth_closed(cr, {top,
                                               {top.x + 10, top.y + len * 0.7},
                                               {top.x, top.y + len},
                                               {top.x - 10, top.y + len * 0.7}});
                    },
                    {top.x - 3, top.y + (v == 2 ? 7 : len * 0.6)});
            break;
        }
        case 3:  // strands of chain ending in beads
            // Variants add strands and length together: with k1 = 0, v = 0 is one strand of 30 and
            // v = 3 is four with a longest of 54. The stud drawn next covers the point where they
            // start.
            chain_dangle(L, c, 30 + 24 * k1 + 8 * v, 1 + v);
            part(
                L, [=](cairo_t* cr) { ellipse(cr, {c.x, c.y + 2}, 5, 5); }, flat("c2", 2));
            break;
        case 4: {  // a tassel under a cap: slim, broad, beaded, or two
            const double len = (v == 1 ? 22 : 30) + 12 * k1, wide = v == 1 ? 14 : 9;
            lobe_link(L, c);
            const int count = v == 3 ? 2 : 1;
            for (int j = 0; j < count; ++j) {
                const double dx = count > 1 ? (j ? 8 : -8) : 0;
                // The beaded variant starts 10 lower to make room for the bead centred at c.y +
                // 13.
                const Pt top{c.x + dx, c.y + (v == 2 ? 26 : 16)};
                const PathFn fringe = [=](cairo_t* cr) {
                    polygon(cr, {{top.x - 4, top.y},
                                 {top.x + 4, top.y},
                                 {top.x + wide, top.y + len},
                                 {top.x - wide, top.y + len}});
                };
                part(L, fringe, plain());
                stroke_within(
                    L, "lineart", fringe,
                    [=](cairo_t* cr) {
                        for (int i = -2; i <= 2; ++i) {
                            move_to(cr, {top.x + i * 1.2, top.y});
                            // Five threads fan out from near the cap to 0.8 of the hem's half
                            // width, so for wide = 9 they end at -7.2, -3.6, 0, 3.6 and 7.2.
                            line_to(cr, {top.x + i * wide * 0.4, top.y + len});
                        }
                    },
                    1.4);
                part(
                    L,
                    [=](cairo_t* cr) {
                        capsule(cr, {top.x, top.y - 6}, {top.x, top.y + 2}, 5, 6);
                    },
                    flat("c2", 2.2));
            }
            if (v == 2)
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, {c.x, c.y + 13}, 6, 6); }, flat("c3", 2.2));
            break;
        }
        case 5:  // rings clipped up the rim of the ear
            // Gives 1, 2, 3 and again 1 cuff; the last variant makes up for its single cuff with a
            // chain from the lobe.
            ear_cuffs(L, c, s, 1 + v % 3, k1);
            if (v == 3) chain_dangle(L, c, 26, 1);
            break;
        case 6: {  // feathers hanging from the lobe
            const int count = v == 1 ? 2 : v == 3 ? 3 : 1;
            // Counts down so that feather 0, the longest, is painted last and lies on top. With
            // three feathers and k1 = 0 the lengths are 34, 28 and 22 at spreads of -9, 0 and 9.
            for (int j = count; j-- > 0;) {
                const double spread = (j - (count - 1) / 2.0) * 9;
                ear_feather(L, {c.x + spread, c.y + (v == 2 ? 10 : 0)}, s, 34 + 16 * k1 - 6 * j);
            }
            if (v == 2)
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, {c.x, c.y + 12}, 5.5, 5.5); },
                    flat("c2", 2.2));
            break;
        }
        case 7: {  // a crescent moon: facing, with a star, low on a bar, horns up
            const double r = 14 + 3 * k1;
            const Pt top = v == 2 ? hang_bar(L, c, 22) : Pt{c.x, c.y + 10};
            if (v != 2) lobe_link(L, c);
            if (v == 3) {
                const Pt o{top.x, top.y + r * 0.6};
                pendant(L,
                        [=](cairo_t* cr) {
                            std::vector<Pt> pts;
                            for (int i = 0; i <= 16; ++i) {
                                // Angles from 0 to 180 degrees trace the lower half of the circle,
                                // since y runs down, so the horns point up. As in crescent, the
                                // inner edge is walked back with one axis squeezed to 0.35.
                                const double a = M_PI * i / 16;
                                pts.push_back({o.x + r * std::cos(a), o.y + r * std::sin(a)});
                            }
                            for (int i = 16; i >= 0; --i) {
                                const double a = M_PI * i / 16;
                                pts.push_back({o.x + r * std::cos(a), o.y + r * 0.35 * std::sin(a)});
                            }
                            polygon(cr, pts);
                        },
                        {o.x, o.y + r * 0.7});
            } else {
                // The glint is 0.7 * r toward the curved back, between the inner edge at 0.35 * r
                // and the outer edge at r, so it lands on the moon's body on both sides.
                pendant(L, crescent({top.x, top.y + r}, r, s), {top.x - s * r * 0.7, top.y + r});
            }
            if (v == 1)
                part(
                    L,
                    [=](cairo_t* cr) {
                        star(cr, {top.x + s * r * 0.35, top.y + r}, r * 0.45, r * 0.2, 5);
                    },
                    flat("c3", 2));
            break;
        }
        case 8: {  // a cross: plain, under a ring, low on a bar, gem-set
            const double arm = (v == 3 ? 10 : 13) + 3 * k1;
            Pt top{c.x, c.y + 10};
            if (v == 2) {
                top = hang_bar(L, c, 20);
            } else {
                lobe_link(L, c);
            }
            if (v == 1) {
                ring(L, {c.x, c.y + 16}, 6, 6, 2.5);
                // The extra ring spans c.y + 10 to c.y + 22, so the cross moves down to start at
                // c.y + 24.
                top.y += 14;
            }
            const Pt o{top.x, top.y + arm};
            pendant(L, cross(o, arm, 3.6), {o.x, o.y});
            if (v == 3)
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, o, 4.5, 4.5); }, flat("c3", 2));
            break;
        }
        case 9: {  // a star, its points by turn, some hung low
            const double r = 14 + 4 * k1;
            // Odd variants hang on a bar and even ones from the ring, while the points go from 4
            // to 7 with v. The centre is placed r below top so that the upper point meets it.
            const Pt top = v % 2 ? hang_bar(L, c, 18) : Pt{c.x, c.y + 10};
            if (v % 2 == 0) lobe_link(L, c);
            const Pt o{top.x, top.y + r};
            const int points = 4 + v;
            pendant(L, [=](cairo_t* cr) { star(cr, o, r, r * 0.42, points); }, {o.x - 2, o.y - 2});
            break;
        }
        case 10: {  // pearls: one under a stud, two stacked, one in a cap, three in a row
            const double r = 8 + 2 * k1;
            if (v == 0) {
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, c, 5, 5); }, flat("c2", 2));
                pearl(L, {c.x, c.y + 8 + r}, r);
            } else if (v == 1) {
                pearl(L, c, r * 0.75);
                // Leaves a gap of 2 between the pearls. With r = 8 the upper one ends at c.y + 6
                // and the lower one starts at c.y + 8.
                pearl(L, {c.x, c.y + r * 0.75 + r + 2}, r);
            } else if (v == 2) {
                const Pt top = hang_bar(L, c, 12);
                // The radius is larger than the distance to the centre, so the pearl rises 0.2 * r
                // above the end of the bar. The cap drawn next covers that join.
                pearl(L, {top.x, top.y + r}, r * 1.2);
                part(
                    L,
                    [=](cairo_t* cr) {
                        smooth_closed(cr, {{top.x - r * 0.8, top.y + 2},
                                           {top.x, top.y - 3},
                                           {top.x + r * 0.8, top.y + 2},
                                           {top.x, top.y + 5}});
                    },
                    flat("c2", 2));
            } else {
                const Pt end = hang_bar(L, c, 10);
                // The spacing of 1.6 * r is twice the radius of 0.8 * r, so the pearls just touch.
                // With r = 8 their centres are 6.4, 19.2 and 32 below the bar.
                for (int j = 0; j < 3; ++j) pearl(L, {end.x, end.y + r * 0.8 + j * r * 1.6}, r * 0.8);
            }
            break;
        }
        case 11: {  // a thick little ring hugging the lobe
            const double r = 9 + 2 * k1;
            const Pt o{c.x, c.y + r - 2};
            ring(L, o, r, r, 6.5);
            if (v == 1)
                part(
                    L,
                    [=](cairo_t* cr) {
                        for (int i = 0; i < 5; ++i) {
                            // Five stones run along the lower part of the ring from 27 to 153
                            // degrees, with the middle one at 90, the lowest point. The sides near
                            // the lobe stay bare.
                            const double a = M_PI * (0.15 + 0.7 * i / 4);
                            ellipse(cr, {o.x + r * std::cos(a), o.y + r * std::sin(a)}, 2.4, 2.4);
                        }
                    },
                    flat("c3", 1.4));
            if (v == 2) ring(L, {c.x + s * 4, c.y - 12 + r}, r * 0.8, r * 0.8, 5);
            if (v == 3)
                part(
                    L, [=](cairo_t* cr) { heart(cr, {o.x, o.y + r + 8}, 7); }, flat("c2", 2.2));
            break;
        }
        case 12: {  // a gauge through the lobe: a tunnel, a plug, a heart plug, a tunnel and ring
            const double r = 11 + 3 * k1;
            const Pt o{c.x - s * 2, c.y + 2};
            if (v == 0 || v == 3) {
                // The two ellipses belong to one path, and the even-odd rule leaves the inner one
                // as a hole. Without that rule the inner ellipse could be filled too, depending on
                // its direction.
                part(L,
                     [=](cairo_t* cr) {
                         ellipse(cr, o, r, r * 1.1);
                         ellipse(cr, o, r * 0.55, r * 0.6);
                     },
                     {.fill_layer = "c1", .fill = FILL, .shade_layer = "", .line_w = 2.5,
                      .even_odd = true});
                if (v == 3) ring(L, {o.x, o.y + r * 1.1 + 9}, 7, 8, 2.6);
            } else {
                part(L,
                     [=](cairo_t* cr) {
                         if (v == 2)
                             heart(cr, o, r);
                         else
                             ellipse(cr, o, r, r * 1.1);
                     },
                     flat("c1", 2.5));
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, o, r * 0.45, r * 0.45); }, flat("c2", 2));
            }
            break;
        }
        default: {  // a chandelier: a gem over an arched bar with drops of many lengths
            const int drops = 3 + v;
            // The half width grows with the number of drops so they keep apart: with k1 = 0, 3
            // drops give 23 and 6 drops give 32.
            const double w = 14 + 3 * drops + 4 * k1;
            part(
                L, [=](cairo_t* cr) { ellipse(cr, {c.x, c.y + 2}, 5, 5); }, flat("c2", 2));
            const Pt bar{c.x, c.y + 16};
            for (int j = 0; j < drops; ++j) {
                const double f = drops > 1 ? double(j) / (drops - 1) : 0.5;
                // Drop tops follow a sine arch that dips 10 at the middle. The bar below is a
                // curve whose control points lie 14 down, so its middle dips 10.5 and the drops
                // appear to hang from it. Changing one of these depths means changing the other.
                const Pt top{bar.x - w + 2 * w * f, bar.y + 10 * std::sin(f * M_PI)};
                // Drops are longest in the middle, with 4 more for odd ones. Three drops give 12,
                // 34 and 12.
                const double len = 12 + 18 * std::sin(f * M_PI) + 4 * (j % 2);
                stroke_on(
                    L, "lineart",
                    [=](cairo_t* cr) {
                        move_to(cr, top);
                        line_to(cr, top + Pt{0, len});
                    },
                    2);
                pendant(L,
                        [=](cairo_t* cr) {
                            smooth_closed(cr, {top + Pt{0, len - 2}, top + Pt{5, len + 7},
                                               top + Pt{0, len + 14}, top + Pt{-5, len + 7}});
                        },
                        top + Pt{-1.5, len + 5});
            }
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    move_to(cr, {c.x, c.y + 6});
                    line_to(cr, {c.x, c.y + 12});
                    move_to(cr, {bar.x - w, bar.y});
                    curve_to(cr, {bar.x - w * 0.6, bar.y + 14}, {bar.x + w * 0.6, bar.y + 14},
                             {bar.x + w, bar.y});
                },
                3);
            break;
        }
    }
    return names[kind];
}

// Draws one shoulder piece at a for side s, which should be 1 or -1, and returns a name from a
// static table. The rules for kind and pass are those of earring, with SHOULDER_KIND_COUNT as the
// limit and the draped chains as default.
const char* shoulder_piece(LayerSet& L, Pt a, int s, int kind, int pass, double k1) {
    static const char* const names[SHOULDER_KIND_COUNT] = {
        "pauldron", "epaulette", "puff",  "bow",   "fur",  "spiked",
        "ruffle",   "strap",     "patch", "flower", "chain"};
    const ShoulderFrame F{a, s};
    const int v = pass % 4;
    switch (kind) {
        case 0:
            shoulder_plate(L, F, v, 0.9 + 0.2 * k1);
            break;
        case 1:
            // Variant 2 has 9 short cords, while the others have 5, 6 and 8, with much longer ones
            // in variant 3.
            if (v == 2) {
                epaulette(L, F, 9, 14 + 6 * k1);
            } else {
                epaulette(L, F, 5 + v, (v == 3 ? 52 : 26) + 16 * k1);
            }
            break;
        case 2:
            shoulder_puff(L, F, 0.9 + 0.2 * k1, 3 + v);
            // The two later variants add a lower tier of sleeve over the band's edge. It is mapped
            // with F and not with the scaled offsets of shoulder_puff, so its size does not follow
            // k1.
            if (v >= 2) {
                part(
                    L,
                    [=](cairo_t* cr) {
                        smooth_closed(cr, {F(-6, 34), F(28, 26), F(62, 32), F(60, 56), F(26, 62),
                                           F(-4, 54)});
                    },
                    plain());
            }
            break;
        case 3:
            if (v == 3) {
                shoulder_bow(L, F(-14, -8), k1 * 0.5, false);
                shoulder_bow(L, F(36, 28), k1 * 0.5, false);
            } else {
                // Variant 2 is one large bow set off the anchor: with k1 = 0 it passes 1.6, which
                // makes the loops 38 high from the middle instead of 22. Variant 1 has the ribbon
                // ends.
                shoulder_bow(L, v == 2 ? F(10, 6) : a, v == 2 ? 1.6 + k1 : k1, v == 1);
            }
            break;
        case 4:
            // The comparison counts as 0 or 1, so variant 2 widens the tuft by 4 units, while the
            // odd variants carry the stole end.
            fur_tuft(L, F, k1 + 0.5 * (v == 2), v % 2 == 1);
            break;
        case 5:
            // The spikes must come before the plate, which covers their roots.
            shoulder_spikes(L, F, 2 + v, 28 + 14 * k1);
            shoulder_plate(L, F, 0, 0.95 + 0.1 * k1);
            break;
        case 6: {  // frills layered down over the shoulder, scalloped at their hems
            const int frills = 2 + v % 3, scallops = 5 + (v == 3) * 2;
            // Paints from the lowest frill up, so a higher frill overlaps the one beneath. Each
            // step down is 18 lower and 6 wider.
            for (int j = frills; j-- > 0;) {
                const double y0 = -30 + 18.0 * j, out = 62 + 6 * j + 6 * k1;
                auto hem = [=](int i) {
                    const double f = double(i) / scallops;
                    // Runs from the outer end at i = 0 to 22 units on the neck side at i =
                    // scallops, rising 6 on the way. The same points serve the scallops and the
                    // fold lines, so the two stay lined up.
                    return F(out - (out + 22) * f, y0 + 22 - 6 * f);
                };
                const PathFn frill = [=](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    move_to(cr, F(-26, y0 - 8));
                    curve_to(cr, F(0, y0 - 24), F(out - 10, y0 - 20), F(out, y0 - 6));
                    line_to(cr, hem(0));
                    for (int i = 0; i < scallops; ++i) {
                        // Consecutive hem points are the ends of a half circle, so one scallop
                        // stops where the next begins and the hem has no breaks.
                        const Pt p0 = hem(i), p1 = hem(i + 1), m = lerp(p0, p1, 0.5);
                        const double r = std::hypot(p1.x - p0.x, p1.y - p0.y) / 2;
                        const double from = std::atan2(p0.y - m.y, p0.x - m.x);
                        // Each scallop bulges down, whichever way the hem runs.
                        if (s > 0)
                            cairo_arc(cr, m.x, m.y, r, from, from + M_PI);
                        else
                            cairo_arc_negative(cr, m.x, m.y, r, from, from - M_PI);
                    }
                    cairo_close_path(cr);
                };
                part(L, frill, plain());
                stroke_within(
                    L, "lineart", frill,
                    [=](cairo_t* cr) {
                        // Folds rise from the notches between scallops, so the two ends of the hem
                        // are left out.
                        for (int i = 1; i < scallops; ++i) {
                            const Pt q = hem(i);
                            move_to(cr, q + Pt{0, -18});
                            line_to(cr, q + Pt{0, -2});
                        }
                    },
                    2, LINE, 0.7);
            }
            break;
        }
        case 7: {  // a strap over the shoulder with a buckle
            const double w = 12 + 3 * v;
            const Pt top = F(-10, -44), bottom = F(-4 + 6 * v, 96);
            part(
                L, [=](cairo_t* cr) { capsule(cr, top, bottom, w, w); }, plain());
            // Just past the middle of the strap: top is at -44 and bottom at 96, so the buckle
            // sits at 33 below the shoulder point.
            const Pt b = lerp(top, bottom, 0.55);
            part(L,
                 [=](cairo_t* cr) {
                     if (v % 2)
                         ellipse(cr, b, w + 4, w * 0.8);
                     else
                         rounded_rect(cr, b.x - w - 4, b.y - w * 0.7, 2 * w + 8, w * 1.4, 3);
                 },
                 flat("c2", 3));
            part(
                L, [=](cairo_t* cr) { ellipse(cr, b, w * 0.45, w * 0.35); }, flat("c3", 2));
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    // Two or three holes follow at quarter steps from the buckle toward the lower
                    // end, at about 48.8, 64.5 and 80.3 down.
                    for (int i = 1; i <= 2 + v % 2; ++i) ellipse(cr, lerp(b, bottom, 0.25 * i), 2, 2);
                },
                2);
            break;
        }
        case 8: {  // a badge sewn on the top of the arm: round, shield, square, star
            const Pt c = F(14, 58);
            const double r = 22 + 4 * k1;
            const PathFn badge = [=](cairo_t* cr) {
                if (v == 1)
                    smooth_closed(cr, {c + Pt{-r, -r}, c + Pt{r, -r}, c + Pt{r * 0.9, r * 0.3},
                                       c + Pt{0, r * 1.2}, c + Pt{-r * 0.9, r * 0.3}});
                else if (v == 2)
                    rounded_rect(cr, c.x - r, c.y - r * 0.8, 2 * r, 1.6 * r, 4);
                else if (v == 3)
                    star(cr, c, r * 1.2, r * 0.6, 5);
                else
                    ellipse(cr, c, r, r);
            };
            part(L, badge, plain());
            // Stitches round the edge: the badge's outline drawn smaller, in dashes.
            stroke_within(
                L, "lineart", badge,
                [=](cairo_t* cr) {
                    static const double dash[] = {4, 4};
                    cairo_set_dash(cr, dash, 2, 0);
                    // Moving c to the origin, scaling, and moving back shrinks the outline about
                    // the badge's own centre. Scaling alone would also pull it toward the layer's
                    // origin. With r = 22 the round badge's stitches run at a radius of about
                    // 17.2.
                    cairo_translate(cr, c.x, c.y);
                    cairo_scale(cr, 0.78, 0.78);
                    cairo_translate(cr, -c.x, -c.y);
                    badge(cr);
                },
                1.8);
            part(
                L,
                [=](cairo_t* cr2) {
                    if (v == 3)
                        ellipse(cr2, c, r * 0.3, r * 0.3);
                    else
                        star(cr2, c, r * 0.55, r * 0.25, 5);
                },
                flat("c2", 2));
            break;
        }
        case 9: {  // a corsage of flowers on leaves
            const int flowers = v >= 2 ? 2 : 1, petals = 5 + (v % 2) * 2;
            // The two leaves share their first point and go down before the flowers, which cover
            // that point.
            for (int q : {-1, 1})
                part(
                    L,
                    [=](cairo_t* cr) {
                        smooth_closed(cr, {F(10, -6), F(10 + q * 26.0, 4 + q * 14.0),
                                           F(40 + q * 14.0, 22 + q * 4.0)});
                    },
                    flat("c2", 2.5));
            for (int j = 0; j < flowers; ++j) {
                // A pair of flowers sits at opposite corners with a radius of 24, while a single
                // one is centred near the shoulder top with 32.
                const Pt c = flowers > 1 ? F(j ? 36 : -6, j ? 10 : -22) : F(14, -8);
                const double r = (flowers > 1 ? 24 : 32) + 4 * k1;
                part(L, blossom(c, r, petals), {.line_w = 2.5, .outer_line = true});
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, c, r * 0.22, r * 0.22); }, flat("c3", 2));
            }
            break;
        }
        default: {  // chains draped between two studs across the shoulder
            const Pt p0 = F(-26, -24), p1 = F(56, 2);
            const int loops = 1 + v % 3;
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (int j = 0; j < loops; ++j) {
                        const double sag = 24 + 16 * j + 6 * k1 + (v == 3 ? 16 : 0);
                        const int links = 9 + 2 * j;
                        for (int i = 0; i < links; ++i) {
                            const double f = (i + 0.5) / links;
                            // 4 * f * (1 - f) is 0 at the studs and 1 halfway, so the chain hangs
                            // in a parabola whose lowest point is sag below the straight line. The
                            // link counts are odd, which puts one link exactly at that point. With
                            // k1 = 0 three loops sag 24, 40 and 56.
                            const Pt q = lerp(p0, p1, f) + Pt{0, sag * 4 * f * (1 - f)};
                            ellipse(cr, q, 3.6, 2.6, (i % 2) * 1.2);
                        }
                    }
                },
                2.2);
            // The studs are drawn last so they cover the ends of the chains.
            for (const Pt& q : {p0, p1})
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, q, 8, 8); }, flat("c2", 2.5));
            break;
        }
    }
    return names[kind];
}

}  // namespace artgen::draw
