// Belts round the waist, and the belts worn through the loops of a pair of trousers: each kind
// its own construction, dealt out by the entry's place in its list.
#include <cmath>
#include <iterator>
#include <vector>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

namespace {

// One belt's measures: the middle line y, the half-height of its strap, two per-number
// variations, its pass through the kinds and whether it runs through trouser loops.
struct BeltLook {
    // Every kind hangs its drawing on y as the strap's middle line, so its edges are y - hw and y
    // + hw. The two variations k1 and k2 mean something different in each kind: a buckle's shift
    // in one, a tassel's length in another.
    double y, hw, k1, k2;
    int pass;
    bool loops;
};

// Left and right ends of the strap, 132 apart with their middle at 560. The kinds write that
// middle as a literal 560 for buckles, rings and points, so moving either end means moving those
// literals too.
constexpr double X0 = 494, X1 = 626;

// The corner radius is capped at the half-height so the two corners at one end never need more
// room than the strap has: hw 5 gives radius 5 and a fully round end, hw 13 gives radius 7.
// Clipped strokes elsewhere reuse this path so that they match the drawn strap.
PathFn strap_path(double y, double hw, double x0 = X0, double x1 = X1) {
    return [=](cairo_t* cr) { rounded_rect(cr, x0, y - hw, x1 - x0, hw * 2, std::min(7.0, hw)); };
}

void strap(LayerSet& L, double y, double hw) {
    part(L, strap_path(y, hw), cloth());
}

// A square frame buckle with its prong, `r` half its size, at x.
void frame_buckle(LayerSet& L, double x, double y, double r, int prongs = 1) {
    // Two nested rectangles under the even-odd rule leave a window through which the strap shows.
    // The inner one is 10 smaller each way, so r must stay above 5; the smallest passed here is 9,
    // which leaves a window of 8.
    part(L,
         [=](cairo_t* cr) {
             rounded_rect(cr, x - r, y - r, 2 * r, 2 * r, r * 0.3);
             rounded_rect(cr, x - r + 5, y - r + 5, 2 * r - 10, 2 * r - 10, r * 0.15);
         },
         {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3, .even_odd = true});
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 0; i < prongs; ++i) {
                // A single prong lies on the middle line, while two sit at 0.35 r above and below
                // it. The formula only suits two: a third would land at 1.05 r, outside the frame.
                const double py = prongs == 1 ? y : y - r * 0.35 + i * r * 0.7;
                cairo_move_to(cr, x - r + 3, py);
                cairo_line_to(cr, x + r + 4, py);
            }
        },
        3);
}

// Punched holes along the strap from x0 to the right.
void holes(LayerSet& L, double x0, double y, int count, double step) {
    fill_on(L, "lineart", [=](cairo_t* cr) {
        for (int i = 0; i < count; ++i) ellipse(cr, {x0 + i * step, y}, 2.6, 2.6);
    });
}

// A dashed stitch line along both edges of a strap.
void stitching(LayerSet& L, double y, double hw, double x0 = X0 + 6, double x1 = X1 - 6) {
    // The dash pattern belongs to the drawing state of the lineart context, so it is set here,
    // picked up by the stroke on the same layer, and dropped by the restore below. Without that
    // restore later lines on the layer would be dashed as well.
    cairo_t* ln = L.layer("lineart");
    cairo_save(ln);
    const double dash[] = {6, 5};
    cairo_set_dash(ln, dash, 2, 0);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (double s : {-1.0, 1.0}) {
                // The stitches run 4 inside each edge, so hw has to be more than 4 for two
                // separate rows; with hw 10 they lie 6 above and below the middle.
                cairo_move_to(cr, x0, y + s * (hw - 4));
                cairo_line_to(cr, x1, y + s * (hw - 4));
            }
        },
        1.8);
    cairo_restore(ln);
}

using BeltDraw = void (*)(LayerSet&, const BeltLook&);
// The name is also handed out as a search tag by belt(). The draw entry is a plain function
// pointer, so the lambdas in the table can't capture anything, and all that varies has to reach
// them through BeltLook.
struct BeltKind {
    const char* name;
    double hw0, hw1;  // range of the strap's half-height over the passes
    BeltDraw draw;
};

// The order of the entries matters: belt() picks by remainder and takes the pass by division, so
// adding, removing or moving an entry changes the kind, and often the pass, of belts already dealt
// out.
const BeltKind BELT_KINDS[] = {
    {"buckle belt", 8, 13,
     [](LayerSet& L, const BeltLook& o) {
         strap(L, o.y, o.hw);
         // The strap's tip runs back over itself through a keeper.
         part(
             L,
             [=](cairo_t* cr) {
                 rounded_rect(cr, 560, o.y - o.hw + 2, 40 + 8 * o.k1, 2 * o.hw - 4, 4);
             },
             cloth());
         // Drawn after the tip and 2 taller than the strap at each edge, so the keeper visibly
         // wraps both layers.
         part(
             L, [=](cairo_t* cr) { rounded_rect(cr, 582, o.y - o.hw - 2, 8, 2 * o.hw + 4, 2); },
             flat("c2", 2.5));
         // The frame comes after strap and tip because its window must show them. With hw 10 it
         // has r 15 and covers x from 541 to 571, over the place where the tip begins at 560.
         frame_buckle(L, 556, o.y, o.hw + 5);
         holes(L, 522 - 12 * o.k2, o.y, 3 + o.pass % 2, 11);
     }},
    {"studded belt", 10, 16,
     [](LayerSet& L, const BeltLook& o) {
         strap(L, o.y, o.hw);
         const double step = 13 + 3 * o.k1;
         const bool two_rows = o.hw > 12;
         part(
             L,
             [=](cairo_t* cr) {
                 for (double x = X0 + 10; x < X1 - 6; x += step) {
                     // Studs whose middle is within 20 of the belt's centre are left out to make
                     // room for the ring drawn below.
                     if (std::abs(x - 560) < 20) continue;
                     // Two rows are used once hw passes 12. At hw 14 they lie 6.3 off the middle
                     // and reach 4.5 further, 10.8 in all, which stays inside the strap.
                     for (double dy : two_rows ? std::vector<double>{-o.hw * 0.45, o.hw * 0.45}
                                               : std::vector<double>{0.0}) {
                         const double r = two_rows ? 4.5 : 6;
                         polygon(cr, {{x, o.y + dy - r},
                                      {x + r, o.y + dy},
                                      {x, o.y + dy + r},
                                      {x - r, o.y + dy}});
                     }
                 }
             },
             flat("c3", 2));
         // The ring's hole is exactly as high as the strap and its band stands 6 beyond, so the
         // strap shows through the middle.
         part(L,
              [=](cairo_t* cr) {
                  ellipse(cr, {560, o.y}, o.hw + 6, o.hw + 6);
                  ellipse(cr, {560, o.y}, o.hw, o.hw);
              },
              {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3, .even_odd = true});
     }},
    {"chain belt", 6, 9,
     [](LayerSet& L, const BeltLook& o) {
         // Links, every other one seen edge-on, and a drop chain with a charm at the side.
         const int links = 8 + o.pass % 3;
         // The links share the whole width evenly: 8 links give a step of 16.5. An open link is
         // 0.62 of a step to each side, about 10.2, which is more than half a step, so neighbours
         // overlap and read as joined.
         const double step = (X1 - X0) / links;
         for (int i = 0; i < links; ++i) {
             const Pt c{X0 + step * (i + 0.5), o.y + 2 * std::sin(i * 0.9)};
             if (i % 2 == 0)
                 part(L,
                      [=](cairo_t* cr) {
                          ellipse(cr, c, step * 0.62, o.hw);
                          // The hole is 4 smaller than the link all round, so hw must stay above
                          // 4; this kind's lowest, 6, leaves a hole 2 high to each side.
                          ellipse(cr, c, step * 0.62 - 4, o.hw - 4);
                      },
                      {.fill_layer = "c1",
                       .fill = FILL,
                       .shade_layer = "",
                       .line_w = 3,
                       .even_odd = true});
             else
                 part(
                     L,
                     [=](cairo_t* cr) {
                         rounded_rect(cr, c.x - step * 0.55, c.y - 3, step * 1.1, 6, 3);
                     },
                     flat("c1", 2.5));
         }
         const double drop = 34 + 22 * o.k1;
         const double x = 598 + 10 * o.k2;
         for (int i = 0; i < 4; ++i) {
             // Four links are spaced drop / 4 apart and each is drop / 8 + 1 to either side, so
             // neighbours always overlap by 2 whatever the length. With a drop of 45 the spacing
             // is 11.25 and each link 13.25 high.
             const Pt c{x + 2 * std::sin(i * 1.3), o.y + 8 + i * drop / 4};
             part(
                 L, [=](cairo_t* cr) { ellipse(cr, c, 3.5, drop / 8 + 1); }, flat("c1", 2.5));
         }
         const Pt charm{x, o.y + 16 + drop};
         part(
             L,
             [=](cairo_t* cr) {
                 // The same remainder sets the link count above, so a heart goes with 8 links, a
                 // star with 9 and an oval with 10.
                 if (o.pass % 3 == 0)
                     heart(cr, charm, 11);
                 else if (o.pass % 3 == 1)
                     star(cr, charm, 12, 5, 5);
                 else
                     ellipse(cr, charm, 9, 11);
             },
             flat("c3", 3));
     }},
    {"sash", 14, 20,
     [](LayerSet& L, const BeltLook& o) {
         part(
             L,
             [=](cairo_t* cr) {
                 cairo_move_to(cr, X0, o.y - o.hw);
                 // Both long edges bend up by 4 at x 530 and down by 4 at x 590, so the band waves
                 // without changing its height. The lower edge is traced from right to left to
                 // close the shape.
                 cairo_curve_to(cr, 530, o.y - o.hw - 4, 590, o.y - o.hw + 4, X1, o.y - o.hw);
                 cairo_line_to(cr, X1, o.y + o.hw);
                 cairo_curve_to(cr, 590, o.y + o.hw + 4, 530, o.y + o.hw - 4, X0, o.y + o.hw);
                 cairo_close_path(cr);
             },
             cloth());
         stroke_on(
             L, "lineart",
             [=](cairo_t* cr) {
                 for (int i = 0; i < 3; ++i) {
                     const double x = 504 + i * 24;
                     cairo_move_to(cr, x, o.y - o.hw * 0.5);
                     cairo_curve_to(cr, x + 10, o.y - 2, x + 4, o.y + 4, x + 16, o.y + o.hw * 0.5);
                 }
             },
             2, LINE, 0.7);
         // A bow at the side with long tails.
         const Pt b{598 + 8 * o.k1, o.y};
         const double tail = 60 + 40 * o.k2;
         // The bow is stacked from back to front: tails, then loops, then knot. The tails start 6
         // to 8 below the bow's middle and the loops pinch together at it, so the knot, which
         // reaches 11 down, hides all these roots.
         for (int s : {-1, 1})
             part(L,
                  [=](cairo_t* cr) {
                      polygon(cr, {b + Pt{s * 4.0, 6}, b + Pt{s * 20.0, tail},
                                   b + Pt{s * 8.0, tail - 8}, b + Pt{s * -2.0, tail + 2},
                                   b + Pt{0, 8}});
                  },
                  {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
         for (int s : {-1, 1})
             part(L,
                  [=](cairo_t* cr) {
                      cairo_move_to(cr, b.x, b.y);
                      cairo_curve_to(cr, b.x + s * 20, b.y - 34, b.x + s * 44, b.y - 20,
                                     b.x + s * 36, b.y);
                      cairo_curve_to(cr, b.x + s * 44, b.y + 20, b.x + s * 20, b.y + 30, b.x, b.y);
                      cairo_close_path(cr);
                  },
                  {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
         part(L, [=](cairo_t* cr) { rounded_rect(cr, b.x - 8, b.y - 11, 16, 22, 5); },
              {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
     }},
    {"corset belt", 26, 34,
     [](LayerSet& L, const BeltLook& o) {
         const double top = o.y - o.hw, bot = o.y + o.hw;
         // Kept as one path because it serves twice, as the filled body and as the bound for the
         // boning lines, which therefore follow the same slanted edges.
         const PathFn shape = [=](cairo_t* cr) {
             polygon(cr, {{X0 + 2, top + 10},
                          {560, top - 8 - 6 * o.k1},
                          {X1 - 2, top + 10},
                          {X1, bot - 8},
                          {560, bot + 10 + 6 * o.k2},
                          {X0, bot - 8}});
         };
         part(L, shape, cloth());
         stroke_within(
             L, "lineart", shape,
             [=](cairo_t* cr) {
                 for (double x : {516.0, 536.0, 584.0, 604.0}) {
                     // The lines overshoot by 20 at both ends since the outline rises above top
                     // and dips below bot toward the middle; stroke_within holds them to the
                     // shape.
                     cairo_move_to(cr, x, top - 20);
                     cairo_line_to(cr, x, bot + 20);
                 }
             },
             2, LINE, 0.8);
         // Eyelets down both edges of the laced front and the crossed lace.
         const int rows = 3 + o.pass % 2;
         // The eyelets run from top + 4 to bot - 4. With hw 30 and 3 rows that is 52 / 3, or about
         // 17.3 apart, and it takes rows + 1 eyelets on each side.
         const double step = (bot - top - 8) / rows;
         part(
             L,
             [=](cairo_t* cr) {
                 for (int i = 0; i <= rows; ++i)
                     for (int s : {-1, 1})
                         ellipse(cr, {560 + s * 10.0, top + 4 + i * step}, 3.5, 3.5);
             },
             flat("c3", 2));
         stroke_on(
             L, "lineart",
             [=](cairo_t* cr) {
                 // Each cross joins eyelet i to eyelet i + 1 on the other side, so this loop stops
                 // one short of the eyelet loop. The x values 550 and 570 are the eyelet columns,
                 // 560 - 10 and 560 + 10.
                 for (int i = 0; i < rows; ++i) {
                     cairo_move_to(cr, 550, top + 4 + i * step);
                     cairo_line_to(cr, 570, top + 4 + (i + 1) * step);
                     cairo_move_to(cr, 570, top + 4 + i * step);
                     cairo_line_to(cr, 550, top + 4 + (i + 1) * step);
                 }
             },
             2.5);
     }},
    {"double-wrap belt", 5, 7,
     [](LayerSet& L, const BeltLook& o) {
         for (int i = 0; i < 2; ++i) {
             const double yy = o.y - 10 + i * 20, tilt = (i ? 0.05 : -0.035) * (1 + o.k1);
             part(
                 L,
                 [=](cairo_t* cr) {
                     // The rectangle is laid down while the canvas is turned about the wrap's
                     // middle. Cairo keeps the points already placed when the matrix is restored,
                     // so the strap stays tilted while its outline and later paths are drawn
                     // untilted.
                     cairo_save(cr);
                     cairo_translate(cr, 560, yy);
                     cairo_rotate(cr, tilt);
                     rounded_rect(cr, -68, -o.hw, 136, 2 * o.hw, o.hw);
                     cairo_restore(cr);
                 },
                 cloth());
         }
         // At r 9 the two buckles span y - 20 to y - 2 and y + 3 to y + 21, so they never touch,
         // however k2 shifts them sideways.
         frame_buckle(L, 536 + 10 * o.k2, o.y - 10 - 1, 9);
         frame_buckle(L, 588 - 8 * o.k2, o.y + 10 + 2, 9);
     }},
    {"obi", 24, 32,
     [](LayerSet& L, const BeltLook& o) {
         strap(L, o.y, o.hw);
         // The scarf showing along the top edge, the cord across the middle and its ornament.
         part(
             L, [=](cairo_t* cr) { rounded_rect(cr, X0 + 2, o.y - o.hw - 2, X1 - X0 - 4, 9, 4); },
             flat("c3", 2.5));
         // The cord runs 4 below the strap's middle, and the ornament is centred on the same
         // height and drawn after it so that it sits on the cord.
         edged_stroke(
             L, "c4",
             [=](cairo_t* cr) {
                 cairo_move_to(cr, X0 + 2, o.y + 4);
                 cairo_line_to(cr, X1 - 2, o.y + 4);
             },
             5, 2);
         part(
             L,
             [=](cairo_t* cr) {
                 if (o.pass % 2)
                     star(cr, {560, o.y + 4}, 13, 6, 5);
                 else
                     ellipse(cr, {560, o.y + 4}, 14, 9);
             },
             flat("c3", 3));
         stroke_on(
             L, "lineart",
             [=](cairo_t* cr) {
                 cairo_move_to(cr, X0 + 10, o.y + o.hw - 8);
                 cairo_line_to(cr, X1 - 10, o.y + o.hw - 8);
             },
             2, LINE, 0.7);
     }},
    {"rope belt", 6, 9,
     [](LayerSet& L, const BeltLook& o) {
         strap(L, o.y, o.hw);
         stroke_within(
             L, "lineart", strap_path(o.y, o.hw),
             [=](cairo_t* cr) {
                 // Each stroke rises from the lower to the upper edge while moving 2 * hw to the
                 // right. The loop runs past X1 so the slanted strokes still fill the right end,
                 // and the strap's own path bounds them.
                 for (double x = X0; x < X1 + 10; x += 9) {
                     cairo_move_to(cr, x - o.hw, o.y + o.hw);
                     cairo_line_to(cr, x + o.hw, o.y - o.hw);
                 }
             },
             2, LINE, 0.8);
         // A knot at one side and two cords ending in tassels.
         const double kx = 528 - 10 * o.k1;
         const double len = 46 + 30 * o.k2;
         for (int s : {-1, 1}) {
             // The right-hand cord hangs 10 lower than the left so the ends don't line up: with k2
             // at 0.5, len is 61 and the ends lie 61 and 71 below the belt.
             const Pt end{kx + s * 12.0, o.y + len + (s > 0 ? 10 : 0)};
             edged_stroke(
                 L, "c1",
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, kx, o.y + 6);
                     cairo_curve_to(cr, kx + s * 4, o.y + 20, end.x, end.y - 20, end.x, end.y);
                 },
                 5, 2);
             part(L,
                  [=](cairo_t* cr) {
                      polygon(cr, {end + Pt{-4, -2}, end + Pt{4, -2}, end + Pt{10, 24},
                                   end + Pt{-10, 24}});
                  },
                  {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
             stroke_on(
                 L, "lineart",
                 [=](cairo_t* cr) {
                     for (int i = -1; i <= 1; ++i) {
                         cairo_move_to(cr, end.x + i * 2.5, end.y + 6);
                         cairo_line_to(cr, end.x + i * 5.0, end.y + 22);
                     }
                 },
                 1.6);
         }
         // The knot goes on last. It reaches 12 below the middle and so covers the start of both
         // cords at 6 below.
         part(L,
              [=](cairo_t* cr) {
                  ellipse(cr, {kx, o.y + 2}, 11, 10);
              },
              {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
     }},
    {"utility belt", 9, 12,
     [](LayerSet& L, const BeltLook& o) {
         strap(L, o.y, o.hw);
         const int pouches = 2 + o.pass % 2;
         for (int i = 0; i < pouches; ++i) {
             // With two places the pouches stand at 500 and 598, both moved by 4 * k1. With three
             // they are 48 apart at 496, 544 and 592, and the middle one is passed over, so two
             // are drawn either way.
             const double x = pouches == 2 ? (i ? 598 : 500) + 4 * o.k1 : 496 + i * 48.0;
             if (pouches == 3 && i == 1) continue;  // the buckle sits in the middle
             const double w = 28 + 6 * o.k2, h = 34 + 8 * o.k1;
             part(
                 L, [=](cairo_t* cr) { rounded_rect(cr, x, o.y - 8, w, h, 5); }, cloth());
             part(L,
                  [=](cairo_t* cr) {
                      // The flap starts 2 above the pouch and is 1 wider on each side, so it
                      // covers the pouch's top corners. Its curve dips to about y + 12 in the
                      // middle, just enough to hold the stud below, which ends at y + 10.5.
                      cairo_move_to(cr, x - 1, o.y - 10);
                      cairo_line_to(cr, x + w + 1, o.y - 10);
                      cairo_line_to(cr, x + w + 1, o.y + 6);
                      cairo_curve_to(cr, x + w * 0.7, o.y + 14, x + w * 0.3, o.y + 14, x - 1,
                                     o.y + 6);
                      cairo_close_path(cr);
                  },
                  {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2", .line_w = 3});
             part(
                 L,
                 [=](cairo_t* cr) {
                     ellipse(cr, {x + w / 2, o.y + 7}, 3.5, 3.5);
                 },
                 flat("c3", 2));
         }
         // A side-release buckle.
         part(
             L,
             [=](cairo_t* cr) {
                 polygon(cr, {{544, o.y - o.hw - 3},
                              {566, o.y - o.hw - 3},
                              {576, o.y},
                              {566, o.y + o.hw + 3},
                              {544, o.y + o.hw + 3}});
             },
             flat("c3", 3));
         stroke_on(
             L, "lineart",
             [=](cairo_t* cr) {
                 cairo_move_to(cr, 556, o.y - o.hw);
                 cairo_line_to(cr, 556, o.y + o.hw);
             },
             2.5);
     }},
    {"western belt", 10, 13,
     [](LayerSet& L, const BeltLook& o) {
         strap(L, o.y, o.hw);
         // Stitched straight after the strap so that the metal tip and the plate cover the dashes
         // that pass beneath them.
         stitching(L, o.y, o.hw);
         // A metal tip on the strap's end and a large oval plate.
         part(
             L,
             [=](cairo_t* cr) {
                 polygon(cr, {{600, o.y - o.hw + 1},
                              {612, o.y - o.hw + 1},
                              {622, o.y},
                              {612, o.y + o.hw - 1},
                              {600, o.y + o.hw - 1}});
             },
             flat("c3", 2.5));
         // The plate must stay well over 6 in both radii for its inner oval. At the least hw of 10
         // with k2 at 0, ry is 18, the inner oval 12 and the star's points 9.9, so the star stays
         // inside.
         const double rx = 24 + 6 * o.k1, ry = o.hw + 8 + 4 * o.k2;
         part(L,
              [=](cairo_t* cr) {
                  ellipse(cr, {560, o.y}, rx, ry);
              },
              {.fill_layer = "c3", .fill = FILL, .shade_layer = "c2", .line_w = 3.5});
         stroke_on(
             L, "lineart",
             [=](cairo_t* cr) {
                 ellipse(cr, {560, o.y}, rx - 6, ry - 6);
                 if (o.pass % 2)
                     star(cr, {560, o.y}, ry * 0.55, ry * 0.25, 5);
                 else
                     ellipse(cr, {560, o.y}, rx * 0.35, ry * 0.3);
             },
             2);
     }},
    {"braided belt", 9, 13,
     [](LayerSet& L, const BeltLook& o) {
         strap(L, o.y, o.hw);
         // Strands woven in chevrons.
         stroke_within(
             L, "lineart", strap_path(o.y, o.hw),
             [=](cairo_t* cr) {
                 // Each stroke is an arrowhead pointing right, 8 deep and repeated every 10.
                 // Starting 10 before X0 puts arrowheads across the left end too.
                 for (double x = X0 - 10; x < X1 + 10; x += 10) {
                     cairo_move_to(cr, x, o.y - o.hw);
                     cairo_line_to(cr, x + 8, o.y);
                     cairo_line_to(cr, x, o.y + o.hw);
                 }
             },
             2, LINE, 0.8);
         stroke_on(
             L, "lineart",
             [=](cairo_t* cr) {
                 cairo_move_to(cr, X0 + 4, o.y);
                 cairo_line_to(cr, X1 - 4, o.y);
             },
             1.5, LINE, 0.6);
         // Taking 0.5 off k1 centres the shift: 0 puts the buckle at 550, 0.5 at 560 and 1 at 570.
         frame_buckle(L, 560 + 20 * (o.k1 - 0.5), o.y, o.hw + 4);
     }},
    {"grommet belt", 13, 18,
     [](LayerSet& L, const BeltLook& o) {
         strap(L, o.y, o.hw);
         const double step = 15 + 4 * o.k2;
         const bool two = o.pass % 2 == 0;
         part(L,
              [=](cairo_t* cr) {
                  for (double x = X0 + 12; x < X1 - 8; x += step) {
                      // The gap of 26 is what the buckle needs at its widest: hw 18 gives r 22,
                      // and the prongs reach 4 past the frame.
                      if (std::abs(x - 560) < 26) continue;
                      for (double dy : two ? std::vector<double>{-o.hw * 0.45, o.hw * 0.45}
                                           : std::vector<double>{0.0}) {
                          // A disc and its hole share one even-odd path with all the other
                          // grommets, so discs must not overlap or the shared part would turn into
                          // a hole. The step is at least 15 for a disc 10 wide, and the rows are
                          // 11.7 apart at hw 13.
                          ellipse(cr, {x, o.y + dy}, 5, 5);
                          ellipse(cr, {x, o.y + dy}, 2.2, 2.2);
                      }
                  }
              },
              {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 2, .even_odd = true});
         frame_buckle(L, 560, o.y, o.hw + 4, 2);
     }},
    {"coin belt", 5, 7,
     [](LayerSet& L, const BeltLook& o) {
         // A scarf tied low, its point at the front, fringed with coins.
         const double tip = o.y + 54 + 24 * o.k1;
         const PathFn scarf = [=](cairo_t* cr) {
             polygon(cr, {{X0, o.y - 4},
                          {X1, o.y - 4},
                          {X1 - 4, o.y + 12},
                          {560, tip},
                          {X0 + 4, o.y + 12}});
         };
         part(L, scarf, cloth());
         // The strap is raised by 4 to centre on the scarf's top edge, and drawn after it to hide
         // that edge.
         strap(L, o.y - 4, o.hw);
         const int coins = 5 + o.pass % 2;
         part(
             L,
             [=](cairo_t* cr) {
                 for (int s : {-1, 1})
                     for (int i = 0; i <= coins; ++i) {
                         // The cast keeps the division from being done in whole numbers, which
                         // would give 0 for every coin but the last. Both sides end at the tip
                         // when i equals coins, so that coin is in the path twice; an even-odd
                         // fill would cancel it out.
                         const double f = double(i) / coins;
                         const Pt e = lerp(Pt{560 + s * 62.0, o.y + 12}, Pt{560, tip}, f);
                         ellipse(cr, e + Pt{0, 7}, 5.5, 5.5);
                     }
             },
             flat("c3", 2));
     }},
    {"o-ring belt", 8, 13,
     [](LayerSet& L, const BeltLook& o) {
         const double r = o.hw + 9 + 4 * o.k1;
         for (int s : {-1, 1}) {
             // Each half ends 2 inside the ring's outer rim. With hw 10 and k1 at 0.5, r is 21, so
             // the left half stops at 541 and the right one starts at 579, both under the 6 wide
             // band drawn last.
             const double x0 = s < 0 ? X0 : 560 + r - 2, x1 = s < 0 ? 560 - r + 2 : X1;
             // Every other pass two thin straps meet the ring on each side.
             const bool split = o.pass % 2 == 1;
             for (double dy :
                  split ? std::vector<double>{-o.hw * 0.6, o.hw * 0.6} : std::vector<double>{0.0}) {
                 const double hh = split ? o.hw * 0.45 : o.hw;
                 part(L, strap_path(o.y + dy, hh, x0, x1), cloth());
                 // The strap folds round the ring, stitched down.
                 stroke_on(
                     L, "lineart",
                     [=](cairo_t* cr) {
                         const double x = s < 0 ? x1 - 12 : x0 + 12;
                         cairo_move_to(cr, x, o.y + dy - hh + 3);
                         cairo_line_to(cr, x, o.y + dy + hh - 3);
                     },
                     2);
             }
         }
         part(L,
              [=](cairo_t* cr) {
                  ellipse(cr, {560, o.y}, r, r);
                  ellipse(cr, {560, o.y}, r - 6, r - 6);
              },
              {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3, .even_odd = true});
     }},
};
constexpr int BELT_KIND_COUNT = static_cast<int>(std::size(BELT_KINDS));

}  // namespace

// Turns the entry's planned place into a kind and a pass, works out the measures from these and
// the number, lets the kind draw itself, then adds trouser loops for a pant belt and appends the
// tags.
void belt(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const bool pant_belt = p.kind == "Pant Belt";
    const int at = planned(p);
    // With 14 kinds, place 30 gives entry 2, the chain belt, on pass 2. The place must be zero or
    // more, since the remainder of a negative number is negative and can't index the table.
    const BeltKind& kind = BELT_KINDS[at % BELT_KIND_COUNT];
    const int pass = at / BELT_KIND_COUNT;
    // Spreads the passes over the width range out of order so that successive ones differ clearly:
    // passes 0 to 4 give 0, 0.5, 1, 0.25 and 0.75, then it repeats. The chain belt on pass 2 gets
    // hw 9, its full width.
    const double along = ((pass * 2) % 5) / 4.0;
    // The values are matched to BeltLook's fields by position, so both have to keep the same
    // order.
    BeltLook o{(pant_belt ? 736 : 744) + 8 * vary01("belt drop", n, 2),
               kind.hw0 + (kind.hw1 - kind.hw0) * along,
               vary01("belt a", n, 3),
               vary01("belt b", n, 4),
               pass,
               pant_belt};
    kind.draw(L, o);
    if (pant_belt) {
        // The trousers' loops the belt runs through.
        part(
            L,
            [=](cairo_t* cr) {
                // Loops are 30 high around the belt's middle line, 54 to each side of the centre,
                // and painted after the belt so they lie over it.
                for (double x : {506.0, 614.0}) rounded_rect(cr, x - 3, o.y - 15, 6, 30, 2);
            },
            flat("c2", 2));
    }
    // Both limits are strict, so a belt with hw of exactly 14 or exactly 8 is tagged medium, as
    // the buckle belt is on pass 0.
    t.insert(t.end(), {"belt", kind.name, pant_belt ? "belt loops" : "waist",
                       o.hw > 14  ? "wide"
                       : o.hw < 8 ? "thin"
                                  : "medium"});
}

}  // namespace artgen::draw
