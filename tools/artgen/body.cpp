#include <cmath>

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

const char* family_word(int n) {
    switch (n) {
        case 2:
            return "sturdy";
        case 3:
            return "cyborg";
        case 4:
            return "slim";
        case 5:
            return "furry";
        default:
            return "default";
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

// Tufts of fur along a limb, on c3.
void fur_details(LayerSet& L, Pt a, Pt b, double r, int side) {
    for (int i = 0; i < 3; ++i) {
        const Pt c = lerp(a, b, 0.25 + i * 0.25);
        const double s = side < 0 ? -1 : 1;
        fill_on(
            L, "c3",
            [=](cairo_t* cr) {
                polygon(cr, {{c.x + s * r * 0.7, c.y - 10},
                             {c.x + s * (r + 10), c.y},
                             {c.x + s * r * 0.7, c.y + 10}});
            },
            0.85);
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
    t.insert(t.end(), {"head", "face", family_word(p.number)});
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
        // Cheek fluff.
        for (int s : {-1, 1}) {
            fill_on(
                L, "c3",
                [s](cairo_t* cr) {
                    const double x = 560 + s * 175;
                    polygon(cr, {{x - s * 30, 400},
                                 {x + s * 22, 420},
                                 {x - s * 4, 440},
                                 {x + s * 18, 462},
                                 {x - s * 40, 470}});
                },
                0.9);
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
    t.insert(t.end(), {"torso", "body", family_word(p.number)});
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
    t.insert(t.end(), {"shoulder", "upper", "arm", family_word(p.number)});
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
    t.insert(t.end(), {"arm", "forearm", family_word(p.number)});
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
        case 7:  // claw
            palm(20, 20, 24);
            for (int i = 0; i < 4; ++i) {
                const double u = -13 + i * 8.5;
                cairo_new_sub_path(cr);
                const Pt a = f.at(u - 5 - g, 38), b = f.at(u + 5 + g, 38), c = f.at(u + 2, 62 + g);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
                cairo_line_to(cr, c.x, c.y);
                cairo_close_path(cr);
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
        case 11:  // small round nub
            palm(17, 17, 20);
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
    t.insert(t.end(), {"thigh", "leg", family_word(p.number)});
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
    t.insert(t.end(), {"foot", "leg", "shin", family_word(p.number)});
}

void ear(const Piece& p, LayerSet& L, Tags& t) {
    const int s = p.side;  // -1 right ear, +1 left ear
    const Pt base = s < 0 ? EAR_R : EAR_L;
    PartStyle st;
    st.light = {-s * 5.0, -4};
    const int n = p.number;
    if (n == 59) {
        // Animal ear on top of the head.
        const Pt c{560 + s * 120.0, 200};
        part(
            L,
            [=](cairo_t* cr) {
                polygon(
                    cr,
                    {{c.x - s * 58, c.y + 10}, {c.x + s * 22, c.y - 96}, {c.x + s * 46, c.y + 30}});
            },
            st);
        fill_on(
            L, "c3",
            [=](cairo_t* cr) {
                polygon(
                    cr,
                    {{c.x - s * 32, c.y + 6}, {c.x + s * 18, c.y - 62}, {c.x + s * 30, c.y + 14}});
            },
            0.85);
        t.insert(t.end(), {"ear", "animal", "pointed", "furry"});
        return;
    }
    const int shape = (n + 3) % 4;  // 0 round, 1 pointed, 2 long pointed, 3 small
    const double len = shape == 2 ? 78 : shape == 1 ? 46 : shape == 3 ? 24 : 30;
    const double wid = shape == 3 ? 18 : 24;
    part(
        L,
        [=](cairo_t* cr) {
            const Pt tip{base.x + s * (shape >= 1 && shape <= 2 ? len : wid + 4),
                         base.y - (shape >= 1 && shape <= 2 ? len * 0.55 : 6)};
            smooth_closed(cr, {{base.x - s * 6, base.y - 36},
                               tip,
                               {base.x + s * (wid + 2), base.y + 24},
                               {base.x - s * 2, base.y + 48},
                               {base.x - s * 12, base.y + 10}});
        },
        st);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_move_to(cr, base.x + s * 4, base.y - 12);
            cairo_curve_to(cr, base.x + s * 16, base.y - 6, base.x + s * 14, base.y + 16,
                           base.x + s * 4, base.y + 22);
        },
        3);
    static const char* words[] = {"round", "pointed", "elf", "small"};
    t.insert(t.end(), {"ear", words[shape]});
}

}  // namespace artgen::draw
