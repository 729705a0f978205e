#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// One brow in its own frame: u runs from the inner end (-half) to the outer end (+half), v
// downwards, and x is mirrored on the right brow so the two sides of a number are mirror images.
struct Brow {
    Pt c;
    double s = 1;
    double half = 34, thick = 8;
    double inner_v = 4, outer_v = 0, arch = 8;  // end heights and the rise of the middle
    double wave = 0, waves = 1.5;               // a ripple along the centre line
    std::vector<Pt> kinks;                      // a centre line of straight runs, when given

    Pt at(Pt q) const { return {c.x + s * q.x, c.y + q.y}; }

    // The centre line: a quadratic curve whose middle lies `arch` above the line of its ends,
    // rippled by `wave`, or the straight runs through `kinks`.
    Pt centre(double t) const {
        if (kinks.size() >= 2) {
            const double f = std::clamp(t, 0.0, 1.0) * (kinks.size() - 1);
            const size_t i = std::min(kinks.size() - 2, static_cast<size_t>(f));
            return lerp(kinks[i], kinks[i + 1], f - i);
        }
        const Pt a{-half, inner_v}, b{half, outer_v};
        const Pt k{0, (inner_v + outer_v) * 0.5 - 2 * arch};
        const double m = 1 - t;
        return a * (m * m) + k * (2 * m * t) + b * (t * t) +
               Pt{0, wave * std::sin(2 * M_PI * waves * t)};
    }

    // Unit vector pointing up, away from the eye, across the centre line at t.
    Pt up(double t) const {
        const double e = 1e-3;
        const Pt d = centre(std::min(1.0, t + e)) - centre(std::max(0.0, t - e));
        const double len = std::hypot(d.x, d.y);
        return {d.y / len, -d.x / len};
    }
};

using Width = std::function<double(double t)>;

// A band along the centre line from t0 to t1, `width(t)` across; `jag` lifts every other point
// of the top edge into a tuft. Drawn as a polygon in canvas space.
PathFn band(const Brow& b, double t0, double t1, const Width& width, double jag = 0,
            int steps = 24) {
    return [=](cairo_t* cr) {
        std::vector<Pt> pts;
        for (int i = 0; i <= steps; ++i) {
            // Tuft tips lean toward the outer end, as brow hair grows.
            const bool tip = i % 2 && i < steps;
            const double t = t0 + (t1 - t0) * (i + (tip ? 0.6 : 0)) / steps;
            pts.push_back(b.at(b.centre(t) + b.up(t) * (width(t) * 0.5 + (tip ? jag : 0))));
        }
        for (int i = steps; i >= 0; --i) {
            const double t = t0 + (t1 - t0) * i / steps;
            pts.push_back(b.at(b.centre(t) - b.up(t) * (width(t) * 0.5)));
        }
        polygon(cr, pts);
    };
}

// Thickest in the middle, thinning to `ends` of the full width at both ends.
Width swell(double thick, double ends) {
    return [=](double t) { return thick * (ends + (1 - ends) * std::sin(M_PI * t)); };
}

// From `from` of the full width at the inner end to `to` at the outer end.
Width taper(double thick, double from, double to) {
    return [=](double t) { return thick * (from + (to - from) * t); };
}

// A brow of solid line colour.
void ink(LayerSet& L, const PathFn& shape) {
    fill_on(L, "lineart", shape, LINE);
}

// A solid brow in the line colour, which follows the hair, with a glint of the lighter item
// colour inside it: filled in the item colour alone, pale brows read as paint, not hair.
void glinted(LayerSet& L, const PathFn& shape, const PathFn& glint) {
    ink(L, shape);
    fill_on(
        L, "c1",
        [=](cairo_t* cr) {
            shape(cr);
            cairo_clip(cr);
            cairo_new_path(cr);
            glint(cr);
        },
        FILL, 0.6);
}

// A thin streak along the upper middle of a band brow, from t0 to t1.
PathFn streak(Brow b, double t0, double t1, double thick) {
    b.inner_v -= thick * 0.18;
    b.outer_v -= thick * 0.18;
    return band(b, t0, t1, swell(thick * 0.25, 0.3), 0, 12);
}

// The plain arc of the default character's brow: a curve from the inner end, `lift` of the outer
// end above it, with a glint near the inner end.
void plain_arc(Pt c, double s, double lift, double arch, double thick, double half, LayerSet& L) {
    auto shape = [=](cairo_t* cr) {
        const Pt a{c.x - s * half, c.y + 4}, b{c.x + s * half, c.y - lift};
        const Pt m{c.x, c.y - arch};
        cairo_new_sub_path(cr);
        cairo_move_to(cr, a.x, a.y - thick * 0.5);
        cairo_curve_to(cr, m.x - s * 10, m.y - thick, m.x + s * 10, m.y - thick * 0.8, b.x, b.y);
        cairo_curve_to(cr, m.x + s * 10, m.y + thick * 0.2, m.x - s * 10, m.y + thick * 0.4, a.x,
                       a.y + thick * 0.5);
        cairo_close_path(cr);
    };
    fill_on(L, "lineart", shape, LINE);
    fill_on(
        L, "c1",
        [=](cairo_t* cr) {
            ellipse(cr, {c.x - s * half * 0.3, c.y - arch * 0.5}, half * 0.35, thick * 0.18);
        },
        FILL, 0.6);
}

// What a kind varies by: three hashed amounts of the number and the pass, the how-many-th time
// the kind comes round in the list.
struct Look {
    double k1, k2, k3;
    int pass;
    // One of four settings by pass, so entries of one kind differ in build, not only in size.
    double by_pass(double a, double b, double c, double d) const {
        const double v[] = {a, b, c, d};
        return v[pass % 4];
    }
};

struct Kind {
    const char* name;
    const char* word;  // a further honest search word
    void (*draw)(Brow b, const Look& o, LayerSet& L);
};

void natural(Brow b, const Look& o, LayerSet& L) {
    const double lift = o.by_pass(-8, 8, 2, 13) + 3 * o.k1;
    plain_arc(b.c, b.s, lift, 4 + 9 * o.k2, 6 + 6 * o.k3, 30 + 9 * o.k1, L);
}

void straight(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    b.arch = 1 + 2 * o.k2;
    b.thick = o.by_pass(12, 15, 10, 13) + 2 * o.k3;
    b.outer_v = o.by_pass(0, -7, 5, -12);
    glinted(L, band(b, 0, 1, taper(b.thick, 1, 0.75)), streak(b, 0.1, 0.6, b.thick));
}

void thin(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    b.arch = o.by_pass(12, 7, 15, 10) + 2 * o.k2;
    b.thick = 3.5 + 2.5 * o.k3;
    b.outer_v = o.by_pass(2, -6, 8, -10);
    ink(L, band(b, 0, 1, swell(b.thick, 0.35)));
}

void angry(Brow b, const Look& o, LayerSet& L) {
    b.half = 28 + 8 * o.k1;
    b.inner_v = o.by_pass(12, 16, 9, 14);
    b.outer_v = o.by_pass(-9, -15, -6, -4) - 3 * o.k2;
    b.arch = o.by_pass(-1, -3, 2, -5);
    b.thick = 10 + 4 * o.k3;
    ink(L, band(b, 0, 1, taper(b.thick, 1, 0.3)));
}

void worried(Brow b, const Look& o, LayerSet& L) {
    b.half = 28 + 8 * o.k1;
    b.inner_v = o.by_pass(-11, -16, -8, -13) - 2 * o.k2;
    b.outer_v = o.by_pass(7, 10, 4, 12);
    b.arch = o.by_pass(2, 5, 0, 3);
    b.thick = 6.5 + 3 * o.k3;
    ink(L, band(b, 0, 1, taper(b.thick, 1, 0.55)));
}

// Short round dots in place of a brow: one, two or three.
void dotted(Brow b, const Look& o, LayerSet& L) {
    const int count = static_cast<int>(o.by_pass(2, 1, 3, 2));
    const double rx = 10 + 4 * o.k1, ry = 7 + 3 * o.k2, turn = b.s * (o.k3 - 0.5) * 0.6;
    std::vector<std::array<double, 4>> dots;  // centre and radii in the brow's frame
    if (count == 1) {
        dots.push_back({-b.half * 0.25, 0, rx * 1.1, ry});
    } else if (count == 2) {
        const double gap = o.pass == 0 ? 0.55 : 0.8;  // close pair, or wide apart with a size step
        dots.push_back({-b.half * 0.45, 2, rx * 0.75, ry * 0.85});
        dots.push_back({-b.half * 0.45 + b.half * gap, -3, rx * (o.pass == 0 ? 0.75 : 0.5),
                        ry * (o.pass == 0 ? 0.85 : 0.6)});
    } else {
        for (int i = 0; i < 3; ++i)
            dots.push_back({-b.half * 0.55 + i * b.half * 0.45, 2 - i * 3.0, rx * 0.55, ry * 0.7});
    }
    glinted(
        L,
        [=](cairo_t* cr) {
            for (const auto& d : dots) ellipse(cr, b.at({d[0], d[1]}), d[2], d[3], turn);
        },
        [=](cairo_t* cr) {
            for (const auto& d : dots) {
                const Pt c = b.at({d[0] - d[2] * 0.2, d[1] - d[3] * 0.35});
                ellipse(cr, c, d[2] * 0.4, d[3] * 0.25, turn);
            }
        });
}

// A brow cut through by a scar: one clean gap, or two.
void split(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    b.arch = 6 + 6 * o.k2;
    b.thick = 8 + 4 * o.k3;
    b.outer_v = o.by_pass(0, -6, 5, -2);
    std::vector<double> cuts = {o.by_pass(0.6, 0.4, 0.35, 0.7)};
    if (o.pass == 2) cuts.push_back(0.62);
    double from = 0;
    for (double cut : cuts) {
        ink(L, band(b, from, cut, swell(b.thick, 0.6), 0, 14));
        from = cut + 0.09;
    }
    ink(L, band(b, from, 1, swell(b.thick, 0.6), 0, 10));
}

// A round head at the inner end and a tail thinning to a point.
void tapered(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    b.arch = o.by_pass(8, 13, 4, 10) + 2 * o.k2;
    b.outer_v = o.by_pass(6, 12, -4, 2);
    b.thick = 10 + 4 * o.k3;
    ink(L, band(b, 0, 1, [=](double t) { return b.thick * std::pow(1 - t, 0.8) + 1; }));
    ink(L, [=](cairo_t* cr) { ellipse(cr, b.at(b.centre(0.02)), b.thick * 0.55, b.thick * 0.55); });
}

void bushy(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    b.arch = o.by_pass(5, 9, 3, 7);
    b.thick = 12 + 4 * o.k3;
    b.outer_v = o.by_pass(0, 6, -6, 3);
    glinted(L, band(b, 0, 1, swell(b.thick, 0.55), 3 + 3 * o.k2, 10 + 2 * o.pass),
            streak(b, 0.15, 0.65, b.thick));
}

// Two thin parallel lines, the lower one shorter.
void double_line(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    b.arch = 6 + 5 * o.k2;
    b.thick = 3 + 1.5 * o.k3;
    b.outer_v = o.by_pass(0, -6, 6, -2);
    const double gap = o.by_pass(8, 11, 7, 13);
    ink(L, band(b, 0, 1, swell(b.thick, 0.4)));
    Brow low = b;
    low.inner_v += gap;
    low.outer_v += gap;
    ink(L, band(low, o.by_pass(0.1, 0.25, 0.05, 0.3), 0.85, swell(b.thick, 0.4)));
}

// A short rounded stub near the inner end.
void stubby(Brow b, const Look& o, LayerSet& L) {
    const double r = 6 + 3 * o.k3;
    const double len = o.by_pass(0.75, 0.45, 1.0, 0.6);
    const Pt a = b.at({-b.half * 0.55, 2});
    const Pt e = b.at({-b.half * 0.55 + b.half * len, o.by_pass(-3, 1, -7, -1)});
    const Pt up{0, -r * 0.35};
    glinted(
        L, [=](cairo_t* cr) { capsule(cr, a, e, r, r * o.by_pass(0.7, 0.9, 0.55, 0.8)); },
        [=](cairo_t* cr) {
            capsule(cr, lerp(a, e, 0.1) + up, lerp(a, e, 0.6) + up, r * 0.28, r * 0.2);
        });
}

// A bar of even width with square ends.
void flat(Brow b, const Look& o, LayerSet& L) {
    b.half = 28 + 8 * o.k1;
    b.arch = 0;
    b.thick = o.by_pass(7, 10, 5, 9) + 2 * o.k3;
    b.outer_v = o.by_pass(0, -5, 4, -9);
    ink(L, band(
               b, 0, 1, [=](double) { return b.thick; }, 0, 2));
}

// Soft paint crossed by short hair strokes.
void feathered(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    b.arch = 6 + 6 * o.k2;
    b.thick = 9 + 3 * o.k3;
    b.outer_v = o.by_pass(0, -6, 5, -2);
    fill_on(L, "c1", band(b, 0, 1, swell(b.thick, 0.5)), FILL, 0.8);
    const int hairs = 9 + o.pass * 2;
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 0; i < hairs; ++i) {
                const double t0 = (i + 0.2) / hairs, t1 = std::min(1.0, t0 + 0.09);
                const double w = swell(b.thick, 0.5)(t0) * 0.5;
                const Pt p = b.at(b.centre(t0) - b.up(t0) * w);
                const Pt q = b.at(b.centre(t1) + b.up(t1) * w);
                cairo_move_to(cr, p.x, p.y);
                cairo_line_to(cr, q.x, q.y);
            }
        },
        2.5 + o.k1);
}

// Two straight runs meeting in a sharp peak.
void angled(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    const double peak = b.half * o.by_pass(0.3, 0.05, 0.45, 0.2);
    const double rise = o.by_pass(12, 9, 15, 7) + 3 * o.k2;
    b.kinks = {{-b.half, 4}, {peak, -rise}, {b.half, o.by_pass(2, -2, 6, 4)}};
    b.thick = 7 + 4 * o.k3;
    ink(L, band(b, 0, 1, taper(b.thick, 1, 0.45), 0, 32));
}

// A brow running on to the middle of the face, where it meets its twin.
void unibrow(Brow b, const Look& o, LayerSet& L) {
    const double mid = 560;  // the middle of the face
    const double outer = 36 + 6 * o.k1;
    const double inner = std::abs(b.c.x - mid) + 2;
    b.half = (outer + inner) / 2;
    b.c.x += b.s * (outer - inner) / 2;
    b.arch = o.by_pass(4, 1, 7, 2);
    b.inner_v = o.by_pass(4, 8, 2, 0);
    b.outer_v = o.by_pass(0, 4, -6, -10);
    b.thick = 9 + 4 * o.k3;
    glinted(L, band(b, 0, 1, taper(b.thick, 0.8, 0.6), 0, 32), streak(b, 0.4, 0.8, b.thick));
}

void wavy(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    b.arch = 3 + 3 * o.k2;
    b.wave = o.by_pass(4, 5, 3, 6);
    b.waves = o.by_pass(1.5, 1, 2, 1.25);
    b.thick = 6 + 3 * o.k3;
    b.outer_v = o.by_pass(0, -5, 4, -2);
    ink(L, band(b, 0, 1, swell(b.thick, 0.4), 0, 40));
}

void zigzag(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    const int teeth = static_cast<int>(o.by_pass(4, 3, 5, 6));
    const double high = o.by_pass(6, 8, 5, 7) + 2 * o.k2, tilt = o.by_pass(0, -6, 5, -10);
    for (int i = 0; i <= teeth; ++i) {
        const double u = -b.half + 2 * b.half * i / teeth;
        b.kinks.push_back({u, tilt * i / teeth + (i % 2 ? -high : 0) + 2});
    }
    b.thick = 4.5 + 2 * o.k3;
    ink(L, band(b, 0, 1, swell(b.thick, 0.6), 0, teeth * 12));
}

// The outline of a brow round paint of the item colour.
void outlined(Brow b, const Look& o, LayerSet& L) {
    b.half = 30 + 8 * o.k1;
    b.arch = o.by_pass(7, 11, 4, 9) + 2 * o.k2;
    b.thick = 11 + 4 * o.k3;
    b.outer_v = o.by_pass(2, -6, 8, -10);
    const PathFn shape = band(b, 0, 1, swell(b.thick, 0.45));
    fill_on(L, "c1", shape, FILL);
    stroke_on(L, "lineart", shape, 3);
}

// Dealt out by the entry's place in the list: no two neighbours are one kind, none comes round
// more than four times, and the twins of a number share their kind. Eighteen kinds also keep the
// neighbours of the right brows' list apart.
constexpr Kind KINDS[] = {
    {"straight", "thick", straight},  {"thin", "arched", thin},
    {"natural", "arched", natural},   {"angry", "slanted", angry},
    {"worried", "raised", worried},   {"dotted", "short", dotted},
    {"split", "scar", split},         {"tapered", "comma", tapered},
    {"bushy", "thick", bushy},        {"double", "lines", double_line},
    {"stubby", "short", stubby},      {"flat", "bar", flat},
    {"feathered", "soft", feathered}, {"angled", "peaked", angled},
    {"unibrow", "joined", unibrow},   {"wavy", "curvy", wavy},
    {"zigzag", "jagged", zigzag},     {"outlined", "hollow", outlined},
};
constexpr int NATURAL = 2;

}  // namespace

void eyebrow(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const Pt c = p.side < 0 ? BROW_R : BROW_L;
    const double s = p.side < 0 ? -1 : 1;
    constexpr int K = std::size(KINDS);
    const int style = planned(p);
    const Kind& kind = KINDS[style % K];
    t.insert(t.end(), {"eyebrow", kind.name, kind.word, "brow"});
    if (n == 4) {
        // The default character's brow keeps its plain arc as it has always been drawn.
        if (style % K != NATURAL)
            throw std::runtime_error("the default eyebrow 4 is dealt another kind");
        const double lift = static_cast<double>(vary("brow", n, 1) % 21) - 10;
        plain_arc(c, s, lift, 4 + vary("brow", n, 2) % 10, 6 + vary("brow", n, 3) % 7,
                  30 + vary("brow", n, 4) % 10, L);
        return;
    }
    const Look look{vary01("brow shape", n, 1), vary01("brow shape", n, 2),
                    vary01("brow shape", n, 3), style / K};
    Brow b;
    b.c = c;
    b.s = s;
    kind.draw(b, look, L);
}

}  // namespace artgen::draw
