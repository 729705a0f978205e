/*
 * Draws the tails and wings of creatures onto the named layers of a LayerSet. A piece's place in
 * the plan is split into a kind, which picks the case that draws it, and a pass, which varies that
 * kind's proportions; vary01 adds smaller differences by number. Most tails run control points
 * through a smooth curve into a Band, then into a closed path that is filled, marked and outlined.
 * Wings are laid out once in the coordinates of a WingFrame, which places and mirrors them for
 * either side. Within a case the order of calls matters, as shapes drawn later are meant to
 * overlap earlier ones.
 */
#include "tools/artgen/creature_kinds.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

namespace {

// The outline width that comes out as LINE_W on the canvas whatever the piece's own scale.
double outline_w(LayerSet& L) {
    // The matrix sends the unit x vector to (xx, yx), so the length of that vector is the scale
    // whatever the turn. At scale 2 the result is LINE_W / 2, which the matrix doubles again.
    cairo_matrix_t m;
    cairo_get_matrix(L.layer("lineart"), &m);
    return LINE_W / std::hypot(m.xx, m.yx);
}

// Points along a smooth curve through p (Catmull-Rom), `steps` to a span.
std::vector<Pt> through(const std::vector<Pt>& p, int steps = 14) {
    std::vector<Pt> out;
    const size_t n = p.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The first and last points stand in for the neighbours they lack, so the curve still
        // starts and ends exactly on the given points.
        const Pt p0 = p[i ? i - 1 : 0], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(n - 1, i + 2)];
        // A span stops one step short of its far point, because the next span begins there at t =
        // 0. Only the very last point has to be added after the loop. Five points at 14 steps
        // therefore give 4 * 14 + 1 = 57 points with no duplicates, a figure that the point counts
        // in tail() depend on.
        for (int k = 0; k < steps; ++k) {
            const double t = double(k) / steps, t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5);
        }
    }
    out.push_back(p.back());
    return out;
}

// A band along a line of points: the normal at each (to the left of travel) and a half width
// that follows a profile over the band's length (0 at the root, 1 at the end).
struct Band {
    // The three lists run in parallel, one entry for each point along the band.
    std::vector<Pt> mid, normal;
    std::vector<double> half;
    size_t size() const { return mid.size(); }
    // Turns a fraction of the length into the nearest point index and clamps it at both ends, so
    // callers may overshoot. On a band of 57 points 0.3 gives 17, and anything from 1 up gives 56.
    size_t at(double t) const {
        return std::min(size() - 1, static_cast<size_t>(std::max(0.0, t) * (size() - 1) + 0.5));
    }
    // k counts in half widths across the band: 1 and -1 are the two edges, 0 is the middle line,
    // and larger values lie outside.
    Pt side(size_t i, double k) const { return mid[i] + normal[i] * (half[i] * k); }
    Pt end() const { return mid.back(); }
    Pt end_normal() const { return normal.back(); }
    // A quarter turn of the normal gives back the unit direction of travel, which points out past
    // the tip.
    Pt end_dir() const { return {normal.back().y, -normal.back().x}; }
};

// Needs at least two points, since positions are divided by n - 1. For a band travelling along (1,
// 0) the normal is (0, 1), which points down on the canvas, so side +1 is the lower edge of a tail
// running right.
Band band(const std::vector<Pt>& mid, const std::function<double(double)>& half) {
    Band b;
    b.mid = mid;
    const size_t n = mid.size();
    for (size_t i = 0; i < n; ++i) {
        // The direction is taken between the two neighbours of a point, which keeps the normals
        // turning smoothly; at either end the point itself replaces the missing neighbour. The
        // floor on the length keeps coincident points from dividing by zero.
        const Pt d = mid[std::min(n - 1, i + 1)] - mid[i ? i - 1 : 0];
        const double l = std::max(1e-6, std::hypot(d.x, d.y));
        b.normal.push_back({-d.y / l, d.x / l});
        // The profile is asked by point index, not by distance, so a stretch with points packed
        // closely takes up a larger part of it.
        b.half.push_back(half(double(i) / double(n - 1)));
    }
    return b;
}

// With flat no tip is added, and the outline runs straight across the end.
enum class Tip { round, point, flat };
using EdgeFn = std::function<double(size_t, int)>;  // how far out an edge point lies, by side
using TipFn = std::function<void(cairo_t*)>;        // from the end of side +1 to that of side -1

// The band's outline: out along side +1, round the tip, back along side -1, round the root.
PathFn band_path(const Band& b, Tip tip, const EdgeFn& edge = {}, const TipFn& tip_fn = {}) {
    // Everything is captured by value, so the path can still be drawn once the band and the
    // functions it was built from are gone.
    return [=](cairo_t* cr) {
        const size_t n = b.size();
        // An edge function gives a positive factor and the sign of the side is applied here. A
        // factor of 1 leaves the edge on the plain half width.
        auto k = [&](size_t i, int s) { return edge ? s * edge(i, s) : double(s); };
        cairo_new_sub_path(cr);
        move_to(cr, b.side(0, k(0, 1)));
        for (size_t i = 1; i < n; ++i) line_to(cr, b.side(i, k(i, 1)));
        const Pt e = b.end(), nr = b.end_normal(), d = b.end_dir();
        // A custom tip takes precedence over `tip`. It starts with the current point at the end of
        // side +1, and the loop back along side -1 picks up from wherever it stops.
        if (tip_fn) {
            tip_fn(cr);
        } else if (tip == Tip::round) {
            const double a = std::atan2(nr.y, nr.x);
            // Going down by half a turn from the normal passes through the direction of travel, so
            // the cap bulges outward. The other way round it would cut back into the band.
            cairo_arc_negative(cr, e.x, e.y, b.half.back(), a, a - M_PI);
        } else if (tip == Tip::point) {
            // The point reaches 2.2 half widths past the end but at least 8 units, so a thin tail
            // still gets a visible tip: a half width of 3 would give only 6.6.
            line_to(cr, e + d * std::max(8.0, b.half.back() * 2.2));
        }
        for (size_t i = n; i-- > 0;) line_to(cr, b.side(i, k(i, -1)));
        const Pt n0 = b.normal[0];
        // The same half turn begun from the opposite normal passes behind the first point and
        // rounds off the root.
        const double a0 = std::atan2(-n0.y, -n0.x);
        cairo_arc_negative(cr, b.mid[0].x, b.mid[0].y, b.half[0], a0, a0 - M_PI);
        cairo_close_path(cr);
    };
}

// The stretch of a band from t0 to t1, widened by k (clip it to the band); one reaching the
// end runs on past the tip.
PathFn band_region(const Band& b, double t0, double t1, double k = 1.6) {
    return [=](cairo_t* cr) {
        const size_t i0 = b.at(t0), i1 = b.at(t1);
        cairo_new_sub_path(cr);
        move_to(cr, b.side(i0, k));
        for (size_t i = i0 + 1; i <= i1; ++i) line_to(cr, b.side(i, k));
        // Only a region that includes the last point is extended. The extra 60 units carry it
        // beyond a round or pointed tip, so that the clip, not this edge, decides where the colour
        // ends.
        if (i1 + 1 == b.size()) line_to(cr, b.end() + b.end_dir() * (b.half.back() * k + 60));
        for (size_t i = i1 + 1; i-- > i0;) line_to(cr, b.side(i, -k));
        cairo_close_path(cr);
    };
}

// Stripes across a band in the second colour: `count` at even steps from `from` over `spread`
// of its length, each `width` long.
void cross_bands(LayerSet& L, const PathFn& shape, const Band& b, int count, double from,
                 double spread, double width, double k) {
    fill_within(L, "c2", shape, [=](cairo_t* cr) {
        for (int j = 0; j < count; ++j) {
            // The steps divide by count and not by count - 1, so the last stripe starts one step
            // before from + spread. Each stripe opens its own subpath, which lets all of them
            // share one fill.
            const double u = from + spread * j / count;
            band_region(b, u, u + width, k)(cr);
        }
    });
}

// Short strokes from one edge into the band, as fur or scales.
void edge_strokes(LayerSet& L, const PathFn& clip, const Band& b, double t0, double t1, int count,
                  int s, double w) {
    stroke_within(
        L, "lineart", clip,
        [=](cairo_t* cr) {
            for (int j = 0; j < count; ++j) {
                // Strokes are spread evenly with one at each limit; a single stroke goes in the
                // middle, which also avoids dividing by zero.
                const size_t i = b.at(t0 + (t1 - t0) * (count > 1 ? double(j) / (count - 1) : 0.5));
                const size_t i2 = std::min(b.size() - 1, i + 3);
                // A stroke starts just outside the edge and ends three points further on, about
                // halfway in, so it slants toward the tip. The clip trims the outer end flush with
                // the outline.
                move_to(cr, b.side(i, s * 1.05));
                line_to(cr, b.side(i2, s * 0.45));
            }
        },
        w, LINE, 0.8);
}

// The lines tails take, out from behind the waist to the right (dx out, dy down), far enough
// to show past a long coat: rising, swishing out, drooping with a hooked end, an S, hanging low.
const std::vector<Pt> POSES[] = {
    {{0, 0}, {90, 10}, {170, 0}, {220, -70}, {230, -160}},
    {{0, 0}, {80, 15}, {160, 10}, {230, -20}, {290, -60}},
    {{0, 0}, {70, 35}, {150, 70}, {220, 60}, {260, 10}},
    {{0, 0}, {90, 5}, {160, -30}, {210, -100}, {280, -120}},
    {{0, 0}, {70, 30}, {130, 90}, {170, 160}, {230, 190}},
};
// Has to match the number of rows in POSES, as tail() takes its pose index modulo this.
constexpr int POSE_COUNT = 5;

// The position in this list is the case number in tail(), and the text goes out as a tag, so both
// must be reordered together. The last entry is the one drawn by the default case.
const char* const TAIL_KINDS[] = {"cat",     "fox",     "dog",      "wolf",    "rabbit", "devil",
                                  "dragon",  "lizard",  "mermaid",  "monkey",  "squirrel",
                                  "lion",    "peacock", "mechanical", "raccoon", "pig"};
constexpr int TAIL_KIND_COUNT = 16;

// A spiral from `from` (its last point), curling on the side that continues its travel.
std::vector<Pt> curl_on(std::vector<Pt> pts, double r, double turns, int side) {
    // The incoming direction is read from the last two points, so there must be at least two.
    const Pt e = pts.back(), before = pts[pts.size() - 2];
    const Pt d0 = e - before;
    const double l = std::max(1e-6, std::hypot(d0.x, d0.y));
    const Pt d{d0.x / l, d0.y / l}, nr{-d.y * side, d.x * side};
    // With the centre square to the direction of travel at distance r, the circle touches the line
    // at its end and the curl begins without a kink.
    const Pt c = e + nr * r;
    const double a0 = std::atan2(e.y - c.y, e.x - c.x);
    // Turn the way the line is going: the first step along +d.
    const double probe = 0.2;
    const Pt ahead{c.x + r * std::cos(a0 + probe), c.y + r * std::sin(a0 + probe)};
    // A small trial step around the circle is compared with the direction of travel; if it points
    // backward, the curl has to run the other way.
    const double dir = ((ahead - e).x * d.x + (ahead - e).y * d.y) > 0 ? 1 : -1;
    const int steps = static_cast<int>(turns * 10);
    for (int j = 1; j <= steps; ++j) {
        const double f = double(j) / steps;
        // The radius shrinks steadily to 0.4 of its start, so the turns wind inside one another.
        // At 10 steps a turn the points are coarse, and the caller smooths them again.
        const double a = a0 + dir * f * turns * 2 * M_PI, rr = r * (1 - 0.6 * f);
        pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
    }
    return pts;
}

// A peacock's train: long feathers fanned up and out from the root, each with an eye.
void feather_fan(LayerSet& L, Pt c, int count, double mid_angle, double spread, double R,
                 double lw) {
    // Each side is drawn from its outermost feather inward, and the middle one, j = 0, belongs to
    // side +1 alone, so it is drawn once and last. A count of 7 gives 3 feathers on one side and 4
    // on the other. An odd count is needed for the number drawn to equal count.
    for (int side : {-1, 1}) {
        for (int j = count / 2; j >= (side < 0 ? 1 : 0); --j) {
            // The outermost feathers lie spread / 2 from the middle angle. Angles grow downward on
            // the canvas, so a negative one points up.
            const double a = mid_angle + side * spread * j / std::max(1, count - 1);
            // Every step away from the middle costs 5 percent of the length, so with 7 feathers
            // the outer ones measure 0.85 of R.
            const double rr = R * (1 - 0.05 * j);
            const Pt d{std::cos(a), std::sin(a)}, q{-d.y, d.x};
            const PathFn feather = [=](cairo_t* cr) {
                smooth_closed(cr, {c + q * 3, c + d * (rr * 0.55) + q * 9, c + d * (rr * 0.9) + q * 17,
                                   c + d * (rr * 1.03), c + d * (rr * 0.9) - q * 17,
                                   c + d * (rr * 0.55) - q * 9, c - q * 3});
            };
            part(L, feather, {.line_w = lw * 0.8});
            fill_within(L, "c3", feather, [=](cairo_t* cr) {
                ellipse(cr, c + d * (rr * 0.87), 10, 7.5, a);
            });
            part(
                L, [=](cairo_t* cr) { ellipse(cr, c + d * (rr * 0.87), 5.5, 4.5, a); },
                flat("c2", 2));
        }
    }
}

}  // namespace

void tail(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const int at = planned(p);
    // Places run through all 16 kinds before a kind repeats: place 37 is kind 5 in pass 2.
    const int kind = at % TAIL_KIND_COUNT, pass = at / TAIL_KIND_COUNT;
    const double k1 = vary01("tail shape", n, 7);
    const double len = 0.8 + 0.2 * vary01("tail len", n, 5);
    const double bend = 30 * vary01("tail bend", n, 6) - 15;
    // Stepping by two through five poses gives a kind a new pose in each of five successive
    // passes; kind 1 takes 1, 3, 0, 2, 4. The puff, plume, feather train and corkscrew lay out
    // their own points and ignore it.
    const int pose = (pass * 2 + kind) % POSE_COUNT;
    // Moves a point from tail coordinates, with the root at (0, 0), onto the canvas. The bend
    // grows with the distance out, so the root stays at (600, 770) and a point at x = 160 moves by
    // the full bend.
    auto T = [=](Pt q) { return Pt{600 + q.x * len, 770 + q.y * len + bend * q.x / 160}; };
    std::vector<Pt> ctrl;
    for (const Pt& q : POSES[pose]) ctrl.push_back(T(q));
    const double lw = outline_w(L);
    const PartStyle body_style{.line_w = lw};
    // Widths shrink by the same factor as lengths, so a shorter tail keeps its proportions.
    auto profile = [len](std::function<double(double)> f) {
        return [=](double u) { return f(u) * len; };
    };
    switch (kind) {
        case 0: {  // slim and even, round at the end; some striped
            const Band b = band(through(ctrl), profile([](double u) { return 12 - 3 * u; }));
            const PathFn shape = band_path(b, Tip::round);
            part(L, shape, body_style);
            // The five stripes start at 0.3, 0.46, 0.62, 0.78 and 0.94. The last one ends at 1, so
            // band_region carries it over the rounded tip as well.
            if (pass % 2) cross_bands(L, shape, b, 5, 0.3, 0.8, 0.06, 1.3);
            break;
        }
        case 1: {  // bushy in the middle, pointed, with a pale tip
            const double fat = 30 + 8 * (pass % 3) + 6 * k1;
            // The factor 0.92 keeps the sine above zero up to the end; a negative base under the
            // fractional power would give no number. The half width swells from 7 at the root to
            // its fullest a little past the middle.
            const Band b = band(through(ctrl), profile([=](double u) {
                                    return 7 + fat * std::pow(std::sin(M_PI * u * 0.92), 1.1);
                                }));
            const PathFn shape = band_path(b, Tip::point);
            part(L, shape, body_style);
            // The pale part starts 0.04 earlier with each pass, at 0.68 in pass 2, and runs to 1
            // so that it takes in the drawn-out point.
            fill_within(L, "c3", shape, band_region(b, 0.76 - 0.04 * pass, 1.0));
            edge_strokes(L, shape, b, 0.3, 0.65, 3, 1, 2.2);
            break;
        }
        case 2: {  // tapering, feathered along its underside
            const Band b = band(through(ctrl), profile([](double u) { return 15 - 8 * u; }));
            const size_t n0 = b.at(0.3), n1 = b.at(0.92);
            const PathFn shape = band_path(b, Tip::round, [=](size_t i, int s) {
                // Only side +1, the lower edge, gets tufts, and only between n0 and n1. The test
                // for i < n0 must come before the subtraction below, which is unsigned and would
                // wrap.
                if (s < 0 || i < n0 || i > n1) return 1.0;
                // Three points on the plain edge alternate with three pushed out to 1.45 half
                // widths. On 57 points n0 is 17, so points 17 to 19 are plain and 20 to 22 stand
                // out.
                return (i - n0) % 6 < 3 ? 1.0 : 1.45;
            });
            part(L, shape, body_style);
            break;
        }
        case 3: {  // bushy and ragged all round, darker at the point
            const Band b = band(through(ctrl), profile([](double u) {
                                    return 9 + 26 * std::sin(M_PI * (0.12 + 0.8 * u));
                                }));
            // The first fifth keeps a smooth edge where the tail leaves the body.
            const size_t n0 = b.at(0.2);
            const int tooth = 4 + pass % 2;
            const PathFn shape = band_path(b, Tip::point, [=](size_t i, int s) {
                if (i < n0) return 1.0;
                // Runs of `tooth` points alternate between 0.82 and 1.05 of the half width.
                // Shifting one side by two points keeps the teeth on the two edges from lining up.
                return ((i + (s > 0 ? 0 : 2)) / tooth) % 2 ? 0.82 : 1.05;
            });
            part(L, shape, body_style);
            fill_within(L, "c2", shape, band_region(b, 0.8, 1.0));
            break;
        }
        case 4: {  // a round puff of fluff, a second smaller one on some
            // The puff is placed by its centre and moves outward by 4 units a pass. `wide`
            // stretches it sideways only.
            const Pt c = T({105 + 4.0 * pass, 0});
            const double r = 40 * len, wide = 1 + 0.08 * pass;
            const int lobes = 7 + 2 * pass;
            auto puff = [=](Pt o, double rr, int m) {
                return [=](cairo_t* cr) {
                    std::vector<Pt> pts;
                    // Outer and inner points alternate around a full turn, so 2 * m points make m
                    // lobes: 14 points and 7 lobes in pass 0.
                    for (int i = 0; i < 2 * m; ++i) {
                        const double a = M_PI * i / m, k = i % 2 ? 0.84 : 1.0;
                        pts.push_back({o.x + rr * k * wide * std::cos(a), o.y + rr * k * std::sin(a)});
                    }
                    smooth_closed(cr, pts);
                };
            };
            // The small puff is added from pass 3 on, and before the main one, so that the main
            // one covers the place where they meet.
            if (pass >= 3) part(L, puff(c + Pt{r * 0.75, -r * 0.7}, r * 0.55, 6), body_style);
            const PathFn main = puff(c, r, lobes);
            part(L, main, body_style);
            stroke_within(
                L, "lineart", main,
                [=](cairo_t* cr) {
                    for (int i = 0; i < 3; ++i) {
                        const Pt q = c + Pt{r * (-0.35 + 0.3 * i), r * (0.15 - 0.25 * (i % 2))};
                        move_to(cr, q);
                        curve_to(cr, q + Pt{6, -8}, q + Pt{12, -8}, q + Pt{16, -2});
                    }
                },
                2.4, LINE, 0.75);
            break;
        }
        case 5: {  // a whip ending in a spade, or an arrowhead
            const Band b = band(through(ctrl), profile([](double u) { return 8 - 3 * u; }));
            const Pt e = b.end(), nr = b.end_normal(), d = b.end_dir();
            const double S = (34 + 10 * k1) * len;
            // Coordinates for the tip, measured from the end of the whip: u runs forward and v
            // across, both in units of S.
            auto Q = [=](double u, double v) { return e + d * (u * S) + nr * (v * S); };
            const bool arrow = pass % 2;
            part(L,
                 band_path(b, Tip::round, {},
                           [=](cairo_t* cr) {
                               if (arrow) {
                                   line_to(cr, Q(-0.05, 0.75));
                                   line_to(cr, Q(1.3, 0));
                                   line_to(cr, Q(-0.05, -0.75));
                                   // The tip has to finish on side -1 of the last point, where
                                   // band_path carries on back toward the root.
                                   line_to(cr, b.side(b.size() - 1, -1));
                                   return;
                               }
                               // The spade leaves the whip along a narrow neck, swings back to its
                               // widest lobe at u = -0.2, then runs forward to the point at u =
                               // 1.35. The second half is the mirror image with the signs of v
                               // reversed.
                               curve_to(cr, Q(0.1, 0.3), Q(-0.15, 0.55), Q(-0.2, 0.8));
                               curve_to(cr, Q(0.5, 1.05), Q(1.0, 0.5), Q(1.35, 0));
                               curve_to(cr, Q(1.0, -0.5), Q(0.5, -1.05), Q(-0.2, -0.8));
                               curve_to(cr, Q(-0.15, -0.55), Q(0.1, -0.3),
                                        b.side(b.size() - 1, -1));
                           }),
                 body_style);
            break;
        }
        case 6: {  // thick and pointed, spiked along its back, with a scaled belly
            const Band b = band(through(ctrl), profile([](double u) { return 30 - 27 * u; }));
            const int spikes = 5 + pass % 3;
            const double tall = (14 + 3 * pass) * len;
            part(
                L,
                [=](cairo_t* cr) {
                    for (int j = 0; j < spikes; ++j) {
                        // Spikes are spread evenly from 0.1 to 0.82 of the length. There are at
                        // least five, so the divisor is never zero.
                        const double u = 0.1 + 0.72 * j / (spikes - 1);
                        const size_t i = b.at(u), i0 = b.at(u - 0.05), i1 = b.at(u + 0.05);
                        // Side -1 is the upper edge, opposite the belly. The base corners sit at
                        // 0.8 of the half width, inside the body, so no gap shows between spike
                        // and back. Heights fall off along the tail, to 0.59 of `tall` at the last
                        // spike.
                        polygon(cr, {b.side(i0, -0.8), b.side(i, -1) - b.normal[i] * (tall * (1 - 0.5 * u)),
                                     b.side(i1, -0.8)});
                    }
                },
                flat("c2", lw * 0.8));
            const PathFn shape = band_path(b, Tip::point);
            part(L, shape, body_style);
            // The belly is a strip from 0.4 of the half width to 1.3. Going past the edge at 1
            // leaves the clip to trim it exactly to the outline.
            fill_within(L, "c2", shape, [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                move_to(cr, b.side(0, 1.3));
                for (size_t i = 1; i < b.size(); ++i) line_to(cr, b.side(i, 1.3));
                for (size_t i = b.size(); i-- > 0;) line_to(cr, b.side(i, 0.4));
                cairo_close_path(cr);
            });
            edge_strokes(L, shape, b, 0.12, 0.8, 7, 1, 2);
            break;
        }
        case 7: {  // tapering to a fine point, banded across
            // The half width falls from 23 to 2, thin enough that the minimum length of 8 in
            // band_path sets the size of the point.
            const Band b = band(through(ctrl), profile([](double u) { return 23 - 21 * u; }));
            const PathFn shape = band_path(b, Tip::point);
            part(L, shape, body_style);
            // With four stripes the starts are 0.18, 0.355, 0.53 and 0.705, and the last ends at
            // 0.775, so the tip stays plain.
            cross_bands(L, shape, b, 4 + pass % 2, 0.18, 0.7, 0.07, 1.3);
            break;
        }
        case 8: {  // a fish's tail: scaled, ending in a forked fin
            const Band b = band(through(ctrl), profile([](double u) { return 25 - 14 * u; }));
            const Pt e = b.end(), nr = b.end_normal(), d = b.end_dir();
            const double f = (1 + 0.12 * pass) * len, h = b.half.back();
            const double spread = 48 + 8 * (pass % 3);
            // The end is left flat because the fin is drawn over it, starting 4 units before the
            // end and slightly wider than it.
            const PathFn shape = band_path(b, Tip::flat);
            part(L, shape, body_style);
            stroke_within(
                L, "lineart", shape,
                [=](cairo_t* cr) {
                    // A row of two scales comes every sixth point, leaving the root and the last
                    // few points bare: on 57 points that is 8 rows, from point 6 to 48.
                    for (size_t i = 6; i + 4 < b.size(); i += 6) {
                        for (double v : {-0.45, 0.15}) {
                            const Pt q = b.side(i, v);
                            // Without a fresh subpath cairo would join every arc to the previous
                            // one with a straight line.
                            cairo_new_sub_path(cr);
                            cairo_arc(cr, q.x, q.y, b.half[i] * 0.32,
                                      std::atan2(b.normal[i].y, b.normal[i].x) - 0.2,
                                      std::atan2(b.normal[i].y, b.normal[i].x) + M_PI + 0.2);
                        }
                    }
                },
                1.8, LINE, 0.6);
            const PathFn fin = [=](cairo_t* cr) {
                // The two lobes reach 58 * f beyond the end, while the middle stays between 34 * f
                // and 40 * f; that difference makes the fork.
                smooth_closed(cr, {e + nr * (h * 1.1) - d * 4, e + d * (20 * f) + nr * (spread * 0.8 * f),
                                   e + d * (58 * f) + nr * (spread * f), e + d * (34 * f) + nr * (6 * f),
                                   e + d * (40 * f), e + d * (34 * f) - nr * (6 * f),
                                   e + d * (58 * f) - nr * (spread * f),
                                   e + d * (20 * f) - nr * (spread * 0.8 * f), e - nr * (h * 1.1) - d * 4});
            };
            part(L, fin, {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = lw});
            stroke_within(
                L, "lineart", fin,
                [=](cairo_t* cr) {
                    for (double v : {-0.7, -0.35, 0.35, 0.7}) {
                        move_to(cr, e + d * 4);
                        line_to(cr, e + d * (52 * f) + nr * (v * spread * f));
                    }
                },
                1.8, LINE, 0.7);
            break;
        }
        case 9: {  // long and thin, its end rolled up in a spiral
            const int curl_side = pass % 2 ? -1 : 1;
            const std::vector<Pt> line =
                curl_on(through(ctrl), (22 + 5 * pass) * len, 1.1 + 0.15 * pass, curl_side);
            // The line is already dense after the first smoothing and the curl, so four steps a
            // span are enough for this second one.
            const Band b = band(through(line, 4), profile([](double u) { return 8.5 - 3 * u; }));
            part(L, band_path(b, Tip::round), body_style);
            break;
        }
        case 10: {  // a great plume standing up behind the back, its end flicked over
            // Later passes lean the plume further out and make it lower: lean goes from -20 in
            // pass 0 to 8 in pass 2, while the height drops by 7 percent a pass.
            const double lean = 14.0 * pass - 20, tall = 1 - 0.07 * pass;
            const double flick = pass % 2 ? -45 : 40;
            std::vector<Pt> line;
            for (const Pt& q : std::vector<Pt>{{0, 0}, {90, 0}, {150, -40}, {170 + lean * 0.5, -110},
                                               {150 + lean, -180}, {165 + lean + flick, -225}})
                line.push_back(T({q.x, q.y * tall}));
            const Band b = band(through(line, 10), profile([=](double u) {
                                    // The sine runs from 0.1 to 0.85 of half a turn, so it stays
                                    // positive for the fractional power. In pass 0 the half width
                                    // starts near 24 and peaks at 46 just past the middle, before
                                    // scaling by len.
                                    return 10 + (36 + 3 * pass) * std::pow(std::sin(M_PI * (0.1 + 0.75 * u)), 0.8);
                                }));
            const PathFn shape = band_path(b, Tip::round);
            part(L, shape, body_style);
            edge_strokes(L, shape, b, 0.3, 0.85, 5, 1, 2.2);
            edge_strokes(L, shape, b, 0.35, 0.8, 4, -1, 2.2);
            break;
        }
        case 11: {  // a thin cord ending in a tuft
            const Band b = band(through(ctrl), profile([](double u) { return 6.5 - 1.5 * u; }));
            part(L, band_path(b, Tip::round), body_style);
            const Pt e = b.end(), nr = b.end_normal(), d = b.end_dir();
            const double z = (1 + 0.1 * pass + 0.2 * k1) * len;
            const PathFn tuft = [=](cairo_t* cr) {
                // The tuft starts 8 * z before the end of the cord, which hides the join, and its
                // tip lies 54 * z beyond it.
                smooth_closed(cr, {e - d * (8 * z), e + nr * (17 * z) + d * (12 * z),
                                   e + nr * (8 * z) + d * (38 * z), e + d * (54 * z),
                                   e - nr * (8 * z) + d * (38 * z), e - nr * (17 * z) + d * (12 * z)});
            };
            part(L, tuft, {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = lw});
            stroke_within(
                L, "lineart", tuft,
                [=](cairo_t* cr) {
                    for (double v : {-0.5, 0.0, 0.5}) {
                        move_to(cr, e + d * (6 * z) + nr * (v * 10 * z));
                        line_to(cr, e + d * (40 * z) + nr * (v * 6 * z));
                    }
                },
                2, LINE, 0.7);
            break;
        }
        case 12: {  // a fanned train of eyed feathers
            // Gives 7, 9 or 11; feather_fan draws exactly the number asked for only when it is
            // odd.
            const int count = 7 + 2 * (pass % 3);
            feather_fan(L, T({60, -10}), count, -0.35 - 0.12 * pass, 1.5 + 0.25 * (pass % 2),
                        (150 + 18 * (pass % 3)) * len, lw);
            break;
        }
        case 13: {  // jointed metal segments ending in a blade
            const std::vector<Pt> pts = through(ctrl, 14);
            const int step = 6 + pass % 2;
            std::vector<Pt> joints;
            for (size_t i = 0; i < pts.size(); i += step) joints.push_back(pts[i]);
            // A last joint is added only when the curve goes on for more than 8 units, so no stub
            // segment appears. With a step of 6 over 57 points the joints end at point 54 and the
            // end point may be added; with 7 they land on point 56 exactly.
            if (std::hypot(joints.back().x - pts.back().x, joints.back().y - pts.back().y) > 8)
                joints.push_back(pts.back());
            const size_t m = joints.size();
            // Segments go from the end back to the root, so each one overlaps the segment after it
            // like a plate.
            for (size_t j = m - 1; j-- > 0;) {
                const double r = (15 - 8.0 * j / m) * len;
                part(
                    L, [=](cairo_t* cr) { capsule(cr, joints[j], joints[j + 1], r, r * 0.9); },
                    {.fill_layer = j % 2 ? "c2" : "c1", .fill = FILL, .shade_layer = "c2",
                     .line_w = lw * 0.8});
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, joints[j], r * 0.35, r * 0.35); },
                    flat("c3", 2));
            }
            const Pt e = joints.back(), prev = joints[m - 2];
            // The last two joints are different points along the curve, and their direction aims
            // the blade. This replaces the band's end direction, since no band is built here.
            const double l = std::hypot(e.x - prev.x, e.y - prev.y);
            const Pt d{(e.x - prev.x) / l, (e.y - prev.y) / l}, nr{-d.y, d.x};
            const double bl = (30 + 8 * pass) * len;
            part(
                L,
                [=](cairo_t* cr) {
                    if (pass % 2)
                        polygon(cr, {e - nr * 12, e + d * bl, e + nr * 12, e - d * 6});
                    else
                        polygon(cr, {e - nr * 8, e + d * (bl * 0.7) - nr * 16, e + d * bl,
                                     e + d * (bl * 0.7) + nr * 16, e + nr * 8});
                },
                flat("c2", lw * 0.8));
            break;
        }
        case 14: {  // bushy and even, ringed, with a dark tip
            const Band b = band(through(ctrl),
                                profile([](double u) { return 17 + 6 * std::sin(M_PI * u); }));
            const PathFn shape = band_path(b, Tip::round);
            part(L, shape, body_style);
            // Three rings end at about 0.65 and four at about 0.71, so either way a plain stretch
            // remains before the dark tip at 0.86.
            cross_bands(L, shape, b, 3 + pass % 2, 0.16, 0.62, 0.08, 1.4);
            fill_within(L, "c2", shape, band_region(b, 0.86, 1.0, 1.4));
            break;
        }
        default: {  // a short corkscrew
            const Pt c = T({140 + 5.0 * pass, -22});
            const double turns = 1.6 + 0.3 * pass;
            std::vector<Pt> line = {T({0, 0}), T({60, 0}), T({118, -4})};
            const int steps = static_cast<int>(turns * 12);
            // Start angle and radius are read from the last point of the stem, so the coil
            // continues from there without a jump. They have to be taken before the loop starts
            // adding points.
            const double a0 = std::atan2(line.back().y - c.y, line.back().x - c.x);
            const double r0 = std::hypot(line.back().x - c.x, line.back().y - c.y);
            const double dir = pass % 2 ? -1 : 1;
            for (int j = 1; j <= steps; ++j) {
                const double f = double(j) / steps;
                // Each turn is tighter, down to 0.45 of the starting radius, and the whole coil
                // also climbs by 10 units, which pulls the loops apart.
                const double a = a0 + dir * f * turns * 2 * M_PI, r = r0 * (1 - 0.55 * f);
                line.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a) - 10 * f * len});
            }
            const Band b = band(through(line, 3), profile([](double) { return 7.0; }));
            part(L, band_path(b, Tip::round), body_style);
            break;
        }
    }
    t.insert(t.end(), {"tail", TAIL_KINDS[kind]});
}

namespace {

// A point of a wing on side s: u runs outward from the root on the back, v down; the whole
// wing grows by `span` and tips up by `lift` toward its outer end.
struct WingFrame {
    Pt root;
    int s;
    double span, lift;
    Pt operator()(double u, double v) const {
        // Only x is mirrored by the side. The lift grows in proportion to u and is complete at
        // 260: with the root at (520, 565), s = -1, span 1 and lift 26, the point (130, 10) lands
        // on (390, 562).
        return {root.x + s * u * span, root.y + v * span - lift * u / 260};
    }
    Pt operator()(Pt q) const { return (*this)(q.x, q.y); }
    std::vector<Pt> map(const std::vector<Pt>& qs) const {
        std::vector<Pt> out;
        for (const Pt& q : qs) out.push_back((*this)(q));
        return out;
    }
};

Pt unit(Pt d) {
    // The floor turns a zero vector into a zero direction instead of a division by zero.
    const double l = std::max(1e-6, std::hypot(d.x, d.y));
    return {d.x / l, d.y / l};
}

// A blade-like shape in the wing's frame from `base` along d (unit) for len: narrow at the base,
// widest (w) at `widest` of the way, pointed or rounded at its end.
PathFn vane(const WingFrame& F, Pt base, Pt d, double len, double w, double widest, bool pointed) {
    // Shapes are worked out in wing coordinates and passed through F last, so one description
    // serves both sides. w is measured from the centre line, making the widest place 2 * w across,
    // and the base is a quarter of that.
    const Pt q{-d.y, d.x};
    return [=](cairo_t* cr) {
        const Pt a = base + q * (w * 0.25), b = base + d * (len * widest) + q * w,
                 c = base + d * len, e = base + d * (len * widest) - q * w, f = base - q * (w * 0.25);
        if (pointed) {
            cairo_new_sub_path(cr);
            move_to(cr, F(a));
            curve_to(cr, F(a + d * (len * 0.2)), F(b - d * (len * 0.2)), F(b));
            curve_to(cr, F(b + d * (len * 0.25)), F(c - d * (len * 0.2) + q * (w * 0.3)), F(c));
            curve_to(cr, F(c - d * (len * 0.2) - q * (w * 0.3)), F(e + d * (len * 0.25)), F(e));
            curve_to(cr, F(e - d * (len * 0.2)), F(f + d * (len * 0.2)), F(f));
            cairo_close_path(cr);
        } else {
            smooth_closed(cr, F.map({a, b, c + q * (w * 0.55) - d * (w * 0.2), c,
                                     c - q * (w * 0.55) - d * (w * 0.2), e, f}));
        }
    };
}

// The position here is the case number in one_wing(), and the text goes out as a tag. Flame, at
// 10, is the one the default case draws.
const char* const WING_KINDS[] = {"feathered", "bat",        "butterfly", "dragonfly",
                                  "fairy",     "mechanical", "angel",     "moth",
                                  "ice",       "leaf",       "flame",     "demon"};
constexpr int WING_KIND_COUNT = 12;

// Overlapping feathers fanned along the wing's arm, from the root (f = 0) to the tip (f = 1).
void feather_row(LayerSet& L, const WingFrame& F, Pt arm0, Pt arm1, Pt dir0, Pt dir1, double len0,
                 double len1, double w, int count, double lw) {
    // Drawn from the tip to the root, so every feather overlaps its outer neighbour.
    for (int j = count; j-- > 0;) {
        const double f = count > 1 ? double(j) / (count - 1) : 0.5;
        // The blend of two directions is generally not of unit length, so it is normalised again;
        // otherwise the length and width of the feather would change with it.
        const Pt base = lerp(arm0, arm1, f), d = unit(lerp(dir0, dir1, f));
        part(L, vane(F, base, d, len0 + (len1 - len0) * f, w, 0.6, false),
             {.light = {F.s * -7.0, -9}, .line_w = lw * 0.8});
    }
}

// A membrane stretched between finger bones from the wrist: its trailing edge bows in toward
// the wrist between the tips (scalloped) or runs straight to a notch (torn points).
void membrane(LayerSet& L, const WingFrame& F, Pt top, Pt wrist, const std::vector<Pt>& tips,
              Pt bottom, bool scalloped, double lw) {
    const PathFn shape = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, F(top));
        // The upper edge passes 6 units above the wrist, which keeps the bone lines meeting there
        // inside the membrane.
        line_to(cr, F(wrist + Pt{0, -6}));
        line_to(cr, F(tips[0]));
        std::vector<Pt> ends = tips;
        ends.push_back(bottom);
        for (size_t i = 0; i + 1 < ends.size(); ++i) {
            // The midpoint between two tips is pulled 32 percent of the way to the wrist. For tips
            // (250, 0) and (250, 100) and a wrist at (100, 50) that is (202, 50). Scallops only
            // bend toward it, while torn edges touch it.
            const Pt m = lerp(lerp(ends[i], ends[i + 1], 0.5), wrist, 0.32);
            if (scalloped) {
                curve_to(cr, F(lerp(ends[i], m, 0.7)), F(lerp(ends[i + 1], m, 0.7)),
                         F(ends[i + 1]));
            } else {
                line_to(cr, F(m));
                line_to(cr, F(ends[i + 1]));
            }
        }
        cairo_close_path(cr);
    };
    part(L, shape, {.light = {F.s * -7.0, -9}, .line_w = lw});
    stroke_within(
        L, "lineart", shape,
        [=](cairo_t* cr) {
            // The bones run from the shoulder to the wrist and from there to every tip. At least
            // one tip is required, as the outline above starts with tips[0].
            move_to(cr, F(top + Pt{0, 8}));
            line_to(cr, F(wrist));
            for (const Pt& tip : tips) {
                move_to(cr, F(wrist));
                line_to(cr, F(tip));
            }
        },
        lw * 0.7);
    part(
        L,
        [=](cairo_t* cr) {
            polygon(cr, F.map({wrist + Pt{-7, -2}, wrist + Pt{-3, -26}, wrist + Pt{8, -4}}));
        },
        flat("c2", lw * 0.6));
}

// A lobe narrow at its root and broad toward its rounded tip (butterflies, moths, fairies).
PathFn round_lobe(const WingFrame& F, Pt root, Pt tip, double w) {
    const Pt d = unit(tip - root), q{-d.y, d.x};
    const double len = std::hypot(tip.x - root.x, tip.y - root.y);
    // u runs from root to tip and v across in units of w. The outer curve has control points up to
    // u = 1.1, but the rim itself passes the tip by only about 3 percent of the length.
    auto P = [=](double u, double v) { return F(root + d * (u * len) + q * (v * w)); };
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, P(0, 0));
        curve_to(cr, P(0.12, -0.8), P(0.5, -1.15), P(0.85, -0.9));
        curve_to(cr, P(1.06, -0.7), P(1.1, 0.4), P(0.88, 0.8));
        curve_to(cr, P(0.65, 1.12), P(0.2, 0.75), P(0, 0));
        cairo_close_path(cr);
    };
}

// Veins fanning from a lobe's root toward its rim.
void veins(LayerSet& L, const WingFrame& F, const PathFn& clip, Pt root, Pt tip, double w,
           int count, double lw) {
    const Pt d = unit(tip - root), q{-d.y, d.x};
    const double len = std::hypot(tip.x - root.x, tip.y - root.y);
    stroke_within(
        L, "lineart", clip,
        [=](cairo_t* cr) {
            for (int i = 0; i < count; ++i) {
                // Veins spread evenly from -0.55 to 0.55 of w, so three take -0.55, 0 and 0.55; a
                // single one runs down the middle.
                const double v = count == 1 ? 0 : 1.1 * i / (count - 1) - 0.55;
                move_to(cr, F(root + d * (len * 0.08)));
                const Pt m = F(root + d * (len * 0.45) + q * (v * 0.6 * w));
                // Both control points are the same, which draws the vein strongly toward m before
                // it opens out. It stops at 0.82 of the length, short of the rim.
                curve_to(cr, m, m, F(root + d * (len * 0.82) + q * (v * w)));
            }
        },
        lw * 0.45, LINE, 0.7);
}

void one_wing(LayerSet& L, const WingFrame& F, int kind, int pass, double k1, double lw) {
    // The x part of the light offset changes sign with the side, so it mirrors together with the
    // wing.
    const PartStyle lit{.light = {F.s * -7.0, -9}, .line_w = lw};
    switch (kind) {
        case 0: {  // a bird's wing: long flight feathers out along the arm under rounded coverts
            // The feathers turn from pointing mostly down near the root to almost straight out at
            // the tip. The coverts come afterwards to lie over the ends attached to the arm.
            feather_row(L, F, {20, -60}, {170, -140}, {0.4, 1}, {1, 0.05}, 130, 150, 22 + 4 * k1,
                        6 + pass, lw);
            const PathFn coverts = [=](cairo_t* cr) {
                smooth_closed(cr, F.map({{0, -60}, {70, -150}, {170, -175}, {230, -150},
                                         {180, -110}, {90, -60}, {15, -15}}));
            };
            part(L, coverts, lit);
            fill_within(L, "c3", coverts, [=](cairo_t* cr) {
                for (int i = 0; i < 4 + pass; ++i) {
                    // The divisor is one less than the number of spots, so they run from one end
                    // of the line to the other in every pass.
                    const Pt c = lerp(Pt{40, -55}, Pt{190, -145}, i / (3.0 + pass));
                    ellipse(cr, F(c), 22, 11, F.s * 0.5);
                }
            });
            break;
        }
        case 6: {  // an angel's wing: a tall arch, long feathers hanging in two rows
            feather_row(L, F, {20, -110}, {170, -230}, {0.05, 1}, {0.5, 0.85}, 190, 250,
                        24 + 4 * k1, 7 + pass, lw);
            // The second row is shorter and drawn over the first, so the long feathers show below
            // it. The arch then covers the upper ends of both.
            feather_row(L, F, {15, -115}, {150, -225}, {0.1, 1}, {0.45, 0.9}, 110, 150, 22,
                        5 + pass, lw);
            part(L,
                 [=](cairo_t* cr) {
                     smooth_closed(cr, F.map({{0, -90}, {50, -215}, {130, -265}, {205, -245},
                                              {180, -195}, {100, -140}, {15, -50}}));
                 },
                 lit);
            break;
        }
        case 1: {  // a bat's: membrane scalloped between finger bones
            // Odd passes have three fingers and even passes four; the wrist moves 10 units closer
            // to the body with each pass.
            const std::vector<Pt> tips =
                pass % 2 ? std::vector<Pt>{{255, -140}, {265, 10}, {165, 105}}
                         : std::vector<Pt>{{250, -170}, {285, -55}, {235, 60}, {140, 110}};
            membrane(L, F, {0, -60}, {120 - 10.0 * pass, -150}, tips, {0, 45}, true, lw);
            break;
        }
        case 11: {  // a demon's: tall and torn into hooked points, a spur at the wrist
            const std::vector<Pt> tips =
                pass % 2 ? std::vector<Pt>{{240, -260}, {250, -40}, {150, 120}}
                         : std::vector<Pt>{{250, -250}, {270, -90}, {220, 40}, {120, 130}};
            const Pt wrist{90, -200 + 12.0 * pass};
            // Hooked claws at the finger tips, then the membrane over their roots.
            part(
                L,
                [=](cairo_t* cr) {
                    for (const Pt& tip : tips) {
                        // Claws follow the line from wrist to finger tip. Each starts 14 units
                        // before the tip, under the membrane, and ends 30 beyond it; the sideways
                        // shift of 10 gives the hook.
                        const Pt d = unit(tip - wrist), q{-d.y, d.x};
                        polygon(cr, F.map({tip - d * 14 + q * 7, tip + d * 30 + q * 10,
                                           tip - d * 14 - q * 7}));
                    }
                    polygon(cr, F.map({wrist + Pt{-10, -4}, wrist + Pt{-25, -75},
                                       wrist + Pt{8, -8}}));
                },
                flat("c2", lw * 0.7));
            membrane(L, F, {0, -70}, wrist, tips, {0, 60}, true, lw);
            break;
        }
        case 2:    // a butterfly's: a great forewing over a hindwing, eyed
        case 4:    // a fairy's: slender lobes with a single vein each
        case 7: {  // a moth's: a broad forewing, a round hindwing, banded
            const bool fly = kind == 2, moth = kind == 7;
            // In these arrays index 0 is the forewing and index 1 the hindwing.
            const Pt roots[2] = {{-5, -10}, {-5, 4}};
            const Pt tips[2] = {fly    ? Pt{250, -190 + 20.0 * pass}
                                : moth ? Pt{255, -120 + 15.0 * pass}
                                       : Pt{215, -230 + 20.0 * pass},
                                fly    ? Pt{175, 155 - 15.0 * pass}
                                : moth ? Pt{150, 110}
                                       : Pt{190, 80 + 20.0 * pass}};
            const double half[2] = {fly ? 108.0 : moth ? 82.0 : 42.0, fly ? 76.0 : moth ? 64.0 : 28.0};
            std::vector<PathFn> lobes;
            // The hindwing goes first so that the forewing lies over it. It also makes
            // lobes.back() the forewing, which the moth's band below relies on.
            for (int i = 1; i >= 0; --i) {
                const PathFn lobe = round_lobe(F, roots[i], tips[i], F.s * half[i]);
                lobes.push_back(lobe);
                part(L, lobe, lit);
                // Butterflies get four veins in the forewing and three in the hindwing, moths
                // three in both, and the rest one.
                veins(L, F, lobe, roots[i], tips[i], F.s * half[i], fly ? 4 - i : moth ? 3 : 1, lw);
            }
            if (fly) {
                fill_on(L, "c3", [=](cairo_t* cr) {
                    ellipse(cr, F(lerp(roots[0], tips[0], 0.68)), 28, 28);
                    ellipse(cr, F(lerp(roots[1], tips[1], 0.66)), 15, 15);
                });
            } else if (moth) {
                fill_within(L, "c2", lobes.back(), [=](cairo_t* cr) {
                    const Pt a = lerp(roots[0], tips[0], 0.55);
                    // The bar is taller than the wing needs; being clipped to the forewing, it
                    // ends at the rim.
                    polygon(cr, F.map({a + Pt{-12, -80}, a + Pt{14, -80}, a + Pt{14, 90},
                                       a + Pt{-12, 90}}));
                });
                fill_on(L, "c3", [=](cairo_t* cr) {
                    ellipse(cr, F(lerp(roots[1], tips[1], 0.6)), 12, 12);
                });
            } else {
                fill_on(L, "c3", [=](cairo_t* cr) {
                    // Marks go out along the forewing in steps of 0.18 and every second one sits
                    // 14 units lower: in pass 0 they are at 0.3, 0.48 and 0.66.
                    for (int i = 0; i < 3 + pass; ++i)
                        star(cr, F(lerp(roots[0], tips[0], 0.3 + 0.18 * i) + Pt{0, 14.0 * (i % 2)}),
                             7, 3, 4);
                });
            }
            break;
        }
        case 3: {  // a dragonfly's: two long narrow veined wings
            // With every pass the upper wing rises and the lower one drops, which opens the gap
            // between them.
            const Pt tips[2] = {{275, -70 - 25.0 * pass}, {255, 45 + 15.0 * pass}};
            for (int i = 1; i >= 0; --i) {
                const Pt root{0, i ? 8.0 : -8.0};
                const Pt d = unit(tips[i] - root), q{-d.y, d.x};
                const double len = std::hypot(tips[i].x - root.x, tips[i].y - root.y);
                const double w = i ? 24 : 28;
                // Unlike the helper of the same name in round_lobe, this one stays in wing
                // coordinates, and F is applied where the points are used.
                auto P = [=](double u, double v) { return root + d * (u * len) + q * (v * w); };
                const PathFn shape = [=](cairo_t* cr) {
                    smooth_closed(cr, F.map({P(0, 0), P(0.25, -0.8), P(0.7, -1), P(1, -0.35),
                                             P(0.97, 0.45), P(0.6, 0.9), P(0.2, 0.55)}));
                };
                part(L, shape, lit);
                stroke_within(
                    L, "lineart", shape,
                    [=](cairo_t* cr) {
                        move_to(cr, F(P(0.02, 0)));
                        line_to(cr, F(P(0.98, 0.05)));
                        for (int j = 1; j < 9; ++j) {
                            // Eight cross veins at ninths of the length reach past both edges and
                            // are cut by the clip.
                            move_to(cr, F(P(j / 9.0, -1.1)));
                            line_to(cr, F(P(j / 9.0 + 0.02, 1.1)));
                        }
                    },
                    lw * 0.4, LINE, 0.7);
            }
            break;
        }
        case 5: {  // a mechanical wing: metal blades fanned from a geared hub
            const int blades = 4 + pass;
            // Counting down draws the lowest blade first, since the angles run from -1.15,
            // pointing up, to 0.6, pointing down.
            for (int j = blades; j-- > 0;) {
                const double a = -1.15 + 1.75 * j / (blades - 1);
                const Pt d{std::cos(a), std::sin(a)}, q{-d.y, d.x};
                // The middle of the fan is longest and each step away loses 28 units: five blades
                // measure 184, 212, 240, 212 and 184.
                const double len = 240 - 28 * std::abs(j - (blades - 1) / 2.0);
                const Pt b{10, 0};
                part(L,
                     [=](cairo_t* cr) {
                         polygon(cr, F.map({b + q * 9, b + d * len + q * 15, b + d * (len + 16),
                                            b + d * len - q * 15, b - q * 9}));
                     },
                     {.fill_layer = "c1", .fill = FILL, .shade_layer = "c2",
                      .light = {F.s * -7.0, -9}, .line_w = lw * 0.8});
                part(
                    L,
                    [=](cairo_t* cr) {
                        for (double f : {0.45, 0.8}) ellipse(cr, F(b + d * (len * f)), 4, 4);
                    },
                    flat("c3", 1.8));
            }
            // The hub comes after the blades and is centred close to their common start, so it
            // hides their inner ends.
            part(
                L, [=](cairo_t* cr) { star(cr, F({8, 0}), 32, 24, 10); }, flat("c2", lw * 0.7));
            part(
                L, [=](cairo_t* cr) { ellipse(cr, F({8, 0}), 10, 10); }, flat("c3", 2));
            break;
        }
        case 8: {  // ice: angular shards of crystal
            const int shards = 5 + pass;
            for (int j = 0; j < shards; ++j) {
                const double a = -1.2 + 1.8 * j / (shards - 1);
                const Pt d{std::cos(a), std::sin(a)}, q{-d.y, d.x};
                // The seeds depend on shard and pass but not on side, so the left and right wings
                // of a pair get the same shards.
                const double len = 150 + 110 * vary01("ice shard", j * 7 + pass, 1);
                const double w = 16 + 8 * vary01("ice width", j * 7 + pass, 2);
                const Pt b{5, 0};
                const PathFn shard = [=](cairo_t* cr) {
                    polygon(cr, F.map({b + q * 6, b + d * (len * 0.3) + q * w, b + d * len,
                                       b + d * (len * 0.3) - q * w, b - q * 6}));
                };
                part(L, shard, lit);
                // The facet lines lead from both widest corners to a point on the centre line at
                // 0.45, and a ridge runs on from there to the tip.
                stroke_within(
                    L, "lineart", shard,
                    [=](cairo_t* cr) {
                        move_to(cr, F(b + d * (len * 0.3) + q * w));
                        line_to(cr, F(b + d * (len * 0.45)));
                        line_to(cr, F(b + d * len));
                        move_to(cr, F(b + d * (len * 0.45)));
                        line_to(cr, F(b + d * (len * 0.3) - q * w));
                    },
                    lw * 0.45, LINE, 0.7);
            }
            break;
        }
        case 9: {  // leaves, pointed at both ends, ribbed
            const int leaves = 3 + pass;
            for (int j = 0; j < leaves; ++j) {
                const double a = -1.0 + 1.5 * j / (leaves - 1);
                const Pt d{std::cos(a), std::sin(a)}, q{-d.y, d.x};
                // The same fan as the mechanical wing but with 30 units a step: three leaves
                // measure 205, 235 and 205.
                const double len = 235 - 30 * std::abs(j - (leaves - 1) / 2.0);
                const Pt b{4, 0};
                const PathFn leaf = vane(F, b, d, len, len * 0.2, 0.45, true);
                part(L, leaf, lit);
                stroke_within(
                    L, "lineart", leaf,
                    [=](cairo_t* cr) {
                        move_to(cr, F(b));
                        line_to(cr, F(b + d * (len * 0.95)));
                        for (int i = 1; i <= 3; ++i) {
                            for (int side : {-1, 1}) {
                                // Rib pairs sit at 0.4, 0.6 and 0.8 of the leaf, slanting toward
                                // its point.
                                const Pt m = b + d * (len * (0.2 + 0.2 * i));
                                move_to(cr, F(m));
                                line_to(cr, F(m + d * (len * 0.1) + q * (side * len * 0.12)));
                            }
                        }
                    },
                    lw * 0.45, LINE, 0.75);
            }
            break;
        }
        default: {  // flame: tongues licking up and out, a hotter core inside
            const int tongues = 4 + pass;
            // Builds the whole flame at scale k, so the core is the same outline at 0.6 and keeps
            // its tongues in line with the outer ones.
            auto outline = [=](double k) {
                return [=](cairo_t* cr) {
                    std::vector<Pt> pts = {{0, 60 * k}};
                    for (int i = 0; i < tongues; ++i) {
                        // Angles fall from just under 1, pointing down and out, to about -1,
                        // pointing up. Tips use the middle of each step and valleys its end; with
                        // four tongues the first tip is at 0.7125.
                        const double a = 1.0 - 2.3 * (i + 0.5) / tongues;
                        const double av = 1.0 - 2.3 * (i + 1.0) / tongues;
                        const double r = (235 - 30 * (i % 2)) * k;
                        pts.push_back(Pt{std::cos(a) * r, std::sin(a) * r - 40 * k});
                        // The last tongue has no valley after it, because the outline goes from
                        // there straight back to the root.
                        if (i + 1 < tongues)
                            pts.push_back(Pt{std::cos(av) * r * 0.62, std::sin(av) * r * 0.62});
                    }
                    pts.push_back({0, -50 * k});
                    cairo_new_sub_path(cr);
                    move_to(cr, F(pts[0]));
                    for (size_t i = 1; i < pts.size(); ++i) {
                        const Pt a = pts[i - 1], b = pts[i];
                        // Both control points are raised, the nearer one more, so every edge bows
                        // upward like a lick of fire.
                        curve_to(cr, F(lerp(a, b, 0.35) + Pt{0, -22 * k}),
                                 F(lerp(a, b, 0.75) + Pt{0, -10 * k}), F(b));
                    }
                    cairo_close_path(cr);
                };
            };
            const PathFn outer = outline(1);
            part(L, outer, lit);
            fill_within(L, "c2", outer, outline(0.6));
            break;
        }
    }
}

}  // namespace

// The old two-sided numbers the list no longer offers are still drawn for saved wings: each takes
// the kind of the place its number had, in a pass the list does not reach, so that it draws
// none of the listed wings' pictures.
constexpr int OLD_NUMBERS_PASS = 3;

// Draws one or both wings and adds one tag pair. A number from 1 to 12 without a style, for
// example 5, becomes place 4 + 36 = 40, which is kind 4 in pass 3.
void wings(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const std::string& k = p.kind;
    const bool unlisted = p.style < 0 && n <= 12;
    const int at = unlisted ? n - 1 + OLD_NUMBERS_PASS * WING_KIND_COUNT : planned(p);
    const int kind = at % WING_KIND_COUNT, pass = at / WING_KIND_COUNT;
    // Pass 3 and above must stay free for the old numbers. Place 36 or higher from the plan
    // therefore stops with an error instead of repeating one of their pictures.
    if (!unlisted && pass >= OLD_NUMBERS_PASS)
        throw std::runtime_error(k + " " + std::to_string(n) +
                                 " is dealt the pass kept for the old numbers");
    const double span = 0.95 + 0.2 * vary01("wing span", n, 2);
    // Every pass tips the wing up by another 25 units, and vary01 adds its own share on top.
    const double lift = 30 + 25.0 * (pass - 1) + 16 * vary01("wing lift", n, 3) - 8;
    const double k1 = vary01("wing shape", n, 4);
    const double lw = outline_w(L);
    for (int s : {-1, 1}) {
        // Each one-sided kind skips the other side: "Wing Left" is drawn at s = 1, to the right on
        // the canvas, and "Wing Right" at s = -1. Every other kind gets both.
        if ((k == "Wing Left" && s < 0) || (k == "Wing Right" && s > 0)) continue;
        // The roots lie 40 units to either side of x = 560, half of CANVAS_W, so a pair is centred
        // on the canvas.
        one_wing(L, WingFrame{{560.0 + s * 40, 565}, s, span, lift}, kind, pass, k1, lw);
    }
    t.insert(t.end(), {"wing", WING_KINDS[kind]});
}

}  // namespace artgen::draw
