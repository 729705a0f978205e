#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/canvas.hpp"

namespace artgen {

struct Pt {
    double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
inline Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
inline Pt operator*(Pt a, double k) {
    return {a.x * k, a.y * k};
}
Pt lerp(Pt a, Pt b, double t);

using PathFn = std::function<void(cairo_t*)>;

// Grey levels of the layers: fills are light so that item colours multiply in.
constexpr double FILL = 1.0;
constexpr double SHADE = 0.9;
constexpr double DETAIL = 0.8;
constexpr double LINE = 0.32;
constexpr double LINE_W = 4.5;

void grey(cairo_t* cr, double g, double a = 1.0);

// Path steps to points.
inline void move_to(cairo_t* cr, Pt p) {
    cairo_move_to(cr, p.x, p.y);
}
inline void line_to(cairo_t* cr, Pt p) {
    cairo_line_to(cr, p.x, p.y);
}
inline void curve_to(cairo_t* cr, Pt a, Pt b, Pt to) {
    cairo_curve_to(cr, a.x, a.y, b.x, b.y, to.x, to.y);
}
void rgb(cairo_t* cr, unsigned hex, double a = 1.0);

// Paths (each starts a new sub-path; none clears the current path).
void ellipse(cairo_t* cr, Pt c, double rx, double ry, double angle = 0);
void capsule(cairo_t* cr, Pt a, Pt b, double ra, double rb);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// A limb segment hanging from a joint at a: rounded at a, cut straight across at b.
void tube(cairo_t* cr, Pt a, Pt b, double ra, double rb);
// The visible outline of a segment whose joint end at a hides under its parent: the two sides,
// and the far end (round for a capsule, straight for a tube).
void segment_line(cairo_t* cr, Pt a, Pt b, double ra, double rb, bool round_end);
// Closed smooth curve through the points (Catmull-Rom turned into Bezier segments).
void smooth_closed(cairo_t* cr, const std::vector<Pt>& pts);
void smooth_open(cairo_t* cr, const std::vector<Pt>& pts);
void polygon(cairo_t* cr, const std::vector<Pt>& pts);
void star(cairo_t* cr, Pt c, double r_out, double r_in, int points, double turn = 0);
void heart(cairo_t* cr, Pt c, double size);

struct PartStyle {
    std::string fill_layer = "c1";
    double fill = FILL;
    std::string shade_layer = "c2";  // "" for none
    double shade = SHADE;
    Pt light = {7, -9};                  // the shaded rim lies away from this offset
    std::string line_layer = "lineart";  // "" for none
    double line_w = LINE_W;
    bool occlude = true;      // hide what earlier parts drew under this one
    bool even_odd = false;    // holes in the shape (a face opening in the hair)
    bool outer_line = false;  // outline only around the whole shape, not between its sub-shapes
    PathFn outline = {};      // the line art, when it is not the whole outline of the shape
};

// One shape of a piece: filled, shaded on its rim, outlined, in front of earlier shapes.
void part(LayerSet& L, const PathFn& path, const PartStyle& style = {});

// The outline round a group of shapes as one, on a line layer: the outer half of a line twice
// as wide, so no line runs through a shape where it overlaps another.
void union_outline(LayerSet& L, const std::vector<PathFn>& shapes, double w,
                   const std::string& layer = "lineart");

// One cubic curve of an outline.
struct Bezier {
    Pt a, b, c, d;
    Pt at(double t) const {
        const double u = 1 - t;
        return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
    }
};

// A closed outline of joined curves, closed straight from the last end to the first start.
void bezier_path(cairo_t* cr, const std::vector<Bezier>& curves);

// Overlapping shapes (petals, pleats) read as one piece: each lies over the one before with a
// thin line where it overlaps, and a full line runs round the whole group.
void overlapping_parts(LayerSet& L, const std::vector<PathFn>& shapes, const PartStyle& st,
                       double inner_w);

// A frame on a limb at c: u runs across the limb, v along it toward `down`.
struct LimbFrame {
    Pt c, d, n;
    LimbFrame(Pt at, Pt down);
    Pt at(double u, double v) const { return c + n * u + d * v; }
};

// A strip of height h wrapped around a limb of half-width r: its edges bow toward `down` by
// `sag`, as a ring round a cylinder seen from a little above, and its ends round off where it
// turns behind the limb.
PathFn wrap_band(const LimbFrame& f, double r, double h, double sag);

// A point on the middle line of a wrapped band, at u across it.
Pt band_mid(const LimbFrame& f, double r, double h, double sag, double u);

// Clears every layer inside a path (a neck opening, the head in front of rear hair).
void clear_inside(LayerSet& L, const PathFn& path);

// Filled shape on one layer only (no outline), optionally hiding earlier lines under it.
void fill_on(LayerSet& L, const std::string& layer, const PathFn& path, double g = FILL,
             double alpha = 1.0);
// Filled shape on one layer, kept inside a clip shape.
void fill_within(LayerSet& L, const std::string& layer, const PathFn& clip, const PathFn& path,
                 double g = FILL);
// Stroked open line on one layer.
void stroke_on(LayerSet& L, const std::string& layer, const PathFn& path, double width,
               double g = LINE, double alpha = 1.0);

// A band along an open line: filled on `layer`, outlined on both edges in the line art.
void edged_stroke(LayerSet& L, const std::string& layer, const PathFn& path, double width,
                  double edge = 2.5);

// Small deterministic hash of text and number, for per-record variety.
unsigned vary(const std::string& key, int n, unsigned salt = 0);
double vary01(const std::string& key, int n, unsigned salt);

}  // namespace artgen
