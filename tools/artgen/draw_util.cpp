/*
 * Builds the cairo paths and the painting steps that the art drawers share. A path helper only
 * appends to the current path, so the painters call cairo_new_path first and can then run one
 * PathFn several times, to clear, fill, shade and stroke the same shape. The fullest route is
 * part, which hides what lies under a shape before painting it, so the order of calls is the order
 * of depth. Painters keep their colour, operator and clip changes between cairo_save and
 * cairo_restore, so nothing leaks into the next call on that layer.
 */
#include "tools/artgen/draw_util.hpp"

#include <cmath>

namespace artgen {

// t is not clamped, so values outside 0 to 1 run on along the line past a or b.
Pt lerp(Pt a, Pt b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void grey(cairo_t* cr, double g, double a) {
    cairo_set_source_rgba(cr, g, g, g, a);
}

// hex is read as 0xRRGGBB and higher bits are masked off: 0xff8000 gives 1.0, about 0.5 and 0.
void rgb(cairo_t* cr, unsigned hex, double a) {
    cairo_set_source_rgba(cr, ((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0,
                          (hex & 0xff) / 255.0, a);
}

// Draws a unit circle under a scaled matrix. cairo_restore brings the matrix back but leaves the
// path, so a later stroke has an even width all round. Neither radius may be 0, since cairo cannot
// invert such a matrix.
void ellipse(cairo_t* cr, Pt c, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Two half circles facing away from each other; cairo_arc adds the straight sides itself by
// joining the current point to the start of the arc.
void capsule(cairo_t* cr, Pt a, Pt b, double ra, double rb) {
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x, b.y, rb, ang - M_PI / 2, ang + M_PI / 2);
    cairo_arc(cr, a.x, a.y, ra, ang + M_PI / 2, ang + 3 * M_PI / 2);
    cairo_close_path(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Corners may not be larger than half the shorter side, or the arcs would cross: w 100, h 40
    // and r 30 give r 20.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void tube(cairo_t* cr, Pt a, Pt b, double ra, double rb) {
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    // n points along ang + 90 degrees, just where the arc round a begins, so the side from b meets
    // that arc without a kink.
    const Pt n{-std::sin(ang), std::cos(ang)};
    cairo_new_sub_path(cr);
    cairo_move_to(cr, b.x - n.x * rb, b.y - n.y * rb);
    cairo_line_to(cr, b.x + n.x * rb, b.y + n.y * rb);
    cairo_arc(cr, a.x, a.y, ra, ang + M_PI / 2, ang + 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The path is left open at a, so a stroke puts no line across the joint.
void segment_line(cairo_t* cr, Pt a, Pt b, double ra, double rb, bool round_end) {
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    const Pt n{-std::sin(ang), std::cos(ang)};
    cairo_new_sub_path(cr);
    cairo_move_to(cr, a.x - n.x * ra, a.y - n.y * ra);
    if (round_end) {
        cairo_line_to(cr, b.x - n.x * rb, b.y - n.y * rb);
        cairo_arc(cr, b.x, b.y, rb, ang - M_PI / 2, ang + M_PI / 2);
    } else {
        cairo_line_to(cr, b.x - n.x * rb, b.y - n.y * rb);
        cairo_line_to(cr, b.x + n.x * rb, b.y + n.y * rb);
    }
    cairo_line_to(cr, a.x + n.x * ra, a.y + n.y * ra);
}

namespace {
// Needs the current point to be p1 already. The tangent at each end is a sixth of the chord
// between its neighbours: p0 (0,0), p1 (6,0), p2 (12,6), p3 (18,6) give controls (8,1) and (10,5).
void catmull(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3) {
    const Pt c1 = p1 + (p2 - p0) * (1.0 / 6);
    const Pt c2 = p2 - (p3 - p1) * (1.0 / 6);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
}
}  // namespace

void smooth_closed(cairo_t* cr, const std::vector<Pt>& p) {
    const size_t n = p.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before taking 1 keeps the unsigned index from wrapping below zero at i = 0.
        catmull(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]);
    }
    cairo_close_path(cr);
}

void smooth_open(cairo_t* cr, const std::vector<Pt>& p) {
    const size_t n = p.size();
    if (n < 2) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i + 1 < n; ++i) {
        // The end points stand in for their missing neighbours, so two points give a straight
        // line.
        catmull(cr, p[i == 0 ? 0 : i - 1], p[i], p[i + 1], p[i + 2 < n ? i + 2 : n - 1]);
    }
}

void polygon(cairo_t* cr, const std::vector<Pt>& p) {
    if (p.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
    cairo_close_path(cr);
}

// Even steps take the outer radius and odd ones the inner, starting straight up when turn is 0.
// Five points make ten corners, 36 degrees apart.
void star(cairo_t* cr, Pt c, double ro, double ri, int points, double turn) {
    std::vector<Pt> p;
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn - M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? ri : ro;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    polygon(cr, p);
}

void heart(cairo_t* cr, Pt c, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c.x, c.y + s * 0.9);
    cairo_curve_to(cr, c.x - s * 1.3, c.y + s * 0.1, c.x - s * 0.9, c.y - s * 0.9, c.x,
                   c.y - s * 0.35);
    cairo_curve_to(cr, c.x + s * 0.9, c.y - s * 0.9, c.x + s * 1.3, c.y + s * 0.1, c.x,
                   c.y + s * 0.9);
    cairo_close_path(cr);
}

void part(LayerSet& L, const PathFn& path, const PartStyle& st) {
    if (st.occlude) {
        // Clear what earlier shapes left on the upper layers inside this shape.
        for (auto& [name, s] : L.surfaces()) {
            // The opaque fill below covers this layer anyway; clearing it too would leave
            // half-clear pixels along the antialiased edge.
            if (name == st.fill_layer) continue;
            cairo_t* cr = L.layer(name);
            cairo_save(cr);
            cairo_new_path(cr);
            path(cr);
            if (st.even_odd) cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    cairo_t* c1 = L.layer(st.fill_layer);
    cairo_save(c1);
    cairo_new_path(c1);
    path(c1);
    if (st.even_odd) cairo_set_fill_rule(c1, CAIRO_FILL_RULE_EVEN_ODD);
    grey(c1, st.fill);
    cairo_fill(c1);
    cairo_restore(c1);
    if (!st.shade_layer.empty()) {
        // The rim away from the light: the shape less the shape moved toward the light.
        cairo_t* c2 = L.layer(st.shade_layer);
        cairo_save(c2);
        // The group keeps DEST_OUT away from shade that neighbouring shapes already have on this
        // layer, because the moved shape reaches outside its own outline.
        cairo_push_group(c2);
        if (st.even_odd) cairo_set_fill_rule(c2, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(c2);
        path(c2);
        grey(c2, st.shade);
        cairo_fill(c2);
        cairo_set_operator(c2, CAIRO_OPERATOR_DEST_OUT);
        // With the default light of (7, -9) the copy moves right and up, leaving a rim about 7
        // wide on the left and 9 along the bottom.
        cairo_translate(c2, st.light.x, st.light.y);
        cairo_new_path(c2);
        path(c2);
        grey(c2, 1.0);
        cairo_fill(c2);
        cairo_pop_group_to_source(c2);
        cairo_paint(c2);
        cairo_restore(c2);
    }
    if (st.line_layer.empty()) return;
    // A separate outline takes precedence over outer_line.
    if (st.outer_line && !st.outline) {
        // One line round the union of the sub-shapes and thin seams where they overlap, so
        // overlaps do not read as knots of outlines.
        union_outline(L, {path}, st.line_w, st.line_layer);
        stroke_on(L, st.line_layer, path, st.line_w * 0.4);
        return;
    }
    stroke_on(L, st.line_layer, st.outline ? st.outline : path, st.line_w);
}

void union_outline(LayerSet& L, const std::vector<PathFn>& shapes, double w,
                   const std::string& layer) {
    cairo_t* cr = L.layer(layer);
    cairo_save(cr);
    cairo_push_group(cr);
    grey(cr, LINE);
    // Half of the doubled stroke falls inside the shapes and is cleared below, which leaves a line
    // of width w outside them. Strokes must all come before the clearing, or a later shape's line
    // would run through an earlier one. The group limits the clearing to these strokes.
    cairo_set_line_width(cr, 2 * w);
    for (const PathFn& s : shapes) {
        cairo_new_path(cr);
        s(cr);
        cairo_stroke(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const PathFn& s : shapes) {
        cairo_new_path(cr);
        s(cr);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The list must not be empty. Only the first curve's a is used; the others start where the last
// one ended, so their own a should match that point.
void bezier_path(cairo_t* cr, const std::vector<Bezier>& curves) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, curves.front().a.x, curves.front().a.y);
    for (const Bezier& q : curves) cairo_curve_to(cr, q.b.x, q.b.y, q.c.x, q.c.y, q.d.x, q.d.y);
    cairo_close_path(cr);
}

void overlapping_parts(LayerSet& L, const std::vector<PathFn>& shapes, const PartStyle& st,
                       double inner_w) {
    PartStyle inner = st;
    inner.line_w = inner_w;
    // Each part hides the inner lines of those before it, so the full outline has to come last.
    for (const PathFn& s : shapes) part(L, s, inner);
    union_outline(L, shapes, st.line_w);
}

// The two points must differ, or the division by len gives NaN. For a limb pointing along (0, 1),
// n is (-1, 0), so positive u runs toward smaller x.
LimbFrame::LimbFrame(Pt at, Pt down) : c(at) {
    const double len = std::hypot(down.x - at.x, down.y - at.y);
    d = {(down.x - at.x) / len, (down.y - at.y) / len};
    n = {-d.y, d.x};
}

PathFn wrap_band(const LimbFrame& f, double r, double h, double sag) {
    // Captures f by value, so the returned path may outlive the frame it was made from.
    return [=](cairo_t* cr) {
        auto to = [&](Pt c1, Pt c2, Pt e) { cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, e.x, e.y); };
        // A cubic with both inner controls at bow reaches 3/4 of it halfway: sag 6 gives bow 8,
        // and 8 * 3/4 is 6 again.
        const double bow = sag * 4 / 3;  // control offset giving a middle sag of `sag`
        const double end = h * 0.25;
        const Pt a = f.at(-r, 0);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, a.x, a.y);
        to(f.at(-r / 2, bow), f.at(r / 2, bow), f.at(r, 0));
        to(f.at(r + end, h * 0.3), f.at(r + end, h * 0.7), f.at(r, h));
        to(f.at(r / 2, h + bow), f.at(-r / 2, h + bow), f.at(-r, h));
        to(f.at(-r - end, h * 0.7), f.at(-r - end, h * 0.3), a);
        cairo_close_path(cr);
    };
}

// The sag is full at u = 0 and gone at u = r or -r. With r 20, h 10, sag 4 and u 10, v is 5 + 4 *
// 0.75 = 8.
Pt band_mid(const LimbFrame& f, double r, double h, double sag, double u) {
    return f.at(u, h / 2 + sag * (1 - (u / r) * (u / r)));
}

void clear_inside(LayerSet& L, const PathFn& path) {
    for (auto& [name, surface] : L.surfaces()) {
        cairo_t* cr = L.layer(name);
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void fill_on(LayerSet& L, const std::string& layer, const PathFn& path, double g, double alpha) {
    cairo_t* cr = L.layer(layer);
    cairo_save(cr);  // paths may clip
    cairo_new_path(cr);
    path(cr);
    grey(cr, g, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fill_within(LayerSet& L, const std::string& layer, const PathFn& clip, const PathFn& path,
                 double g) {
    // The clip set inside this callback holds for the fill and ends with the cairo_restore in
    // fill_on.
    fill_on(
        L, layer,
        [&](cairo_t* cr) {
            cairo_new_path(cr);
            clip(cr);
            cairo_clip(cr);
            cairo_new_path(cr);
            path(cr);
        },
        g);
}

void stroke_on(LayerSet& L, const std::string& layer, const PathFn& path, double width, double g,
               double alpha) {
    cairo_t* cr = L.layer(layer);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    grey(cr, g, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void edged_stroke(LayerSet& L, const std::string& layer, const PathFn& path, double width,
                  double edge) {
    // Width 7 and edge 2.5 give a 12 wide dark line; clearing the middle 7 leaves 2.5 on each
    // side. The colour is 9.5 wide, so it reaches halfway under both edges and no gap shows
    // between them.
    stroke_on(L, "lineart", path, width + 2 * edge);
    cairo_t* ln = L.layer("lineart");
    cairo_save(ln);
    cairo_new_path(ln);
    path(ln);
    cairo_set_operator(ln, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(ln, width);
    cairo_stroke(ln);
    cairo_restore(ln);
    stroke_on(L, layer, path, width + edge, FILL);
}

unsigned vary(const std::string& key, int n, unsigned salt) {
    uint32_t h = 2166136261u ^ salt * 16777619u;
    // Reading bytes as unsigned char gives the same hash whether or not plain char is signed.
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    h = (h ^ static_cast<uint32_t>(n)) * 16777619u;
    // Mixes high bits down into the low ones, which a caller's modulo depends on.
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// Runs from 0 to 0.9999 in steps of 0.0001 and never reaches 1.
double vary01(const std::string& key, int n, unsigned salt) {
    return (vary(key, n, salt) % 10000) / 10000.0;
}

}  // namespace artgen
