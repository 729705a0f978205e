#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/sleeve_kinds.hpp"
#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

using namespace body;

PartStyle cloth(Pt light) {
    PartStyle st;
    st.light = light;
    return st;
}

PartStyle cloth(int side) {
    return cloth({side * -6.0, -6});
}

void stripes_in(LayerSet& L, const PathFn& clip, double y0, double y1, double step) {
    fill_within(
        L, "c3", clip,
        [=](cairo_t* cr) {
            for (double y = y0; y < y1; y += step) cairo_rectangle(cr, 0, y, CANVAS_W, step * 0.4);
        },
        DETAIL);
}

void band(LayerSet& L, Pt a, Pt b, double r, const std::string& layer) {
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    const Pt n{-std::sin(ang) * r, std::cos(ang) * r};
    part(L,
         [=](cairo_t* cr) {
             polygon(cr, {a - n, b - n, b + n, a + n});
         },
         {.fill_layer = layer, .fill = FILL, .shade_layer = "", .line_w = 3});
}

namespace {

// Mirrors the right-hand half (x beyond the centre) of an outline into a whole closed outline.
// Points flagged sharp are doubled so the smooth outline keeps a corner there.
struct HalfPt {
    double dx, y;
    bool sharp = false;
};
void mirrored_outline(cairo_t* cr, const std::vector<HalfPt>& half) {
    std::vector<Pt> pts;
    auto push = [&](const HalfPt& q, int s) {
        pts.push_back({560 + s * q.dx, q.y});
        if (q.sharp) pts.push_back({560 + s * q.dx, q.y});
    };
    for (const auto& q : half) push(q, 1);
    for (size_t i = half.size(); i-- > 0;) {
        if (half[i].dx == 0) continue;  // centre points are shared
        push(half[i], -1);
    }
    smooth_closed(cr, pts);
}

// The chest variant: a rounder front with a soft line and shade under it.
void chest_shape(LayerSet& L, double y) {
    for (int s : {-1, 1}) {
        const Pt c{560.0 + s * 28, y};
        fill_on(
            L, "c2",
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, c.x, c.y, 31, 0.15 * M_PI, 0.85 * M_PI);
                cairo_arc_negative(cr, c.x, c.y - 6, 31, 0.8 * M_PI, 0.2 * M_PI);
                cairo_close_path(cr);
            },
            SHADE);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, c.x, c.y, 30, 0.2 * M_PI, 0.75 * M_PI);
            },
            3);
    }
}

void motif(cairo_t* cr, int kind, Pt c, double r) {
    if (kind == 0)
        star(cr, c, r, r * 0.45, 5);
    else if (kind == 1)
        heart(cr, c, r);
    else
        ellipse(cr, c, r, r);
}

PartStyle trim(const std::string& layer, double w = 3) {
    return {.fill_layer = layer, .fill = FILL, .shade_layer = "", .line_w = w};
}

// Adds a corner to the points of a smooth outline, with near neighbours on both sides: a doubled
// point alone makes the curve overshoot into a small loop when its neighbours lie far away.
void sharp_corner(std::vector<Pt>& pts, Pt from, Pt corner, Pt to) {
    auto near = [&](Pt toward) {
        const double d = std::hypot(toward.x - corner.x, toward.y - corner.y);
        return lerp(corner, toward, std::min(0.5, 6 / d));
    };
    pts.insert(pts.end(), {near(from), corner, corner, near(to)});
}

// A hood folded down onto the shoulders: it shows on both sides of the neck, below the chin.
void folded_hood(LayerSet& L) {
    for (int s : {-1, 1}) {
        auto X = [s](double dx) { return 560.0 + s * dx; };
        part(L,
             [=](cairo_t* cr) {
                 smooth_closed(cr, {{X(34), 522},
                                    {X(54), 514},
                                    {X(78), 506},
                                    {X(96), 501},
                                    {X(106), 510},
                                    {X(104), 534},
                                    {X(90), 552},
                                    {X(50), 552}});
             },
             {.fill_layer = "c3", .fill = FILL, .shade_layer = "c2", .light = {0, -10}});
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {  // the rim of the hood's opening, folded over
                cairo_move_to(cr, X(44), 527);
                cairo_curve_to(cr, X(62), 518, X(82), 511, X(100), 512);
            },
            3);
    }
}

// A band of fur along the front edge at x0 down to the hem: a wavy outer edge and short tufts.
void fur_trim(LayerSet& L, int s, double x0, double hem) {
    auto X = [=](double dx) { return x0 + s * dx; };
    const double top = 516, bottom = hem + 2;
    const int bumps = std::max(3, int((bottom - top) / 16));
    const double step = (bottom - top) / bumps;
    part(L,
         [=](cairo_t* cr) {
             cairo_new_sub_path(cr);
             cairo_move_to(cr, X(0), top);
             cairo_line_to(cr, X(0), bottom);
             cairo_line_to(cr, X(16), bottom);
             for (int i = 0; i < bumps; ++i) {
                 const double y0 = bottom - i * step, y1 = y0 - step;
                 const double out = 22 + (i % 2) * 4;
                 cairo_curve_to(cr, X(out), y0 - step * 0.1, X(out), y1 + step * 0.1, X(16), y1);
             }
             cairo_close_path(cr);
         },
         {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3});
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 0; i < bumps; ++i) {
                const double y = top + (i + 0.5) * step, dx = 6 + (i % 2) * 5;
                cairo_move_to(cr, X(dx), y - 4);
                cairo_line_to(cr, X(dx + 4), y + 3);
            }
        },
        2, LINE, 0.6);
}

// Where the button line starts: just below the neckline of the top and neck style.
double placket_top(int top, int neck) {
    if (top == 1) return 594;  // between the tank straps
    if (top == 2) return 598;  // below the neckline frill
    if (top == 3) return 608;  // below the halter's point
    if (top == 4) return 604;  // below the strapless edge
    static const double below_neck[] = {540, 572, 536, 536, 562, 540};
    return below_neck[neck];
}

}  // namespace

namespace {

// Details of a shirt, any of them together.
enum ShirtDetail : unsigned {
    STRIPES = 1,
    BUTTONS = 2,
    POCKET = 4,
    PRINT = 8,
    PANEL = 16,
};

// What a kind of shirt adds to the cut.
enum class ShirtExtra { none, henley, sailor, hood, ribbed, tie, lace, corset, raglan };

// A kind of shirt: its cut, and for each pass of the list through the kinds the hem and details
// it takes (hem: 0 tucked, 1 crop, 2 tunic, 3 shirt tail, 4 peplum).
struct ShirtKind {
    const char* name;
    int top;   // 0 shoulders, 1 tank straps, 2 off the shoulder, 3 halter, 4 strapless
    int neck;  // of a shouldered top: 0 round, 1 v, 2 collar, 3 turtleneck, 4 square, 5 boat
    std::array<int, 5> hems;
    std::array<unsigned, 5> details;
    ShirtExtra extra = ShirtExtra::none;
};

constexpr unsigned SB = BUTTONS, SS = STRIPES, SP = POCKET, SM = PRINT, SK = PANEL;
using SX = ShirtExtra;
const ShirtKind SHIRT_KINDS[] = {
    {"halter", 3, 0, {0, 1, 4, 3, 2}, {0, SK, SS, 0, SM}},
    {"tank top", 1, 0, {0, 2, 1, 3, 0}, {0, SS, 0, SP, SK}},
    {"button-up", 0, 2, {3, 0, 2, 3, 0}, {SB, SB | SP, SB, SB | SP | SK, SB | SK}},
    {"v-neck", 0, 1, {0, 1, 3, 2, 0}, {0, SP, SS, SM, SK}},
    {"crop top", 0, 4, {1, 1, 1, 1, 1}, {0, SM, SK, SB, SP | SM}},
    {"turtleneck", 0, 3, {0, 2, 3, 1, 0}, {0, SS, SP, 0, SK}},
    {"off shoulder", 2, 0, {0, 1, 4, 2, 3}, {0, SS, 0, SM, 0}},
    {"t-shirt", 0, 0, {0, 3, 0, 1, 2}, {0, SP, SK, 0, SS}},
    {"tunic", 0, 5, {2, 2, 2, 2, 2}, {0, SP, SM, SK, SB}},
    {"peplum", 0, 4, {4, 4, 4, 4, 4}, {0, SB, SM, SP, SK}},
    {"breton", 0, 5, {0, 1, 3, 2, 0}, {SS, SS | SP, SS, SS | SM, SS | SB}},
    {"graphic tee", 0, 0, {0, 3, 1, 2, 0}, {SM, SM, SM | SS, SM, SM | SK}},
    {"henley", 0, 0, {0, 3, 2, 1, 0}, {0, SP, SS, 0, SK}, SX::henley},
    {"polo", 0, 2, {0, 3, 1, 2, 0}, {0, SS, 0, SP, SK}, SX::henley},
    {"sailor", 0, 1, {0, 1, 3, 2, 0}, {0, SS, 0, SP, SK}, SX::sailor},
    {"hoodie", 0, 0, {0, 2, 3, 0, 2}, {0, SS, SK, SM, SP}, SX::hood},
    {"sweater", 0, 0, {0, 2, 0, 2, 0}, {0, SS, SM, SK, SP}, SX::ribbed},
    {"shirt and tie", 0, 2, {0, 3, 0, 3, 2}, {SB, SB, SB | SP, SB | SK, SB}, SX::tie},
    {"camisole", 1, 0, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}, SX::lace},
    {"corset top", 1, 0, {0, 1, 4, 3, 2}, {0, 0, SS, 0, 0}, SX::corset},
    {"crop tank", 1, 0, {1, 1, 1, 1, 1}, {0, SS, SM, SK, SP}},
    {"colour block", 0, 0, {0, 3, 2, 1, 0}, {SK, SK | SP, SK, SK | SM, SK | SB}},
    {"tube top", 4, 0, {0, 1, 2, 4, 3}, {0, SS, 0, SK, SM}},
    {"raglan", 0, 0, {0, 3, 1, 2, 0}, {0, SM, SP, SS, SK}, SX::raglan},
};
constexpr int SHIRT_KIND_COUNT = static_cast<int>(std::size(SHIRT_KINDS));
// The default character's collared shirt 70, at place 77, falls on the button-up, and the
// modesty rule's plain white 2, at place 106, on the t-shirt.
constexpr int SHIRT_START = 21;

// A bow: two wings and a knot at c.
void bow(LayerSet& L, Pt c, double w, const std::string& layer) {
    part(
        L,
        [=](cairo_t* cr) {
            polygon(cr, {c, {c.x - w, c.y - w * 0.7}, {c.x - w, c.y + w * 0.7}});
            polygon(cr, {c, {c.x + w, c.y - w * 0.7}, {c.x + w, c.y + w * 0.7}});
            ellipse(cr, c, w * 0.35, w * 0.35);
        },
        trim(layer, 2.5));
}

// What a kind of shirt adds over its cut `shape`, hemmed at hem_y, of looseness g.
void shirt_extra(LayerSet& L, ShirtExtra extra, const PathFn& shape, double hem_y, double g) {
    switch (extra) {
        case ShirtExtra::none:
            return;
        case ShirtExtra::henley:  // a short buttoned placket below the neck
            stroke_on(
                L, "lineart", [](cairo_t* cr) { rounded_rect(cr, 551, 528, 18, 78, 4); }, 2.5);
            part(
                L,
                [](cairo_t* cr) {
                    for (double y : {546.0, 566.0, 586.0}) ellipse(cr, {560, y}, 4.5, 4.5);
                },
                trim("c4", 2));
            return;
        case ShirtExtra::sailor:  // a wide collar along the v and a bow at its point
            for (int s : {-1, 1}) {
                auto X = [s](double dx) { return 560.0 + s * dx; };
                part(
                    L,
                    [=](cairo_t* cr) {
                        polygon(cr, {{X(26), 510}, {X(78), 522}, {X(64), 594}, {X(6), 574}});
                    },
                    trim("c3", 3));
                stroke_on(
                    L, "lineart",
                    [=](cairo_t* cr) {
                        cairo_move_to(cr, X(68), 530);
                        cairo_line_to(cr, X(57), 584);
                        cairo_line_to(cr, X(14), 569);
                    },
                    2);
            }
            bow(L, {560, 578}, 15, "c4");
            return;
        case ShirtExtra::hood:  // a hood down on the shoulders, drawstrings and a front pocket
            folded_hood(L);
            stroke_on(
                L, "lineart",
                [](cairo_t* cr) {
                    cairo_move_to(cr, 548, 530);
                    cairo_curve_to(cr, 544, 550, 550, 566, 546, 588);
                    cairo_move_to(cr, 572, 530);
                    cairo_curve_to(cr, 576, 550, 570, 566, 574, 592);
                },
                3);
            part(
                L,
                [=](cairo_t* cr) {
                    const double y0 = std::min(hem_y - 96, 700.0);
                    polygon(cr, {{516, y0}, {604, y0}, {626, y0 + 64}, {494, y0 + 64}});
                },
                trim("c3", 3));
            return;
        case ShirtExtra::ribbed: {  // a knit band at the hem and round the neck
            const double y0 = hem_y - 30;
            fill_within(
                L, "c3", shape, [=](cairo_t* cr) { cairo_rectangle(cr, 0, y0, CANVAS_W, 60); },
                SHADE);
            fill_within(
                L, "lineart", shape,
                [=](cairo_t* cr) {
                    cairo_rectangle(cr, 0, y0 - 1.5, CANVAS_W, 3);
                    for (double x = 420 - g; x < 700 + g; x += 10)
                        cairo_rectangle(cr, x, y0, 2, 60);
                },
                LINE);
            stroke_on(
                L, "lineart",
                [](cairo_t* cr) {
                    ellipse(cr, {560, 517}, 36, 23);
                },
                3);
            return;
        }
        case ShirtExtra::tie:  // a necktie from the collar
            part(
                L,
                [](cairo_t* cr) {
                    polygon(cr, {{551, 524}, {569, 524}, {566, 540}, {554, 540}});
                    polygon(cr, {{554, 540}, {566, 540}, {576, 650}, {560, 668}, {544, 650}});
                },
                trim("c4", 3));
            return;
        case ShirtExtra::lace:  // a scalloped lace edge under the neckline and a little bow
            stroke_on(
                L, "lineart",
                [](cairo_t* cr) {
                    cairo_move_to(cr, 506, 604);
                    for (double x = 506; x < 614; x += 12)
                        cairo_curve_to(cr, x + 2, 614, x + 10, 614, x + 12, 604);
                },
                2.5);
            bow(L, {560, 596}, 12, "c3");
            return;
        case ShirtExtra::corset: {  // a laced front between two seams
            const double y0 = 612, y1 = hem_y - 16;
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (double x : {548.0, 572.0}) {
                        cairo_move_to(cr, x, y0);
                        cairo_line_to(cr, x, y1);
                    }
                    const int crosses = std::max(3, int((y1 - y0) / 24));
                    for (int i = 0; i < crosses; ++i) {
                        const double a = y0 + (y1 - y0) * i / crosses,
                                     b = y0 + (y1 - y0) * (i + 1) / crosses;
                        cairo_move_to(cr, 550, a);
                        cairo_line_to(cr, 570, b);
                        cairo_move_to(cr, 570, a);
                        cairo_line_to(cr, 550, b);
                    }
                    for (double x : {516.0, 604.0}) {  // boning
                        cairo_move_to(cr, x, y0 - 4);
                        cairo_curve_to(cr, x + (x < 560 ? 6 : -6), (y0 + y1) / 2, x, y1, x, y1);
                    }
                },
                2.5);
            return;
        }
        case ShirtExtra::raglan:  // shoulders of another colour, up to the neck
            for (int s : {-1, 1}) {
                auto X = [s](double dx) { return 560.0 + s * dx; };
                fill_within(
                    L, "c3", shape,
                    [=](cairo_t* cr) {
                        polygon(cr, {{X(30), 480}, {X(220), 480}, {X(220), 640}, {X(90), 610}});
                    },
                    FILL);
                stroke_on(
                    L, "lineart",
                    [=](cairo_t* cr) {
                        cairo_move_to(cr, X(30), 520);
                        cairo_line_to(cr, X(90), 610);
                    },
                    3);
            }
            return;
    }
}

}  // namespace

void shirt(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const unsigned h = vary("shirt", n, 1);
    // The default character's collared shirt and the modesty rule's plain white one keep their
    // cut; every other shirt is of the kind its place in the list deals it, in that kind's look
    // for the pass.
    const bool office = n == 70, modest = n == 2;
    const int at = planned(p) + SHIRT_START;
    const ShirtKind& kind = SHIRT_KINDS[at % SHIRT_KIND_COUNT];
    const int pass = at / SHIRT_KIND_COUNT % 5;
    int top = kind.top, neck = kind.neck, hem = kind.hems[pass];
    unsigned detail = kind.details[pass];
    if (office || modest) {
        if (std::string(kind.name) != (office ? "button-up" : "t-shirt"))
            throw std::runtime_error("a default shirt is dealt another kind");
        top = 0, hem = 0, neck = office ? 2 : 0, detail = office ? unsigned(BUTTONS) : 0u;
    }
    const ShirtExtra extra = kind.extra;
    const double g = 5 + 10 * vary01("shirt fit", n, 3);  // looseness
    const bool chest = p.chest;
    std::vector<HalfPt> half;
    if (top == 0) {
        half = {{22, 516}, {60, 530}, {86 + g, 556}, {(chest ? 84 : 78) + g, 612}};
    } else if (top == 1) {
        half = {{0, 586},        {26, 566},           {30, 528, true},
                {46, 528, true}, {62 + g * 0.5, 578}, {(chest ? 80 : 76) + g, 614}};
    } else if (top == 2) {
        half = {{0, 572},
                {60, 564},
                {92 + g, 566, true},
                {92 + g, 588, true},
                {(chest ? 80 : 76) + g, 616}};
    } else if (top == 3) {
        half = {{0, 600},        {14, 540}, {18, 506, true},
                {32, 506, true}, {58, 572}, {(chest ? 80 : 76) + g, 614}};
    } else {
        half = {{0, 588}, {44, 582}, {70 + g * 0.5, 586, true}, {(chest ? 80 : 76) + g, 616}};
    }
    half.push_back({56 + g, 664});
    if (hem == 0) {
        half.insert(half.end(), {{62 + g, 720}, {56 + g, 766, true}, {0, 778 + g}});
    } else if (hem == 1) {
        half.insert(half.end(), {{58 + g, 686, true}, {0, 694}});
    } else if (hem == 2) {
        half.insert(half.end(), {{66 + g, 730}, {88 + g, 836, true}, {0, 846}});
    } else if (hem == 3) {
        half.insert(half.end(), {{62 + g, 720}, {60 + g, 800, true}, {30, 808}, {0, 786}});
    } else {
        half.insert(half.end(), {{54 + g, 700}, {96 + g, 776, true}, {0, 786}});
    }
    // Cut wide enough that the sturdier torsos' outlines stay under the shirt.
    constexpr double room = 1.12;
    for (auto& q : half) q.dx *= room;
    // The shoulder point stays close to the body, so that the upper arm of a sleeve on the right
    // arm, which lies behind the torso and the shirt, still shows beside it.
    if (top == 0) {
        half[2].dx = 86 * room + 2 + 0.3 * g;
        half[3].dx = (chest ? 84 : 78) * room + 2 + 0.3 * g;
    }
    const PathFn shape = [=](cairo_t* cr) { mirrored_outline(cr, half); };
    part(L, shape, cloth());
    // The neck opening of a shouldered top shows the skin below.
    PathFn opening;
    if (top == 0) {
        opening = [=](cairo_t* cr) {
            if (neck == 1)
                polygon(cr, {{532, 512}, {588, 512}, {560, 572}});
            else if (neck == 4)
                rounded_rect(cr, 530, 505, 60, 52, 4);
            else if (neck == 5)
                ellipse(cr, {560, 520}, 58, 13);
            else
                ellipse(cr, {560, 516}, 28, 16);
        };
        if (neck != 3) {
            clear_inside(L, opening);
            stroke_on(L, "lineart", opening, LINE_W);
        }
    }
    if (detail & STRIPES) stripes_in(L, shape, 560, 860, 22 + (h >> 20) % 3 * 6.0);
    if (detail & PANEL) {
        fill_on(
            L, "c3",
            [=](cairo_t* cr) {
                cairo_new_path(cr);
                shape(cr);
                cairo_clip(cr);
                cairo_new_path(cr);
                cairo_rectangle(cr, 0, 600 + (h >> 22) % 3 * 30.0, CANVAS_W, 40);
            },
            FILL);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_new_path(cr);
                shape(cr);
                cairo_clip(cr);
                cairo_new_path(cr);
                const double y = 600 + (h >> 22) % 3 * 30.0;
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, CANVAS_W, y);
                cairo_move_to(cr, 0, y + 40);
                cairo_line_to(cr, CANVAS_W, y + 40);
            },
            2.5);
    }
    if (chest) chest_shape(L, top == 2 ? 622 : 614);
    const double hem_y = hem == 1 ? 692 : hem == 2 ? 842 : 776;
    if (detail & BUTTONS) {
        const double placket = placket_top(top, neck);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_move_to(cr, 560, placket);
                cairo_line_to(cr, 560, hem_y - 4);
            },
            2.5);
        part(
            L,
            [=](cairo_t* cr) {
                for (double y = placket + 19; y < hem_y - 16; y += 38) ellipse(cr, {568, y}, 5, 5);
            },
            trim("c4", 2));
    }
    if (detail & POCKET) {
        part(
            L, [](cairo_t* cr) { rounded_rect(cr, 584, 580, 32, 34, 4); }, trim("c3"));
    }
    if (detail & PRINT) {
        part(
            L,
            [=](cairo_t* cr) {
                motif(cr, (h >> 24) % 3, {560, 640}, 26);
            },
            trim("c4"));
    }
    if (top == 0 && neck == 2) {  // collar points
        for (int s : {-1, 1}) {
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{560.0 + s * 32, 504},
                                 {560.0 + s * 3, 528},
                                 {560.0 + s * 24, 566},
                                 {560.0 + s * 48, 528}});
                },
                trim("c3", 3.5));
        }
    }
    if (top == 0 && neck == 3) {  // turtleneck
        part(L, [](cairo_t* cr) { rounded_rect(cr, 526, 466, 68, 64, 14); },
             {.fill_layer = "c3", .fill = FILL, .shade_layer = "c2", .line_w = 3.5});
        stroke_on(
            L, "lineart",
            [](cairo_t* cr) {
                for (double y : {486.0, 504.0}) {
                    cairo_move_to(cr, 530, y);
                    cairo_curve_to(cr, 550, y + 6, 570, y + 6, 590, y);
                }
            },
            2, LINE, 0.7);
    }
    if (top == 2) {  // a frill along the neckline
        part(
            L,
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                const double half_w = (92 + g) * room, left = 560 - half_w;
                cairo_move_to(cr, left, 566);
                for (int i = 0; i < 8; ++i) {
                    const double x0 = left + 2 * half_w * i / 8,
                                 x1 = left + 2 * half_w * (i + 1) / 8;
                    cairo_curve_to(cr, x0, 600, x1, 600, x1, 572);
                }
                cairo_line_to(cr, 560 + half_w, 560);
                cairo_curve_to(cr, 620, 556, 500, 556, left, 560);
                cairo_close_path(cr);
            },
            trim("c3"));
    }
    if (hem == 4 || (hem == 0 && g > 10)) {
        // A waist seam over the flare, or a ribbed band at a loose hem.
        const double y = hem == 4 ? 690 : 756;
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_move_to(cr, 500 - g, y);
                cairo_curve_to(cr, 530, y + 8, 590, y + 8, 620 + g, y);
            },
            3);
    }
    // Folds.
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            const double y = std::min(hem_y - 60, 700.0);
            cairo_move_to(cr, 520, y);
            cairo_curve_to(cr, 530, y + 20, 528, y + 40, 522, y + 54);
            cairo_move_to(cr, 604, y);
            cairo_curve_to(cr, 594, y + 20, 598, y + 40, 602, y + 52);
        },
        2.5, LINE, 0.7);
    shirt_extra(L, extra, shape, hem_y, g);
    static const char* tops[] = {"sleeved", "tank", "off shoulder", "halter", "strapless"};
    static const char* hems[] = {"tucked", "crop", "tunic", "shirt tail", "peplum"};
    static const char* necks[] = {"round neck", "v neck",      "collar",
                                  "turtleneck", "square neck", "boat neck"};
    static const char* details[] = {"striped", "buttoned", "pocket", "print", "panel"};
    t.insert(t.end(), {"shirt", kind.name, tops[top], hems[hem]});
    for (int i = 0; i < 5; ++i) {
        if (detail & (1u << i)) t.push_back(details[i]);
    }
    if (!detail) t.push_back("plain");
    if (top == 0) t.push_back(necks[neck]);
}

namespace {

// A kind of jacket: its length (0 bolero, 1 waist, 2 hip, 3 long coat), its collar (0 lapels,
// 1 hood, 2 high collar, 3 fur trim, 4 none), whether it closes down the front, and for each
// pass through the kinds what it adds (1 pockets, 2 a second row of buttons) and its flare.
struct JacketKind {
    const char* name;
    int length, collar;
    bool closed;
    std::array<int, 4> extras;
    std::array<double, 4> flares;
};
const JacketKind JACKET_KINDS[] = {
    {"blazer", 2, 0, false, {1, 0, 3, 2}, {0, 10, 4, 14}},
    {"zip hoodie", 2, 1, true, {1, 0, 1, 0}, {0, 4, 16, 12}},
    {"trench coat", 3, 0, true, {2, 3, 2, 3}, {40, 56, 70, 48}},
    {"bolero", 0, 0, false, {0, 0, 0, 0}, {0, 8, 14, 4}},
    {"fur coat", 3, 3, false, {0, 1, 0, 1}, {44, 60, 76, 52}},
    {"bomber", 1, 2, true, {1, 0, 1, 0}, {0, 12, 6, 16}},
    {"parka", 3, 1, true, {1, 3, 1, 3}, {40, 50, 64, 74}},
    {"cropped jacket", 0, 2, false, {0, 0, 0, 0}, {0, 10, 4, 14}},
    {"pea coat", 2, 2, true, {2, 3, 2, 3}, {0, 10, 16, 6}},
    {"fur trimmed jacket", 1, 3, true, {0, 1, 0, 1}, {0, 8, 14, 4}},
    {"cardigan", 2, 4, false, {0, 1, 0, 1}, {0, 12, 6, 16}},
    {"duster", 3, 4, false, {0, 1, 0, 1}, {40, 70, 56, 78}},
    {"denim jacket", 1, 0, true, {1, 1, 1, 1}, {0, 6, 12, 16}},
    {"waistcoat", 1, 4, true, {0, 1, 2, 3}, {0, 4, 8, 12}},
};
constexpr int JACKET_KIND_COUNT = static_cast<int>(std::size(JACKET_KINDS));

}  // namespace

void jacket(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const unsigned h = vary("jacket", n, 1);
    // Kinds dealt out by the entry's place in the list, each pass with its own trim and flare.
    const int at = planned(p);
    const JacketKind& kind = JACKET_KINDS[at % JACKET_KIND_COUNT];
    const int pass = at / JACKET_KIND_COUNT % 4;
    const int length = kind.length;
    // Each pass a length of its own about the kind's.
    static const double longer[4][4] = {
        {0, 24, -14, 44}, {0, 36, -24, 60}, {0, 40, -30, 64}, {0, -40, -80, 20}};
    const double hem = (length == 0   ? 650
                        : length == 1 ? 770
                        : length == 2 ? 830
                                      : 990) +
                       longer[length][pass];
    const int collar = kind.collar;
    const bool closed = kind.closed;
    const double gap = closed ? 0 : 10 + (h >> 8) % 40;
    const int extra = kind.extras[pass];
    const double flare = kind.flares[pass];
    const double ch = p.chest ? 6 : 0;
    if (collar == 1) folded_hood(L);
    for (int s : {-1, 1}) {
        const double x0 = 560 + s * gap * 0.5;
        part(
            L,
            [=](cairo_t* cr) {
                std::vector<Pt> pts = {{x0, 518},
                                       {560.0 + s * 40, 510},
                                       {560.0 + s * 98, 536},
                                       {560.0 + s * 100, 556},
                                       {560.0 + s * (98 + ch), 612}};
                if (hem > 700) {
                    pts.push_back({560.0 + s * 78, 690});
                    pts.push_back({560.0 + s * (78 + flare * 0.5), (690 + hem) / 2});
                }
                const double xh = hem > 700 ? 82 + flare : 92;
                sharp_corner(pts, pts.back(), {560.0 + s * xh, hem}, {x0, hem + 10});
                sharp_corner(pts, {560.0 + s * xh, hem}, {x0, hem + 10}, {x0 - s * 2, 640});
                pts.push_back({x0 - s * 2, 640});
                smooth_closed(cr, pts);
            },
            cloth());
        if (collar == 0) {
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{560.0 + s * (gap * 0.5 + 2), 540},
                                 {560.0 + s * 40, 516},
                                 {560.0 + s * 50, 556},
                                 {560.0 + s * 40, 570},
                                 {560.0 + s * (gap * 0.5 + 4), 650}});
                },
                trim("c3", 3.5));
        } else if (collar == 2) {
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{560.0 + s * (gap * 0.5 + 2), 530},
                                 {560.0 + s * 36, 470},
                                 {560.0 + s * 52, 514},
                                 {560.0 + s * 42, 540}});
                },
                trim("c3", 3.5));
        } else if (collar == 3) {
            fur_trim(L, s, 560.0 + s * gap * 0.5, hem);
        }
        if ((extra & 1) && hem > 700) {
            part(
                L,
                [=](cairo_t* cr) {
                    rounded_rect(cr, 560.0 + s * 58 - 18, std::min(hem - 70, 720.0), 36, 10, 3);
                },
                trim("c3"));
        }
    }
    if (closed) {
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_move_to(cr, 560, 520);
                cairo_line_to(cr, 560, hem + 8);
            },
            3);
        part(
            L, [](cairo_t* cr) { rounded_rect(cr, 554, 530, 12, 20, 3); }, trim("c4", 2.5));
    }
    if ((extra & 2) || (closed && extra == 0)) {
        const double button_in = collar == 3 ? 36 : 16;  // beside a fur trim, not on it
        part(
            L,
            [=](cairo_t* cr) {
                const int rows = hem > 700 ? 3 : 2;
                for (int i = 0; i < rows; ++i)
                    for (int s : (extra & 2) ? std::vector<int>{-1, 1} : std::vector<int>{1})
                        ellipse(cr, {560.0 + s * (gap * 0.5 + button_in), 600.0 + i * 46}, 6, 6);
            },
            trim("c4", 2));
    }
    if (p.chest) chest_shape(L, 616);
    static const char* lengths[] = {"bolero", "short", "hip length", "long coat"};
    static const char* collars[] = {"lapels", "hood", "high collar", "fur trim", "collarless"};
    t.insert(t.end(),
             {"jacket", kind.name, lengths[length], collars[collar], closed ? "closed" : "open"});
    if (extra & 1) t.push_back("pockets");
}

namespace {

// The default character's sleeves 144 keep their fitted, cuffed look; the deal must give them
// the cuffed kind.
bool default_sleeves(const Piece& p) {
    if (p.number != 144 || sleeve_family(p) != SleeveFamily::set) return false;
    if (std::string(sleeve_kind_name(p)) != "cuffed")
        throw std::runtime_error("the default sleeves are dealt another kind");
    return true;
}

// Style of a sleeve number: upper 0 fitted, 1 puffed, 2 cap, 3 ruffled edge; lower 0 fitted cuff,
// 1 bell, 2 bishop, 3 ruffled cuff, 4 rolled up.
int sleeve_top_style(int n) {
    if (n == 144) return 0;  // the default character's shirt sleeves
    return vary("sleeve top", n, 1) % 4;
}
int sleeve_cuff_style(int n) {
    if (n == 144) return 0;
    return vary("sleeve cuff", n, 2) % 5;
}

// Continues the current path from `from` to `to` in scallops bulging by `bulge`.
void scallops(cairo_t* cr, Pt from, Pt to, Pt bulge, int waves) {
    for (int i = 0; i < waves; ++i) {
        const Pt q0 = lerp(from, to, double(i) / waves), q1 = lerp(from, to, double(i + 1) / waves);
        const Pt c0 = q0 + bulge, c1 = q1 + bulge;
        cairo_curve_to(cr, c0.x, c0.y, c1.x, c1.y, q1.x, q1.y);
    }
}

// A frill across the segment end b (coming from a), half-width r, on c3.
void frill(LayerSet& L, Pt a, Pt b, double r, int waves) {
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    const Pt u{std::cos(ang), std::sin(ang)}, nrm{-u.y, u.x};
    part(
        L,
        [=](cairo_t* cr) {
            const Pt p0 = b - nrm * r - u * 6, p1 = b + nrm * r - u * 6;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, p0.x, p0.y);
            cairo_line_to(cr, p1.x, p1.y);
            scallops(cr, p1, p0, u * 30, waves);
            cairo_close_path(cr);
        },
        trim("c3", 2.5));
}

// A gathered frill capping the top of a long sleeve from `top` toward `b`, over a sleeve of
// half-width r: it follows the round shoulder and ends in scallops.
void shoulder_ruffle(LayerSet& L, Pt top, Pt b, double r) {
    const double len = std::hypot(b.x - top.x, b.y - top.y);
    const Pt u{(b.x - top.x) / len, (b.y - top.y) / len}, nrm{-u.y, u.x};
    const double down = len * 0.3, R = r + 5;
    constexpr int waves = 8;
    const Pt p0 = top - nrm * R + u * down, p1 = top + nrm * R + u * down;
    part(L,
         [=](cairo_t* cr) {
             const double au = std::atan2(u.y, u.x);
             cairo_new_sub_path(cr);
             cairo_arc_negative(cr, top.x, top.y, R, au + 1.5 * M_PI, au + 0.5 * M_PI);
             cairo_line_to(cr, p1.x, p1.y);
             scallops(cr, p1, p0, u * 9, waves);
             cairo_close_path(cr);
         },
         {.fill_layer = "c3", .fill = FILL, .shade_layer = "c2", .line_w = 3});
    // Gathers running down into the dips between the scallops.
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 1; i < waves; ++i) {
                const Pt dip = lerp(p1, p0, double(i) / waves);
                const Pt from = dip - u * (down * (i % 2 ? 0.2 : 0.4));
                cairo_move_to(cr, from.x, from.y);
                cairo_line_to(cr, dip.x, dip.y);
            }
        },
        2, LINE, 0.7);
}

}  // namespace

void sleeve_upper(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    // Every sleeve but the default character's is drawn by its kind; that one keeps its look.
    if (!default_sleeves(p)) return sleeve_of_kind(p, true, L, t);
    // A set without lower halves has short sleeves on about half of its numbers.
    const bool full = p.stem != "Sleeves" || sleeves_have_lower(n) || vary("slv", n, 5) % 2 == 0;
    const int style = sleeve_top_style(n);
    const Pt a = shoulder(p.side), e = elbow(p.side);
    const Pt top{a.x, a.y - 4};
    const double reach = 0.45 + 0.2 * vary01("sleeve reach", n, 7);  // of a short sleeve
    const double girth = 6 * vary01("sleeve girth", n, 8) - 2;
    const Pt b = style == 2 && !full ? lerp(a, e, reach * 0.6) : full ? e : lerp(a, e, reach);
    const PartStyle st = cloth(p.side);
    if (style == 1 && !full) {
        // A balloon puff gathered into a band.
        const Pt c = lerp(top, b, 0.45);
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, c + Pt{p.side * 6.0, 0}, 44, 52);
            },
            st);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (int i = -1; i <= 1; ++i) {
                    cairo_move_to(cr, c.x + i * 16 + p.side * 6, c.y - 40);
                    cairo_curve_to(cr, c.x + i * 20, c.y - 10, c.x + i * 20, c.y + 10, c.x + i * 14,
                                   c.y + 40);
                }
            },
            2, LINE, 0.6);
        band(L, lerp(c, b, 0.9), lerp(c, b, 1.1), 28, "c3");
    } else {
        const double puff = (style == 1 ? 8 : 0) + girth;
        const double rb = 26 + (full ? 0 : puff + 2);
        part(
            L, [=](cairo_t* cr) { tube(cr, top, b, 31 + puff, rb); }, st);
        if (!full) {
            if (style == 3)
                frill(L, top, b, rb + 2, 4);
            else
                band(L, lerp(top, b, 0.86), b, rb + 1, "c3");
        } else if (style == 3) {
            shoulder_ruffle(L, top, b, 31 + puff);
        }
    }
    if (full && (vary("slv stripe", n, 6) % 4 == 0))
        stripes_in(L, limb_path(top, b, 31, 26), 600, 660, 20);
    t.insert(t.end(), {"sleeve", "cuffed", "upper", "long"});
}

void sleeve_lower(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    if (!default_sleeves(p)) return sleeve_of_kind(p, false, L, t);
    const int style = sleeve_cuff_style(n);
    const Pt a = elbow(p.side), b = wrist(p.side);
    const double along = vary01("sleeve cuff place", n, 10);
    const Pt end = style == 4 ? lerp(a, b, 0.5 + 0.15 * along) : Pt{b.x, b.y - 2};
    const double flare = (style == 1   ? 22.0 + vary("flare", n, 1) % 12
                          : style == 2 ? 12.0
                                       : 0.0) +
                         5 * vary01("sleeve cuff width", n, 9);
    PartStyle st = cloth(p.side);
    st.outline = [=](cairo_t* cr) { segment_line(cr, a, end, 26, 21 + flare, false); };
    if (style == 2) {
        // Bishop sleeve: full below the elbow, gathered into a cuff.
        part(
            L,
            [=](cairo_t* cr) {
                const Pt c = lerp(a, end, 0.6);
                cairo_new_sub_path(cr);
                tube(cr, a, c, 26, 30 + flare * 0.4);
                ellipse(cr, c, 30 + flare * 0.4, 44);
            },
            cloth(p.side));
        band(L, lerp(a, end, 0.86), end, 20, "c3");
    } else {
        part(
            L, [=](cairo_t* cr) { tube(cr, a, end, 26, 21 + flare); }, st);
        if (style == 0)
            band(L, lerp(a, end, 0.78 + 0.1 * along), end, 22, "c3");
        else if (style == 3)
            frill(L, a, lerp(a, end, 0.9 + 0.1 * along), 22 + flare * 0.5, 4 + (n % 2));
        else if (style == 4)
            band(L, lerp(a, end, 0.7), end, 28, "c2");  // rolled up
        else
            band(L, lerp(a, end, 0.95), end, 22 + flare, "c3");
    }
    if (style == 0 && vary("cuff btn", n, 3) % 2) {
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, lerp(a, end, 0.92) + Pt{p.side * 12.0, 0}, 4, 4);
            },
            trim("c4", 2));
    }
    t.insert(t.end(), {"sleeve", "cuffed", "lower", "cuff"});
}

namespace {

// Pattern of a pair of socks: 0 plain, 1 stripes, 2 dots, 3 diamonds, 4 contrast heel and toe.
// Kinds of socks: the pattern (0 plain, 1 striped, 2 dotted, 3 argyle, 4 heel and toe, 5
// ribbed) and the top (0 ribbed band, 1 frill, 2 folded cuff, 3 bow, -1 by the pass). The
// kind's name is its own for pairs with thigh pieces.
struct SockKind {
    const char* name;
    const char* thigh_name;
    int pattern, top;
};
const SockKind SOCK_KINDS[] = {
    {"plain socks", "thigh highs", 0, -1},
    {"striped socks", "striped thigh highs", 1, -1},
    {"polka dot socks", "polka dot thigh highs", 2, -1},
    {"argyle socks", "argyle thigh highs", 3, -1},
    {"colour block socks", "colour block thigh highs", 4, -1},
    {"frilly socks", "frilly thigh highs", 0, 1},
    {"bow socks", "bow thigh highs", 2, 3},
    {"ribbed socks", "ribbed thigh highs", 5, -1},
};
constexpr int SOCK_KIND_COUNT = static_cast<int>(std::size(SOCK_KINDS));

// The kind a pair is dealt by its place in the list, and its pass through the kinds. The
// default character's 12, at place 11, keeps the plain socks it always had.
constexpr int SOCK_START = 5;
const SockKind& sock_kind(const Piece& p) {
    return SOCK_KINDS[(planned(p) + SOCK_START) % SOCK_KIND_COUNT];
}
int sock_pass(const Piece& p) {
    return (planned(p) + SOCK_START) / SOCK_KIND_COUNT;
}
int sock_pattern(const Piece& p) {
    return p.number == 12 ? 0 : sock_kind(p).pattern;
}
// Top of a pair of socks: 0 ribbed band, 1 frill, 2 folded cuff, 3 bow.
int sock_top(const Piece& p) {
    if (p.number == 12) return vary("sock top", 12, 2) % 4;
    static const int by_pass[] = {0, 2, 0, 2, 0};
    const int top = sock_kind(p).top;
    return top >= 0 ? top : by_pass[sock_pass(p) % 5];
}

void sock_pattern_in(LayerSet& L, const PathFn& clip, int pattern, double y0, double y1, double x) {
    if (pattern == 1) {  // stripes, edged so they read at any size
        stripes_in(L, clip, y0, y1, 18);
        fill_within(
            L, "lineart", clip,
            [=](cairo_t* cr) {
                for (double y = y0; y < y1; y += 18) {
                    cairo_rectangle(cr, 0, y - 1, CANVAS_W, 2);
                    cairo_rectangle(cr, 0, y + 18 * 0.4 - 1, CANVAS_W, 2);
                }
            },
            LINE);
        return;
    }
    if (pattern == 5) {  // ribs down the leg
        fill_within(
            L, "lineart", clip,
            [=](cairo_t* cr) {
                for (double dx = -36; dx <= 36; dx += 12)
                    cairo_rectangle(cr, x + dx, y0, 2, y1 - y0);
            },
            LINE);
        return;
    }
    if (pattern != 2 && pattern != 3) return;
    // Rows of dots or diamonds, every other row shifted half a step.
    const PathFn motifs = [=](cairo_t* cr) {
        for (double y = y0; y < y1; y += 26) {
            const int row = static_cast<int>((y - y0) / 26);
            for (double dx = -40; dx <= 40; dx += 26) {
                const Pt c{x + dx + (row % 2) * 13, y};
                if (pattern == 2)
                    ellipse(cr, c, 5, 5);
                else
                    polygon(cr, {{c.x, c.y - 12}, {c.x + 9, c.y}, {c.x, c.y + 12}, {c.x - 9, c.y}});
            }
        }
    };
    fill_within(L, "c3", clip, motifs, DETAIL);
    // The dots and diamonds outlined, so the pattern reads at any size.
    stroke_within(L, "lineart", clip, motifs, 2);
}

// The top edge of a sock at `top` across a leg of half-width r, by its style; a bow top wears
// a heart of size `bow`.
void sock_edge(LayerSet& L, int style, Pt top, Pt down, double r, double bow = 20) {
    if (style == 1) {
        part(
            L,
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, top.x - r - 6, top.y - 4);
                cairo_line_to(cr, top.x + r + 6, top.y - 4);
                for (int i = 0; i < 5; ++i) {
                    const double xa = top.x + r + 6 - (2 * r + 12) * i / 5,
                                 xb = top.x + r + 6 - (2 * r + 12) * (i + 1) / 5;
                    cairo_curve_to(cr, xa, top.y + 20, xb, top.y + 20, xb, top.y + 4);
                }
                cairo_close_path(cr);
            },
            trim("c3", 2.5));
    } else if (style == 2) {
        band(L, top, lerp(top, down, 0.22), r + 3, "c2");
    } else {
        band(L, top, lerp(top, down, 0.1), r + 1, "c2");
        if (style == 3) {
            part(
                L,
                [=](cairo_t* cr) {
                    heart(cr, {top.x, top.y + 4}, bow);
                },
                trim("c4", 2.5));
        }
    }
}

}  // namespace

void sock_upper(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const Pt a = hip(p.side), k = knee(p.side);
    static const double reaches[] = {0, 2, 1, 0.5, 1.5};
    const double reach = n == 12 ? vary("sock", n, 3) % 3 : reaches[sock_pass(p) % 5];
    const Pt top = lerp(a, k, 0.3 + reach * 0.1), end{k.x, k.y + 8};
    PartStyle st = cloth(p.side);
    const PathFn leg = [=](cairo_t* cr) { tube(cr, end, top, 27, 33); };
    part(L, leg, st);
    sock_pattern_in(L, leg, sock_pattern(p), top.y + 24, end.y + 10, top.x);
    sock_edge(L, sock_top(p), top, end, 33, n == 12 ? 12 : 20);
    t.insert(t.end(), {"sock", "thigh high", "upper"});
}

void sock_lower(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    // How far up the shin: the default's as it was, the others by their pass.
    static const double heights[] = {0.24, 0.6, 0.4, 0.65, 0.3};
    const double height =
        n == 12 ? 0.2 + 0.45 * vary01("sock height", n, 1) : heights[sock_pass(p) % 5];
    const Pt a = knee(p.side), b = ankle(p.side);
    const Pt top = socks_have_upper(n) ? Pt{a.x, a.y - 4} : lerp(a, b, 1 - height - 0.35);
    const int pattern = sock_pattern(p);
    const PathFn shin = [=](cairo_t* cr) { tube(cr, {b.x, b.y + 4}, top, 22, 25); };
    part(L, shin, cloth(p.side));
    const PathFn foot = foot_path(p.side, 3);
    part(L, foot, cloth(p.side));
    sock_pattern_in(L, limb_path(top, b, 25, 22), pattern, top.y + 24, b.y, b.x);
    if (pattern == 4) {
        // Heel and toe in a second colour, outlined.
        const double out = p.side < 0 ? -1 : 1;
        const PathFn patches = [=](cairo_t* cr) {
            ellipse(cr, {b.x + out * 30, b.y + 40}, 26, 18);
            ellipse(cr, {b.x - out * 26, b.y + 10}, 14, 22);
        };
        fill_within(L, "c3", foot, patches, DETAIL);
        stroke_within(L, "lineart", foot, patches, 2.5);
    }
    if (!socks_have_upper(n)) sock_edge(L, sock_top(p), top, b, 25, n == 12 ? 12 : 20);
    static const char* patterns[] = {"plain", "striped", "dotted", "argyle", "contrast", "ribbed"};
    const SockKind& kind = sock_kind(p);
    t.insert(t.end(), {"sock", socks_have_upper(n) ? kind.thigh_name : kind.name, "lower",
                       height > 0.4 ? "knee" : "ankle", patterns[pattern]});
}

namespace {

// Laces up the front of a shaft from `low` to `high`: crossed pairs between two rows of eyelets.
void shaft_laces(LayerSet& L, Pt low, Pt high, double half, int crosses) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 0; i < crosses; ++i) {
                const Pt a = lerp(low, high, double(i) / crosses),
                         b = lerp(low, high, double(i + 1) / crosses);
                cairo_move_to(cr, a.x - half, a.y);
                cairo_line_to(cr, b.x + half, b.y);
                cairo_move_to(cr, a.x + half, a.y);
                cairo_line_to(cr, b.x - half, b.y);
            }
        },
        2.5);
}

// A thong strap from the toe post between the toes back to both sides of the ankle.
void thong_strap(LayerSet& L, Pt post, Pt back, Pt front) {
    edged_stroke(
        L, "c1",
        [=](cairo_t* cr) {
            move_to(cr, back);
            cairo_curve_to(cr, back.x + (post.x - back.x) * 0.4, back.y - 4, post.x - 6, post.y - 8,
                           post.x, post.y);
            cairo_curve_to(cr, post.x + 2, post.y - 10, front.x + 4, front.y + 6, front.x, front.y);
        },
        6, 2);
}

}  // namespace

void shoe(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const unsigned h = vary("shoe", n, 1);
    // Kinds dealt out by the entry's place in the list (the default character's 19, at place 34,
    // keeps its strap flat as it was); each pass through the kinds takes the next look: a raised
    // sole, a pointed toe, a contrast toe.
    constexpr int KINDS = 16, START = 1;
    const bool as_before = n == 19;
    const int at = planned(p) + START;
    const int style = as_before ? 3 : at % KINDS;
    const int pass = as_before ? -1 : at / KINDS;
    const bool raised = pass == 1 || pass == 3, toe_cap = pass >= 2;
    const Pt an = ankle(p.side), kn = knee(p.side);
    const double out = p.side < 0 ? -1 : 1;
    auto X = [&](double dx) { return an.x + out * dx; };
    // Each number its own size of shoe, grown about the ankle; both feet of a number match.
    L.set_base(an.x, an.y, 0.92 + 0.16 * vary01("shoe size", n, 2), 0);
    const double sole_h = (style == 6                  ? 30
                           : style == 0 || style == 10 ? 16
                           : style == 12               ? 14
                           : style == 11               ? 8
                                                       : 10 + (h >> 4) % 3 * 2.0) +
                          (raised ? 10 : 0);
    const bool pointed = style == 5 || style == 15 || (style == 3 && (h >> 6) % 2) ||
                         (pass == 2 && style != 4 && style != 11 && style != 12);
    const bool low_cut = style == 8 || style == 9 || style == 14;
    // The upper of the shoe over the foot, from the ankle (or, cut low, the heel) to the toe.
    const PathFn upper = [=](cairo_t* cr) {
        const double toe = pointed ? 30 : 26;
        if (low_cut) {
            const double rise = style == 9 ? 8 : 18;
            smooth_closed(cr, {{X(-28), an.y + rise},
                               {X(4), an.y + rise + 4},
                               {X(16 + toe), an.y + 28},
                               {X(16 + toe * (pointed ? 1.3 : 1.0)), an.y + 44},
                               {X(16), an.y + 50},
                               {X(16 - toe - 2), an.y + 46},
                               {X(-31), an.y + 32}});
            return;
        }
        smooth_closed(cr, {{X(-26), an.y - 8},
                           {X(26), an.y - 8},
                           {X(16 + toe), an.y + 30},
                           {X(16 + toe * (pointed ? 1.3 : 1.0)), an.y + 44},
                           {X(16), an.y + 50},
                           {X(16 - toe - 2), an.y + 44},
                           {X(-30), an.y + 28}});
    };
    const PathFn sole = [=](cairo_t* cr) {
        const double y0 = an.y + 42, y1 = y0 + sole_h;
        if (style == 12) {  // a wooden block
            cairo_rectangle(cr, X(-36) < X(56) ? X(-36) : X(56), y0, 92, sole_h * 0.55);
            return;
        }
        smooth_closed(cr, {{X(-36), y0},
                           {X(16 + (pointed ? 44 : 40)), y0},
                           {X(16 + (pointed ? 42 : 36)), y1},
                           {X(-32), y1}});
    };
    static const char* names[] = {"sneaker",     "ankle boot",   "tall boot", "mary jane",
                                  "sandal",      "heel",         "platform",  "rain boot",
                                  "ballet flat", "loafer",       "high top",  "flip flop",
                                  "geta",        "lace up boot", "slipper",   "cowboy boot"};
    static_assert(std::size(names) == KINDS);
    t.insert(t.end(), {"shoe", names[style]});
    if (style == 3 || style == 8) t.push_back("flat");
    if (style == 1 || style == 2 || style == 7 || style == 13 || style == 15) t.push_back("boot");
    if (raised) t.push_back("thick sole");
    if (pointed) t.push_back("pointed");
    if (style == 4 || style == 11 || style == 12) {  // open shoes: a sole and straps
        if (style == 12) {                           // two teeth under the block
            for (double dx : {-22.0, 30.0}) {
                part(
                    L,
                    [=](cairo_t* cr) {
                        const double x = std::min(X(dx - 7), X(dx + 7));
                        cairo_rectangle(cr, x, an.y + 42 + sole_h * 0.5, 14, sole_h * 0.6 + 6);
                    },
                    trim("c2", 3));
            }
        }
        part(L, sole, trim("c2", 3.5));
        if (style == 4) {
            for (const auto& [a0, a1] : {std::pair<Pt, Pt>{{X(-20), an.y + 4}, {X(38), an.y + 36}},
                                         {{X(22), an.y + 4}, {X(-6), an.y + 38}}}) {
                edged_stroke(
                    L, "c1",
                    [=](cairo_t* cr) {
                        cairo_move_to(cr, a0.x, a0.y);
                        cairo_line_to(cr, a1.x, a1.y);
                    },
                    8, 2.5);
            }
            if (pass >= 2) band(L, {X(-30), an.y - 6}, {X(26), an.y - 6}, 4, "c1");  // ankle strap
            t.push_back("straps");
        } else {
            thong_strap(L, {X(36), an.y + 38}, {X(-24), an.y + 36}, {X(8), an.y + 24});
            if (toe_cap)
                part(
                    L,
                    [=](cairo_t* cr) {
                        ellipse(cr, {X(14), an.y + 27}, 6, 5);
                    },
                    trim("c4", 2));  // a flower on the strap
            t.push_back("thong");
        }
        return;
    }
    if (style == 1 || style == 2 || style == 7 || style == 10 || style == 13 || style == 15) {
        // Shaft up the shin.
        const double up = style == 1    ? 0.72
                          : style == 10 ? 0.8
                          : style == 2  ? 0.2
                          : style == 15 ? 0.3
                                        : 0.35;
        const double r = style == 7 ? 34 : style == 15 ? 30 : 28;
        const Pt top = lerp(kn, an, up);
        part(L, limb_path(top, {an.x, an.y + 14}, r + (style == 7 ? 4 : 0), 27), cloth());
        if (style == 15) {  // the scalloped top: a notch in front and behind
            clear_inside(L, [=](cairo_t* cr) {
                polygon(
                    cr,
                    {{top.x - 16, top.y - 40}, {top.x - 4, top.y - 40}, {top.x - 10, top.y + 12}});
                polygon(
                    cr,
                    {{top.x + 4, top.y - 40}, {top.x + 16, top.y - 40}, {top.x + 10, top.y + 12}});
            });
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, top.x - r + 2, top.y - 20);
                    cairo_line_to(cr, top.x - 10, top.y + 12);
                    cairo_line_to(cr, top.x, top.y - 26);
                    cairo_line_to(cr, top.x + 10, top.y + 12);
                    cairo_line_to(cr, top.x + r - 2, top.y - 20);
                },
                LINE_W);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {  // stitching on the shaft
                    const Pt m = lerp(top, an, 0.45);
                    cairo_move_to(cr, m.x - 14, m.y - 20);
                    cairo_curve_to(cr, m.x - 4, m.y + 4, m.x + 4, m.y + 4, m.x + 14, m.y - 20);
                },
                2.5, LINE, 0.8);
        } else if (style == 2 || style == 7 || style == 13) {
            band(L, top, lerp(top, an, 0.14), r + 2, "c3");
        } else {
            band(L, top, lerp(top, an, style == 10 ? 0.3 : 0.2), r, "c3");
        }
        if (style == 13) shaft_laces(L, lerp(top, an, 0.9), lerp(top, an, 0.18), 10, 6);
        if (style == 10) {
            shaft_laces(L, {an.x, an.y + 6}, lerp(top, an, 0.35), 9, 3);
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, lerp(top, an, 0.6) + Pt{out * -14, 0}, 9, 9);
                },
                trim("c4", 2.5));  // the ankle patch
        }
    }
    if (style == 5 || style == 15 || (style == 9 && pass >= 2)) {
        // The heel stands under the back of the foot, below the ankle, behind the sole.
        const double y1 = an.y + 42 + sole_h;
        const double tall = style == 5 ? 22 : 12, foot = style == 5 ? 8 : 4;
        part(
            L,
            [=](cairo_t* cr) {
                polygon(cr, {{X(-28), y1 - 8},
                             {X(-2), y1 - 8},
                             {X(-2 - foot), y1 + tall},
                             {X(-28 + foot * 0.5), y1 + tall}});
            },
            trim("c2", 3));
        if (style == 5)
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {  // the top lift
                    cairo_move_to(cr, X(-21), y1 + 16);
                    cairo_line_to(cr, X(-7), y1 + 16);
                },
                2.5);
    }
    part(L, upper, cloth());
    part(L, sole, trim("c2", 3.5));
    if (style == 6 || (raised && style != 0 && style != 10)) {  // the sole's layers
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                const double y = an.y + 42 + sole_h * 0.5;
                cairo_move_to(cr, X(-34), y);
                cairo_line_to(cr, X(56), y);
            },
            2.5);
    }
    if (style == 0 || style == 10 || (style == 1 && (h >> 8) % 2)) {  // laces
        edged_stroke(
            L, "c3",
            [=](cairo_t* cr) {
                for (int i = 0; i < 3; ++i) {
                    cairo_move_to(cr, X(-10 + i * 6), an.y - 2 + i * 10);
                    cairo_line_to(cr, X(14 + i * 6), an.y + 6 + i * 10);
                }
            },
            3, 1.5);
    }
    if (style == 0 || style == 10 || (toe_cap && !low_cut && style != 5)) {  // toe cap
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, {X(pointed ? 40 : 34), an.y + 38}, 20, 9, out * 0.2);
            },
            trim("c4", 2.5));
    }
    if (style == 3) {  // strap and button
        edged_stroke(
            L, "c3",
            [=](cairo_t* cr) {
                cairo_move_to(cr, X(-24), an.y + 10);
                cairo_line_to(cr, X(26), an.y + 14);
            },
            7, 2);
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, {X(18), an.y + 13}, 5, 5);
            },
            trim("c4", 2));
    }
    if (style == 7) {  // shine
        stroke_on(
            L, "c3",
            [=](cairo_t* cr) {
                cairo_move_to(cr, X(-14), an.y - 60);
                cairo_line_to(cr, X(-14), an.y - 20);
            },
            5, FILL);
    }
    if (style == 8) {  // a small bow at the toe line
        part(
            L,
            [=](cairo_t* cr) {
                const Pt c{X(22), an.y + 24};
                polygon(cr, {c, {c.x - 10, c.y - 7}, {c.x - 10, c.y + 7}});
                polygon(cr, {c, {c.x + 10, c.y - 7}, {c.x + 10, c.y + 7}});
                ellipse(cr, c, 3.5, 3.5);
            },
            trim("c3", 2));
    }
    if (style == 9) {  // the saddle across the instep, with its slit
        part(
            L,
            [=](cairo_t* cr) {
                polygon(
                    cr,
                    {{X(2), an.y + 10}, {X(22), an.y + 16}, {X(28), an.y + 32}, {X(6), an.y + 28}});
            },
            trim("c3", 2.5));
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_move_to(cr, X(10), an.y + 20);
                cairo_line_to(cr, X(20), an.y + 23);
            },
            2.5);
    }
    if (style == 14) {  // fluffy trim round the opening and a pompom
        part(L,
             [=](cairo_t* cr) {
                 for (int i = 0; i < 6; ++i)
                     ellipse(cr, {X(-26 + i * 8.0), an.y + 18 + (i > 3 ? (i - 3) * 4.0 : 0)}, 7, 7);
             },
             {.fill_layer = "c3",
              .fill = FILL,
              .shade_layer = "",
              .line_w = 2.5,
              .outer_line = true});
        part(L,
             [=](cairo_t* cr) {
                 ellipse(cr, {X(36), an.y + 30}, 11, 11);
             },
             {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 2.5});
    }
}

namespace {

int glove_type_for(const Piece& p) {
    return p.variant > 0 ? p.variant : 10;
}

// A unit direction along a limb (down the forearm toward the hand), and its normal.
struct ArmAxis {
    Pt d, nrm;
};
ArmAxis axis(Pt a, Pt b) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const Pt d{(b.x - a.x) / len, (b.y - a.y) / len};
    return {d, {-d.y, d.x}};
}
ArmAxis forearm_axis(int side) {
    return axis(elbow(side), wrist(side));
}

// Short lines from one edge of a band toward the other, between `count` even parts: the gathers
// of a frill or the tufts of a fur cuff.
void gathers(LayerSet& L, Pt a0, Pt a1, Pt b0, Pt b1, int count) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 1; i < count; ++i) {
                const double t = double(i) / count;
                move_to(cr, lerp(a0, a1, t));
                line_to(cr, lerp(b0, b1, t));
            }
        },
        1.6);
}

// A frill standing out of a glove's opening at `top` (the glove runs toward `down`, half-width
// r): one band, straight where it is sewn on and scalloped along its flared outer edge.
void glove_frill(LayerSet& L, Pt top, Pt down, double r, int n) {
    const auto [u, nrm] = axis(top, down);
    const int waves = 5 + int(vary("glove frill", n, 4) % 2);
    const double depth = 12, flare = 5;
    const Pt i0 = top + u * 4 - nrm * r, i1 = top + u * 4 + nrm * r;
    const Pt o0 = top - u * depth - nrm * (r + flare), o1 = top - u * depth + nrm * (r + flare);
    scalloped_band(L, i0, i1, o0, o1, u * -8, waves, 2.5);
    gathers(L, i1 - u * 3, i0 - u * 3, o1 + u * 3, o0 + u * 3, waves);
}

// A fur cuff round a glove's opening at `c` (the glove runs toward `down`, half-width r): one
// band bumpy on every side, with a few tufts.
void fur_cuff(LayerSet& L, Pt c, Pt down, double r) {
    const auto [u, nrm] = axis(c, down);
    const double h = 8, R = r + 2;
    const Pt a = c - u * h - nrm * R, b = c - u * h + nrm * R, e = c + u * h + nrm * R,
             f = c + u * h - nrm * R;
    part(
        L,
        [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            move_to(cr, a);
            scallops(cr, a, b, u * -6, 4);
            scallops(cr, b, e, nrm * 8, 1);
            scallops(cr, e, f, u * 6, 4);
            scallops(cr, f, a, nrm * -8, 1);
            cairo_close_path(cr);
        },
        trim("c3", 3));
    gathers(L, a + u * 1, b + u * 1, a + u * 6, b + u * 6, 4);
}

// A plain band at a glove's opening at `top` toward `down`, `band_len` deep; its edges bow a
// little toward the elbow, the way a sleeve's rim curves round the arm.
void cuff_band(LayerSet& L, Pt top, Pt down, double r, double band_len) {
    const auto [u, nrm] = axis(top, down);
    const Pt bow = u * -4, deep = u * band_len;
    part(L,
         [=](cairo_t* cr) {
             const Pt a = top - nrm * r, b = top + nrm * r;
             cairo_new_sub_path(cr);
             move_to(cr, a);
             curve_to(cr, a + bow, b + bow, b);
             line_to(cr, b + deep);
             curve_to(cr, b + deep + bow, a + deep + bow, a + deep);
             cairo_close_path(cr);
         },
         {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 3});
}

// How far down the hand of a type a fingerless glove reaches: past the knuckles, so a short stub
// of each finger is covered and the glove keeps the outline of a hand.
double fingerless_reach(int type) {
    // By hand type 0..12; the types with no separate fingers stop at the palm.
    static constexpr double reach[] = {27, 27, 32, 27, 32, 34, 27, 30, 29, 27, 34, 27, 38};
    return type >= 0 && type < 13 ? reach[type] : 27;
}

// Line art of a glove hand: a full line round the whole hand, and between the fingers only
// thin seams toward their tips; the padded fingers' whole outlines would tangle on the palm.
void glove_outline(LayerSet& L, int side, const PathFn& shape, const std::string& fill_layer) {
    cairo_surface_t* fill = L.surfaces().at(fill_layer);
    cairo_t* ln = L.layer("lineart");
    const Pt w = wrist(side);
    const auto [d, nrm] = forearm_axis(side);
    cairo_save(ln);
    const Pt k = w + d * 38;
    cairo_new_path(ln);
    polygon(ln, {k + nrm * 200, k - nrm * 200, k - nrm * 200 + d * 200, k + nrm * 200 + d * 200});
    cairo_clip(ln);
    cairo_new_path(ln);
    shape(ln);
    grey(ln, LINE);
    cairo_set_line_width(ln, 1.6);
    cairo_stroke(ln);
    cairo_reset_clip(ln);
    cairo_push_group(ln);
    cairo_new_path(ln);
    shape(ln);
    grey(ln, LINE);
    cairo_set_line_width(ln, 2 * LINE_W);
    cairo_stroke(ln);
    // Keep the half of the wide line outside the hand.
    cairo_identity_matrix(ln);
    cairo_set_operator(ln, CAIRO_OPERATOR_DEST_OUT);
    cairo_mask_surface(ln, fill, 0, 0);
    cairo_pop_group_to_source(ln);
    cairo_paint(ln);
    cairo_restore(ln);
}

// The opening of a glove at `top` on the segment toward `down`, half-width r, in the cuff of its
// kind; `wrist` tells the cuff of a hand-only glove, which also covers the top of the hand.
void glove_cuff(LayerSet& L, const GloveKind& k, int pass, Pt top, Pt down, double r, int n,
                bool wrist) {
    const auto [u, nrm] = axis(top, down);
    // A plain band, `deep` long, round the opening.
    auto base = [&](double deep) {
        if (!wrist) {
            cuff_band(L, top, down, r + 1, deep);
            return;
        }
        const Pt bottom = top + u * (deep + 4);
        part(
            L,
            [=](cairo_t* cr) {
                const Pt a = top - nrm * r, b = top + nrm * r, c = bottom + nrm * r,
                         e = bottom - nrm * r;
                cairo_new_sub_path(cr);
                move_to(cr, a);
                line_to(cr, b);
                line_to(cr, c);
                curve_to(cr, c - nrm * (r * 0.45) + u * 6, e + nrm * (r * 0.45) + u * 6, e);
                cairo_close_path(cr);
            },
            trim("c2", 3));
    };
    switch (k.cuff) {
        case 0:
            base(7 + 3 * pass);
            return;
        case 1:
            if (wrist) base(8 + 2 * pass);
            glove_frill(L, top, down, r + 2 + pass, n + pass);
            return;
        case 2:
            fur_cuff(L, top + u * (wrist ? 8 : 0), down, r + pass);
            return;
        case 3: {
            // A gauntlet: a stiff cuff flaring wide above the opening.
            const double up = 16 + 5 * pass, flare = 9 + 3 * pass;
            const Pt a = top - u * up, b = top + u * (wrist ? 12 : 8);
            part(L,
                 [=](cairo_t* cr) {
                     polygon(cr, {a - nrm * (r + flare), a + nrm * (r + flare), b + nrm * (r + 1),
                                  b - nrm * (r + 1)});
                 },
                 {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 3});
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    move_to(cr, lerp(a, b, 0.5) - nrm * (r + flare * 0.5 - 2));
                    line_to(cr, lerp(a, b, 0.5) + nrm * (r + flare * 0.5 - 2));
                },
                1.8);
            return;
        }
        case 4: {
            const double deep = 11 + 3 * pass;
            base(deep);
            const int ribs = 5 + pass;
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (int i = 1; i < ribs; ++i) {
                        const Pt q = lerp(top - nrm * r, top + nrm * r, double(i) / ribs);
                        move_to(cr, q + u * 2);
                        line_to(cr, q + u * (deep - 1));
                    }
                },
                1.6);
            return;
        }
        case 5: {
            // Rolled back on itself: a thick roll over the band.
            base(8 + 2 * pass);
            const Pt c = top - u * 2;
            part(
                L,
                [=](cairo_t* cr) {
                    const Pt a = c - nrm * (r + 4) - u * (6 + pass),
                             b = c + nrm * (r + 4) - u * (6 + pass);
                    cairo_new_sub_path(cr);
                    move_to(cr, a);
                    curve_to(cr, a - u * 6, b - u * 6, b);
                    line_to(cr, b + u * (12 + pass));
                    curve_to(cr, b + u * (16 + pass), a + u * (16 + pass), a + u * (12 + pass));
                    cairo_close_path(cr);
                },
                trim("c3", 3));
            return;
        }
        case 6: {
            // Lace: a scalloped edge with a row of holes.
            base(6 + 2 * pass);
            const int waves = 6 + pass;
            const Pt i0 = top + u * 3 - nrm * r, i1 = top + u * 3 + nrm * r;
            const Pt o0 = top - u * (9 + pass) - nrm * (r + 3),
                     o1 = top - u * (9 + pass) + nrm * (r + 3);
            scalloped_band(L, i0, i1, o0, o1, u * -6, waves, 2.2);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (int i = 0; i < waves; ++i) {
                        const Pt c = lerp(lerp(i0, i1, (i + 0.5) / waves),
                                          lerp(o0, o1, (i + 0.5) / waves), 0.5);
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, c.x, c.y, 2.2, 0, 2 * M_PI);
                    }
                },
                1.4);
            return;
        }
        case 7: {
            // A strap buckled across the opening.
            base(5 + pass);
            const double at = 10 + 2 * pass;
            const Pt c = top + u * at;
            band(L, c - nrm * (r + 3), c + nrm * (r + 3), 4.5, "c3");
            const Pt b = c + nrm * (r * 0.45);
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {b - nrm * 5 - u * 6, b + nrm * 5 - u * 6, b + nrm * 5 + u * 6,
                                 b - nrm * 5 + u * 6});
                },
                trim("c4", 2.2));
            return;
        }
        default:
            throw std::runtime_error("glove " + std::to_string(n) + " has no cuff of its kind");
    }
}

// The surface of a glove on a part of the arm (a tube from `top` to `bottom`, half-width r),
// kept inside it, for the kinds whose surface runs up the arm.
void glove_arm_surface(LayerSet& L, const GloveKind& k, int pass, Pt top, Pt bottom, double r0,
                       double r1) {
    const PathFn clip = [=](cairo_t* cr) { tube(cr, bottom, top, r1, r0); };
    const auto [u, nrm] = axis(top, bottom);
    const double len = std::hypot(bottom.x - top.x, bottom.y - top.y);
    switch (k.surface) {
        case 2: {  // studs
            const double step = 15 + 3 * pass;
            for (double s = 14; s < len - 8; s += step) {
                for (int i = -1; i <= 1; ++i) {
                    const Pt c = top + u * s + nrm * (i * 10.0);
                    part(
                        L, [=](cairo_t* cr) { ellipse(cr, c, 3.2, 3.2); }, trim("c4", 1.6));
                }
            }
            return;
        }
        case 3:  // lace holes
            stroke_within(
                L, "lineart", clip,
                [=](cairo_t* cr) {
                    const double step = 11 + 2 * pass;
                    int row = 0;
                    for (double s = 10; s < len; s += step, ++row) {
                        for (double x = -30 + (row % 2) * step * 0.5; x < 30; x += step) {
                            const Pt c = top + u * s + nrm * x;
                            cairo_new_sub_path(cr);
                            cairo_arc(cr, c.x, c.y, 2.6, 0, 2 * M_PI);
                        }
                    }
                },
                1.3);
            return;
        case 4:  // a shine down the arm
            stroke_within(
                L, "lineart", clip,
                [=](cairo_t* cr) {
                    const Pt a = top + u * 12 + nrm * (r0 * 0.45),
                             b = bottom - u * 8 + nrm * (r1 * 0.45);
                    move_to(cr, a);
                    line_to(cr, lerp(a, b, 0.4 + 0.1 * pass));
                },
                2.2);
            return;
        case 5:  // cable knit
            stroke_within(
                L, "lineart", clip,
                [=](cairo_t* cr) {
                    for (int k2 : {-1, 1}) {
                        const double x = k2 * (6 + 2 * pass);
                        move_to(cr, top + nrm * x);
                        for (double s = 0; s < len; s += 12)
                            curve_to(cr, top + u * (s + 4) + nrm * (x + 5),
                                     top + u * (s + 8) + nrm * (x - 5),
                                     top + u * (s + 12) + nrm * x);
                    }
                },
                1.6);
            return;
        case 6: {  // stripes
            const double step = 16 + 4 * pass;
            fill_within(
                L, "c3", clip,
                [=](cairo_t* cr) {
                    for (double s = 10; s < len; s += step)
                        polygon(cr, {top + u * s - nrm * 60, top + u * s + nrm * 60,
                                     top + u * (s + 7) + nrm * 60, top + u * (s + 7) - nrm * 60});
                },
                DETAIL);
            stroke_within(
                L, "lineart", clip,
                [=](cairo_t* cr) {
                    for (double s = 10; s < len; s += step) {
                        for (double e : {0.0, 7.0}) {
                            move_to(cr, top + u * (s + e) - nrm * 60);
                            line_to(cr, top + u * (s + e) + nrm * 60);
                        }
                    }
                },
                1.6);
            return;
        }
        default:
            return;
    }
}

}  // namespace

void glove_hand(const Piece& p, LayerSet& L, Tags& t) {
    const int type = glove_type_for(p);
    const int side = p.side;
    const GloveKind& kind = glove_kind(p);
    const int pass = glove_pass(p);
    const double grow =
        (kind.hand == 2 || kind.hand == 4 ? 7.5 : 2.5) + 3 * vary01("glove fit", p.number, 2);
    const Pt w = wrist(side);
    const auto [d, nrm] = forearm_axis(side);
    const PathFn hand = [=](cairo_t* cr) { hand_path(cr, type, side, grow); };
    PartStyle st = cloth({side * -4.0, -5});
    st.line_layer = "";
    if (kind.hand == 1 || kind.hand == 3) {
        // Fingerless: the glove stops across the fingers' roots, its hem bowing round them; a
        // wrap stops a little lower, at the knuckles.
        const Pt c = w + d * (fingerless_reach(type) - (kind.hand == 3 ? 4 : 0));
        const auto hem = [=](cairo_t* cr) {
            const Pt a = c - nrm * 40 - d * 8, b = c + nrm * 40 - d * 8;
            move_to(cr, a);
            curve_to(cr, a + nrm * 20 + d * 22, b - nrm * 20 + d * 22, b);
        };
        const PathFn cut = [=](cairo_t* cr) {
            cairo_new_path(cr);
            hem(cr);
            line_to(cr, c + nrm * 40 - d * 300);
            line_to(cr, c - nrm * 40 - d * 300);
            cairo_close_path(cr);
            cairo_clip(cr);
            cairo_new_path(cr);
            hand_path(cr, type, side, grow);
        };
        st.occlude = false;
        part(L, cut, st);
        glove_outline(L, side, cut, st.fill_layer);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                hand(cr);
                cairo_clip(cr);
                cairo_new_path(cr);
                hem(cr);
            },
            3);
        // The bare fingers' outline below the hem: on the body it lies on the hand's own line,
        // and alone it shows the glove is fingerless.
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                hem(cr);
                line_to(cr, c + nrm * 40 + d * 300);
                line_to(cr, c - nrm * 40 + d * 300);
                cairo_close_path(cr);
                cairo_clip(cr);
                cairo_new_path(cr);
                hand_path(cr, type, side, 0);
            },
            3.2);
        if (kind.hand == 3) {
            // The wrap's turns across the palm and round the wrist.
            stroke_within(
                L, "lineart", cut,
                [=](cairo_t* cr) {
                    const double step = 9 + 2 * pass;
                    for (double s = -30; s < 40; s += step) {
                        move_to(cr, w + d * s - nrm * 40);
                        line_to(cr, w + d * (s + 16) + nrm * 40);
                    }
                },
                1.8);
        }
    } else if (kind.hand == 2 || kind.hand == 4) {
        // A mitten: the fingers in one pouch, the outline only round the whole.
        part(L, hand, st);
        union_outline(L, {hand}, 4);
    } else {
        part(L, hand, st);
        glove_outline(L, side, hand, st.fill_layer);
    }
    auto inside = [&](const PathFn& path, double width) {
        stroke_within(L, "lineart", hand, path, width);
    };
    const Pt back = w + d * 20;  // the middle of the back of the hand
    switch (kind.surface) {
        case 1:  // knuckle plates
            fill_within(
                L, "c3", hand,
                [=](cairo_t* cr) {
                    for (int i = -1; i <= 1; ++i)
                        ellipse(cr, w + d * 30 + nrm * (i * 13.0), 6 + pass * 0.5, 5);
                },
                DETAIL);
            inside(
                [=](cairo_t* cr) {
                    for (int i = -1; i <= 1; ++i)
                        ellipse(cr, w + d * 30 + nrm * (i * 13.0), 6 + pass * 0.5, 5);
                },
                1.6);
            break;
        case 2:  // studs across the knuckles
            for (int i = -1; i <= 1 + pass % 2; ++i) {
                const Pt c = w + d * (24 + 2 * pass) + nrm * (i * 11.0 - (pass % 2) * 5.5);
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, c, 3.6, 3.6); }, trim("c4", 1.6));
            }
            break;
        case 3:  // lace holes
            inside(
                [=](cairo_t* cr) {
                    const double step = 10 + pass;
                    for (double s = 4; s < 36; s += step) {
                        for (double x = -20; x <= 20; x += step) {
                            const Pt c = w + d * s + nrm * x;
                            cairo_new_sub_path(cr);
                            cairo_arc(cr, c.x, c.y, 2.4, 0, 2 * M_PI);
                        }
                    }
                },
                1.3);
            break;
        case 4:  // the shine of rubber
            inside(
                [=](cairo_t* cr) {
                    const Pt a = back - nrm * (10 + pass) - d * 10;
                    move_to(cr, a);
                    curve_to(cr, a + d * 8 + nrm * 3, a + d * 14 + nrm * 4,
                             a + d * (18 + 2 * pass));
                },
                2.4);
            break;
        case 5:  // cable knit
            inside(
                [=](cairo_t* cr) {
                    for (int k : {-1, 1}) {
                        const double x = k * (6.0 + pass);
                        move_to(cr, w - d * 6 + nrm * x);
                        for (double s = -6; s < 30; s += 9)
                            curve_to(cr, w + d * (s + 3) + nrm * (x + 4),
                                     w + d * (s + 6) + nrm * (x - 4), w + d * (s + 9) + nrm * x);
                    }
                },
                1.5);
            break;
        case 6: {  // stripes across the hand
            const double step = 11 + 2 * pass;
            fill_within(
                L, "c3", hand,
                [=](cairo_t* cr) {
                    for (double s = 0; s < 40; s += step)
                        polygon(cr, {w + d * s - nrm * 40, w + d * s + nrm * 40,
                                     w + d * (s + 5) + nrm * 40, w + d * (s + 5) - nrm * 40});
                },
                DETAIL);
            inside(
                [=](cairo_t* cr) {
                    for (double s = 0; s < 40; s += step) {
                        for (double e : {0.0, 5.0}) {
                            move_to(cr, w + d * (s + e) - nrm * 40);
                            line_to(cr, w + d * (s + e) + nrm * 40);
                        }
                    }
                },
                1.4);
            break;
        }
        case 7: {  // the open knuckles and back of a driving glove
            const PathFn holes = [=](cairo_t* cr) {
                for (int i = -1; i <= 1; ++i)
                    ellipse(cr, w + d * (27 + pass) + nrm * (i * 11.0), 3.4, 3);
                ellipse(cr, back - d * 4, 7 + pass, 5);
            };
            clear_inside(L, [=](cairo_t* cr) {
                hand(cr);
                cairo_clip(cr);
                cairo_new_path(cr);
                holes(cr);
            });
            inside(holes, 1.8);
            break;
        }
        case 8:  // three stitched points down the back
            inside(
                [=](cairo_t* cr) {
                    for (int i = -1; i <= 1; ++i) {
                        move_to(cr, w + d * (2 + pass) + nrm * (i * (5.0 + pass)));
                        line_to(cr, w + d * 26 + nrm * (i * (8.0 + pass)));
                    }
                },
                1.6);
            break;
        case 10: {  // a paw's pads
            const PathFn pads = [=](cairo_t* cr) {
                ellipse(cr, back + d * 2, 10 + pass, 8);
                for (int i = -1; i <= 1; ++i)
                    ellipse(cr, w + d * (34 + pass) + nrm * (i * 10.0), 4.2, 4.8);
            };
            fill_within(L, "c3", hand, pads, DETAIL);
            inside(pads, 2);
            break;
        }
        default:
            break;
    }
    const int length = glove_length(p.number);
    if (length == 0) {
        const double up = 5 + 9 * vary01("glove cuff", p.number, 3);
        glove_cuff(L, kind, pass, w - d * up, w + d * 9, 19, p.number, true);
    }
    static const char* hands[] = {"full", "fingerless", "mitten", "wrap", "paw"};
    static const char* lengths[] = {"wrist length", "forearm", "opera"};
    t.insert(t.end(), {"glove", kind.name, lengths[length], hands[kind.hand]});
}

void glove_arm(const Piece& p, LayerSet& L, Tags& t) {
    const Pt a = elbow(p.side), b = wrist(p.side);
    const double from = glove_length(p.number) > 1 ? 0.0 : 0.3;
    const Pt top = lerp(a, b, from);
    const GloveKind& kind = glove_kind(p);
    const int pass = glove_pass(p);
    // Narrowing toward the wrist as the forearm does.
    const double rt = 23 - 4 * from;
    part(
        L, [=](cairo_t* cr) { tube(cr, b, top, 19, rt); }, cloth(p.side));
    glove_arm_surface(L, kind, pass, top, b, rt, 19);
    // The plainer kinds take a seam, a row of wrist buttons or gathers down the arm by pass.
    if (kind.surface < 2 || kind.surface > 6) {
        const auto [u, nrm] = axis(top, b);
        const double len = std::hypot(b.x - top.x, b.y - top.y);
        const Pt in = nrm * (p.side > 0 ? 1.0 : -1.0);
        if (pass == 1) {
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    move_to(cr, top + u * 6 - in * 9);
                    line_to(cr, b - u * 4 - in * 8);
                },
                1.8);
        } else if (pass == 2 || pass == 4) {
            for (int i = 0; i < 3 + pass / 2; ++i) {
                const Pt c = b - u * (10.0 + i * 9) + in * 10;
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, c, 3, 3); }, trim("c4", 1.5));
            }
        } else if (pass == 3) {
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (double s = 14; s < len - 10; s += 11) {
                        move_to(cr, top + u * s - nrm * 16);
                        curve_to(cr, top + u * (s + 4) - nrm * 6, top + u * (s - 4) + nrm * 6,
                                 top + u * s + nrm * 16);
                    }
                },
                1.6);
        }
    }
    if (glove_length(p.number) == 1) glove_cuff(L, kind, pass, top, b, rt, p.number, false);
    t.insert(t.end(), {"glove", kind.name, "long", "forearm"});
}

void glove_shoulder(const Piece& p, LayerSet& L, Tags& t) {
    const Pt a = shoulder(p.side), b = elbow(p.side);
    const GloveKind& kind = glove_kind(p);
    const int pass = glove_pass(p);
    // How far up the arm it reaches comes with the pass, so gloves of one kind differ.
    const Pt top = lerp(a, b, 0.2 + 0.1 * pass);
    part(
        L, [=](cairo_t* cr) { tube(cr, b, top, 23, 28); }, cloth(p.side));
    glove_arm_surface(L, kind, pass, top, b, 28, 23);
    glove_cuff(L, kind, pass, top, b, 28, p.number, false);
    t.insert(t.end(), {"glove", kind.name, "opera", "upper arm"});
}

namespace {

// A kind of skirt: its construction (0 a-line, 1 pencil, 2 pleated, 3 tiered, 4 wrap, 5 tutu,
// 6 mermaid, 7 asymmetric), its hem height range and its flare range.
struct SkirtKind {
    const char* name;
    int build;
    double len0, len1, flare0, flare1;
    int extra = 0;  // 1 kilt straps and pin, 2 denim placket and pockets
};
const SkirtKind SKIRT_KINDS[] = {
    {"a-line", 0, 880, 930, 90, 120},        {"pencil", 1, 860, 920, 64, 76},
    {"tennis skirt", 2, 810, 840, 90, 110},  {"tiered maxi", 3, 960, 990, 110, 140},
    {"wrap", 4, 850, 940, 80, 120},          {"tutu", 5, 800, 840, 150, 190},
    {"mini skirt", 0, 796, 812, 66, 80},     {"maxi skirt", 0, 960, 990, 110, 130},
    {"skater skirt", 0, 816, 840, 130, 150}, {"kilt", 2, 870, 900, 84, 96, 1},
    {"mermaid", 6, 950, 985, 60, 70},        {"asymmetric", 7, 880, 960, 90, 120},
    {"ra-ra", 3, 812, 840, 100, 130},        {"denim skirt", 1, 820, 860, 70, 80, 2},
};
constexpr int SKIRT_KIND_COUNT = static_cast<int>(std::size(SKIRT_KINDS));

}  // namespace

void skirt(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const unsigned h = vary("skirt", n, 1);
    // Kinds dealt out by the entry's place in the list; within a kind each pass takes its own
    // length, flare and trim.
    const int at = planned(p);
    const SkirtKind& kind = SKIRT_KINDS[at % SKIRT_KIND_COUNT];
    const int pass = at / SKIRT_KIND_COUNT;
    const int style = kind.build;
    const double along = ((pass * 3) % 5) / 4.0;
    double len = kind.len0 + (kind.len1 - kind.len0) * along;
    double flare = kind.flare0 + (kind.flare1 - kind.flare0) * (((pass * 2) % 5) / 4.0);
    const int pleats = 3 + (h >> 16) % 5;
    const double top = 728;
    // The outline from the waist to the hem, with a hem made by `hem_fn` from right to left.
    auto body = [=](cairo_t* cr, double y_hem, double fl, const std::function<void()>& hem_fn) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 500, top);
        cairo_line_to(cr, 620, top);
        cairo_curve_to(cr, 630, top + 30, 560 + fl, y_hem - 40, 560 + fl, y_hem);
        hem_fn();
        cairo_curve_to(cr, 560 - fl, y_hem - 40, 490, top + 30, 500, top);
        cairo_close_path(cr);
    };
    auto wavy = [](cairo_t* cr, double x0, double x1, double y, int waves, double depth) {
        for (int i = 0; i < waves; ++i) {
            const double xa = x0 + (x1 - x0) * i / waves, xb = x0 + (x1 - x0) * (i + 1) / waves;
            cairo_curve_to(cr, xa - 6, y + depth, xb + 6, y + depth, xb, y);
        }
    };
    if (style == 3) {
        // Tiers: each wider than the one above, alternating colour layers.
        const int tiers = 2 + (pass + (kind.len0 < 900 ? 1 : 0)) % 2;
        for (int i = tiers - 1; i >= 0; --i) {
            const double y = top + (len - top) * (i + 1) / tiers;
            const double fl = 50 + (flare - 50) * (i + 1) / tiers;
            part(L,
                 [=](cairo_t* cr) {
                     body(cr, y, fl, [&] { wavy(cr, 560 + fl, 560 - fl, y, 6 + 2 * i, 14); });
                 },
                 {.fill_layer = i % 2 ? "c3" : "c1",
                  .fill = FILL,
                  .shade_layer = "c2",
                  .light = {8, -8}});
        }
    } else {
        PathFn shape = [=](cairo_t* cr) {
            body(cr, len, flare, [&] {
                if (style == 2) {
                    for (int i = 0; i < pleats * 2; ++i) {
                        const double x = 560 + flare - (2 * flare) * (i + 1) / (pleats * 2);
                        cairo_line_to(cr, x + flare / (pleats * 2), len + (i % 2 ? 0 : 10));
                        cairo_line_to(cr, x, len);
                    }
                } else if (style == 4) {
                    cairo_curve_to(cr, 560 + flare * 0.5, len + 20, 560 - flare * 0.5, len - 60,
                                   560 - flare * 0.95, len - 70);
                } else if (style == 5) {
                    wavy(cr, 560 + flare, 560 - flare, len, 12, 20);
                } else if (style == 1) {
                    cairo_line_to(cr, 560 - flare, len);
                } else if (style == 7) {  // short on one side, long on the other
                    cairo_curve_to(cr, 560 + flare * 0.3, len - 10, 560 - flare * 0.4, len - 80,
                                   560 - flare, len - 120);
                } else {
                    wavy(cr, 560 + flare, 560 - flare, len, pleats * 2, 12);
                }
            });
        };
        if (style == 6) {  // fitted to the knee, then a flounce
            const double knee_y = len - 110;
            shape = [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 500, top);
                cairo_line_to(cr, 620, top);
                cairo_curve_to(cr, 632, top + 40, 560 + flare, knee_y - 60, 560 + flare * 0.9,
                               knee_y);
                cairo_curve_to(cr, 560 + flare * 1.3, knee_y + 50, 560 + flare * 2, len - 20,
                               560 + flare * 2.1, len);
                wavy(cr, 560 + flare * 2.1, 560 - flare * 2.1, len, 7, 12);
                cairo_curve_to(cr, 560 - flare * 2, len - 20, 560 - flare * 1.3, knee_y + 50,
                               560 - flare * 0.9, knee_y);
                cairo_curve_to(cr, 560 - flare, knee_y - 60, 488, top + 40, 500, top);
                cairo_close_path(cr);
            };
        }
        part(L, shape, cloth());
        if (style == 6) {
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    const double knee_y = len - 110;
                    cairo_move_to(cr, 560 - flare * 0.9, knee_y);
                    cairo_curve_to(cr, 560 - flare * 0.3, knee_y + 12, 560 + flare * 0.3,
                                   knee_y + 12, 560 + flare * 0.9, knee_y);
                },
                3);
        }
        if (style == 5) {
            // Net layers of a tutu.
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (int i = 1; i <= 2; ++i) {
                        const double y = top + (len - top) * i / 3;
                        cairo_move_to(cr, 560 + flare * (0.4 + i * 0.25), y);
                        cairo_curve_to(cr, 560 + flare * 0.3, y + 18, 560 - flare * 0.3, y + 18,
                                       560 - flare * (0.4 + i * 0.25), y);
                    }
                },
                2.5, LINE, 0.8);
        }
        if (style == 4) {  // the wrap's overlapping edge and a bow
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, 600, top + 16);
                    cairo_curve_to(cr, 590, top + 80, 560 - flare * 0.3, len - 40,
                                   560 - flare * 0.2, len - 10);
                },
                3);
            part(
                L,
                [](cairo_t* cr) {
                    heart(cr, {604, 752}, 13);
                },
                trim("c4"));
        }
        if (style == 0 || style == 2) {
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (int i = 1; i < pleats; ++i) {
                        const double f = -1 + 2.0 * i / pleats;
                        cairo_move_to(cr, 560 + f * 50, top + 20);
                        cairo_line_to(cr, 560 + f * flare * 0.95, len - 4);
                    }
                },
                2.5, LINE, 0.8);
        }
        if (style == 1) {  // slit and a back seam
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, 560 + flare * 0.5, len);
                    cairo_line_to(cr, 560 + flare * 0.45, len - 50);
                },
                3);
        }
        // A ribbon along the hem on some passes.
        if (pass % 2 == 1 && style != 4 && style != 6 && style != 7) {
            stroke_on(
                L, "c3",
                [=](cairo_t* cr) {
                    cairo_new_path(cr);
                    shape(cr);
                    cairo_clip(cr);
                    cairo_new_path(cr);
                    cairo_move_to(cr, 560 - flare - 20, len - 22);
                    cairo_line_to(cr, 560 + flare + 20, len - 22);
                },
                10, DETAIL);
        }
    }
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 496, 724, 128, 22, 9); }, trim("c2", 3.5));
    if (kind.extra == 1) {  // kilt: buckled straps at the side and a pin
        for (double y : {748.0, 776.0}) {
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, 600, y, 30, 9, 3); }, trim("c3", 2.5));
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, 604, y - 2, 10, 13, 2); }, trim("c4", 2));
        }
        part(
            L,
            [=](cairo_t* cr) {
                capsule(cr, {590, len - 70}, {602, len - 30}, 3, 3);
                ellipse(cr, {594, len - 60}, 7, 7);
            },
            trim("c4", 2));
    } else if (kind.extra == 2) {  // denim: a buttoned front and two pockets
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_move_to(cr, 560, 746);
                cairo_line_to(cr, 560, len - 4);
                for (int s : {-1, 1}) {
                    cairo_move_to(cr, 560 + s * 56, 748);
                    cairo_curve_to(cr, 560 + s * 52, 770, 560 + s * 40, 778, 560 + s * 26, 778);
                }
            },
            2.5);
        part(
            L,
            [=](cairo_t* cr) {
                for (double y = 762; y < len - 14; y += 26) ellipse(cr, {568, y}, 4.5, 4.5);
            },
            trim("c4", 2));
    }
    if (pass >= 2 && kind.extra == 0 && style != 4) {  // a bow or a button on the waistband
        part(
            L,
            [](cairo_t* cr) {
                polygon(cr, {{600, 735}, {586, 726}, {586, 744}});
                polygon(cr, {{600, 735}, {614, 726}, {614, 744}});
                ellipse(cr, {600, 735}, 5, 5);
            },
            trim("c4", 2));
    }
    static const char* builds[] = {"a-line", "pencil", "pleated", "tiered",
                                   "wrap",   "tutu",   "mermaid", "asymmetric"};
    t.insert(t.end(), {"skirt", kind.name, len > 930 ? "long" : "short", builds[style]});
}

}  // namespace artgen::draw
