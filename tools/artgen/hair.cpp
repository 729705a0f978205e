#include <cmath>
#include <iterator>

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

void front_hair(int n, unsigned h, LayerSet& L, Tags& t) {
    // Styles: 0 pointed locks, 1 blunt cut, 2 side swept, 3 centre parted, 4 spiky, 5 curly.
    const int style = n == 60 ? 0 : static_cast<int>(h % 6);
    const int count = 4 + (h >> 3) % 4;
    const double tip_y = 282 + (h >> 6) % 40;
    const double side_len = 30 + (h >> 11) % 110;
    const double volume = (h >> 16) % 22;  // how high the crown stands
    const int dir = (h >> 20) % 2 ? 1 : -1;
    const double sweep = style == 2 ? 36.0 * dir : static_cast<double>((h >> 21) % 31) - 15;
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
    // A shine band across the crown, and on some a clip or a parting line.
    stroke_on(
        L, "c3",
        [=](cairo_t* cr) {
            cairo_move_to(cr, 470, 206 - volume * 0.5);
            cairo_curve_to(cr, 520, 190 - volume * 0.5, 600, 190 - volume * 0.5, 650,
                           206 - volume * 0.5);
        },
        8, FILL, 0.8);
    const bool clip = (h >> 24) % 4 == 0;
    if (clip) {
        part(L,
             [=](cairo_t* cr) {
                 const double x = dir > 0 ? 650 : 470;
                 rounded_rect(cr, x - 30, 236, 60, 14, 6);
             },
             {.fill_layer = "c4", .fill = DETAIL, .shade_layer = "", .line_w = 3});
    }
    static const char* names[] = {"pointed", "blunt", "swept", "parted", "spiky", "curly"};
    t.insert(t.end(), {"front", "bangs", names[style], long_sides ? "long sides" : "short sides"});
    if (clip) t.push_back("clip");
}

void rear_hair(unsigned h, LayerSet& L, Tags& t) {
    const double drop = 470 + h % 200;  // how far the sides fall
    const double width = 190 + (h >> 5) % 34;
    const int ends = (h >> 10) % 4;  // 0 pointed, 1 blunt, 2 flipped out, 3 layered
    const double puff = (h >> 13) % 30;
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
    static const char* names[] = {"pointed", "blunt", "flipped", "layered"};
    t.insert(t.end(), {"rear", drop > 570 ? "long" : "short", "framing", names[ends]});
}

void back_hair(unsigned h, LayerSet& L, Tags& t) {
    const double len = 620 + h % 320;
    const double wide = 180 + (h >> 6) % 50;
    const int hem = (h >> 9) % 5;  // 0 pointed tips, 1 blunt, 2 wavy, 3 V cut, 4 two tails
    const double flare = ((h >> 12) % 5) * 14.0 - 14;  // wider or narrower at the ends
    part(
        L,
        [=](cairo_t* cr) {
            std::vector<Pt> pts = {
                {560, 150}, {560 + wide, 280}, {560 + wide + flare * 0.6, len * 0.75}};
            const double xr = 560 + wide * 0.9 + flare, xl = 560 - wide * 0.9 - flare;
            if (hem == 0) {
                const int tips = 4 + (h >> 15) % 3;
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
    static const char* names[] = {"pointed", "blunt", "wavy", "v cut", "two tails"};
    t.insert(t.end(), {"back", len > 800 ? "long" : "medium", names[hem]});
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

void ponytail_back(unsigned h, LayerSet& L, Tags& t) {
    const int kind = h % 5;  // bun, double buns, tail, braid, bun with a tail
    const double len = 480 + (h >> 4) % 320;
    const double r = 56 + 26 * vary01("bun", static_cast<int>(h % 100000), 9);
    if (kind == 0 || kind == 4) {
        if (kind == 4) hanging_lock(L, {560, 170}, {560, len}, 80, 0, 1);
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, {560, 138}, r * 1.2, r);
            },
            hair_style());
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 560, 140, r * 0.6, 0.9 * M_PI, 1.9 * M_PI);
            },
            2.5, LINE, 0.8);
        tie(L, {560, 138 + r * 0.85}, r * 0.7, 9);
        t.insert(t.end(), {"bun", "back", kind == 4 ? "tail" : "single"});
    } else if (kind == 1) {
        for (int s : {-1, 1}) {
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, {560 + s * 150.0, 160}, r, r * 0.9);
                },
                hair_style());
            tie(L, {560 + s * 120.0, 190}, 14, 14);
        }
        t.insert(t.end(), {"buns", "double", "back"});
    } else {
        hanging_lock(L, {560, 170}, {560 + (h >> 14) % 60 - 30.0, len}, 100, kind == 3 ? 3 : 0, 1);
        tie(L, {560, 176}, 26, 16);
        t.insert(t.end(), {"ponytail", "back", kind == 3 ? "braid" : "tail"});
    }
}

}  // namespace

void hair(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const std::string& k = p.kind;
    const unsigned h = vary(k, n, 7);
    t.push_back("hair");
    if (k == "Front Hair") return front_hair(n, h, L, t);
    if (k == "Rear Hair") return rear_hair(h, L, t);
    if (k == "Back Hair") return back_hair(h, L, t);
    if (k == "Side Hair" || k == "Side Hair Back") return side_hair(p, k == "Side Hair Back", L, t);
    if (k == "Ahoge") return ahoge(p, h, L, t);
    if (k == "Ponytail") return ponytail(p, h, L, t);
    ponytail_back(h, L, t);
}

}  // namespace artgen::draw
