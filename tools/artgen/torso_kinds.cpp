// Torso accessories: straps, bags, pins and pieces worn over the top, each kind its own
// construction, dealt out by the entry's place among the family's numbers.
#include <cmath>
#include <iterator>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

namespace {

// One piece's per-number variation (k1, k2 in 0..1) and its pass through the kinds.
struct TorsoLook {
    // Both default to a middle-of-the-road effect on size and place: the kinds scale them into
    // small ranges, so a value outside 0..1 would push shapes past the fixed coordinates they must
    // meet.
    double k1, k2;
    // Counts from 0 and grows by one each time the dealing runs through the whole table. The kinds
    // take it modulo 2 or 3 to switch details, so it has no upper limit but must not be negative.
    int pass;
};

// A strap along a line: filled, outlined on both edges.
void strap_along(LayerSet& L, const PathFn& path, double w) {
    // Colour layer and outline width are fixed here so that straps match across the kinds. The
    // path may hold several separate lines, as the harness uses it.
    edged_stroke(L, "c1", path, w, 2.5);
}

// The points are captured by value, so the returned path stays valid after the caller's own points
// are gone.
PathFn line_path(Pt a, Pt b) {
    return [=](cairo_t* cr) {
        move_to(cr, a);
        line_to(cr, b);
    };
}

// A clip or buckle: a small plate across a strap at c.
void strap_plate(LayerSet& L, Pt c, double w, double h) {
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, c.x - w / 2, c.y - h / 2, w, h, 3); },
        flat("c3", 2.5));
}

// A pleated rosette: a many-pointed ring round a disc.
void rosette(LayerSet& L, Pt c, double r, int points) {
    // The notches reach in to 0.8 of r and the disc below fills half of it: r = 20 gives tips at
    // 20, notches at 16 and a disc of radius 10.
    part(L, [=](cairo_t* cr) { star(cr, c, r, r * 0.8, points); },
         {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
    part(
        L, [=](cairo_t* cr) { ellipse(cr, c, r * 0.5, r * 0.5); }, flat("c3", 2.5));
}

using TorsoDraw = void (*)(LayerSet&, const TorsoLook&);
// The draw member is a plain function pointer, so the table's lambdas can't capture anything.
// Whatever varies between pieces has to arrive through TorsoLook.
struct TorsoKind {
    const char* name;
    TorsoDraw draw;
};

// Row order is part of the result, because a row is picked by remainder and the pass by quotient.
// With these 14 rows, place 15 is a brooch on pass 1; a fifteenth row would turn it into
// suspenders on pass 1. Adding, removing or moving rows therefore redeals existing pieces.
const TorsoKind TORSO_KINDS[] = {
    {"suspenders",
     [](LayerSet& L, const TorsoLook& o) {
         const double w = 10 + 5 * o.k1, spread = 34 + 8 * o.k2;
         for (int s : {-1, 1}) {
             // The figure's centre line is x = 560 and s mirrors the strap about it. The straps
             // lean inwards going down: a spread of 34 puts the top 40 from the centre and the
             // bottom 27.2.
             const Pt top{560 + s * (spread + 6), 528}, bot{560 + s * spread * 0.8, 742};
             strap_along(L, line_path(top, bot), w);
             // Odd passes fasten with a round button, even ones with a clip that is 8 wider than
             // the strap, so it shows on both sides.
             if (o.pass % 2)
                 part(
                     L,
                     [=](cairo_t* cr) {
                         ellipse(cr, bot + Pt{0, -16}, 5, 5);
                     },
                     flat("c3", 2));
             else
                 strap_plate(L, bot + Pt{0, -14}, w + 8, 16);
             // An adjuster slide on the chest.
             strap_plate(L, lerp(top, bot, 0.3), w + 6, 9);
         }
     }},
    {"brooch",
     [](LayerSet& L, const TorsoLook& o) {
         const Pt c{598 + 14 * o.k1, 588};
         const double r = 14 + 6 * o.k2;
         // A gem in a scalloped setting, with drops hanging from it.
         part(L, [=](cairo_t* cr) { star(cr, c, r + 8, r + 3, 10); },
              {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3});
         // The gem is round on odd passes and a narrower upright oval on even ones.
         part(L, [=](cairo_t* cr) { ellipse(cr, c, r * (o.pass % 2 ? 1.0 : 0.8), r); },
              {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
         fill_on(L, "c3", [=](cairo_t* cr) { ellipse(cr, c + Pt{-r * 0.35, -r * 0.4}, 3.5, 2.5); });
         // Gives 1 to 3 drops: pass 0 has 2, pass 1 has 3, pass 2 has 1, then it repeats.
         const int drops = 1 + (o.pass + 1) % 3;
         for (int i = 0; i < drops; ++i) {
             // Centres the row under the gem: two drops sit at -6 and 6, three at -12, 0 and 12.
             // Dividing by 2.0 matters, since integer division would shift an even row sideways.
             const double dx = (i - (drops - 1) / 2.0) * 12;
             // Every second drop hangs 6 lower.
             const Pt d{c.x + dx, c.y + r + 22 + 6 * (i % 2)};
             stroke_on(L, "lineart", line_path(c + Pt{dx * 0.6, r + 6}, d), 2.5);
             part(L,
                  [=](cairo_t* cr) {
                      polygon(cr, {d + Pt{0, -7}, d + Pt{5, 0}, d + Pt{0, 9}, d + Pt{-5, 0}});
                  },
                  {.fill_layer = "c1", .fill = FILL, .shade_layer = "", .line_w = 2.5});
         }
     }},
    {"crossbody bag",
     [](LayerSet& L, const TorsoLook& o) {
         // The same k1 moves the bag right and down together, from (618, 704) to (628, 720).
         const Pt bag{618 + 10 * o.k1, 704 + 16 * o.k1};
         const double w = 48 + 16 * o.k2;
         // The strap ends 2 below the body's top edge, inside its outline, so no gap opens between
         // them at any bag width.
         strap_along(L, line_path({500, 536}, bag + Pt{-w * 0.3, -14}), 10);
         part(
             L, [=](cairo_t* cr) { rounded_rect(cr, bag.x - w / 2, bag.y - 16, w, 40, 8); },
             cloth());
         part(L,
              [=](cairo_t* cr) {
                  cairo_move_to(cr, bag.x - w / 2, bag.y - 16);
                  cairo_line_to(cr, bag.x + w / 2, bag.y - 16);
                  cairo_line_to(cr, bag.x + w / 2, bag.y - 4);
                  // With both control points at +10 and the ends at -4, the flap's lowest point
                  // comes to bag.y + 6.5. The clasp below runs from +1 to +10 and so straddles
                  // that edge; move the two together.
                  cairo_curve_to(cr, bag.x + w / 4, bag.y + 10, bag.x - w / 4, bag.y + 10,
                                 bag.x - w / 2, bag.y - 4);
                  cairo_close_path(cr);
              },
              {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
         part(
             L, [=](cairo_t* cr) { rounded_rect(cr, bag.x - 5, bag.y + 1, 10, 9, 2); },
             flat("c3", 2));
     }},
    {"sash",
     [](LayerSet& L, const TorsoLook& o) {
         const double w = 22 + 8 * o.k1;
         const Pt a{494, 536}, b{630, 742};
         part(
             L, [=](cairo_t* cr) { capsule(cr, a, b, w, w); }, cloth());
         // Stripes along its edges and a rosette at the hip.
         stroke_within(
             L, "c3", [=](cairo_t* cr) { capsule(cr, a, b, w, w); },
             [=](cairo_t* cr) {
                 const double len = std::hypot(b.x - a.x, b.y - a.y);
                 // Unit normal of the sash: its direction turned a quarter and divided by its
                 // length, here about (-0.83, 0.55). It lets the stripes be offset sideways by a
                 // plain distance. The ends are fixed and distinct, so len is never zero.
                 const Pt n{-(b.y - a.y) / len, (b.x - a.x) / len};
                 for (double s : {-1.0, 1.0}) {
                     move_to(cr, a + n * (s * w * 0.6));
                     line_to(cr, b + n * (s * w * 0.6));
                 }
             },
             4, DETAIL);
         // Follows the sash's own line, landing near (605, 705), so it stays on the cloth if a or
         // b is changed.
         rosette(L, lerp(a, b, 0.82), 20 + 4 * o.k2, 12);
     }},
    {"harness",
     [](LayerSet& L, const TorsoLook& o) {
         const double y = 640 + 30 * o.k1;
         strap_along(
             L,
             [=](cairo_t* cr) {
                 for (int s : {-1, 1}) {
                     cairo_move_to(cr, 560 + s * 44.0, 528);
                     // Stops 8 to the side and 8 above the ring's centre, about 11.3 away. That
                     // lies within the ring's band, between radius 8 and 14, so the strap ends
                     // meet the metal and not the hole.
                     cairo_line_to(cr, 560 + s * 8.0, y - 8);
                 }
                 // The cross strap runs through the ring's height on even passes. On odd ones it
                 // drops by 40, and the short upright strap drawn next joins it to the ring.
                 cairo_move_to(cr, 496, y + (o.pass % 2 ? 40 : 0));
                 cairo_line_to(cr, 624, y + (o.pass % 2 ? 40 : 0));
             },
             7);
         if (o.pass % 2) strap_along(L, line_path({560, y}, {560, y + 40}), 7);
         part(L,
              [=](cairo_t* cr) {
                  // Two nested circles in one path: with the even-odd rule the inner one is
                  // covered twice and stays open, leaving a ring.
                  ellipse(cr, {560, y}, 14, 14);
                  ellipse(cr, {560, y}, 8, 8);
              },
              {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3, .even_odd = true});
     }},
    {"corsage",
     [](LayerSet& L, const TorsoLook& o) {
         const Pt c{606, 572 + 20 * o.k1};
         for (int s : {-1, 1})
             part(
                 L,
                 [=](cairo_t* cr) {
                     // The factors are written as doubles because s is an int, and a non-constant
                     // int can't be narrowed to double inside braces.
                     polygon(cr, {c + Pt{0, 10}, c + Pt{s * 14.0, 56}, c + Pt{s * 4.0, 58}});
                 },
                 flat("c2", 2.5));
         for (int s : {-1, 1})  // leaves
             part(
                 L,
                 [=](cairo_t* cr) {
                     // Multiplying the angle by s as well as the offset makes the two leaves true
                     // mirror images.
                     ellipse(cr, c + Pt{s * 24.0, 14}, 14, 7, s * 0.6);
                 },
                 flat("c2", 2.5));
         const int petals = 5 + o.pass % 2;
         part(L,
              [=](cairo_t* cr) {
                  for (int i = 0; i < petals; ++i) {
                      const double a = i * 2 * M_PI / petals;
                      // Each petal is turned by its own angle, so its long axis points outwards.
                      // It spans from 3 to 25 from the centre, and the disc of radius 7 drawn
                      // later sits over the place where the petals meet.
                      ellipse(cr, {c.x + 14 * std::cos(a), c.y + 14 * std::sin(a)}, 11, 8, a);
                  }
              },
              {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .outer_line = true});
         part(
             L, [=](cairo_t* cr) { ellipse(cr, c, 7, 7); }, flat("c3", 2));
     }},
    {"bandolier",
     [](LayerSet& L, const TorsoLook& o) {
         const Pt a{628, 534}, b{500, 740};
         const double w = 13 + 3 * o.k1;
         // Here w is half the strap's width, unlike in the other strap kinds, hence the doubling.
         // The loops and the buckle below are sized from the same half width.
         strap_along(L, line_path(a, b), w * 2);
         // Loops of cartridges or pouches along the strap.
         const int loops = 6 + o.pass % 3;
         const double len = std::hypot(b.x - a.x, b.y - a.y);
         const Pt d{(b.x - a.x) / len, (b.y - a.y) / len};
         const double ang = std::atan2(d.y, d.x);
         for (int i = 0; i < loops; ++i) {
             // Spreads the loops evenly from 15% to 85% of the strap, both ends included: 6 loops
             // are 14% apart. The division needs at least two loops.
             const Pt c = lerp(a, b, 0.15 + 0.7 * i / (loops - 1));
             part(
                 L,
                 [=](cairo_t* cr) {
                     cairo_save(cr);
                     // After the move and turn, x runs along the strap and y across it, so the
                     // loop can be drawn round the origin. The restore undoes the turn but keeps
                     // the path, which is still there to be filled and outlined.
                     cairo_translate(cr, c.x, c.y);
                     cairo_rotate(cr, ang);
                     // Reaches 6 past the strap on both sides: a half width of 13 gives a loop 38
                     // long over a strap 26 wide.
                     rounded_rect(cr, -4, -w - 6, 8, 2 * w + 12, 3);
                     cairo_restore(cr);
                 },
                 flat("c3", 2));
         }
         // Sits at 8%, ahead of the first loop at 15%. The plate is drawn upright and doesn't turn
         // with the strap.
         strap_plate(L, lerp(a, b, 0.08), 2 * w + 6, 12);
     }},
    {"apron",
     [](LayerSet& L, const TorsoLook& o) {
         const double w = 46 + 8 * o.k1, hem = 800 + 20 * o.k2;
         // One outline serves both as the filled cloth and as the clip for the hem marks. The bib
         // widens slightly down to y = 720, then steps out to the skirt: for w = 46 the half
         // widths are 32.2, 36.8 and 59.8.
         const PathFn body = [=](cairo_t* cr) {
             cairo_move_to(cr, 560 - w * 0.7, 556);
             cairo_line_to(cr, 560 + w * 0.7, 556);
             cairo_line_to(cr, 560 + w * 0.8, 720);
             cairo_line_to(cr, 560 + w * 1.3, 730);
             cairo_line_to(cr, 560 + w * 1.3, hem);
             cairo_line_to(cr, 560 - w * 1.3, hem);
             cairo_line_to(cr, 560 - w * 1.3, 730);
             cairo_line_to(cr, 560 - w * 0.8, 720);
             cairo_close_path(cr);
         };
         // The neck straps start 4 below the bib's top edge and inside its corners, so they join
         // it without a gap.
         for (int s : {-1, 1})
             strap_along(L, line_path({560 + s * w * 0.6, 560}, {560 + s * 34.0, 524}), 6);
         part(L, body, cloth());
         // Waist ties and a pocket.
         part(
             L, [=](cairo_t* cr) { rounded_rect(cr, 560 - w * 1.3 - 4, 722, w * 2.6 + 8, 14, 5); },
             flat("c1", 3));
         // The pocket is centred on even passes and moved 20 to the right on odd ones.
         part(
             L,
             [=](cairo_t* cr) { rounded_rect(cr, 560 - 20 + (o.pass % 2) * 20, 750, 40, 30, 4); },
             flat("c3", 2.5));
         if (o.pass % 2 == 0)
             stroke_within(
                 L, "lineart", body,
                 [=](cairo_t* cr) {
                     // The last slant can run past the skirt's side: with w = 47 it goes from
                     // 618.9 to 624.9 while the edge is at 621.1. The clip to the body cuts it
                     // off.
                     for (double x = 560 - w * 1.3; x < 560 + w * 1.3; x += 12) {
                         cairo_move_to(cr, x, hem - 8);
                         cairo_line_to(cr, x + 6, hem);
                     }
                 },
                 2);
     }},
    {"waistcoat",
     [](LayerSet& L, const TorsoLook& o) {
         const double hem = 736 + 12 * o.k1;
         for (int s : {-1, 1}) {
             const PathFn panel = [=](cairo_t* cr) {
                 cairo_move_to(cr, 560 + s * 26.0, 526);
                 cairo_line_to(cr, 560 + s * 66.0, 548);
                 cairo_line_to(cr, 560 + s * 64.0, hem - 10);
                 cairo_line_to(cr, 560 + s * 6.0, hem + 16);
                 // The bottom of the neckline, between 600 and 630. The front edges stay 4 from
                 // the centre here and 6 at the hem, so a narrow opening remains between the
                 // panels.
                 cairo_line_to(cr, 560 + s * 4.0, 630 - 30 * o.k2);
                 cairo_close_path(cr);
             };
             part(L, panel, cloth());
             stroke_on(  // a welt pocket
                 L, "lineart", line_path({560 + s * 46.0, 680}, {560 + s * 22.0, 684}), 3);
         }
         const int buttons = 3 + o.pass % 2;
         part(
             L,
             [=](cairo_t* cr) {
                 // The first button sits 20 below the neckline's point and moves with it through
                 // k2. The spacing shrinks as buttons are added, 26.7 for three and 20 for four,
                 // so the row keeps within 80.
                 for (int i = 0; i < buttons; ++i)
                     ellipse(cr, {566, 650 - 30 * o.k2 + i * (80.0 / buttons)}, 4.5, 4.5);
             },
             flat("c3", 2));
     }},
    {"corset",
     [](LayerSet& L, const TorsoLook& o) {
         const double top = 612 + 10 * o.k1, bot = 770 + 10 * o.k2;
         const PathFn shape = [=](cairo_t* cr) {
             cairo_move_to(cr, 496, top + 8);
             cairo_curve_to(cr, 530, top - 8, 590, top - 8, 624, top + 8);
             cairo_curve_to(cr, 612, 690, 616, 720, 626, bot - 14);
             cairo_line_to(cr, 560, bot);
             cairo_line_to(cr, 494, bot - 14);
             cairo_curve_to(cr, 504, 720, 508, 690, 496, top + 8);
             cairo_close_path(cr);
         };
         part(L, shape, cloth());
         stroke_within(
             L, "lineart", shape,
             [=](cairo_t* cr) {
                 for (double x : {516.0, 538.0, 582.0, 604.0}) {
                     // Starts above and ends below the corset on purpose, leaving the clip to trim
                     // the lines to its curved edges. They fan out by 5% of their distance from
                     // the centre, so 516 ends at 513.8, and the middle is left free for the
                     // lacing.
                     cairo_move_to(cr, x, top - 20);
                     cairo_line_to(cr, x + (x - 560) * 0.05, bot + 10);
                 }
             },
             2, LINE, 0.8);
         const int rows = 5 + o.pass % 2;
         stroke_on(
             L, "c3",
             [=](cairo_t* cr) {
                 for (int i = 0; i < rows; ++i) {
                     // One row's lower end is the next row's upper end, so the crosses join into a
                     // continuous lacing. With top 612, bot 770 and 5 rows, each is 26.8 high and
                     // the last ends at 752.
                     const double y0 = top + 6 + i * (bot - top - 24) / rows,
                                  y1 = top + 6 + (i + 1) * (bot - top - 24) / rows;
                     cairo_move_to(cr, 550, y0);
                     cairo_line_to(cr, 570, y1);
                     cairo_move_to(cr, 570, y0);
                     cairo_line_to(cr, 550, y1);
                 }
             },
             3, FILL);
         stroke_on(
             L, "lineart",
             [=](cairo_t* cr) {
                 for (int s : {-1, 1}) {
                     // These edges run 1 outside the lacing's ends at 10 from the centre. They are
                     // not clipped, so they have to stop short of the corset's outline.
                     cairo_move_to(cr, 560 + s * 11.0, top);
                     cairo_line_to(cr, 560 + s * 11.0, bot - 14);
                 }
             },
             2.5);
     }},
    {"breastplate",
     [](LayerSet& L, const TorsoLook& o) {
         const double bot = 690 + 20 * o.k1;
         const PathFn plate = [=](cairo_t* cr) {
             cairo_move_to(cr, 500, 548);
             cairo_curve_to(cr, 530, 536, 590, 536, 620, 548);
             cairo_curve_to(cr, 628, 610, 612, bot - 30, 560, bot);
             cairo_curve_to(cr, 508, bot - 30, 492, 610, 500, 548);
             cairo_close_path(cr);
         };
         for (int s : {-1, 1})
             strap_along(L, line_path({560 + s * 50.0, 552}, {560 + s * 48.0, 524}), 12);
         part(L, plate, {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .light = {10, -6}});
         stroke_within(
             L, "lineart", plate,
             [=](cairo_t* cr) {
                 cairo_move_to(cr, 560, 540);
                 cairo_line_to(cr, 560, bot);
                 if (o.pass % 2) {
                     // Odd passes add a line across the chest that sags to y = 615 in the middle.
                     cairo_move_to(cr, 500, 600);
                     cairo_curve_to(cr, 530, 620, 590, 620, 620, 600);
                 }
             },
             2.5);
         part(
             L,
             [=](cairo_t* cr) {
                 for (int s : {-1, 1})
                     for (int i = 0; i < 3; ++i)
                         ellipse(cr, {560 + s * (50.0 - i * 6), 560.0 + i * 34}, 3.5, 3.5);
             },
             flat("c3", 2));
     }},
    {"chest chain",
     [](LayerSet& L, const TorsoLook& o) {
         const Pt a{520, 566}, b{600 + 10 * o.k1, 566};
         const int drapes = 2 + o.pass % 2;
         for (int i = 0; i < drapes; ++i) {
             // The first drape hangs 26 deep and each further one 18 to 26 deeper, so the chains
             // never cross between their shared ends.
             const double sag = 26 + i * (18 + 8 * o.k2);
             const double len = b.x - a.x;
             // Leaves out 0 and 12, where the links would coincide with the end discs drawn
             // afterwards.
             for (int j = 1; j < 12; ++j) {
                 const double f = j / 12.0;
                 // The factor 4f(1 - f) is 0 at the ends and 1 halfway, so sag is the true depth:
                 // the first drape reaches 566 + 26 = 592 in the middle.
                 const Pt q{a.x + len * f, a.y + sag * 4 * f * (1 - f)};
                 part(
                     L, [=](cairo_t* cr) { ellipse(cr, q, 4, 3, j % 2 ? 0.4 : -0.4); },
                     flat("c3", 2));
             }
         }
         for (const Pt& c : {a, b}) {
             part(L, [=](cairo_t* cr) { ellipse(cr, c, 11, 11); },
                  {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
             fill_on(L, "c3", [=](cairo_t* cr) { ellipse(cr, c + Pt{-3, -3}, 3, 2); });
         }
     }},
    {"rosette",
     [](LayerSet& L, const TorsoLook& o) {
         const Pt c{604 + 8 * o.k1, 596};
         const double r = 24 + 6 * o.k2;
         for (int s : {-1, 1})
             part(L,
                  [=](cairo_t* cr) {
                      // A ribbon tail with a notched end: for r = 24 its corners hang 74 and 76
                      // below the centre and the notch 66. The upper ends lie well inside the
                      // rosette drawn next.
                      polygon(cr, {c + Pt{s * 4.0, 0}, c + Pt{s * 20.0, r + 50},
                                   c + Pt{s * 12.0, r + 42}, c + Pt{s * 4.0, r + 52},
                                   c + Pt{s * -6.0, 4}});
                  },
                  {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 3});
         rosette(L, c, r, 14 + 2 * (o.pass % 2));
         // This star's notches, at half of r, match the radius of the disc that the helper has
         // just drawn, so it frames that disc as an extra tier.
         part(L, [=](cairo_t* cr) { star(cr, c, r * 0.62, r * 0.5, 10); },
              {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 2.5});
         part(
             L, [=](cairo_t* cr) { ellipse(cr, c, r * 0.34, r * 0.34); }, flat("c3", 2.5));
     }},
    {"long scarf",
     [](LayerSet& L, const TorsoLook& o) {
         // Both ends hanging from the neck down the front, fringed.
         const double len = 700 + 40 * o.k1;
         for (int s : {-1, 1}) {
             // Here w is a half width. The two ends overlap by 8 at the neck when k2 is 0 and
             // stand 4 apart when it is 1.
             const double x = 560 + s * (16 + 6 * o.k2), w = 20;
             // A y coordinate, as is len, not a length: with k1 at 0 the ends stop at 700 and 730,
             // the right one lower.
             const double end = len + (s > 0 ? 30 : 0);
             const PathFn piece = [=](cairo_t* cr) {
                 cairo_move_to(cr, x - w, 526);
                 cairo_line_to(cr, x + w, 526);
                 cairo_line_to(cr, x + w + s * 4, end);
                 cairo_line_to(cr, x - w + s * 4, end);
                 cairo_close_path(cr);
             };
             part(L, piece, cloth());
             // The stripes are placed from the end upwards, so they keep their distance from the
             // fringe on both sides.
             if (o.pass % 2 == 0) stripes_in(L, piece, end - 60, end - 10, 18);
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     // Six strands, starting 3 in from the left edge. The shift by s * 4 matches
                     // the slant of the cloth, so the fringe hangs from its lower edge.
                     for (double fx = x - w + 3; fx <= x + w - 3; fx += 6) {
                         cairo_move_to(cr, fx + s * 4, end);
                         cairo_line_to(cr, fx + s * 4, end + 14);
                     }
                 },
                 2.5);
         }
     }},
};
// Taken from the table, so new rows are dealt without another edit. The cast keeps the remainder
// and quotient below in signed int arithmetic.
constexpr int TORSO_KIND_COUNT = static_cast<int>(std::size(TORSO_KINDS));

}  // namespace

void torso_accessory(const Piece& p, LayerSet& L, Tags& t) {
    // Must not be negative: the remainder would then be negative too and index before the table.
    const int at = planned(p);
    const TorsoKind& kind = TORSO_KINDS[at % TORSO_KIND_COUNT];
    // The variation is keyed by the piece's number, while kind and pass come from its planned
    // place.
    const TorsoLook o{vary01("torso acc", p.number, 5), vary01("torso acc b", p.number, 6),
                      at / TORSO_KIND_COUNT};
    // The row's name is used as the tag itself, so renaming a kind changes what its pieces are
    // tagged with.
    t.insert(t.end(), {"torso", kind.name});
    kind.draw(L, o);
}

}  // namespace artgen::draw
