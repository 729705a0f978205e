#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

Pt wrist(int side) {
    return side < 0 ? WR_R : WR_L;
}
Pt elbow(int side) {
    return side < 0 ? EL_R : EL_L;
}
Pt shoulder(int side) {
    return side < 0 ? SH_R : SH_L;
}
Pt hip(int side) {
    return side < 0 ? HIP_R : HIP_L;
}
Pt knee(int side) {
    return side < 0 ? KN_R : KN_L;
}
Pt ankle(int side) {
    return side < 0 ? AN_R : AN_L;
}

PathFn limb_path(Pt a, Pt b, double ra, double rb) {
    return [=](cairo_t* cr) { capsule(cr, a, b, ra, rb); };
}

namespace {

// Limb thickness by body family: 1 default, 2 sturdier, 3 cyborg, 4 slim, 5 furry.
double limb_scale(int n) {
    switch (n) {
        case 2:
            return 1.12;
        case 3:
            return 1.05;
        case 4:
            return 0.9;
        case 5:
            return 1.15;
        default:
            return 1.0;
    }
}

// The build a body number is drawn in, as its search word: number 1 the plain figure, 2 broader
// and heavier, 3 cyborg panels, 4 slimmer, 5 fur tufts (the cyborg torso is number 4).
const char* build_word(int n) {
    switch (n) {
        case 1:
            return "standard";
        case 2:
            return "sturdy";
        case 3:
            return "cyborg";
        case 4:
            return "slim";
        case 5:
            return "furry";
        default:
            throw std::runtime_error("body art number " + std::to_string(n) + " has no build");
    }
}

// Panel seams and bolts of the cyborg family, on c3, across a limb from a to b.
void cyborg_details(LayerSet& L, Pt a, Pt b, double r) {
    const Pt m = lerp(a, b, 0.5);
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    const Pt n{-std::sin(ang), std::cos(ang)};
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_move_to(cr, m.x - n.x * r * 0.9, m.y - n.y * r * 0.9);
            cairo_line_to(cr, m.x + n.x * r * 0.9, m.y + n.y * r * 0.9);
        },
        3);
    fill_on(
        L, "c3",
        [=](cairo_t* cr) {
            ellipse(cr, lerp(a, b, 0.3), r * 0.22, r * 0.22);
            ellipse(cr, lerp(a, b, 0.72), r * 0.22, r * 0.22);
        },
        DETAIL);
}

// Tufts of fur along a limb, on c3, each lined on its two outer edges so the fur reads in the
// default colours too.
void fur_details(LayerSet& L, Pt a, Pt b, double r, int side) {
    for (int i = 0; i < 3; ++i) {
        const Pt c = lerp(a, b, 0.25 + i * 0.25);
        const double s = side < 0 ? -1 : 1;
        const Pt p0{c.x + s * r * 0.7, c.y - 10}, tip{c.x + s * (r + 10), c.y},
            p1{c.x + s * r * 0.7, c.y + 10};
        fill_on(
            L, "c3",
            [=](cairo_t* cr) {
                polygon(cr, {p0, tip, p1});
            },
            0.85);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                move_to(cr, p0);
                line_to(cr, tip);
                line_to(cr, p1);
            },
            2);
    }
}

}  // namespace

PathFn head_path(int n, double g) {
    double w = 1.0, h = 1.0;
    if (n == 2) w = 1.06;
    if (n == 4) {
        w = 0.95;
        h = 1.04;
    }
    if (n == 5) w = 1.04;
    return [=](cairo_t* cr) {
        auto P = [&](double x, double y) {
            return Pt{560 + (x - 560) * w +
                          (x > 560   ? g
                           : x < 560 ? -g
                                     : 0),
                      330 + (y - 330) * h + (y > 330 ? g : -g)};
        };
        smooth_closed(
            cr, {P(560, 158), P(668, 176), P(732, 250), P(748, 352), P(724, 432), P(660, 490),
                 P(560, 514), P(460, 490), P(396, 432), P(372, 352), P(388, 250), P(452, 176)});
    };
}

void head(const Piece& p, LayerSet& L, Tags& t) {
    PartStyle st;
    st.light = {0, -16};
    part(L, head_path(p.number, 0), st);
    // The head's outline: number 1 an oval, 2 wider and rounder, 3 with a temple plate, 5 with
    // cheek fluff.
    static const std::map<int, const char*> head_kinds = {
        {1, "oval"}, {2, "round"}, {3, "cyborg"}, {4, "long"}, {5, "furry"}};
    const auto kind = head_kinds.find(p.number);
    if (kind == head_kinds.end())
        throw std::runtime_error("head number " + std::to_string(p.number) + " has no outline");
    t.insert(t.end(), {"head", kind->second, "face"});
    if (p.number == 3) {
        // A metal plate over the right temple.
        part(L,
             [](cairo_t* cr) {
                 smooth_closed(cr, {{400, 250}, {470, 214}, {500, 260}, {470, 330}, {398, 330}});
             },
             {.fill_layer = "c3", .fill = DETAIL, .shade_layer = "", .line_w = 3.5});
        fill_on(
            L, "c4",
            [](cairo_t* cr) {
                ellipse(cr, {440, 280}, 9, 9);
            },
            1.0);
    } else if (p.number == 5) {
        // Cheek fluff, lined along its jagged outer edge.
        for (int s : {-1, 1}) {
            const double x = 560 + s * 175;
            const std::vector<Pt> fluff{{x - s * 30, 400},
                                        {x + s * 22, 420},
                                        {x - s * 4, 440},
                                        {x + s * 18, 462},
                                        {x - s * 40, 470}};
            fill_on(
                L, "c3", [=](cairo_t* cr) { polygon(cr, fluff); }, 0.9);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    move_to(cr, fluff[0]);
                    for (size_t i = 1; i < fluff.size(); ++i) line_to(cr, fluff[i]);
                },
                2);
        }
    }
}

PathFn torso_path(int n, double g, bool chest) {
    const double w = limb_scale(n);
    return [=](cairo_t* cr) {
        auto P = [&](double x, double y) {
            const double dx = (x - 560) * w;
            return Pt{560 + dx + (dx > 0 ? g : dx < 0 ? -g : 0), y + (y > 640 ? g : -g)};
        };
        std::vector<Pt> pts = {P(538, 516), P(500, 530), P(474, 556), P(484, 610), P(504, 664),
                               P(498, 720), P(506, 764), P(560, 776), P(614, 764), P(622, 720),
                               P(616, 664), P(636, 610), P(646, 556), P(620, 530), P(582, 516)};
        if (chest) {
            pts[3] = P(478, 612);
            pts[13] = P(644, 556);
            pts[12] = P(642, 612);
        }
        smooth_closed(cr, pts);
    };
}

void torso(const Piece& p, LayerSet& L, Tags& t) {
    PartStyle st;
    st.light = {10, -6};
    // The neck first, then the body in front of it.
    part(L, limb_path({560, 470}, {560, 536}, 25, 27), st);
    part(L, torso_path(p.number, 0, false), st);
    fill_on(
        L, "c2",
        [](cairo_t* cr) {
            ellipse(cr, {560, 522}, 22, 9);
        },
        SHADE);
    stroke_on(
        L, "lineart",
        [](cairo_t* cr) {
            cairo_move_to(cr, 555, 690);
            cairo_curve_to(cr, 557, 696, 563, 696, 565, 690);
        },
        3);
    // The torso of number 4 carries the cyborg panels and core, on the slim build; number 3 is
    // the plain one a little wider.
    const char* kind = p.number == 4 ? "cyborg" : p.number == 3 ? "standard" : build_word(p.number);
    t.insert(t.end(), {"torso", kind, "body"});
    if (p.number == 4) t.push_back("slim");
    if (p.number == 4) {
        cyborg_details(L, {560, 560}, {560, 740}, 60);
        fill_on(
            L, "c4",
            [](cairo_t* cr) {
                ellipse(cr, {560, 600}, 16, 16);
            },
            1.0);
    } else if (p.number == 5) {
        fill_on(
            L, "c3",
            [](cairo_t* cr) {
                polygon(cr, {{520, 540},
                             {540, 590},
                             {552, 570},
                             {560, 610},
                             {568, 570},
                             {580, 590},
                             {600, 540}});
            },
            0.9);
    }
}

void torso_overlay(const std::string& which, int n, LayerSet& L) {
    const double w = limb_scale(n);
    cairo_t* cr = L.layer("img");
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (which == "collarbone") {
        grey(cr, LINE, 0.8);
        cairo_set_line_width(cr, 3);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 560 + s * 8, 548);
            cairo_curve_to(cr, 560 + s * 20 * w, 540, 560 + s * 36 * w, 541, 560 + s * 48 * w, 546);
            cairo_stroke(cr);
        }
    } else if (which == "chestc1") {
        grey(cr, FILL);
        for (int s : {-1, 1}) ellipse(cr, {560 + s * 27 * w, 614}, 30 * w, 24);
        cairo_fill(cr);
    } else if (which == "chestline") {
        grey(cr, LINE);
        cairo_set_line_width(cr, 3.5);
        for (int s : {-1, 1}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 560 + s * 27 * w, 614, 28 * w, 0.25 * M_PI, 0.8 * M_PI);
            cairo_stroke(cr);
        }
    }
}

void upper_arm(const Piece& p, LayerSet& L, Tags& t) {
    const double k = limb_scale(p.number);
    const Pt a = shoulder(p.side), b = elbow(p.side);
    PartStyle st;
    st.light = {p.side * -6.0, -6};
    part(L, limb_path(a, b, 25 * k, 20 * k), st);
    if (p.number == 3) cyborg_details(L, a, b, 22);
    if (p.number == 5) fur_details(L, a, b, 22, -p.side);
    t.insert(t.end(), {"shoulder", build_word(p.number), "upper", "arm"});
}

void forearm(const Piece& p, LayerSet& L, Tags& t) {
    const double k = limb_scale(p.number);
    const Pt a = elbow(p.side), b = wrist(p.side);
    PartStyle st;
    st.light = {p.side * -6.0, -6};
    st.outline = [=](cairo_t* cr) { segment_line(cr, a, b, 20 * k, 16 * k, true); };
    part(L, limb_path(a, b, 20 * k, 16 * k), st);
    if (p.number == 3) cyborg_details(L, a, b, 18);
    if (p.number == 5) fur_details(L, a, b, 18, -p.side);
    t.insert(t.end(), {"arm", build_word(p.number), "forearm"});
}

namespace {

// Local frame of a hand: origin at the wrist, v down the forearm, u toward the body.
struct HandFrame {
    Pt o, d, n;
    Pt at(double u, double v) const { return o + n * u + d * v; }
};

HandFrame frame(int side) {
    const Pt w = wrist(side), e = elbow(side);
    const double len = std::hypot(w.x - e.x, w.y - e.y);
    const Pt d{(w.x - e.x) / len, (w.y - e.y) / len};
    Pt n{-d.y, d.x};
    if ((n.x > 0) != (side < 0)) n = n * -1.0;  // toward the body's middle
    return {w, d, n};
}

void finger(cairo_t* cr, const HandFrame& f, double u0, double v0, double u1, double v1, double r) {
    capsule(cr, f.at(u0, v0), f.at(u1, v1), r, r * 0.9);
}

// The fingers of the clawed hand, root to tip, the thumb last.
struct ClawFinger {
    double u0, v0, u1, v1;
};
const std::array<ClawFinger, 5>& claw_fingers() {
    static const std::array<ClawFinger, 5> fingers = {
        {{-11, 38, -18, 55}, {-4, 40, -7, 59}, {4, 40, 5, 59}, {11, 38, 16, 55}, {13, 18, 27, 30}}};
    return fingers;
}

// A pointed claw on a finger's tip, as wide as the finger at its root and bent a little toward
// the middle of the hand.
void claw(cairo_t* cr, const HandFrame& f, const ClawFinger& c, double r, double g) {
    const double len = std::hypot(c.u1 - c.u0, c.v1 - c.v0);
    const double du = (c.u1 - c.u0) / len, dv = (c.v1 - c.v0) / len;
    // The root is a chord of the finger's round end, so the two outlines hardly cross.
    const double tip_r = r * 0.9, reach = 14 + g * 0.6, w = tip_r * 0.8;
    const double bend = c.u1 > 0 ? -3 : 3;
    const double ru = c.u1 + du * tip_r * 0.6, rv = c.v1 + dv * tip_r * 0.6;
    const Pt a = f.at(ru - dv * w, rv + du * w), b = f.at(ru + dv * w, rv - du * w);
    const Pt tip = f.at(ru + du * reach + bend, rv + dv * reach);
    const Pt along = f.at(du * reach, dv * reach) - f.at(0, 0);
    cairo_new_sub_path(cr);
    move_to(cr, a);
    curve_to(cr, a + along * 0.55, tip - along * 0.25, tip);
    curve_to(cr, tip - along * 0.45, b + along * 0.35, b);
    cairo_close_path(cr);
}

}  // namespace

void hand_path(cairo_t* cr, int type, int side, double g) {
    const HandFrame f = frame(side);
    auto palm = [&](double rx, double ry, double v) {
        const Pt c = f.at(0, v);
        const double ang = std::atan2(f.d.y, f.d.x) - M_PI / 2;
        ellipse(cr, c, rx + g, ry + g, ang);
    };
    const double r = 6.5 + g;
    switch (type) {
        case 1:  // mitten
            palm(19, 24, 28);
            finger(cr, f, 14, 18, 22, 30, r + 1);
            break;
        case 2:  // open hand, fingers spread
            palm(19, 19, 24);
            for (int i = 0; i < 4; ++i) {
                const double u = -12 + i * 8;
                finger(cr, f, u, 34, u * 1.9 - 4, 62 - std::abs(i - 1.5) * 4, r - 1);
            }
            finger(cr, f, 14, 22, 34, 26, r);
            break;
        case 3:  // fist
            palm(20, 18, 26);
            finger(cr, f, 10, 20, 16, 34, r + 1);
            break;
        case 4:  // pointing down
            palm(19, 17, 25);
            finger(cr, f, 8, 34, 10, 70, r - 0.5);
            finger(cr, f, 14, 18, 20, 30, r);
            break;
        case 5:  // two fingers up in a v
            palm(19, 17, 26);
            finger(cr, f, 2, 36, -6, 68, r - 0.5);
            finger(cr, f, 10, 36, 20, 66, r - 0.5);
            finger(cr, f, 15, 20, 22, 30, r);
            break;
        case 6:  // thumb raised along the arm
            palm(20, 18, 28);
            finger(cr, f, 14, 20, 18, -6, r + 0.5);
            break;
        case 7:  // clawed: spread fingers ending in hooked claws
            palm(19, 18, 22);
            for (const ClawFinger& c : claw_fingers()) {
                finger(cr, f, c.u0, c.v0, c.u1, c.v1, r - 1);
                claw(cr, f, c, r - 1, g);
            }
            break;
        case 8: {  // holding grip: palm with curled fingers in a hook
            palm(18, 20, 24);
            for (int i = 0; i < 4; ++i) {
                const double v = 30 + i * 0.5;
                finger(cr, f, -14 + i * 8, v, -16 + i * 8, v + 14, r);
            }
            finger(cr, f, 14, 18, 26, 36, r);
            break;
        }
        case 9:  // flat hand, fingers together
            palm(17, 30, 34);
            finger(cr, f, 14, 20, 22, 38, r - 0.5);
            break;
        case 10:  // relaxed, fingers slightly curled
            palm(18, 20, 26);
            for (int i = 0; i < 4; ++i) {
                const double u = -12 + i * 7.6;
                finger(cr, f, u, 36, u * 1.1 + 3, 52 - std::abs(i - 1.2) * 3, r - 1.2);
            }
            finger(cr, f, 13, 20, 22, 34, r - 0.5);
            break;
        case 11:  // round cartoon hand: a ball with a thumb bump, fingers marked by lines
            palm(19, 20, 25);
            finger(cr, f, 12, 17, 20, 25, r);
            break;
        case 12:  // cyborg: square palm, jointed fingers
            cairo_save(cr);
            {
                const Pt c = f.at(0, 26);
                cairo_translate(cr, c.x, c.y);
                cairo_rotate(cr, std::atan2(f.d.y, f.d.x) - M_PI / 2);
                rounded_rect(cr, -18 - g, -16 - g, 36 + 2 * g, 30 + 2 * g, 6);
            }
            cairo_restore(cr);
            for (int i = 0; i < 4; ++i) {
                const double u = -12 + i * 8;
                finger(cr, f, u, 40, u, 58, r - 1.5);
            }
            finger(cr, f, 16, 20, 26, 34, r - 1);
            break;
        case 13:  // paw mitten
            palm(21, 22, 28);
            break;
        case 14:  // furry paw, wider
            palm(23, 22, 28);
            for (int i = 0; i < 3; ++i) {
                const double u = -12 + i * 12;
                ellipse(cr, f.at(u, 46), 8 + g, 8 + g);
            }
            break;
        default:
            palm(19, 22, 26);
    }
}

void hand(const Piece& p, LayerSet& L, Tags& t) {
    static const char* names[] = {"",        "mitten", "open",   "fist", "pointing",
                                  "peace",   "thumb",  "claw",   "grip", "flat",
                                  "relaxed", "round",  "cyborg", "paw",  "furry"};
    const int type = std::clamp(p.number, 1, 14);
    PartStyle st;
    st.light = {p.side * -4.0, -5};
    st.line_w = 3.2;
    st.outer_line = true;
    const int side = p.side;
    part(
        L, [=](cairo_t* cr) { hand_path(cr, type, side, 0); }, st);
    const HandFrame f = frame(side);
    if (type == 3 || type == 4 || type == 6) {
        stroke_on(
            L, "lineart",
            [&](cairo_t* cr) {
                for (int i = 0; i < 3; ++i) {
                    const Pt a = f.at(-12 + i * 8, 34), b = f.at(-12 + i * 8, 42);
                    cairo_move_to(cr, a.x, a.y);
                    cairo_line_to(cr, b.x, b.y);
                }
            },
            2.5);
    }
    if (type == 7) {
        // Claws a shade apart from the skin, over the hand's outline.
        const PathFn claws = [=](cairo_t* cr) {
            for (const ClawFinger& c : claw_fingers()) claw(cr, f, c, 5.5, 0);
        };
        part(L, claws, {.fill_layer = "c3", .fill = DETAIL, .shade_layer = "", .line_w = 2});
    }
    if (type == 11) {
        stroke_on(
            L, "lineart",
            [&](cairo_t* cr) {
                for (int i = 0; i < 3; ++i) {
                    const Pt a = f.at(-9 + i * 7.5, 36), b = f.at(-10 + i * 8, 45.5);
                    move_to(cr, a);
                    line_to(cr, b);
                }
            },
            2.5);
    }
    if (type == 12) {
        fill_on(
            L, "c3", [&](cairo_t* cr) { ellipse(cr, f.at(0, 26), 7, 7); }, DETAIL);
    }
    if (type == 13 || type == 14) {
        fill_on(
            L, "c3",
            [&](cairo_t* cr) {
                ellipse(cr, f.at(0, 30), 9, 7);
                for (int i = 0; i < 3; ++i) ellipse(cr, f.at(-9 + i * 9, 44), 3.5, 3.5);
            },
            0.85);
    }
    t.insert(t.end(), {"hand", names[type]});
}

void thigh(const Piece& p, LayerSet& L, Tags& t) {
    const double k = limb_scale(p.number);
    const Pt a = hip(p.side), b = knee(p.side);
    PartStyle st;
    st.light = {p.side * -6.0, -6};
    st.outline = [=](cairo_t* cr) { segment_line(cr, a, b, 36 * k, 27 * k, true); };
    part(L, limb_path(a, b, 36 * k, 27 * k), st);
    if (p.number == 3) cyborg_details(L, a, b, 30);
    if (p.number == 5) fur_details(L, a, b, 30, p.side);
    t.insert(t.end(), {"thigh", build_word(p.number), "leg"});
}

PathFn foot_path(int side, double g) {
    const Pt an = ankle(side);
    const double out = side < 0 ? -1 : 1;
    return [=](cairo_t* cr) {
        smooth_closed(cr, {{an.x - 22 - g, an.y - 6},
                           {an.x + 22 + g, an.y - 6},
                           {an.x + out * 14 + 26 + g, an.y + 30 + g},
                           {an.x + out * 16, an.y + 48 + g},
                           {an.x + out * 14 - 26 - g, an.y + 30 + g}});
    };
}

void foot(const Piece& p, LayerSet& L, Tags& t) {
    const double k = limb_scale(p.number);
    const Pt a = knee(p.side), b = ankle(p.side);
    PartStyle st;
    st.light = {p.side * -6.0, -6};
    PartStyle shin = st;
    shin.outline = [=](cairo_t* cr) { segment_line(cr, a, {b.x, b.y + 4}, 27 * k, 19 * k, true); };
    part(L, limb_path(a, {b.x, b.y + 4}, 27 * k, 19 * k), shin);
    part(L, foot_path(p.side, p.number == 5 ? 5 : 0), st);
    if (p.number == 3) cyborg_details(L, a, b, 24);
    if (p.number == 5) {
        fur_details(L, a, b, 24, p.side);
        fill_on(
            L, "c3",
            [=](cairo_t* cr) {
                const Pt an = ankle(p.side);
                for (int i = 0; i < 3; ++i)
                    ellipse(cr, {an.x + p.side * 16 - 14 + i * 14, an.y + 40}, 4, 4);
            },
            0.85);
    }
    t.insert(t.end(), {"foot", build_word(p.number), "leg", "shin"});
}

namespace {

// An ear's own points (u outward from the head, v down) land on the canvas on its side, stretched
// and turned about where it joins the head, so both ears of a number are mirror images.
struct EarFrame {
    Pt base;
    int s = 1;  // -1 right ear, +1 left ear
    double k = 1, kv = 1, turn = 0;
    Pt operator()(double u, double v) const {
        const double x = u * k, y = v * kv;
        const double ru = x * std::cos(turn) + y * std::sin(turn);
        const double rv = -x * std::sin(turn) + y * std::cos(turn);
        return {base.x + s * ru, base.y + rv};
    }
    // Where the head's outline runs by the ear, `in` pixels inside it; not stretched, so every
    // style meets the head.
    Pt edge(double v, double in = 0) const {
        return {base.x + s * (5 - 0.3 * v - 0.0044 * v * v - in), base.y + v};
    }
};

// Skin shaded on the side away from the light, which falls from the front and above.
PartStyle ear_part(const EarFrame& F) {
    PartStyle st;
    st.light = {-F.s * 5.0, -4};
    return st;
}

void catmull_segment(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3) {
    const Pt c1 = p1 + (p2 - p0) * (1.0 / 6);
    const Pt c2 = p2 - (p3 - p1) * (1.0 / 6);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
}

// The part from point `from` to `to` of the smooth closed curve through the points.
void closed_span(cairo_t* cr, const std::vector<Pt>& p, size_t from, size_t to) {
    const size_t n = p.size();
    cairo_move_to(cr, p[from].x, p[from].y);
    for (size_t i = from; i < to; ++i)
        catmull_segment(cr, p[(i + n - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]);
}

struct EarShape {
    double top = -34, bottom = 38;  // where the ear leaves and rejoins the head
    std::vector<Pt> rim;            // the outer points in ear coordinates, top to bottom
};

// The ear as a closed outline: the rim, then back under the head's edge; only the rim is lined,
// so the ear grows out of the head's outline.
std::vector<Pt> ear_outline(const EarFrame& F, const EarShape& e) {
    std::vector<Pt> pts{F.edge(e.top)};
    for (Pt q : e.rim) pts.push_back(F(q.x, q.y));
    pts.push_back(F.edge(e.bottom));
    pts.push_back(F.edge(e.bottom - (e.bottom - e.top) * 0.25, 14));
    pts.push_back(F.edge(e.top + (e.bottom - e.top) * 0.25, 14));
    return pts;
}

void ear_body(const EarFrame& F, LayerSet& L, const std::vector<Pt>& pts, size_t rim_end) {
    PartStyle st = ear_part(F);
    st.outline = [=](cairo_t* cr) { closed_span(cr, pts, 0, rim_end); };
    part(
        L, [=](cairo_t* cr) { smooth_closed(cr, pts); }, st);
}

// The hollow of the ear: the rim points drawn in toward a middle, shaded, with a fold line on
// its outer side.
void ear_hollow(const EarFrame& F, LayerSet& L, const EarShape& e, Pt middle, double k) {
    std::vector<Pt> in;
    for (Pt q : e.rim)
        in.push_back(F(middle.x + (q.x - middle.x) * k, middle.y + (q.y - middle.y) * k));
    in.push_back(F(middle.x - 6, middle.y + 10));
    in.push_back(F(middle.x - 8, middle.y - 8));
    fill_on(
        L, "c2", [=](cairo_t* cr) { smooth_closed(cr, in); }, SHADE);
    stroke_on(
        L, "lineart", [=](cairo_t* cr) { closed_span(cr, in, 0, in.size() - 2); }, 3);
}

void shaped_ear(const EarFrame& F, LayerSet& L, const EarShape& e, Pt middle, double k = 0.55) {
    const auto pts = ear_outline(F, e);
    ear_body(F, L, pts, e.rim.size() + 1);
    ear_hollow(F, L, e, middle, k);
}

// The first ear, as it always looked: a rounded leaf with one fold.
void classic_ear(const EarFrame& F, LayerSet& L) {
    const int s = F.s;
    const Pt base = F.base;
    part(
        L,
        [=](cairo_t* cr) {
            smooth_closed(cr, {{base.x - s * 6, base.y - 36},
                               {base.x + s * 28, base.y - 6},
                               {base.x + s * 26, base.y + 24},
                               {base.x - s * 2, base.y + 48},
                               {base.x - s * 12, base.y + 10}});
        },
        ear_part(F));
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_move_to(cr, base.x + s * 4, base.y - 12);
            cairo_curve_to(cr, base.x + s * 16, base.y - 6, base.x + s * 14, base.y + 16,
                           base.x + s * 4, base.y + 22);
        },
        3);
}

void round_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(F, L, {-34, 40, {{14, -42}, {30, -32}, {34, -6}, {28, 20}, {14, 42}}}, {14, -2});
    // The little flap in front of the hollow.
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            const Pt a = F(6, 8), b = F(12, 14), c = F(8, 22);
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, b.x, b.y, b.x, b.y, c.x, c.y);
        },
        2.5);
}

void small_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(F, L, {-22, 24, {{16, -26}, {24, -10}, {22, 8}, {10, 24}}}, {10, 0}, 0.5);
}

void elf_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(F, L, {-34, 36, {{20, -40}, {48, -54}, {52, -57}, {34, -22}, {26, 10}, {12, 36}}},
               {16, -6});
}

void long_elf_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(
        F, L,
        {-34, 36, {{22, -42}, {58, -64}, {84, -82}, {88, -85}, {40, -24}, {26, 12}, {12, 36}}},
        {18, -8}, 0.5);
}

void droopy_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(F, L,
               {-30,
                38,
                {{24, -36}, {50, -20}, {70, 10}, {80, 46}, {82, 53}, {58, 34}, {30, 36}, {14, 42}}},
               {22, 6}, 0.5);
}

void goblin_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(
        F, L, {-34, 38, {{22, -44}, {62, -30}, {98, -12}, {102, -9}, {62, 10}, {30, 28}, {12, 40}}},
        {22, -6}, 0.5);
}

void bat_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(
        F, L,
        {-40, 34, {{10, -62}, {38, -96}, {42, -101}, {58, -50}, {54, -12}, {34, 20}, {14, 36}}},
        {20, -24}, 0.5);
    // Ridges running up into the point.
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (double d : {-6.0, 8.0}) {
                const Pt a = F(8 + d, -4), b = F(24 + d / 2, -40), c = F(36, -78);
                cairo_move_to(cr, a.x, a.y);
                cairo_curve_to(cr, b.x, b.y, b.x, b.y, c.x, c.y);
            }
        },
        2);
}

void cupped_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(F, L, {-40, 40, {{16, -50}, {46, -52}, {60, -22}, {54, 16}, {32, 40}, {14, 46}}},
               {24, -4}, 0.62);
}

void lobed_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(
        F, L,
        {-32, 30, {{14, -38}, {28, -28}, {32, 0}, {24, 26}, {24, 60}, {16, 86}, {4, 86}, {-4, 62}}},
        {14, -4}, 0.5);
}

void notched_ear(const EarFrame& F, LayerSet& L) {
    shaped_ear(F, L,
               {-34,
                38,
                {{18, -42},
                 {36, -40},
                 {30, -27},
                 {33, -26},
                 {44, -16},
                 {40, 4},
                 {30, 7},
                 {32, 10},
                 {32, 24},
                 {14, 40}}},
               {16, -4}, 0.45);
}

// Spines fanning out from the head, a thin skin between them.
void fin_ear(const EarFrame& F, LayerSet& L) {
    std::vector<Pt> pts{F.edge(-30)};
    std::vector<Pt> tips;
    const double lens[] = {58, 70, 64, 52, 40};
    for (int i = 0; i < 5; ++i) {
        const double a = -1.15 + i * 0.5;
        tips.push_back(F(lens[i] * std::cos(a), lens[i] * std::sin(a)));
        pts.push_back(tips.back());
        if (i < 4) {
            const double m = a + 0.25, r = 0.7 * (lens[i] + lens[i + 1]) / 2;
            pts.push_back(F(r * std::cos(m), r * std::sin(m)));
        }
    }
    pts.push_back(F.edge(36));
    pts.push_back(F.edge(4, 14));
    PartStyle st = ear_part(F);
    st.outline = [=](cairo_t* cr) {
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i + 1 < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    };
    part(
        L, [=](cairo_t* cr) { polygon(cr, pts); }, st);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            const Pt o = F(0, 2);
            for (Pt t : tips) {
                cairo_move_to(cr, o.x, o.y);
                cairo_line_to(cr, t.x, t.y);
            }
        },
        2.5);
    fill_on(
        L, "c2",
        [=](cairo_t* cr) {
            const Pt o = F(0, 2);
            for (size_t i = 0; i + 1 < tips.size(); i += 2)
                polygon(cr, {o, lerp(o, tips[i], 0.85), lerp(o, tips[i + 1], 0.85)});
        },
        SHADE);
}

// A fan with a ruffled edge and soft folds.
void frilled_ear(const EarFrame& F, LayerSet& L) {
    EarShape e{-30, 34, {}};
    for (int i = 0; i <= 10; ++i) {
        const double a = -1.2 + i * 0.22, r = i % 2 ? 40 : 50;
        e.rim.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const auto pts = ear_outline(F, e);
    ear_body(F, L, pts, e.rim.size() + 1);
    // Folds between the ruffles, shaded; creases on the ruffles, lined.
    auto folds = [=](int first, double r0, double r1) {
        return [=](cairo_t* cr) {
            for (int i = first; i < 10; i += 2) {
                const double a = -1.2 + i * 0.22;
                const Pt a0 = F(r0 * std::cos(a), r0 * std::sin(a)),
                         a1 = F(r1 * std::cos(a), r1 * std::sin(a));
                cairo_move_to(cr, a0.x, a0.y);
                cairo_line_to(cr, a1.x, a1.y);
            }
        };
    };
    stroke_on(L, "c2", folds(1, 12, 36), 6, SHADE);
    stroke_on(L, "lineart", folds(2, 16, 42), 2);
}

// Layered feathers sweeping back from the side of the head.
void feathered_ear(const EarFrame& F, LayerSet& L) {
    const double angles[] = {-1.05, -0.65, -0.25, 0.15};
    const double lens[] = {78, 68, 56, 42};
    for (int i = 0; i < 4; ++i) {
        const double a = angles[i], len = lens[i];
        const Pt root = F(-2, -14 + i * 12);
        const Pt tip = root + (F(len * std::cos(a), len * std::sin(a)) - F(0, 0));
        const Pt mid = lerp(root, tip, 0.5);
        const Pt side{-(tip.y - root.y) / len * 11, (tip.x - root.x) / len * 11};
        part(
            L,
            [=](cairo_t* cr) {
                smooth_closed(cr, {root, mid + side, lerp(root, tip, 0.85) + side * 0.6, tip,
                                   lerp(root, tip, 0.85) - side * 0.6, mid - side});
            },
            ear_part(F));
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                const Pt a0 = lerp(root, tip, 0.15), a1 = lerp(root, tip, 0.85);
                cairo_move_to(cr, a0.x, a0.y);
                cairo_line_to(cr, a1.x, a1.y);
            },
            2);
    }
}

// A round plate over the ear with bolts, a lit core and a short aerial.
void robot_ear(const EarFrame& F, LayerSet& L) {
    const Pt c = F(8, 2);
    const Pt tip = F(18, -64);
    part(L, [=](cairo_t* cr) { capsule(cr, F(10, -20), tip, 4, 3); },
         {.fill_layer = "c3", .fill = DETAIL, .shade_layer = "", .line_w = 3});
    part(
        L, [=](cairo_t* cr) { ellipse(cr, c, 30 * F.k, 34 * F.kv); }, ear_part(F));
    part(L, [=](cairo_t* cr) { ellipse(cr, c, 19 * F.k, 22 * F.kv); },
         {.fill_layer = "c2", .fill = SHADE, .shade_layer = "", .line_w = 3});
    part(L, [=](cairo_t* cr) { ellipse(cr, c, 8, 8); },
         {.fill_layer = "c3", .shade_layer = "", .line_w = 2.5});
    part(L, [=](cairo_t* cr) { ellipse(cr, tip, 6, 6); },
         {.fill_layer = "c3", .shade_layer = "", .line_w = 2.5});
    fill_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 0; i < 4; ++i) {
                const double a = M_PI / 4 + i * M_PI / 2;
                ellipse(cr, F(8 + 25 * std::cos(a), 2 + 28 * std::sin(a)), 2.6, 2.6);
            }
        },
        LINE);
}

// An animal ear on top of the head.
void animal_ear(const EarFrame& F, LayerSet& L) {
    const int s = F.s;
    const Pt c{560 + s * 120.0, 200};
    part(
        L,
        [=](cairo_t* cr) {
            polygon(cr,
                    {{c.x - s * 58, c.y + 10}, {c.x + s * 22, c.y - 96}, {c.x + s * 46, c.y + 30}});
        },
        ear_part(F));
    fill_on(
        L, "c3",
        [=](cairo_t* cr) {
            polygon(cr,
                    {{c.x - s * 32, c.y + 6}, {c.x + s * 18, c.y - 62}, {c.x + s * 30, c.y + 14}});
        },
        0.85);
}

// An ear standing on top of the head, as an animal's: u runs along the head's outline from its
// root's inner end toward the side, h stands up from the outline; both ears of a number are
// mirror images.
struct TopFrame {
    int s = 1;
    Pt a, b;          // the root's ends on the outline (left-side canvas points)
    double k = 1;     // height
    double turn = 0;  // tilt outward
    Pt at(double u, double h) const {
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const Pt t{(b.x - a.x) / len, (b.y - a.y) / len};
        const Pt up{t.y, -t.x};
        const Pt n{up.x * std::cos(turn) + t.x * std::sin(turn),
                   up.y * std::cos(turn) + t.y * std::sin(turn)};
        const Pt m = lerp(a, b, 0.5);
        const double x = m.x + t.x * u + n.x * h * k, y = m.y + t.y * u + n.y * h * k;
        return {560 + s * (x - 560), y};
    }
    double half() const { return std::hypot(b.x - a.x, b.y - a.y) / 2; }
};

// The default head's outline on the left side of its top, flattened once: x rising, y of the
// upper edge.
const std::vector<Pt>& head_top_outline() {
    static const std::vector<Pt> pts = [] {
        cairo_surface_t* sf = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(sf);
        head_path(1, 0)(cr);
        cairo_path_t* path = cairo_copy_path_flat(cr);
        std::vector<Pt> out;
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            const auto& d = path->data[i];
            if (d.header.type != CAIRO_PATH_MOVE_TO && d.header.type != CAIRO_PATH_LINE_TO)
                continue;
            const Pt q{path->data[i + 1].point.x, path->data[i + 1].point.y};
            if (q.x >= 560 && q.y < 330) out.push_back(q);
        }
        cairo_path_destroy(path);
        cairo_destroy(cr);
        cairo_surface_destroy(sf);
        std::sort(out.begin(), out.end(), [](Pt l, Pt r) { return l.x < r.x; });
        return out;
    }();
    return pts;
}

// The point of the head's upper outline above x (left side).
Pt on_head_top(double x) {
    const auto& o = head_top_outline();
    for (size_t i = 1; i < o.size(); ++i) {
        if (o[i].x >= x) {
            const double t = (x - o[i - 1].x) / std::max(1e-6, o[i].x - o[i - 1].x);
            return lerp(o[i - 1], o[i], t);
        }
    }
    return o.back();
}

TopFrame top_frame(int s, double from, double to, double k, double turn) {
    return {s, on_head_top(560 + from), on_head_top(560 + to), k, turn};
}

// A standing ear from its rim (top frame points, root's inner end to outer end): the rim is
// lined, the base closes a little inside the head so the ear grows out of its outline.
void top_ear_body(const TopFrame& F, LayerSet& L, const std::vector<Pt>& rim) {
    const double w = F.half();
    std::vector<Pt> pts{F.at(-w, 0)};
    for (Pt q : rim) pts.push_back(F.at(q.x, q.y));
    pts.push_back(F.at(w, 0));
    const size_t rim_end = pts.size() - 1;
    pts.push_back(F.at(w * 0.5, -12 / F.k));
    pts.push_back(F.at(-w * 0.5, -12 / F.k));
    PartStyle st;
    st.light = {-F.s * 5.0, -4};
    st.outline = [=](cairo_t* cr) { closed_span(cr, pts, 0, rim_end); };
    part(
        L, [=](cairo_t* cr) { smooth_closed(cr, pts); }, st);
}

// The inner skin of a standing ear, shaded.
void top_ear_inner(const TopFrame& F, LayerSet& L, const std::vector<Pt>& in, bool lined) {
    std::vector<Pt> pts;
    for (Pt q : in) pts.push_back(F.at(q.x, q.y));
    fill_on(
        L, "c2", [=](cairo_t* cr) { smooth_closed(cr, pts); }, SHADE);
    if (lined) {
        stroke_on(
            L, "lineart", [=](cairo_t* cr) { closed_span(cr, pts, 0, pts.size() - 1); }, 2.5);
    }
}

// Tufts of fur rising from the base of a standing ear's inner skin.
void top_ear_tufts(const TopFrame& F, LayerSet& L, double reach) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = -1; i <= 1; ++i) {
                const Pt a = F.at(i * F.half() * 0.35, 4), c = F.at(i * F.half() * 0.2, reach);
                const Pt m = F.at(i * F.half() * 0.4, reach * 0.6);
                cairo_move_to(cr, a.x, a.y);
                cairo_curve_to(cr, m.x, m.y, m.x, m.y, c.x, c.y);
            }
        },
        2.2);
}

// A cat's ear: a short triangle, a little rounded at the tip, pink inside with tufts.
void cat_ear(const TopFrame& F, LayerSet& L, int pass) {
    const double w = F.half();
    top_ear_body(F, L, {{-w * 0.7, 46}, {w * 0.05, 94}, {w * 0.15, 96}, {w * 0.72, 42}});
    top_ear_inner(
        F, L, {{-w * 0.5, 8}, {-w * 0.3, 40}, {w * 0.1, 72}, {w * 0.45, 30}, {w * 0.5, 8}}, false);
    if (pass % 2 == 0) top_ear_tufts(F, L, 42);
    if (pass == 1) {
        // A nick out of the rim, as an old tomcat's.
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                const Pt a = F.at(w * 0.45, 66), b = F.at(w * 0.3, 58), c = F.at(w * 0.52, 52);
                move_to(cr, a);
                line_to(cr, b);
                line_to(cr, c);
            },
            3);
    }
}

// A fox's ear: tall and narrowing to a sharp tip, the tip dark, fluff inside.
void fox_ear(const TopFrame& F, LayerSet& L, int pass) {
    const double w = F.half();
    const double lean = pass == 1 ? 0.35 : 0.15;
    top_ear_body(F, L,
                 {{-w * 0.8, 50},
                  {-w * 0.3 + w * lean, 104},
                  {w * lean, 132},
                  {w * lean + 6, 134},
                  {w * 0.6, 84},
                  {w * 0.9, 36}});
    // The dark tip, in the line colour.
    fill_on(
        L, "lineart",
        [=](cairo_t* cr) {
            smooth_closed(
                cr, {F.at(-w * 0.36 + w * lean, 98), F.at(w * lean, 132), F.at(w * lean + 6, 134),
                     F.at(w * 0.46, 96), F.at(w * 0.05 + w * lean, 104)});
        },
        LINE);
    // Fluff inside: a jagged fan of shade.
    std::vector<Pt> fluff{F.at(-w * 0.55, 6)};
    for (int i = 0; i < 5; ++i) {
        const double u = -w * 0.45 + i * w * 0.22;
        fluff.push_back(F.at(u, 40 + (i % 2 ? 26 : 0)));
    }
    fluff.push_back(F.at(w * 0.6, 6));
    fill_on(
        L, "c2", [=](cairo_t* cr) { polygon(cr, fluff); }, SHADE);
    if (pass == 2) top_ear_tufts(F, L, 56);
}

// A rabbit's ear: long and narrow with a rounded top; later passes bend the top over.
void rabbit_ear(const TopFrame& F, LayerSet& L, int pass) {
    const double w = F.half();
    if (pass == 1) {
        // Lopped: the upper half folds outward and down.
        top_ear_body(F, L,
                     {{-w * 0.9, 50},
                      {-w * 0.6, 100},
                      {w * 0.4, 132},
                      {w * 1.6, 122},
                      {w * 2.6, 84},
                      {w * 2.6, 72},
                      {w * 1.5, 96},
                      {w * 0.7, 90},
                      {w * 0.9, 42}});
        top_ear_inner(
            F, L, {{-w * 0.4, 10}, {-w * 0.3, 58}, {-w * 0.05, 98}, {w * 0.3, 74}, {w * 0.4, 10}},
            true);
        return;
    }
    const double top = pass == 2 ? 112 : 140;
    top_ear_body(F, L,
                 {{-w * 1.0, 50},
                  {-w * 1.1, top * 0.6},
                  {-w * 0.7, top * 0.92},
                  {0, top},
                  {w * 0.7, top * 0.92},
                  {w * 1.1, top * 0.6},
                  {w * 1.0, 50}});
    top_ear_inner(F, L,
                  {{-w * 0.45, 12},
                   {-w * 0.55, top * 0.6},
                   {0, top * 0.86},
                   {w * 0.55, top * 0.6},
                   {w * 0.45, 12}},
                  pass == 2);
}

// A bear's ear: a low round half disc with a round shaded middle.
void bear_ear(const TopFrame& F, LayerSet& L, int pass) {
    const double w = F.half(), r = pass == 1 ? 1.2 : 1.0;
    top_ear_body(F, L,
                 {{-w * 1.12, 18 * r},
                  {-w * 0.8, 42 * r},
                  {0, 50 * r},
                  {w * 0.8, 42 * r},
                  {w * 1.12, 18 * r}});
    // The shaded middle: a half disc on the root.
    const double ir = pass == 2 ? 0.5 : 0.68;
    std::vector<Pt> in{{-w * ir, 2}};
    for (int i = 1; i < 8; ++i) {
        const double a = M_PI * (1 - i / 8.0);
        in.push_back({std::cos(a) * w * ir, 2 + std::sin(a) * 36 * ir * r});
    }
    in.push_back({w * ir, 2});
    top_ear_inner(F, L, in, pass == 2);
}

// A mouse's ear: a big round disc on a narrow root.
void mouse_ear(const TopFrame& F, LayerSet& L, int pass) {
    const double w = F.half(), r = pass == 1 ? 62 : 50;
    std::vector<Pt> rim;
    for (int i = 0; i <= 8; ++i) {
        const double a = M_PI * (1.15 - i * 1.3 / 8);
        rim.push_back({w * 0.2 + std::cos(a) * r, r * 0.9 + std::sin(a) * r});
    }
    top_ear_body(F, L, rim);
    std::vector<Pt> in;
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * M_PI / 12;
        in.push_back({w * 0.2 + std::cos(a) * r * 0.62, r * 0.98 + std::sin(a) * r * 0.62});
    }
    top_ear_inner(F, L, in, pass != 0);
}

// A dog's ear: rises from the top of the head, turns over and hangs down its side; drawn on
// the left side's canvas and mirrored.
void dog_ear(const TopFrame& F, LayerSet& L, int pass) {
    const double drop = pass == 1 ? 1.3 : pass == 2 ? 0.78 : 1.0;
    const double wide = pass == 2 ? 1.15 : 1.0;
    auto P = [&](double x, double y) {
        // The flap below the fold lengthens with the drop and widens outward.
        if (y > 200) y = 200 + (y - 200) * drop;
        if (x > 740) x = 740 + (x - 740) * wide;
        return Pt{560 + F.s * (x - 560), y};
    };
    const Pt a = on_head_top(600), b = on_head_top(716);
    const std::vector<Pt> pts{P(a.x, a.y), P(628, 136), P(690, 120), P(748, 146), P(784, 206),
                              P(800, 290), P(790, 348), P(764, 358), P(748, 300), P(742, 250),
                              P(b.x, b.y), P(700, 230), P(612, 184)};
    PartStyle st;
    st.light = {-F.s * 5.0, -4};
    st.outline = [=](cairo_t* cr) { closed_span(cr, pts, 0, 10); };
    part(
        L, [=](cairo_t* cr) { smooth_closed(cr, pts); }, st);
    // Shade inside the hanging flap, along its inner edge, and the fold where it turns over.
    fill_on(
        L, "c2",
        [=](cairo_t* cr) {
            smooth_closed(cr, {P(752, 214), P(774, 270), P(776, 330), P(760, 340), P(752, 290)});
        },
        SHADE);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            const Pt f0 = P(650, 150), f1 = P(730, 150), f2 = P(756, 204);
            move_to(cr, f0);
            cairo_curve_to(cr, f1.x, f1.y, f1.x, f1.y, f2.x, f2.y);
        },
        2.5);
}

struct EarStyle {
    const char* word;
    void (*draw)(const EarFrame&, LayerSet&);                // an ear at the side of the head
    void (*top)(const TopFrame&, LayerSet&, int) = nullptr;  // or one standing on top of it
    const char* more = nullptr;                              // a further search word
};

// The kinds dealt out by the family's plan, after number 1's first ear.
const EarStyle EAR_STYLES[] = {
    {"round", round_ear},
    {"cat", nullptr, cat_ear, "animal"},
    {"pointed", elf_ear},
    {"finned", fin_ear, nullptr, "fish"},
    {"rabbit", nullptr, rabbit_ear, "bunny"},
    {"small", small_ear},
    {"elf", long_elf_ear, nullptr, "long"},
    {"bear", nullptr, bear_ear, "animal"},
    {"feathered", feathered_ear, nullptr, "bird"},
    {"lobed", lobed_ear},
    {"fox", nullptr, fox_ear, "animal"},
    {"droopy", droopy_ear},
    {"robotic", robot_ear, nullptr, "cyborg"},
    {"mouse", nullptr, mouse_ear, "animal"},
    {"notched", notched_ear},
    {"frilled", frilled_ear},
    {"dog", nullptr, dog_ear, "floppy"},
    {"goblin", goblin_ear},
    {"bat", bat_ear},
    {"cupped", cupped_ear},
};
constexpr int EAR_KINDS = int(std::size(EAR_STYLES));

// How a pass round the kinds reshapes an ear: longer and narrower, shorter and wider, tilted.
struct EarPass {
    double k, kv, turn;
};
constexpr EarPass EAR_PASSES[] = {
    {1.0, 1.0, 0.0}, {1.24, 0.84, 0.2}, {0.82, 1.16, -0.2}, {1.12, 1.08, 0.1}};

}  // namespace

void ear(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const int s = p.side < 0 ? -1 : 1;
    EarFrame f{p.side < 0 ? EAR_R : EAR_L, s};
    if (n == 1) {
        classic_ear(f, L);
        t.insert(t.end(), {"ear", "human", "round"});
        return;
    }
    if (n == 59) {
        // The furry body's ear.
        animal_ear(f, L);
        t.insert(t.end(), {"ear", "animal", "cat", "pointed", "furry"});
        return;
    }
    // Number 1 holds the first place of the plan; the others deal out the kinds in turn.
    const int slot = planned(p) - 1;
    if (slot < 0) throw std::runtime_error("ear " + std::to_string(n) + " has no kind");
    const EarStyle& style = EAR_STYLES[slot % EAR_KINDS];
    const int pass = slot / EAR_KINDS;
    const EarPass& shape = EAR_PASSES[pass % std::size(EAR_PASSES)];
    const double jitter = (vary01("ear length", n, 3) - 0.5) * 0.08;
    if (style.top) {
        // Standing ears sit further in or out along the head and lean by the pass.
        const double from = 54 + 22 * vary01("ear root", n, 6) + (pass == 2 ? 16 : 0);
        const double width = style.top == rabbit_ear  ? 40
                             : style.top == mouse_ear ? 34
                             : style.top == bear_ear  ? 74
                                                      : 62;
        // Their height changes less, so the tallest stay clear of the canvas's top.
        const double k = 1 + (shape.k - 1) * 0.4 + jitter;
        const TopFrame top = top_frame(s, from, from + width, k, shape.turn * 1.3);
        style.top(top, L, pass);
    } else {
        f.k = shape.k + jitter;
        f.kv = shape.kv - jitter;
        f.turn = shape.turn + (vary01("ear tilt", n, 5) - 0.5) * 0.1;
        style.draw(f, L);
    }
    t.insert(t.end(), {"ear", style.word});
    if (style.more) t.push_back(style.more);
}

}  // namespace artgen::draw
