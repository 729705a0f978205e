#include <cmath>
#include <stdexcept>

#include "tools/artgen/creature_kinds.hpp"
#include "tools/artgen/drawers.hpp"
#include "tools/artgen/trinket_kinds.hpp"
#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

using namespace body;

PartStyle plain(const std::string& fill) {
    PartStyle st;
    st.fill_layer = fill;
    return st;
}
PartStyle flat(const std::string& fill, double w) {
    return {.fill_layer = fill, .fill = FILL, .shade_layer = "", .line_w = w};
}

namespace {

// Skin marks are drawn where their mount node sits.
Pt skin_spot(const Piece& p) {
    static const Pt spots[] = {{650, 440}, {590, 650}, {655, 700}, {642, 600},
                               {600, 800}, {604, 950}, {658, 790}};
    Pt c = spots[(p.number - 1) % 7];
    if (p.side < 0) c.x = 1120 - c.x;
    return c;
}

// A raised hood worn up: it fits round the head, narrowing to the neck where it meets the cape,
// its lining showing round the face opening inside a rim. Drawn without the cape's own size and
// tilt so that it always fits the head.
void cape_hood(LayerSet& L, int n) {
    L.set_base(NECKLINE.x, NECKLINE.y, 1, 0);
    const bool pointed = vary("cape hood", n, 7) % 2;
    const double tip = 62 + 26 * vary01("cape hood tip", n, 8);
    const double loose = 6 + 16 * vary01("cape hood fit", n, 9);
    const double rim = 9 + 5 * vary01("cape hood rim", n, 10);
    const PathFn outer = [=](cairo_t* cr) {
        const std::vector<Pt> right = {{112, 116},
                                       {196 + loose * 0.4, 176},
                                       {238 + loose, 290},
                                       {244 + loose * 0.8, 390},
                                       {200 + loose * 0.3, 486},
                                       {110, 542}};
        std::vector<Pt> pts;
        for (const Pt& q : right) pts.push_back({560 + q.x, q.y});
        pts.push_back({560, 556});
        for (auto it = right.rbegin(); it != right.rend(); ++it)
            pts.push_back({560 - it->x, it->y});
        // A pointed crown keeps a corner at its tip: the point is given twice.
        if (pointed)
            pts.insert(pts.end(), 2, Pt{560, tip});
        else
            pts.push_back({560, 106});
        smooth_closed(cr, pts);
    };
    part(L, outer, plain());
    const PathFn opening = head_path(2, 14);
    part(L, opening, {.fill_layer = "c3", .fill = DETAIL, .shade_layer = "", .line_w = LINE_W});
    part(L,
         [=](cairo_t* cr) {
             head_path(2, 14 + rim)(cr);
             opening(cr);
         },
         {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = LINE_W, .even_odd = true});
    // The seam over the crown.
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_move_to(cr, 560, (pointed ? tip : 106) + 10);
            cairo_line_to(cr, 560, 158 - 14 - rim - 2);
        },
        3);
}

// The outline width that comes out as LINE_W on the canvas whatever the piece's own scale.
double canvas_line_w(LayerSet& L) {
    cairo_matrix_t m;
    cairo_get_matrix(L.layer("lineart"), &m);
    return LINE_W / std::hypot(m.xx, m.yx);
}

// The hem of a cape from its right edge to its left. A split cape's slit opens only over the
// lower part of the back, so the cloth still hangs as one piece from the shoulders.
void cape_hem(cairo_t* cr, int hem, double w, double len, bool split, double slit_top,
              double gape) {
    int teeth = hem == 0 ? 1 : hem == 1 ? 2 : hem == 2 ? 7 : 6;
    if (split && teeth % 2) ++teeth;
    const double hem_y = hem == 2 ? len - 10 : len;
    for (int i = 0; i < teeth; ++i) {
        double x0 = 560 + w - 2 * w * i / teeth, x1 = 560 + w - 2 * w * (i + 1) / teeth;
        if (split && i == teeth / 2 - 1) x1 = 560 + gape;
        if (split && i == teeth / 2) {
            x0 = 560 - gape;
            const double rise = hem_y - slit_top;
            cairo_curve_to(cr, 560 + gape * 0.5, hem_y - rise * 0.5, 562, slit_top + 16, 560,
                           slit_top);
            cairo_curve_to(cr, 558, slit_top + 16, 560 - gape * 0.5, hem_y - rise * 0.5, x0, hem_y);
        }
        const double xm = (x0 + x1) / 2;
        if (hem == 0) {
            cairo_curve_to(cr, x0 - 20, len + 14, x1 + 20, len + 14, x1, len);
        } else if (hem == 1) {
            cairo_line_to(cr, xm, len + 70);
            cairo_line_to(cr, x1, len);
        } else if (hem == 2) {
            cairo_line_to(cr, xm, len + 30 + (i % 3) * 18);
            cairo_line_to(cr, x1, len - 10);
        } else {
            cairo_curve_to(cr, x0, len + 36, x1, len + 36, x1, len);
        }
    }
}

// Folds falling from the shoulders to the hem on each side: a shaded band beside a soft line.
void cape_folds(LayerSet& L, const PathFn& shape, int folds, double w, double len, double lw) {
    for (int s : {-1, 1}) {
        for (int i = 0; i < folds; ++i) {
            const double q = 0.5 + 0.4 * i / folds;
            const Pt top{560 + s * q * w * 0.5, 640.0 + 30 * i}, bot{560 + s * q * w, len - 24};
            const Pt mid = lerp(top, bot, 0.5) + Pt{s * 10.0, 0};
            fill_within(
                L, "c2", shape,
                [=](cairo_t* cr) {
                    polygon(cr, {top, mid, bot, {bot.x, len + 80}, {bot.x - s * 11, len + 80}});
                },
                SHADE);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    smooth_open(cr, {top, mid, bot});
                },
                lw * 0.55, LINE, 0.8);
        }
    }
}

// A cape hanging from the shoulders behind the body, flaring to its hem.
void cape(int n, int plan, LayerSet& L, Tags& t) {
    const unsigned h = vary("cape", n, 4);
    // Cuts and hems dealt out in the list's order, every cut with every hem.
    const int style = plan % 5;    // 0 long, 1 capelet, 2 high collar, 3 hooded, 4 split
    const int hem = plan / 5 % 4;  // 0 straight, 1 pointed, 2 tattered, 3 scalloped
    const bool split = style == 4;
    const double len =
        style == 1 ? 700 + 60 * vary01("cape len", n, 5) : 860 + 160 * vary01("cape len", n, 5);
    // Split and hooded capes flare wider, so that they hang round the body and not like a scarf.
    const double w = 120 + 60 * vary01("cape width", n, 6) + (split ? 60 : style == 3 ? 45 : 0);
    const double slit_top = len - (0.26 + 0.1 * vary01("cape slit", n, 7)) * (len - 540);
    const double gape = 14 + 12 * vary01("cape gape", n, 8);
    const double lw = canvas_line_w(L);
    const PathFn shape = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 470, 540);
        cairo_curve_to(cr, 520, 505, 600, 505, 650, 540);
        cairo_curve_to(cr, 560 + w * 0.8, 640, 560 + w, len - 100, 560 + w, len);
        cape_hem(cr, hem, w, len, split, slit_top, gape);
        cairo_curve_to(cr, 560 - w, len - 100, 560 - w * 0.8, 640, 470, 540);
        cairo_close_path(cr);
    };
    part(L, shape, {.line_w = lw});
    // Lining showing down both edges, and turned back along a slit.
    fill_within(L, "c3", shape, [=](cairo_t* cr) {
        for (int s : {-1, 1}) {
            polygon(cr, {{560 + s * (w * 0.86), 620},
                         {560 + s * (w + 30), 620},
                         {560 + s * (w + 30), len + 80},
                         {560 + s * (w * 0.86), len + 80}});
        }
        if (split)
            polygon(cr, {{560 + gape + 12, len + 40},
                         {566, slit_top},
                         {554, slit_top},
                         {560 - gape - 12, len + 40}});
    });
    if (style != 1) cape_folds(L, shape, 1 + (h >> 7) % 2, w, len, lw);
    if (style == 2) {
        part(L,
             [](cairo_t* cr) {
                 smooth_closed(cr, {{470, 540}, {440, 440}, {560, 470}, {680, 440}, {650, 540}});
             },
             {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = lw});
    }
    if (style == 3) cape_hood(L, n);
    part(
        L,
        [](cairo_t* cr) {
            ellipse(cr, {560, 530}, 14, 14);
        },
        flat("c4", 3));
    static const char* styles[] = {"cloak", "capelet", "high collar cape", "hooded cape",
                                   "split cape"};
    static const char* hems[] = {"", "pointed ", "tattered ", "scalloped "};
    t.insert(t.end(),
             {"cape", std::string(hems[hem]) + styles[style], len > 960 ? "long" : "short"});
}

void body_piece(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const std::string& k = p.kind;
    if (k == "Torso Accessory") {
        torso_accessory(p, L, t);
    } else if (k == "Cape") {
        cape(n, planned(p), L, t);
    } else if (k.rfind("Wing", 0) == 0) {
        wings(p, L, t);
    } else if (k == "Tail") {
        tail(p, L, t);
    } else if (k == "Body Mod") {
        body_mod(p, L, t);
    } else if (k == "Skin Accessory") {
        skin_accessory(p, skin_spot(p), L, t);
    }
}

// A band around a limb at c (toward `down`), half-width r, in one of several kinds: 0 plain,
// 1 beaded, 2 studded, 3 with a charm, 4 ribbon with a bow, 5 double.
void limb_band(LayerSet& L, Pt c, Pt down, double r, int kind, int side, double k1) {
    const LimbFrame f(c, down);
    const double h = r * (0.3 + 0.45 * k1), sag = r * 0.16;
    if (kind == 1) {
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                const Pt a = band_mid(f, r, h, sag, -r), m = band_mid(f, r, h, sag, 0),
                         b = band_mid(f, r, h, sag, r);
                smooth_open(cr, {a, m, b});
            },
            2);
        part(
            L,
            [=](cairo_t* cr) {
                const int beads = 5 + static_cast<int>(k1 * 5.99);
                for (int i = 0; i < beads; ++i) {
                    const double u = r * (-0.9 + 1.8 * i / (beads - 1));
                    const double turn = 1 - 0.35 * (u / r) * (u / r);  // narrower as it turns away
                    ellipse(cr, band_mid(f, r, h, sag, u), r * 0.2 * turn, r * 0.22);
                }
            },
            flat("c1", 2.5));
        return;
    }
    if (kind == 5) {
        part(L, wrap_band(f, r, h * 0.55, sag), plain());
        part(L, wrap_band(LimbFrame(f.at(0, h * 0.95), f.at(0, h * 0.95) + f.d), r, h * 0.55, sag),
             plain());
        return;
    }
    part(L, wrap_band(f, r, h, sag), plain());
    if (kind == 2) {
        part(
            L,
            [=](cairo_t* cr) {
                for (int i = -2; i <= 2; ++i) {
                    const double u = i * r * 0.42, turn = 1 - 0.4 * (u / r) * (u / r);
                    ellipse(cr, band_mid(f, r, h, sag, u), h * 0.28 * turn, h * 0.28);
                }
            },
            flat("c2", 2));
    } else if (kind == 3) {
        const double u = side * r * 0.25, size = r * (0.32 + 0.12 * k1);
        const Pt top = band_mid(f, r, h, sag, u) + f.d * (h / 2);
        const Pt charm = top + f.d * (size * 0.9 + 4);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_move_to(cr, top.x, top.y);
                cairo_line_to(cr, charm.x, charm.y - size * 0.3);
            },
            2);
        part(
            L, [=](cairo_t* cr) { heart(cr, charm, size); }, flat("c2", 2.5));
    } else if (kind == 4) {
        // The bow sits on the front of the band and stays within its width.
        const Pt m = band_mid(f, r, h, sag, 0);
        const double w = r * (0.35 + 0.3 * k1), tall = h * 0.75;
        for (int s : {-1, 1})
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr,
                            {m, m + f.n * (s * w) - f.d * tall, m + f.n * (s * w) + f.d * tall});
                },
                flat("c2", 2.5));
        part(
            L, [=](cairo_t* cr) { ellipse(cr, m, h * 0.3, h * 0.34); }, flat("c2", 2.5));
    }
}

// A tapering limb from joint a toward joint b, half-width ra at a and rb at b. Its frames' n
// points to the viewer's left, so the outer side of a limb of side s lies at u = -s * r.
struct Limb {
    Pt a, b;
    double ra, rb;
    Pt axis(double t) const { return lerp(a, b, t); }
    double r(double t) const { return ra + (rb - ra) * t; }
    LimbFrame frame(double t) const { return LimbFrame(axis(t), axis(t) + (b - a)); }
    double length() const { return std::hypot(b.x - a.x, b.y - a.y); }
};

Limb forearm_limb(int s) {
    return {elbow(s), wrist(s), 20, 16};
}
Limb upper_arm_limb(int s) {
    return {shoulder(s), elbow(s), 25, 20};
}
Limb thigh_limb(int s) {
    return {hip(s), knee(s), 36, 27};
}
Limb shin_limb(int s) {
    return {knee(s), ankle(s), 27, 19};
}

// A point at u across the limb on the ring at t, bowed as the ring's edges are.
Pt on_ring(const Limb& l, double t, double u, double grow = 0) {
    const double r = l.r(t) + grow;
    return l.frame(t).at(u, r * 0.16 * (1 - (u / r) * (u / r)));
}

// The limb wrapped from t0 to t1 in cloth `grow` wider than it; `bulge` puffs the sides out.
PathFn limb_cover(const Limb& l, double t0, double t1, double grow, double bulge = 0) {
    return [=](cairo_t* cr) {
        const LimbFrame f0 = l.frame(t0), f1 = l.frame(t1);
        const double r0 = l.r(t0) + grow, r1 = l.r(t1) + grow;
        const double bow0 = r0 * 0.16 * 4 / 3, bow1 = r1 * 0.16 * 4 / 3;
        auto side = [&](Pt from, Pt to, double out) {
            curve_to(cr, lerp(from, to, 0.33) + f0.n * out, lerp(from, to, 0.67) + f0.n * out, to);
        };
        cairo_new_sub_path(cr);
        move_to(cr, f0.at(-r0, 0));
        curve_to(cr, f0.at(-r0 / 2, bow0), f0.at(r0 / 2, bow0), f0.at(r0, 0));
        side(f0.at(r0, 0), f1.at(r1, 0), bulge);
        curve_to(cr, f1.at(r1 / 2, bow1), f1.at(-r1 / 2, bow1), f1.at(-r1, 0));
        side(f1.at(-r1, 0), f0.at(-r0, 0), -bulge);
        cairo_close_path(cr);
    };
}

// A band round the limb at t, h tall.
PathFn limb_ring(const Limb& l, double t, double h, double grow = 3) {
    const double r = l.r(t) + grow;
    return wrap_band(l.frame(t), r, h, r * 0.16);
}

// A bandage wound round the limb from t0 to t1: the edges of its turns run aslant across it,
// and the loose end hangs from the last.
void bandage(LayerSet& L, const Limb& l, double t0, double t1, int turns, double k1) {
    const PathFn cover = limb_cover(l, t0, t1, 3);
    part(L, cover, plain());
    const double step = (t1 - t0) / turns, slant = 0.3 + 0.1 * k1;
    stroke_within(
        L, "lineart", cover,
        [=](cairo_t* cr) {
            for (int i = 1; i < turns; ++i) {
                const double t = t0 + step * i, r = l.r(t) + 6;
                const LimbFrame f = l.frame(t);
                cairo_new_sub_path(cr);
                move_to(cr, f.at(-r, r * slant));
                curve_to(cr, f.at(-r / 3, r * (slant / 3 + 0.2)),
                         f.at(r / 3, r * (-slant / 3 + 0.2)), f.at(r, -r * slant));
            }
        },
        2.4);
    const LimbFrame f = l.frame(t1);
    const Pt root = f.at(l.r(t1) * 0.4, 0);
    const Pt end = root + f.d * (20 + 12 * k1) + f.n * 5.0;
    part(
        L,
        [=](cairo_t* cr) {
            polygon(cr, {root - f.n * 7.0, root + f.n * 7.0, end + f.n * 7.0, end - f.n * 1.0,
                         end - f.n * 7.0 - f.d * 5.0});
        },
        plain());
}

// Stripes round a cover, `count` of them evenly from t0 to t1.
void cover_stripes(LayerSet& L, const Limb& l, const PathFn& cover, double t0, double t1, int count,
                   double h) {
    fill_within(
        L, "c2", cover,
        [=](cairo_t* cr) {
            for (int i = 0; i < count; ++i) {
                const double t = t0 + (t1 - t0) * (i + 0.5) / count;
                limb_ring(l, t, h, 12)(cr);
            }
        },
        FILL);
    stroke_within(
        L, "lineart", cover,
        [=](cairo_t* cr) {
            for (int i = 0; i < count; ++i) {
                const double t = t0 + (t1 - t0) * (i + 0.5) / count;
                for (double v : {0.0, h}) {
                    const LimbFrame f = l.frame(t);
                    const double r = l.r(t) + 12;
                    cairo_new_sub_path(cr);
                    move_to(cr, f.at(-r, v));
                    curve_to(cr, f.at(-r / 2, v + r * 0.2), f.at(r / 2, v + r * 0.2), f.at(r, v));
                }
            }
        },
        1.8, LINE, 0.7);
}

// A bow with two loops across the limb's frame at m and, on some, tails hanging down.
void tied_bow(LayerSet& L, const LimbFrame& f, Pt m, double size, double tails) {
    if (tails > 0)
        for (int q : {-1, 1})
            part(
                L,
                [=](cairo_t* cr) {
                    const Pt end = m + f.d * tails + f.n * (q * size * 0.5);
                    polygon(cr, {m, end + f.n * (q * size * 0.25),
                                 end - f.n * (q * size * 0.2) - f.d * (size * 0.3)});
                },
                plain("c2"));
    for (int q : {-1, 1})
        part(
            L,
            [=](cairo_t* cr) {
                smooth_closed(cr, {m, m + f.n * (q * size) - f.d * (size * 0.7),
                                   m + f.n * (q * size * 1.1) + f.d * (size * 0.5)});
            },
            plain("c2"));
    part(
        L, [=](cairo_t* cr) { ellipse(cr, m, size * 0.28, size * 0.32); }, flat("c2", 2.5));
}

// A laced bracer over the forearm, trimmed at both ends, the lacing criss-crossing its front.
void bracer(LayerSet& L, const Limb& l, double k1, int eyelets) {
    const double t0 = 0.28 + 0.14 * k1, t1 = 0.94;
    part(L, limb_cover(l, t0, t1, 4), plain());
    for (double t : {t0, t1 - 0.07}) part(L, limb_ring(l, t, 7, 5), flat("c2", 2.5));
    std::vector<Pt> left, right;
    for (int i = 0; i < eyelets; ++i) {
        const double t = t0 + 0.1 + (t1 - t0 - 0.2) * i / (eyelets - 1);
        left.push_back(on_ring(l, t, -8, 4));
        right.push_back(on_ring(l, t, 8, 4));
    }
    const PathFn lacing = [=](cairo_t* cr) {
        for (size_t i = 0; i + 1 < left.size(); ++i) {
            move_to(cr, left[i]);
            line_to(cr, right[i + 1]);
            move_to(cr, right[i]);
            line_to(cr, left[i + 1]);
        }
    };
    stroke_on(L, "lineart", lacing, 5.5);
    stroke_on(L, "c3", lacing, 2.6, FILL);
    fill_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (size_t i = 0; i < left.size(); ++i) {
                ellipse(cr, left[i], 3.2, 3.2);
                ellipse(cr, right[i], 3.2, 3.2);
            }
        },
        LINE);
}

// A coil of thin turns round the limb, knobbed at both ends.
void spiral_armlet(LayerSet& L, const Limb& l, double k1, int turns) {
    const double t0 = 0.32 + 0.12 * k1, step = 0.11;
    Pt first, last;
    for (int i = 0; i < turns; ++i) {
        const double t = t0 + step * i, r = l.r(t) + 3;
        const LimbFrame f = l.frame(t);
        const LimbFrame aslant(f.c, f.c + f.d + f.n * 0.28);
        part(L, wrap_band(aslant, r, 7, r * 0.16), flat("c1", 2.5));
        if (i == 0) first = aslant.at(-r - 1, 3.5);
        last = aslant.at(r + 1, 3.5);
    }
    part(
        L,
        [=](cairo_t* cr) {
            ellipse(cr, first, 6, 6);
            ellipse(cr, last, 6, 6);
        },
        flat("c2", 2.5));
}

// A wide cuff at the wrist with spikes standing out of its sides and studs on its front.
void spiked_cuff(LayerSet& L, const Limb& l, double k1) {
    const double t = 0.72 + 0.08 * k1, h = 20 + 6 * k1, r = l.r(t) + 4;
    const LimbFrame f = l.frame(t);
    for (int q : {-1, 1})
        for (double v : {h * 0.25, h * 0.75})
            part(L,
                 [=](cairo_t* cr) {
                     const Pt base = f.at(q * (r - 2), v + r * 0.05);
                     polygon(cr, {base - f.d * 5.0, base + f.n * (q * (14 + 4 * k1)),
                                  base + f.d * 5.0});
                 },
                 {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 2.5});
    part(L, limb_ring(l, t, h, 4), plain());
    part(
        L,
        [=](cairo_t* cr) {
            for (int i = -1; i <= 1; ++i) {
                const Pt q = on_ring(l, t, i * r * 0.5, 4) + f.d * (h / 2);
                polygon(cr, {q - f.n * 5.5 + f.d * 4.0, q - f.d * 6.0, q + f.n * 5.5 + f.d * 4.0});
            }
        },
        flat("c2", 2.2));
}

// A ribbon tied round the upper arm, the bow on its outer side.
void upper_arm_ribbon(LayerSet& L, const Limb& l, double k1, int s) {
    const double t = 0.5 + 0.2 * k1;
    part(L, limb_ring(l, t, 9, 3), plain("c2"));
    const Pt m = on_ring(l, t, -s * (l.r(t) * 0.55), 3) + l.frame(t).d * 4.5;
    tied_bow(L, l.frame(t), m, 15, 30 + 14 * k1);
}

// A knitted warmer from t0 down to t1, ribbed at the top, striped on some; slouchy ones puff
// out and fold.
void warmer(LayerSet& L, const Limb& limb, double t0, double t1, double k1, int stripes,
            bool slouch) {
    // A slouchy one pools wider toward its lower end.
    const Limb l = slouch ? Limb{limb.a, limb.b, limb.ra, limb.rb + 6} : limb;
    const double bulge = slouch ? 4 + 3 * k1 : 1.5, grow = slouch ? 5 : 4;
    const PathFn cover = limb_cover(l, t0, t1, grow, bulge);
    part(L, cover, plain());
    if (stripes > 0) cover_stripes(L, l, cover, t0 + 0.12, t1, stripes, 9);
    if (slouch)
        stroke_within(
            L, "lineart", cover,
            [=](cairo_t* cr) {
                for (int i = 1; i <= 3; ++i) {
                    const double t = t0 + (t1 - t0) * (0.25 + 0.22 * i);
                    const LimbFrame f = l.frame(t);
                    const double r = l.r(t) + grow + bulge;
                    const double w = i % 2 ? 1 : -1;
                    cairo_new_sub_path(cr);
                    move_to(cr, f.at(-r, 0));
                    curve_to(cr, f.at(-r * 0.3, r * 0.3 + w * 4), f.at(r * 0.3, r * 0.1 - w * 4),
                             f.at(r * 0.7, r * 0.2));
                }
            },
            2.6);
    const PathFn rib = limb_ring(l, t0, 12, grow + 1);
    part(L, rib, plain("c2"));
    stroke_within(
        L, "lineart", rib,
        [=](cairo_t* cr) {
            const double r = l.r(t0) + grow;
            for (int i = -3; i <= 3; ++i) {
                const Pt a = on_ring(l, t0, i * r / 4, grow);
                move_to(cr, a);
                line_to(cr, a + l.frame(t0).d * 14.0);
            }
        },
        1.5, LINE, 0.7);
}

// A holster on the outer side of the thigh, hung from two straps, its flap snapped shut.
void holster(LayerSet& L, const Limb& l, double t, double k1, int s) {
    const LimbFrame f = l.frame(t);
    const double r = l.r(t);
    const Pt top = f.at(-s * r * 0.75, 2), bottom = top + f.d * (48 + 12 * k1);
    auto side = [&](double q, double v) { return f.n * (-s * q) + f.d * v; };
    const PathFn body = [=](cairo_t* cr) {
        smooth_closed(cr, {top + side(-16, 0), top + side(16, 0), bottom + side(12, -6),
                           bottom + side(2, 4), bottom + side(-10, -4)});
    };
    part(L, limb_ring(l, t + 0.05, 10, 3), plain("c2"));
    part(L, body, plain());
    part(L, limb_ring(l, t + 0.17, 9, 3), plain("c2"));
    part(
        L,
        [=](cairo_t* cr) {
            smooth_closed(cr, {top + side(-17, -4), top + side(17, -4), top + side(14, 18),
                               top + side(0, 24), top + side(-14, 18)});
        },
        plain("c2"));
    part(
        L, [=](cairo_t* cr) { ellipse(cr, top + side(0, 14), 4, 4); }, flat("c3", 2));
}

// A frilled band: a gathered frill scalloped along its lower edge, a narrow band and a bow over
// its top.
void ruffled_garter(LayerSet& L, const Limb& l, double t, double k1, int scallops) {
    const LimbFrame f = l.frame(t);
    const double r = l.r(t) + 5, h = 22 + 6 * k1;
    auto edge = [=](double u, double v) { return on_ring(l, t, u, 5) + f.d * v; };
    const PathFn frill = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, edge(-r, 0));
        for (int i = 1; i <= 8; ++i) line_to(cr, edge(-r + 2 * r * i / 8, 0));
        for (int i = scallops; i > 0; --i) {
            const double u0 = -r + 2 * r * i / scallops, u1 = -r + 2 * r * (i - 1) / scallops;
            const Pt a = edge(u0, h), b = edge(u1, h);
            curve_to(cr, a + f.d * 8.0, b + f.d * 8.0, b);
        }
        cairo_close_path(cr);
    };
    part(L, frill, plain("c2"));
    stroke_within(
        L, "lineart", frill,
        [=](cairo_t* cr) {
            for (int i = 1; i < scallops; ++i) {
                const double u = -r + 2 * r * i / scallops;
                move_to(cr, edge(u * 0.8, 4));
                line_to(cr, edge(u, h));
            }
        },
        1.8, LINE, 0.8);
    const LimbFrame band(f.at(0, -2), f.at(0, -2) + f.d);
    part(L, wrap_band(band, r + 1, 11, (r + 1) * 0.16), plain());
    tied_bow(L, f, edge(0, 3.5), 11, 0);
}

// A strap round the thigh, buckled in front, a pouch hanging from it on the outer side.
void strap_with_pouch(LayerSet& L, const Limb& l, double t, double k1, int s) {
    const LimbFrame f = l.frame(t);
    const double r = l.r(t), w = 30 + 8 * k1;
    const Pt top = f.at(-s * r * 0.7, 8);
    auto at = [&](double q, double v) { return top + f.n * (-s * q) + f.d * v; };
    part(L, limb_ring(l, t, 13, 3), plain("c2"));
    part(
        L,
        [=](cairo_t* cr) {
            smooth_closed(cr, {at(-w / 2, 0), at(w / 2, 0), at(w / 2 + 1, 34), at(0, 38),
                               at(-w / 2 - 1, 34)});
        },
        plain());
    part(
        L,
        [=](cairo_t* cr) {
            smooth_closed(cr, {at(-w / 2 - 1, -2), at(w / 2 + 1, -2), at(w / 2, 12), at(0, 17),
                               at(-w / 2, 12)});
        },
        plain("c2"));
    const Pt b = on_ring(l, t, s * r * 0.15, 3) + f.d * 6.5;
    part(L,
         [=](cairo_t* cr) {
             polygon(cr, {b - f.n * 9.0 - f.d * 9.0, b + f.n * 9.0 - f.d * 9.0,
                          b + f.n * 9.0 + f.d * 9.0, b - f.n * 9.0 + f.d * 9.0});
             polygon(cr, {b - f.n * 4.0 - f.d * 4.5, b - f.n * 4.0 + f.d * 4.5,
                          b + f.n * 4.0 + f.d * 4.5, b + f.n * 4.0 - f.d * 4.5});
         },
         {.fill_layer = "c3", .fill = DETAIL, .shade_layer = "", .line_w = 2.5, .even_odd = true});
}

// A knife in a sheath on the outer side of the thigh, the hilt standing above the strap.
void knife_sheath(LayerSet& L, const Limb& l, double t, double k1, int s) {
    const LimbFrame f = l.frame(t);
    const double r = l.r(t), len = 58 + 16 * k1;
    const Pt top = f.at(-s * r * 0.72, 0);
    auto at = [&](double q, double v) { return top + f.n * (-s * q) + f.d * v; };
    part(
        L, [=](cairo_t* cr) { capsule(cr, at(0, -30), at(0, -8), 5, 5); }, flat("c3", 2.5));
    part(
        L, [=](cairo_t* cr) { capsule(cr, at(-11, -7), at(11, -7), 4, 4); }, flat("c3", 2.5));
    part(
        L,
        [=](cairo_t* cr) {
            polygon(cr, {at(-9, -3), at(9, -3), at(7, len * 0.8), at(0, len), at(-7, len * 0.8)});
        },
        plain("c2"));
    part(L, limb_ring(l, t, 10, 3), plain());
    part(L, limb_ring(l, t + 0.2, 9, 3), plain());
}

// A fine chain round the ankle with charms hanging from it.
void charm_anklet(LayerSet& L, const Limb& l, double t, double k1, int charms) {
    const double r = l.r(t) + 3;
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 0; i <= 12; ++i) {
                const double u = r * (-0.95 + 1.9 * i / 12);
                const double turn = 1 - 0.5 * (u / r) * (u / r);
                ellipse(cr, on_ring(l, t, u, 3), 3.2 * turn, 2.4);
            }
        },
        2.2);
    const LimbFrame f = l.frame(t);
    for (int i = 0; i < charms; ++i) {
        const double u = r * 0.6 * (charms == 1 ? 0 : -1 + 2.0 * i / (charms - 1));
        const Pt hook = on_ring(l, t, u, 3), c = hook + f.d * (9 + 3 * k1);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                move_to(cr, hook);
                line_to(cr, c);
            },
            2);
        part(
            L,
            [=](cairo_t* cr) {
                switch (i % 3) {
                    case 0:
                        heart(cr, c + f.d * 5.0, 7);
                        break;
                    case 1:
                        star(cr, c + f.d * 6.0, 8, 3.5, 5);
                        break;
                    default:
                        ellipse(cr, c + f.d * 5.0, 5, 5);
                }
            },
            flat("c2", 2.2));
    }
}

// Small feathered wings standing out of an ankle band on the outer side.
void ankle_wings(LayerSet& L, const Limb& l, double t, double k1, int s) {
    const LimbFrame f = l.frame(t);
    const Pt root = on_ring(l, t, -s * (l.r(t) + 1), 3) + f.d * 6.0;
    const int feathers = 2 + static_cast<int>(k1 * 2.99);
    for (int i = feathers - 1; i >= 0; --i) {
        const double a = -0.45 - 0.42 * i * 3 / feathers, len = (46 - 8 * i) * (0.9 + 0.3 * k1);
        const Pt dir{s * std::cos(a), std::sin(a)};
        part(
            L,
            [=](cairo_t* cr) {
                const Pt tip = root + dir * len, side{-dir.y * 8, dir.x * 8};
                smooth_closed(cr, {root + side * 0.5, lerp(root, tip, 0.5) + side, tip,
                                   lerp(root, tip, 0.55) - side, root - side * 0.5});
            },
            plain());
    }
    part(L, limb_ring(l, t, 12, 3), plain("c2"));
}

// Spats over the top of the shoe, buttoned on the outer side.
void spats(LayerSet& L, const Limb& l, double k1, int s, int buttons) {
    const Pt an = l.b;
    const double top = 40 + 16 * k1;
    auto at = [&](double x, double y) { return Pt{an.x + s * x, an.y + y}; };
    part(
        L,
        [=](cairo_t* cr) {
            smooth_closed(cr, {at(-24, -top), at(24, -top), at(25, -4), at(44, 22), at(14, 30),
                               at(-14, 26), at(-26, -2)});
        },
        plain());
    part(
        L, [=](cairo_t* cr) { capsule(cr, at(-14, 24), at(30, 27), 4, 4); }, flat("c2", 2.5));
    part(
        L,
        [=](cairo_t* cr) {
            for (int i = 0; i < buttons; ++i) ellipse(cr, at(17, -top + 10 + i * 13), 3.6, 3.6);
        },
        flat("c3", 2));
}

// An ankle strap with a round bell hanging at its front.
void bell_strap(LayerSet& L, const Limb& l, double t, double k1) {
    const LimbFrame f = l.frame(t);
    part(L, limb_ring(l, t, 9, 3), plain());
    const double r = 8 + 3 * k1;
    const Pt top = on_ring(l, t, 0, 3) + f.d * 7.0, c = top + f.d * (r + 2);
    part(L, [=](cairo_t* cr) { ellipse(cr, c, r, r); },
         {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 2.5});
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            move_to(cr, c - f.n * (r * 0.8));
            line_to(cr, c + f.n * (r * 0.8));
            ellipse(cr, c + f.d * (r * 0.45), r * 0.18, r * 0.18);
        },
        2);
}

// Bands round a limb, in the kinds limb_band draws, by name.
const char* const BAND_KINDS[] = {"bangle", "beaded", "studded", "charm", "ribbon band", "double"};

// An entry's proportions by its turn within its kind, spread over the whole range so that two
// entries of one kind differ in build, not only in size.
double turn_spread(int v, double k1) {
    return std::min(1.0, (v + 0.4 * k1) / 4.4);
}

// An arm piece of a kind dealt out by the list; returns its name.
std::string arm_piece(LayerSet& L, int s, int kind, int v, double k1) {
    const Limb fore = forearm_limb(s);
    const double kv = turn_spread(v, k1);
    if (kind < 6) {
        limb_band(L, fore.axis(0.55 + 0.3 * k1), fore.b, 21, kind, s, kv);
        return kind == 0 ? "bangle" : std::string(BAND_KINDS[kind]) + " bracelet";
    }
    switch (kind) {
        case 6: {
            const LimbFrame f = fore.frame(0.8 + 0.08 * k1);
            const double bh = 7 + 3 * v;
            part(L, wrap_band(f, 21, bh, 3.4), plain());
            const Pt q = band_mid(f, 21, bh, 3.4, 0);
            const double r = 9 + 2.5 * v;
            part(
                L,
                [=](cairo_t* cr) {
                    if (v % 2)
                        rounded_rect(cr, q.x - r, q.y - r, 2 * r, 2 * r, 3);
                    else
                        ellipse(cr, q, r, r);
                },
                flat("c2", 3));
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, q.x, q.y);
                    cairo_line_to(cr, q.x, q.y - r * 0.6);
                    cairo_move_to(cr, q.x, q.y);
                    cairo_line_to(cr, q.x + r * 0.45, q.y);
                },
                2);
            return "watch";
        }
        case 7:
            bracer(L, fore, kv, 3 + v);
            return "bracer";
        case 8:
            warmer(L, fore, 0.04 + 0.5 * kv, 0.97, k1, v, false);
            return "arm warmer";
        case 9:
            bandage(L, fore, 0.2 + 0.5 * kv, 0.92, 3 + v, k1);
            return "arm bandage";
        case 10:
            spiral_armlet(L, upper_arm_limb(s), k1, 2 + v);
            return "armlet";
        case 11:
            spiked_cuff(L, fore, kv);
            return "spiked cuff";
        default:
            upper_arm_ribbon(L, upper_arm_limb(s), kv, s);
            return "arm ribbon";
    }
}
constexpr int ARM_KINDS = 13;

// A thigh piece of a kind dealt out by the list; returns its name.
std::string thigh_piece(LayerSet& L, int s, int kind, int v, double k1) {
    const Limb l = thigh_limb(s);
    const double t = 0.5 + 0.2 * k1;  // below the hem of most shirts
    const double kv = turn_spread(v, k1);
    if (kind < 6) {
        limb_band(L, l.axis(t), l.b, 34, kind, s, kv);
        return kind == 0 ? "garter" : std::string(BAND_KINDS[kind]) + " garter";
    }
    switch (kind) {
        case 6:
            holster(L, l, t, kv, s);
            return "holster";
        case 7:
            ruffled_garter(L, l, t, kv, 5 + 2 * v);
            return "ruffled garter";
        case 8:
            strap_with_pouch(L, l, t, kv, s);
            return "pouch strap";
        case 9:
            bandage(L, l, t - 0.05, t + 0.1 + 0.1 * v, 2 + v, k1);
            return "thigh bandage";
        case 10: {
            const LimbFrame f = l.frame(t);
            part(L, limb_ring(l, t, 8 + 3 * v, 3), plain());
            tied_bow(L, f, on_ring(l, t, 0, 3) + f.d * 6.0, 16 + 5 * v, 20 + 12 * v);
            return "thigh bow";
        }
        default:
            knife_sheath(L, l, t, kv, s);
            return "knife sheath";
    }
}
constexpr int THIGH_KINDS = 12;

// A piece at the ankle or over the shin, of a kind dealt out by the list; returns its name.
std::string foot_piece(LayerSet& L, int s, int kind, int v, double k1) {
    const Limb l = shin_limb(s);
    const double t = 0.75 + 0.15 * k1;
    const double kv = turn_spread(v, k1);
    if (kind < 6) {
        limb_band(L, l.axis(t), l.b, 22, kind, s, kv);
        return kind == 0 ? "anklet" : std::string(BAND_KINDS[kind]) + " anklet";
    }
    switch (kind) {
        case 6:
            charm_anklet(L, l, t, k1, 1 + v);
            return "charm chain";
        case 7:
            warmer(L, l, 0.15 + 0.15 * v, 1.0, k1, v == 2 ? 3 : v, true);
            return "leg warmer";
        case 8:
            ankle_wings(L, l, t, kv, s);
            return "ankle wings";
        case 9:
            spats(L, l, kv, s, 1 + v);
            return "spats";
        case 10:
            bandage(L, l, 0.35 + 0.12 * v, 0.95, 2 + v, k1);
            return "shin bandage";
        case 11:
            bell_strap(L, l, t, kv);
            return "bell strap";
        case 12:
            bracer(L, l, kv, 3 + v);
            return "greave";
        case 13:
            spiked_cuff(L, l, kv);
            return "spiked anklet";
        default:
            upper_arm_ribbon(L, l, kv, s);
            return "shin ribbon";
    }
}
constexpr int FOOT_KINDS = 15;

void limb_accessory(const Piece& p, LayerSet& L, Tags& t) {
    const std::string& k = p.kind;
    const int s = p.side;
    const int n = p.number;
    const double k1 = vary01("limb acc", n, 4);
    if (k.rfind("Arm Accessory", 0) == 0) {
        const int at = planned(p);
        t.insert(t.end(), {"arm", arm_piece(L, s, at % ARM_KINDS, at / ARM_KINDS, k1)});
    } else if (k.rfind("Shoulder Accessory", 0) == 0) {
        const int at = planned(p);
        t.insert(t.end(), {"shoulder", shoulder_piece(L, shoulder(s), s, at % SHOULDER_KIND_COUNT,
                                                      at / SHOULDER_KIND_COUNT, k1)});
    } else if (k.rfind("Hand Accessory", 0) == 0) {
        hand_accessory(p, L, t);
    } else if (k.rfind("Thigh Accessory", 0) == 0) {
        const int at = planned(p);
        t.insert(t.end(), {"thigh", thigh_piece(L, s, at % THIGH_KINDS, at / THIGH_KINDS, k1)});
    } else if (k == "Foot Accessory") {
        const int at = planned(p);
        t.insert(t.end(), {"foot", foot_piece(L, s, at % FOOT_KINDS, at / FOOT_KINDS, k1)});
    } else if (k.rfind("Ear Accessory", 0) == 0) {
        const int at = planned(p);
        t.insert(t.end(), {"earring", earring(L, s < 0 ? LOBE_R : LOBE_L, s, at % EARRING_KIND_COUNT,
                                              at / EARRING_KIND_COUNT, k1)});
    } else {
        // A list of a family nobody draws: stop rather than fill it with something else.
        throw std::runtime_error("no drawing for the family \"" + k + "\"");
    }
}

// Where effect sprites float: a loop round the figure's outline on the canvas (right half, top
// to bottom), far enough out that no sprite reaches the face, near enough in that the largest
// stays on the canvas.
const std::vector<Pt> ORBIT_RIGHT = {{560, 76},  {700, 100}, {806, 196}, {852, 330},  {826, 470},
                                     {752, 590}, {736, 760}, {716, 910}, {672, 1040}, {560, 1076}};

// A point at fraction t (0..1) of the way round the orbit.
Pt orbit_at(double t) {
    std::vector<Pt> loop = ORBIT_RIGHT;
    for (auto it = ORBIT_RIGHT.rbegin() + 1; it + 1 != ORBIT_RIGHT.rend(); ++it)
        loop.push_back({1120 - it->x, it->y});
    loop.push_back(loop.front());
    double total = 0;
    for (size_t i = 1; i < loop.size(); ++i)
        total += std::hypot(loop[i].x - loop[i - 1].x, loop[i].y - loop[i - 1].y);
    double go = (t - std::floor(t)) * total;
    for (size_t i = 1; i < loop.size(); ++i) {
        const double len = std::hypot(loop[i].x - loop[i - 1].x, loop[i].y - loop[i - 1].y);
        if (go <= len) return lerp(loop[i - 1], loop[i], go / len);
        go -= len;
    }
    return loop.back();
}

// Spots for an effect's sprites, spread round the orbit and pushed a little outward at the sides,
// in the piece's own drawing space: the piece is scaled and turned, its sprites are not moved.
std::vector<Pt> effect_spots(LayerSet& L, int n, double k1, int count) {
    cairo_t* cr = L.layer("c1");
    std::vector<Pt> spots;
    for (int i = 0; i < count; ++i) {
        const double jitter = vary01("fx spot", n * 31 + i, 6);
        Pt q = orbit_at(k1 + (i + 0.6 * (jitter - 0.5)) / count);
        q.x += (q.x > 560 ? 1 : q.x < 560 ? -1 : 0) * 24 * vary01("fx out", n * 31 + i, 8);
        cairo_device_to_user(cr, &q.x, &q.y);
        spots.push_back(q);
    }
    return spots;
}

// How large each effect sprite at these spots may be and still stay on the canvas: the widest
// sprite reaches 1.7 sizes from its spot.
std::vector<double> effect_room(LayerSet& L, const std::vector<Pt>& spots) {
    cairo_t* cr = L.layer("c1");
    const double scale = LINE_W / canvas_line_w(L);
    std::vector<double> room;
    for (Pt q : spots) {
        cairo_user_to_device(cr, &q.x, &q.y);
        const double edge = std::min({q.x, 1120 - q.x, q.y, 1180 - q.y}) - 6;
        room.push_back(edge / scale / 1.7);
    }
    return room;
}

// A soft elliptic glow about the figure on one layer: grey white whose alpha rises from the
// middle outward through the given (offset, alpha) stops.
void aura_glow(LayerSet& L, const std::string& layer, double rx, double ry,
               const std::vector<std::pair<double, double>>& stops) {
    cairo_t* cr = L.layer(layer);
    cairo_save(cr);
    cairo_translate(cr, 560, 600);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    for (const auto& [at, alpha] : stops)
        cairo_pattern_add_color_stop_rgba(glow, at, FILL, FILL, FILL, alpha);
    cairo_set_source(cr, glow);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void object_piece(const Piece& p, LayerSet& L, Tags& t) {
    const std::string& k = p.kind;
    const int n = p.number;
    if (k == "Chair") {
        chair(p, L, t);
    } else if (k == "Wheel") {
        wheel(p, L, t);
    } else if (k == "Aid") {
        aid(p, L, t);
    } else if (k == "Props") {
        props(p, L, t);
    } else if (k == "Effects") {
        // Dealt out by the entry's place: sparkles, aura, hearts, bubbles, notes, petals, snow,
        // lightning.
        const int kind = planned(p) % 8;
        const double k1 = vary01("fx a", n, 5);
        const int count = 6 + static_cast<int>(k1 * 6);
        const std::vector<Pt> spots = effect_spots(L, n, k1, count);
        auto spot = [&spots](int i) { return spots[i]; };
        // Large enough to read in a thumbnail; the orbit keeps them off the face, and the ones
        // near the canvas edge shrink to stay on it.
        const std::vector<double> room = effect_room(L, spots);
        auto size = [=](int i) {
            return std::min(40 + 16 * vary01("fx size", n * 31 + i, 7), room[i]);
        };
        static const char* names[] = {"sparkles", "aura",   "hearts", "bubbles",
                                      "music",    "petals", "snow",   "lightning"};
        if (kind == 1) {
            const double rx = 300 + 60 * k1, ry = 480 + 40 * k1;
            // A faint veil over the figure whatever the colour, and the colour carried by a glow
            // that gathers toward the rim.
            aura_glow(L, "c1", rx, ry, {{0, 0.03}, {0.6, 0.06}, {1, 0.14}});
            aura_glow(L, "c2", rx, ry, {{0.78, 0}, {0.95, 0.4}, {1, 0.5}});
            const int waves = 9 + static_cast<int>(k1 * 5);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    std::vector<Pt> rim;
                    for (int i = 0; i < waves * 2; ++i) {
                        const double a = i * M_PI / waves, g = i % 2 ? 0.93 : 0.99;
                        rim.push_back({560 + rx * g * std::cos(a), 600 + ry * g * std::sin(a)});
                    }
                    smooth_closed(cr, rim);
                },
                4, LINE, 0.4);
        } else {
            part(L,
                 [=](cairo_t* cr) {
                     for (int i = 0; i < count; ++i) {
                         const Pt q = spot(i);
                         const double r = size(i);
                         switch (kind) {
                             case 0:
                                 star(cr, q, r * 1.4, r * 0.4, 4);
                                 break;
                             case 2:
                                 heart(cr, q, r * 1.25);
                                 break;
                             case 3:
                                 ellipse(cr, q, r, r);
                                 break;
                             case 4:
                                 // Centred on the spot, so the stem reaches no further out
                                 // than the other marks.
                                 ellipse(cr, q + Pt{0, r * 0.8}, r * 0.7, r * 0.5, -0.4);
                                 cairo_rectangle(cr, q.x + r * 0.5, q.y - r * 1.4, 4, r * 2.2);
                                 break;
                             case 5:
                                 ellipse(cr, q, r * 1.15, r * 0.6, i * 0.7);
                                 break;
                             case 6:
                                 star(cr, q, r, r * 0.3, 6);
                                 break;
                             default:
                                 polygon(cr, {q + Pt{-r * 0.3, -r * 1.6}, q + Pt{r * 0.6, -r * 1.6},
                                              q + Pt{0, -r * 0.16}, q + Pt{r * 0.7, -r * 0.16},
                                              q + Pt{-r * 0.5, r * 1.6}, q + Pt{0, r * 0.24},
                                              q + Pt{-r * 0.7, r * 0.24}});
                         }
                     }
                 },
                 {.fill_layer = "c1",
                  .fill = FILL,
                  .shade_layer = kind == 2 || kind == 3 ? "c2" : "",
                  .shade = kind == 2 ? DETAIL : SHADE,
                  .line_w = 6});
            if (kind == 2 || kind == 3) {  // shine on each heart's upper lobe or bubble
                const Pt at = kind == 2 ? Pt{-0.5, -0.45} : Pt{-0.35, -0.35};
                fill_on(L, "c3", [=](cairo_t* cr) {
                    for (int i = 0; i < count; ++i) {
                        const double r = size(i);
                        ellipse(cr, spot(i) + Pt{r * at.x, r * at.y}, r * 0.25, r * 0.17, -0.6);
                    }
                });
            }
        }
        t.insert(t.end(), {"effect", names[kind]});
    }
}

}  // namespace

namespace {

// Where a stand-in piece grows and turns about, so its number changes its size and tilt. Hand
// accessories, chairs, wheels and aids are fitted to the hand, seat, ear or floor and stay put.
bool jitter_anchor(const Piece& p, Pt& at) {
    const std::string& k = p.kind;
    if (k == "Neck Accessory" && p.number == 5) {
        return false;  // the default character's own pieces stay as drawn
    }
    if (k == "Head Accessory")
        at = HAT;
    else if (k == "Neck Accessory" || k == "Cape")
        at = NECKLINE;
    else if (k == "Torso Accessory")
        at = CHEST;
    else if (k.rfind("Wing", 0) == 0)
        at = BACK;
    else if (k == "Tail")
        at = WAIST;
    else if (k == "Props")
        at = {720, 700};
    else if (k == "Effects")
        at = CENTRE;
    else if (k.rfind("Ear Accessory", 0) == 0)
        at = p.side < 0 ? LOBE_R : LOBE_L;
    else if (k.rfind("Arm Accessory", 0) == 0)
        at = lerp(elbow(p.side), wrist(p.side), 0.75);
    else if (k.rfind("Shoulder Accessory", 0) == 0)
        at = shoulder(p.side);
    else if (k.rfind("Thigh Accessory", 0) == 0)
        at = lerp(hip(p.side), knee(p.side), 0.6);
    else if (k == "Foot Accessory")
        at = ankle(p.side);
    else if (k == "Skin Accessory")
        at = skin_spot(p);
    else
        return false;
    return true;
}

}  // namespace

namespace {

void extra_by_family(const Piece& p, LayerSet& L, Tags& t) {
    const std::string& k = p.kind;
    if (k == "Head Accessory") return head_accessory(p, L, t);
    if (k == "Neck Accessory") return neck_accessory(p, L, t);
    if (k == "Torso Accessory" || k == "Cape" || k.rfind("Wing", 0) == 0 || k == "Tail" ||
        k == "Body Mod" || k == "Skin Accessory") {
        return body_piece(p, L, t);
    }
    if (k == "Chair" || k == "Wheel" || k == "Aid" || k == "Props" || k == "Effects") {
        return object_piece(p, L, t);
    }
    limb_accessory(p, L, t);
}

}  // namespace

void extra(const Piece& p, LayerSet& L, Tags& t) {
    const std::string& k = p.kind;
    std::string size_word;
    Pt at;
    if (jitter_anchor(p, at)) {
        // A limb piece has to fit round its limb, so it keeps its width and does not turn: some
        // reach far from the anchor, where a turn would slide them off the limb.
        const bool fitted = k.rfind("Arm Accessory", 0) == 0 ||
                            k.rfind("Thigh Accessory", 0) == 0 || k == "Foot Accessory";
        const double s = fitted ? 1.0 : 0.85 + 0.3 * vary01(k, p.number, 21);
        const double turn = fitted ? 0.0 : (vary01(k, p.number, 22) - 0.5) * 0.16;
        L.set_base(at.x, at.y, s, turn);
        size_word = fitted ? "" : s > 1.05 ? "large" : s < 0.95 ? "small" : "medium";
    }
    extra_by_family(p, L, t);
    // The family and kind words come first (the kind second), the size after them.
    if (!size_word.empty()) t.push_back(size_word);
}

}  // namespace artgen::draw
