#include <array>
#include <cmath>
#include <stdexcept>

#include "tools/artgen/drawers.hpp"

// Mouths are the studio's expressions: the number picks a kind of expression, then its width,
// curve, openness and tilt. Layers: c1 mouth inside or lips, c2 tongue, c3 teeth, c4 drool.
namespace artgen::draw {

namespace {

constexpr double LW = 4.0;       // outline: still reads in a contact-sheet cell
constexpr double INNER = 3.0;    // lines inside or on small parts (teeth, tongue, lips)
constexpr double TEETH = 2.2;    // edges between teeth: thin, or small teeth turn dark
constexpr double INSIDE = 0.75;  // grey of the dark inside of an open mouth

// The mouth's own axes: x across, y down, about its place on the face, turned by a tilt and
// mirrored for one-sided expressions.
struct Frame {
    Pt c;
    double tilt = 0;
    double flip = 1;
    int pass = 0;  // how many times the list came round the expressions before this entry
    Pt operator()(double x, double y) const {
        x *= flip;
        const double cs = std::cos(tilt), sn = std::sin(tilt);
        return {c.x + cs * x - sn * y, c.y + sn * x + cs * y};
    }
};

// Per-number value between lo and hi; each quantity has its own salt.
double span(int n, unsigned salt, double lo, double hi) {
    return lo + (hi - lo) * vary01("mouth look", n, salt);
}
bool coin(int n, unsigned salt) {
    return vary("mouth look", n, salt) % 2 == 1;
}

// A mouth line ends round, so short strokes do not look cut off.
void line(LayerSet& L, const PathFn& path, double w = LW) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            path(cr);
        },
        w);
}

// Lines kept inside a shape (teeth edges, the tongue's groove).
void line_within(LayerSet& L, const PathFn& clip, const PathFn& path, double w = INNER) {
    line(
        L,
        [=](cairo_t* cr) {
            cairo_new_path(cr);
            clip(cr);
            cairo_clip(cr);
            cairo_new_path(cr);
            path(cr);
        },
        w);
}

// A part with its own colour layer and outline (tongue, tooth, drop).
void piece(LayerSet& L, const std::string& layer, const PathFn& shape, double w = INNER) {
    fill_on(L, layer, shape, FILL);
    line(L, shape, w);
}

// An open mouth: dark inside on c1, outlined.
void opening(LayerSet& L, const PathFn& shape) {
    fill_on(L, "c1", shape, INSIDE);
    line(L, shape);
}

void tongue_in(LayerSet& L, const PathFn& mouth, const Frame& f, double y, double rx, double ry) {
    fill_within(L, "c2", mouth, [=](cairo_t* cr) { ellipse(cr, f(0, y), rx, ry, f.tilt); });
}

// Upper teeth: everything in the mouth above a gently curved edge at depth y.
void upper_teeth(LayerSet& L, const PathFn& mouth, const Frame& f, double w, double y) {
    auto edge = [=](cairo_t* cr) {
        move_to(cr, f(-w - 4, y - 1));
        curve_to(cr, f(-w * 0.4, y + 2), f(w * 0.4, y + 2), f(w + 4, y - 1));
    };
    fill_within(L, "c3", mouth, [=](cairo_t* cr) {
        edge(cr);
        line_to(cr, f(w + 4, -40));
        line_to(cr, f(-w - 4, -40));
        cairo_close_path(cr);
    });
    line_within(L, mouth, edge, TEETH);
}

// Lower teeth: everything in the mouth below an edge at height y.
void lower_teeth(LayerSet& L, const PathFn& mouth, const Frame& f, double w, double y) {
    auto edge = [=](cairo_t* cr) {
        move_to(cr, f(-w - 4, y + 1));
        curve_to(cr, f(-w * 0.4, y - 2), f(w * 0.4, y - 2), f(w + 4, y + 1));
    };
    fill_within(L, "c3", mouth, [=](cairo_t* cr) {
        edge(cr);
        line_to(cr, f(w + 4, 40));
        line_to(cr, f(-w - 4, 40));
        cairo_close_path(cr);
    });
    line_within(L, mouth, edge, TEETH);
}

// Closed curve from corner to corner; k > 0 bends it down into a smile.
PathFn arc_line(const Frame& f, double w, double k, double lift) {
    return [=](cairo_t* cr) {
        move_to(cr, f(-w, -lift));
        curve_to(cr, f(-w * 0.5, k), f(w * 0.5, k), f(w, -lift));
    };
}

// Point of a cubic at t (for things hanging from a mouth line).
Pt bezier(Pt a, Pt b, Pt c, Pt d, double t) {
    const double s = 1 - t;
    return a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
}

// Depth of arc_line below the centre at a fraction t of its width (0 = left corner).
double arc_depth(double k, double lift, double t) {
    return bezier({0, -lift}, {0, k}, {0, k}, {0, -lift}, t).y;
}

PathFn cat_line(const Frame& f, double w, double h) {
    return [=](cairo_t* cr) {
        move_to(cr, f(-w, -3));
        curve_to(cr, f(-w * 0.8, h), f(-w * 0.15, h), f(0, -1));
        curve_to(cr, f(w * 0.15, h), f(w * 0.8, h), f(w, -3));
    };
}

// ---- the expressions ----

void closed_smile(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 12, 24), k = span(n, 2, 5, 12), lift = k * 0.3;
    line(L, arc_line(f, w, k, lift));
    if (coin(n, 3)) {  // dimples
        line(L, [=](cairo_t* cr) {
            for (double s : {-1.0, 1.0}) {
                move_to(cr, f(s * (w + 3), -lift - 4));
                line_to(cr, f(s * (w - 1), -lift + 3));
            }
        });
    }
}

void smirk(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 12, 20), up = span(n, 2, 5, 9);
    line(L, [=](cairo_t* cr) {
        move_to(cr, f(-w, 2));
        curve_to(cr, f(-w * 0.3, 5), f(w * 0.4, 5), f(w, -up));
    });
    if (coin(n, 3)) {  // a crease beside the raised corner
        line(
            L,
            [=](cairo_t* cr) {
                move_to(cr, f(w + 1, -up - 5));
                curve_to(cr, f(w + 5, -up - 1), f(w + 5, -up + 2), f(w + 3, -up + 5));
            },
            INNER);
    }
}

void cat(LayerSet& L, int n, const Frame& f) {
    line(L, cat_line(f, span(n, 1, 11, 19), span(n, 2, 4, 9)));
}

// The D-shaped open smile with a tongue; number 9 keeps the default character's own mouth.
void open_smile(LayerSet& L, int n, const Frame& f) {
    const bool own = n == 9;
    const double w = own ? 14 + vary("mouth", n, 1) % 10 : span(n, 1, 13, 22);
    const double h = own ? 22 : span(n, 2, 15, 25), top = own ? 2 : span(n, 3, 0, 4);
    PathFn path = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, f(-w, -top));
        curve_to(cr, f(-w * 0.6, h), f(w * 0.6, h), f(w, -top));
        curve_to(cr, f(w * 0.4, -top + 3), f(-w * 0.4, -top + 3), f(-w, -top));
        cairo_close_path(cr);
    };
    fill_on(L, "c1", path, INSIDE);
    tongue_in(L, path, f, h * 0.8, w * 0.6, h * 0.45);
    stroke_on(L, "lineart", path, 3.5);
}

PathFn d_shape(const Frame& f, double w, double corner, double dip, double h) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, f(-w, corner));
        curve_to(cr, f(-w * 0.75, h), f(w * 0.75, h), f(w, corner));
        curve_to(cr, f(w * 0.4, dip), f(-w * 0.4, dip), f(-w, corner));
        cairo_close_path(cr);
    };
}

void teeth_smile(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 15, 24), h = span(n, 2, 18, 26);
    const PathFn m = d_shape(f, w, -5, -2, h);
    fill_on(L, "c1", m, INSIDE);
    upper_teeth(L, m, f, w, 1 + h * 0.08);
    tongue_in(L, m, f, h * 0.75, w * 0.5, h * 0.3);
    line(L, m);
}

void laugh(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 20, 28), h = span(n, 2, 22, 28);
    const PathFn m = d_shape(f, w, -10, -6, h);
    fill_on(L, "c1", m, INSIDE);
    if (coin(n, 3)) upper_teeth(L, m, f, w, -3);
    tongue_in(L, m, f, h * 0.7, w * 0.55, h * 0.32);
    line_within(L, m, [=](cairo_t* cr) {
        move_to(cr, f(0, h * 0.5));
        line_to(cr, f(0, h * 0.62));
    });
    line(L, m);
}

// A mouth full of teeth on c3: a line between the rows, gaps between the teeth from top to
// bottom (drawn in towards the middle by `splay` at the bottom), outlined.
void teeth_rows(LayerSet& L, const PathFn& m, const Frame& f, double w, int gaps, double top,
                double bottom, double splay, const PathFn& between) {
    fill_on(L, "c3", m, FILL);
    line_within(
        L, m,
        [=](cairo_t* cr) {
            between(cr);
            for (int i = 1; i <= gaps; ++i) {
                const double x = w * (2.0 * i / (gaps + 1) - 1);
                move_to(cr, f(x, top));
                line_to(cr, f(x * splay, bottom));
            }
        },
        TEETH);
    line(L, m);
}

// Both rows of teeth shown, a line between them and gaps between the teeth.
void grin(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 16, 26), h = span(n, 2, 14, 22), c = -6;
    const PathFn m = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, f(-w, c));
        curve_to(cr, f(-w * 0.5, -2), f(w * 0.5, -2), f(w, c));
        curve_to(cr, f(w * 0.75, h), f(-w * 0.75, h), f(-w, c));
        cairo_close_path(cr);
    };
    teeth_rows(L, m, f, w, w > 21 ? 3 : 2, -10, h, 0.9, [=](cairo_t* cr) {
        move_to(cr, f(-w, c));
        curve_to(cr, f(-w * 0.5, h * 0.45), f(w * 0.5, h * 0.45), f(w, c));
    });
}

void fang(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 12, 20), k = span(n, 2, 5, 9), lift = k * 0.3;
    const double len = span(n, 4, 7, 10);
    const bool two = coin(n, 3);
    for (double t : {0.7, 0.3}) {
        if (t < 0.5 && !two) break;
        const double x = w * (2 * t - 1), y = arc_depth(k, lift, t) - 1;
        piece(
            L, "c3",
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                move_to(cr, f(x - 4.5, y));
                line_to(cr, f(x + 4, y));
                line_to(cr, f(x, y + len));
                cairo_close_path(cr);
            },
            TEETH);
    }
    line(L, arc_line(f, w, k, lift));
}

void small_o(LayerSet& L, int n, const Frame& f) {
    const double rx = span(n, 1, 4.5, 7.5), ry = rx * span(n, 2, 0.7, 1.4);
    opening(L, [=](cairo_t* cr) { ellipse(cr, f(0, 2), rx, ry, f.tilt); });
}

void shout(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 15, 21), h = span(n, 2, 30, 38);
    const PathFn m = [=](cairo_t* cr) {
        smooth_closed(cr, {f(-w, -h * 0.42), f(0, -h * 0.5), f(w, -h * 0.42), f(w * 0.7, h * 0.25),
                           f(0, h * 0.5), f(-w * 0.7, h * 0.25)});
    };
    fill_on(L, "c1", m, INSIDE);
    if (coin(n, 3)) upper_teeth(L, m, f, w, -h * 0.3);
    tongue_in(L, m, f, h * 0.42, w * 0.6, h * 0.22);
    line(L, m);
}

void frown(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 10, 20), k = span(n, 2, 5, 11);
    line(L, arc_line(f, w, -k * 0.7, -k * 0.45));
}

void open_frown(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 12, 20), h = span(n, 2, 14, 22);
    const PathFn m = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, f(-w, 8));
        curve_to(cr, f(-w * 0.7, -h), f(w * 0.7, -h), f(w, 8));
        curve_to(cr, f(w * 0.4, 4), f(-w * 0.4, 4), f(-w, 8));
        cairo_close_path(cr);
    };
    fill_on(L, "c1", m, INSIDE);
    if (coin(n, 3))
        lower_teeth(L, m, f, w, -1);
    else
        tongue_in(L, m, f, 6, w * 0.5, 4);
    line(L, m);
}

// A line waving `halves` times across, about a base curve given by the depth at each x in -1..1.
PathFn wave_line(const Frame& f, double w, double a, int halves, double (*base)(double, double),
                 double k) {
    return [=](cairo_t* cr) {
        std::vector<Pt> pts;
        const int steps = halves * 4;
        for (int i = 0; i <= steps; ++i) {
            const double r = -1 + 2.0 * i / steps;
            pts.push_back(f(w * r, base(r, k) + a * std::sin(r * halves * M_PI / 2)));
        }
        smooth_open(cr, pts);
    };
}

double level(double, double) {
    return 0;
}
double downturn(double r, double k) {
    return k * (r * r - 0.4);
}

void wavy(LayerSet& L, int n, const Frame& f) {
    const int halves = 3 + vary("mouth look", n, 3) % 3;
    line(L, wave_line(f, span(n, 1, 13, 22), span(n, 2, 2.5, 4), halves, level, 0));
}

void sad_wobble(LayerSet& L, int n, const Frame& f) {
    const int halves = 4 + vary("mouth look", n, 3) % 2;
    line(L, wave_line(f, span(n, 1, 12, 20), span(n, 4, 1.6, 2.4), halves, downturn,
                      span(n, 2, 6, 10)));
}

void gritted(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 16, 24), h = span(n, 2, 14, 18);
    const PathFn m = [=](cairo_t* cr) {
        cairo_save(cr);
        const Pt o = f(0, 0);
        cairo_translate(cr, o.x, o.y);
        cairo_rotate(cr, f.tilt);
        rounded_rect(cr, -w, -h / 2, 2 * w, h, h * 0.45);
        cairo_restore(cr);
    };
    teeth_rows(L, m, f, w, w > 20 ? 3 : 2, -h, h, 1, [=](cairo_t* cr) {
        move_to(cr, f(-w, 0));
        line_to(cr, f(w, 0));
    });
}

PathFn tongue_shape(const Frame& f, double x, double y0, double tw, double tl) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, f(x - tw, y0));
        line_to(cr, f(x - tw, y0 + tl - tw));
        curve_to(cr, f(x - tw, y0 + tl + tw * 0.3), f(x + tw, y0 + tl + tw * 0.3),
                 f(x + tw, y0 + tl - tw));
        line_to(cr, f(x + tw, y0));
        cairo_close_path(cr);
    };
}

void tongue_out(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 12, 20), k = span(n, 2, 4, 8), lift = k * 0.3;
    const double x = span(n, 3, -4, 4), tw = span(n, 4, 6, 9), tl = span(n, 5, 11, 16);
    const double y0 = arc_depth(k, lift, 0.5 + x / (2 * w)) - 2;
    const PathFn t = tongue_shape(f, x, y0, tw, tl);
    piece(L, "c2", t);
    line_within(L, t, [=](cairo_t* cr) {
        move_to(cr, f(x, y0 + 2));
        line_to(cr, f(x, y0 + tl * 0.55));
    });
    line(L, arc_line(f, w, k, lift));
}

void blep(LayerSet& L, int n, const Frame& f) {
    const double tw = span(n, 4, 3.5, 5), tl = span(n, 5, 5, 8);
    const bool cat_base = coin(n, 3);
    const double y0 = cat_base ? -1 : 1;
    piece(L, "c2", tongue_shape(f, 0, y0, tw, tl + tw * 0.6));
    if (cat_base) {
        cat(L, n, f);
    } else {
        const double w = span(n, 1, 8, 14);
        line(L, [=](cairo_t* cr) {
            move_to(cr, f(-w, 0));
            curve_to(cr, f(-w * 0.4, 2), f(w * 0.4, 2), f(w, 0));
        });
    }
}

void kissy(LayerSet& L, int n, const Frame& f) {
    const double s = span(n, 1, 7, 10);
    if (f.pass % 2 || f.pass == 4) {  // a kiss blown, or two
        piece(L, "c1", [=](cairo_t* cr) { heart(cr, f(s * 1.7, -s * 1.2), span(n, 2, 5.5, 7)); });
    }
    if (f.pass == 4)
        piece(L, "c1", [=](cairo_t* cr) { heart(cr, f(s * 2.6, -s * 2.4), span(n, 2, 3.5, 5)); });
    line(L, [=](cairo_t* cr) {  // a sideways "3"
        move_to(cr, f(-s * 0.2, -s));
        curve_to(cr, f(s * 0.9, -s * 1.1), f(s * 0.9, -s * 0.1), f(0, 0));
        curve_to(cr, f(s * 0.9, s * 0.1), f(s * 0.9, s * 1.1), f(-s * 0.2, s));
    });
}

// Lips with a bow on top: corners at (±w, -s), upper lip tu high, lower lip tl deep.
PathFn lips_shape(const Frame& f, double w, double tu, double tl, double s) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, f(-w, -s));
        curve_to(cr, f(-w * 0.7, -s - tu * 0.6), f(-w * 0.35, -tu - 1.5), f(-w * 0.15, -tu - 1.5));
        curve_to(cr, f(-w * 0.07, -tu - 1.5), f(-w * 0.03, -tu + 0.5), f(0, -tu + 1));
        curve_to(cr, f(w * 0.03, -tu + 0.5), f(w * 0.07, -tu - 1.5), f(w * 0.15, -tu - 1.5));
        curve_to(cr, f(w * 0.35, -tu - 1.5), f(w * 0.7, -s - tu * 0.6), f(w, -s));
        curve_to(cr, f(w * 0.6, tl + 2.5), f(-w * 0.6, tl + 2.5), f(-w, -s));
        cairo_close_path(cr);
    };
}

void lips(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 14, 22), tu = span(n, 2, 4, 6.5), tl = span(n, 4, 5, 8.5);
    const double s = span(n, 5, -1.5, 3);
    const PathFn m = lips_shape(f, w, tu, tl, s);
    piece(L, "c1", m);
    line(L, [=](cairo_t* cr) {
        move_to(cr, f(-w, -s));
        curve_to(cr, f(-w * 0.4, 1.5), f(w * 0.4, 1.5), f(w, -s));
    });
}

// Pushed-out lips with the corners down.
void pout(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 7, 12), tl = span(n, 4, 5, 9), s = span(n, 5, -4.5, -1.5);
    piece(L, "c1", lips_shape(f, w, span(n, 2, 4, 5.5), tl, s));
    line(L, [=](cairo_t* cr) {
        move_to(cr, f(-w, -s));
        curve_to(cr, f(-w * 0.4, -1.5), f(w * 0.4, -1.5), f(w, -s));
    });
}

void lips_parted(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 15, 22), tu = span(n, 2, 5, 7), tl = span(n, 4, 7, 10);
    const double s = span(n, 5, -1, 3), gap = span(n, 6, 3, 5);
    piece(L, "c1", lips_shape(f, w, tu, tl, s));
    piece(L, "c3", [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, f(-w * 0.85, -s * 0.8));
        curve_to(cr, f(-w * 0.4, -gap), f(w * 0.4, -gap), f(w * 0.85, -s * 0.8));
        curve_to(cr, f(w * 0.4, gap + 1.5), f(-w * 0.4, gap + 1.5), f(-w * 0.85, -s * 0.8));
        cairo_close_path(cr);
    });
}

void surprised(LayerSet& L, int n, const Frame& f) {
    const double rx = span(n, 1, 10, 14), ry = rx * span(n, 2, 1.15, 1.4);
    const PathFn m = [=](cairo_t* cr) { ellipse(cr, f(0, 0), rx, ry); };
    fill_on(L, "c1", m, INSIDE);
    if (coin(n, 3)) upper_teeth(L, m, f, rx, -ry * 0.6);
    tongue_in(L, m, f, ry * 0.85, rx * 0.65, ry * 0.4);
    line(L, m);
}

// A drop hanging from the mouth's corner: pointed where it leaves the lips, round below, filled
// and outlined on its own so it does not read as a loop of the mouth line.
PathFn drop_at(const Frame& f, Pt top, double len, double r) {
    return [=](cairo_t* cr) {
        const double x = top.x, y = top.y, yb = top.y + len;
        cairo_new_sub_path(cr);
        move_to(cr, f(x, y));
        curve_to(cr, f(x + r * 0.3, y + len * 0.35), f(x + r, yb - r * 0.7), f(x + r, yb));
        curve_to(cr, f(x + r, yb + r * 1.35), f(x - r, yb + r * 1.35), f(x - r, yb));
        curve_to(cr, f(x - r, yb - r * 0.7), f(x - r * 0.3, y + len * 0.35), f(x, y));
        cairo_close_path(cr);
    };
}

void drool(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 12, 18), k = span(n, 2, 5, 9), lift = k * 0.3;
    const double len = span(n, 4, 11, 17), r = span(n, 6, 5, 7);
    part(L, drop_at(f, {w + 0.5, -lift + 1}, len, r),
         {.fill_layer = "c4",
          .shade_layer = "c4",
          .light = {-3, -4},
          .line_w = 2.6,
          .occlude = false});
    if (coin(n, 3)) {
        opening(L, d_shape(f, w, -lift, -lift + 3, k * 2.2));
    } else {
        line(L, arc_line(f, w, k, lift));
    }
}

void flat(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 10, 18), droop = span(n, 2, -1.5, 2.5);
    line(L, [=](cairo_t* cr) {
        move_to(cr, f(-w, droop));
        curve_to(cr, f(-w * 0.5, 0), f(w * 0.5, 0), f(w, droop));
    });
}

void buck_teeth(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 10, 16), k = span(n, 2, 4, 7), lift = k * 0.3;
    const double tw = span(n, 4, 6, 7.5), th = span(n, 5, 7, 9.5);
    const double y = arc_depth(k, lift, 0.5) - 2;
    const bool one = vary("mouth look", n, 3) % 4 == 0;
    for (double x : one ? std::vector<double>{-tw / 2} : std::vector<double>{-tw, 0.0}) {
        piece(
            L, "c3",
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                move_to(cr, f(x, y));
                line_to(cr, f(x, y + th - 1.5));
                curve_to(cr, f(x, y + th), f(x + tw, y + th), f(x + tw, y + th - 1.5));
                line_to(cr, f(x + tw, y));
                cairo_close_path(cr);
            },
            TEETH);
    }
    line(L, arc_line(f, w, k, lift));
}

void yell(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 14, 22), t = span(n, 2, 8, 12), b = span(n, 4, 13, 19);
    const PathFn m = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, f(-w, -t));
        curve_to(cr, f(-w * 0.4, -t - 3), f(w * 0.4, -t - 3), f(w, -t));
        curve_to(cr, f(w * 0.9, -t + (t + b) * 0.5), f(w * 0.3, b), f(0, b));
        curve_to(cr, f(-w * 0.3, b), f(-w * 0.9, -t + (t + b) * 0.5), f(-w, -t));
        cairo_close_path(cr);
    };
    fill_on(L, "c1", m, INSIDE);
    tongue_in(L, m, f, b, w * 0.45, 7);
    line(L, m);
}

// ":3" opened: the cat line is the top edge of the open mouth.
void cat_open(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 12, 18), h = span(n, 2, 4, 7), d = span(n, 4, 16, 24);
    const PathFn m = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cat_line(f, w, h)(cr);
        curve_to(cr, f(w * 0.7, d), f(-w * 0.7, d), f(-w, -3));
        cairo_close_path(cr);
    };
    fill_on(L, "c1", m, INSIDE);
    tongue_in(L, m, f, d * 0.75, w * 0.5, d * 0.3);
    line(L, m);
}

// Tongue at one corner, licking the lips.
void lick(LayerSet& L, int n, const Frame& f) {
    const double w = span(n, 1, 12, 19), k = span(n, 2, 5, 9), lift = k * 0.3;
    const double t = span(n, 4, 0.68, 0.78), y = arc_depth(k, lift, t);
    const Pt at = f(w * (2 * t - 1) + 1, y + 4);
    piece(L, "c2",
          [=](cairo_t* cr) { ellipse(cr, at, span(n, 5, 5, 7), 4.5, f.tilt + f.flip * 0.6); });
    line(L, arc_line(f, w, k, lift));
}

using Drawer = void (*)(LayerSet&, int, const Frame&);

struct Style {
    const char* tag;
    Drawer draw;
    bool tilts;      // may lean to one side
    bool one_sided;  // mirrored by number
};

constexpr std::array STYLES{
    Style{"smile", closed_smile, true, false},
    Style{"smirk", smirk, true, true},
    Style{"cat", cat, false, false},
    Style{"open", open_smile, false, false},
    Style{"teeth", teeth_smile, false, false},
    Style{"laugh", laugh, false, false},
    Style{"grin", grin, false, false},
    Style{"fang", fang, false, true},
    Style{"pout", pout, true, false},
    Style{"round", small_o, true, false},
    Style{"shout", shout, false, false},
    Style{"frown", frown, true, false},
    Style{"open frown", open_frown, false, false},
    Style{"wavy", wavy, true, true},
    Style{"gritted", gritted, true, false},
    Style{"tongue", tongue_out, false, true},
    Style{"blep", blep, false, false},
    Style{"kiss", kissy, false, true},
    Style{"lips", lips, false, false},
    Style{"lips open", lips_parted, false, false},
    Style{"wobble", sad_wobble, true, true},
    Style{"surprised", surprised, false, false},
    Style{"drool", drool, false, true},
    Style{"flat", flat, true, true},
    Style{"buck teeth", buck_teeth, false, false},
    Style{"yell", yell, false, false},
    Style{"cat open", cat_open, false, false},
    Style{"lick", lick, false, true},
};

// Expressions are dealt out by the entry's place in the list, so neighbours differ and each
// comes round at most five times; the default character's 9 (place 6) is the open smile.
constexpr int MOUTH_START = 25;
const Style& style_of(int place) {
    return STYLES[(place + MOUTH_START) % STYLES.size()];
}

}  // namespace

void mouth(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const Style& s = style_of(planned(p));
    if (n == 9 && s.draw != open_smile)
        throw std::runtime_error("the default mouth 9 must stay the open smile");
    Frame f{body::MOUTH};
    f.pass = (planned(p) + MOUTH_START) / static_cast<int>(STYLES.size());
    if (s.tilts) f.tilt = span(n, 20, -0.12, 0.12);
    if ((s.tilts || s.one_sided) && coin(n, 21)) f.flip = -1;
    s.draw(L, n, f);
    t.insert(t.end(), {"mouth", s.tag});
}

}  // namespace artgen::draw
