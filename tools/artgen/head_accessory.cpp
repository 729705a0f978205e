// Head accessories: hats, headbands, crowns, horns, clips and the like, each kind its own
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

// What one entry of a kind varies by: two free proportions, its place among the entries of its
// kind (the trim it wears) and the side an off-centre piece sits on.
struct Look {
    // head_accessory draws both from the piece's number, each under its own label. A drawer mixes
    // them into sizes linearly, so with k1 = 0.5 the top hat's 70 - 20 * k1 gives 60. As y grows
    // downwards here, subtracting from a top makes a piece taller.
    double k1, k2;
    // Starts at 0 and goes up by one each time the planned style passes the whole list of kinds.
    // Most drawers reduce it with a modulo to pick trim or counts, while the sun visor, the
    // cat-ear beanie and the antlers also use it unreduced, so those shapes change further with
    // each turn.
    int v;     // 0.. the entry's turn within its kind
    int side;  // +1 or -1
    // Mirrors a distance about the middle line x = 560: dx = 70 gives 630 for side +1 and 490 for
    // side -1. Offsets added to a finished point bypass this, so they have to be multiplied by
    // side by hand, as the fez cord and the hair pins do.
    double X(double dx) const { return 560 + side * dx; }
    Pt P(double dx, double y) const { return {X(dx), y}; }
};

// A brim seen from a little above: a wide flat ellipse.
PathFn brim_path(Pt c, double rx, double ry, double droop = 0) {
    // Returns a closure that copies its arguments, so a caller can hand the same path to several
    // drawing helpers after its own locals are gone. A cubic with both handles at height h reaches
    // three quarters of h, so 1.3 * ry gives a real half-height of 0.975 * ry. The droop is added
    // to the lower handles alone and lowers the front edge by three quarters of its value, while
    // the back edge stays put.
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, c + Pt{-rx, 0});
        curve_to(cr, c + Pt{-rx, -ry * 1.3}, c + Pt{rx, -ry * 1.3}, c + Pt{rx, 0});
        curve_to(cr, c + Pt{rx, ry * 1.3 + droop}, c + Pt{-rx, ry * 1.3 + droop}, c + Pt{-rx, 0});
        cairo_close_path(cr);
    };
}

// A crown with straight sides from a base of half-width w at y up to a top of half-width wt.
PathFn block_crown(double y, double w, double wt, double top, double round = 12) {
    // A wt larger than w flares the crown upwards, as on the top hat, and a smaller one tapers it,
    // as on the fez. The corners start `round` below the top, and the middle of the top edge lies
    // at top - 4. It is fixed to x = 560, so a piece worn off-centre can't use it.
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 560 - w, y);
        cairo_line_to(cr, 560 - wt, top + round);
        cairo_curve_to(cr, 560 - wt, top, 560 - wt + round, top - 4, 560, top - 4);
        cairo_curve_to(cr, 560 + wt - round, top - 4, 560 + wt, top, 560 + wt, top + round);
        cairo_line_to(cr, 560 + w, y);
        // The base sags in front: handles 10 below y pull its middle down by 7.5, so the crown
        // overlaps the brim it stands on instead of ending in a straight line.
        cairo_curve_to(cr, 560 + w * 0.5, y + 10, 560 - w * 0.5, y + 10, 560 - w, y);
        cairo_close_path(cr);
    };
}

// A rounded crown from a base of half-width w at y rising to height h.
PathFn dome_crown(double y, double w, double h, double flat_top = 0.55) {
    // The peak lies exactly at y - h, since the upper handles are level with it. flat_top sets how
    // far those handles reach sideways as a share of w, so a larger value gives a broader, flatter
    // top: 0.8 on the sailor cap against 0.5 on the baseball cap. A base at 220 with h = 130 peaks
    // at 90.
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 560 - w, y);
        cairo_curve_to(cr, 560 - w, y - h * 0.8, 560 - w * flat_top, y - h, 560, y - h);
        cairo_curve_to(cr, 560 + w * flat_top, y - h, 560 + w, y - h * 0.8, 560 + w, y);
        cairo_curve_to(cr, 560 + w * 0.5, y + 10, 560 - w * 0.5, y + 10, 560 - w, y);
        cairo_close_path(cr);
    };
}

// A cap over the crown from side to side: its edges `half` out from the middle at the height
// of the ears, its shoulders at `shoulder` (out, down), its top at `top` and its front edge
// dipping to `front` over the brow.
void skull_cap(cairo_t* cr, double half, Pt shoulder, double top, double front) {
    // The six points go round the outline in order, from the left edge over the top to the right
    // edge and back through the brow. A shoulder of (160, 140) becomes x = 400 and x = 720 at y =
    // 140. Moving a point in the list would make the outline cross itself.
    smooth_closed(cr, {{560 - half, 250},
                       {560 - shoulder.x, shoulder.y},
                       {560, top},
                       {560 + shoulder.x, shoulder.y},
                       {560 + half, 250},
                       {560, front}});
}

// A band arched over the head from side to side at radius r about the head's middle.
PathFn over_head(double r, double a0 = 1.12, double a1 = 1.88) {
    // Angles are in half turns, and 1.5 points straight up. The default arc runs from 1.12 to
    // 1.88, so at r = 190 it starts near (383, 260), peaks at (560, 140) and ends near (737, 260).
    return [=](cairo_t* cr) { cairo_arc(cr, 560, 330, r, a0 * M_PI, a1 * M_PI); };
}
void headband(LayerSet& L, double w, const std::string& layer = "c1", double r = 190) {
    // The lineart stroke follows the same arc 7 wider than the colour, which leaves a rim of 3.5
    // on either side as the band's outline. Both strokes must keep the same path and radius for
    // that rim to be even.
    stroke_on(L, "lineart", over_head(r), w + 7);
    stroke_on(L, layer, over_head(r), w, FILL);
}
// A point on the headband's arc at angle a (in half turns).
Pt on_band(double a, double r = 190) {
    // Uses the same centre (560, 330) as over_head, so the two must be changed together. Angles of
    // the form 1.5 + s * d give mirrored points: d = 0.2 lands about 112 either side of the middle
    // at y = 176. For a headband of another radius, pass that radius here too if the point has to
    // lie on its centre line.
    return {560 + r * std::cos(a * M_PI), 330 + r * std::sin(a * M_PI)};
}

// A hat of a crown on a brim, with a band and the entry's trim.
void brimmed_hat(LayerSet& L, const Look& o, const PathFn& brim, const PathFn& crown,
                 double band_y0, double band_y1, Tags& t) {
    // The brim goes down before the crown, so the crown stands in front of the brim's back edge.
    // The band and then the trim follow on top of both.
    part(L, brim, plain());
    part(L, crown, plain());
    band_within(L, crown, band_y0, band_y1);
    // The trim sits halfway up the band, 70 out on the entry's side. trim must return a readable
    // string, since its first character is tested at once; an empty one means there is no word to
    // add to the tags.
    const char* tr = trim(L, o.P(70, (band_y0 + band_y1) / 2), o.v, 30, o.side);
    if (*tr) t.push_back(tr);
}

using Drawer = std::function<void(LayerSet&, const Look&, Tags&)>;
// One row of the table. The group and name become tags for a piece of this kind, and draw does the
// work. Drawers that add no words of their own leave the Tags parameter unnamed but must still
// accept it.
struct Kind {
    const char* group;  // the wider word a player searches by ("hat", "headband")
    const char* name;   // the kind itself
    Drawer draw;
};

// The table is built on the first call and shared afterwards. Row order and length are both part
// of the result: head_accessory picks the row by style modulo the length and the turn by division.
// With the present 62 rows, style 65 is row 3, the cowboy hat, on turn 1. Adding, removing or
// moving a row therefore changes what existing styles draw.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"hat", "top hat",
         [](LayerSet& L, const Look& o, Tags& t) {
             // With k1 = k2 = 0.5 the top is at 60 and the base half-width is 103. The crown
             // widens to 116 at the top, and the brim is 160 by 23.
             const double top = 70 - 20 * o.k1, w = 96 + 14 * o.k2;
             brimmed_hat(L, o, brim_path({560, 196}, 150 + 20 * o.k2, 20 + 6 * o.k1),
                         block_crown(198, w, w + 8 + 10 * o.k1, top), 160, 182, t);
         }},
        {"hat", "bowler hat",
         [](LayerSet& L, const Look& o, Tags& t) {
             // k1 widens the brim and raises the dome together, so a tall bowler also has the
             // wider brim; k2 changes the dome's width alone. At k1 = 0.5 the dome is 110 high and
             // peaks at 88.
             brimmed_hat(L, o, brim_path({560, 196}, 160 + 16 * o.k1, 22),
                         dome_crown(198, 118 + 10 * o.k2, 100 + 20 * o.k1, 0.7), 170, 188, t);
         }},
        {"hat", "sun hat",
         [](LayerSet& L, const Look& o, Tags& t) {
             // k2 drives both the brim's depth and its droop, so a deep brim also hangs lower in
             // front. At 0.5 the depth is 45 and the droop 10, which puts the front edge about 51
             // below the brim's centre and the back edge about 44 above it.
             brimmed_hat(L, o, brim_path({560, 200}, 250 + 20 * o.k1, 40 + 10 * o.k2, 20 * o.k2),
                         dome_crown(202, 120, 86 + 16 * o.k1, 0.6), 168, 192, t);
         }},
        {"hat", "cowboy hat",
         [](LayerSet& L, const Look& o, Tags& t) {
             // `up` is how far the brim's tips rise above y = 190, and r is half the brim's span.
             // At k1 = k2 = 0.5 the tips are at (320, 140) and (800, 140).
             const double up = 40 + 20 * o.k1, r = 230 + 20 * o.k2;
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 560 - r, 190 - up);
                     // Two curves share the tips and differ in their handles. With tips at 140,
                     // the lower edge passes the middle at 207.5 and the upper edge at 182, so the
                     // crown's base at 200 falls inside the brim.
                     cairo_curve_to(cr, 560 - r + 30, 230, 560 + r - 30, 230, 560 + r, 190 - up);
                     cairo_curve_to(cr, 560 + r - 40, 196, 560 - r + 40, 196, 560 - r, 190 - up);
                     cairo_close_path(cr);
                 },
                 plain());
             // The top has peaks at x = 510 and x = 610 and dips to 97.5 between them. The crease
             // stroked below starts at 104, just under that dip, so the two have to move together.
             const PathFn crown = [=](cairo_t* cr) {
                 cairo_move_to(cr, 450, 200);
                 cairo_curve_to(cr, 440, 120, 470, 80, 510, 90);
                 cairo_curve_to(cr, 540, 100, 580, 100, 610, 90);
                 cairo_curve_to(cr, 650, 80, 680, 120, 670, 200);
                 cairo_curve_to(cr, 620, 212, 500, 212, 450, 200);
                 cairo_close_path(cr);
             };
             part(L, crown, plain());
             stroke_on(
                 L, "lineart",
                 [](cairo_t* cr) {
                     cairo_move_to(cr, 560, 104);
                     cairo_line_to(cr, 560, 150);
                 },
                 3);
             band_within(L, crown, 176, 194);
             const char* tr = trim(L, o.P(80, 185), o.v, 28, o.side);
             if (*tr) t.push_back(tr);
         }},
        {"hat", "fedora",
         [](LayerSet& L, const Look& o, Tags& t) {
             // The pinch comes from handles 14 below the two upper shoulders, which makes the
             // middle dip 10.5. At k1 = 0.5 the height h is 105, the shoulders are at 103 and the
             // pinch reaches 113.5.
             const PathFn crown = [=](cairo_t* cr) {
                 const double h = 96 + 18 * o.k1;
                 cairo_move_to(cr, 452, 200);
                 cairo_curve_to(cr, 446, 150, 460, 200 - h, 520, 200 - h + 8);
                 cairo_curve_to(cr, 546, 200 - h + 22, 574, 200 - h + 22, 600, 200 - h + 8);
                 cairo_curve_to(cr, 660, 200 - h, 674, 150, 668, 200);
                 cairo_curve_to(cr, 620, 210, 500, 210, 452, 200);
                 cairo_close_path(cr);
             };
             // The right tip stays at y = 180 while the left one follows k1, for example 190 at
             // 0.5, so the brim sits at a slant. The entry's side isn't used here and moves only
             // the trim.
             const PathFn brim = [=](cairo_t* cr) {
                 const double r = 190 + 16 * o.k2;
                 cairo_move_to(cr, 560 - r, 196 - 12 * o.k1);
                 cairo_curve_to(cr, 560 - r + 20, 236, 560 + r - 20, 236, 560 + r, 180);
                 cairo_curve_to(cr, 560 + r - 60, 200, 560 - r + 60, 190, 560 - r, 196 - 12 * o.k1);
                 cairo_close_path(cr);
             };
             brimmed_hat(L, o, brim, crown, 172, 192, t);
         }},
        {"hat", "boater",
         [](LayerSet& L, const Look& o, Tags& t) {
             // Base and top get the same half-width, so the sides stand upright, and the small
             // rounding of 6 keeps the corners crisp.
             const PathFn crown =
                 block_crown(198, 112 + 8 * o.k1, 112 + 8 * o.k1, 128 - 10 * o.k2, 6);
             part(L, brim_path({560, 196}, 190 + 20 * o.k1, 28), plain());
             part(L, crown, plain());
             // The boater repeats the steps of brimmed_hat by hand because its stripes have to go
             // between the band and the trim. The trim is drawn last and centred at 166, the
             // middle of the band from 156 to 176.
             band_within(L, crown, 156, 176, "c2");
             stripes_in(L, crown, 160, 176, 8);
             const char* tr = trim(L, o.P(80, 166), o.v, 26, o.side);
             if (*tr) t.push_back(tr);
         }},
        {"hat", "bucket hat",
         [](LayerSet& L, const Look& o, Tags& t) {
             // r is the half-width of the brim's lower edge. The brim is a slanted skirt from 124
             // at y = 170 down to r, and the crown drawn after it has a base of half-width 128 at
             // 176, which covers the skirt's upper edge.
             const double r = 180 + 14 * o.k1;
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 560 - 124, 170);
                     cairo_line_to(cr, 560 + 124, 170);
                     cairo_line_to(cr, 560 + r, 232 + 10 * o.k2);
                     cairo_curve_to(cr, 560 + r * 0.5, 250, 560 - r * 0.5, 250, 560 - r,
                                    232 + 10 * o.k2);
                     cairo_close_path(cr);
                 },
                 plain());
             const PathFn crown = block_crown(176, 128, 104 + 6 * o.k1, 96 - 10 * o.k2, 24);
             part(L, crown, plain());
             // Stitched rows round the brim.
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     // Dashes are state of the cairo context, not part of the path, so they are
                     // set while the path is being built, ahead of the stroke that uses it. The
                     // pattern is 8 on and 6 off; cairo copies the array, so a temporary is
                     // enough.
                     cairo_set_dash(cr, (const double[]){8, 6}, 2, 0);
                     cairo_move_to(cr, 560 - r + 24, 222);
                     cairo_curve_to(cr, 560 - r * 0.4, 236, 560 + r * 0.4, 236, 560 + r - 24, 222);
                 },
                 2.5);
             const char* tr = trim(L, o.P(70, 150), o.v, 24, o.side);
             if (*tr) t.push_back(tr);
         }},
        {"hat", "witch hat",
         [](LayerSet& L, const Look& look, Tags& t) {
             // The later turns flop their point the other way.
             Look o = look;
             // Flipping the side on the copy mirrors the whole crown and the trim, because both
             // are placed through o.P. The flip is relative to the side the entry was given: with
             // side +1, turn 1 flops to the right and turn 3 to the left.
             if (o.v >= 3) o.side = -o.side;
             part(L, brim_path({560, 196}, 236 + 14 * o.k2, 36), plain());
             // Used by the flopped shape alone. With k1 = k2 = 0.5 and side +1 it is at (705,
             // 110); the upright shape has its own apex, at (595, 41) for the same values.
             const Pt tip = o.P(130 + 30 * o.k1, 100 + 20 * o.k2);
             const bool upright = o.v % 2 == 0;
             const PathFn crown = [=](cairo_t* cr) {
                 move_to(cr, o.P(-118, 200));
                 if (upright) {
                     curve_to(cr, o.P(-80, 150), o.P(-20, 100), o.P(20 + 30 * o.k1, 44 - 6 * o.k2));
                     curve_to(cr, o.P(40, 110), o.P(90, 160), o.P(118, 200));
                 } else {
                     // The outline climbs to a bend at (10, 60), falls outwards to the tip,
                     // returns underneath to a fold at (54, 118) and then runs down to the far end
                     // of the base. Offsets are given for side +1 and mirrored by o.P.
                     curve_to(cr, o.P(-96, 150), o.P(-44, 92), o.P(10, 60));
                     curve_to(cr, o.P(50, 44), o.P(100, 70), tip);
                     curve_to(cr, o.P(104, 98), o.P(66, 96), o.P(54, 118));
                     curve_to(cr, o.P(46, 136), o.P(84, 168), o.P(118, 200));
                 }
                 cairo_close_path(cr);
             };
             part(L, crown, plain());
             band_within(L, crown, 170, 192);
             const char* tr = trim(L, o.P(-40, 181), o.v, 28, o.side);
             if (*tr) t.push_back(tr);
         }},
        {"hat", "wizard hat",
         [](LayerSet& L, const Look& o, Tags&) {
             part(L, brim_path({560, 200}, 210 + 16 * o.k1, 30), plain());
             // The base corners are fixed at 440 and 680, and only the apex leans towards the
             // entry's side, by 20 + 20 * k2.
             const PathFn crown = [=](cairo_t* cr) {
                 move_to(cr, {440, 204});
                 curve_to(cr, {480, 150}, {530, 90}, o.P(20 + 20 * o.k2, 44));
                 curve_to(cr, {590, 90}, {640, 150}, {680, 204});
                 cairo_close_path(cr);
             };
             part(L, crown, plain());
             // Gives two to four stars, spread from x = 520 to 610 with the odd ones 40 higher.
             // Three stars land at (520, 160), (565, 120) and (610, 160). The std::max keeps the
             // divisor from reaching zero should the count ever be lowered to one.
             const int stars = 2 + o.v % 3;
             for (int i = 0; i < stars; ++i) {
                 const Pt c{520 + 90.0 * i / std::max(1, stars - 1), 160 - (i % 2) * 40.0};
                 part(
                     L, [=](cairo_t* cr) { star(cr, c, 13, 5.5, 5); }, flat("c3", 2));
             }
             part(
                 L,
                 [=](cairo_t* cr) {
                     // The crescent is a large arc round its left side, then a smaller arc with
                     // its centre shifted right, run backwards. cairo joins the two arcs with
                     // straight lines, and the inner one must run in the negative direction to
                     // trace the hollow back to the start.
                     cairo_new_sub_path(cr);
                     cairo_arc(cr, 560, 110, 14, 0.3 * M_PI, 1.7 * M_PI);
                     cairo_arc_negative(cr, 566, 108, 11, 1.6 * M_PI, 0.4 * M_PI);
                     cairo_close_path(cr);
                 },
                 flat("c3", 2));
         }},
        {"hat", "party hat",
         [](LayerSet& L, const Look& o, Tags&) {
             // The cone is centred 30 to the entry's side. At k1 = 0.5 its half-width w is 77, so
             // the base runs from an offset of -47 to 107 with the tip above its middle at 30.
             const double w = 70 + 14 * o.k1, top = 60 + 20 * o.k2;
             const Pt tip = o.P(30, top);
             const PathFn cone = [=](cairo_t* cr) {
                 move_to(cr, o.P(-w + 30, 200));
                 line_to(cr, tip);
                 line_to(cr, o.P(w + 30, 200));
                 cairo_curve_to(cr, o.X(w), 210, o.X(-w + 60), 210, o.X(-w + 30), 200);
                 cairo_close_path(cr);
             };
             part(L, cone, plain());
             if (o.v % 2) {
                 diagonal_stripes(L, cone);
             } else {
                 // Seven dots go down the cone's axis, from 0.2 to 0.92 of the way to the base, 14
                 // to either side in turn. Near the tip a dot can reach past the cone: at w = 77
                 // the cone is 15.4 wide on each side at the first dot, while the dot extends to
                 // 21. Hence the fill is given the cone as its bounds.
                 fill_within(L, "c3", cone, [=](cairo_t* cr) {
                     for (int i = 0; i < 7; ++i)
                         ellipse(cr,
                                 lerp(tip, o.P(30, 200), 0.2 + 0.12 * i) +
                                     Pt{(i % 2 ? 14.0 : -14.0), 0},
                                 7, 7);
                 });
             }
             // The pompom comes last so that it covers the cone's point and the pattern there.
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, tip, 16, 16); }, flat("c2", 3));
         }},
        {"hat", "chef hat",
         [](LayerSet& L, const Look& o, Tags&) {
             const double puff = 40 + 12 * o.k1;
             // Between three and five lobes, so the division by lobes - 1 below can't hit zero.
             // They spread from x = 470 to 650: three are 90 apart, five are 45 apart, and the odd
             // ones sit 14 higher.
             const int lobes = 3 + o.v % 3;
             std::vector<PathFn> ps;
             for (int i = 0; i < lobes; ++i) {
                 const double x = 470 + 180.0 * i / (lobes - 1);
                 // Each closure keeps its own copies of x and i. It must not refer to the loop's
                 // variables, because the paths are run in overlapping_parts after the loop has
                 // ended.
                 ps.push_back([=](cairo_t* cr) {
                     ellipse(cr, {x, 110 - (i % 2) * 14.0 - 10 * o.k2}, puff + 8, puff);
                 });
             }
             overlapping_parts(L, ps, plain(), 2);
             // The upright band starts at y = 130, above the bottoms of the puffs, and is drawn
             // after them so that it hides their lower edges.
             part(
                 L, [](cairo_t* cr) { rounded_rect(cr, 440, 130, 240, 72, 8); }, plain());
             stroke_on(
                 L, "lineart",
                 [](cairo_t* cr) {
                     for (double x : {500.0, 560.0, 620.0}) {
                         cairo_move_to(cr, x, 140);
                         cairo_line_to(cr, x, 192);
                     }
                 },
                 2);
         }},
        {"hat", "fez",
         [](LayerSet& L, const Look& o, Tags&) {
             const double top = 118 - 14 * o.k1;
             part(L, block_crown(200, 74, 54 + 8 * o.k2, top, 4), plain());
             // The knot is just above the top edge, and the cord hangs from it on the entry's
             // side. With k1 = k2 = 0.5 and side +1, the top is 111, the knot is at (580, 109) and
             // the cord ends at (646, 181).
             const Pt knot = o.P(20, top - 2), end = o.P(80 + 12 * o.k2, top + 60 + 20 * o.k1);
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     move_to(cr, knot);
                     // The first handle is an offset from a finished point, so it has to carry
                     // o.side itself for the cord to leave towards its end.
                     curve_to(cr, knot + Pt{o.side * 40.0, -10}, end + Pt{0, -40}, end);
                 },
                 5);
             // The tassel begins 6 above the end of the cord, which closes the join. The knot is
             // drawn afterwards to cover the cord's other end.
             part(
                 L,
                 [=](cairo_t* cr) {
                     polygon(cr, {end + Pt{-9, -6}, end + Pt{9, -6}, end + Pt{13, 30},
                                  end + Pt{-13, 30}});
                 },
                 flat("c2", 2.5));
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, knot, 9, 6); }, flat("c2", 2.5));
         }},
        {"hat", "santa hat",
         [](LayerSet& L, const Look& o, Tags&) {
             // The tip carries the whole droop: the outline runs over the crown down to it and
             // back under to the base at offset 160. At k1 = k2 = 0.5 it is 210 out at y = 165.
             const Pt tip = o.P(200 + 20 * o.k1, 150 + 30 * o.k2);
             part(
                 L,
                 [=](cairo_t* cr) {
                     move_to(cr, o.P(-160, 200));
                     curve_to(cr, o.P(-150, 90), o.P(40, 50), o.P(120, 90));
                     curve_to(cr, o.P(170, 110), tip + Pt{0, -30}, tip);
                     curve_to(cr, o.P(150, 140), o.P(120, 130), o.P(160, 200));
                     cairo_close_path(cr);
                 },
                 plain());
             // The fur edge spans 380 to 740, 20 beyond the crown's base on either side, and is
             // drawn after the crown to hide the base line at 200. The bobble follows for the same
             // reason at the tip.
             part(
                 L, [](cairo_t* cr) { rounded_rect(cr, 380, 180, 360, 46, 22); }, flat("c3", 4));
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, tip, 22, 22); }, flat("c3", 3.5));
         }},
        {"hat", "mortarboard",
         [](LayerSet& L, const Look& o, Tags&) {
             part(L, block_crown(204, 110, 104, 150, 4), plain());
             // d pushes out the side corners and the back corner of the board while the front
             // corner stays at 170. At d = 35 the back corner is at y = 85 and the sides are at x
             // = 325 and 795. The board is drawn after the cap, so it hides the cap's top edge.
             const double d = 30 + 10 * o.k1;
             part(
                 L,
                 [=](cairo_t* cr) {
                     polygon(cr, {{560, 150 - d - 30},
                                  {560 + 200 + d, 150 - 20},
                                  {560, 150 + 20},
                                  {560 - 200 - d, 150 - 20}});
                 },
                 plain());
             const Pt end = o.P(150 + 30 * o.k2, 220);
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 560, 130);
                     curve_to(cr, o.P(100, 130), end + Pt{0, -60}, end);
                 },
                 4);
             part(
                 L,
                 [=](cairo_t* cr) {
                     polygon(cr, {end + Pt{-8, -4}, end + Pt{8, -4}, end + Pt{12, 34},
                                  end + Pt{-12, 34}});
                 },
                 flat("c2", 2.5));
             // Drawn last, at the point where the cord begins, so that the button covers the
             // cord's end.
             flat_ellipse(L, {560, 130}, 9, 6, "c2", 2);
         }},
        {"hat", "tricorn",
         [](LayerSet& L, const Look& o, Tags&) {
             part(L, dome_crown(190, 110, 80 + 10 * o.k1), plain());
             // Here the brim goes over the dome: it is turned up in front and hides the dome's
             // base at 190. Its upper edge runs from the corners through the point (560, 150).
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 340, 150 - 20 * o.k2);
                     cairo_curve_to(cr, 420, 200, 480, 180, 560, 150);
                     cairo_curve_to(cr, 640, 180, 700, 200, 780, 150 - 20 * o.k2);
                     cairo_curve_to(cr, 760, 210, 660, 240, 560, 236);
                     cairo_curve_to(cr, 460, 240, 360, 210, 340, 150 - 20 * o.k2);
                     cairo_close_path(cr);
                 },
                 plain());
             // The braid follows the brim's upper edge, 14 lower at the corners and at the middle
             // and 12 in from the corner tips. It shares the 20 * k2 term with the brim, so a
             // change to one curve needs the same change in the other.
             stroke_on(
                 L, "c3",
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 352, 164 - 20 * o.k2);
                     cairo_curve_to(cr, 430, 210, 480, 194, 560, 164);
                     cairo_curve_to(cr, 640, 194, 690, 210, 768, 164 - 20 * o.k2);
                 },
                 7, DETAIL);
             if (o.v % 2)
                 part(
                     L,
                     [](cairo_t* cr) {
                         star(cr, {560, 190}, 18, 8, 5);
                     },
                     flat("c3", 2.5));
         }},
        {"cap", "baseball cap",
         [](LayerSet& L, const Look& o, Tags&) {
             // The base is at 220 and 160 wide on each side, lower and wider than the brimmed
             // hats' crowns, because the cap is pulled down over the head. The dome's top is at 90
             // - 16 * k1.
             part(L, dome_crown(220, 160, 130 + 16 * o.k1, 0.5), plain());
             part(
                 L,
                 [=](cairo_t* cr) {
                     // The visor moves out on the entry's side, and its tilt takes its sign from
                     // side too, so left and right versions mirror each other.
                     ellipse(cr, o.P(90 + 30 * o.k2, 222), 126, 26, -o.side * 0.1);
                 },
                 flat("c2"));
             // The button and the seam below it carry the dome's 16 * k1 term to stay on its top.
             // At k1 = 0.5 the dome peaks at 82, the button is centred at 84 and the seam starts
             // at 90.
             flat_ellipse(L, {560, 92 - 16 * o.k1}, 10, 7, "c3", 2.5);
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 560, 98 - 16 * o.k1);
                     cairo_curve_to(cr, 540, 150, 540, 190, 550, 214);
                 },
                 2.5);
             if (o.v % 2)
                 part(
                     L, [](cairo_t* cr) { rounded_rect(cr, 520, 150, 80, 40, 8); },
                     flat("c3", 2.5));
         }},
        {"cap", "backwards cap",
         [](LayerSet& L, const Look& o, Tags&) {
             part(L, dome_crown(220, 160, 124 + 16 * o.k1, 0.5), plain());
             // The strap's opening at the front, the visor sticking out behind on top.
             part(
                 L, [=](cairo_t* cr) { rounded_rect(cr, 520, 170, 80, 48, 20); }, flat("c3", 3));
             // The visor's centre stays 14 below the dome's top whatever k1 is, since both rise by
             // 16 * k1. It is drawn after the dome and the strap opening.
             part(
                 L,
                 [=](cairo_t* cr) { ellipse(cr, o.P(110, 110 - 16 * o.k1), 70, 16, o.side * 0.5); },
                 flat("c2"));
         }},
        {"cap", "sun visor",
         [](LayerSet& L, const Look& o, Tags&) {
             headband(L, 22 + 6 * o.k1, "c1", 186);
             // The depth grows by 22 with each turn without wrapping, while the half-width cycles
             // through 120, 144 and 168. The depth sets handles, not the edge itself: turn 0 has
             // 236, which puts the front edge at 227 in the middle. The back edge has handles at
             // 224 and lies at 218, so depth must stay above 224 for the visor to have a body.
             const double depth = 236 + 22 * o.v, half = 120 + 24 * (o.v % 3);
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 560 - half, 200);
                     cairo_curve_to(cr, 560 - half + 20, depth, 560 + half - 20, depth, 560 + half,
                                    200);
                     cairo_curve_to(cr, 600, 224, 520, 224, 560 - half, 200);
                     cairo_close_path(cr);
                 },
                 flat("c2"));
             if (o.v % 2)
                 part(
                     L,
                     [](cairo_t* cr) {
                         star(cr, {560, 176}, 22, 9, 5);
                     },
                     flat("c3", 3));
         }},
        {"knit", "beanie",
         [](LayerSet& L, const Look& o, Tags&) {
             // The dome's lower corners at 240 are meant to lie behind the cuff, which spans 206
             // to 250 and is drawn next. The path is kept in a variable because the stripes need
             // it again as their bounds.
             const PathFn dome = [=](cairo_t* cr) {
                 smooth_closed(
                     cr, {{384, 240}, {410, 126}, {560, 86 - 14 * o.k1}, {710, 126}, {736, 240}});
             };
             part(L, dome, plain());
             part(
                 L, [](cairo_t* cr) { rounded_rect(cr, 376, 206, 368, 44, 18); }, flat("c2"));
             stroke_on(
                 L, "lineart",
                 [](cairo_t* cr) {
                     // Eleven rib lines split the 368 wide cuff into twelve equal columns, as 368
                     // / 12 is about 30.7. They stop 6 short of the cuff's upper and lower edges.
                     for (int i = 1; i < 12; ++i) {
                         cairo_move_to(cr, 376 + i * 30.7, 212);
                         cairo_line_to(cr, 376 + i * 30.7, 244);
                     }
                 },
                 1.8);
             // The stripes end at 200, above the cuff, so drawing them last doesn't cross it.
             if (o.v % 2) stripes_in(L, dome, 140, 200, 26);
         }},
        {"knit", "pom-pom beanie",
         [](LayerSet& L, const Look& o, Tags&) {
             part(
                 L,
                 [=](cairo_t* cr) {
                     smooth_closed(cr, {{390, 236}, {420, 120}, {560, 90}, {700, 120}, {730, 236}});
                 },
                 plain());
             part(
                 L, [](cairo_t* cr) { rounded_rect(cr, 380, 200, 360, 46, 10); }, flat("c2"));
             // r is the ring's scale, not the pompom's edge: nine tufts of radius 0.5 * r sit on a
             // circle of 0.6 * r, so the pompom reaches 1.1 * r. At k2 = 0.5 that is 34 and about
             // 37. Neighbouring tufts overlap and make a lumpy outline.
             const double r = 30 + 8 * o.k2;
             std::vector<PathFn> tufts;
             for (int i = 0; i < 9; ++i) {
                 const double a = i * 2 * M_PI / 9;
                 tufts.push_back([=](cairo_t* cr) {
                     ellipse(
                         cr,
                         Pt{560, 84 - 10 * o.k1} + Pt{r * 0.6 * std::cos(a), r * 0.6 * std::sin(a)},
                         r * 0.5, r * 0.5);
                 });
             }
             overlapping_parts(L, tufts, flat("c3", 3.5), 1.2);
         }},
        {"knit", "cat-ear beanie",
         [](LayerSet& L, const Look& o, Tags&) {
             // The turn is used directly: each one lifts the ear tips by 18 and moves them 12
             // outwards. Turn 0 has the right tip at (690, 96) and turn 1 at (702, 78).
             const double tip_y = 96 - 18 * o.v, spread = 130 + 12 * o.v;
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         polygon(cr, {{560 + s * 80.0, 130},
                                      {560 + s * spread, tip_y},
                                      {560 + s * 164.0, 176}});
                     },
                     plain());
             // The dome follows the ears so that it covers their feet, and the cuff then covers
             // the dome's lower edge.
             part(
                 L,
                 [=](cairo_t* cr) {
                     smooth_closed(cr,
                                   {{386, 240}, {410, 130}, {560, 100}, {710, 130}, {734, 240}});
                 },
                 plain());
             part(
                 L, [](cairo_t* cr) { rounded_rect(cr, 378, 206, 364, 42, 16); }, flat("c2"));
             if (o.v % 2)
                 for (int s : {-1, 1})
                     fill_on(
                         L, "lineart",
                         [=](cairo_t* cr) {
                             ellipse(cr, {560 + s * 50.0, 166}, 7, 7);
                         },
                         LINE);
         }},
        {"knit", "beret",
         [](LayerSet& L, const Look& o, Tags& t) {
             part(
                 L,
                 [=](cairo_t* cr) {
                     // The disc slides 40 + 40 * k1 towards the entry's side and tilts that way.
                     // The stalk below repeats the same offset to stay over the disc's centre; its
                     // foot at 84 is just inside the disc's top edge.
                     ellipse(cr, o.P(40 + 40 * o.k1, 150), 200 + 30 * o.k2, 70, o.side * 0.15);
                 },
                 plain());
             part(
                 L, [](cairo_t* cr) { rounded_rect(cr, 420, 180, 280, 22, 10); }, flat("c2"));
             part(
                 L,
                 [=](cairo_t* cr) {
                     capsule(cr, o.P(40 + 40 * o.k1, 84), o.P(44 + 40 * o.k1, 66), 5, 4);
                 },
                 flat("c1", 3));
             const char* tr = trim(L, o.P(150, 170), o.v, 26, o.side);
             if (*tr) t.push_back(tr);
         }},
        {"knit", "propeller cap",
         [](LayerSet& L, const Look& o, Tags&) {
             part(L, dome_crown(226, 156, 120, 0.5), plain());
             // The dome's arguments are repeated as the bounds of the coloured panels, so the two
             // calls must agree. The three wedges meet at y = 100, a little above the dome's top
             // at 106, and their feet are 50 wide at steps of 100.
             fill_within(L, "c2", dome_crown(226, 156, 120, 0.5), [](cairo_t* cr) {
                 for (int i = 0; i < 3; ++i)
                     polygon(cr, {{560, 100}, {420 + i * 100.0, 240}, {470 + i * 100.0, 240}});
             });
             stroke_on(
                 L, "lineart",
                 [](cairo_t* cr) {
                     cairo_move_to(cr, 560, 106);
                     cairo_line_to(cr, 560, 76);
                 },
                 5);
             // An angle that turns the propeller slightly towards or away from the viewer. At k1 =
             // 0.5 it is 0.45, which puts the blades' centres about 40 either side of the stem,
             // the right one at 68.5 and the left one at 75.5. The inner ends of the 44 long
             // half-blades therefore meet at the hub.
             const double a = 0.2 + 0.5 * o.k1;
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         ellipse(cr, {560 + s * 44 * std::cos(a), 72 - s * 8 * std::sin(a)}, 44, 12,
                                 s * 0.15);
                     },
                     flat("c3", 3));
         }},
        {"headpiece", "crown",
         [](LayerSet& L, const Look& o, Tags&) {
             // Counts the gaps between peaks, so the crown has one peak more: turn 0 gives 3 and
             // four peaks. The group word is \"headpiece\" here because the name is already
             // \"crown\", and otherwise the same tag would be added twice.
             const int points = 3 + o.v % 3;
             const double tall = 70 + 40 * o.k1;
             part(
                 L,
                 [=](cairo_t* cr) {
                     std::vector<Pt> pts = {{450, 196}};
                     // Even steps are peaks and odd ones valleys at 150, with a peak at either
                     // end. The balls below use points instead of points * 2 as divisor and so
                     // land on the even steps: for three gaps, x = 450, 523, 597 and 670.
                     for (int i = 0; i <= points * 2; ++i) {
                         const double x = 450 + 220.0 * i / (points * 2);
                         pts.push_back({x, i % 2 ? 150.0 : 150 - tall});
                     }
                     pts.push_back({670, 196});
                     polygon(cr, pts);
                 },
                 plain());
             // The band covers the lower part of the zigzag from 170 to 200, below the valleys at
             // 150 and over the base line at 196. The gem fits inside it from 172 to 198.
             part(
                 L, [](cairo_t* cr) { rounded_rect(cr, 446, 170, 228, 30, 6); }, flat("c2", 3));
             for (int i = 0; i <= points; ++i) {
                 const Pt c{450 + 220.0 * i / points, 150 - tall - 8};
                 part(
                     L, [=](cairo_t* cr) { ellipse(cr, c, 9, 9); }, flat("c3", 2));
             }
             part(
                 L,
                 [](cairo_t* cr) {
                     polygon(cr, {{560, 172}, {572, 185}, {560, 198}, {548, 185}});
                 },
                 flat("c3", 2));
         }},
        {"crown", "tiara",
         [](LayerSet& L, const Look& o, Tags&) {
             // The middle peak is at 196 - h, for example 133 at k1 = 0.5. The two round marks
             // below scale with h in both height and radius, so they keep their place within the
             // arch.
             const double h = 50 + 26 * o.k1;
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 440, 196);
                     cairo_curve_to(cr, 480, 180, 520, 200 - h, 560, 196 - h);
                     cairo_curve_to(cr, 600, 200 - h, 640, 180, 680, 196);
                     cairo_curve_to(cr, 620, 190, 500, 190, 440, 196);
                     cairo_close_path(cr);
                 },
                 plain());
             fill_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     for (int s : {-1, 1}) {
                         // Starts each circle without a current point; otherwise cairo_arc would
                         // draw a line from the first circle to the second.
                         cairo_new_sub_path(cr);
                         cairo_arc(cr, 560 + s * 46, 186 - h * 0.35, h * 0.18, 0, 2 * M_PI);
                     }
                 },
                 LINE);
             const double g = 16 + 4 * o.v % 3;
             part(
                 L,
                 [=](cairo_t* cr) {
                     polygon(cr, {{560, 170 - h - g},
                                  {560 + g * 0.7, 178 - h},
                                  {560, 186 - h + g * 0.4},
                                  {560 - g * 0.7, 178 - h}});
                 },
                 flat("c3", 2.5));
         }},
        {"crown", "flower crown",
         [](LayerSet& L, const Look& o, Tags&) {
             const int blooms = 5 + o.v % 3;
             // Leaves come first so the blooms lie over them. There is one leaf more than blooms,
             // centred in equal slices of the arc from 1.1 to 1.9, so they show between the
             // flowers: for five blooms the leaves start at 1.167, 1.3, 1.433 and so on.
             for (int i = 0; i < blooms + 1; ++i) {
                 const double a = 1.1 + 0.8 * (i + 0.5) / (blooms + 1);
                 leaf(L, on_band(a, 186), on_band(a + 0.06, 200) + Pt{0, -14}, 10);
             }
             for (int i = 0; i < blooms; ++i) {
                 // Five to seven blooms run from 1.12 to 1.88, the ends of a default headband,
                 // with one exactly on each end. The divisor is at least 4.
                 const double a = 1.12 + 0.76 * i / (blooms - 1);
                 bloom(L, on_band(a, 188), 22 + 6 * o.k1, 5 + (i + o.v) % 2, i % 2 ? "c1" : "c3");
             }
         }},
        {"crown", "laurel wreath",
         [](LayerSet& L, const Look& o, Tags&) {
             stroke_on(L, "lineart", over_head(184, 1.1, 1.9), 4);
             const int leaves = 7 + o.v % 3;
             for (int s : {-1, 1}) {
                 for (int i = 0; i < leaves; ++i) {
                     // Leaves start 0.05 either side of the top and work outwards, which leaves a
                     // small gap in the middle. With seven a side the last one is at about 1.5 +
                     // 0.359, still inside the stem's end at 1.9.
                     const double a = 1.5 + s * (0.05 + 0.36 * i / leaves);
                     const Pt b = on_band(a, 184);
                     // Near the top the sine is close to -1, so -s * 22 * sin points the leaf
                     // outwards, about 22 from its root. Further down the sine shrinks and the
                     // leaf stands steeper. Odd leaves go up from the stem and even ones down.
                     leaf(
                         L, b,
                         b + Pt{-s * 22.0 * std::sin(a * M_PI), (i % 2 ? -1 : 1) * (22 + 6 * o.k1)},
                         9, "c1");
                 }
             }
         }},
        {"crown", "halo",
         [](LayerSet& L, const Look& o, Tags&) {
             // The ring is a flat ellipse, its height 0.18 of its width: at k1 = 0.5 it is 145 by
             // 26. It is stroked twice on the same path, 22 and then 15 wide, which leaves an
             // outline of 3.5 on both the inner and the outer edge.
             const double r = 120 + 50 * o.k1, y = 96 - 12 * o.k2;
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     ellipse(cr, {560, y}, r, r * 0.18);
                 },
                 22);
             stroke_on(
                 L, "c1",
                 [=](cairo_t* cr) {
                     ellipse(cr, {560, y}, r, r * 0.18);
                 },
                 15, FILL);
             if (o.v % 2)
                 for (int s : {-1, 1})
                     part(
                         L,
                         [=](cairo_t* cr) {
                             star(cr, {560 + s * r, y - 6}, 14, 5, 4);
                         },
                         flat("c3", 2));
         }},
        {"crown", "circlet",
         [](LayerSet& L, const Look& o, Tags&) {
             // The circle is larger and its centre lower than a headband's, so the arc is flatter
             // and lies on the brow: it peaks at y = 180 and ends near y = 267. The second stroke
             // must repeat the same arc; 11 against 6 leaves a rim of 2.5.
             stroke_on(
                 L, "lineart",
                 [](cairo_t* cr) { cairo_arc(cr, 560, 420, 240, 1.22 * M_PI, 1.78 * M_PI); }, 11);
             stroke_on(
                 L, "c1",
                 [](cairo_t* cr) { cairo_arc(cr, 560, 420, 240, 1.22 * M_PI, 1.78 * M_PI); }, 6,
                 FILL);
             // Half the gem's height, more or less. The gem sits over the peak of the arc at 180,
             // an oval on odd turns and a lozenge on even ones.
             const double g = 14 + 6 * o.k1;
             part(
                 L,
                 [=](cairo_t* cr) {
                     if (o.v % 2)
                         ellipse(cr, {560, 184}, g * 0.8, g);
                     else
                         polygon(cr, {{560, 180 - g},
                                      {560 + g * 0.8, 184},
                                      {560, 190 + g},
                                      {560 - g * 0.8, 184}});
                 },
                 flat("c3", 3));
         }},
        {"ears", "cat ears",
         [](LayerSet& L, const Look& o, Tags&) {
             for (int s : {-1, 1}) {
                 // Moving the tip moves the inner ear with it, because the inner triangle takes
                 // the same tip lowered by 34.
                 const Pt tip{560 + s * (120 + 30 * o.k1), 60.0 + 10 * o.k2};
                 part(
                     L,
                     [=](cairo_t* cr) {
                         polygon(cr, {{560 + s * 80.0, 170}, tip, {560 + s * 170.0, 200}});
                     },
                     plain());
                 fill_on(L, "c2", [=](cairo_t* cr) {
                     polygon(cr, {{560 + s * 100.0, 168}, tip + Pt{0, 34}, {560 + s * 150.0, 186}});
                 });
             }
             // The band is stroked after the ears so that it passes in front of them.
             headband(L, 14 + 10 * o.k2);
         }},
        {"ears", "bunny ears",
         [](LayerSet& L, const Look& o, Tags&) {
             for (int s : {-1, 1}) {
                 // On odd turns one ear folds over, the one on the entry's side. The other stays
                 // upright with a tilt of 0.25.
                 const bool flop = o.v % 2 && s == o.side;
                 const double ry = 54 + 8 * o.k1, tilt = flop ? s * 1.1 : s * 0.25;
                 // The upright ear's centre depends on its length so that its foot stays put: with
                 // ry = 54 or 58 the foot comes out near 69 from the middle at y = 150. Changing
                 // 0.3 or 0.9 would lift longer ears off the band. The folded ear has a fixed
                 // centre instead.
                 const Pt e = flop ? Pt{560 + s * 124.0, 124}
                                   : Pt{560 + s * (66 + ry * 0.3), 146 - ry * 0.9};
                 part(
                     L, [=](cairo_t* cr) { ellipse(cr, e, 20, ry, tilt); }, plain());
                 fill_on(L, "c2", [=](cairo_t* cr) {
                     // The inner ear is shifted 5 along the ear's own axis towards the foot.
                     // (-sin, cos) is that axis after the tilt, so the shift holds for the folded
                     // ear as well.
                     ellipse(cr, e + Pt{-std::sin(tilt) * 5, std::cos(tilt) * 5}, 9, ry - 14, tilt);
                 });
             }
             headband(L, 14 + 8 * o.k2);
         }},
        {"ears", "bear ears",
         [](LayerSet& L, const Look& o, Tags&) {
             for (int s : {-1, 1}) {
                 // The ear starts from a point on the band and is pushed 8 outwards and 16 up. At
                 // k1 = 0.5 the right one is centred near (707, 184).
                 const Pt c = on_band(1.5 + s * (0.24 + 0.04 * o.k1)) + Pt{s * 8.0, -16};
                 const double r = 34 + 8 * o.k2;
                 part(
                     L, [=](cairo_t* cr) { ellipse(cr, c, r, r); }, plain());
                 fill_on(L, "c2", [=](cairo_t* cr) {
                     ellipse(cr, c + Pt{0, 4}, r * 0.55, r * 0.55);
                 });
             }
             headband(L, 16);
         }},
        {"ears", "mouse ears",
         [](LayerSet& L, const Look& o, Tags&) {
             for (int s : {-1, 1}) {
                 // Further out and higher above the band than the bear's, with a larger radius and
                 // no inner ear.
                 const Pt c = on_band(1.5 + s * (0.28 + 0.03 * o.k1)) + Pt{s * 30.0, -44};
                 const double r = 56 + 8 * o.k2;
                 part(
                     L, [=](cairo_t* cr) { ellipse(cr, c, r, r); }, plain());
             }
             headband(L, 14);
             // On odd turns a bow is added after the headband, so it lies in front; its centre
             // knot comes last to cover where the loops meet.
             if (o.v % 2) {
                 for (int s : {-1, 1})
                     part(
                         L,
                         [=](cairo_t* cr) {
                             ellipse(cr, {560 + s * 26.0, 126}, 26, 18, s * 0.4);
                         },
                         flat("c3", 3));
                 flat_ellipse(L, {560, 128}, 10, 10, "c3", 2.5);
             }
         }},
        {"ears", "fox ears",
         [](LayerSet& L, const Look& o, Tags&) {
             for (int s : {-1, 1}) {
                 const Pt tip{560 + s * (140 + 20 * o.k1), 44.0 + 10 * o.k2};
                 // The outline is kept because the coloured tip needs it as bounds: its 26 by 30
                 // ellipse is wider than the ear at that height.
                 const PathFn ear = [=](cairo_t* cr) {
                     move_to(cr, {560 + s * 70.0, 176});
                     curve_to(cr, {560 + s * 80.0, 100}, tip + Pt{-s * 30.0, 20}, tip);
                     curve_to(cr, tip + Pt{s * 20.0, 40}, {560 + s * 190.0, 140},
                              {560 + s * 176.0, 206});
                     cairo_close_path(cr);
                 };
                 part(L, ear, plain());
                 fill_within(L, "c3", ear, [=](cairo_t* cr) {
                     ellipse(cr, tip + Pt{0, 8}, 26, 30);
                 });
                 // The inner ear begins 50 below the tip, while the coloured tip ends 38 below it,
                 // which leaves a strip of the ear's own colour between them.
                 fill_on(L, "c2", [=](cairo_t* cr) {
                     polygon(cr, {{560 + s * 96.0, 176}, tip + Pt{0, 50}, {560 + s * 156.0, 196}});
                 });
             }
             headband(L, 14);
         }},
        {"ears", "antennae",
         [](LayerSet& L, const Look& o, Tags&) {
             for (int s : {-1, 1}) {
                 // The root lies on the band, about 70 either side of the middle. The stalk leaves
                 // it straight up and reaches its end from the inner side, which gives the outward
                 // bend. The headband drawn last covers the roots.
                 const Pt root = on_band(1.5 + s * 0.12),
                          end{560 + s * (90 + 30 * o.k1), 56.0 + 10 * o.k2};
                 stroke_on(
                     L, "lineart",
                     [=](cairo_t* cr) {
                         move_to(cr, root);
                         curve_to(cr, root + Pt{0, -60}, end + Pt{-s * 40.0, 10}, end);
                     },
                     6);
                 part(
                     L,
                     [=](cairo_t* cr) {
                         if (o.v % 2)
                             heart(cr, end, 22);
                         else
                             ellipse(cr, end, 16, 16);
                     },
                     plain("c2"));
             }
             headband(L, 14);
         }},
        {"headband", "devil horns headband",
         [](LayerSet& L, const Look& o, Tags&) {
             for (int s : {-1, 1}) {
                 const Pt b = on_band(1.5 + s * 0.2);
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // The foot spans -22 to 22 for both horns, and only the offsets with s
                         // differ, so the tips lean outwards. At k1 = 0.5 the right tip is 30 out
                         // and 77 up from the band.
                         move_to(cr, b + Pt{-22, 6});
                         curve_to(cr, b + Pt{-20, -30}, b + Pt{s * 10.0, -60 - 14 * o.k1},
                                  b + Pt{s * 30.0, -70 - 14 * o.k1});
                         curve_to(cr, b + Pt{s * 20.0, -40}, b + Pt{24, -20}, b + Pt{22, 6});
                         cairo_close_path(cr);
                     },
                     plain());
             }
             headband(L, 12);
         }},
        {"headband", "knotted headband",
         [](LayerSet& L, const Look& o, Tags&) {
             headband(L, 26 + 8 * o.k1);
             // The knot is off-centre on the entry's side, and both loops and the stripes are
             // placed from it.
             const Pt k = on_band(1.5 + o.side * 0.18);
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         ellipse(cr, k + Pt{s * 26.0, -24}, 30, 18, s * 0.6);
                     },
                     plain());
             part(
                 L,
                 [=](cairo_t* cr) {
                     ellipse(cr, k + Pt{0, -6}, 18, 16);
                 },
                 flat("c2"));
             // The stripes' bounds repeat the two loops with s written out as -1 and +1. If the
             // loops' size, tilt or offset changes, these two ellipses have to follow.
             if (o.v % 2)
                 diagonal_stripes(
                     L,
                     [=](cairo_t* cr) {
                         ellipse(cr, k + Pt{-26, -24}, 30, 18, -0.6);
                         ellipse(cr, k + Pt{26, -24}, 30, 18, 0.6);
                     },
                     16);
         }},
        {"headband", "sweatband",
         [](LayerSet& L, const Look& o, Tags&) {
             // The shape is fixed, and neither proportion nor the side is used. Entries differ
             // only by turn modulo 3: plain, with a second band, or with a star.
             const PathFn bandp = [](cairo_t* cr) {
                 cairo_move_to(cr, 390, 234);
                 cairo_curve_to(cr, 450, 196, 670, 196, 730, 234);
                 cairo_line_to(cr, 734, 276);
                 cairo_curve_to(cr, 670, 240, 450, 240, 386, 276);
                 cairo_close_path(cr);
             };
             part(L, bandp, plain());
             if (o.v % 3 == 1) band_within(L, bandp, 230, 244, "c3");
             if (o.v % 3 == 2)
                 part(
                     L,
                     [](cairo_t* cr) {
                         star(cr, {560, 234}, 16, 7, 5);
                     },
                     flat("c3", 2.5));
         }},
        {"headband", "bandana",
         [](LayerSet& L, const Look& o, Tags&) {
             const PathFn cloth = [=](cairo_t* cr) {
                 skull_cap(cr, 180, {160, 140}, 100 - 10 * o.k1, 214);
             };
             part(L, cloth, plain());
             // Dots on a grid 60 by 30, with the middle row shifted by half a step. The outer ones
             // reach the edge of the cloth, so the fill is given the cloth as its bounds.
             fill_within(L, "c3", cloth, [](cairo_t* cr) {
                 for (int i = 0; i < 6; ++i)
                     for (int j = 0; j < 3; ++j)
                         ellipse(cr, {410 + i * 60.0 + (j % 2) * 30, 150 + j * 30.0}, 5, 5);
             });
             // The knot is 180 out, the same as the cloth's half-width, and a little above its
             // lower corner at 250. The two tails fan out from it, the second one reaching further
             // sideways and less far down.
             const Pt k = o.P(180, 236);
             for (int i = 0; i < 2; ++i)
                 part(
                     L,
                     [=](cairo_t* cr) {
                         polygon(cr,
                                 {k, k + Pt{o.side * (30.0 + 14 * i), 50 + 16 * o.k2 - i * 10.0},
                                  k + Pt{o.side * (6.0 + 20 * i), 60.0}});
                     },
                     plain());
         }},
        {"headband", "maid headdress",
         [](LayerSet& L, const Look& o, Tags&) {
             const int scallops = 7 + o.v % 3;
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 440, 196);
                     for (int i = 0; i < scallops; ++i) {
                         const double a0 = 440 + 240.0 * i / scallops,
                                      a1 = 440 + 240.0 * (i + 1) / scallops;
                         // One curve per scallop, with both handles at the same height. The feet
                         // follow a shallow arch up to 12 high, and for the last scallop the sine
                         // of a half turn brings the foot back to 196, where the closing curve
                         // starts.
                         cairo_curve_to(cr, a0, 150 - 16 * o.k1, a1, 150 - 16 * o.k1, a1,
                                        196 - 12 * std::sin(M_PI * (i + 1) / scallops));
                     }
                     cairo_curve_to(cr, 620, 200, 500, 200, 440, 196);
                     cairo_close_path(cr);
                 },
                 plain("c3"));
             headband(L, 16, "c1", 188);
             // Odd turns and turn 4 get ribbons hanging near the band's ends, turn 2 gets a flower
             // at the top, and turn 0 stays plain.
             if (o.v % 2 == 1 || o.v == 4) {
                 for (int s : {-1, 1}) {
                     const Pt b = on_band(1.5 + s * 0.37);
                     part(
                         L,
                         [=](cairo_t* cr) {
                             polygon(cr, {b, b + Pt{s * 20.0, 70 + 10 * o.k2}, b + Pt{s * 6.0, 62},
                                          b + Pt{-s * 8.0, 72 + 10 * o.k2}});
                         },
                         plain("c2"));
                 }
             } else if (o.v == 2) {
                 bloom(L, {560, 150}, 22, 6, "c1");
             }
         }},
        {"headband", "headphones",
         [](LayerSet& L, const Look& o, Tags&) {
             headband(L, 20 + 6 * o.k1, "c1", 200);
             for (int s : {-1, 1}) {
                 // Each cup is 68 by 110 and centred 196 from the middle. The pad inside is
                 // centred on the same line, inset by 12 at the sides and 20 above and below, so
                 // the two must be moved together.
                 part(
                     L,
                     [=](cairo_t* cr) { rounded_rect(cr, 560 + s * 196 - 34, 300, 68, 110, 30); },
                     plain());
                 part(
                     L, [=](cairo_t* cr) { rounded_rect(cr, 560 + s * 196 - 22, 320, 44, 70, 20); },
                     flat("c2", 3));
             }
             // The heart is on the right cup whatever the entry's side: 756 is 560 + 196, that
             // cup's centre line.
             if (o.v % 2)
                 part(
                     L,
                     [](cairo_t* cr) {
                         heart(cr, {756, 356}, 14);
                     },
                     flat("c3", 2));
         }},
        {"headband", "earmuffs",
         [](LayerSet& L, const Look& o, Tags&) {
             headband(L, 12, "c2", 200);
             const double r = 50 + 8 * o.k1;
             for (int s : {-1, 1}) {
                 // Ten round tufts make each muff. They have radius 0.4 * r on a circle of 0.7 *
                 // r, so the muff reaches 1.1 * r, or about 59 at k1 = 0.5. The angle is copied
                 // into each path because the paths are run after the loop.
                 std::vector<PathFn> tufts;
                 for (int i = 0; i < 10; ++i) {
                     const double a = i * 2 * M_PI / 10;
                     tufts.push_back([=](cairo_t* cr) {
                         ellipse(cr,
                                 Pt{560 + s * 196.0, 356} +
                                     Pt{r * 0.7 * std::cos(a), r * 0.7 * std::sin(a)},
                                 r * 0.4, r * 0.4);
                     });
                 }
                 overlapping_parts(L, tufts, plain(), 1.5);
             }
         }},
        {"headband", "goggles",
         [](LayerSet& L, const Look& o, Tags&) {
             headband(L, 18, "c2", 190);
             for (int s : {-1, 1}) {
                 // At k1 = 0.5 the centres are 61 either side of the middle, and frames 52 wide
                 // leave a gap of 18. The bridge below is 28 wide and drawn last, so it covers the
                 // gap and overlaps both frames.
                 const Pt c{560 + s * (58 + 6 * o.k1), 178};
                 part(
                     L, [=](cairo_t* cr) { ellipse(cr, c, 52, 42); }, plain());
                 part(
                     L, [=](cairo_t* cr) { ellipse(cr, c, 36, 28); }, flat("c3", 3));
                 // The glint has the same offset on both lenses and isn't mirrored, so the light
                 // seems to come from one direction.
                 fill_on(L, "c2", [=](cairo_t* cr) { ellipse(cr, c + Pt{-10, -8}, 9, 6, -0.5); });
             }
             part(
                 L, [](cairo_t* cr) { rounded_rect(cr, 546, 170, 28, 14, 5); }, flat("c1", 2.5));
         }},
        {"headband", "bike helmet",
         [](LayerSet& L, const Look& o, Tags&) {
             const PathFn shell = [=](cairo_t* cr) {
                 skull_cap(cr, 190, {168, 130}, 70 - 10 * o.k1, 220);
             };
             part(L, shell, plain());
             fill_on(
                 L, "lineart",
                 [](cairo_t* cr) {
                     // Five vents fan out from the middle: the lower ends are 60 apart and the
                     // upper ones 52. The outer ones start lower, so the row follows the curve of
                     // the shell. The outermost on the right runs from (664, 136) to (680, 186).
                     for (int i = -2; i <= 2; ++i)
                         capsule(cr, {560 + i * 52.0, 116 + std::abs(i) * 10.0},
                                 {560 + i * 60.0, 170 + std::abs(i) * 8.0}, 9, 9);
                 },
                 LINE);
             band_within(L, shell, 218, 240);
         }},
        {"horns", "demon horns",
         [](LayerSet& L, const Look& o, Tags&) {
             const double len = 80 + 50 * o.k1, curl = 0.6 + 0.8 * o.k2;
             for (int s : {-1, 1}) {
                 // Does for the loop's s what Look::P does for the entry's side, as here both
                 // sides are drawn.
                 auto H = [=](double dx, double y) { return Pt{560 + s * dx, y}; };
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // Longer horns reach further out as well as up, and curl scales the
                         // outward part. At k1 = k2 = 0.5 the length is 105 and the curl 1, so the
                         // tip is 183 out at y = 85. The foot stays between 94 and 146.
                         const double tip_dx = 120 + len * curl * 0.6, tip_y = 190 - len;
                         move_to(cr, H(94, 200));
                         curve_to(cr, H(100, 190 - len * 0.5), H(tip_dx - 10, tip_y + 30),
                                  H(tip_dx, tip_y));
                         curve_to(cr, H(tip_dx + 20, tip_y + 50), H(150, 190 - len * 0.3),
                                  H(146, 200));
                         cairo_close_path(cr);
                     },
                     plain());
             }
         }},
        {"horns", "ram horns",
         [](LayerSet& L, const Look& o, Tags&) {
             const double r = 66 + 12 * o.k1;
             for (int s : {-1, 1}) {
                 const Pt c{560 + s * 176.0, 206};
                 part(
                     L,
                     [=](cairo_t* cr) {
                         std::vector<Pt> pts;
                         // Builds the horn as a closed strip: the outer edge forwards, then the
                         // inner edge backwards from the same end. The outer radius shrinks to
                         // half over the sweep, and the thickness drops from 32 to 12. With r = 72
                         // the outer radius goes from 72 to 36 and the inner from 40 to 24.
                         for (int i = 0; i <= 30; ++i) {
                             const double a = -M_PI / 2 + s * i * 1.6 * M_PI / 30,
                                          rr = r * (1.0 - 0.5 * i / 30.0);
                             pts.push_back(c + Pt{std::cos(a) * rr * s, std::sin(a) * rr});
                         }
                         for (int i = 30; i >= 0; --i) {
                             const double a = -M_PI / 2 + s * i * 1.6 * M_PI / 30,
                                          rr = r * (1.0 - 0.5 * i / 30.0) - (32 - 20 * i / 30.0);
                             pts.push_back(c + Pt{std::cos(a) * rr * s, std::sin(a) * rr});
                         }
                         polygon(cr, pts);
                     },
                     plain());
                 stroke_on(
                     L, "lineart",
                     [=](cairo_t* cr) {
                         // Seven ridges run 18 inwards from the outer edge. They reuse the angle
                         // and outer radius of the outline above, so those formulas must stay the
                         // same in both places.
                         for (int i = 2; i < 28; i += 4) {
                             const double a = -M_PI / 2 + s * i * 1.6 * M_PI / 30,
                                          rr = r * (1.0 - 0.5 * i / 30.0);
                             move_to(cr, c + Pt{std::cos(a) * rr * s, std::sin(a) * rr});
                             line_to(cr,
                                     c + Pt{std::cos(a) * (rr - 18) * s, std::sin(a) * (rr - 18)});
                         }
                     },
                     2);
             }
         }},
        {"horns", "unicorn horn",
         [](LayerSet& L, const Look& o, Tags&) {
             const double h = 110 + 30 * o.k1;
             const PathFn horn = [=](cairo_t* cr) {
                 polygon(cr, {{536, 200}, {560 + 6 * o.side * o.k2, 200 - h}, {584, 200}});
             };
             part(L, horn, plain());
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     for (int i = 1; i < 5; ++i) {
                         // w is the horn's half-width at that height, so the lines end about at
                         // its edges: for h = 125 the first is at y = 175 with w = 19.2. The ends
                         // are 8 lower on the left and 6 higher on the right, which gives the look
                         // of a twist.
                         const double y = 200 - h * i / 5.0, w = 24 * (1 - i / 5.0);
                         cairo_move_to(cr, 560 - w, y + 8);
                         cairo_line_to(cr, 560 + w, y - 6);
                     }
                 },
                 2.5);
             if (o.v % 2) bloom(L, {600, 200}, 20, 5, "c3");
         }},
        {"horns", "antlers",
         [](LayerSet& L, const Look& o, Tags&) {
             for (int s : {-1, 1}) {
                 const Pt b{560 + s * 110.0, 190};
                 // The turn is used directly: each one moves the top 24 further out and 14 lower,
                 // so later antlers are wider and flatter. Turn 0 has the top 20 out and 150 above
                 // the base.
                 const Pt top = b + Pt{s * (20.0 + 24 * o.v), -150.0 + 14 * o.v};
                 stroke_on(
                     L, "lineart",
                     [=](cairo_t* cr) {
                         move_to(cr, b);
                         curve_to(cr, b + Pt{0, -60}, top + Pt{-s * 30.0, 40}, top);
                         const int tines = 1 + o.v % 3;
                         for (int i = 0; i < tines; ++i) {
                             // One to three tines start at 0.35, 0.6 and 0.85 of the way up and
                             // get shorter, reaching 40, 32 and 24 outwards. The way is measured
                             // on the straight line from base to top, not on the curved beam, and
                             // then shifted 6 outwards.
                             const Pt a = lerp(b, top, 0.35 + 0.25 * i) + Pt{s * 6.0, 0};
                             move_to(cr, a);
                             line_to(cr, a + Pt{s * (40.0 - 8 * i), -30});
                         }
                     },
                     18);
                 // Repeats the path above in the fill colour, 10 wide against 18, which leaves an
                 // outline of 4. Both copies of the path must be edited alike, or colour and
                 // outline drift apart.
                 stroke_on(
                     L, "c1",
                     [=](cairo_t* cr) {
                         move_to(cr, b);
                         curve_to(cr, b + Pt{0, -60}, top + Pt{-s * 30.0, 40}, top);
                         const int tines = 1 + o.v % 3;
                         for (int i = 0; i < tines; ++i) {
                             const Pt a = lerp(b, top, 0.35 + 0.25 * i) + Pt{s * 6.0, 0};
                             move_to(cr, a);
                             line_to(cr, a + Pt{s * (40.0 - 8 * i), -30});
                         }
                     },
                     10, FILL);
             }
         }},
        {"bow", "hair bow",
         [](LayerSet& L, const Look& o, Tags&) {
             const double w = 60 + 30 * o.k1;
             // The x is already mirrored by o.X, so the loops to either side use s alone.
             const Pt c{o.X(90 + 40 * o.k2), 176};
             for (int s : {-1, 1})
                 part(
                     L,
                     [=](cairo_t* cr) {
                         smooth_closed(cr, {c,
                                            {c.x + s * w, c.y - w * 0.7},
                                            {c.x + s * w * 1.1, c.y},
                                            {c.x + s * w, c.y + w * 0.7}});
                     },
                     plain());
             // An ellipse that takes in both loops roughly stands in as the stripes' bounds. The
             // knot follows last and covers the point where the loops meet and the stripes there.
             if (o.v % 2)
                 stripes_in(
                     L, [=](cairo_t* cr) { ellipse(cr, c, w * 1.1, w * 0.8); }, c.y - w, c.y + w,
                     16);
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, c, w * 0.28, w * 0.3); }, flat("c2"));
         }},
        {"bow", "ribbon",
         [](LayerSet& L, const Look& o, Tags&) {
             // The turn isn't used, so entries of this kind differ by the two proportions and the
             // side.
             ribbon_bow(L, {o.X(120), 200}, 40 + 20 * o.k1, 90 + 40 * o.k2, 12);
         }},
        {"clip", "star pins",
         [](LayerSet& L, const Look& o, Tags&) {
             const int pins = 1 + o.v % 3;
             for (int i = 0; i < pins; ++i) {
                 // Each further pin goes 28 outwards and 24 up. At k1 = 0.5 the third is 136 out
                 // at y = 172. The star is drawn after its bar and covers the bar's inner end.
                 const Pt a{o.X(80 + i * 28.0), 230 - i * 24.0 - 20 * o.k1};
                 part(
                     L,
                     [=](cairo_t* cr) {
                         capsule(cr, a, a + Pt{o.side * 56.0, -20}, 6, 6);
                     },
                     flat("c2", 3));
                 part(
                     L, [=](cairo_t* cr) { star(cr, a, 18 + 4 * o.k2, 8, 5); }, flat("c3", 2.5));
             }
         }},
        {"clip", "heart pins",
         [](LayerSet& L, const Look& o, Tags&) {
             const int pins = 1 + o.v % 3;
             for (int i = 0; i < pins; ++i) {
                 // The same stepping as the star pins with 30 in place of 28, and the bars slope
                 // down outwards instead of up.
                 const Pt a{o.X(84 + i * 30.0), 226 - i * 24.0 - 20 * o.k1};
                 part(
                     L,
                     [=](cairo_t* cr) {
                         capsule(cr, a, a + Pt{o.side * 54.0, 14}, 6, 6);
                     },
                     flat("c2", 3));
                 part(
                     L, [=](cairo_t* cr) { heart(cr, a, 16 + 4 * o.k2); }, flat("c3", 2.5));
             }
         }},
        {"clip", "flower clip",
         [](LayerSet& L, const Look& o, Tags&) {
             // k2 both raises and enlarges the flower, and the turn cycles the last number from 4
             // to 7. The leaf on odd turns repeats the same k1 and k2 shifts, so it stays attached
             // as the flower moves.
             bloom(L, o.P(100 + 30 * o.k1, 200 - 30 * o.k2), 24 + 8 * o.k2, 4 + o.v % 4);
             if (o.v % 2)
                 leaf(L, o.P(124 + 30 * o.k1, 214 - 30 * o.k2),
                      o.P(170 + 30 * o.k1, 240 - 30 * o.k2), 11);
         }},
        {"clip", "butterfly clip",
         [](LayerSet& L, const Look& o, Tags&) {
             const Pt c = o.P(110 + 20 * o.k1, 190);
             const double w = 36 + 8 * o.k2;
             for (int s : {-1, 1}) {
                 // Wing sizes and places are shares of w, so the clip scales as a whole. The lower
                 // wings are smaller and tilt the opposite way. The body is drawn after the loop
                 // to cover where the wings meet.
                 part(
                     L,
                     [=](cairo_t* cr) {
                         ellipse(cr, c + Pt{s * w * 0.6, -w * 0.35}, w * 0.62, w * 0.5, s * 0.5);
                     },
                     plain());
                 part(
                     L,
                     [=](cairo_t* cr) {
                         ellipse(cr, c + Pt{s * w * 0.45, w * 0.4}, w * 0.42, w * 0.34, -s * 0.5);
                     },
                     plain("c2"));
                 if (o.v % 2)
                     fill_on(L, "c3", [=](cairo_t* cr) {
                         ellipse(cr, c + Pt{s * w * 0.7, -w * 0.4}, w * 0.18, w * 0.18);
                     });
             }
             part(
                 L,
                 [=](cairo_t* cr) {
                     capsule(cr, c + Pt{0, -w * 0.6}, c + Pt{0, w * 0.6}, 6, 5);
                 },
                 flat("c2", 2.5));
         }},
        {"clip", "bobble ties",
         [](LayerSet& L, const Look& o, Tags&) {
             // One pair on each side of the head, so neither the side nor the turn is used.
             for (int s : {-1, 1}) {
                 const Pt c{560 + s * (150 + 10 * o.k1), 220};
                 const double r = 16 + 5 * o.k2;
                 part(
                     L,
                     [=](cairo_t* cr) {
                         // The two balls are 1.6 * r apart and so overlap by 0.4 * r; being in one
                         // path, they are drawn as one part. The glints sit 0.3 * r to the left of
                         // each ball's centre, which gives the offsets -1.1 and 0.5.
                         ellipse(cr, c + Pt{-r * 0.8, 0}, r, r);
                         ellipse(cr, c + Pt{r * 0.8, 0}, r, r);
                     },
                     plain());
                 fill_on(L, "c3", [=](cairo_t* cr) {
                     ellipse(cr, c + Pt{-r * 1.1, -r * 0.4}, r * 0.3, r * 0.22);
                     ellipse(cr, c + Pt{r * 0.5, -r * 0.4}, r * 0.3, r * 0.22);
                 });
             }
         }},
        {"clip", "hair claw",
         [](LayerSet& L, const Look& o, Tags&) {
             const Pt c = o.P(130, 170 + 20 * o.k1);
             const int teeth = 4 + o.v % 3;
             part(
                 L,
                 [=](cairo_t* cr) {
                     std::vector<Pt> pts;
                     // Odd steps are tooth tips at 30 and even ones the gaps at 14, so this gives
                     // exactly `teeth` tips, four to six. The two corners after the loop close the
                     // shape, and the bar drawn next covers them.
                     for (int i = 0; i <= teeth * 2; ++i) {
                         const double x = -50 + 100.0 * i / (teeth * 2);
                         pts.push_back(c + Pt{x, i % 2 ? 30.0 : 14.0});
                     }
                     pts.push_back(c + Pt{50, -16});
                     pts.push_back(c + Pt{-50, -16});
                     polygon(cr, pts);
                 },
                 plain());
             part(
                 L, [=](cairo_t* cr) { rounded_rect(cr, c.x - 56, c.y - 26, 112, 22, 10); },
                 flat("c2"));
         }},
        {"clip", "hairpin sticks",
         [](LayerSet& L, const Look& o, Tags&) {
             const Pt c = o.P(120, 160);
             for (int i = 0; i < 2; ++i) {
                 // The two sticks run almost parallel, the second shifted along and lower. Signs
                 // come from o.side because the points are offsets from c.
                 const Pt a = c + Pt{o.side * (-70.0 + 20 * i), 40.0 + 14 * i},
                          b = c + Pt{o.side * (90.0 + 10 * i), -60.0 + 20 * i};
                 part(
                     L, [=](cairo_t* cr) { capsule(cr, a, b, 5, 7); }, flat(i ? "c2" : "c1", 3));
             }
             // The same point as the first stick's outer end, b for i = 0; the strands hang from
             // it, so both expressions must be kept alike. Each further strand swings 12 wider and
             // hangs 10 longer, with a bloom drawn over its end.
             const Pt top = c + Pt{o.side * 90.0, -60};
             const int strands = 2 + o.v % 3;
             for (int i = 0; i < strands; ++i) {
                 const Pt e = top + Pt{o.side * (8.0 + 12 * i), 50 + 14 * o.k1 + 10 * i};
                 stroke_on(
                     L, "lineart",
                     [=](cairo_t* cr) {
                         move_to(cr, top);
                         line_to(cr, e);
                     },
                     2.5);
                 bloom(L, e, 12, 5, "c3");
             }
         }},
        {"sprig", "leaf sprig",
         [](LayerSet& L, const Look& o, Tags&) {
             const Pt root = o.P(30, 150);
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     move_to(cr, root);
                     curve_to(cr, root + Pt{0, -30}, root + Pt{o.side * 20.0, -50},
                              root + Pt{o.side * 30.0, -70});
                 },
                 5);
             const int leaves = 1 + o.v % 3;
             // Even leaves reach outwards and odd ones back over the stem: the term 20 * (i % 2) *
             // 4 takes 80 off the sideways reach. At k1 = 0.5 the first tip is 75 out from the
             // root and the second is 5 to the inner side.
             for (int i = 0; i < leaves; ++i)
                 leaf(L, root + Pt{o.side * (10.0 + 8 * i), -20.0 - 20 * i},
                      root + Pt{o.side * (70.0 + 10 * o.k1 - 20 * (i % 2) * 4),
                                -60.0 - 20 * i + 30 * (i % 2)},
                      18, "c1");
         }},
        {"hat", "mini top hat",
         [](LayerSet& L, const Look& o, Tags& t) {
             // The brim and crown are built from this point by hand, because brimmed_hat's usual
             // block_crown is fixed to the middle of the head. The crown's top shifts 8 towards
             // the entry's side, matching the tilted brim.
             const Pt c = o.P(110, 170);
             part(
                 L,
                 [=](cairo_t* cr) {
                     ellipse(cr, c + Pt{0, 20}, 74, 14, o.side * 0.2);
                 },
                 plain());
             const PathFn crown = [=](cairo_t* cr) {
                 polygon(cr, {c + Pt{-46, 22}, c + Pt{-50 + o.side * 8.0, -60 - 10 * o.k1},
                              c + Pt{50 + o.side * 8.0, -60 - 10 * o.k1}, c + Pt{46, 22}});
             };
             part(L, crown, plain());
             band_within(L, crown, c.y - 4, c.y + 12);
             // The trim sits on the band's middle, 4 below c, and 30 towards the middle of the
             // head, opposite to the side the hat is worn on.
             const char* tr = trim(L, c + Pt{-o.side * 30.0, 4}, o.v, 22, o.side);
             if (*tr) t.push_back(tr);
         }},
        {"hat", "straw hat",
         [](LayerSet& L, const Look& o, Tags&) {
             const PathFn brim = brim_path({560, 200}, 240 + 16 * o.k1, 40);
             const PathFn crown = dome_crown(202, 124, 80 + 14 * o.k2, 0.7);
             part(L, brim, plain());
             // Three rings suggest the weave of the brim. They are whole ellipses drawn before the
             // crown, so the crown covers the parts that pass behind it.
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     for (int i = 1; i < 4; ++i)
                         ellipse(cr, {560, 202}, 124 + i * 30.0, 12 + i * 8.0);
                 },
                 1.8);
             part(L, crown, plain());
             fill_within(
                 L, "lineart", crown,
                 [](cairo_t* cr) {
                     // Rows 14 apart, from 120 to 176, are drawn across the full canvas and
                     // limited by the crown given as bounds, so they need no edges of their own.
                     // The band from 172 to 194 is drawn afterwards and covers the last row.
                     for (double y = 120; y < 190; y += 14)
                         cairo_rectangle(cr, 0, y, CANVAS_W, 1.6);
                 },
                 LINE);
             band_within(L, crown, 172, 194, "c2");
         }},
        {"hat", "nurse cap",
         [](LayerSet& L, const Look& o, Tags&) {
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 470, 200);
                     cairo_line_to(cr, 484, 120 - 10 * o.k1);
                     cairo_line_to(cr, 636, 120 - 10 * o.k1);
                     cairo_line_to(cr, 650, 200);
                     cairo_curve_to(cr, 600, 186, 520, 186, 470, 200);
                     cairo_close_path(cr);
                 },
                 plain("c3"));
             stroke_on(
                 L, "lineart",
                 [](cairo_t* cr) {
                     cairo_move_to(cr, 480, 150);
                     cairo_line_to(cr, 640, 150);
                 },
                 2.5);
             part(
                 L,
                 [](cairo_t* cr) {
                     // Both bars are centred on (560, 142), and shifting one without the other
                     // would break the cross. It is drawn after the fold line at 150 and lies over
                     // its middle.
                     cairo_rectangle(cr, 552, 118, 16, 48);
                     cairo_rectangle(cr, 536, 134, 48, 16);
                 },
                 flat("c1", 2.5));
         }},
        {"hat", "sailor cap",
         [](LayerSet& L, const Look& o, Tags&) {
             part(L, dome_crown(200, 130, 70 + 10 * o.k1, 0.8), plain("c3"));
             // The turned-up edge spans 420 to 700, 10 more than the dome on either side, and
             // covers the dome's base.
             part(
                 L, [](cairo_t* cr) { rounded_rect(cr, 420, 176, 280, 40, 14); }, plain("c3"));
             if (o.v % 2)
                 stroke_on(
                     L, "c1",
                     [](cairo_t* cr) {
                         cairo_move_to(cr, 428, 196);
                         cairo_line_to(cr, 692, 196);
                     },
                     8, FILL);
             flat_ellipse(L, {560, 140}, 12, 8, "c1", 2.5);
         }},
    };
    return all;
}

}  // namespace

// Chooses the kind and the look from the piece, then draws into L and appends to t. The same style
// always selects the same row and turn while the table is unchanged.
void head_accessory(const Piece& p, LayerSet& L, Tags& t) {
    const auto& all = kinds();
    const int style = planned(p);
    // The style must not be negative: all.size() is unsigned, so the remainder and the division
    // below are done unsigned, and a negative value would turn into a huge one.
    const Kind& kind = all[style % all.size()];
    const unsigned h = vary("head accessory", p.number, 1);
    // The last argument differs for the hash and the two proportions, and the proportions also
    // have their own labels, so that they are drawn separately. The side comes from a single bit
    // of the hash.
    const Look look{vary01("ha a", p.number, 2), vary01("ha b", p.number, 3),
                    static_cast<int>(style / all.size()), (h >> 5) % 2 ? 1 : -1};
    // The kind's tags are added before it draws, so a trim word from the drawer comes after the
    // group and the name.
    t.insert(t.end(), {kind.group, kind.name});
    kind.draw(L, look, t);
}

}  // namespace artgen::draw
