// Trousers and shorts: the hips and waistband piece and the two leg pieces of a pair, each kind
// its own cut and details. Which numbers have lower legs stays as it was (the premade records
// and the garment syncs rely on it), so shorts and long pairs deal from tables of their own.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// Details a kind of trousers adds to its cut.
enum PantsExtra : unsigned {
    JEAN_SEAMS = 1,   // front pockets, rivets and stitched outer seams
    RIPS = 2,         // torn openings across thigh and knee
    PINSTRIPES = 4,   // thin lines down the legs
    PLAID = 8,        // a check of bands and lines
    PLEATS = 16,      // pressed pleats under the waistband
    FOLDS = 32,       // loose drapes of a baggy cut
    SIDE_STRIPE = 64  // a piped stripe down the outside of each leg
};

// A kind of trousers. fit: 0 straight, 1 skinny, 2 wide, 3 cargo (thigh pockets), 4 track (side
// stripe); waist: 0 plain band, 1 belt loops and buckle, 2 drawstring, 3 high waist, 4 gathered
// elastic, 5 a bib with strap buttons; hem: 0 band, 1 turned-up cuff, 2 gathered cuff, 3 frayed,
// 4 plain seam, 5 side slit. Widths and flares are ranges over the passes through the kinds;
// `len` is how much of the shin a long kind covers, or how far down the thigh shorts reach.
struct PantsKind {
    const char* name;
    int fit, waist;
    double w0, w1, fl0, fl1;
    int hem;
    unsigned extras;
    double len = 1;
    double drop = 0;   // how much lower the crotch hangs
    int alt_hem = -1;  // the hem of every other pass, when it changes
};

const PantsKind LONG_KINDS[] = {
    {"jeans", 0, 1, 0, 6, 0, 4, 0, JEAN_SEAMS, 1, 0, 3},
    {"cargo pants", 3, 1, 8, 14, 0, 4, 1, 0, 1, 0, 2},
    {"joggers", 0, 4, 4, 10, -10, -6, 2, 0},
    {"wide-leg trousers", 2, 3, 16, 22, 24, 34, 0, PLEATS, 1, 0, 1},
    {"leggings", 1, 4, -8, -6, -5, -3, 4, 0},
    {"flares", 1, 1, -4, 0, 28, 40, 0, JEAN_SEAMS, 1, 0, 3},
    {"dungarees", 0, 5, 6, 10, 0, 4, 1, 0},
    {"pleated slacks", 0, 0, 2, 6, 2, 6, 1, PLEATS, 1, 0, 0},
    {"harem pants", 2, 4, 18, 24, -30, -24, 2, FOLDS, 1, 34},
    {"track pants", 4, 2, 2, 8, 0, 0, 0, SIDE_STRIPE, 1, 0, 2},
    {"ripped jeans", 1, 1, -2, 2, -3, -1, 3, JEAN_SEAMS | RIPS},
    {"pinstripe trousers", 0, 0, 0, 6, 0, 6, 0, PINSTRIPES, 1, 0, 1},
    {"plaid trousers", 0, 0, -2, 4, 0, 2, 4, PLAID, 1, 0, 1},
    {"capri pants", 1, 0, -4, 0, 0, 2, 5, 0, 0.55},
    {"culottes", 2, 3, 20, 28, 18, 28, 0, PLEATS, 0.45},
};
const PantsKind SHORT_KINDS[] = {
    {"denim shorts", 0, 1, 4, 10, 0, 0, 3, JEAN_SEAMS, 0.70, 0, 1},
    {"bermuda shorts", 0, 0, 6, 12, 0, 0, 1, PLEATS, 0.98},
    {"cargo shorts", 3, 1, 8, 14, 0, 0, 1, 0, 0.88},
    {"hot pants", 1, 3, -2, 2, 0, 0, 4, 0, 0.62, 0, 1},
    {"bike shorts", 1, 4, -8, -6, 0, 0, 4, SIDE_STRIPE, 0.84},
    {"running shorts", 0, 2, 10, 16, 0, 0, 5, SIDE_STRIPE, 0.66, 0, 0},
};
constexpr int LONG_KIND_COUNT = static_cast<int>(std::size(LONG_KINDS));
constexpr int SHORT_KIND_COUNT = static_cast<int>(std::size(SHORT_KINDS));

// The default character's trousers and the plain pairs the modesty rule and the two upper-leg
// entries use keep the drawing they always had, each under a name of its own.
const char* plain_pair_name(int n) {
    switch (n) {
        case 1:
            return "trousers";
        case 2:
            return "chinos";
        case 3:
            return "straight-leg trousers";
        case 89:
            return "slacks";
        default:
            return nullptr;
    }
}

// Cut of a pair of trousers by number and kind, shared by its waist and leg pieces.
struct PantsCut {
    int fit = 0;       // 0 straight, 1 skinny, 2 wide, 3 cargo, 4 track
    int waist = 0;     // as PantsKind::waist
    double width = 0;  // extra half-width of the leg
    double flare = 0;  // extra half-width at the hem
    bool cuffed = false;
    bool patch = false;               // a knee patch on c4
    const PantsKind* kind = nullptr;  // none for the plain pairs
    const char* name = "";
    int pass = 0;
    double k1 = 0, k2 = 0;
};

// The plain pairs' cut, as it always was.
PantsCut plain_cut(int n) {
    const unsigned h = vary("pants cut", n, 1);
    PantsCut c;
    c.width = n == 89 ? 0 : 5 * vary01("pants width", n, 2);
    c.flare = (h >> 8) % 3 == 0 ? 8.0 : 0.0;
    c.name = plain_pair_name(n);
    return c;
}

PantsCut pants_cut(const Piece& p) {
    const int n = p.number;
    if (plain_pair_name(n)) return plain_cut(n);
    const bool shorts = !pants_have_lower_legs(n);
    const int at = planned(p);
    const int count = shorts ? SHORT_KIND_COUNT : LONG_KIND_COUNT;
    const PantsKind& k = (shorts ? SHORT_KINDS : LONG_KINDS)[at % count];
    PantsCut c;
    c.kind = &k;
    c.name = k.name;
    c.pass = at / count;
    c.k1 = vary01("pants a", n, 3);
    c.k2 = vary01("pants b", n, 4);
    const double along = ((c.pass * 2) % 5) / 4.0;
    c.fit = k.fit;
    c.waist = k.waist;
    c.width = k.w0 + (k.w1 - k.w0) * along + 1.5 * c.k1;
    c.flare = k.fl0 + (k.fl1 - k.fl0) * along;
    c.cuffed = (c.pass % 2 && k.alt_hem >= 0 ? k.alt_hem : k.hem) == 1;
    // Every other pass of a kind that takes them wears a knee patch.
    c.patch = c.pass % 2 == 1 && (k.fit == 0 || k.fit == 3) && !(k.extras & (PINSTRIPES | PLAID));
    return c;
}

const char* fit_word(int fit) {
    static const char* w[] = {"straight", "skinny", "wide", "cargo", "track"};
    return w[fit];
}

bool has(const PantsCut& c, unsigned extra) {
    return c.kind && (c.kind->extras & extra);
}
int hem_of(const PantsCut& c) {
    if (!c.kind) return 0;
    return c.pass % 2 && c.kind->alt_hem >= 0 ? c.kind->alt_hem : c.kind->hem;
}
double drop_of(const PantsCut& c) {
    return c.kind ? c.kind->drop : 0;
}

// Top of the waistband and its height.
double waist_top(const PantsCut& c) {
    return c.waist == 3 ? 690 : 730;
}
double band_height(const PantsCut& c) {
    return c.waist == 3 ? 40 : c.waist == 4 ? 20 : 24;
}

// Hips and seat from the waist down to the crotch, grown by `grow` on every side.
// How far the waist of a pair reaches out past the plain pairs' waist: a wide leg flares out
// below it, and a high waist comes in where the body narrows.
double waist_out(const PantsCut& c) {
    if (!c.kind) return c.width * 0.6;
    return std::min(c.width * 0.6, 3.0) - (c.waist == 3 ? 6 : 0);
}

PathFn hips_path(const PantsCut& c, double grow) {
    const double top = waist_top(c) - grow, w = c.width * 0.6 + grow, d = drop_of(c);
    const double wt = waist_out(c) + grow;
    return [=](cairo_t* cr) {
        smooth_closed(cr, {{500 - wt, top},
                           {620 + wt, top},
                           {632 + w, 790 + grow * 0.5 + d * 0.5},
                           {600, 812 + grow + d},
                           {560, 822 + grow + d},
                           {520, 812 + grow + d},
                           {488 - w, 790 + grow * 0.5 + d * 0.5}});
    };
}

// The thigh of a long pair, shared by its upper piece and the lower leg, which carries on from
// the thigh's edges at the knee so the outline and the shading run through the join unbroken.
struct PantsThigh {
    Pt top, bottom;  // the axis from below the hip to the knee
    double r_top = 0, r_bottom = 0;
    Pt d, n;  // down the thigh, and across it

    PantsThigh(const PantsCut& c, int side) : bottom(knee(side)) {
        const Pt a = hip(side);
        top = {a.x - side * 4.0, a.y + 6};
        r_top = 41 + c.width * 0.3;
        r_bottom = 31 + c.width;
        const double len = std::hypot(bottom.x - top.x, bottom.y - top.y);
        d = {(bottom.x - top.x) / len, (bottom.y - top.y) / len};
        n = {-d.y, d.x};
    }
    // The point of the edge on side s (-1 or +1 along n) in canvas row y.
    Pt edge(double s, double y) const {
        const Pt k = bottom + n * (s * r_bottom), t = top + n * (s * r_top);
        return k + (t - k) * ((y - k.y) / (t.y - k.y));
    }
};

// A dashed line on the line art (stitching).
void dashed(LayerSet& L, const PathFn& path, double w = 2) {
    cairo_t* ln = L.layer("lineart");
    cairo_save(ln);
    const double dash[] = {7, 5};
    cairo_set_dash(ln, dash, 2, 0);
    stroke_on(L, "lineart", path, w);
    cairo_restore(ln);
}

// A leg's details between the rows y0 and y1 inside `leg`, on the leg of side `side` running from
// a down to b (half-width about r): patterns, stripes, rips, drapes and seams of the kind.
void leg_details(LayerSet& L, const PantsCut& c, const PathFn& leg, int side, Pt a, Pt b, double r,
                 bool lower) {
    if (!c.kind) return;
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const Pt d{(b.x - a.x) / len, (b.y - a.y) / len};
    const Pt out{side * 1.0, 0};  // toward the outside of the leg
    if (has(c, PINSTRIPES)) {
        const double step = 10 + 4 * (c.pass % 3);
        stroke_within(
            L, "lineart", leg,
            [=](cairo_t* cr) {
                for (double x = -100; x <= 100; x += step) {
                    move_to(cr, a + Pt{x, -40});
                    line_to(cr, b + Pt{x, 40});
                }
            },
            2, LINE, 0.55);
    }
    if (has(c, PLAID)) {
        const double step = 30 + 8 * (c.pass % 2);
        fill_within(
            L, "c3", leg,
            [=](cairo_t* cr) {
                for (double y = 700; y < 1060; y += step) cairo_rectangle(cr, 0, y, CANVAS_W, 9);
                for (double x = 380; x < 740; x += step) cairo_rectangle(cr, x, 0, 9, CANVAS_H);
            },
            DETAIL);
        stroke_within(
            L, "lineart", leg,
            [=](cairo_t* cr) {
                for (double y = 700 + step * 0.5; y < 1060; y += step) {
                    cairo_move_to(cr, 0, y);
                    cairo_line_to(cr, CANVAS_W, y);
                }
                for (double x = 380 + step * 0.5; x < 740; x += step) {
                    cairo_move_to(cr, x, 0);
                    cairo_line_to(cr, x, CANVAS_H);
                }
            },
            2, LINE, 0.55);
    }
    if (has(c, SIDE_STRIPE)) {
        // A narrow piped stripe along the outside edge.
        edged_stroke(
            L, "c3",
            [=](cairo_t* cr) {
                const double inset = c.fit == 4 ? 24 : 12;
                move_to(cr, a + out * (r - inset) + d * (lower ? -8.0 : 20.0));
                line_to(cr, b + out * (r - inset - 2) + d * -10.0);
            },
            5, 2);
    }
    if (has(c, JEAN_SEAMS)) {
        dashed(L, [=](cairo_t* cr) {
            move_to(cr, a + out * (r - 9) + d * (lower ? -6.0 : 24.0));
            line_to(cr, b + out * (r - 9) + d * -8.0);
        });
    }
    if (has(c, FOLDS)) {
        stroke_within(
            L, "lineart", leg,
            [=](cairo_t* cr) {
                for (int i = 0; i < 3; ++i) {
                    const Pt m = lerp(a, b, 0.25 + 0.25 * i);
                    move_to(cr, m + out * (-r * 0.7));
                    curve_to(cr, m + Pt{0, 18}, m + Pt{side * r * 0.3, 22}, m + out * (r * 0.6));
                }
            },
            2.5, LINE, 0.8);
    }
    if (has(c, RIPS)) {
        // Openings torn across the leg, threads left across them.
        const int rips = lower ? 1 : 2 - c.pass % 2;
        for (int i = 0; i < rips; ++i) {
            const Pt m = lerp(a, b, lower ? 0.22 : 0.4 + 0.3 * i) + out * (i ? -6.0 : 4.0);
            const double w = 18 + 6 * c.k1, h = 9 + 3 * c.k2;
            const PathFn hole = [=](cairo_t* cr) {
                polygon(cr, {m + Pt{-w, 0}, m + Pt{-w * 0.5, -h}, m + Pt{-w * 0.1, -h * 0.4},
                             m + Pt{w * 0.3, -h}, m + Pt{w, 0}, m + Pt{w * 0.4, h},
                             m + Pt{0, h * 0.4}, m + Pt{-w * 0.5, h}});
            };
            part(L, hole, flat("c3", 2.5));
            stroke_within(
                L, "lineart", hole,
                [=](cairo_t* cr) {
                    for (double y = -h; y <= h; y += 4.5) {
                        move_to(cr, m + Pt{-w, y});
                        line_to(cr, m + Pt{w, y + 1});
                    }
                },
                1.5, LINE, 0.8);
        }
    }
}

// The hem of a leg at `end`, coming from a, of half-width r at the hem.
void leg_hem(LayerSet& L, const PantsCut& c, Pt a, Pt end, double r, int side) {
    const int hem = hem_of(c);
    if (hem == 1) {
        band(L, lerp(a, end, 0.86), end, r + 2, "c2");
    } else if (hem == 2) {
        // An elastic cuff, narrower than the leg and gathered.
        const Pt top = lerp(a, end, 0.88);
        band(L, top, end, r * 0.8, "c3");
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (int i = -2; i <= 2; ++i) {
                    const double x = i * r * 0.32;
                    move_to(cr, top + Pt{x, 3});
                    line_to(cr, end + Pt{x, -3});
                }
            },
            2, LINE, 0.8);
    } else if (hem == 3) {
        // Frayed: loose threads below the cut edge.
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (double x = -r + 3; x <= r - 3; x += 5) {
                    move_to(cr, end + Pt{x, -2});
                    line_to(cr, end + Pt{x + 1.5, 8 + 4 * std::abs(std::sin(x))});
                }
            },
            2);
    } else if (hem == 4) {
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                move_to(cr, lerp(a, end, 0.95) + Pt{-r + 3, 0});
                line_to(cr, lerp(a, end, 0.95) + Pt{r - 3, 0});
            },
            2, LINE, 0.8);
    } else if (hem == 5) {
        // A slit up the outside with a button over it.
        band(L, lerp(a, end, 0.93), end, r, "c2");
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                move_to(cr, end + Pt{side * (r - 8), 0});
                line_to(cr, lerp(a, end, 0.78) + Pt{side * (r - 10), 0});
            },
            3);
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, lerp(a, end, 0.75) + Pt{side * (r - 10), 0}, 4, 4);
            },
            flat("c4", 2));
    } else {
        band(L, lerp(a, end, 0.95), end, r, "c2");
    }
}

}  // namespace

KindGroup pants_kind_group(int n) {
    if (plain_pair_name(n)) return {2, 4};
    return pants_have_lower_legs(n) ? KindGroup{0, LONG_KIND_COUNT}
                                    : KindGroup{1, SHORT_KIND_COUNT};
}

void pants_belt(const Piece& p, LayerSet& L, Tags& t) {
    const PantsCut c = pants_cut(p);
    const double top = waist_top(c);
    const double w = c.width * 0.6;
    if (c.waist == 5) {
        // The bib of a pair of dungarees with its pocket and the straps' buttons.
        const PathFn bib = [=](cairo_t* cr) {
            polygon(
                cr,
                {{516, 640 + 10 * c.k1}, {604, 640 + 10 * c.k1}, {610, top + 6}, {510, top + 6}});
        };
        part(L, bib, cloth());
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, 540, 666, 40, 30 + 6 * c.k2, 4); },
            flat("c3", 2.5));
        for (int s : {-1, 1}) {
            part(
                L,
                [=](cairo_t* cr) {
                    rounded_rect(cr, 560 + s * 34.0 - 9, 600 + 10 * c.k1, 18, 46, 4);
                },
                flat("c2", 2.5));
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, {560 + s * 34.0, 646 + 10 * c.k1}, 7, 7);
                },
                flat("c4", 2.5));
        }
    }
    // Hips and seat down to the crotch, under the waistband. The legs carry on from its lower
    // edge, so that edge has neither outline nor shade: one garment, not a brief over the legs.
    PartStyle hips = cloth();
    hips.shade_layer = "";
    hips.line_layer = "";
    part(L, hips_path(c, 0), hips);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, CANVAS_W, 788 + drop_of(c) * 0.5);
            cairo_clip(cr);
            cairo_new_path(cr);
            hips_path(c, 0)(cr);
        },
        LINE_W);
    const double band_h = band_height(c);
    if (c.kind) {
        // The band follows the hips' sides from the waist down.
        const double wt = waist_out(c), y1 = top - 4 + band_h;
        const double f = (y1 - top) / (790 - top);
        const double out = wt + (12 + w - wt) * f;
        part(
            L,
            [=](cairo_t* cr) {
                polygon(
                    cr,
                    {{497 - wt, top - 4}, {623 + wt, top - 4}, {624 + out, y1}, {496 - out, y1}});
            },
            flat("c2", 3.5));
    } else {
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, 496 - w, top - 4, 128 + 2 * w, band_h, 10); },
            flat("c2", 3.5));
    }
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_move_to(cr, 560, top + band_h - 2);
            cairo_line_to(cr, 560, 800);
            // Fly stitching.
            cairo_move_to(cr, 560, 796);
            cairo_curve_to(cr, 572, 790, 576, 776, 574, top + band_h);
        },
        2.5);
    if (c.waist == 1) {
        fill_on(
            L, "c3",
            [=](cairo_t* cr) {
                for (int s : {-1, 1})
                    for (double x : {36.0, 58.0})
                        cairo_rectangle(cr, 560 + s * x - 3, top - 6, 6, band_h + 4);
            },
            DETAIL);
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, 546, top - 6, 28, band_h + 4, 4); },
            flat("c4", 3));
    } else if (c.waist == 2) {
        edged_stroke(
            L, "c3",
            [=](cairo_t* cr) {
                cairo_move_to(cr, 552, top + 12);
                cairo_curve_to(cr, 546, top + 30, 540, top + 44, 536, top + 60);
                cairo_move_to(cr, 568, top + 12);
                cairo_curve_to(cr, 574, top + 30, 580, top + 44, 584, top + 56);
            },
            4, 2);
    } else if (c.waist == 3) {
        part(
            L,
            [=](cairo_t* cr) {
                for (int i = 0; i < 2; ++i)
                    for (int s : {-1, 1}) ellipse(cr, {560 + s * 16.0, top + 10 + i * 18.0}, 5, 5);
            },
            flat("c4", 2));
    } else if (c.waist == 4) {
        // Gathered elastic.
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (double x = 502 - w; x < 620 + w; x += 7) {
                    cairo_move_to(cr, x, top);
                    cairo_line_to(cr, x + 1, top + band_h - 8);
                }
            },
            1.5, LINE, 0.7);
    } else if (c.waist == 0 && (c.kind || vary("pbtn", p.number, 1) % 2 == 0)) {
        fill_on(
            L, "c3",
            [=](cairo_t* cr) {
                ellipse(cr, {560, top + 9}, 6, 6);
            },
            DETAIL);
    }
    if (has(c, JEAN_SEAMS)) {
        // Front pockets curving down to the hips, rivets at their corners, a coin pocket.
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (int s : {-1, 1}) {
                    cairo_move_to(cr, 560 + s * (48.0 + w), top + band_h);
                    cairo_curve_to(cr, 560 + s * (50.0 + w), top + band_h + 22,
                                   560 + s * (62.0 + w), top + band_h + 30, 560 + s * (72.0 + w),
                                   top + band_h + 30);
                }
                rounded_rect(cr, 590, top + band_h + 4, 16, 16, 2);
            },
            2.5);
        fill_on(L, "c3", [=](cairo_t* cr) {
            for (int s : {-1, 1}) ellipse(cr, {560 + s * (50.0 + w), top + band_h + 3}, 3, 3);
        });
    }
    if (has(c, PLEATS)) {
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (int s : {-1, 1})
                    for (int i = 0; i < 1 + c.pass % 2; ++i) {
                        const double x = 560 + s * (22.0 + i * 12);
                        cairo_move_to(cr, x, top + band_h);
                        cairo_line_to(cr, x + s * 2, top + band_h + 40);
                    }
            },
            2.5);
    }
    if (has(c, PINSTRIPES) || has(c, PLAID)) {
        // The legs' pattern carries on over the seat.
        leg_details(L, c, hips_path(c, -3), 1, {560, top + band_h}, {560, 830}, 60, false);
    }
    if (c.kind) {
        t.insert(t.end(), {"pants", c.name, "hips", fit_word(c.fit)});
    } else {
        t.insert(t.end(), {"pants", c.name, "waistband", "hips", fit_word(c.fit)});
    }
}

void pants_upper(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const PantsCut c = pants_cut(p);
    const bool shorts = !pants_have_lower_legs(n);
    const Pt a = hip(p.side), k = knee(p.side);
    // Shorts reach a length of their kind, always below the seat of the hips piece.
    const double reach = c.kind ? std::min(1.0, c.kind->len + 0.07 * (c.pass % 3)) : 1.0;
    const Pt b = shorts ? lerp(a, k, reach) : k;
    const double wide = c.width;
    const Pt top{a.x - p.side * 4.0, a.y + 6};
    PathFn leg = [=](cairo_t* cr) { tube(cr, top, b, 41 + wide * 0.3, 31 + wide); };
    PartStyle st = cloth(p.side);
    st.outline = [=](cairo_t* cr) { segment_line(cr, top, b, 41 + wide * 0.3, 31 + wide, false); };
    if (!shorts) {
        // Drawn past the knee and cut back to it below, so its cut end has neither a hem line
        // nor a shaded rim; the lower leg carries on from its sides.
        const PantsThigh th(c, p.side);
        const Pt e0 = th.edge(-1, th.bottom.y + 8), e1 = th.edge(1, th.bottom.y + 8);
        leg = [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            move_to(cr, e0);
            line_to(cr, e1);
            const double ang = std::atan2(th.d.y, th.d.x);
            cairo_arc(cr, top.x, top.y, th.r_top, ang + M_PI / 2, ang + 3 * M_PI / 2);
            cairo_close_path(cr);
        };
        st.outline = [=](cairo_t* cr) {
            for (double s : {-1.0, 1.0}) {
                move_to(cr, th.top + th.n * (s * th.r_top));
                line_to(cr, th.edge(s, th.bottom.y));
            }
        };
    }
    part(L, leg, st);
    if (shorts) leg_hem(L, c, top, b, 31 + wide, p.side);
    const Pt m = lerp(a, b, 0.6);
    const double y0 = std::max(m.y - 22, 808.0), y1 = std::min(m.y + 22, b.y - 10);
    if (c.fit == 3 && y1 - y0 >= 22) {  // cargo pocket on the outside of the thigh, below the seat
        const double x0 = m.x + p.side * 26 - 17;
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, x0, y0, 34, y1 - y0, 5); }, flat("c3", 3));
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_move_to(cr, x0, y0 + 12);
                cairo_line_to(cr, x0 + 34, y0 + 12);
            },
            2.5);
    }
    if (c.fit == 4) {  // side stripe
        fill_within(
            L, "c3", leg,
            [=](cairo_t* cr) {
                const Pt o0 = top + Pt{p.side * 34.0, 0}, o1 = b + Pt{p.side * (26 + wide), 0};
                polygon(cr, {o0, o1, o1 - Pt{p.side * 10.0, 0}, o0 - Pt{p.side * 10.0, 0}});
            },
            FILL);
    }
    if (c.patch && !shorts) {
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, k.x - 16, k.y - 50, 32, 28, 4); },
            flat("c4", 2.5));
    }
    const bool special = p.stem == "p0105_upperl";
    if (special) {
        // Eight-layer leg: pocket, patch over the line art, and stripes.
        part(L, [=](cairo_t* cr) { rounded_rect(cr, a.x - 8, a.y + 84, 34, 30, 5); },
             {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3});
        fill_on(
            L, "c4", [=](cairo_t* cr) { star(cr, lerp(a, k, 0.7), 16, 7, 5); }, FILL);
        for (int i = 0; i < 4; ++i) {
            fill_within(
                L, "c" + std::to_string(5 + i), leg,
                [=](cairo_t* cr) { cairo_rectangle(cr, 0, a.y + 86 + i * 12, CANVAS_W, 6); },
                DETAIL);
        }
    }
    leg_details(L, c, leg, p.side, top, b, 31 + wide, false);
    if (!has(c, PINSTRIPES | PLAID | FOLDS)) {
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {  // crease
                const Pt m0 = lerp(a, b, 0.3), m1 = lerp(a, b, 0.9);
                cairo_move_to(cr, m0.x + p.side * 8, m0.y);
                cairo_line_to(cr, m1.x + p.side * 6, m1.y);
            },
            2, LINE, 0.6);
    }
    // The leg tucks under the hips piece and the waistband: the left leg lies in front of them,
    // so nothing of it may show above their lower edges. It overlaps the seat a little, where
    // the hips piece has no outline, and leaves the outline of the hips' sides free.
    clear_inside(L, hips_path(c, -2));
    clear_inside(L, [=](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, CANVAS_W, 788 + drop_of(c) * 0.5);
        cairo_clip(cr);
        cairo_new_path(cr);
        hips_path(c, 3)(cr);
    });
    const double band_bottom = waist_top(c) - 4 + band_height(c);
    clear_inside(L, [=](cairo_t* cr) { cairo_rectangle(cr, 0, 0, CANVAS_W, band_bottom + 2); });
    if (!shorts) {
        const PantsThigh th(c, p.side);
        clear_inside(L, [=](cairo_t* cr) {
            const Pt k0 = th.bottom - th.n * 200, k1 = th.bottom + th.n * 200;
            polygon(cr, {k0, k1, k1 + th.d * 300, k0 + th.d * 300});
        });
    }
    t.insert(t.end(),
             {"pants", c.name, "leg", "upper", shorts ? "shorts" : "long", fit_word(c.fit)});
}

void pants_lower(const Piece& p, LayerSet& L, Tags& t) {
    const PantsCut c = pants_cut(p);
    const double crop = c.kind ? c.kind->len - 0.06 * (c.pass % 2) * (c.kind->len < 1) : 1.0;
    const Pt a = knee(p.side), b = crop < 1 ? lerp(a, ankle(p.side), crop) : ankle(p.side);
    const double w = c.width, flare = c.flare;
    const Pt end{b.x, b.y + (c.fit == 1 ? -4 : 6)};
    // From the thigh's edges, starting a little above the knee where the two overlap, so the
    // seams run on without a step and no rounded top lies shaded over the thigh.
    const PantsThigh th(c, p.side);
    const double r_end = 24 + w + flare;
    const double len = std::hypot(end.x - a.x, end.y - a.y);
    const Pt n{-(end.y - a.y) / len, (end.x - a.x) / len};
    // The top edge lies along a pixel row, so no half-covered pixels blend the thigh's pattern
    // with the plain leg there.
    const double y0 = std::floor(a.y) - 6;
    const std::vector<Pt> rim = {th.edge(-1, y0), th.edge(-1, a.y), end - n * r_end,
                                 end + n * r_end, th.edge(1, a.y),  th.edge(1, y0)};
    PathFn leg = [=](cairo_t* cr) { polygon(cr, rim); };
    PartStyle st = cloth(p.side);
    st.outline = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        move_to(cr, rim[0]);
        for (size_t i = 1; i < rim.size(); ++i) line_to(cr, rim[i]);
    };
    part(L, leg, st);
    if (c.kind)
        leg_hem(L, c, a, end, r_end + 1, p.side);
    else if (c.cuffed)
        band(L, lerp(a, end, 0.86), end, 26 + w + flare, "c2");
    else if (c.fit == 4)
        band(L, lerp(a, end, 0.9), end, 22 + w, "c3");
    else
        band(L, lerp(a, end, 0.95), end, 25 + w + flare, "c2");
    if (c.fit == 4) {
        fill_within(
            L, "c3", leg,
            [=](cairo_t* cr) {
                // Carries on the thigh's stripe from above the knee.
                const Pt u0 = th.top + Pt{p.side * 34.0, 0}, k = a + Pt{p.side * (26 + w), 0};
                const Pt o0 = lerp(k, u0, 8 / std::hypot(u0.x - k.x, u0.y - k.y));
                const Pt o1 = end + Pt{p.side * (24 + w), 0}, in{p.side * 10.0, 0};
                polygon(cr, {o0, k, o1, o1 - in, k - in, o0 - in});
            },
            FILL);
    }
    if (c.patch) {
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, a.x - 16, a.y + 4, 32, 28, 4); },
            flat("c4", 2.5));
    }
    leg_details(L, c, leg, p.side, a, lerp(a, end, 0.9), (r_end + 31 + w) / 2, true);
    t.insert(t.end(), {"pants", c.name, "leg", "lower", flare > 8 ? "flared" : fit_word(c.fit)});
}

}  // namespace artgen::draw
