#include <cmath>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// Every eye part is drawn about its own centre with x mirrored on the right eye, so the two
// parts of a number are exact mirror images about the face's middle. The matrix is put back by
// hand (not cairo_save) so that a path may clip.
PathFn at_eye(Pt c, double s, PathFn f) {
    return [=](cairo_t* cr) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, s, 1);
        f(cr);
        cairo_set_matrix(cr, &m);
    };
}

double side_sign(const Piece& p) {
    return p.side < 0 ? -1 : 1;
}

// The pattern on c3 lightens what lies under it (c3 is white unless recoloured).
constexpr double STROKE_TINT = 0.85, AREA_TINT = 0.55;

// Layers of one eye part, drawn in the eye's own mirrored frame.
struct EyeFrame {
    LayerSet& L;
    Pt c;
    double s;

    void fill(const std::string& layer, const PathFn& f, double g = FILL, double a = 1) const {
        fill_on(L, layer, at_eye(c, s, f), g, a);
    }
    void stroke(const std::string& layer, const PathFn& f, double w, double g = LINE,
                double a = 1) const {
        stroke_on(L, layer, at_eye(c, s, f), w, g, a);
    }
    // A light pattern line on c3 in a darker groove on c2, which keeps it seen on pale irises.
    void etch(const PathFn& f, double w) const {
        stroke("c2", f, w + 2.5, 0.95, 0.55);
        stroke("c3", f, w, FILL, STROKE_TINT);
    }
    // Light pattern shapes on c3, rimmed on c2 for the same reason.
    void emboss(const PathFn& f) const {
        stroke("c2", f, 2.2, 0.95, 0.55);
        fill("c3", f, FILL, STROKE_TINT);
    }
    // An outlined band along an open line: the line art edges it, the fill shows between.
    void band(const std::string& layer, const PathFn& f, double w, double g) const {
        stroke("lineart", f, w + 5);
        cairo_t* ln = L.layer("lineart");
        cairo_save(ln);
        cairo_new_path(ln);
        at_eye(c, s, f)(ln);
        cairo_set_operator(ln, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(ln, w);
        cairo_stroke(ln);
        cairo_restore(ln);
        stroke(layer, f, w + 2.5, g);
    }
};

// A disc of radius r with a bite of radius rb taken out at distance d along +x.
void crescent(cairo_t* cr, double r, double rb, double d) {
    const double x0 = (r * r - rb * rb + d * d) / (2 * d);
    const double y0 = std::sqrt(std::max(0.0, r * r - x0 * x0));
    const double a = std::atan2(y0, x0), b = std::atan2(y0, x0 - d);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r, a, 2 * M_PI - a);
    cairo_arc_negative(cr, d, 0, rb, -b, b);
    cairo_close_path(cr);
}

// A four-pointed glint with hollow sides.
void sparkle(cairo_t* cr, Pt c, double r, double waist = 0.14) {
    const double w = r * waist;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c.x, c.y - r);
    cairo_curve_to(cr, c.x + w, c.y - w, c.x + w, c.y - w, c.x + r, c.y);
    cairo_curve_to(cr, c.x + w, c.y + w, c.x + w, c.y + w, c.x, c.y + r);
    cairo_curve_to(cr, c.x - w, c.y + w, c.x - w, c.y + w, c.x - r, c.y);
    cairo_curve_to(cr, c.x - w, c.y - w, c.x - w, c.y - w, c.x, c.y - r);
    cairo_close_path(cr);
}

// A closed curve r(a) = r * (1 - depth + depth * |cos(lobes * a / 2)|), lobes rounded outward.
void lobed(cairo_t* cr, double r, int lobes, double depth, double ky = 1) {
    std::vector<Pt> pts;
    constexpr int STEPS = 120;
    for (int i = 0; i < STEPS; ++i) {
        const double a = 2 * M_PI * i / STEPS;
        const double k = r * (1 - depth + depth * std::fabs(std::cos(lobes * a / 2)));
        pts.push_back({k * std::sin(a), -k * std::cos(a) * ky});
    }
    polygon(cr, pts);
}

// Archimedean spiral from radius r0 to r1 over `turns`, flattened vertically by ky.
void spiral(cairo_t* cr, double r0, double r1, double turns, double ky = 1) {
    constexpr int STEPS = 90;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= STEPS; ++i) {
        const double t = double(i) / STEPS, a = t * turns * 2 * M_PI;
        const double r = r0 + (r1 - r0) * t;
        const double x = r * std::cos(a), y = r * std::sin(a) * ky;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
}

// ---------------------------------------------------------------------------------------------
// Irises: c1 the colour, c2 its shade, c3 the pattern, the line art the rim.

enum class IrisStyle {
    plain,
    gradient,
    rayed,
    ringed,
    two_tone,
    flecked,
    petals,
    crosshair,
    spiral,
    heart,
    gem,
    slit,
    oval,
    split,
    pinwheel,
    beaded,
    count
};

const char* const IRIS_WORDS[] = {"plain",  "gradient", "rayed",    "ringed", "two-tone", "flecked",
                                  "petals", "cross",    "spiral",   "heart",  "gem",      "cat",
                                  "oval",   "split",    "pinwheel", "beaded"};
static_assert(std::size(IRIS_WORDS) == static_cast<size_t>(IrisStyle::count));

// Numbers walk through the styles so neighbours differ; the default character's 12 is plain.
IrisStyle iris_style(int n) {
    constexpr int N = static_cast<int>(IrisStyle::count);
    return static_cast<IrisStyle>(((n - 12) % N + N) % N);
}

// An octagon with flat top and sides, inside the ellipse of radii rx, ry.
void octagon(cairo_t* cr, double rx, double ry) {
    std::vector<Pt> pts;
    for (int i = 0; i < 8; ++i) {
        const double t = (i + 0.5) * M_PI / 4;
        pts.push_back({rx * std::cos(t), ry * std::sin(t)});
    }
    polygon(cr, pts);
}

struct Iris {
    IrisStyle style;
    int n;
    double rx, ry;
    PathFn shape;  // local outline
};

Iris iris_geometry(int n) {
    Iris g{iris_style(n), n, 0, 0, {}};
    const double a = vary01("iris size", n, 1), b = vary01("iris size", n, 2);
    switch (g.style) {
        case IrisStyle::plain:
            g.rx = 22 + (vary("iris", n, 1) % 7);
            g.ry = g.rx * (1.15 + (vary("iris", n, 2) % 10) / 100.0);
            break;
        case IrisStyle::oval:
            g.rx = 17 + 4 * a;
            g.ry = g.rx * (1.5 + 0.15 * b);
            break;
        case IrisStyle::slit:
            g.rx = 24 + 5 * a;
            g.ry = g.rx * (1.12 + 0.1 * b);
            break;
        default:
            g.rx = 21 + 7 * a;
            g.ry = g.rx * (1.1 + 0.15 * b);
            break;
    }
    const double rx = g.rx, ry = g.ry;
    if (g.style == IrisStyle::heart) {
        g.shape = [rx](cairo_t* cr) { heart(cr, {0, -rx * 0.05}, rx * 1.08); };
    } else if (g.style == IrisStyle::gem) {
        g.shape = [rx, ry](cairo_t* cr) { octagon(cr, rx, ry); };
    } else {
        g.shape = [rx, ry](cairo_t* cr) { ellipse(cr, {0, 0}, rx, ry); };
    }
    return g;
}

// Runs `inside` with the iris outline as clip.
PathFn clipped(const Iris& g, PathFn inside) {
    return [shape = g.shape, inside](cairo_t* cr) {
        cairo_new_path(cr);
        shape(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        inside(cr);
    };
}

// The darker cap under the upper lid.
void top_shade(const Iris& g, const EyeFrame& f) {
    const double rx = g.rx, ry = g.ry;
    f.fill("c2", clipped(g, [=](cairo_t* cr) { ellipse(cr, {0, -ry}, rx * 1.3, ry * 0.9); }), 0.95);
}

// Shade fading from the top of the iris down to its middle.
void gradient_shade(const Iris& g, const EyeFrame& f) {
    cairo_t* cr = f.L.layer("c2");
    cairo_save(cr);
    cairo_new_path(cr);
    at_eye(f.c, f.s, g.shape)(cr);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, f.c.y - g.ry, 0, f.c.y + g.ry * 0.3);
    cairo_pattern_add_color_stop_rgba(pat, 0, 0.95, 0.95, 0.95, 1);
    cairo_pattern_add_color_stop_rgba(pat, 1, 0.95, 0.95, 0.95, 0);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    cairo_restore(cr);
}

// Spokes from `r0` to `r1` of the radii, `count` of them, starting at angle `turn`.
PathFn spokes(const Iris& g, int count, double r0, double r1, double turn = 0) {
    const double rx = g.rx, ry = g.ry;
    return [=](cairo_t* cr) {
        for (int i = 0; i < count; ++i) {
            const double a = turn + i * 2 * M_PI / count;
            cairo_move_to(cr, rx * r0 * std::cos(a), ry * r0 * std::sin(a));
            cairo_line_to(cr, rx * r1 * std::cos(a), ry * r1 * std::sin(a));
        }
    };
}

PathFn scaled_ellipse(const Iris& g, double k, double dy = 0) {
    const double rx = g.rx * k, ry = g.ry * k;
    return [=](cairo_t* cr) { ellipse(cr, {0, dy}, rx, ry); };
}

Pt on_iris(const Iris& g, double angle, double k) {
    return {g.rx * k * std::cos(angle), g.ry * k * std::sin(angle)};
}

// The band of the iris between two angles and two fractions of its radii.
void sector(cairo_t* cr, const Iris& g, double t0, double t1, double k0, double k1) {
    polygon(cr, {on_iris(g, t0, k0), on_iris(g, t0, k1), on_iris(g, t1, k1), on_iris(g, t1, k0)});
}

// Patterns: on c3 (lightening), with structure lines in c2 or the line art. `a` is 0..1 per
// number, for counts and turns.
using Pattern = void (*)(const Iris& g, const EyeFrame& f, double a);

void no_pattern(const Iris&, const EyeFrame&, double) {}

void rays(const Iris& g, const EyeFrame& f, double a) {
    f.etch(spokes(g, 12 + 2 * int(a * 3), 0.42, 0.86), 2);
}

void limbal_ring(const Iris& g, const EyeFrame& f, double a) {
    f.stroke("c2", clipped(g, scaled_ellipse(g, 1)), 7 + 3 * a, 0.9);
    f.etch(scaled_ellipse(g, 0.6 + 0.08 * a), 2.5);
}

void lower_half(const Iris& g, const EyeFrame& f, double) {
    const double rx = g.rx, ry = g.ry;
    f.fill("c3",
           clipped(g,
                   [=](cairo_t* cr) {
                       cairo_move_to(cr, -rx, ry * 0.1);
                       cairo_curve_to(cr, -rx * 0.3, -ry * 0.05, rx * 0.3, -ry * 0.05, rx,
                                      ry * 0.1);
                       cairo_line_to(cr, rx, ry);
                       cairo_line_to(cr, -rx, ry);
                       cairo_close_path(cr);
                   }),
           FILL, AREA_TINT);
}

// Dots and a few glints strewn by number.
void flecks(const Iris& g, const EyeFrame& f, double a) {
    const int n = g.n;
    f.emboss(clipped(g, [=](cairo_t* cr) {
        for (int i = 0; i < 14; ++i) {
            const double t = vary01("fleck", n * 31 + i, 1) * 2 * M_PI;
            const Pt p = on_iris(g, t, 0.35 + 0.5 * vary01("fleck", n * 31 + i, 2));
            const double r = 1.6 + (i % 3) * 0.6;
            if (i % 5 == 0)
                sparkle(cr, p, 5 + 2 * a);
            else
                ellipse(cr, p, r, r);
        }
    }));
}

void petals(const Iris& g, const EyeFrame& f, double a) {
    const int count = 5 + int(a * 4);
    f.fill("c3",
           clipped(g,
                   [=](cairo_t* cr) {
                       for (int i = 0; i < count; ++i) {
                           const double t = -M_PI / 2 + i * 2 * M_PI / count;
                           ellipse(cr, on_iris(g, t, 0.55), g.rx * 0.34, g.rx * 0.15, t);
                       }
                   }),
           FILL, AREA_TINT);
}

void crosshair(const Iris& g, const EyeFrame& f, double a) {
    f.etch(scaled_ellipse(g, 0.62), 2);
    f.etch(spokes(g, 4, 0.3, 0.95, a < 0.5 ? 0 : M_PI / 4), 2.2);
}

void coil(const Iris& g, const EyeFrame& f, double a) {
    const double rx = g.rx, ry = g.ry;
    f.etch(
        clipped(g, [=](cairo_t* cr) { spiral(cr, rx * 0.32, rx * 0.92, 1.5 + 0.6 * a, ry / rx); }),
        2.2);
}

void inner_heart(const Iris& g, const EyeFrame& f, double) {
    const double rx = g.rx;
    f.etch([=](cairo_t* cr) { heart(cr, {0, -rx * 0.05}, rx * 0.62); }, 2);
}

// A cut stone seen from above: a light table, every other crown facet in shade.
void facets(const Iris& g, const EyeFrame& f, double) {
    constexpr double TABLE = 0.48;
    auto table = [=](cairo_t* cr) { octagon(cr, g.rx * TABLE, g.ry * TABLE); };
    f.fill("c2",
           clipped(g,
                   [=](cairo_t* cr) {
                       for (int i = 0; i < 8; i += 2)
                           sector(cr, g, (i + 0.5) * M_PI / 4, (i + 1.5) * M_PI / 4, TABLE, 1.1);
                   }),
           0.95);
    f.fill("c3", table, FILL, AREA_TINT);
    f.stroke("lineart", table, 1.5);
    f.stroke("lineart", spokes(g, 8, TABLE, 1, M_PI / 8), 1.5);
}

// Dark rim, light lens where a slit pupil sits.
void lens(const Iris& g, const EyeFrame& f, double a) {
    const double w = g.rx * (0.38 + 0.12 * a), h = g.ry * 0.92;
    f.stroke("c2", clipped(g, scaled_ellipse(g, 1)), g.rx * 0.55, 0.95);
    f.fill(
        "c3",
        [=](cairo_t* cr) {
            cairo_move_to(cr, 0, -h);
            cairo_curve_to(cr, w, -h * 0.45, w, h * 0.45, 0, h);
            cairo_curve_to(cr, -w, h * 0.45, -w, -h * 0.45, 0, -h);
            cairo_close_path(cr);
        },
        FILL, AREA_TINT);
}

void low_glow(const Iris& g, const EyeFrame& f, double) {
    f.fill("c3", clipped(g, scaled_ellipse(g, 0.62, g.ry * 0.5)), FILL, AREA_TINT);
}

// The outer half on c3, so the two halves take two colours.
void halves(const Iris& g, const EyeFrame& f, double) {
    const double rx = g.rx, ry = g.ry;
    f.fill("c3", clipped(g, [=](cairo_t* cr) { cairo_rectangle(cr, 0, -ry, rx, 2 * ry); }), FILL,
           0.8);
    f.stroke("lineart",
             clipped(g,
                     [=](cairo_t* cr) {
                         cairo_move_to(cr, 0, -ry);
                         cairo_line_to(cr, 0, ry);
                     }),
             1.5);
}

void wedges(const Iris& g, const EyeFrame& f, double a) {
    const int count = 8 + 2 * int(a * 3);
    f.fill("c2",
           clipped(g,
                   [=](cairo_t* cr) {
                       for (int i = 0; i < count; i += 2)
                           sector(cr, g, i * 2 * M_PI / count, (i + 1) * 2 * M_PI / count, 0, 1.2);
                   }),
           0.95, 0.8);
}

void beads(const Iris& g, const EyeFrame& f, double a) {
    const int count = 10 + int(a * 5);
    f.stroke("c2", clipped(g, scaled_ellipse(g, 1)), 6, 0.9);
    f.emboss([=](cairo_t* cr) {
        for (int i = 0; i < count; ++i)
            ellipse(cr, on_iris(g, i * 2 * M_PI / count, 0.7), 2.4, 2.4);
    });
}

// By style, in IrisStyle order.
constexpr Pattern PATTERNS[] = {no_pattern, no_pattern, rays,   limbal_ring, lower_half, flecks,
                                petals,     crosshair,  coil,   inner_heart, facets,     lens,
                                low_glow,   halves,     wedges, beads};
static_assert(std::size(PATTERNS) == static_cast<size_t>(IrisStyle::count));

// ---------------------------------------------------------------------------------------------
// Pupils: one dark shape on c1, outlined.

enum class PupilStyle {
    round,
    slit,
    star,
    heart,
    dot,
    ring,
    cross,
    diamond,
    crescent,
    flower,
    spiral,
    plus,
    keyhole,
    double_dot,
    square,
    goat,
    triangle,
    sparkle,
    hourglass,
    count
};

const char* const PUPIL_WORDS[] = {"round",  "slit",     "star",    "heart",    "small",
                                   "ring",   "cross",    "diamond", "crescent", "flower",
                                   "spiral", "plus",     "keyhole", "double",   "square",
                                   "goat",   "triangle", "sparkle", "hourglass"};

constexpr int PUPIL_STYLES = static_cast<int>(PupilStyle::count);
static_assert(std::size(PUPIL_WORDS) == PUPIL_STYLES);

// Styles are dealt out by the entry's place in the list, so neighbours differ; each pass
// through the styles takes the next size, so no two numbers match. The default character's 11
// (place 61) is round at the middle size.
constexpr int PUPIL_START = 15;
PupilStyle pupil_style(int place) {
    return static_cast<PupilStyle>((place + PUPIL_START) % PUPIL_STYLES);
}
double pupil_scale(int place) {
    static const double by_pass[] = {0.78, 1.0, 1.2, 0.88, 1.1};
    return by_pass[((place + PUPIL_START) / PUPIL_STYLES + 2) % 5];
}

// A plus of arm length `arm` and half-width `w`.
void plus_shape(cairo_t* cr, double arm, double w) {
    polygon(cr, {{-w, -arm},
                 {w, -arm},
                 {w, -w},
                 {arm, -w},
                 {arm, w},
                 {w, w},
                 {w, arm},
                 {-w, arm},
                 {-w, w},
                 {-arm, w},
                 {-arm, -w},
                 {-w, -w}});
}

PathFn pupil_path(PupilStyle style, double z) {
    switch (style) {
        case PupilStyle::slit:
            return [=](cairo_t* cr) { ellipse(cr, {0, 0}, 4.5 * z, 17 * z); };
        case PupilStyle::star:
            return [=](cairo_t* cr) { star(cr, {0, 0}, 15 * z, 6 * z, 5); };
        case PupilStyle::heart:
            return [=](cairo_t* cr) { heart(cr, {0, 0}, 13 * z); };
        case PupilStyle::dot:
            return [=](cairo_t* cr) { ellipse(cr, {0, 0}, 6 * z, 7 * z); };
        case PupilStyle::ring:
            return [=](cairo_t* cr) {
                ellipse(cr, {0, 0}, 12 * z, 14 * z);
                cairo_new_sub_path(cr);
                cairo_save(cr);
                cairo_scale(cr, 6 * z, 7 * z);
                cairo_arc_negative(cr, 0, 0, 1, 2 * M_PI, 0);
                cairo_restore(cr);
                cairo_close_path(cr);
            };
        case PupilStyle::cross:
            return [=](cairo_t* cr) {
                cairo_rotate(cr, M_PI / 4);
                plus_shape(cr, 15 * z, 3.6 * z);
            };
        case PupilStyle::diamond:
            return [=](cairo_t* cr) {
                polygon(cr, {{0, -16 * z}, {10 * z, 0}, {0, 16 * z}, {-10 * z, 0}});
            };
        case PupilStyle::crescent:
            return [=](cairo_t* cr) {
                cairo_rotate(cr, -0.5);
                crescent(cr, 13 * z, 11 * z, 7 * z);
            };
        case PupilStyle::flower:
            return [=](cairo_t* cr) { lobed(cr, 14 * z, 5, 0.42); };
        case PupilStyle::spiral:
            return {};  // drawn as a band
        case PupilStyle::plus:
            return [=](cairo_t* cr) { plus_shape(cr, 14 * z, 4.2 * z); };
        case PupilStyle::keyhole:
            return [=](cairo_t* cr) {
                const double r = 8 * z, w = 3.5 * z, a = std::asin(w / r);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, -5 * z, r, M_PI / 2 + a, 2 * M_PI + M_PI / 2 - a);
                cairo_line_to(cr, 7 * z, 15 * z);
                cairo_line_to(cr, -7 * z, 15 * z);
                cairo_close_path(cr);
            };
        case PupilStyle::double_dot:
            return [=](cairo_t* cr) {
                ellipse(cr, {-7 * z, 0}, 5.5 * z, 6.5 * z);
                ellipse(cr, {7 * z, 0}, 5.5 * z, 6.5 * z);
            };
        case PupilStyle::square:
            return [=](cairo_t* cr) { rounded_rect(cr, -10 * z, -10 * z, 20 * z, 20 * z, 3 * z); };
        case PupilStyle::goat:
            return [=](cairo_t* cr) { rounded_rect(cr, -15 * z, -4.5 * z, 30 * z, 9 * z, 3 * z); };
        case PupilStyle::triangle:
            return [=](cairo_t* cr) {
                polygon(cr, {{-13 * z, -8 * z}, {13 * z, -8 * z}, {0, 14 * z}});
            };
        case PupilStyle::sparkle:
            return [=](cairo_t* cr) { sparkle(cr, {0, 0}, 17 * z, 0.16); };
        case PupilStyle::hourglass:
            return [=](cairo_t* cr) {
                polygon(cr, {{-9 * z, -15 * z},
                             {9 * z, -15 * z},
                             {2 * z, 0},
                             {9 * z, 15 * z},
                             {-9 * z, 15 * z},
                             {-2 * z, 0}});
            };
        default:
            return [=](cairo_t* cr) { ellipse(cr, {0, 0}, 11 * z, 14 * z); };
    }
}

// ---------------------------------------------------------------------------------------------
// Highlights: white shines on c1. Eleven kinds; the second eleven numbers move and grow them.

constexpr int SHINES = 11;

const char* const SHINE_WORDS[] = {"dot",  "two dots", "three dots", "heart",  "oval", "crescent",
                                   "star", "sparkle",  "window",     "streak", "ring"};
static_assert(std::size(SHINE_WORDS) == SHINES);

PathFn shine_path(int kind, bool second) {
    // Main spot sits up toward the nose; the second set puts it up toward the ear.
    const double mx = second ? 7 : -10, k = second ? 1.12 : 1;
    const Pt main{mx, second ? -9.0 : -10.0}, low{-mx * 0.9, 16};
    switch (kind) {
        case 1:
            return [=](cairo_t* cr) {
                ellipse(cr, main, 10 * k, 11 * k);
                ellipse(cr, low, 4, 4);
            };
        case 2:
            return [=](cairo_t* cr) {
                ellipse(cr, main, 7 * k, 7.5 * k);
                ellipse(cr, low, 4, 4);
                ellipse(cr, {main.x - mx * 0.3, main.y + 17}, 2.8, 2.8);
                if (second) ellipse(cr, {-mx * 0.2, -20}, 2.4, 2.4);
            };
        case 3:
            return [=](cairo_t* cr) {
                heart(cr, {main.x * 0.9, main.y}, 8 * k);
                ellipse(cr, low, 4, 4);
                if (second) ellipse(cr, {low.x + mx * 0.5, low.y - 5}, 2.5, 2.5);
            };
        case 4:
            return [=](cairo_t* cr) {
                ellipse(cr, {main.x, main.y + 1}, 11.5 * k, 7.5 * k, second ? 0.6 : -0.6);
                ellipse(cr, {main.x + mx * 0.2, main.y + 15 * k}, 3.2, 3.2);
            };
        case 5:
            return [=](cairo_t* cr) {
                cairo_save(cr);
                cairo_translate(cr, main.x * 0.5, main.y * 0.4);
                cairo_rotate(cr, second ? -0.5 : 0.6);
                crescent(cr, 14 * k, 12 * k, 5 * k);
                cairo_restore(cr);
                ellipse(cr, low, 3.5, 3.5);
            };
        case 6:
            return [=](cairo_t* cr) {
                star(cr, main, 11 * k, 4.5 * k, 5);
                ellipse(cr, low, 3.5, 3.5);
            };
        case 7:
            return [=](cairo_t* cr) {
                sparkle(cr, main, 13 * k);
                sparkle(cr, low, 6);
                if (second) ellipse(cr, {-mx, main.y}, 2.5, 2.5);
            };
        case 8:
            return [=](cairo_t* cr) {
                // Four panes of a window, or two tall ones.
                const double w = 6 * k, gap = 2;
                const int cols = 2, rows = second ? 1 : 2;
                const double h = second ? 14 : w;
                for (int i = 0; i < cols; ++i)
                    for (int j = 0; j < rows; ++j)
                        rounded_rect(cr, main.x - w - gap / 2 + i * (w + gap),
                                     main.y - rows * (h + gap) / 2 + j * (h + gap), w, h, 1.5);
                ellipse(cr, low, 3, 3);
            };
        case 9:
            return [=](cairo_t* cr) {
                const double sx = second ? 1 : -1;
                capsule(cr, {sx * 16, -4}, {sx * 3, -19}, 3.5 * k, 3.5 * k);
                capsule(cr, {sx * 19, 4}, {sx * 15, -1}, 2, 2);
                if (second) ellipse(cr, low, 3, 3);
            };
        case 10:
            return [=](cairo_t* cr) {
                ellipse(cr, main, 8.5 * k, 8.5 * k);
                cairo_new_sub_path(cr);
                cairo_arc_negative(cr, main.x, main.y, 4.5 * k, 2 * M_PI, 0);
                cairo_close_path(cr);
                ellipse(cr, low, 3.5, 3.5);
            };
        default:
            return [=](cairo_t* cr) { ellipse(cr, main, 8 * k, 9 * k); };
    }
}

}  // namespace

void iris(const Piece& p, LayerSet& L, Tags& t) {
    const Iris g = iris_geometry(p.number);
    const EyeFrame f{L, eye_centre(p.side) + Pt{0, 6}, side_sign(p)};
    f.fill("c1", g.shape, FILL);
    if (g.style == IrisStyle::gradient)
        gradient_shade(g, f);
    else if (g.style != IrisStyle::slit && g.style != IrisStyle::pinwheel)
        top_shade(g, f);
    PATTERNS[static_cast<int>(g.style)](g, f, vary01("iris pattern", g.n, 1));
    f.stroke("lineart", g.shape, 3.5);
    t.insert(t.end(), {"iris", IRIS_WORDS[static_cast<int>(g.style)]});
}

void pupil(const Piece& p, LayerSet& L, Tags& t) {
    const EyeFrame f{L, eye_centre(p.side) + Pt{0, 8}, side_sign(p)};
    const PupilStyle style = pupil_style(planned(p));
    const double z = pupil_scale(planned(p));
    if (p.number == 11 && (style != PupilStyle::round || z != 1.0))
        throw std::runtime_error("the default pupil 11 must stay round at the middle size");
    if (style == PupilStyle::spiral) {
        auto coil = [=](cairo_t* cr) {
            cairo_rotate(cr, vary01("pupil coil", p.number, 1) * M_PI);
            spiral(cr, 1, 13 * z, 1.75, 1.1);
        };
        f.band("c1", coil, 3.5 * z, 0.62);
    } else {
        const PathFn path = pupil_path(style, z);
        f.fill("c1", path, 0.62);
        f.stroke("lineart", path, 2.5);
    }
    t.insert(t.end(), {"pupil", PUPIL_WORDS[static_cast<int>(style)]});
}

void highlight(const Piece& p, LayerSet& L, Tags& t) {
    const int kind = p.number % SHINES;
    const bool second = p.number > SHINES;
    const EyeFrame f{L, eye_centre(p.side), side_sign(p)};
    const PathFn shine = shine_path(kind, second);
    f.fill("c1", shine, FILL);
    // A faint grey rim outside the white shine, on a layer of its own: it lets the shine show
    // on a light ground, and over a dark iris it sinks in.
    f.stroke("c2", shine, 3.5, 0.3, 0.5);
    cairo_t* rim = L.layer("c2");
    cairo_save(rim);
    cairo_new_path(rim);
    at_eye(f.c, f.s, shine)(rim);
    cairo_set_operator(rim, CAIRO_OPERATOR_CLEAR);
    cairo_fill(rim);
    cairo_restore(rim);
    t.insert(t.end(), {"highlight", SHINE_WORDS[kind], "shine"});
}

}  // namespace artgen::draw
