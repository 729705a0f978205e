#include <cmath>
#include <iterator>
#include <stdexcept>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// Appends a smooth curve through the points to the current path (which must be at pts[0]).
void through(cairo_t* cr, const std::vector<Pt>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Pt p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1],
                 p3 = p[i + 2 < n ? i + 2 : n - 1];
        const Pt c1 = p1 + (p2 - p0) * (1.0 / 6), c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
}

// One pointed lock from notch a over the tip t to notch b; `belly` rounds its sides.
void lock(cairo_t* cr, Pt a, Pt t, Pt b, double belly = 30) {
    cairo_curve_to(cr, a.x, a.y + belly, t.x + (a.x - t.x) * 0.35, t.y - 28, t.x, t.y);
    cairo_curve_to(cr, t.x + (b.x - t.x) * 0.35, t.y - 28, b.x, b.y + belly, b.x, b.y);
}

PartStyle hair_style() {
    PartStyle st;
    st.light = {6, 12};
    st.shade = SHADE;
    return st;
}

void strand_lines(LayerSet& L, int count, double left, double right, double top, double len) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            const double step = (right - left) / count;
            for (int i = 1; i < count; ++i) {
                const double x = left + step * i;
                cairo_move_to(cr, 560 + (x - 560) * 0.6, top + 10);
                cairo_curve_to(cr, x, top + 60, x, len - 60, x + 2, len - 40);
            }
        },
        2.5, LINE, 0.8);
}

// A hair tie or bobble on c3, outlined.
void tie(LayerSet& L, Pt c, double rx, double ry, double angle = 0) {
    part(L, [=](cairo_t* cr) { ellipse(cr, c, rx, ry, angle); },
         {.fill_layer = "c3", .fill = DETAIL, .shade_layer = "", .line_w = 3});
}

// A bun of hair at c, with a swirl line round its top.
void bun(LayerSet& L, Pt c, double rx, double ry) {
    part(
        L, [=](cairo_t* cr) { ellipse(cr, c, rx, ry); }, hair_style());
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y + 2, std::min(rx, ry) * 0.6, 0.9 * M_PI, 1.9 * M_PI);
        },
        2.5, LINE, 0.8);
}

PartStyle trim(const char* layer = "c3", double w = 3) {
    return {.fill_layer = layer, .fill = DETAIL, .shade_layer = "", .line_w = w};
}

// A lock hanging from `top` to `tip` of a shape by number: tapered, blunt, flicked, braided, a
// drill curl or waving. Width at the top w.
void hanging_lock(LayerSet& L, Pt top, Pt tip, double w, int shape, int out) {
    const Pt d = tip - top;
    const double len = std::hypot(d.x, d.y);
    const Pt u = d * (1.0 / len), n{-u.y, u.x};
    auto at = [&](double t, double across) { return top + d * t + n * across; };
    if (shape == 3 || shape == 4) {
        // Braid or drill curl: a chain of overlapping lobes, narrowing down the lock.
        const int segs = shape == 3 ? std::max(3, int(len / 55)) : std::max(3, int(len / 70));
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, at(0.06, 0), w * 0.5, std::max(w * 0.5, len * 0.08),
                        std::atan2(u.y, u.x) - M_PI / 2);
            },
            hair_style());
        for (int i = 0; i < segs; ++i) {
            const double t0 = 0.1 + 0.9 * i / segs, t1 = 0.1 + 0.9 * (i + 1) / segs;
            const double r = w * (0.55 - 0.25 * i / segs);
            const double tilt = shape == 3 ? (i % 2 ? 0.5 : -0.5) : 0.35 * out;
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, at((t0 + t1) / 2, 0), r, (t1 - t0) * len * 0.62,
                            std::atan2(u.y, u.x) - M_PI / 2 + tilt);
                },
                hair_style());
        }
        if (shape == 3) tie(L, at(1.0, 0), w * 0.3, w * 0.2, std::atan2(u.y, u.x));
        return;
    }
    part(
        L,
        [=](cairo_t* cr) {
            std::vector<Pt> pts = {at(0, -w * 0.5), at(0.5, -w * 0.55)};
            if (shape == 0) {  // tapered to a point
                pts.insert(pts.end(), {at(0.85, -w * 0.3), tip, at(0.85, w * 0.25)});
            } else if (shape == 1) {  // blunt cut
                pts.insert(pts.end(), {at(0.96, -w * 0.5), at(1.0, -w * 0.3), at(1.0, w * 0.3),
                                       at(0.96, w * 0.5)});
            } else if (shape == 5) {  // waving down to a soft point
                pts = {at(0, -w * 0.5)};
                for (int i = 1; i <= 4; ++i)
                    pts.push_back(at(0.2 * i, -w * (0.5 - 0.06 * i) + (i % 2 ? -8 : 8)));
                pts.push_back(tip);
                for (int i = 4; i >= 1; --i)
                    pts.push_back(at(0.2 * i, w * (0.5 - 0.06 * i) + (i % 2 ? -8 : 8)));
            } else {  // flicked out at the end
                pts.insert(pts.end(), {at(0.9, -w * 0.5), at(1.02, out * w * 0.9),
                                       at(0.88, out * w * 0.6), at(0.86, w * 0.4)});
            }
            if (shape != 5) pts.push_back(at(0.5, w * 0.55));
            pts.push_back(at(0, w * 0.5));
            smooth_closed(cr, pts);
        },
        hair_style());
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            const Pt a = at(0.15, w * 0.1), b = at(0.7, w * 0.05), c = at(0.8, -w * 0.05);
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, b.x, b.y, b.x, b.y, c.x, c.y);
        },
        2.5, LINE, 0.7);
}

// ---------------------------------------------------------------------------------------------

// A shine band across the crown of a fringe whose crown stands `volume` high.
void crown_shine(LayerSet& L, double volume) {
    stroke_on(
        L, "c3",
        [=](cairo_t* cr) {
            cairo_move_to(cr, 470, 206 - volume * 0.5);
            cairo_curve_to(cr, 520, 190 - volume * 0.5, 600, 190 - volume * 0.5, 650,
                           206 - volume * 0.5);
        },
        8, FILL, 0.8);
}

// A hair clip above the fringe, on the side a swept fringe leans to (dir).
void fringe_clip(LayerSet& L, int dir) {
    part(L,
         [=](cairo_t* cr) {
             const double x = dir > 0 ? 650 : 470;
             rounded_rect(cr, x - 30, 236, 60, 14, 6);
         },
         {.fill_layer = "c4", .fill = DETAIL, .shade_layer = "", .line_w = 3});
}

// The measures of a fringe drawn by `classic_fringe`.
struct FringeCut {
    int style;  // 0 pointed locks, 1 blunt cut, 2 side swept, 3 centre parted, 4 spiky, 5 curly
    int count;  // locks across the forehead
    double tip_y, side_len;
    double volume;  // how high the crown stands
    int dir;        // which way a swept fringe leans
    double sweep;
    bool clip;
};

// A fringe of locks (or a blunt cut, curtains, spikes, curls) under a rounded crown, with a lock
// down each temple.
void classic_fringe(const FringeCut& c, LayerSet& L) {
    const int style = c.style, count = c.count, dir = c.dir;
    const double tip_y = c.tip_y, side_len = c.side_len, volume = c.volume, sweep = c.sweep;
    const bool long_sides = side_len > 90;
    // A lock down the temple on side s, from the crown's end to the fringe's end (s = 1) or
    // back (s = -1); the blunt cut has long straight sides.
    auto side_lock = [=](cairo_t* cr, int s) {
        auto X = [s](double x) { return 560 + s * (x - 560); };
        const double end = 360 + side_len + 40;
        if (style == 1 && long_sides) {
            if (s > 0) {
                cairo_curve_to(cr, X(748), 400, X(746), 440, X(742), end);
                cairo_line_to(cr, X(706), end);
                cairo_curve_to(cr, X(708), 340, X(704), 310, X(700), 292);
            } else {
                cairo_curve_to(cr, X(704), 310, X(708), 340, X(706), end);
                cairo_line_to(cr, X(742), end);
                cairo_curve_to(cr, X(746), 440, X(748), 400, X(744), 360);
            }
        } else if (s > 0) {
            lock(cr, {744, 360}, {734 + sweep * 0.3, 360 + side_len}, {700, 292});
        } else {
            lock(cr, {420, 292}, {386 + sweep * 0.3, 360 + side_len}, {376, 360});
        }
    };
    PathFn shape = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 376, 360);
        const double top = 148 - volume;
        if (style == 4) {
            // A crown of spikes.
            const std::vector<Pt> spikes = {
                {384, 250},         {360, 206}, {420, 200},         {426, 140}, {480, 160},
                {520, 96 - volume}, {560, 150}, {610, 92 - volume}, {640, 160}, {700, 136},
                {700, 200},         {764, 200}, {736, 254}};
            for (const Pt& q : spikes) cairo_line_to(cr, q.x, q.y);
            cairo_line_to(cr, 744, 360);
        } else if (style == 5) {
            // Round curls along the crown.
            cairo_line_to(cr, 372, 300);
            const int bumps = 7;
            for (int i = 0; i < bumps; ++i) {
                const double a0 = M_PI * (1.0 - double(i) / bumps) + 0.15,
                             a1 = M_PI * (1.0 - double(i + 1) / bumps) + 0.15;
                const Pt p0{560 + 196 * std::cos(a0), 300 - (160 + volume) * std::sin(a0)};
                const Pt p1{560 + 196 * std::cos(a1), 300 - (160 + volume) * std::sin(a1)};
                const Pt m = lerp(p0, p1, 0.5) +
                             Pt{std::cos((a0 + a1) / 2) * 40, -std::sin((a0 + a1) / 2) * 40};
                cairo_curve_to(cr, m.x - (p1.x - p0.x) * 0.3, m.y - (p1.y - p0.y) * 0.3,
                               m.x + (p1.x - p0.x) * 0.3, m.y + (p1.y - p0.y) * 0.3, p1.x, p1.y);
            }
            cairo_line_to(cr, 744, 360);
        } else {
            through(cr, {{376, 360},
                         {388 - volume * 0.5, 250},
                         {452, 176 - volume * 0.8},
                         {560, top},
                         {668, 176 - volume * 0.8},
                         {732 + volume * 0.5, 250},
                         {744, 360}});
        }
        // Side lock down the right-hand temple (viewer's right).
        side_lock(cr, 1);
        const double x0 = 700, x1 = 420, step = (x0 - x1) / count;
        if (style == 1) {
            // Straight cut with small notches.
            const double y = tip_y - 10;
            cairo_curve_to(cr, 700, y - 10, 698, y, 690, y);
            for (int i = 0; i < 8; ++i) {
                const double xa = 690 - 260.0 * i / 8, xb = 690 - 260.0 * (i + 1) / 8;
                cairo_line_to(cr, (xa + xb) / 2, y - 8 + (i % 2) * 3);
                cairo_line_to(cr, xb, y);
            }
            cairo_curve_to(cr, 422, y, 420, y - 10, 420, 292);
        } else if (style == 3) {
            // Parted in the middle: two curtains with the forehead between.
            const double px = 560 + sweep;
            lock(cr, {700, 292}, {660, tip_y + 16}, {636, 260}, 40);
            cairo_curve_to(cr, 600, 230, px + 10, 200, px, 188);
            cairo_curve_to(cr, px - 10, 200, 520, 230, 484, 260);
            lock(cr, {484, 260}, {460, tip_y + 16}, {420, 292}, 40);
        } else if (style == 5) {
            // Scalloped fringe of round curls.
            const int curls = count + 1;
            const double cs = (x0 - x1) / curls;
            for (int i = 0; i < curls; ++i) {
                const double xa = x0 - cs * i, xb = x0 - cs * (i + 1);
                const double y = tip_y - 30 + (i % 2) * 10;
                cairo_curve_to(cr, xa, y + 30, xb, y + 30, xb, y - 6);
            }
            cairo_line_to(cr, 420, 292);
        } else {
            for (int i = 0; i < count; ++i) {
                const double xa = x0 - step * i, xb = x0 - step * (i + 1);
                const double mid = (i - (count - 1) / 2.0) / count;
                double y = tip_y - std::abs(mid) * 40 + (i % 2) * 14;
                if (style == 2) y = tip_y - 30 + (dir > 0 ? count - i : i + 1) * 60.0 / count;
                if (style == 4) y += 22;
                const double na = i == 0 ? 292 : 238 - (style == 4 ? 10 : 0),
                             nb = i + 1 == count ? 292 : 238 - (style == 4 ? 10 : 0);
                lock(cr, {xa, na}, {(xa + xb) / 2 + sweep, y}, {xb, nb}, style == 4 ? 12 : 30);
            }
        }
        side_lock(cr, -1);
        cairo_close_path(cr);
    };
    part(L, shape, hair_style());
    if (style != 3 && style != 5) {
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                // Parting lines from the crown into the notches.
                const double step = 280.0 / count;
                for (int i = 1; i < count; ++i) {
                    const double x = 700 - step * i;
                    cairo_move_to(cr, 560 + (x - 560) * 0.45, 176);
                    cairo_curve_to(cr, 560 + (x - 560) * 0.8, 200, x + sweep * 0.5, 220,
                                   x + sweep * 0.6, 246);
                }
            },
            2.5, LINE, 0.8);
    }
    // A shine band across the crown, and on some a clip.
    crown_shine(L, volume);
    if (c.clip) fringe_clip(L, dir);
}

// One cubic piece of an outline.
struct Seg {
    Pt c1, c2, to;
};

// An outline run built piece by piece from a start point, which can be drawn as it is or
// mirrored across the face's middle and run backwards (the same edge from the other side).
struct Run {
    Pt start, at;
    std::vector<Seg> segs;
    explicit Run(Pt from) : start(from), at(from) {}
    void line(Pt p) {
        segs.push_back({at, p, p});
        at = p;
    }
    void curve(Pt a, Pt b, Pt p) {
        segs.push_back({a, b, p});
        at = p;
    }
    // A pointed lock from here over tip t to notch b, as `lock` draws it.
    void lock(Pt t, Pt b, double belly = 30) {
        curve({at.x, at.y + belly}, {t.x + (at.x - t.x) * 0.35, t.y - 28}, t);
        curve({t.x + (b.x - t.x) * 0.35, t.y - 28}, {b.x, b.y + belly}, b);
    }
    // A smooth curve through the points.
    void smooth(const std::vector<Pt>& q) {
        std::vector<Pt> p = {at};
        p.insert(p.end(), q.begin(), q.end());
        const size_t n = p.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            const Pt p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1],
                     p3 = p[i + 2 < n ? i + 2 : n - 1];
            curve(p1 + (p2 - p0) * (1.0 / 6), p2 - (p3 - p1) * (1.0 / 6), p2);
        }
    }
    // Appends the run to the current path (which must be at its start, or at the mirrored end
    // when mirrored).
    void emit(cairo_t* cr, bool mirrored) const {
        if (!mirrored) {
            for (const Seg& s : segs)
                cairo_curve_to(cr, s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.to.x, s.to.y);
            return;
        }
        auto M = [](Pt p) { return Pt{1120 - p.x, p.y}; };
        for (size_t i = segs.size(); i-- > 0;) {
            const Pt to = i == 0 ? start : segs[i - 1].to;
            const Pt a = M(segs[i].c2), b = M(segs[i].c1), e = M(to);
            cairo_curve_to(cr, a.x, a.y, b.x, b.y, e.x, e.y);
        }
    }
};

// The kind an entry of the front, rear or back hair is dealt from a list of `count` kinds, counted
// from `start`, and which of six passes through the kinds it is in (each its own size).
struct Dealt {
    int kind, pass;
};
Dealt deal(const Piece& p, int start, int count) {
    const int at = planned(p) + start;
    return {at % count, at / count % 6};
}

// Whether p is the default character's `number`, drawn as it always was; the deal must still
// give it the kind that drawing is (`kind`), so no other entry of the list shares its kind.
bool as_always(const Piece& p, int number, const Dealt& d, int kind) {
    if (p.number != number) return false;
    if (d.kind != kind)
        throw std::runtime_error(p.kind + " " + std::to_string(number) + " is dealt another kind");
    return true;
}

// An outline symmetric about the canvas's middle (x = 560), given down its right-hand side as
// offsets from the middle: the points round the crown, then those down the side; the left-hand
// side is their mirror.
struct MirroredOutline {
    std::vector<Pt> crown, side;
    // A point down the side; a sharp one is doubled, so the smooth outline keeps its corner.
    void add(double dx, double y, bool sharp = false) {
        side.push_back({dx, y});
        if (sharp) side.push_back({dx, y});
    }
    // The closed smooth outline from (560, top) round to (560, bottom) and back up.
    PathFn path(double top, double bottom) const {
        std::vector<Pt> pts = {{560, top}};
        for (const auto* run : {&crown, &side})
            for (const Pt& q : *run) pts.push_back({560 + q.x, q.y});
        pts.push_back({560, bottom});
        for (const auto* run : {&side, &crown})
            for (size_t i = run->size(); i-- > 0;) pts.push_back({560 - (*run)[i].x, (*run)[i].y});
        return [pts](cairo_t* cr) { smooth_closed(cr, pts); };
    }
};

// Kinds of fringe. The first six are drawn by `classic_fringe`; the others give the crown, the
// sides down the temples and the edge across the forehead of their own.
enum FrontSides { POINTED_SIDES, BLUNT_SIDES, SHORT_SIDES, ROUND_SIDES };
const char* const FRONT_KINDS[] = {
    "pointed bangs",      "blunt bangs",      "side-swept bangs", "centre part",
    "spiky bangs",        "curly bangs",      "curtain bangs",    "side part",
    "wispy bangs",        "choppy bangs",     "m-shaped bangs",   "hime cut",
    "baby bangs",         "asymmetric bangs", "rolled bangs",     "crimped bangs",
    "braided fringe",     "pompadour",        "undercut",         "slicked back",
    "split bangs",        "arched bangs",     "v-cut bangs",      "shaggy bangs",
    "eye-covering bangs", "wavy bangs",       "flicked bangs",    "buzz cut",
    "widow's peak",       "bowl cut"};
constexpr int FRONT_K = static_cast<int>(std::size(FRONT_KINDS));
// The default character's 60, at place 98, falls on the pointed locks it always had.
constexpr int FRONT_START = 22;

// The side down the right-hand temple from (744, 360) to (700, 292); the left is its mirror.
Run front_side(int sides, double len, double sweep) {
    Run r({744, 360});
    const double end = 360 + len + 40;
    if (sides == BLUNT_SIDES) {
        r.curve({748, 400}, {746, 440}, {742, end});
        r.line({706, end});
        r.curve({708, 340}, {704, 310}, {700, 292});
    } else if (sides == SHORT_SIDES) {
        r.curve({742, 336}, {720, 318}, {700, 292});
    } else if (sides == ROUND_SIDES) {
        r.curve({764, 420}, {760, end}, {728, end});
        r.curve({700, end}, {704, 330}, {700, 292});
    } else {
        r.lock({734 + sweep * 0.3, 360 + len}, {700, 292});
    }
    return r;
}

void front_hair(const Piece& p, unsigned h, LayerSet& L, Tags& t) {
    const Dealt d = deal(p, FRONT_START, FRONT_K);
    const int kind = d.kind, pass = d.pass;
    if (as_always(p, 60, d, 0)) {  // the default character's fringe
        classic_fringe(
            {0, static_cast<int>(4 + (h >> 3) % 4), 282.0 + (h >> 6) % 40, 30.0 + (h >> 11) % 110,
             static_cast<double>((h >> 16) % 22), (h >> 20) % 2 ? 1 : -1,
             static_cast<double>((h >> 21) % 31) - 15, (h >> 24) % 4 == 0},
            L);
        t.insert(t.end(), {FRONT_KINDS[0], "front", "bangs", "short sides"});
        return;
    }
    static const double side_lens[] = {40, 170, 100, 230, 70, 140},
                        volumes[] = {4, 20, 10, 0, 14, 8}, tips[] = {292, 308, 282, 318, 300, 286};
    static const int counts[] = {4, 5, 6, 7, 5, 6};
    const double side_len = side_lens[pass], volume = volumes[pass], T = tips[pass];
    const int count = counts[pass];
    const int dir = pass % 2 ? 1 : -1;
    const bool mirror = dir < 0;  // asymmetric kinds lean the other way on every other pass
    const bool clip = pass == 2 || pass == 5;
    auto tag = [&](const char* sides) {
        t.insert(t.end(), {FRONT_KINDS[kind], "front", "bangs", sides});
        if (clip) t.push_back("clip");
    };
    if (kind < 6) {
        const double sweep = kind == 2 ? 36.0 * dir : dir * (6.0 + pass * 2);
        classic_fringe({kind, count, T, side_len, volume, dir, sweep, clip}, L);
        return tag(side_len > 90 ? "long sides" : "short sides");
    }
    // The crown from (376, 360) over the top to (744, 360).
    const double top = 148 - volume;
    auto crown = [=](cairo_t* cr) {
        through(cr, {{376, 360},
                     {388 - volume * 0.5, 250},
                     {452, 176 - volume * 0.8},
                     {560, top},
                     {668, 176 - volume * 0.8},
                     {732 + volume * 0.5, 250},
                     {744, 360}});
    };
    int sides = POINTED_SIDES;
    bool asym = false;  // the edge leans one way: drawn mirrored on every other pass
    Run e({700, 292});  // the edge across the forehead, right to left
    PathFn extra;       // a part drawn over the fringe (a roll, a braid, a quiff)
    PathFn lines;       // line art over the hair
    switch (kind) {
        case 6:  // curtain bangs: parted, sweeping out to the cheeks
            e.lock({696, T + 70 + pass * 8}, {604, 226}, 50);
            e.curve({590, 210}, {570, 196}, {560, 190});
            e.curve({550, 196}, {530, 210}, {516, 226});
            e.lock({424, T + 70 + pass * 8}, {420, 292}, 50);
            break;
        case 7:  // a deep side part, the hair swept over in one lock
            asym = true;
            e.curve({700, 330}, {650, T + 40}, {590, T + 26});
            e.curve({530, T + 14}, {496, 240}, {478, 196});
            e.line({466, 204});
            e.curve({448, 232}, {424, 262}, {420, 292});
            sides = pass % 3 == 0 ? SHORT_SIDES : POINTED_SIDES;
            break;
        case 8: {  // wispy: many thin locks with the forehead between
            const int k = 9 + pass;
            for (int i = 0; i < k; ++i) {
                const double xb = 700 - 280.0 * (i + 1) / k, xa = 700 - 280.0 * i / k;
                const double nb = i + 1 == k ? 292 : 226 + (i % 3) * 6.0;
                e.lock({(xa + xb) / 2 + dir * 6, T + (i % 2 ? -14 : 10)}, {xb, nb}, 6);
            }
            break;
        }
        case 9: {  // choppy: blunt chunks at uneven lengths
            static const double steps[] = {-6, 26, -30, 14, -18, 30, -2, 20};
            const int k = 5 + pass % 3;
            e.line({700, T + steps[pass % 3]});
            for (int i = 0; i < k; ++i) {
                const double xa = 700 - 280.0 * i / k, xb = 700 - 280.0 * (i + 1) / k;
                const double y = T + steps[(i + pass) % 8];
                e.line({xa, y});
                e.line({xb + 4, y});
                e.line({xb, y + 6});
            }
            e.line({420, 292});
            break;
        }
        case 10:  // M-shaped: two arches meeting in a point in the middle
            e.curve({700, 300}, {676, T}, {656, T + 16});
            e.curve({640, T - 40}, {600, T - 54}, {560, T + 24});
            e.curve({520, T - 54}, {480, T - 40}, {464, T + 16});
            e.curve({444, T}, {420, 300}, {420, 292});
            break;
        case 11: {  // hime cut: a blunt fringe and blunt cheek-length sides
            const double y = T - 6;
            e.curve({700, y - 10}, {698, y}, {690, y});
            e.line({430, y});
            e.curve({422, y}, {420, y - 10}, {420, 292});
            sides = BLUNT_SIDES;
            lines = [=](cairo_t* cr) {
                for (int i = 1; i < 6; ++i) {
                    const double x = 690 - 260.0 * i / 6;
                    cairo_move_to(cr, 560 + (x - 560) * 0.5, 190);
                    cairo_curve_to(cr, x, 220, x, y - 30, x, y - 6);
                }
            };
            break;
        }
        case 12: {  // baby bangs: a short straight fringe high on the forehead
            const double y = 222 + pass * 5;
            e.curve({698, 270}, {690, y}, {676, y});
            for (int i = 0; i < 10; ++i) e.line({676 - 23.2 * (i + 1), y + (i % 2 ? 0 : 5)});
            e.curve({430, y}, {422, 270}, {420, 292});
            sides = pass % 2 ? SHORT_SIDES : POINTED_SIDES;
            break;
        }
        case 13:  // asymmetric: one straight slant from long to short
            asym = true;
            e.line({700, T + 54});
            for (int i = 1; i <= 6; ++i) {
                const double x = 700 - 280.0 * i / 6, y = T + 54 - 110.0 * i / 6;
                e.line({x + 20, y + 12});
                e.line({x, y});
            }
            e.line({420, 292});
            break;
        case 14:  // rolled: the edge turned under in a smooth roll
            e.curve({700, 300}, {698, T - 10}, {680, T - 10});
            e.line({440, T - 10});
            e.curve({422, T - 10}, {420, 300}, {420, 292});
            extra = [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                capsule(cr, {452, T - 22}, {668, T - 22}, 22 + pass, 22 + pass);
            };
            lines = [=](cairo_t* cr) {
                cairo_move_to(cr, 470, T - 30);
                cairo_curve_to(cr, 520, T - 40, 600, T - 40, 650, T - 30);
            };
            sides = pass % 2 ? ROUND_SIDES : POINTED_SIDES;
            break;
        case 15: {  // crimped: a fine zigzag all along the edge
            const int teeth = 16 + pass * 2;
            e.line({700, T});
            for (int i = 0; i < teeth; ++i) {
                const double xa = 700 - 280.0 * (i + 0.5) / teeth,
                             xb = 700 - 280.0 * (i + 1) / teeth;
                e.line({xa, T - 18});
                e.line({xb, T});
            }
            e.line({420, 292});
            lines = [=](cairo_t* cr) {
                for (int i = 1; i < 5; ++i) {
                    const double x = 700 - 280.0 * i / 5;
                    cairo_move_to(cr, 560 + (x - 560) * 0.5, 186);
                    for (int j = 1; j <= 5; ++j)
                        cairo_line_to(cr, x + (j % 2 ? 8 : -8), 186 + (T - 210) * j / 5);
                }
            };
            break;
        }
        case 16: {  // braided fringe: the hair off the forehead, braided along the hairline
            e.curve({690, 240}, {650, 208}, {560, 196});
            e.curve({470, 208}, {430, 240}, {420, 292});
            const double r = 20 + pass * 2;
            extra = [=](cairo_t* cr) {
                const int links = 11;
                for (int i = 0; i < links; ++i) {
                    const double a = M_PI * (0.08 + 0.84 * i / (links - 1));
                    const Pt c{560 - std::cos(a) * 166, 300 - std::sin(a) * 104};
                    cairo_new_sub_path(cr);
                    ellipse(cr, c, r, r * 0.64, -std::cos(a) * 1.2 + (i % 2 ? 0.5 : -0.5));
                }
            };
            sides = pass % 2 ? POINTED_SIDES : SHORT_SIDES;
            break;
        }
        case 17:  // pompadour: a tall quiff over a bare forehead
            e.curve({690, 250}, {640, 226}, {560, 226});
            e.curve({480, 226}, {430, 250}, {420, 292});
            extra = [=](cairo_t* cr) {
                const double q = 60 + pass * 8;
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 440, 250);
                cairo_curve_to(cr, 400, 90 - q, 700, 100 - q * 1.2, 700, 220);
                cairo_curve_to(cr, 704, 250, 620, 240, 560, 236);
                cairo_curve_to(cr, 500, 236, 450, 270, 440, 250);
                cairo_close_path(cr);
            };
            lines = [=](cairo_t* cr) {
                cairo_move_to(cr, 470, 210);
                cairo_curve_to(cr, 500, 110 - pass * 8.0, 620, 100 - pass * 8.0, 680, 190);
            };
            sides = SHORT_SIDES;
            break;
        case 18:  // undercut: the top swept over in one long lock, the sides shaved
            asym = true;
            e.curve({690, 250}, {650, 220}, {600, 214});
            e.curve({520, 210}, {450, 250}, {404, T + 40 + pass * 8});
            e.curve({400, T + 10}, {410, 300}, {420, 292});
            sides = SHORT_SIDES;
            lines = [=](cairo_t* cr) {
                for (int s : {-1, 1}) {
                    for (int i = 0; i < 6; ++i) {
                        const double x = 560 + s * (178 - i * 2.0), y = 250 + i * 16.0;
                        cairo_move_to(cr, x, y);
                        cairo_line_to(cr, x + s * 12, y + 6);
                    }
                }
                cairo_move_to(cr, 660, 196);
                cairo_curve_to(cr, 560, 190, 470, 230, 430, T + 20);
            };
            break;
        case 19:  // slicked back: a high smooth hairline, combed back
            e.curve({686, 236}, {640, 212}, {560, 210 + pass * 3.0});
            e.curve({480, 212}, {434, 236}, {420, 292});
            sides = SHORT_SIDES;
            lines = [=](cairo_t* cr) {
                for (int i = -3; i <= 3; ++i) {
                    const double x = 560 + i * 38;
                    cairo_move_to(cr, x + i * 4, 222);
                    cairo_curve_to(cr, x + i * 6, 190, x + i * 4, 170, x + i * 2, 150 - volume);
                }
            };
            break;
        case 20:  // split bangs: an open forehead with two strands down the middle
            e.curve({690, 250}, {640, 214}, {580, 204});
            e.lock({600 + pass * 4.0, T + 50}, {560, 214}, 20);
            e.lock({520 - pass * 4.0, T + 50}, {540, 204}, 20);
            e.curve({480, 214}, {430, 250}, {420, 292});
            break;
        case 21:  // arched: a rounded arch cut
            e.smooth({{680, T + 6},
                      {620, T - 28},
                      {560, T - 46},
                      {500, T - 28},
                      {440, T + 6},
                      {420, 292}});
            break;
        case 22: {  // v-cut: straight slants down to a point in the middle
            e.line({700, T - 36});
            for (int s : {1, -1}) {
                for (int i = 1; i <= 3; ++i) {
                    const double f = s > 0 ? i / 3.0 : 1 - i / 3.0;
                    const double x = s > 0 ? 700 - 140.0 * f : 560 - 140.0 * (1 - f);
                    const double y = s > 0 ? T - 36 + 86 * f : T + 50 - 86 * (1 - f);
                    if (s > 0) {
                        e.line({x + 12, y - 12});
                        e.line({x, y});
                    } else {
                        e.line({x + 12, y + 4});
                        e.line({x, y});
                    }
                }
            }
            e.line({420, 292});
            break;
        }
        case 23: {  // shaggy: a long row of locks under a shorter one
            for (int i = 0; i < count; ++i) {
                const double xb = 700 - 280.0 * (i + 1) / count, xa = 700 - 280.0 * i / count;
                e.lock({(xa + xb) / 2, T + 26 + (i % 2) * 12.0},
                       {xb, i + 1 == count ? 292.0 : 250.0}, 24);
            }
            extra = [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 430, 230);
                cairo_curve_to(cr, 470, 200, 650, 200, 690, 230);
                const int k = count + 1;
                for (int i = 0; i < k; ++i) {
                    const double xa = 690 - 260.0 * i / k, xb = 690 - 260.0 * (i + 1) / k;
                    lock(cr, {xa, 230}, {(xa + xb) / 2 - dir * 10, T - 16 + (i % 2) * 10.0},
                         {xb, 230}, 10);
                }
                cairo_close_path(cr);
            };
            break;
        }
        case 24:  // eye-covering: one long lock falls over an eye
            asym = true;
            e.lock({684, T - 6}, {640, 236}, 24);
            e.curve({630, 300}, {560, 420 + pass * 10.0}, {506, 430 + pass * 10.0});
            e.curve({490, 380}, {470, 300}, {440, 262});
            e.line({420, 292});
            break;
        case 25:  // wavy: locks that bend like an s
            for (int i = 0; i < count; ++i) {
                const double xa = 700 - 280.0 * i / count, xb = 700 - 280.0 * (i + 1) / count;
                const Pt a = e.at, tip{(xa + xb) / 2 + dir * 14, T + 16};
                const Pt b{xb, i + 1 == count ? 292.0 : 244.0};
                e.curve({a.x + 26, a.y + 40}, {tip.x - 30, tip.y - 50}, tip);
                e.curve({tip.x - 6, tip.y - 30}, {b.x + 30, b.y + 20}, b);
            }
            break;
        case 26:  // flicked: each lock ends in a hook turned out
            for (int i = 0; i < count; ++i) {
                const double xa = 700 - 280.0 * i / count, xb = 700 - 280.0 * (i + 1) / count;
                const double s = (xa + xb) / 2 > 560 ? 1 : -1;
                const Pt tip{(xa + xb) / 2, T + 6};
                e.curve({xa, e.at.y + 30}, {tip.x, tip.y - 30}, tip);
                e.line(tip + Pt{s * 26, -22});
                e.curve({tip.x, tip.y - 30}, {xb, 270}, {xb, i + 1 == count ? 292.0 : 240.0});
            }
            break;
        case 27:  // buzz cut: cropped close, a low crown and a straight hairline
            e.curve({698, 250}, {680, 234}, {640, 232});
            e.line({480, 232});
            e.curve({440, 234}, {422, 250}, {420, 292});
            sides = SHORT_SIDES;
            lines = [=](cairo_t* cr) {
                for (int i = 0; i < 40; ++i) {
                    const double x = 440 + (i * 37) % 240, y = 178 + (i * 23) % 48 + pass * 2;
                    cairo_move_to(cr, x, y);
                    cairo_line_to(cr, x + 4, y + 8);
                }
            };
            break;
        case 28:  // widow's peak: the hairline dips to a point over the middle
            e.curve({690, 240}, {670, 224}, {640, 220});
            e.curve({610, 222}, {580, 240}, {560, 258 + pass * 6.0});
            e.curve({540, 240}, {510, 222}, {480, 220});
            e.curve({450, 224}, {430, 240}, {420, 292});
            sides = pass % 2 ? SHORT_SIDES : POINTED_SIDES;
            lines = [=](cairo_t* cr) {
                for (int s : {-1, 1}) {
                    cairo_move_to(cr, 560 + s * 10, 246);
                    cairo_curve_to(cr, 560 + s * 40, 200, 560 + s * 80, 180, 560 + s * 130, 176);
                }
            };
            break;
        default:
            break;
    }
    const double sweep = dir * (6.0 + pass * 2);
    const Run right = front_side(sides, side_len, sweep);
    PathFn shape;
    if (kind == 29) {  // bowl cut: one round helmet cut straight all round
        const double y = T - 4, wide = 12 + pass * 4;
        shape = [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 372 - wide, y);
            through(cr, {{372 - wide, y},
                         {378 - wide * 0.5, 236},
                         {452, 170 - volume * 0.8},
                         {560, top},
                         {668, 170 - volume * 0.8},
                         {742 + wide * 0.5, 236},
                         {748 + wide, y}});
            for (int i = 1; i <= 12; ++i)
                cairo_line_to(cr, 748 + wide - (376 + 2 * wide) * i / 12.0, y + (i % 2 ? 6 : 0));
            cairo_close_path(cr);
        };
        lines = [=](cairo_t* cr) {
            for (int i = 1; i < 8; ++i) {
                const double x = 372 - wide + (376 + 2 * wide) * i / 8.0;
                cairo_move_to(cr, 560 + (x - 560) * 0.4, 170);
                cairo_curve_to(cr, x, 200, x, y - 30, x, y - 8);
            }
        };
    } else {
        shape = [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 376, 360);
            crown(cr);
            right.emit(cr, false);
            e.emit(cr, asym && mirror);
            right.emit(cr, true);
            cairo_close_path(cr);
        };
    }
    part(L, shape, hair_style());
    if (extra) part(L, extra, hair_style());
    if (lines) stroke_on(L, "lineart", lines, 2.5, LINE, 0.8);
    if (kind != 27) crown_shine(L, volume);
    if (clip) fringe_clip(L, dir);
    tag(sides == BLUNT_SIDES || (sides != SHORT_SIDES && side_len > 90) ? "long sides"
                                                                        : "short sides");
}

// Hair framing the face, falling to `drop` down each side with ends 0 pointed, 1 blunt,
// 2 flipped out or 3 layered; `puff` lifts the crown.
void classic_rear(double drop, double width, int ends, double puff, LayerSet& L) {
    part(
        L,
        [=](cairo_t* cr) {
            const double w = width;
            std::vector<Pt> pts = {
                {560, 150 - puff}, {560 + w * 0.74, 172 - puff * 0.6}, {560 + w + puff * 0.4, 290}};
            auto side_end = [&](int s, std::vector<Pt>& out) {
                const double x = 560 + s * w;
                std::vector<Pt> e;
                if (ends == 0) {
                    e = {{x + s * w * 0.02, drop - 80},
                         {x - s * w * 0.1, drop},
                         {x - s * w * 0.24, drop - 30}};
                } else if (ends == 1) {
                    e = {{x + s * w * 0.04, drop - 60},
                         {x + s * w * 0.02, drop},
                         {x - s * w * 0.26, drop}};
                } else if (ends == 2) {
                    e = {{x + s * w * 0.02, drop - 90},
                         {x + s * w * 0.22, drop - 10},
                         {x + s * w * 0.06, drop + 6},
                         {x - s * w * 0.22, drop - 40}};
                } else {
                    e = {{x + s * w * 0.02, drop - 60},
                         {x - s * w * 0.02, drop},
                         {x - s * w * 0.1, drop - 50},
                         {x - s * w * 0.16, drop - 10},
                         {x - s * w * 0.24, drop - 60}};
                }
                if (s < 0) std::reverse(e.begin(), e.end());
                for (const Pt& q : e) {
                    out.push_back(q);
                    if (ends == 1 || ends == 3) out.push_back(q);  // sharp cut corners
                }
            };
            side_end(1, pts);
            pts.insert(pts.end(), {{560 + w * 0.8, 430}, {560, 480}, {560 - w * 0.8, 430}});
            side_end(-1, pts);
            pts.insert(pts.end(),
                       {{560 - w - puff * 0.4, 290}, {560 - w * 0.74, 172 - puff * 0.6}});
            smooth_closed(cr, pts);
        },
        hair_style());
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // Strands down each side.
            for (int s : {-1, 1}) {
                for (int i = 0; i < 2; ++i) {
                    const double x = 560 + s * width * (0.86 + i * 0.08);
                    cairo_move_to(cr, x, 300);
                    cairo_curve_to(cr, x + s * 8, 360, x, drop - 120, x - s * 6, drop - 50);
                }
            }
        },
        2.5, LINE, 0.8);
    // The face shows through: nothing of this piece lies over the head.
    clear_inside(L, head_path(1, 0));
}

// A braid of fine crossing strands from top to tip, tied at the tip.
void fishtail(LayerSet& L, Pt top, Pt tip, double w, int segs) {
    const Pt d = tip - top;
    const double len = std::hypot(d.x, d.y);
    const Pt u = d * (1.0 / len), nn{-u.y, u.x};
    const double a = std::atan2(u.y, u.x) - M_PI / 2;
    for (int i = 0; i < segs; ++i) {
        const double f = (i + 0.5) / segs, r = w * (1 - 0.4 * f);
        for (int k : {-1, 1}) {
            const Pt c = top + d * f + nn * (k * r * 0.45);
            part(
                L, [=](cairo_t* cr) { ellipse(cr, c, r * 0.55, len / segs * 0.7, a + k * 0.7); },
                hair_style());
        }
    }
    tie(L, tip, w * 0.55, w * 0.35, std::atan2(u.y, u.x));
}

// Kinds of hair framing the face, dealt out by the entry's place in the list. The first four
// are drawn by `classic_rear`; the others give the outline down the sides of their own and what
// hangs from it (drills, braids, a bun, tails).
const char* const REAR_KINDS[] = {
    "straight",  "blunt cut",     "flipped ends", "layered",      "bob",      "lob",
    "wavy",      "curly",         "twin drills",  "hime",         "shag",     "wolf cut",
    "mullet",    "afro",          "braided",      "side bun",     "ringlets", "hime drills",
    "fishtail",  "mermaid waves", "pixie",        "low pigtails", "bouffant", "dreadlocks",
    "feathered", "spiky"};
constexpr int REAR_K = static_cast<int>(std::size(REAR_KINDS));
// The default character's 64, at place 16, falls on the straight hair it always had.
constexpr int REAR_START = 10;

void rear_hair(const Piece& p, unsigned h, LayerSet& L, Tags& t) {
    const Dealt d = deal(p, REAR_START, REAR_K);
    const int kind = d.kind, pass = d.pass;
    if (as_always(p, 64, d, 0)) {  // the default character's hair
        classic_rear(470.0 + h % 200, 190.0 + (h >> 5) % 34, static_cast<int>((h >> 10) % 4),
                     static_cast<double>((h >> 13) % 30), L);
        t.insert(t.end(), {REAR_KINDS[0], "rear", "framing", "short"});
        return;
    }
    static const double drops[] = {560, 660, 500, 720, 610, 540},
                        widths[] = {200, 216, 188, 224, 206, 194}, puffs[] = {10, 24, 2, 16, 30, 0};
    const double drop = drops[pass], W = widths[pass];
    double puff = puffs[pass];
    auto tag = [&](double reach) {
        t.insert(t.end(), {REAR_KINDS[kind], "rear", "framing", reach > 570 ? "long" : "short"});
    };
    if (kind < 4) {
        classic_rear(drop, W, kind, puff, L);
        return tag(drop);
    }
    const int s1 = pass % 2 ? 1 : -1;  // the side a one-sided piece hangs on
    // The outline down the right-hand side below the crown and back up inside it.
    MirroredOutline mass;
    double reach = drop, bottom = 480;        // how far it falls; the middle of its lower edge
    std::vector<std::function<void()>> over;  // parts hanging over the mass
    switch (kind) {
        case 4: {  // bob: chin length, curling under
            const double D = 470 + pass * 16.0, b = 10 + pass * 6.0;
            mass.add(W + b, 390), mass.add(W + b * 0.6, D - 14), mass.add(W - 24, D + 6);
            mass.add(W - 64, D - 10);
            mass.add(W * 0.66, D - 40);
            reach = D;
            break;
        }
        case 5: {  // lob: shoulder length, cut straight, a little wider at the ends
            const double D = 570 + pass * 14.0;
            mass.add(W + 10, 400), mass.add(W + 20 + pass * 4, D - 40);
            mass.add(W + 22 + pass * 4, D, true);
            mass.add(W - 56, D, true), mass.add(W * 0.7, 440);
            reach = D;
            break;
        }
        case 6: {  // wavy
            const double D = drop + 40;
            for (int i = 1; i <= 5; ++i) mass.add(W + (i % 2 ? 30 : -4), 290 + (D - 290) * i / 5.6);
            mass.add(W - 6, D, true), mass.add(W - 44, D - 50), mass.add(W * 0.74 + 16, D - 150);
            mass.add(W * 0.75, 440);
            reach = D;
            break;
        }
        case 7: {  // curly: round curls down the outside and along the ends
            const double D = 500 + pass * 30.0;
            const int k = 4 + pass % 3;
            for (int i = 0; i < k; ++i) {
                const double y = 300 + (D - 300) * (i + 0.5) / k;
                mass.add(W + 34, y), mass.add(W + 6, y + (D - 300) / (2.0 * k));
            }
            mass.add(W - 4, D + 16), mass.add(W - 36, D - 4), mass.add(W - 66, D + 14);
            mass.add(W * 0.66, D - 60);
            reach = D;
            break;
        }
        case 8:     // twin drills hanging from a short frame
        case 17:    // hime with drills: a long blunt back and a drill each side
        case 16:    // ringlets: several short curls along each side
        case 14:    // braided: a braid down each side
        case 21: {  // low pigtails tied below the ears
            if (kind == 17) {
                const double D = drop + 60;
                mass.add(W + 6, 420), mass.add(W + 8, D, true), mass.add(W - 60, D, true);
                mass.add(W * 0.76, 440);
                reach = D;
            } else {
                const double D = kind == 16 ? 480 : 430;
                mass.add(W + 2, 390), mass.add(W - 10, D), mass.add(W * 0.8, 430);
                reach = kind == 16 ? 620 + pass * 14.0 : 640 + pass * 24.0;
            }
            for (int s : {-1, 1}) {
                if (kind == 8) {
                    const double len = 640 + pass * 24.0;
                    over.push_back([=, &L] {
                        hanging_lock(L, {560 + s * W * 0.9, 330}, {560 + s * (W + 20), len},
                                     64 + pass * 4.0, 4, s);
                    });
                } else if (kind == 17) {
                    over.push_back([=, &L] {
                        hanging_lock(L, {560 + s * (W - 6), 310},
                                     {560 + s * (W + 30), 560 + pass * 16.0}, 56, 4, s);
                    });
                } else if (kind == 16) {
                    for (int i = 0; i < 3; ++i) {
                        const double x = 560 + s * (W * 0.74 + i * 26.0);
                        const double len = 560 + pass * 14.0 + (i == 1 ? 60 : 0);
                        over.push_back([=, &L] {
                            hanging_lock(L, {x, 420}, {x + s * 10, len}, 34, 4, s);
                        });
                    }
                } else if (kind == 14) {
                    over.push_back([=, &L] {
                        hanging_lock(L, {560 + s * W * 0.9, 350},
                                     {560 + s * (W + 10), 700 + pass * 24.0}, 58 + pass * 3.0, 3,
                                     s);
                    });
                    reach = 700 + pass * 24.0;
                } else {
                    const Pt top{560 + s * (W - 8), 474};
                    over.push_back([=, &L] {
                        hanging_lock(L, top + Pt{0, 10},
                                     {top.x + s * (30 + pass * 8.0), 720 + pass * 20.0},
                                     60 + pass * 3.0, pass % 2 ? 1 : 0, s);
                        tie(L, top, 18, 13, s * 0.4);
                    });
                    reach = 720 + pass * 20.0;
                }
            }
            break;
        }
        case 9: {  // hime: long and blunt, with cheek-length locks cut straight beside the face
            const double D = drop + 80;
            mass.add(W + 6, 420), mass.add(W + 8, D, true), mass.add(W - 60, D, true);
            mass.add(W * 0.76, 440);
            reach = D;
            const double end = 500 + pass * 10.0;
            for (int s : {-1, 1}) {
                over.push_back([=, &L] {
                    part(
                        L,
                        [=](cairo_t* cr) {
                            const double x0 = 560 + s * (W - 34), x1 = 560 + s * (W + 14);
                            cairo_new_sub_path(cr);
                            cairo_move_to(cr, x0, 290);
                            cairo_curve_to(cr, x1, 286, x1, 300, x1, 320);
                            cairo_line_to(cr, x1, end);
                            cairo_line_to(cr, x0, end);
                            cairo_close_path(cr);
                        },
                        hair_style());
                });
            }
            break;
        }
        case 10: {  // shag: choppy layers sticking out at several heights
            const double D = drop;
            const double step = (D - 330) / 4;
            mass.add(W + 10, 330);
            for (int i = 0; i < 3; ++i) {
                mass.add(W + 40 + pass * 3, 330 + step * (i + 1) - 10, true);
                mass.add(W + 2, 330 + step * (i + 1));
            }
            mass.add(W + 22, D, true), mass.add(W - 40, D - 50), mass.add(W * 0.72, 440);
            break;
        }
        case 11: {  // wolf cut: a full shaggy crown and thin tails down the sides
            puff += 26;
            const double D = drop + 30;
            mass.add(W + 44, 330), mass.add(W + 60, 400, true), mass.add(W + 12, 410);
            mass.add(W + 52, 470, true);
            mass.add(W + 4, 484), mass.add(W + 14, D, true), mass.add(W - 20, 530);
            mass.add(W * 0.74, 440);
            reach = D;
            break;
        }
        case 12: {  // mullet: short over the ears, long behind them
            const double D = 600 + pass * 24.0;
            mass.add(W + 4, 350), mass.add(W - 2, 398, true), mass.add(W - 18, 392);
            mass.add(W + 8 + pass * 3.0, 430), mass.add(W + 20 + pass * 3.0, D, true);
            mass.add(W - 28, D - 30);
            mass.add(W - 34, 440), mass.add(W * 0.74, 430);
            reach = D;
            break;
        }
        case 15: {  // a short frame with a bun low at one side
            mass.add(W + 2, 380), mass.add(W - 16, 430), mass.add(W * 0.8, 430);
            const Pt c{560 + s1 * (W + 24), 474 + pass * 6.0};
            const double r = 58 + pass * 5;
            over.push_back([=, &L] {
                bun(L, c, r * 1.1, r);
                tie(L, c - Pt{s1 * r * 0.9, 0}, 12, r * 0.5);
            });
            reach = 430;
            break;
        }
        case 18: {  // fishtail: one fine braid down one side
            mass.add(W + 2, 390), mass.add(W - 16, 440), mass.add(W * 0.8, 430);
            const Pt top{560 + s1 * W * 0.92, 340},
                tip{560 + s1 * (W + 50 + pass * 6.0), 760 + pass * 16.0};
            over.push_back([=, &L] { fishtail(L, top, tip, 40, 12 + pass); });
            reach = tip.y;
            break;
        }
        case 19: {  // mermaid waves: long, deep, flaring waves
            const double D = drop + 120;
            for (int i = 1; i <= 6; ++i)
                mass.add(W + (i % 2 ? 54 : 4) + i * 6, 290 + (D - 290) * i / 6.5);
            mass.add(W + 40, D, true), mass.add(W - 20, D - 40), mass.add(W * 0.7 + 30, D - 160);
            mass.add(W * 0.75, 440);
            reach = D;
            break;
        }
        case 20:  // pixie: cropped close, little points at the ears
            mass.add(W + 14, 330), mass.add(W + 22, 380, true), mass.add(W - 2, 374);
            mass.add(W + 2, 420, true);
            mass.add(W - 24, 400), mass.add(W * 0.7, 400);
            bottom = 440;
            reach = 412;
            break;
        case 22:  // bouffant: a high round crown and flicked out at the shoulders
            puff += 40;
            mass.add(W + 50 + pass * 4, 340), mass.add(W + 40, 440), mass.add(W + 66, 520, true);
            mass.add(W + 10, 500), mass.add(W * 0.76, 440);
            reach = 520;
            break;
        case 23: {  // dreadlocks: rope locks hanging from a short frame
            mass.add(W + 2, 390), mass.add(W - 10, 440), mass.add(W * 0.8, 430);
            for (int s : {-1, 1}) {
                for (int i = 0; i < 4; ++i) {
                    const Pt a{560 + s * (W * 0.7 + i * 18.0), 360 + i * 10.0},
                        b{560 + s * (W * 0.72 + i * 26.0), 600 + pass * 20.0 + (i % 2) * 50};
                    over.push_back([=, &L] {
                        part(
                            L, [=](cairo_t* cr) { capsule(cr, a, b, 15, 12); }, hair_style());
                        stroke_on(
                            L, "lineart",
                            [=](cairo_t* cr) {
                                for (int j = 1; j < 6; ++j) {
                                    const Pt c = lerp(a, b, j / 6.0);
                                    move_to(cr, c + Pt{-12, -4});
                                    line_to(cr, c + Pt{12, 4});
                                }
                            },
                            2.5, LINE, 0.8);
                    });
                }
            }
            reach = 650 + pass * 20.0;
            break;
        }
        case 24: {  // feathered: layers flicking out like feathers
            const double D = drop;
            mass.add(W + 10, 340);
            for (int i = 0; i < 3; ++i) {
                const double y = 380 + (D - 420) * i / 3;
                mass.add(W + 46, y + 10, true), mass.add(W + 4, y + 30);
            }
            mass.add(W + 34, D, true), mass.add(W - 40, D - 40), mass.add(W * 0.72, 440);
            break;
        }
        case 25: {  // spiky: points sticking out down the sides
            const double D = drop - 40;
            const int k = 4 + pass % 2;
            for (int i = 0; i < k; ++i) {
                const double y = 300 + (D - 300) * i / k;
                mass.add(W + 64, y + 24, true), mass.add(W + 2, y + (D - 300) / k, true);
            }
            mass.add(W + 40, D, true), mass.add(W - 30, D - 40, true), mass.add(W * 0.72, 440);
            reach = D;
            break;
        }
        default:
            break;
    }
    if (kind == 13) {  // afro: a round cloud of curls all round the head
        const double R = 250 + pass * 10.0, cy = 330 - pass * 4.0;
        const int bumps = 18 + pass * 2;
        part(
            L,
            [=](cairo_t* cr) {
                std::vector<Pt> pts;
                for (int i = 0; i < bumps * 2; ++i) {
                    const double a = M_PI * i / bumps, r = i % 2 ? R - 26 : R;
                    pts.push_back({560 + std::cos(a) * r * 1.06, cy + std::sin(a) * r});
                }
                smooth_closed(cr, pts);
            },
            hair_style());
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (int i = 0; i < bumps; ++i) {
                    const double a = 2 * M_PI * (i + 0.5) / bumps;
                    const Pt c{560 + std::cos(a) * (R - 60) * 1.06, cy + std::sin(a) * (R - 60)};
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, c.x, c.y, 16, a - 1.2, a + 1.2);
                }
            },
            2.5, LINE, 0.8);
        clear_inside(L, head_path(1, 0));
        return tag(cy + R);
    }
    mass.crown = {{W * 0.74, 172 - puff * 0.6}, {W + puff * 0.4, 290}};
    part(L, mass.path(150 - puff, bottom), hair_style());
    // Strands down the sides, as far as the outline goes.
    double mass_end = 0;
    for (const Pt& q : mass.side) mass_end = std::max(mass_end, q.y);
    const double low = std::min(mass_end, drop) - 50;
    if (low > 420) {
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (int s : {-1, 1}) {
                    for (int i = 0; i < 2; ++i) {
                        const double x = 560 + s * W * (0.86 + i * 0.08);
                        cairo_move_to(cr, x, 300);
                        cairo_curve_to(cr, x + s * 8, 360, x, low - 70, x - s * 6, low);
                    }
                }
            },
            2.5, LINE, 0.8);
    }
    for (const auto& f : over) f();
    clear_inside(L, head_path(1, 0));
    tag(reach);
}

// Long hair down the back to `len`, its hem 0 pointed tips (`tips` of them), 1 blunt, 2 wavy,
// 3 V cut or 4 two tails; `flare` widens or narrows it at the ends.
void classic_back(double len, double wide, int hem, double flare, int tips, LayerSet& L) {
    part(
        L,
        [=](cairo_t* cr) {
            std::vector<Pt> pts = {
                {560, 150}, {560 + wide, 280}, {560 + wide + flare * 0.6, len * 0.75}};
            const double xr = 560 + wide * 0.9 + flare, xl = 560 - wide * 0.9 - flare;
            if (hem == 0) {
                for (int i = 0; i <= tips * 2; ++i) {
                    const double x = xr - (xr - xl) * i / (tips * 2);
                    // Doubled points keep the tips and notches sharp in the smooth outline.
                    pts.push_back({x, len - (i % 2) * 60.0});
                    pts.push_back({x, len - (i % 2) * 60.0});
                }
                pts.push_back({560 - wide - flare * 0.6, len * 0.75});
                pts.push_back({560 - wide, 280});
                smooth_closed(cr, pts);
                return;
            }
            if (hem == 1) {
                pts.insert(pts.end(),
                           {{xr, len - 20}, {xr - 10, len}, {xl + 10, len}, {xl, len - 20}});
            } else if (hem == 2) {
                for (int i = 0; i <= 6; ++i)
                    pts.push_back({xr - (xr - xl) * i / 6, len + (i % 2 ? 30.0 : -10.0)});
            } else if (hem == 3) {
                pts.insert(pts.end(), {{xr, len - 120}, {560, len}, {xl, len - 120}});
            } else {
                pts.insert(pts.end(), {{xr + 10, len},
                                       {xr - 60, len - 20},
                                       {560 + 20, len * 0.7},
                                       {560 - 20, len * 0.7},
                                       {xl + 60, len - 20},
                                       {xl - 10, len}});
            }
            pts.push_back({560 - wide - flare * 0.6, len * 0.75});
            pts.push_back({560 - wide, 280});
            smooth_closed(cr, pts);
        },
        hair_style());
    strand_lines(L, 5, 560 - wide, 560 + wide, 320, len);
}

// Kinds of long hair down the back, dealt out by the entry's place in the list. The first five
// are drawn by `classic_back`; the others an outline or braids, curls and tails of their own.
const char* const BACK_KINDS[] = {"pointed ends", "blunt cut", "wavy",          "v-cut",
                                  "swallowtail",  "curly",     "mermaid waves", "single braid",
                                  "twin braids",  "ringlets",  "hime",          "layered",
                                  "fluffy",       "fishtail",  "drills",        "low ponytail"};
constexpr int BACK_K = static_cast<int>(std::size(BACK_KINDS));
// The default character's 48, at place 56, falls on the wavy hem it always had.
constexpr int BACK_START = 10;

void back_hair(const Piece& p, unsigned h, LayerSet& L, Tags& t) {
    const Dealt d = deal(p, BACK_START, BACK_K);
    const int kind = d.kind, pass = d.pass;
    if (as_always(p, 48, d, 2)) {  // the default character's hair
        classic_back(620.0 + h % 320, 180.0 + (h >> 6) % 50, 2, ((h >> 12) % 5) * 14.0 - 14,
                     static_cast<int>(4 + (h >> 15) % 3), L);
        t.insert(t.end(), {BACK_KINDS[2], "back", "long"});
        return;
    }
    static const double lens[] = {700, 860, 620, 940, 780, 660},
                        wides[] = {190, 212, 180, 226, 200, 186},
                        flares[] = {0, 28, -14, 14, 42, -7};
    const double len = lens[pass], wide = wides[pass], flare = flares[pass];
    // The list also offers the ponytail back 43 and 44 and the ponytail 59 under these numbers,
    // and the browser files an entry under its number: those three take the kind of the entry
    // they share it with (a tail in a cuff, a braided bun, flicked twin tails).
    const int n = p.number;
    const bool shared = n == 43 || n == 44 || n == 59;
    const char* kind_name = n == 43   ? "hair cuff"
                            : n == 44 ? "braided bun"
                            : n == 59 ? "flicked twin tails"
                                      : BACK_KINDS[kind];
    t.insert(t.end(), {kind_name, "back", len > 800 ? "long" : "medium"});
    if (!shared && kind < 5) return classic_back(len, wide, kind, flare, 4 + pass % 3, L);
    // A cap of hair over the back of the head, for the braids and tails to hang from.
    auto cap = [&](double bottom) {
        part(
            L,
            [=](cairo_t* cr) {
                smooth_closed(cr, {{560, 150},
                                   {560 + wide, 280},
                                   {560 + wide * 0.8, bottom - 30},
                                   {560, bottom},
                                   {560 - wide * 0.8, bottom - 30},
                                   {560 - wide, 280}});
            },
            hair_style());
    };
    // The outline of a mass down the back: the right side's points below the shoulder line.
    MirroredOutline mass;
    mass.crown = {{wide, 280}};
    double hem_mid = len;  // the middle of the hem
    switch (kind) {
        case 5: {  // curly: round curls down the sides and along the hem
            const int k = 5 + pass % 2;
            for (int i = 0; i < k; ++i) {
                const double y = 300 + (len - 340) * (i + 0.5) / k;
                mass.add(wide + 40 + flare * 0.4, y),
                    mass.add(wide + 8 + flare * 0.4, y + (len - 340) / (2.0 * k));
            }
            for (int i = 0; i < 3; ++i) mass.add(wide * (0.8 - i * 0.3), len + (i % 2 ? -24 : 20));
            hem_mid = len + 20;
            break;
        }
        case 6: {  // mermaid waves: deep waves flaring to the hem
            for (int i = 1; i <= 6; ++i)
                mass.add(wide + (i % 2 ? 50 : 0) + flare * i / 6, 280 + (len - 280) * i / 6.6);
            mass.add(wide + 40 + flare, len, true), mass.add(wide * 0.6, len - 40);
            mass.add(wide * 0.3, len + 10);
            hem_mid = len - 30;
            break;
        }
        case 10:  // hime: straight and long, cut square
            mass.add(wide + 2, 330), mass.add(wide + 6 + flare * 0.3, len - 30);
            mass.add(wide + 6 + flare * 0.3, len, true), mass.add(wide * 0.5, len, true);
            hem_mid = len;
            break;
        case 11: {  // layered: tiers stepping out, each ending in points
            const int tiers = 3 + pass % 2;
            for (int i = 0; i < tiers; ++i) {
                const double y = 300 + (len - 300) * (i + 1) / tiers;
                mass.add(wide + 8 + i * 14.0 + flare * 0.3, y - 60);
                mass.add(wide + 30 + i * 14.0, y, true);
                if (i + 1 < tiers) mass.add(wide - 10 + i * 14.0, y - 30, true);
            }
            mass.add(wide * 0.5, len - 50, true), mass.add(wide * 0.2, len, true);
            hem_mid = len - 40;
            break;
        }
        case 12:  // fluffy: a wide soft mass rounded at the hem
            mass.add(wide + 60 + flare * 0.5, 360), mass.add(wide + 80 + flare * 0.5, len * 0.7);
            mass.add(wide + 50, len - 40), mass.add(wide * 0.7, len - 6);
            mass.add(wide * 0.36, len + 14);
            hem_mid = len - 10;
            break;
        default:
            break;
    }
    if (shared) {
        cap(n == 44 ? 460 : 420);
        if (n == 43) {  // a long tail gathered in a metal cuff, swung over to a side
            const int s = pass % 2 ? 1 : -1;
            const Pt top{560, 400}, tip{560 + s * (wide * 0.7 + 30 + flare), len};
            hanging_lock(L, top, tip, 120, 1, s);
            const Pt d = tip - top, u = d * (1.0 / std::hypot(d.x, d.y)), nn{-u.y, u.x};
            const Pt c = lerp(top, tip, 0.4);
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {c - u * 45 - nn * 44, c - u * 45 + nn * 44, c + u * 45 + nn * 44,
                                 c + u * 45 - nn * 44});
                },
                trim("c4"));
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (double f : {-15.0, 15.0}) {
                        move_to(cr, c + u * f - nn * 44);
                        line_to(cr, c + u * f + nn * 44);
                    }
                },
                2.5);
        } else if (n == 44) {  // a bun low at the nape, ringed by a braid
            const Pt c{560, 480};
            bun(L, c, 96, 74);
            for (int i = 0; i < 11; ++i) {
                const double a = M_PI * (0.05 + 0.9 * i / 10);
                const Pt q{c.x + std::cos(a) * 104, c.y + std::sin(a) * 76};
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, q, 24, 15, a + 0.6); }, hair_style());
            }
        } else {  // twin tails down the back, flicked out at the ends
            for (int s : {-1, 1}) {
                const Pt root{560 + s * wide * 0.6, 340};
                hanging_lock(L, root + Pt{0, 10}, {root.x + s * 60, len}, 90, 2, s);
                tie(L, root, 22, 16, s * 0.4);
            }
        }
        return;
    }
    if (!mass.side.empty()) {
        part(L, mass.path(150, hem_mid), hair_style());
        strand_lines(L, kind == 10 ? 7 : 5, 560 - wide, 560 + wide, 320, len);
        return;
    }
    // One braid or tail swings out to a side, so it shows beside the body.
    const int s1 = pass % 2 ? 1 : -1;
    const Pt swing{560 + s1 * (wide * 0.7 + 30 + flare), len};
    switch (kind) {
        case 7:  // one thick braid swung over to a side
            cap(420);
            hanging_lock(L, {560 + s1 * 30.0, 360}, swing, 110 + pass * 6.0, 3, s1);
            break;
        case 8:  // a braid down each side
            cap(400);
            for (int s : {-1, 1})
                hanging_lock(L, {560 + s * wide * 0.6, 340}, {560 + s * (wide * 0.8 + flare), len},
                             84 + pass * 4.0, 3, s);
            break;
        case 9: {  // ringlets: a mass to the shoulder blades, then a row of spiral curls
            const double y = 300 + (len - 300) * 0.45;
            part(
                L,
                [=](cairo_t* cr) {
                    smooth_closed(cr, {{560, 150},
                                       {560 + wide, 280},
                                       {560 + wide + 6, y},
                                       {560, y + 30},
                                       {560 - wide - 6, y},
                                       {560 - wide, 280}});
                },
                hair_style());
            const int k = 4 + pass % 2;
            for (int i = 0; i < k; ++i) {
                const double x = 560 - wide * 0.8 + wide * 1.6 * i / (k - 1);
                hanging_lock(L, {x, y - 20}, {x + (x - 560) * 0.2, len - (i % 2) * 60.0},
                             wide * 1.5 / k, 4, x < 560 ? -1 : 1);
            }
            break;
        }
        case 13:  // fishtail: one fine braid swung over to a side
            cap(420);
            fishtail(L, {560 + s1 * 30.0, 360}, swing, 70 + pass * 4.0, 14 + pass);
            break;
        case 14:  // two large drill curls
            cap(430);
            for (int s : {-1, 1})
                hanging_lock(L, {560 + s * wide * 0.55, 330}, {560 + s * (wide * 0.7 + flare), len},
                             100 + pass * 6.0, 4, s);
            break;
        default: {  // a low ponytail tied at the nape
            cap(440);
            const Pt knot{560, 420};
            hanging_lock(L, knot + Pt{0, 10}, swing, 120 + pass * 8.0, pass / 2 % 2, s1);
            tie(L, knot, 30, 18);
            break;
        }
    }
}

// Kinds of side locks: the lock's shape (as hanging_lock draws it), and what is added to it.
struct SideKind {
    const char* name;
    int shape;
    int extra;  // 0 none, 1 a tie high up, 2 beads, 3 a second short lock, 4 wrapped bands,
                // 5 swept in to the chin, 6 short tufts, 7 a looped lock
};
const SideKind SIDE_KINDS[] = {
    {"tapered locks", 0, 0}, {"blunt locks", 1, 0},  {"flicked locks", 2, 0},
    {"braids", 3, 0},        {"drill curls", 4, 0},  {"tied locks", 0, 1},
    {"beaded locks", 1, 2},  {"double locks", 0, 3}, {"wavy locks", 5, 0},
    {"wrapped locks", 1, 4}, {"swept locks", 0, 5},  {"tufts", 2, 6},
    {"ringlets", 4, 3},      {"looped locks", 1, 7},
};

void side_hair(const Piece& p, bool back, LayerSet& L, Tags& t) {
    // Kinds dealt out by the entry's place in the list; each pass its own length and width.
    constexpr int KINDS = static_cast<int>(std::size(SIDE_KINDS));
    const int at = planned(p);
    const SideKind& kind = SIDE_KINDS[at % KINDS];
    const int pass = at / KINDS % 5;
    static const double lengths[] = {520, 640, 470, 700, 580}, widths[] = {56, 46, 66, 52, 60};
    const int shape = kind.shape;
    double len = lengths[pass];
    double w = widths[pass] * (kind.extra == 3 ? 0.8 : 1.0);
    if (kind.extra == 6) len = 330 + pass * 14.0, w += 14;
    if (kind.extra == 7) len = 420 + pass * 20.0;
    const double spread = (back ? 200 : 176) + pass * 4.0;
    for (int s : {-1, 1}) {
        const Pt top{560 + s * spread, 256};
        Pt tip{560 + s * (spread + 10 + (shape == 2 ? 8 : 0)), len};
        if (kind.extra == 5) tip.x = 560 + s * (spread - 70);  // swept in under the cheek
        if (kind.extra == 7) {  // the lock folds up into a loop, tied where it meets itself
            part(
                L,
                [=](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    ellipse(cr, {top.x + s * 6, (256 + len) / 2 + 20}, w * 0.9, (len - 256) * 0.45);
                    cairo_new_sub_path(cr);
                    ellipse(cr, {top.x + s * 6, (256 + len) / 2 + 30}, w * 0.35,
                            (len - 256) * 0.28);
                },
                [] {
                    PartStyle st = hair_style();
                    st.even_odd = true;
                    return st;
                }());
            tie(L, {top.x + s * 4, 300}, w * 0.45, 11);
            continue;
        }
        if (kind.extra == 3) {  // a short lock beside the long one
            hanging_lock(L, top + Pt{s * w * 0.9, 6}, {tip.x + s * w, 256 + (len - 256) * 0.55},
                         w * 0.8, shape, s);
        }
        hanging_lock(L, top, tip, w, shape, s);
        const Pt d = tip - top;
        if (kind.extra == 1) {  // a ribbon bow tied round the lock
            const Pt c = top + d * 0.3;
            part(L,
                 [=](cairo_t* cr) {
                     polygon(cr, {c, {c.x - 34, c.y - 22}, {c.x - 30, c.y + 20}});
                     polygon(cr, {c, {c.x + 34, c.y - 22}, {c.x + 30, c.y + 20}});
                     polygon(cr, {c, {c.x - 8, c.y + 44}, {c.x + 4, c.y + 40}});
                     ellipse(cr, c, 9, 9);
                 },
                 {.fill_layer = "c3", .fill = DETAIL, .shade_layer = "", .line_w = 2.5});
        }
        if (kind.extra == 2) {  // a string of beads hanging on from the tip
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    move_to(cr, tip - Pt{0, 20});
                    line_to(cr, tip + Pt{0, 70});
                },
                2.5);
            for (double dy : {12.0, 38.0, 64.0}) {
                const Pt c = tip + Pt{0, dy};
                part(L, [=](cairo_t* cr) { ellipse(cr, c, 11, 11); },
                     {.fill_layer = "c3", .fill = DETAIL, .shade_layer = "", .line_w = 2.5});
            }
        }
        if (kind.extra == 4) {
            for (double f : {0.3, 0.42, 0.54, 0.66}) {
                const Pt c = top + d * f;
                part(L, [=](cairo_t* cr) { ellipse(cr, c, w * 0.52, 6); },
                     {.fill_layer = "c3", .fill = DETAIL, .shade_layer = "", .line_w = 2.5});
            }
        }
    }
    static const char* names[] = {"tapered", "blunt", "flicked", "braided", "curled", "wavy"};
    t.insert(t.end(), {kind.name, "side", "locks", back ? "behind" : "front", names[shape]});
}

void ahoge(const Piece& p, unsigned h, LayerSet& L, Tags& t) {
    // Kinds dealt out by the entry's place in the list, each pass its own lean and height; the
    // default character's 10 (place 9, twin strands) keeps the lean and height it always had.
    constexpr int KINDS = 9, START = 2;
    const bool as_before = p.number == 10;
    const int at = planned(p) + START;
    const int kind = as_before ? 2 : at % KINDS;
    const int pass = at / KINDS % 4;
    static const double leans[] = {-26, 22, -10, 30}, heights[] = {1.0, 1.3, 1.15, 1.45};
    const double bend = as_before ? static_cast<double>(h % 61) - 30 : leans[pass];
    const double tall = as_before ? 1.0 + ((h >> 8) % 5) * 0.12 : heights[pass];
    auto strand = [=](cairo_t* cr, double dx, double lean) {
        const double b = bend + lean;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 548 + dx, 214);
        cairo_curve_to(cr, 540 + dx + b, 214 - 54 * tall, 600 + dx + b, 214 - 84 * tall,
                       580 + dx + b * 1.5, 214 - 118 * tall);
        cairo_curve_to(cr, 590 + dx + b, 214 - 74 * tall, 566 + dx + b * 0.5, 214 - 34 * tall,
                       572 + dx, 214);
        cairo_close_path(cr);
    };
    part(
        L,
        [=](cairo_t* cr) {
            if (kind == 0) {
                strand(cr, 0, 0);
            } else if (kind == 1) {
                // A strand curling back over itself.
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 548, 214);
                cairo_curve_to(cr, 530 + bend, 150, 640 + bend, 90 * tall, 620 + bend, 150);
                cairo_curve_to(cr, 604 + bend, 180, 576 + bend, 150, 596 + bend, 134);
                cairo_curve_to(cr, 600 + bend, 120, 560 + bend, 140, 572, 214);
                cairo_close_path(cr);
            } else if (kind == 2) {
                strand(cr, -14, -36);
                strand(cr, 12, 30);
            } else if (kind == 3) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 552, 214);
                cairo_curve_to(cr, 540, 160, 480 + bend, 120, 520 + bend, 100);
                cairo_curve_to(cr, 550 + bend, 86, 560 + bend, 110, 562 + bend * 0.5, 130);
                cairo_curve_to(cr, 566 + bend, 110, 580 + bend, 86, 610 + bend, 100);
                cairo_curve_to(cr, 640 + bend, 124, 590, 160, 570, 214);
                cairo_close_path(cr);
            } else if (kind == 4) {
                polygon(cr, {{548, 214},
                             {536 + bend * 0.3, 170},
                             {586 + bend * 0.6, 150},
                             {546 + bend * 0.9, 120},
                             {600 + bend, 70 * (2 - tall)},
                             {566 + bend * 0.9, 124},
                             {606 + bend * 0.6, 148},
                             {556 + bend * 0.3, 172},
                             {572, 214}});
            } else if (kind == 5) {  // three strands fanned out
                strand(cr, -22, -60);
                strand(cr, 0, 0);
                strand(cr, 20, 56);
            } else if (kind == 6) {  // a thin stalk with a round tuft at its tip
                const Pt tip{560 + bend * 1.4, 214 - 120 * tall};
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 552, 214);
                cairo_curve_to(cr, 548, 180, tip.x - 4, tip.y + 50, tip.x - 3, tip.y + 12);
                cairo_line_to(cr, tip.x + 3, tip.y + 12);
                cairo_curve_to(cr, tip.x + 4, tip.y + 50, 566, 180, 568, 214);
                cairo_close_path(cr);
                ellipse(cr, tip, 16, 16);
            } else if (kind == 7) {  // a strand looping round on itself, with a hole
                const Pt c{566 + bend * 0.8, 214 - 80 * tall};
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 548, 214);
                cairo_curve_to(cr, 540, 180, c.x - 40, c.y + 30, c.x - 34, c.y);
                cairo_curve_to(cr, c.x - 30, c.y - 44, c.x + 40, c.y - 44, c.x + 36, c.y);
                cairo_curve_to(cr, c.x + 32, c.y + 30, 580, 180, 572, 214);
                cairo_close_path(cr);
                cairo_new_sub_path(cr);
                ellipse(cr, c, 20, 18);
            } else {  // a short flick lying over to one side
                const double s = bend < 0 ? -1 : 1;
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 548, 214);
                cairo_curve_to(cr, 546, 170 - 20 * tall, 560 + s * 60, 150 - 20 * tall,
                               560 + s * 110, 176 - 20 * tall);
                cairo_curve_to(cr, 560 + s * 70, 170, 566, 186, 572, 214);
                cairo_close_path(cr);
            }
        },
        kind == 7 ? [] {
            PartStyle st = hair_style();
            st.even_odd = true;
            return st;
        }() : hair_style());
    static const char* names[] = {"single", "curl",    "twin", "heart", "zigzag",
                                  "triple", "antenna", "loop", "flick"};
    static const char* kinds[] = {"single strand", "curl strand",   "twin strands",
                                  "heart strand",  "zigzag strand", "triple strands",
                                  "antenna",       "loop strand",   "flick"};
    static_assert(std::size(names) == KINDS && std::size(kinds) == KINDS);
    t.insert(t.end(), {kinds[kind], "ahoge", "strand", names[kind]});
}

void ponytail(const Piece& p, unsigned h, LayerSet& L, Tags& t) {
    // Kinds dealt out by the entry's place in the list: how the tails are set (twin, one side,
    // high twin) changes from each entry to the next, and the shape of the tails every third;
    // each pass its own length and width.
    constexpr int MODES = 3, SHAPES = 6;
    const int at = planned(p);
    const int mode = at % MODES;
    const int shape = at / MODES % SHAPES;  // tapered, blunt, flicked, braided, drill, wavy
    const int pass = at / (MODES * SHAPES) % 4;
    static const double lengths[] = {640, 520, 780, 580}, widths[] = {74, 64, 86, 80};
    const double len = lengths[pass] + (mode == 2 ? 30 : 0), w = widths[pass];
    std::vector<int> sides =
        mode == 1 ? std::vector<int>{(h >> 12) % 2 ? 1 : -1} : std::vector<int>{-1, 1};
    for (int s : sides) {
        const Pt root{560.0 + s * (mode == 2 ? 170 : 214), mode == 2 ? 170.0 : 226.0};
        hanging_lock(L, root + Pt{s * 22.0, 10}, {root.x + s * (70 + w * 0.4), len}, w, shape, s);
        tie(L, root, 20, 15, s * 0.4);
    }
    static const char* kinds[MODES][SHAPES] = {
        {"twin tails", "blunt twin tails", "flicked twin tails", "twin braids", "drill twin tails",
         "wavy twin tails"},
        {"side ponytail", "blunt side tail", "flicked side tail", "side braid", "side drill",
         "wavy side tail"},
        {"high twin tails", "blunt high tails", "flicked high tails", "high braids", "high drills",
         "wavy high tails"}};
    static const char* modes[] = {"twin tails", "side tail", "high twin tails"};
    static const char* names[] = {"tapered", "blunt", "flicked", "braided", "curled", "wavy"};
    t.insert(t.end(), {kinds[mode][shape], "ponytail", modes[mode], names[shape],
                       len > 700 ? "long" : "short"});
}

// What holds the hair behind a ponytail's base, dealt out by the entry's place in the list; each
// pass its own size, length and set of the tail.
const char* const PONY_BACK_KINDS[] = {
    "bun",       "double buns", "ponytail",   "braid",          "bun with tail",
    "scrunchie", "ribbon bow",  "claw clip",  "bun cover",      "hair sticks",
    "hair cuff", "braided bun", "flower bun", "bubble ponytail"};

void ponytail_back(const Piece& p, LayerSet& L, Tags& t) {
    constexpr int K = static_cast<int>(std::size(PONY_BACK_KINDS));
    const int at = planned(p);
    const int kind = at % K, pass = at / K % 4;
    static const double lens[] = {560, 760, 460, 660}, rads[] = {62, 80, 54, 72},
                        aspects[] = {1.25, 0.95, 1.5, 1.1}, sways[] = {0, -46, 34, 18},
                        widths[] = {92, 110, 78, 100};
    const double len = lens[pass], r = rads[pass], asp = aspects[pass], sway = sways[pass],
                 w = widths[pass];
    const Pt base{560, 176}, tip{560 + sway, len};
    const int tail_shape = pass % 2 ? 2 : 0;  // tapered or flicked
    auto bun_here = [&](double y = 138) { bun(L, {560, y}, r * asp, r); };
    switch (kind) {
        case 0:
            bun_here();
            tie(L, {560, 138 + r * 0.85}, r * 0.7, 9);
            break;
        case 1:
            for (int s : {-1, 1}) {
                const Pt c{560 + s * (130.0 + pass * 14), 160.0 - pass * 8};
                bun(L, c, r * (0.75 + 0.25 * asp), r * 0.9);
                tie(L, {c.x - s * r * 0.6, c.y + r * 0.5}, 14, 14);
            }
            break;
        case 2:
            hanging_lock(L, {560, 170}, tip, w, tail_shape, 1);
            tie(L, base, 26, 16);
            break;
        case 3:
            hanging_lock(L, {560, 170}, tip, w * (0.8 + 0.1 * pass), 3, 1);
            tie(L, base, 26, 16);
            break;
        case 4:
            hanging_lock(L, {560, 170}, tip, w * 0.85, tail_shape, 1);
            bun_here();
            tie(L, {560, 138 + r * 0.85}, r * 0.7, 9);
            break;
        case 5:  // a ruffled cloth ring round the base
            hanging_lock(L, {560, 170}, tip, w, 1, 1);
            part(
                L,
                [=](cairo_t* cr) {
                    std::vector<Pt> pts;
                    const int n = 14 + pass * 2;
                    for (int i = 0; i < n; ++i) {
                        const double a = 2 * M_PI * i / n, k = i % 2 ? 1.0 : 0.8;
                        pts.push_back(base + Pt{std::cos(a) * (76 + pass * 8) * k,
                                                std::sin(a) * (44 + pass * 4) * k});
                    }
                    smooth_closed(cr, pts);
                },
                trim());
            break;
        case 6: {  // a ribbon bow tied over the base, its ends hanging
            hanging_lock(L, {560, 170}, tip, w, tail_shape, 1);
            const double bw = 120 + pass * 16, bh = 60 + pass * 8;
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {base, base + Pt{-44, 80 + bh}, base + Pt{-14, 90 + bh}});
                    polygon(cr, {base, base + Pt{46, 74 + bh}, base + Pt{16, 84 + bh}});
                },
                trim());
            part(
                L,
                [=](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    move_to(cr, base);
                    curve_to(cr, base + Pt{-bw * 0.5, -bh}, base + Pt{-bw, -bh * 0.6},
                             base + Pt{-bw, 0});
                    curve_to(cr, base + Pt{-bw, bh * 0.6}, base + Pt{-bw * 0.5, bh}, base);
                    cairo_close_path(cr);
                    cairo_new_sub_path(cr);
                    move_to(cr, base);
                    curve_to(cr, base + Pt{bw * 0.5, -bh}, base + Pt{bw, -bh * 0.6},
                             base + Pt{bw, 0});
                    curve_to(cr, base + Pt{bw, bh * 0.6}, base + Pt{bw * 0.5, bh}, base);
                    cairo_close_path(cr);
                },
                trim());
            part(
                L, [=](cairo_t* cr) { ellipse(cr, base, 20, 24); }, trim("c4"));
            break;
        }
        case 7: {  // the hair twisted up and held by a toothed claw
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, {560, 150}, r * 0.8, r * asp * 1.1, 0.3);
                },
                hair_style());
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    move_to(cr, {530, 150 - r});
                    curve_to(cr, {600, 130}, {520, 170}, {590, 150 + r});
                },
                2.5, LINE, 0.8);
            const double cw = 110 + pass * 16;
            part(
                L,
                [=](cairo_t* cr) {
                    rounded_rect(cr, 560 - cw / 2, 136, cw, 26, 12);
                    for (int i = 0; i < 5; ++i) {
                        const double x = 560 - cw / 2 + 10 + (cw - 20) * i / 4;
                        polygon(cr, {{x - 9, 150}, {x + 9, 150}, {x + 4, 196}, {x - 4, 196}});
                        polygon(cr, {{x - 9, 148}, {x + 9, 148}, {x + 3, 110}, {x - 3, 110}});
                    }
                },
                trim("c4"));
            break;
        }
        case 8: {  // a cloth cover over the bun, gathered and tied with strings
            bun_here();
            part(
                L,
                [=](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 560, 138, r * asp * 1.08, 0.05 * M_PI, 0.95 * M_PI);
                    cairo_arc(cr, 560, 138, r * 1.04, M_PI * 1.15, M_PI * 1.85);
                    cairo_close_path(cr);
                },
                trim());
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (int i = -2; i <= 2; ++i) {
                        move_to(cr, {560 + i * r * asp * 0.3, 138 - r * 0.7});
                        line_to(cr, {560 + i * r * asp * 0.36, 138 + r * 0.9});
                    }
                    move_to(cr, {548, 138 + r});
                    curve_to(cr, {520, 190 + r}, {540, 210 + r}, {524, 240 + r + pass * 20});
                    move_to(cr, {572, 138 + r});
                    curve_to(cr, {600, 190 + r}, {580, 210 + r}, {598, 230 + r + pass * 20});
                },
                3.5, LINE, 1.0);
            break;
        }
        case 9:  // a bun pinned by two crossed sticks with beads at their ends
            bun_here();
            for (int s : {-1, 1}) {
                const Pt a{560 - s * (r * asp + 50 + pass * 10), 138 - r - 10.0 - pass * 6},
                    b{560 + s * (r * asp * 0.8), 138 + r * 0.9};
                part(
                    L, [=](cairo_t* cr) { capsule(cr, a, b, 7, 7); }, trim());
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, a, 14, 14); }, trim("c4"));
            }
            break;
        case 10: {  // a metal cuff (or two) round the tail below the tie
            hanging_lock(L, {560, 170}, tip, w, tail_shape, 1);
            const int cuffs = 1 + pass % 2;
            for (int i = 0; i < cuffs; ++i) {
                const Pt c = lerp(base, tip, 0.08 + 0.2 * i);
                const double cw = w * 0.62, ch = 44 + pass * 8;
                part(
                    L, [=](cairo_t* cr) { rounded_rect(cr, c.x - cw / 2, c.y, cw, ch, 8); },
                    trim("c4"));
                stroke_on(
                    L, "lineart",
                    [=](cairo_t* cr) {
                        for (double f : {0.33, 0.66}) {
                            move_to(cr, {c.x - cw / 2, c.y + ch * f});
                            line_to(cr, {c.x + cw / 2, c.y + ch * f});
                        }
                    },
                    2.5);
            }
            break;
        }
        case 11: {  // a bun ringed by a braid
            bun_here(134);
            const int links = 9 + pass;
            for (int i = 0; i < links; ++i) {
                const double a = M_PI * (0.05 + 0.9 * i / (links - 1));
                const Pt c{560 + std::cos(a) * r * asp * 1.05, 138 + std::sin(a) * r * 0.95};
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, c, 20, 13, a + 0.6); }, hair_style());
            }
            break;
        }
        case 12: {  // a bun with a flower pinned to its side
            bun_here();
            const Pt c{560 + (pass % 2 ? -1 : 1) * r * asp * 0.8, 138 + r * 0.5};
            const double pr = 26 + pass * 6;
            const int petals = 5 + pass % 2;
            part(L,
                 [=](cairo_t* cr) {
                     for (int i = 0; i < petals; ++i) {
                         const double a = 2 * M_PI * i / petals;
                         cairo_new_sub_path(cr);
                         ellipse(cr, c + Pt{std::cos(a), std::sin(a)} * pr, pr * 0.7, pr * 0.45, a);
                     }
                 },
                 {.fill_layer = "c3",
                  .fill = DETAIL,
                  .shade_layer = "",
                  .line_w = 3,
                  .outer_line = true});
            part(
                L, [=](cairo_t* cr) { ellipse(cr, c, pr * 0.4, pr * 0.4); }, trim("c4"));
            break;
        }
        default: {  // a tail tied into bubbles down its length
            const int bubbles = 3 + pass % 2;
            const double top = 180, step = (len - top) / bubbles;
            for (int i = 0; i < bubbles; ++i) {
                const double y = top + step * (i + 0.5), bw = w * (0.62 - 0.05 * i);
                const double x = 560 + sway * (i + 0.5) / bubbles;
                part(
                    L,
                    [=](cairo_t* cr) {
                        ellipse(cr, {x, y}, bw, step * 0.56);
                    },
                    hair_style());
            }
            for (int i = 0; i <= bubbles - 1; ++i) {
                const double x = 560 + sway * double(i) / bubbles;
                tie(L, {x, top + step * i}, 18 + (i == 0 ? 8 : 0), 10);
            }
            break;
        }
    }
    t.insert(t.end(), {PONY_BACK_KINDS[kind], "ponytail", "back"});
}

}  // namespace

void hair(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const std::string& k = p.kind;
    const unsigned h = vary(k, n, 7);
    t.push_back("hair");
    if (k == "Front Hair") return front_hair(p, h, L, t);
    if (k == "Rear Hair") return rear_hair(p, h, L, t);
    if (k == "Back Hair") return back_hair(p, h, L, t);
    if (k == "Side Hair" || k == "Side Hair Back") return side_hair(p, k == "Side Hair Back", L, t);
    if (k == "Ahoge") return ahoge(p, h, L, t);
    if (k == "Ponytail") return ponytail(p, h, L, t);
    ponytail_back(p, L, t);
}

}  // namespace artgen::draw
