// Neck accessories: ties, collars, chokers, scarves, necklaces and pendants, each kind its own
// construction, dealt out over the list so that neighbours differ; within a kind the number
// changes proportions and trim.
#include <cmath>
#include <functional>
#include <stdexcept>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/ornaments.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// The per-entry numbers handed to a drawer. k1 and k2 stretch lengths and widths by adding a
// scaled share to a base, so with k1 at 0 a necktie is 120 long and with k1 at 1 it is 180. v is a
// whole number starting at 0; drawers use it both as a size step and, through remainders and
// comparisons, as a switch for trim.
struct Look {
    double k1, k2;
    int v;     // the entry's turn within its kind
    int side;  // +1 or -1, for pieces off the middle
};

// Measurements below are offsets from this point with y growing downward, so C.y + 20 lies 20
// below the neckline. NECK and scarf() use absolute coordinates instead: changing NECKLINE moves
// ties, chains and pendants but leaves bands and scarves where they are.
constexpr Pt C = NECKLINE;  // where a collar meets the neck, under the chin
// Bands round the neck start under the chin, so only their lower part shows.
const LimbFrame NECK({560, 512}, {560, 600});

// A chain or string hanging in a curve from either side of the neck down to a low point.
PathFn hanging_curve(double drop, double half = 36, double top = C.y - 18) {
    // The returned closure copies its numbers, so it can be kept and run several times, as chain()
    // does to draw and then cut the same line.
    return [=](cairo_t* cr) {
        cairo_move_to(cr, C.x - half, top);
        // Both inner control points sit 1.3 drops down because a cubic reaches just three quarters
        // of the way to them. With drop 80 they lie 104 below top, and the curve bottoms out 78
        // below it.
        cairo_curve_to(cr, C.x - half + 4, top + drop * 1.3, C.x + half - 4, top + drop * 1.3,
                       C.x + half, top);
    };
}
// Lowest point of hanging_curve for the same drop and top: 0.75 * 1.3 = 0.975 of the drop, in the
// middle. The half width plays no part because the curve is symmetrical, but a curve drawn with
// another top needs that top passed here too, or the pendant comes away from its chain.
Pt low_point(double drop, double top = C.y - 18) {
    return {C.x, top + drop * 0.975};
}
// Strokes the default-top curve, so low_point(drop) finds its bottom. The plain form is one thin
// line; the beaded form is a thicker line with short pieces cut out of its core.
void chain(LayerSet& L, double drop, double half = 36, bool beaded = false) {
    if (beaded) {
        stroke_on(L, "lineart", hanging_curve(drop, half), 5.5);
        cairo_t* ln = L.layer("lineart");
        cairo_save(ln);
        // The current path is not part of what cairo_save keeps, so anything left on this context
        // has to be dropped before the curve is laid down again.
        cairo_new_path(ln);
        hanging_curve(drop, half)(ln);
        // The dash pattern is erased rather than drawn: 2 units are cut, then 5 are kept. The
        // compound literal lives until the end of the call, which is long enough since cairo
        // copies the dash values.
        cairo_set_dash(ln, (const double[]){2, 5}, 2, 0);
        // Narrower than the 5.5 stroke underneath, so a cut leaves about 1.25 of line along both
        // edges and the links stay joined.
        cairo_set_line_width(ln, 3);
        cairo_set_operator(ln, CAIRO_OPERATOR_CLEAR);
        cairo_stroke(ln);
        // Puts back the operator, dash and width. Without it, later drawing on the shared lineart
        // context would go on erasing in dashes.
        cairo_restore(ln);
    } else {
        stroke_on(L, "lineart", hanging_curve(drop, half), 3);
    }
}

// Beads along the hanging curve, count of them, radius r.
void beads(LayerSet& L, double drop, int count, double r, double half = 44,
           const std::string& layer = "c1", double from = 0.06) {
    // Places the beads at even steps of the curve parameter, not of distance, so spacing varies a
    // little along the curve. The path is one closure for the whole row, which part() then draws
    // as a single piece.
    const PathFn path = [=](cairo_t* cr) {
        for (int i = 0; i < count; ++i) {
            // Runs from `from` to 1 - from, keeping the end beads clear of the neck. With 9 beads
            // and from 0.06 the step is 0.88 / 8 = 0.11, giving 0.06, 0.17 and so on up to 0.94.
            // count must be at least 2, since a single bead would divide zero by zero.
            const double t = from + (1 - 2 * from) * i / (count - 1);
            const double u = 1 - t;
            // Differs from the default top of hanging_curve, which is C.y - 18. A string meant to
            // run through the beads has to be drawn with top C.y - 14 and the same drop and half,
            // as the pearl and bead necklaces do.
            const double top = C.y - 14;
            // The point at t on the same cubic as hanging_curve.
            const double x = u * u * u * (C.x - half) + 3 * u * u * t * (C.x - half + 4) +
                             3 * u * t * t * (C.x + half - 4) + t * t * t * (C.x + half);
            const double y = u * u * u * top + 3 * u * u * t * (top + drop * 1.3) +
                             3 * u * t * t * (top + drop * 1.3) + t * t * t * top;
            ellipse(cr, {x, y}, r, r);
        }
    };
    part(L, path, flat(layer, 2.5));
}

// A band round the neck under the chin, of height h.
// A chain hanging `drop` below the neck, and the point `below` under its low point where its
// pendant hangs.
Pt hang_chain(LayerSet& L, double drop, double below, double half = 36, bool beaded = false) {
    // chain() and low_point() both rely on the default top, which is what keeps the returned point
    // under the curve just drawn. Callers use that point as the middle of the pendant, so `below`
    // has to leave room for its upper half.
    chain(L, drop, half, beaded);
    return low_point(drop) + Pt{0, below};
}

// The fixed sag of 5 is repeated in band_front and in the direct band_mid calls on NECK. Those
// calls must agree on r, h and sag with the band they decorate, or studs and charms drift off it.
PathFn neck_band(double h, double r = 31) {
    return wrap_band(NECK, r, h, 5);
}
// Steps down half the height from the band's middle line to its lower edge at the front, which is
// where bows and charms are attached. Pass the h and r that were given to neck_band.
Pt band_front(double h, double r = 31) {
    return band_mid(NECK, r, h, 5, 0) + Pt{0, h / 2};
}

// Pendant shapes, by name, centred at q with size r.
void pendant_shape(cairo_t* cr, int which, Pt q, double r) {
    // The remainder wraps large turns round to the heart again, so which = 7 gives the star. The
    // default branch takes remainder 5.
    switch (which % 6) {
        case 0:
            heart(cr, q, r);
            break;
        case 1:
            star(cr, q, r * 1.1, r * 0.48, 5);
            break;
        case 2:
            polygon(cr, {{q.x, q.y - r * 1.1},
                         {q.x + r * 0.75, q.y},
                         {q.x, q.y + r * 1.25},
                         {q.x - r * 0.75, q.y}});
            break;
        case 3:
            ellipse(cr, q, r * 0.8, r);
            break;
        case 4:
            // Starts a fresh subpath so that the arc is not joined by a line to whatever point
            // came before it.
            cairo_new_sub_path(cr);
            cairo_arc(cr, q.x, q.y, r, 0.25 * M_PI, 1.75 * M_PI);
            // The second arc runs backwards along a smaller circle shifted half a radius to the
            // right, hollowing out a crescent. That circle reaches left to q.x - 0.3 r, so the
            // crescent is 0.7 r thick at its widest, and the arc ends almost meet at the tips.
            cairo_arc_negative(cr, q.x + r * 0.5, q.y, r * 0.8, 1.6 * M_PI, 0.4 * M_PI);
            cairo_close_path(cr);
            break;
        default:
            polygon(cr, {{q.x - r * 0.9, q.y - r * 0.5},
                         {q.x + r * 0.9, q.y - r * 0.5},
                         {q.x, q.y + r * 1.2}});
    }
}

// A tie blade hanging from the knot down by len, half-width w at its widest.
PathFn tie_blade(double len, double w, double knot_w = 10) {
    // The blade starts at C.y + 4, inside the area tie_knot covers, and widens evenly down to len.
    // The point reaches a further 22, so len 120 ends at C.y + 142.
    return [=](cairo_t* cr) {
        polygon(cr, {{C.x - knot_w, C.y + 4},
                     {C.x + knot_w, C.y + 4},
                     {C.x + w, C.y + len},
                     {C.x, C.y + len + 22},
                     {C.x - w, C.y + len}});
    };
}
// Draw it after the blade: the knot spans C.y - 4 to C.y + 16 and hides the blade's cut-off top
// edge.
void tie_knot(LayerSet& L, double w = 14) {
    part(
        L,
        [=](cairo_t* cr) {
            polygon(cr, {{C.x - w, C.y - 4},
                         {C.x + w, C.y - 4},
                         {C.x + w * 0.6, C.y + 16},
                         {C.x - w * 0.6, C.y + 16}});
        },
        flat("c2"));
}

// Collar points lying on the chest either side of the neck, of length len.
void collar_points(LayerSet& L, double len, double spread, bool round_tips,
                   const std::string& layer = "c3") {
    // The sign mirrors the same outline to both sides, so one set of offsets serves left and
    // right. The two halves are separate parts, and their inner edges start 4 from the middle,
    // leaving a gap of 8 at the throat.
    for (int s : {-1, 1}) {
        part(
            L,
            [=](cairo_t* cr) {
                move_to(cr, {C.x + s * 4.0, C.y + 6});
                line_to(cr, {C.x + s * 40.0, C.y - 12});
                if (round_tips) {
                    // A rounded tip bulges up to the control points at spread + 20 and spread + 10
                    // and comes back in to 0.6 of spread, whereas a pointed one ends exactly at
                    // spread. The same spread therefore gives different silhouettes.
                    curve_to(cr, {C.x + s * (spread + 20), C.y},
                             {C.x + s * (spread + 10), C.y + len},
                             {C.x + s * spread * 0.6, C.y + len});
                } else {
                    line_to(cr, {C.x + s * spread, C.y + len});
                }
                cairo_close_path(cr);
            },
            plain(layer));
    }
}

// Builds the scarf from the back forward: hanging ends, the wrap that hides their tops, the fold
// line, then the knot. pattern works as two switches: an odd value adds stripes and a value of 2
// or more adds fringe, so 3 gives both. The wound scarf passes 0 or 1 and has no fringe, the
// fringed one passes 2 or 3, and the knotted one goes through all four.
void scarf(LayerSet& L, const Look& o, int ends, int pattern, bool knot) {
    const int s = o.side;
    const double top = 526;
    for (int i = ends - 1; i >= 0; --i) {  // the shorter end lies behind
        // End 0 starts 24 to the chosen side and drifts 6 further out on its way down; end 1
        // starts at 52 and drifts 18, so that it shows beside the front one.
        const double x0 = 560 + s * (24 + 28 * i), xb = x0 + s * (6 + 12 * i);
        // With k1 at 0.5 the front end is 135 long and reaches 661, while the one behind is 0.72
        // of that, 97.2, and stops at 623.2.
        const double bottom = top + (90 + 90 * o.k1) * (i ? 0.72 : 1);
        const PathFn end = [=](cairo_t* cr) {
            polygon(cr, {{x0 - 16, top}, {x0 + 16, top}, {xb + 18, bottom}, {xb - 18, bottom}});
        };
        part(L, end, plain());
        // The stripes take the same path as the cloth as their bounds. They start 24 down, clear
        // of the wrap, and stop 6 short of the hem.
        if (pattern % 2) stripes_in(L, end, top + 24, bottom - 6, 22);
        if (pattern >= 2) {
            part(
                L,
                [=](cairo_t* cr) {
                    // Five strands at offsets -14, -7, 0, 7 and 14 stay within the hem's half
                    // width of 18. They start 1 below the hem and lean slightly towards the
                    // scarf's side.
                    for (int j = 0; j < 5; ++j) {
                        const double x = xb - 14 + 7 * j;
                        capsule(cr, {x, bottom + 1}, {x + s * 1.5, bottom + 15}, 2.6, 2.6);
                    }
                },
                flat("c1", 2));
        }
    }
    // A frame of its own, starting higher than NECK, because the wrap is much wider and taller
    // than a neck band. It is drawn after the ends so that it covers their straight tops at 526.
    const LimbFrame f({560, 500}, {560, 600});
    const double r = 56 + 10 * o.k2, bh = 34, sag = 9;
    part(L, wrap_band(f, r, bh, sag), plain());
    // Where the outer turn of the scarf lies over the inner one.
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // The fold line is placed with the same f, r, bh and sag as the wrap, so it follows
            // the cloth when k2 changes the radius.
            smooth_open(cr, {f.at(-r * 0.85, bh * 0.35), band_mid(f, r, bh, sag, -r * 0.2),
                             band_mid(f, r, bh, sag, r * 0.55) + Pt{0, 4}});
        },
        2.5);
    if (knot)
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, {560 + s * 26.0, 536}, 20, 15, s * 0.3);
            },
            plain());
}

using Drawer = std::function<void(LayerSet&, const Look&)>;
// One way of drawing a neck piece. group and name are both added to the tags of the finished
// piece, so renaming an entry changes the tags that come out.
struct Kind {
    const char* group;
    const char* name;
    Drawer draw;
};

// The table is built on first use and lives as long as the program, so references to its entries
// stay valid. Position matters: neck_accessory takes the remainder of the style as index and the
// quotient as v. Even adding at the end changes the results: with the 55 entries here style 60 is
// index 5, the jabot, at v 1, but with 56 entries it would be index 4, the cravat.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"tie", "necktie",
         [](LayerSet& L, const Look& o) {
             // v 0 leaves the blade plain, odd turns get stripes, 2 gets dots and 4 a bar across
             // the blade. The width also grows by 3 a turn.
             const double len = 120 + 60 * o.k1, w = 14 + 6 * o.k2 + 3 * o.v;
             const PathFn blade = tie_blade(len, w);
             part(L, blade, plain());
             if (o.v % 2)
                 diagonal_stripes(L, blade, 22);
             else if (o.v == 2)
                 fill_within(L, "c3", blade, [=](cairo_t* cr) {
                     // Dots zigzag 5 either side of the middle from 40 down to 150. With k1 at 0
                     // the blade's point is at 142, below which the last dot's centre falls, hence
                     // the blade as bounds for the fill.
                     for (int i = 0; i < 6; ++i)
                         ellipse(cr, {C.x + (i % 2 ? 5.0 : -5.0), C.y + 40 + i * 22.0}, 3.5, 3.5);
                 });
             tie_knot(L);
             if (o.v == 4)
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // The bar sits 0.55 of the way down and is 4 wider than the blade's
                         // greatest half width on both sides, so it overhangs the edges at any w.
                         rounded_rect(cr, C.x - w - 4, C.y + len * 0.55, 2 * w + 8, 7, 2);
                     },
                     flat("c3", 2));
         }},
        {"tie", "skinny tie",
         [](LayerSet& L, const Look& o) {
             // Gets 12 shorter a turn while the collar points below grow by 8 in length and 6 in
             // spread, shifting the weight from tie to collar.
             const double len = 150 + 50 * o.k1 - 12 * o.v;
             part(
                 L,
                 [=](cairo_t* cr) {
                     polygon(cr, {{C.x - 6, C.y + 4},
                                  {C.x + 6, C.y + 4},
                                  {C.x + 8, C.y + len},
                                  {C.x, C.y + len + 10},
                                  {C.x - 8, C.y + len}});
                 },
                 plain());
             // The narrower knot of half width 9 still covers the top of this blade, which is 6
             // either side of the middle. The collar goes on last, over the knot.
             tie_knot(L, 9);
             collar_points(L, 34 + 8 * o.v, 44 + 6 * o.v, o.v % 2);
         }},
        {"tie", "bow tie",
         [](LayerSet& L, const Look& o) {
             // w is the reach of one wing. The pointed form ends at w, the rounded one bulges to
             // about 1.1 w, and the dot area below is 1.2 w so that it spans both.
             const double w = 26 + 6 * o.v + 8 * o.k1;
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         if (o.v % 2)
                             smooth_closed(cr, {{C.x, C.y + 10},
                                                {C.x + s * w, C.y - 10},
                                                {C.x + s * w * 1.1, C.y + 10},
                                                {C.x + s * w, C.y + 30}});
                         else
                             polygon(cr, {{C.x, C.y + 10},
                                          {C.x + s * w, C.y - 8 - 8 * o.k2},
                                          {C.x + s * w, C.y + 30 + 8 * o.k2}});
                     },
                     plain());
             if (o.v >= 3)
                 fill_within(
                     L, "c3",
                     [=](cairo_t* cr) {
                         cairo_rectangle(cr, C.x - w * 1.2, C.y - 20, w * 2.4, 60);
                     },
                     [=](cairo_t* cr) {
                         // Five dots spaced half a wing apart, from -w to +w, alternating between
                         // 4 and 18 below C.y. The middle one falls where the centre knot is drawn
                         // next.
                         for (int i = 0; i < 5; ++i)
                             ellipse(cr, {C.x - w + i * w * 0.5, C.y + (i % 2) * 14.0 + 4}, 3.5,
                                     3.5);
                     });
             part(
                 L,
                 [=](cairo_t* cr) {
                     // Covers the point at C.y + 10 where the two wings meet, so it has to come
                     // after them.
                     ellipse(cr, {C.x, C.y + 11}, 10, 11);
                 },
                 flat("c2"));
         }},
        {"tie", "bolo tie",
         [](LayerSet& L, const Look& o) {
             for (int s : {-1, 1})
                 stroke_on(
                     L, "lineart",
                     [=](cairo_t* cr) {
                         cairo_move_to(cr, C.x + s * 30, C.y - 12);
                         cairo_curve_to(cr, C.x + s * 14, C.y + 10, C.x + s * 6, C.y + 30,
                                        C.x + s * 4, C.y + 44);
                         // The straight lower stretch ends at the x and y that the metal tips
                         // further down use again. Change the cord's end and the tips together.
                         cairo_line_to(cr, C.x + s * (6 + 4 * o.v), C.y + 110 + 20 * o.k1);
                     },
                     4);
             const Pt c{C.x, C.y + 38};
             // Sits over the place near C.y + 44 where the cords draw closest. The offset of 2
             // makes the shapes start with the diamond, then the oval, then the crescent.
             part(
                 L, [=](cairo_t* cr) { pendant_shape(cr, o.v + 2, c, 17 + 4 * o.k2); },
                 plain("c2"));
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // The tip begins 4 above the end of the cord, so the join is covered.
                         capsule(cr, {C.x + s * (6 + 4 * o.v), C.y + 106 + 20 * o.k1},
                                 {C.x + s * (6 + 4 * o.v), C.y + 126 + 20 * o.k1}, 5, 4);
                     },
                     flat("c3", 2.5));
         }},
        {"tie", "cravat",
         [](LayerSet& L, const Look& o) {
             // Gives 3, 4 or 5 folds and then starts over, so v 3 has 3 again.
             const int folds = 3 + o.v % 3;
             std::vector<PathFn> ps;
             for (int i = 0; i < folds; ++i) {
                 // Folds step down by 22 to 26 for k1 from 0 to 1, while one fold's outline points
                 // span 44 from top to bottom, so neighbours overlap. They also narrow by 3 a step
                 // towards the lower end.
                 const double y = C.y + 10 + i * (22 + 4 * o.k1), w = 34 - i * 3.0 + 6 * o.k2;
                 // The closures run after the loop has finished, so y and w must be captured by
                 // value.
                 ps.push_back([=](cairo_t* cr) {
                     smooth_closed(cr, {{C.x - w, y},
                                        {C.x, y - 10},
                                        {C.x + w, y},
                                        {C.x + w * 0.7, y + 26},
                                        {C.x, y + 34},
                                        {C.x - w * 0.7, y + 26}});
                 });
             }
             overlapping_parts(L, ps, plain("c3"), 2);
             if (o.v % 2)
                 part(
                     L,
                     [=](cairo_t* cr) {
                         polygon(cr, {{C.x, C.y + 16},
                                      {C.x + 8, C.y + 26},
                                      {C.x, C.y + 38},
                                      {C.x - 8, C.y + 26}});
                     },
                     flat("c2", 2));
         }},
        {"tie", "jabot",
         [](LayerSet& L, const Look& o) {
             const int tiers = 3 + o.v % 3;
             std::vector<PathFn> ps;
             for (int i = 0; i < tiers; ++i) {
                 // A tier is 36 deep before its scalloped hem and the next one starts 24 to 30
                 // lower for k1 from 0 to 1, so tiers overlap and leave no gap. Both the width and
                 // the rate of widening grow, the latter by 2 a turn.
                 const double y = C.y + i * (24 + 6 * o.k1), w = 24 + i * (8 + 2 * o.v);
                 ps.push_back([=](cairo_t* cr) {
                     cairo_move_to(cr, C.x - w * 0.4, y);
                     cairo_line_to(cr, C.x + w * 0.4, y);
                     cairo_line_to(cr, C.x + w, y + 36);
                     for (int k = 0; k < 4; ++k) {
                         // The hem is drawn from right to left in four equal scallops. With w 24
                         // they meet at 24, 12, 0, -12 and -24, and the last one ends under the
                         // left corner, ready for the closing line.
                         const double x0 = C.x + w - 2 * w * k / 4,
                                      x1 = C.x + w - 2 * w * (k + 1) / 4;
                         cairo_curve_to(cr, x0, y + 48, x1, y + 48, x1, y + 36);
                     }
                     cairo_close_path(cr);
                 });
             }
             overlapping_parts(L, ps, plain("c3"), 2);
             flat_ellipse(L, {C.x, C.y + 2}, 9, 9, "c2", 2.5);
         }},
        {"bow", "neck ribbon",
         [](LayerSet& L, const Look& o) {
             part(L, neck_band(9 + 2 * o.v), plain());
             // The height is repeated from the band above so that the bow lands on its lower edge.
             // Both grow by 2 a turn.
             ribbon_bow(L, band_front(9 + 2 * o.v), 22 + 5 * o.v, 40 + 14 * o.k1, 7);
         }},
        {"bow", "sailor bow",
         [](LayerSet& L, const Look& o) {
             collar_points(L, 70 + 10 * o.k1, 110 + 10 * o.v, false, "c1");
             stroke_on(
                 L, "c3",
                 [=](cairo_t* cr) {
                     for (int s : {-1, 1}) {
                         cairo_move_to(cr, C.x + s * 34, C.y - 4);
                         // The braid ends 16 inside and 12 above the collar's tip for any v and
                         // k1, because the tip is at 110 + 10 v and 70 + 10 k1. Keep the two
                         // formulas in step.
                         cairo_line_to(cr, C.x + s * (94 + 10 * o.v), C.y + 58 + 10 * o.k1);
                     }
                 },
                 5, DETAIL);
             // Tails, loops and knot all start from this point. They are drawn in that order, so
             // the loops lie over the tails and the round knot hides where everything meets.
             const Pt c{C.x, C.y + 30};
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         polygon(cr, {c,
                                      {c.x + s * (18.0 + 4 * o.v), c.y + 70},
                                      {c.x + s * 4.0, c.y + 64}});
                     },
                     plain("c2"));
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         smooth_closed(cr,
                                       {c, {c.x + s * 30.0, c.y - 16}, {c.x + s * 34.0, c.y + 10}});
                     },
                     plain("c2"));
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, c, 8, 8); }, flat("c2"));
         }},
        {"scarf", "wound scarf",
         [](LayerSet& L, const Look& o) { scarf(L, o, 1 + o.v % 2, o.v / 2 % 2, false); }},
        {"scarf", "fringed scarf",
         [](LayerSet& L, const Look& o) { scarf(L, o, 1 + o.v % 2, 2 + (o.v / 2) % 2, o.v >= 3); }},
        {"scarf", "knotted scarf",
         [](LayerSet& L, const Look& o) { scarf(L, o, 2, o.v % 4, true); }},
        {"scarf", "bandana",
         [](LayerSet& L, const Look& o) {
             // The cloth hangs as a triangle whose point moves to the entry's side by 8 a turn. At
             // v 0 it hangs straight down.
             const double drop = 60 + 40 * o.k1 + 8 * o.v;
             const PathFn cloth = [=](cairo_t* cr) {
                 polygon(cr, {{C.x - 70, C.y - 16},
                              {C.x + 70, C.y - 16},
                              {C.x + o.side * 8.0 * o.v, C.y + drop}});
             };
             part(L, cloth, plain());
             fill_within(L, "c3", cloth, [=](cairo_t* cr) {
                 // Three rows of five dots, the middle row shifted by 11, half the spacing. The
                 // grid is wider than the cloth further down: with drop 60 the cloth is about 22
                 // either side at the third row while the dots start at -44, so the triangle
                 // bounds the fill.
                 for (int i = 0; i < 5; ++i)
                     for (int j = 0; j < 3; ++j)
                         ellipse(cr, {C.x - 44 + i * 22.0 + (j % 2) * 11, C.y + j * 18.0}, 3.5,
                                 3.5);
             });
             if (o.v % 2)
                 for (int s : {-1, 1})
                     part(
                         L,
                         [=](cairo_t* cr) {
                             ellipse(cr, {C.x + s * 60.0, C.y - 10}, 14, 10, s * 0.5);
                         },
                         plain());
         }},
        {"scarf", "neckerchief",
         [](LayerSet& L, const Look& o) {
             const double drop = 70 + 30 * o.k1;
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // The inner corner of a tail comes within 8 of the middle at C.y + 20.
                         // The ring drawn afterwards is at least 14 either side at almost that
                         // height, so it closes the gap of 16 and looks as if it gathers both
                         // tails.
                         polygon(cr, {{C.x + s * 34.0, C.y - 14},
                                      {C.x + s * 8.0, C.y + 20},
                                      {C.x + s * (20.0 + 6 * o.v), C.y + drop},
                                      {C.x + s * (36.0 + 6 * o.v), C.y + drop - 8}});
                     },
                     plain());
             flat_ellipse(L, {C.x, C.y + 22}, 14 + 2 * o.v, 12, "c2", 3);
         }},
        {"scarf", "feather boa",
         [](LayerSet& L, const Look& o) {
             const int tufts = 14 + 2 * o.v;
             std::vector<PathFn> ps;
             for (int i = 0; i < tufts; ++i) {
                 // t runs from 0 to 1 and a from 9 to 171 degrees. The minus on the cosine makes
                 // the row go from left to right, and the sine lets it dip lowest in the middle.
                 const double t = double(i) / (tufts - 1), a = M_PI * (0.05 + 0.9 * t);
                 const Pt q{C.x - 70 * std::cos(a), C.y - 6 + (26 + 10 * o.k1) * std::sin(a)};
                 ps.push_back([=](cairo_t* cr) { ellipse(cr, q, 15, 12, a); });
             }
             for (int s : {-1, 1})
                 for (int i = 0; i < 4 + o.v; ++i) {
                     // The hanging tails start close to the ends of the neck arc, which lie about
                     // 69 out, so the tufts overlap and the boa looks continuous. Arc and tails go
                     // into one list so that overlapping_parts handles the joins as well.
                     const Pt q{C.x + s * (74.0 + 2 * i), C.y + 10 + i * 22.0};
                     ps.push_back([=](cairo_t* cr) { ellipse(cr, q, 15, 12, s * 0.4); });
                 }
             overlapping_parts(L, ps, plain(), 1.5);
         }},
        {"collar", "fur collar",
         [](LayerSet& L, const Look& o) {
             const int tufts = 9 + o.v;
             std::vector<PathFn> ps;
             for (int i = 0; i < tufts; ++i) {
                 // The half step keeps the row symmetrical and off the exact ends: 9 tufts sit at
                 // 10, 30 and so on up to 170 degrees. Using a as the tilt too turns the tufts
                 // outward like spokes.
                 const double a = M_PI * (i + 0.5) / tufts;
                 ps.push_back([=](cairo_t* cr) {
                     ellipse(cr,
                             {C.x + (80 + 10 * o.k1) * std::cos(a),
                              C.y - 4 + (24 + 6 * o.v) * std::sin(a)},
                             24, 18, a);
                 });
             }
             overlapping_parts(L, ps, plain(), 1.5);
         }},
        {"collar", "ruff",
         [](LayerSet& L, const Look& o) {
             // Two more pleats a turn over the same half circle: 8 lie 22.5 degrees apart, 10 lie
             // 18 apart. The lobes also widen by 1 a turn, so the ruff looks denser.
             const int lobes = 8 + o.v * 2;
             std::vector<PathFn> pleats;
             for (int i = 0; i < lobes; ++i) {
                 const double a = M_PI * (i + 0.5) / lobes;
                 pleats.push_back([=](cairo_t* cr) {
                     ellipse(cr,
                             {C.x + (70 + 14 * o.k1) * std::cos(a), C.y - 10 + 18 * std::sin(a)},
                             16 + o.v, 20, a);
                 });
             }
             overlapping_parts(L, pleats, plain(), 2);
         }},
        {"collar", "peter pan collar",
         [](LayerSet& L, const Look& o) {
             // r scales one half of the collar. The outline leaves from a point 2 off the middle,
             // swings out and down, and returns to that same point, leaving a slit of 4 between
             // the halves.
             const double r = 40 + 5 * o.v + 6 * o.k1;
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         move_to(cr, {C.x + s * 2.0, C.y - 6});
                         curve_to(cr, {C.x + s * r * 1.6, C.y - 16}, {C.x + s * r * 1.7, C.y + r},
                                  {C.x + s * r * 0.6, C.y + r * 0.9});
                         curve_to(cr, {C.x + s * r * 0.2, C.y + r * 0.8},
                                  {C.x + s * 4.0, C.y + r * 0.4}, {C.x + s * 2.0, C.y - 6});
                         cairo_close_path(cr);
                     },
                     plain("c3"));
             // Odd turns close the collar with a flower and turn 2 with a button. Other even turns
             // leave the slit bare.
             if (o.v % 2)
                 bloom(L, {C.x, C.y + 18}, 12, 5, "c2");
             else if (o.v == 2)
                 flat_ellipse(L, {C.x, C.y + 16}, 8, 8, "c2", 2.5);
         }},
        {"collar", "sailor collar",
         [](LayerSet& L, const Look& o) {
             const double w = 120 + 12 * o.v, d = 90 + 14 * o.k1;
             part(
                 L,
                 [=](cairo_t* cr) {
                     // The eight points go round the outside and come back through the notch. The
                     // neck opening reaches down to d - 20 and the outer point to d + 30, so the
                     // cloth is 50 deep at the middle whatever k1 is.
                     polygon(cr, {{C.x - 36, C.y - 14},
                                  {C.x - w, C.y + 8},
                                  {C.x - w + 10, C.y + d},
                                  {C.x, C.y + d + 30},
                                  {C.x + w - 10, C.y + d},
                                  {C.x + w, C.y + 8},
                                  {C.x + 36, C.y - 14},
                                  {C.x, C.y + d - 20}});
                 },
                 plain());
             for (int i = 0; i < 1 + o.v % 3; ++i)
                 stroke_on(
                     L, "c3",
                     [=](cairo_t* cr) {
                         // Inset of the stripe from the collar's edge: 12, 22 and 32 for up to
                         // three stripes. With w 120 the first starts at -108, where the cloth's
                         // corner is at -120, and slants inward along with the edge.
                         const double g = 12 + 10 * i;
                         cairo_move_to(cr, C.x - w + g, C.y + 12 + g * 0.3);
                         cairo_line_to(cr, C.x - w + 10 + g * 0.8, C.y + d - g * 0.4);
                         cairo_move_to(cr, C.x + w - g, C.y + 12 + g * 0.3);
                         cairo_line_to(cr, C.x + w - 10 - g * 0.8, C.y + d - g * 0.4);
                     },
                     4, FILL);
         }},
        {"collar", "detached collar",
         [](LayerSet& L, const Look& o) {
             part(L, neck_band(16), plain("c3"));
             // Every second turn has rounded points. They are drawn over the band so that the band
             // shows just between them.
             collar_points(L, 40 + 10 * o.v, 50 + 8 * o.v, o.v % 2 == 1);
             if (o.v >= 2) flat_ellipse(L, {C.x, C.y + 8}, 6, 6, "c2", 2);
         }},
        {"collar", "pet collar",
         [](LayerSet& L, const Look& o) {
             // This collar uses radius 32 in place of the default 31, so the radius has to be
             // repeated in band_front and in band_mid for the studs.
             part(L, neck_band(15, 32), plain());
             const double r = 11 + 5 * o.k2;
             const Pt c = band_front(15, 32);
             if (o.v % 2) {
                 // Hangs a round bell whose middle is 0.6 r below the band's edge, so it overlaps
                 // the band. The slot at 0.9 r and the short line down to 1.4 r stay inside the
                 // disc, whose bottom is at 1.6 r.
                 flat_ellipse(L, c + Pt{0, r * 0.6}, r, r, "c2", 3);
                 stroke_on(
                     L, "lineart",
                     [=](cairo_t* cr) {
                         cairo_move_to(cr, c.x - r * 0.65, c.y + r * 0.9);
                         cairo_line_to(cr, c.x + r * 0.65, c.y + r * 0.9);
                         cairo_move_to(cr, c.x, c.y + r * 0.9);
                         cairo_line_to(cr, c.x, c.y + r * 1.4);
                     },
                     2.5);
             } else {
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // Reached with even v, so the tag is a heart, a diamond or a crescent;
                         // the shapes at remainders 1, 3 and 5 do not occur here.
                         pendant_shape(cr, o.v, c + Pt{0, r}, r);
                     },
                     flat("c2", 3));
             }
             // One stud a turn and none at v 0, filling up from the left at 13 apart. Five reach
             // from -26 to 26, which is as many as fit within the band's radius of 32.
             for (int i = 0; i < o.v; ++i)
                 part(
                     L,
                     [=](cairo_t* cr) {
                         ellipse(cr, band_mid(NECK, 32, 15, 5, -26 + i * 13.0), 3, 3);
                     },
                     flat("c3", 1.5));
         }},
        {"collar", "spiked collar",
         [](LayerSet& L, const Look& o) {
             const double h = 15 + 2 * o.v;
             const int spikes = 3 + o.v;
             for (int i = 0; i < spikes; ++i) {
                 // Spreads the spikes evenly from -24 to 24. There are at least three, so the
                 // divisor is at least 2; with three they stand at -24, 0 and 24.
                 const double u = -24 + 48.0 * i / (spikes - 1);
                 const Pt b = band_mid(NECK, 32, h, 5, u) + Pt{0, h / 2};
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // The base reaches 2 up into the band and the tip leans outward by a
                         // fifth of the spike's offset, 4.8 at the outermost.
                         polygon(cr,
                                 {b + Pt{-6, -2}, b + Pt{6, -2}, b + Pt{u * 0.2, 16 + 4 * o.k1}});
                     },
                     flat("c3", 2));
             }
             // Drawn after the spikes to cover their bases, with the same h and 32 that placed
             // them.
             part(L, neck_band(h, 32), plain());
         }},
        {"choker", "band choker",
         [](LayerSet& L, const Look& o) {
             const double bh = 9 + 3 * o.v;
             part(L, neck_band(bh), plain());
             // The trim's two limits scale with the band: at v 1 the height is 12 and they are
             // 517.6 and 521.2. They are absolute like NECK, so moving NECK means moving 514 as
             // well.
             if (o.v % 2) band_within(L, neck_band(bh), 514 + bh * 0.3, 514 + bh * 0.6, "c3");
         }},
        {"choker", "charm choker",
         [](LayerSet& L, const Look& o) {
             const double bh = 10 + 3 * o.k1;
             part(L, neck_band(bh), plain());
             const Pt ring = band_front(bh);
             part(
                 L,
                 [=](cairo_t* cr) {
                     // The shape changes each turn while the size grows by 1. Its centre is 12
                     // below the band's lower edge, so a charm of radius 11 nearly touches the
                     // band.
                     pendant_shape(cr, o.v, ring + Pt{0, 12}, 11 + o.v);
                 },
                 flat("c2", 2.5));
         }},
        {"choker", "lace choker",
         [](LayerSet& L, const Look& o) {
             const double bh = 12 + 2 * o.v;
             const int scallops = 6 + o.v;
             part(
                 L,
                 [=](cairo_t* cr) {
                     // The outline goes down the left end, along the scalloped hem to the right,
                     // up the right end and back across the top. Radius 33 is slightly more than
                     // the ribbon's 31, so the lace shows past it.
                     const Pt a = band_mid(NECK, 33, bh, 5, -33);
                     move_to(cr, a + Pt{0, -bh / 2});
                     for (int i = 0; i < scallops; ++i) {
                         const Pt p0 = band_mid(NECK, 33, bh, 5, -33 + 66.0 * i / scallops),
                                  p1 = band_mid(NECK, 33, bh, 5, -33 + 66.0 * (i + 1) / scallops);
                         // Needed for the first scallop alone: later ones begin where the one
                         // before ended, since p1 of one step is p0 of the next.
                         if (i == 0) line_to(cr, p0 + Pt{0, bh / 2});
                         curve_to(cr, p0 + Pt{0, bh / 2 + 12}, p1 + Pt{0, bh / 2 + 12},
                                  p1 + Pt{0, bh / 2});
                     }
                     line_to(cr, band_mid(NECK, 33, bh, 5, 33) + Pt{0, -bh / 2});
                     cairo_close_path(cr);
                 },
                 plain("c3"));
             // A narrow ribbon over the lace, hiding its straight upper edge. The bead below takes
             // its place from this band of height 7, not from the lace.
             part(L, neck_band(7), plain());
             if (o.v >= 2)
                 part(
                     L,
                     [=](cairo_t* cr) {
                         ellipse(cr, band_front(7) + Pt{0, 10}, 7, 7);
                     },
                     flat("c2", 2));
         }},
        {"choker", "ribbon choker",
         [](LayerSet& L, const Look& o) {
             part(L, neck_band(11), plain());
             // The bow sits in the middle, 14 off or 28 off as v % 3 goes through 0, 1 and 2, on
             // the side the entry drew. The shift is sideways alone and does not follow the band's
             // curve.
             ribbon_bow(L, band_front(11) + Pt{o.side * 14.0 * (o.v % 3), 0}, 18 + 4 * o.v,
                        30 + 6 * o.v, 6);
         }},
        {"choker", "cameo choker",
         [](LayerSet& L, const Look& o) {
             part(L, neck_band(13), plain());
             // The 14 brings the oval's top about level with the band's lower edge at the smallest
             // r of 13; larger ones climb over the band.
             const Pt c = band_front(13) + Pt{0, 14};
             const double r = 13 + 2 * o.v;
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, c, r * 0.85, r); }, flat("c2", 3));
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, c, r * 0.6, r * 0.75); }, flat("c3", 2));
             fill_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     // Two small ovals make the portrait, head above and shoulders below. Both
                     // scale with r, and the lower one ends at 0.57 r, inside the inner oval's
                     // 0.75 r.
                     ellipse(cr, c + Pt{0, -r * 0.2}, r * 0.22, r * 0.26);
                     ellipse(cr, c + Pt{0, r * 0.35}, r * 0.3, r * 0.22);
                 },
                 LINE, 0.7);
         }},
        {"choker", "lock choker",
         [](LayerSet& L, const Look& o) {
             part(L, neck_band(12 + o.v), plain());
             const Pt c = band_front(12 + o.v) + Pt{0, 18};
             // With y pointing down, the arc from pi to 2 pi is the upper half of the circle. The
             // same arc is stroked 7 wide in line colour and then 3 wide on c3, leaving an outline
             // of 2 on either side.
             stroke_on(
                 L, "lineart", [=](cairo_t* cr) { cairo_arc(cr, c.x, c.y - 6, 8, M_PI, 2 * M_PI); },
                 7);
             stroke_on(
                 L, "c3", [=](cairo_t* cr) { cairo_arc(cr, c.x, c.y - 6, 8, M_PI, 2 * M_PI); }, 3,
                 FILL);
             // Comes after the shackle so that the body covers its open ends, which stop at c.y -
             // 6, the upper edge of the square body.
             part(
                 L,
                 [=](cairo_t* cr) {
                     if (o.v % 2)
                         heart(cr, c + Pt{0, 4}, 14);
                     else
                         rounded_rect(cr, c.x - 12, c.y - 6, 24, 22, 4);
                 },
                 flat("c2", 3));
             fill_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     ellipse(cr, c + Pt{0, 3}, 2.5, 2.5);
                 },
                 LINE);
         }},
        {"chain", "chain necklace",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 40 + 18 * o.v + 10 * o.k1;
             chain(L, drop, 36, true);
             // The second chain is longer and starts wider apart, 42 in place of 36, so the two do
             // not cross near the neck.
             if (o.v % 2) chain(L, drop + 24, 42, true);
         }},
        {"chain", "pearl necklace",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 32 + 12 * o.v + 10 * o.k1;
             // Half 44 and top C.y - 14 are the values beads() works with, which threads the
             // string through the pearls. It goes first so that the pearls lie over it.
             stroke_on(L, "lineart", hanging_curve(drop, 44, C.y - 14), 2.5);
             beads(L, drop, 9 + o.v, 6.5, 44, "c3");
         }},
        {"chain", "double pearls",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 28 + 10 * o.v;
             beads(L, drop, 9 + o.v, 5.5, 40, "c3");
             // The lower strand has two more pearls because it is longer: its drop is greater by
             // 34 or more and its ends are 10 further out. No string is drawn for either strand.
             beads(L, drop + 34 + 6 * o.k1, 11 + o.v, 6, 50, "c3");
         }},
        {"chain", "bead necklace",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 40 + 12 * o.v + 10 * o.k1;
             stroke_on(L, "lineart", hanging_curve(drop, 44, C.y - 14), 2.5);
             // Three passes with the same bead count land nearly on top of one another. The first
             // bead moves from t 0.06 to 0.08 to 0.10, while the middle bead is at 0.5 in all
             // three. The second pass has radius 9 against 7, so it stands out as a rim round the
             // last one.
             for (int i = 0; i < 3; ++i)
                 beads(L, drop, 7 + 2 * o.v, 7 + (i == 1 ? 2 : 0), 44, i == 1 ? "c2" : "c1",
                       0.06 + i * 0.02);
         }},
        {"chain", "flower lei",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 50 + 14 * o.v;
             const int blooms = 8 + o.v;
             for (int i = 0; i < blooms; ++i) {
                 // Covers 9 to 171 degrees from left to right, as in the feather boa. The blooms
                 // follow this arc and not hanging_curve, and drop is their greatest depth below
                 // C.y - 10.
                 const double a = M_PI * (0.05 + 0.9 * i / (blooms - 1));
                 bloom(L, {C.x - 62 * std::cos(a), C.y - 10 + drop * std::sin(a)}, 17 + 2 * o.k1, 5,
                       i % 2 ? "c1" : "c2");
             }
         }},
        {"chain", "shell necklace",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 40 + 12 * o.v;
             stroke_on(L, "lineart", hanging_curve(drop, 44), 3);
             const int shells = 3 + o.v;
             for (int i = 0; i < shells; ++i) {
                 // Keeps the shells on the middle part of the string, t from 0.2 to 0.8; three of
                 // them are at 0.2, 0.5 and 0.8. The max keeps the divisor from falling below 1.
                 const double t = 0.2 + 0.6 * i / std::max(1, shells - 1);
                 const Pt q{C.x - 40 + 80 * t,
                            C.y - 18 + drop * (0.5 + 0.5 * std::sin(M_PI * t)) + 8};
                 part(
                     L,
                     [=](cairo_t* cr) {
                         cairo_new_sub_path(cr);
                         // Over the top from left to right, then straight lines down to a base 8
                         // wide, which gives a fan shape.
                         cairo_arc(cr, q.x, q.y, 11, M_PI, 2 * M_PI);
                         cairo_line_to(cr, q.x + 4, q.y + 10);
                         cairo_line_to(cr, q.x - 4, q.y + 10);
                         cairo_close_path(cr);
                     },
                     flat("c3", 2.5));
             }
         }},
        {"chain", "tooth necklace",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 44 + 10 * o.v;
             stroke_on(L, "lineart", hanging_curve(drop, 42), 4);
             // Gives 1, 3 or 5 teeth, an odd number so that one hangs in the middle.
             const int teeth = 1 + 2 * (o.v % 3);
             for (int i = 0; i < teeth; ++i) {
                 // teeth / 2 is a whole-number division, so three teeth get -16, 0 and 16. The
                 // next line lifts the outer ones by 0.3 of that distance, 4.8 here, to follow the
                 // rising string.
                 const double dx = (i - teeth / 2) * 16.0;
                 const Pt q = low_point(drop) + Pt{dx, -std::abs(dx) * 0.3};
                 part(
                     L,
                     [=](cairo_t* cr) {
                         move_to(cr, q + Pt{-6, 0});
                         curve_to(cr, q + Pt{-6, 20}, q + Pt{2, 30}, q + Pt{4, 36});
                         curve_to(cr, q + Pt{6, 24}, q + Pt{8, 10}, q + Pt{6, 0});
                         cairo_close_path(cr);
                     },
                     flat("c3", 2.5));
             }
         }},
        {"pendant", "heart pendant",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 50 + 16 * o.v;
             chain(L, drop);
             part(
                 L,
                 [=](cairo_t* cr) {
                     heart(cr, low_point(drop) + Pt{0, 14}, 14 + 2 * o.v + 4 * o.k2);
                 },
                 flat("c2", 3));
             if (o.v % 2)
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // The inner heart sits 2 higher than the outer and stays well inside: at
                         // v 1 it has size 8 against at least 16.
                         heart(cr, low_point(drop) + Pt{0, 12}, 7 + o.v);
                     },
                     flat("c3", 2));
         }},
        {"pendant", "star pendant",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 46 + 16 * o.v;
             // Odd turns change two things at once, a beaded chain here and a sixth point on the
             // star below.
             chain(L, drop, 36, o.v % 2);
             part(
                 L,
                 [=](cairo_t* cr) {
                     star(cr, low_point(drop) + Pt{0, 16}, 16 + 2 * o.v, 7, 5 + o.v % 2);
                 },
                 flat("c2", 3));
         }},
        {"pendant", "moon pendant",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 48 + 14 * o.v;
             const Pt q = hang_chain(L, drop, 16);
             const double r = 15 + 2 * o.v;
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_new_sub_path(cr);
                     cairo_arc(cr, q.x, q.y, r, 0.3 * M_PI, 1.7 * M_PI);
                     // The same construction as the crescent in pendant_shape, but the hollowing
                     // circle is also raised by 0.1 r and the angles are turned to match, so the
                     // moon tilts slightly.
                     cairo_arc_negative(cr, q.x + r * 0.5, q.y - r * 0.1, r * 0.8, 1.55 * M_PI,
                                        0.45 * M_PI);
                     cairo_close_path(cr);
                 },
                 flat("c2", 3));
             if (o.v % 2)
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // Placed at the middle of the hollowed side, 0.5 r to the right. With r
                         // 17 at v 1 the hollow's radius is 13.6, leaving room for a star of 6.
                         star(cr, q + Pt{r * 0.5, 0}, 6, 2.5, 4);
                     },
                     flat("c3", 1.5));
         }},
        {"pendant", "cross pendant",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 46 + 14 * o.v;
             const Pt q = hang_chain(L, drop, 20, 36, o.v >= 2);
             // a is the arm length and w half the beam's thickness, 4 or 6. The upright is 2.6 a
             // long, with 1 a above the crossing and 1.6 a below. The crossing hangs 20 under the
             // chain, so at v 0 the top is 8 below it and at v 4 it touches.
             const double a = 12 + 2 * o.v, w = 4 + o.v % 2 * 2;
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_rectangle(cr, q.x - w, q.y - a, 2 * w, a * 2.6);
                     cairo_rectangle(cr, q.x - a, q.y - w, 2 * a, 2 * w);
                 },
                 flat("c2", 2.5));
         }},
        {"pendant", "gem pendant",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 48 + 14 * o.v;
             const Pt q = hang_chain(L, drop, 18);
             const double r = 12 + 3 * o.v;
             part(
                 L,
                 [=](cairo_t* cr) {
                     polygon(cr, {{q.x, q.y - r},
                                  {q.x + r * 0.8, q.y - r * 0.3},
                                  {q.x + r * 0.5, q.y + r * 0.6},
                                  {q.x, q.y + r * 1.2},
                                  {q.x - r * 0.5, q.y + r * 0.6},
                                  {q.x - r * 0.8, q.y - r * 0.3}});
                 },
                 flat("c2", 3));
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     // The facet lines reuse the outline's widest corners at 0.8 r and its bottom
                     // at 1.2 r, so they must change together with the polygon.
                     cairo_move_to(cr, q.x - r * 0.8, q.y - r * 0.3);
                     cairo_line_to(cr, q.x + r * 0.8, q.y - r * 0.3);
                     cairo_move_to(cr, q.x, q.y - r * 0.3);
                     cairo_line_to(cr, q.x, q.y + r * 1.2);
                 },
                 1.6);
         }},
        {"pendant", "locket",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 50 + 14 * o.v;
             const Pt q = hang_chain(L, drop, 18, 36, true);
             const double r = 15 + 2 * o.v;
             part(
                 L,
                 [=](cairo_t* cr) {
                     if (o.v % 2)
                         heart(cr, q, r * 1.1);
                     else
                         ellipse(cr, q, r * 0.85, r);
                 },
                 flat("c2", 3));
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, q.x - r * 0.6, q.y);
                     cairo_line_to(cr, q.x + r * 0.6, q.y);
                 },
                 1.8);
             // The small ring sits 3 above the locket's top. At v 0, r is 15 and the hang is 18,
             // which puts the ring exactly on the chain's low point.
             flat_ellipse(L, q + Pt{0, -r - 3}, 4, 4, "c3", 1.8);
         }},
        {"pendant", "key pendant",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 48 + 14 * o.v;
             const Pt q = hang_chain(L, drop, 12);
             const double l = 30 + 4 * o.v;
             part(
                 L,
                 [=](cairo_t* cr) {
                     ellipse(cr, q, 9, 9);
                     // The shaft starts 7 below the bow's centre, inside its radius of 9, so the
                     // shapes join. The bits are placed from l, which keeps them near the tip as
                     // the key gets longer; odd turns add a second one 10 higher.
                     cairo_rectangle(cr, q.x - 3, q.y + 7, 6, l);
                     cairo_rectangle(cr, q.x, q.y + l - 6, 10, 5);
                     if (o.v % 2) cairo_rectangle(cr, q.x, q.y + l - 16, 8, 5);
                 },
                 flat("c2", 2.5));
             fill_on(
                 L, "lineart", [=](cairo_t* cr) { ellipse(cr, q, 3.5, 3.5); }, LINE);
         }},
        {"pendant", "medal",
         [](LayerSet& L, const Look& o) {
             const double l = 60 + 14 * o.v;
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // One ribbon half runs from the side of the neck to near the middle at l.
                         // There is no chain here, so l takes the part that drop plays in the
                         // other pendants.
                         polygon(cr, {{C.x + s * 34.0, C.y - 12},
                                      {C.x + s * 22.0, C.y - 12},
                                      {C.x + s * 2.0, C.y + l},
                                      {C.x + s * 14.0, C.y + l}});
                     },
                     plain(s < 0 ? "c1" : "c3"));
             // The centre is 18 below the ribbon ends and the radius at least 20, so the disc
             // overlaps them by 2 or more.
             const Pt q{C.x, C.y + l + 18};
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, q, 20 + 2 * o.v, 20 + 2 * o.v); },
                 flat("c2", 3));
             part(
                 L, [=](cairo_t* cr) { star(cr, q, 11, 5, 5); }, flat("c3", 2));
         }},
        {"pendant", "dog tags",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 54 + 14 * o.v;
             const Pt q = hang_chain(L, drop, 20, 36, true);
             for (int i = 0; i < 1 + o.v % 2; ++i)
                 part(
                     L,
                     [=](cairo_t* cr) {
                         cairo_save(cr);
                         // Moves the origin to the tag's centre before turning, so it rotates in
                         // place. The first tag is turned by -0.05, the second by 0.10 and shifted
                         // 10 right and 4 down.
                         cairo_translate(cr, q.x + i * 10, q.y + i * 4);
                         cairo_rotate(cr, 0.15 * i - 0.05);
                         rounded_rect(cr, -12, -18, 24, 36, 8);
                         // Path points are transformed as they are added, so undoing the matrix
                         // does not move the tag, and the outline is then stroked in the normal
                         // coordinates.
                         cairo_restore(cr);
                     },
                     flat(i ? "c3" : "c2", 2.5));
         }},
        {"pendant", "whistle",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 56 + 14 * o.v;
             stroke_on(L, "lineart", hanging_curve(drop, 38), 4);
             const Pt q = low_point(drop) + Pt{0, 14};
             part(
                 L,
                 [=](cairo_t* cr) {
                     rounded_rect(cr, q.x - 8, q.y - 6, 34, 14, 5);
                     ellipse(cr, q + Pt{4, 10}, 13, 13);
                 },
                 flat("c2", 3));
             fill_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     ellipse(cr, q + Pt{4, 10}, 4, 4);
                 },
                 LINE);
         }},
        {"pendant", "amulet",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 56 + 12 * o.v;
             // The hang of 26 leaves 2 between the chain and the disc of radius 24 at v 0. From v
             // 1 on they touch or overlap.
             const Pt q = hang_chain(L, drop, 26, 40, true);
             const double r = 24 + 2 * o.v;
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, q, r, r); }, flat("c2", 3.5));
             part(
                 L,
                 [=](cairo_t* cr) {
                     if (o.v % 2)
                         star(cr, q, r * 0.6, r * 0.25, 6);
                     else
                         ellipse(cr, q, r * 0.45, r * 0.45);
                 },
                 flat("c3", 2.5));
             // The ring at 0.78 r lies between the centre ornament, which reaches 0.6 r at most,
             // and the rim.
             stroke_on(
                 L, "lineart", [=](cairo_t* cr) { ellipse(cr, q, r * 0.78, r * 0.78); }, 1.6);
         }},
        {"pendant", "crystal pendant",
         [](LayerSet& L, const Look& o) {
             const double drop = 30 + 50 + 12 * o.v;
             stroke_on(L, "lineart", hanging_curve(drop, 36), 2.5);
             const Pt q = low_point(drop) + Pt{0, 6};
             const double l = 34 + 6 * o.v;
             part(
                 L,
                 [=](cairo_t* cr) {
                     polygon(cr, {q + Pt{-6, 0}, q + Pt{6, 0}, q + Pt{9, l * 0.7}, q + Pt{0, l},
                                  q + Pt{-9, l * 0.7}});
                 },
                 flat("c3", 2.5));
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     move_to(cr, q);
                     line_to(cr, q + Pt{0, l});
                 },
                 1.5);
         }},
        {"collar", "torc",
         [](LayerSet& L, const Look& o) {
             const double drop = 36 + 8 * o.v;
             // A wide dark stroke with a narrower coloured one over it makes a tube with an edge
             // of 3 on both sides. The three strokes of this piece must share drop, half and top
             // to stay concentric.
             stroke_on(L, "lineart", hanging_curve(drop, 46, C.y - 16), 16);
             stroke_on(L, "c1", hanging_curve(drop, 46, C.y - 16), 10, FILL);
             for (int s : {-1, 1})
                 flat_ellipse(L, {C.x + s * (12.0 + 3 * o.v), C.y - 16 + drop * 0.95}, 9, 9, "c2",
                              3);
             if (o.v % 2) stroke_on(L, "c3", hanging_curve(drop, 46, C.y - 16), 3, FILL);
         }},
        {"collar", "bib necklace",
         [](LayerSet& L, const Look& o) {
             const int rows = 2 + o.v % 3;
             // Works from the longest row to the shortest, so that the upper rows lie over the
             // lower. Further rows hang 18 deeper, start 12 wider, have two more beads and use
             // slightly smaller ones.
             for (int r = rows - 1; r >= 0; --r)
                 beads(L, 26 + r * 18.0, 7 + r * 2 + o.v, 7 - r * 0.5, 40 + r * 12.0,
                       r % 2 ? "c2" : "c1");
             for (int i = 0; i < 3 + o.v; ++i) {
                 // Centres the drops whatever their number. Dividing by 2.0 keeps the half: four
                 // of them land at -27, -9, 9 and 27.
                 const double dx = (i - (3 + o.v - 1) / 2.0) * 18;
                 part(
                     L,
                     [=](cairo_t* cr) {
                         polygon(cr, {{C.x + dx, C.y + 18 + rows * 18.0},
                                      {C.x + dx + 7, C.y + 30 + rows * 18.0},
                                      {C.x + dx, C.y + 44 + rows * 18.0},
                                      {C.x + dx - 7, C.y + 30 + rows * 18.0}});
                     },
                     flat("c3", 2));
             }
         }},
        {"strap", "headphones round the neck",
         [](LayerSet& L, const Look& o) {
             // Outline and fill as on the torc, with the ends 60 out. The cups drawn next, centred
             // from 64 out and 30 tall either way, cover those ends.
             stroke_on(L, "lineart", hanging_curve(30, 60, C.y - 10), 16);
             stroke_on(L, "c1", hanging_curve(30, 60, C.y - 10), 10, FILL);
             for (int s : {-1, 1}) {
                 part(
                     L,
                     [=](cairo_t* cr) {
                         ellipse(cr, {C.x + s * (64.0 + 2 * o.v), C.y + 8}, 22, 30, s * 0.3);
                     },
                     plain());
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // Shares centre and tilt with the outer cup; the sign on the tilt mirrors
                         // the pair.
                         ellipse(cr, {C.x + s * (64.0 + 2 * o.v), C.y + 8}, 12, 18, s * 0.3);
                     },
                     flat("c2", 2.5));
             }
         }},
        {"strap", "camera strap",
         [](LayerSet& L, const Look& o) {
             const double drop = 80 + 10 * o.v;
             edged_stroke(L, "c1", hanging_curve(drop, 40), 8);
             // The body's top edge is 2 below the strap's low point, but the strap is 8 wide, so
             // the two overlap.
             const Pt q = low_point(drop) + Pt{0, 20};
             part(
                 L, [=](cairo_t* cr) { rounded_rect(cr, q.x - 34, q.y - 18, 68, 42, 6); },
                 plain("c2"));
             // The body runs from q.y - 18 to q.y + 24, which is why the lens is centred 3 below
             // q.
             flat_ellipse(L, q + Pt{0, 3}, 14, 14, "c3", 3);
             fill_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     ellipse(cr, q + Pt{0, 3}, 6, 6);
                 },
                 LINE);
             if (o.v % 2)
                 part(
                     L, [=](cairo_t* cr) { rounded_rect(cr, q.x + 14, q.y - 26, 14, 8, 2); },
                     flat("c3", 2));
         }},
        {"strap", "lanyard",
         [](LayerSet& L, const Look& o) {
             const double drop = 90 + 14 * o.v;
             edged_stroke(
                 L, "c1",
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, C.x - 30, C.y - 6);
                     // Two mirrored curves meet in a point at C.y + drop. The control heights are
                     // shares of drop, so the strap keeps its shape as it lengthens, unlike
                     // name_badge(), whose similar strap has fixed numbers.
                     cairo_curve_to(cr, C.x - 24, C.y + drop * 0.58, C.x - 8, C.y + drop * 0.86,
                                    C.x, C.y + drop);
                     cairo_curve_to(cr, C.x + 8, C.y + drop * 0.86, C.x + 24, C.y + drop * 0.58,
                                    C.x + 30, C.y - 6);
                 },
                 10);
             // Odd turns hang an upright card of 44 by 52, the others a wide one of 64 by 42. Both
             // start 4 above the strap's end to cover it, and both are large enough for the two
             // text bars below.
             if (o.v % 2)
                 part(
                     L, [=](cairo_t* cr) { rounded_rect(cr, C.x - 22, C.y + drop - 4, 44, 52, 6); },
                     flat("c2", 4));
             else
                 part(
                     L, [=](cairo_t* cr) { rounded_rect(cr, C.x - 32, C.y + drop - 4, 64, 42, 6); },
                     flat("c2", 4));
             fill_on(
                 L, "c3",
                 [=](cairo_t* cr) {
                     cairo_rectangle(cr, C.x - 14, C.y + drop + 8, 28, 4);
                     cairo_rectangle(cr, C.x - 14, C.y + drop + 18, 20, 4);
                 },
                 0.7);
         }},
        {"strap", "cape clasp",
         [](LayerSet& L, const Look& o) {
             for (int s : {-1, 1})
                 flat_ellipse(L, {C.x + s * 30.0, C.y + 12}, 15 + o.v, 15 + o.v, "c2", 3);
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, C.x - 30, C.y + 12);
                     cairo_curve_to(cr, C.x - 10, C.y + 30 + 6 * o.v, C.x + 10, C.y + 30 + 6 * o.v,
                                    C.x + 30, C.y + 12);
                 },
                 3);
             // These ornaments come after the chain so that they cover its ends, which stop at the
             // centres of the two discs. The offset of 3 starts the shapes with the oval.
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         pendant_shape(cr, o.v + 3, {C.x + s * 30.0, C.y + 12}, 8);
                     },
                     flat("c3", 2));
         }},
        {"choker", "tattoo choker",
         [](LayerSet& L, const Look& o) {
             const double bh = 8 + 2 * o.v;
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     const int loops = 6 + o.v;
                     for (int i = 0; i < loops; ++i) {
                         // Spaces the loops evenly from -28 to 28. Six are 11.2 apart and, being 8
                         // wide, stand separate; with eight the spacing is 8 and they just touch.
                         const Pt q = band_mid(NECK, 31, bh, 5, -28 + 56.0 * i / (loops - 1));
                         ellipse(cr, q, 4, bh / 2);
                     }
                 },
                 2.5);
             part(
                 L,
                 [=](cairo_t* cr) {
                     pendant_shape(cr, o.v + 1, band_front(bh) + Pt{0, 10}, 8);
                 },
                 flat("c2", 2));
         }},
        {"chain", "layered chains",
         [](LayerSet& L, const Look& o) {
             for (int i = 0; i < 2 + o.v % 3; ++i)
                 chain(L, 30 + i * (18 + 4 * o.k1), 34 + i * 6.0, i % 2);
             part(
                 L,
                 [=](cairo_t* cr) {
                     pendant_shape(cr, o.v,
                                   low_point(30 + (1 + o.v % 3) * (18 + 4 * o.k1)) + Pt{0, 12}, 10);
                 },
                 flat("c2", 2.5));
         }},
        {"collar", "ruffled collar",
         [](LayerSet& L, const Look& o) {
             const int frills = 10 + o.v * 2;
             part(
                 L,
                 [=](cairo_t* cr) {
                     const double top = C.y - 12, drop = 40 + 6 * o.v;
                     cairo_move_to(cr, C.x - 40, top);
                     cairo_line_to(cr, C.x + 40, top);
                     cairo_line_to(cr, C.x + 70, top + drop);
                     for (int i = 0; i < frills; ++i) {
                         // The hem is 140 wide whatever the number of frills, so 10 are 14 wide
                         // and more turns make them finer. They run from right to left and the
                         // closing line goes up the left side.
                         const double x0 = C.x + 70 - 140.0 * i / frills,
                                      x1 = C.x + 70 - 140.0 * (i + 1) / frills;
                         cairo_curve_to(cr, x0, top + drop + 14, x1, top + drop + 14, x1,
                                        top + drop);
                     }
                     cairo_close_path(cr);
                 },
                 plain("c3"));
             flat_ellipse(L, {C.x, C.y + 4}, 8, 8, "c2", 2.5);
         }},
    };
    return all;
}

// The default character's lanyard and badge, kept as it has always been drawn.
void name_badge(LayerSet& L) {
    // All numbers here are fixed and neither Look nor the shared curve helpers are used, so
    // changing proportions elsewhere leaves this drawing as it is.
    const PathFn strap = [=](cairo_t* cr) {
        cairo_move_to(cr, C.x - 30, C.y - 6);
        cairo_curve_to(cr, C.x - 24, C.y + 60, C.x - 8, C.y + 90, C.x, C.y + 104);
        cairo_curve_to(cr, C.x + 8, C.y + 90, C.x + 24, C.y + 60, C.x + 30, C.y - 6);
    };
    edged_stroke(L, "c1", strap, 10);
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, C.x - 26, C.y + 100, 52, 64, 6); }, flat("c2", 4));
    fill_on(
        L, "c3",
        [=](cairo_t* cr) {
            rounded_rect(cr, C.x - 18, C.y + 112, 16, 18, 3);
            cairo_rectangle(cr, C.x + 2, C.y + 114, 16, 4);
            cairo_rectangle(cr, C.x + 2, C.y + 124, 12, 4);
            cairo_rectangle(cr, C.x - 18, C.y + 140, 36, 4);
        },
        0.7);
}

}  // namespace

// Adds one neck piece to the layers and its words to the tags. The style picks the kind and the
// turn, while the entry number supplies the variation within it.
void neck_accessory(const Piece& p, LayerSet& L, Tags& t) {
    // Number 5 is settled before any style is looked up, so changes to the table or its order
    // cannot affect it.
    if (p.number == 5) {
        name_badge(L);
        t.insert(t.end(), {"lanyard", "name badge", "card"});
        return;
    }
    const int style = planned(p);
    const auto& all = kinds();
    // The style must not be negative: it is converted to the unsigned type of size() before the
    // remainder and the quotient are taken, and a negative one would become a huge number.
    const Kind& kind = all[style % all.size()];
    const unsigned h = vary("neck accessory", p.number, 1);
    // The differing tag and salt arguments ask for separate values for k1, k2 and the side. The
    // side uses a single bit of h.
    const Look look{vary01("na a", p.number, 2), vary01("na b", p.number, 3),
                    static_cast<int>(style / all.size()), (h >> 6) % 2 ? 1 : -1};
    t.insert(t.end(), {kind.group, kind.name});
    kind.draw(L, look);
}

}  // namespace artgen::draw
