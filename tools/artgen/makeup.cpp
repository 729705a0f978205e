// Makeup and face paint: sixteen kinds dealt out by the entry's place in the list.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// What a kind varies by: two hashed amounts of the number and the pass, the how-many-th time the
// kind comes round in the list.
struct Look {
    double k1, k2;
    int pass;
    // One of four settings by pass, so entries of one kind differ in build, not only in size.
    double by_pass(double a, double b, double c, double d) const {
        const double v[] = {a, b, c, d};
        return v[pass % 4];
    }
};

Pt eye_of(int s) {
    return s < 0 ? EYE_R : EYE_L;
}

// A point on the cheek of side s: `out` from the middle of the face, at height y.
Pt cheek(int s, double out, double y) {
    return {560 + s * out, y};
}

constexpr int SIDES[] = {-1, 1};

// The default character's freckles (makeup 7), kept as they are.
void default_freckles(LayerSet& L) {
    fill_on(
        L, "c1",
        [](cairo_t* cr) {
            for (int s : {-1, 1}) {
                for (int i = 0; i < 5; ++i) {
                    ellipse(cr, {560 + s * (52 + i * 9.0), 424 + (i % 2) * 8.0}, 3, 3);
                }
            }
        },
        0.8);
}

// Freckles big enough to read on a thumbnail: a soft dot with a darker middle, in a row, a
// band of two rows or a cluster by pass.
void freckles(LayerSet& L, const Look& o) {
    std::vector<Pt> dots;
    const int count = 4 + static_cast<int>(o.k1 * 3);
    for (int i = 0; i < count; ++i) {
        switch (o.pass % 4) {
            case 0:
                dots.push_back({50 + i * 11.0, 422 + (i % 2) * 10.0});
                break;
            case 1:
                dots.push_back({48 + i * 9.0, 416 + (i % 2) * 6.0});
                dots.push_back({54 + i * 9.0, 432 + (i % 2) * 6.0});
                break;
            case 2:
                dots.push_back({70 + 18 * std::cos(i * 2.4), 430 + 14 * std::sin(i * 2.4)});
                break;
            default:
                dots.push_back({40 + i * 14.0, 412 + i * 6.0});
                break;
        }
    }
    auto scatter = [=](double r) {
        return [=](cairo_t* cr) {
            for (int s : SIDES)
                for (const Pt& d : dots) ellipse(cr, {560 + s * d.x, d.y}, r, r);
        };
    };
    fill_on(L, "c1", scatter(5 + 1.5 * o.k2), 0.62);
    fill_on(L, "lineart", scatter(2.6), LINE, 0.6);
}

// Shadow over each upper lid, deepest along the lashes; the eye covers its lower part.
void eyeshadow(LayerSet& L, const Look& o) {
    const double wide = o.by_pass(44, 52, 40, 48) + 6 * o.k1;
    const double tall = o.by_pass(14, 10, 18, 15) + 3 * o.k2;
    const double lift = o.by_pass(0, 0.35, -0.15, 0.2);  // the outer end swept up
    for (int s : SIDES) {
        const Pt e = eye_of(s);
        const Pt c{e.x + s * 10 * o.k1, e.y - 34};
        const double turn = -s * lift;
        part(L, [=](cairo_t* cr) { ellipse(cr, c, wide, tall, turn); },
             {.fill = 0.8, .shade_layer = "", .line_w = 2.2, .occlude = false});
        fill_on(
            L, "c2",
            [=](cairo_t* cr) {
                ellipse(cr, {c.x + s * 4, c.y + tall * 0.4}, wide * 0.85, tall * 0.45, turn);
            },
            0.72, 0.9);
        if (o.pass % 4 == 3) {
            // Smoky: the shadow carried under the eye too.
            part(L,
                 [=](cairo_t* cr) {
                     ellipse(cr, {e.x + s * 6, e.y + 40}, wide * 0.7, 7, -turn * 0.5);
                 },
                 {.fill = 0.8, .shade_layer = "", .line_w = 2.2, .occlude = false});
        }
    }
}

// A wing of liner from the outer corner of each upper lid: thick where the lashes hide its
// root, pointed at the tip, lined so it reads at thumbnail size. A second, lower flick on
// the later passes.
void eyeliner(LayerSet& L, const Look& o) {
    const double reach = o.by_pass(64, 80, 56, 70) + 10 * o.k1;
    const double rise = o.by_pass(40, 30, 54, 44) + 8 * o.k2;
    part(L,
         [=](cairo_t* cr) {
             for (int s : SIDES) {
                 const Pt e = eye_of(s);
                 const Pt root_top{e.x + s * 24, e.y - 34}, root_low{e.x + s * 38, e.y - 12};
                 const Pt tip{e.x + s * reach, e.y - rise};
                 cairo_new_sub_path(cr);
                 move_to(cr, root_top);
                 curve_to(cr, lerp(root_top, tip, 0.4) + Pt{0, -3}, lerp(root_top, tip, 0.8), tip);
                 curve_to(cr, lerp(root_low, tip, 0.7) + Pt{0, 2}, lerp(root_low, tip, 0.3),
                          root_low);
                 cairo_close_path(cr);
                 if (o.pass % 2) {
                     const Pt a{e.x + s * 34, e.y + 2}, b{e.x + s * 38, e.y + 14};
                     const Pt t2{e.x + s * (reach - 6), e.y + 4};
                     cairo_new_sub_path(cr);
                     move_to(cr, a);
                     line_to(cr, t2);
                     line_to(cr, b);
                     cairo_close_path(cr);
                 }
             }
         },
         {.fill = DETAIL, .shade_layer = "", .line_w = 2.4, .occlude = false});
}

// Painted lips with a bow on top and a fuller lower lip, lined; the mouth lies over them.
void lipstick(LayerSet& L, const Look& o) {
    const double w = o.by_pass(26, 32, 20, 28) + 6 * o.k1;
    const double h = o.by_pass(13, 10, 17, 15) + 4 * o.k2;
    const double bow = o.by_pass(0.35, 0.15, 0.5, 0.05);  // how deep the dip of the bow
    const Pt m{MOUTH.x, MOUTH.y + 2};
    part(L,
         [=](cairo_t* cr) {
             smooth_closed(cr, {{m.x - w, m.y},
                                {m.x - w * 0.4, m.y - h * 0.6},
                                {m.x, m.y - h * bow},
                                {m.x + w * 0.4, m.y - h * 0.6},
                                {m.x + w, m.y},
                                {m.x + w * 0.45, m.y + h * 0.7},
                                {m.x - w * 0.45, m.y + h * 0.7}});
         },
         {.shade_layer = "c2", .light = {0, -5}, .line_w = 1.8});
    if (o.pass % 4 == 2) {
        // A gloss on the lower lip.
        fill_on(
            L, "c3",
            [=](cairo_t* cr) {
                ellipse(cr, {m.x + 4, m.y + h * 0.35}, w * 0.3, 3);
            },
            FILL, 0.9);
    }
}

// Bars of face paint on each cheek, level or slanting, lined so pale paints still read.
void stripes(LayerSet& L, const Look& o) {
    const int lines = static_cast<int>(o.by_pass(2, 3, 1, 2));
    const double len = o.by_pass(40, 32, 48, 36), thick = o.by_pass(9, 7, 14, 10);
    const double slant = o.by_pass(0, 0.25, 0, -0.35);
    part(L,
         [=](cairo_t* cr) {
             for (int s : SIDES) {
                 for (int i = 0; i < lines; ++i) {
                     const Pt c = cheek(s, 100 - i * 4, 432 + i * (thick + 6));
                     const Pt d{s * std::cos(slant) * len * 0.5, -std::sin(slant) * len * 0.5};
                     capsule(cr, c - d, c + d, thick * 0.5, thick * 0.5);
                 }
             }
         },
         {.shade_layer = "c2", .light = {0, -3}, .line_w = 1.8});
}

// Hearts on the cheeks: one each, a pair, or a trail of shrinking hearts.
void hearts(LayerSet& L, const Look& o) {
    const int count = static_cast<int>(o.by_pass(1, 2, 3, 1));
    const double size = o.by_pass(16, 12, 10, 22) + 3 * o.k1;
    part(L,
         [=](cairo_t* cr) {
             for (int s : SIDES) {
                 for (int i = 0; i < count; ++i) {
                     const Pt q = cheek(s, 100 + i * 12, 440 - i * 17);
                     heart(cr, q, size * (1 - 0.22 * i));
                 }
             }
         },
         {.light = {3, -4}, .line_w = 2.8, .occlude = false});
}

// Star stickers under the eyes: five-pointed, four-pointed or a cluster.
void stars(LayerSet& L, const Look& o) {
    const int points = static_cast<int>(o.by_pass(5, 4, 5, 6));
    const double size = o.by_pass(18, 20, 12, 16) + 3 * o.k1;
    part(L,
         [=](cairo_t* cr) {
             for (int s : SIDES) {
                 const Pt q{eye_of(s).x + s * 38, 438};
                 star(cr, q, size, size * (points == 4 ? 0.32 : 0.44), points, s * 0.2 * o.k2);
                 if (o.pass % 4 == 2) {
                     star(cr, q + Pt{s * 22.0, -22}, size * 0.6, size * 0.26, 5);
                     star(cr, q + Pt{-s * 18.0, 16}, size * 0.5, size * 0.22, 5);
                 }
             }
         },
         {.light = {3, -4}, .line_w = 2.8, .occlude = false});
}

// A tattooed tear under one eye: a single drop, two drops or a drop with a streak.
void teardrop(LayerSet& L, const Look& o) {
    const int s = o.k2 > 0.5 ? 1 : -1;
    const double size = o.by_pass(12, 9, 14, 10);
    const int drops = static_cast<int>(o.by_pass(1, 2, 1, 3));
    part(L,
         [=](cairo_t* cr) {
             for (int i = 0; i < drops; ++i) {
                 const Pt q{eye_of(s).x + s * (10 + i * 14.0), 420 + 10 * o.k1 + i * 10.0};
                 const double z = size * (1 - 0.18 * i);
                 smooth_closed(cr, {{q.x, q.y - z},
                                    {q.x + z * 0.58, q.y + z * 0.33},
                                    {q.x, q.y + z * 0.83},
                                    {q.x - z * 0.58, q.y + z * 0.33}});
             }
             if (o.pass % 4 == 2) {
                 const Pt q{eye_of(s).x + s * 10, 420 + 10 * o.k1};
                 rounded_rect(cr, q.x - 2.5, q.y - size - 22, 5, 18, 2.5);
             }
         },
         {.shade_layer = "", .line_w = 2});
}

// Spirals of paint on the cheeks, coloured with a dark middle line.
void swirls(LayerSet& L, const Look& o) {
    const double turns = o.by_pass(1.6, 2.4, 1.1, 2.0);
    const double r = o.by_pass(16, 20, 13, 18) + 4 * o.k1;
    auto path = [=](cairo_t* cr) {
        for (int s : SIDES) {
            const Pt q = cheek(s, 100, 436);
            const int steps = 48;
            for (int i = 0; i <= steps; ++i) {
                const double a = i * turns * 2 * M_PI / steps;
                const double rr = r * (0.2 + 0.8 * i / steps);
                const Pt p{q.x + s * rr * std::cos(a), q.y + rr * std::sin(a)};
                if (i == 0)
                    move_to(cr, p);
                else
                    line_to(cr, p);
            }
        }
    };
    stroke_on(L, "c1", path, 8, FILL);
    stroke_on(L, "lineart", path, 2.5);
}

// Scattered sparkles of glitter along the cheekbones.
void glitter(LayerSet& L, const Look& o) {
    const int count = static_cast<int>(o.by_pass(5, 7, 4, 6));
    const double spread = o.by_pass(34, 46, 26, 40);
    part(L,
         [=](cairo_t* cr) {
             for (int s : SIDES) {
                 for (int i = 0; i < count; ++i) {
                     const double a = i * 2.39996 + o.k1;
                     const double d = spread * std::sqrt((i + 0.5) / count);
                     const Pt q{eye_of(s).x + s * (20 + d * std::cos(a)),
                                428 + d * 0.45 * std::sin(a)};
                     const double z = i % 3 == 0 ? 9 : 6;
                     star(cr, q, z, z * 0.3, 4);
                 }
             }
         },
         {.shade_layer = "", .line_w = 1.8, .occlude = false});
}

// One mark (round or oval), a pair or three: a beauty mark on the cheek or by the mouth.
void beauty_mark(LayerSet& L, const Look& o) {
    const int s = o.k2 > 0.5 ? 1 : -1;
    std::vector<std::array<double, 3>> marks;  // x, y, radius
    switch (o.pass % 4) {
        case 0:
            marks = {{MOUTH.x + s * 34, MOUTH.y - 12, 6}};
            break;
        case 1:
            marks = {{eye_of(s).x + s * 24, 420, 5.5}, {MOUTH.x + s * 30, MOUTH.y + 6, 4.5}};
            break;
        case 2:
            marks = {{eye_of(s).x + s * 8, 416, 4},
                     {eye_of(s).x + s * 22, 426, 5},
                     {eye_of(s).x + s * 12, 440, 4}};
            break;
        default:
            marks = {{eye_of(s).x + s * 30, 414, 7}, {eye_of(s).x + s * 44, 424, 3}};
            break;
    }
    const bool oval = o.pass % 4 == 3;
    part(L,
         [=](cairo_t* cr) {
             for (const auto& m : marks) ellipse(cr, {m[0], m[1]}, m[2] * (oval ? 1.5 : 1), m[2]);
         },
         {.shade_layer = "", .line_w = 2});
}

// Shading under the cheekbones from the temple toward the mouth.
void contour(LayerSet& L, const Look& o) {
    const double steep = o.by_pass(30, 18, 40, 24), reach = o.by_pass(50, 60, 42, 56);
    const double wide = o.by_pass(10, 14, 8, 12) + 3 * o.k1;
    part(L,
         [=](cairo_t* cr) {
             for (int s : SIDES) {
                 const Pt top = cheek(s, 128, 404), low = cheek(s, 128 - reach, 404 + steep);
                 const Pt mid = lerp(top, low, 0.5) + Pt{s * 6.0, 6};
                 cairo_new_sub_path(cr);
                 move_to(cr, top + Pt{0, -wide});
                 curve_to(cr, mid + Pt{0, -wide}, mid + Pt{0, -wide * 0.5}, low);
                 curve_to(cr, mid + Pt{0, wide}, mid + Pt{s * 4.0, wide * 1.4}, top + Pt{0, wide});
                 cairo_close_path(cr);
             }
         },
         {.fill = DETAIL, .shade_layer = "", .line_w = 1.8, .occlude = false});
}

// Clown paint: diamonds or triangles over and under the eyes, and a round nose on some.
void clown(LayerSet& L, const Look& o) {
    const double tall = o.by_pass(40, 34, 46, 38), wide = o.by_pass(12, 16, 10, 14);
    const bool nose = o.pass % 2 == 0;
    part(L,
         [=](cairo_t* cr) {
             for (int s : SIDES) {
                 const Pt e = eye_of(s);
                 for (int up : {-1, 1}) {
                     if (o.pass % 4 == 2 && up > 0) continue;  // upper marks only
                     const Pt base{e.x, e.y + up * 44};
                     const Pt tip{e.x + s * (o.pass % 4 == 3 ? 10 : 0), base.y + up * tall};
                     polygon(cr, {{base.x - wide, base.y},
                                  tip,
                                  {base.x + wide, base.y},
                                  {base.x, base.y - up * 8}});
                 }
             }
         },
         {.shade_layer = "", .line_w = 2.4, .occlude = false});
    if (nose) {
        part(L,
             [](cairo_t* cr) {
                 ellipse(cr, {NOSE.x, NOSE.y - 2}, 14, 13);
             },
             {.fill_layer = "c2", .shade_layer = "", .line_w = 2.4});
    }
}

// Painted cat whiskers on the cheeks, with a dark tip on the nose.
void whiskers(LayerSet& L, const Look& o) {
    const int count = static_cast<int>(o.by_pass(3, 2, 3, 4));
    const double fan = o.by_pass(10, 14, 7, 8), len = o.by_pass(54, 62, 44, 50);
    const double bend = o.by_pass(4, -6, 0, 8);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int s : SIDES) {
                for (int i = 0; i < count; ++i) {
                    const double dy = (i - (count - 1) * 0.5) * fan;
                    const Pt a = cheek(s, 64, 436 + dy * 0.6),
                             b = cheek(s, 64 + len, 430 + dy * 1.6);
                    move_to(cr, a);
                    curve_to(cr, lerp(a, b, 0.35) + Pt{0, -bend}, lerp(a, b, 0.7) + Pt{0, -bend},
                             b);
                }
            }
        },
        4, LINE);
    part(L,
         [=](cairo_t* cr) {
             ellipse(cr, {NOSE.x, NOSE.y - 2}, 8 + 3 * o.k1, 6);
         },
         {.shade_layer = "", .line_w = 2});
}

// Rhinestones at the outer corners of the eyes, in an arc of shrinking stones.
void gems(LayerSet& L, const Look& o) {
    const int count = static_cast<int>(o.by_pass(3, 5, 2, 4));
    const double start = o.by_pass(-0.6, -1.0, -0.2, 0.1);  // where round the eye the arc begins
    part(L,
         [=](cairo_t* cr) {
             for (int s : SIDES) {
                 const Pt e = eye_of(s);
                 for (int i = 0; i < count; ++i) {
                     const double a = start + i * 0.45;
                     const Pt q{e.x + s * 56 * std::cos(a), e.y + 50 * std::sin(a)};
                     const double z = 9 - i * 1.1;
                     polygon(cr, {{q.x, q.y - z},
                                  {q.x + z * 0.7, q.y},
                                  {q.x, q.y + z},
                                  {q.x - z * 0.7, q.y}});
                 }
             }
         },
         {.light = {2, -3}, .line_w = 2, .occlude = false});
}

// Lashes painted on below the eyes, as on a doll.
void lashes(LayerSet& L, const Look& o) {
    const int count = static_cast<int>(o.by_pass(4, 5, 3, 6));
    const double len = o.by_pass(16, 12, 20, 14);
    const double spread = o.by_pass(0.9, 1.2, 0.7, 1.4);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int s : SIDES) {
                const Pt e = eye_of(s);
                for (int i = 0; i < count; ++i) {
                    const double a = M_PI / 2 + s * spread * ((i + 0.5) / count - 0.5);
                    const Pt root{e.x + 40 * std::cos(a), e.y + 36 * std::sin(a)};
                    const Pt tip{e.x + (40 + len) * std::cos(a) + s * 4,
                                 e.y + (36 + len) * std::sin(a)};
                    move_to(cr, root);
                    line_to(cr, tip);
                }
            }
        },
        4, LINE);
    if (o.pass % 2) {
        fill_on(
            L, "c1",
            [=](cairo_t* cr) {
                for (int s : SIDES) ellipse(cr, {eye_of(s).x, eye_of(s).y + 44}, 30, 5);
            },
            DETAIL, 0.8);
    }
}

struct Kind {
    const char* name;
    const char* word;  // a further honest search word
    void (*draw)(LayerSet& L, const Look& o);
};

// Dealt out by the entry's place in the list: neighbours differ and no kind comes round more
// than four times. The default character's 7, at place 31, falls on the freckles.
constexpr Kind KINDS[] = {
    {"eyeshadow", "lids", eyeshadow}, {"eyeliner", "wing", eyeliner},
    {"lipstick", "lips", lipstick},   {"stripes", "paint", stripes},
    {"hearts", "stickers", hearts},   {"stars", "stickers", stars},
    {"teardrop", "tattoo", teardrop}, {"swirls", "paint", swirls},
    {"glitter", "sparkles", glitter}, {"beauty mark", "mole", beauty_mark},
    {"contour", "shading", contour},  {"clown", "paint", clown},
    {"whiskers", "cat", whiskers},    {"gems", "rhinestones", gems},
    {"lashes", "doll", lashes},       {"freckles", "dots", freckles},
};
constexpr int FRECKLES = 15;

}  // namespace

void makeup(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    constexpr int K = std::size(KINDS);
    const int style = planned(p);
    const Kind& kind = KINDS[style % K];
    t.insert(t.end(), {"makeup", kind.name, kind.word});
    if (n == 7) {
        // The default character's freckles stay as they have always been drawn.
        if (style % K != FRECKLES)
            throw std::runtime_error("the default makeup 7 is dealt another kind");
        default_freckles(L);
        return;
    }
    kind.draw(L, {vary01("makeup a", n, 2), vary01("makeup b", n, 3), style / K});
}

}  // namespace artgen::draw
