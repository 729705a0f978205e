#include <array>
#include <cmath>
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

    Pt at(Pt q) const { return {c.x + s * q.x, c.y + q.y}; }

    // The centre line: a quadratic curve whose middle lies `arch` above the line of its ends.
    Pt centre(double t) const {
        const Pt a{-half, inner_v}, b{half, outer_v};
        const Pt k{0, (inner_v + outer_v) * 0.5 - 2 * arch};
        const double m = 1 - t;
        return a * (m * m) + k * (2 * m * t) + b * (t * t);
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

// The plain arc of the first brows (the default character's among them).
void plain_arc(int n, Pt c, double s, LayerSet& L, Tags& t) {
    const double lift = static_cast<double>(vary("brow", n, 1) % 21) - 10;  // outer end up/down
    const double arch = 4 + vary("brow", n, 2) % 10;
    const double thick = 6 + vary("brow", n, 3) % 7;
    const double half = 30 + vary("brow", n, 4) % 10;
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
    t.insert(t.end(), {lift > 4    ? "raised"
                       : lift < -4 ? "lowered"
                                   : "level",
                       thick > 10 ? "thick" : "thin"});
}

enum Style {
    PLAIN,
    THIN_ARCH,
    THICK_STRAIGHT,
    ANGRY,
    WORRIED,
    DOTS,
    SPLIT,
    COMMA,
    BUSHY,
    DOUBLE_LINE,
    STUB,
    FLAT_BAR,
    FEATHERED,
    STYLES
};

// Neighbouring numbers get different styles; the default character's 4 keeps the plain arc.
Style brow_style(int n) {
    return n == 4 ? PLAIN : static_cast<Style>(n * 5 % STYLES);
}

void styled(Style style, int n, Brow b, LayerSet& L, Tags& t) {
    const double k1 = vary01("brow shape", n, 1), k2 = vary01("brow shape", n, 2);
    const double k3 = vary01("brow shape", n, 3), k4 = vary01("brow shape", n, 4);
    b.half = 28 + 10 * k1;
    b.outer_v = (k4 - 0.5) * 12;  // tilt: outer end up or down
    switch (style) {
        case THIN_ARCH:
            b.arch = 10 + 6 * k2;
            b.thick = 3.5 + 2.5 * k3;
            ink(L, band(b, 0, 1, swell(b.thick, 0.35)));
            t.insert(t.end(), {"thin", "arched"});
            break;
        case THICK_STRAIGHT:
            b.arch = 1 + 2 * k2;
            b.thick = 11 + 5 * k3;
            glinted(L, band(b, 0, 1, taper(b.thick, 1, 0.75)), streak(b, 0.1, 0.6, b.thick));
            t.insert(t.end(), {"thick", "straight"});
            break;
        case ANGRY:
            b.inner_v = 10 + 5 * k2;
            b.outer_v = -8 - 7 * k4;
            b.arch = -1 - 2 * k1;
            b.thick = 10 + 4 * k3;
            ink(L, band(b, 0, 1, taper(b.thick, 1, 0.3)));
            t.insert(t.end(), {"angry", "angled"});
            break;
        case WORRIED:
            b.inner_v = -10 - 6 * k2;
            b.outer_v = 6 + 5 * k4;
            b.arch = 2 + 3 * k1;
            b.thick = 6.5 + 3 * k3;
            ink(L, band(b, 0, 1, taper(b.thick, 1, 0.55)));
            t.insert(t.end(), {"worried", "raised"});
            break;
        case DOTS: {
            const double rx = 10 + 4 * k1, ry = 7 + 3 * k2, turn = b.s * (k4 - 0.5) * 0.6;
            const bool pair = k3 > 0.5;
            // Both dots' centres and sizes, in the brow's own frame.
            const std::vector<std::array<double, 4>> dots =
                pair ? std::vector<std::array<double, 4>>{{-b.half * 0.45, 2, rx * 0.7, ry * 0.8},
                                                          {b.half * 0.1, -2, rx * 0.7, ry * 0.8}}
                     : std::vector<std::array<double, 4>>{{-b.half * 0.25, 0, rx, ry}};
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
            t.insert(t.end(), {"short", "dots"});
            break;
        }
        case SPLIT: {
            b.arch = 6 + 6 * k2;
            b.thick = 7 + 4 * k3;
            const double cut = 0.55 + 0.15 * k1;
            ink(L, band(b, 0, cut, swell(b.thick, 0.6), 0, 14));
            ink(L, band(b, cut + 0.08, 1, swell(b.thick, 0.6), 0, 10));
            t.insert(t.end(), {"split", "notched"});
            break;
        }
        case COMMA: {
            b.arch = 8 + 6 * k2;
            b.outer_v = 4 + 8 * k4;  // the tail droops
            b.thick = 10 + 4 * k3;
            ink(L, band(b, 0, 1, [=](double t) { return b.thick * std::pow(1 - t, 0.8) + 1; }));
            ink(L, [=](cairo_t* cr) {
                ellipse(cr, b.at(b.centre(0.02)), b.thick * 0.55, b.thick * 0.55);
            });
            t.insert(t.end(), {"tapered", "comma"});
            break;
        }
        case BUSHY:
            b.arch = 5 + 5 * k2;
            b.thick = 12 + 4 * k3;
            glinted(L, band(b, 0, 1, swell(b.thick, 0.55), 3 + 3 * k1, 12 + 2 * (n % 3)),
                    streak(b, 0.15, 0.65, b.thick));
            t.insert(t.end(), {"bushy", "thick"});
            break;
        case DOUBLE_LINE: {
            b.arch = 6 + 5 * k2;
            b.thick = 3 + 1.5 * k3;
            const double gap = 7 + 3 * k1;
            ink(L, band(b, 0, 1, swell(b.thick, 0.4)));
            Brow low = b;
            low.inner_v += gap;
            low.outer_v += gap;
            ink(L, band(low, 0.1, 0.85, swell(b.thick, 0.4)));
            t.insert(t.end(), {"double", "lined"});
            break;
        }
        case STUB: {
            const double r = 6 + 3 * k3;
            const Pt a = b.at({-b.half * 0.55, 2}), e = b.at({b.half * 0.2, b.outer_v * 0.4 - 2});
            const Pt up{0, -r * 0.35};
            glinted(
                L, [=](cairo_t* cr) { capsule(cr, a, e, r, r * 0.7); },
                [=](cairo_t* cr) {
                    capsule(cr, lerp(a, e, 0.1) + up, lerp(a, e, 0.6) + up, r * 0.28, r * 0.2);
                });
            t.insert(t.end(), {"short", "rounded"});
            break;
        }
        case FLAT_BAR:
            b.arch = 0;
            b.thick = 7 + 4 * k3;
            ink(L, band(
                       b, 0, 1, [=](double) { return b.thick; }, 0, 2));
            t.insert(t.end(), {"flat", "bar"});
            break;
        case FEATHERED: {
            b.arch = 6 + 6 * k2;
            b.thick = 9 + 3 * k3;
            fill_on(L, "c1", band(b, 0, 1, swell(b.thick, 0.5)), FILL, 0.8);
            const int hairs = 9 + static_cast<int>(k1 * 5);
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
                2.5 + k4);
            t.insert(t.end(), {"feathered", "soft"});
            break;
        }
        default:
            break;
    }
}

}  // namespace

void eyebrow(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const Pt c = p.side < 0 ? BROW_R : BROW_L;
    const double s = p.side < 0 ? -1 : 1;
    t.insert(t.end(), {"eyebrow", "brow"});
    const Style style = brow_style(n);
    if (style == PLAIN) return plain_arc(n, c, s, L, t);
    styled(style, n, Brow{.c = c, .s = s}, L, t);
}

}  // namespace artgen::draw
