#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

PartStyle plain(const std::string& fill = "c1") {
    PartStyle st;
    st.fill_layer = fill;
    return st;
}
PartStyle flat(const std::string& fill, double w = 3.5) {
    return {.fill_layer = fill, .fill = FILL, .shade_layer = "", .line_w = w};
}

void head_accessory(int n, LayerSet& L, Tags& t) {
    const int kind = vary("ha", n, 1) % 6;
    switch (kind) {
        case 0:  // hat with a brim
            part(
                L,
                [](cairo_t* cr) {
                    ellipse(cr, {560, 196}, 240, 40);
                },
                plain());
            part(
                L,
                [](cairo_t* cr) {
                    smooth_closed(cr, {{420, 200}, {440, 90}, {560, 60}, {680, 90}, {700, 200}});
                },
                plain());
            part(
                L, [](cairo_t* cr) { cairo_rectangle(cr, 428, 168, 264, 24); }, flat("c2"));
            t.insert(t.end(), {"hat", "brim"});
            break;
        case 1:  // bow
            for (int s : {-1, 1}) {
                part(
                    L,
                    [s](cairo_t* cr) {
                        polygon(cr, {{650, 170}, {650.0 + s * 70, 120}, {650.0 + s * 76, 220}});
                    },
                    plain());
            }
            part(
                L,
                [](cairo_t* cr) {
                    ellipse(cr, {650, 170}, 20, 20);
                },
                flat("c2"));
            t.insert(t.end(), {"bow", "ribbon"});
            break;
        case 2:  // headband
            stroke_on(
                L, "lineart",
                [](cairo_t* cr) { cairo_arc(cr, 560, 330, 190, 1.12 * M_PI, 1.88 * M_PI); }, 24);
            stroke_on(
                L, "c1",
                [](cairo_t* cr) { cairo_arc(cr, 560, 330, 190, 1.12 * M_PI, 1.88 * M_PI); }, 17,
                FILL);
            t.insert(t.end(), {"headband", "band"});
            break;
        case 3:  // crown
            part(
                L,
                [](cairo_t* cr) {
                    polygon(cr, {{470, 190},
                                 {480, 100},
                                 {515, 150},
                                 {560, 80},
                                 {605, 150},
                                 {640, 100},
                                 {650, 190}});
                },
                plain());
            fill_on(
                L, "c2",
                [](cairo_t* cr) {
                    ellipse(cr, {560, 160}, 12, 12);
                },
                FILL);
            t.insert(t.end(), {"crown", "royal"});
            break;
        case 4:  // cap with visor
            part(
                L,
                [](cairo_t* cr) {
                    smooth_closed(cr, {{400, 220}, {430, 110}, {560, 80}, {690, 110}, {720, 220}});
                },
                plain());
            part(
                L,
                [](cairo_t* cr) {
                    ellipse(cr, {470, 222}, 120, 26, -0.1);
                },
                flat("c2"));
            t.insert(t.end(), {"cap", "visor"});
            break;
        default:  // flower clip
            part(
                L,
                [](cairo_t* cr) {
                    for (int i = 0; i < 5; ++i) {
                        const double a = i * 2 * M_PI / 5;
                        ellipse(cr, {660 + 22 * std::cos(a), 200 + 22 * std::sin(a)}, 18, 14, a);
                    }
                },
                plain());
            part(
                L,
                [](cairo_t* cr) {
                    ellipse(cr, {660, 200}, 12, 12);
                },
                flat("c2"));
            t.insert(t.end(), {"flower", "clip"});
    }
}

void neck_accessory(int n, LayerSet& L, Tags& t) {
    const int kind = n == 5 ? 0 : vary("na", n, 1) % 5;
    const Pt c = NECKLINE;
    switch (kind) {
        case 0: {  // lanyard with a name badge (the default character's)
            const PathFn strap = [=](cairo_t* cr) {
                cairo_move_to(cr, c.x - 30, c.y - 6);
                cairo_curve_to(cr, c.x - 24, c.y + 60, c.x - 8, c.y + 90, c.x, c.y + 104);
                cairo_curve_to(cr, c.x + 8, c.y + 90, c.x + 24, c.y + 60, c.x + 30, c.y - 6);
            };
            edged_stroke(L, "c1", strap, 10);
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, c.x - 26, c.y + 100, 52, 64, 6); },
                flat("c2", 4));
            fill_on(
                L, "c3",
                [=](cairo_t* cr) {
                    rounded_rect(cr, c.x - 18, c.y + 112, 16, 18, 3);
                    cairo_rectangle(cr, c.x + 2, c.y + 114, 16, 4);
                    cairo_rectangle(cr, c.x + 2, c.y + 124, 12, 4);
                    cairo_rectangle(cr, c.x - 18, c.y + 140, 36, 4);
                },
                0.7);
            t.insert(t.end(), {"lanyard", "badge", "card"});
            break;
        }
        case 1:  // bow tie
            for (int s : {-1, 1}) {
                part(
                    L,
                    [=](cairo_t* cr) {
                        polygon(
                            cr,
                            {{c.x, c.y + 10}, {c.x + s * 36, c.y - 8}, {c.x + s * 36, c.y + 30}});
                    },
                    plain());
            }
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 11}, 10, 10);
                },
                flat("c2"));
            t.insert(t.end(), {"bow tie", "bow"});
            break;
        case 2:  // tie
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{c.x - 12, c.y + 4},
                                 {c.x + 12, c.y + 4},
                                 {c.x + 18, c.y + 130},
                                 {c.x, c.y + 152},
                                 {c.x - 18, c.y + 130}});
                },
                plain());
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{c.x - 14, c.y - 4},
                                 {c.x + 14, c.y - 4},
                                 {c.x + 8, c.y + 16},
                                 {c.x - 8, c.y + 16}});
                },
                flat("c2"));
            t.insert(t.end(), {"tie", "necktie"});
            break;
        case 3:  // choker
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, c.x - 28, c.y - 46, 56, 14, 6); }, plain());
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y - 26}, 8, 8);
                },
                flat("c2"));
            t.insert(t.end(), {"choker", "collar"});
            break;
        default:  // scarf
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 2}, 80, 30);
                },
                plain());
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, c.x + 20, c.y + 10, 34, 120, 12); },
                plain());
            t.insert(t.end(), {"scarf", "wrap"});
    }
}

// Skin marks are drawn where their mount node sits.
Pt skin_spot(const Piece& p) {
    static const Pt spots[] = {{650, 440}, {590, 650}, {655, 700}, {642, 600},
                               {600, 800}, {604, 950}, {658, 790}};
    Pt c = spots[(p.number - 1) % 7];
    if (p.side < 0) c.x = 1120 - c.x;
    return c;
}

void body_piece(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const std::string& k = p.kind;
    if (k == "Torso Accessory") {
        const int kind = n % 3;
        if (kind == 0) {
            for (int s : {-1, 1}) {
                part(
                    L,
                    [s](cairo_t* cr) {
                        capsule(cr, {560.0 + s * 40, 530}, {560.0 + s * 34, 740}, 7, 7);
                    },
                    plain());
            }
            t.insert(t.end(), {"suspenders", "straps"});
        } else if (kind == 1) {
            part(
                L,
                [](cairo_t* cr) {
                    star(cr, {600, 590}, 18, 8, 5);
                },
                plain());
            t.insert(t.end(), {"badge", "pin", "star"});
        } else {
            part(
                L,
                [](cairo_t* cr) {
                    capsule(cr, {490, 540}, {630, 740}, 10, 10);
                },
                plain());
            part(
                L, [](cairo_t* cr) { rounded_rect(cr, 596, 690, 44, 40, 8); }, flat("c2"));
            t.insert(t.end(), {"satchel", "strap", "bag"});
        }
    } else if (k == "Cape") {
        const double len = 860 + n % 7 * 30;
        part(
            L,
            [=](cairo_t* cr) {
                smooth_closed(cr, {{470, 540},
                                   {560, 510},
                                   {650, 540},
                                   {700, len - 60},
                                   {660, len},
                                   {560, len - 20},
                                   {460, len},
                                   {420, len - 60}});
            },
            plain());
        t.insert(t.end(), {"cape", "cloak", len > 960 ? "long" : "short"});
    } else if (k.rfind("Wing", 0) == 0) {
        const bool left = k == "Wing Left", right = k == "Wing Right";
        const int kind = vary("wing", n, 1) % 3;  // feathered, bat, butterfly
        for (int s : {-1, 1}) {
            if ((left && s < 0) || (right && s > 0)) continue;
            part(
                L,
                [=](cairo_t* cr) {
                    const double x = 560 + s * 40;
                    if (kind == 2) {
                        ellipse(cr, {x + s * 110, 520}, 110, 80, s * -0.4);
                        ellipse(cr, {x + s * 90, 650}, 70, 55, s * 0.4);
                    } else {
                        std::vector<Pt> pts = {{x, 560}, {x + s * 120, 400}, {x + s * 260, 380}};
                        for (int i = 0; i < 4; ++i) {
                            pts.push_back({x + s * (250 - i * 55.0), 470 + i * 60.0});
                            if (kind == 1)
                                pts.push_back({x + s * (210 - i * 55.0), 460 + i * 55.0});
                        }
                        pts.push_back({x, 660});
                        polygon(cr, pts);
                    }
                },
                plain());
        }
        static const char* names[] = {"feathered", "bat", "butterfly"};
        t.insert(t.end(), {"wing", names[kind]});
    } else if (k == "Tail") {
        const int kind = n % 3;
        part(
            L,
            [=](cairo_t* cr) {
                if (kind == 0) {
                    capsule(cr, {600, 770}, {720, 700}, 14, 22);
                } else if (kind == 1) {
                    smooth_closed(
                        cr,
                        {{590, 760}, {700, 800}, {760, 700}, {730, 640}, {700, 720}, {600, 740}});
                } else {
                    capsule(cr, {600, 770}, {700, 860}, 12, 8);
                    star(cr, {706, 866}, 20, 9, 3);
                }
            },
            plain());
        t.insert(t.end(), {"tail", kind == 0 ? "fluffy" : kind == 1 ? "curled" : "pointed"});
    } else if (k == "Body Mod") {
        // Covers both legs: a fish tail.
        part(
            L,
            [](cairo_t* cr) {
                smooth_closed(cr, {{496, 730},
                                   {624, 730},
                                   {630, 900},
                                   {590, 1010},
                                   {680, 1070},
                                   {560, 1050},
                                   {440, 1070},
                                   {530, 1010},
                                   {490, 900}});
            },
            plain());
        t.insert(t.end(), {"mermaid", "tail", "legs"});
    } else if (k == "Skin Accessory") {
        const Pt c = skin_spot(p);
        const int kind = n % 3;
        if (kind == 0) {
            fill_on(
                L, "c1",
                [=](cairo_t* cr) {
                    for (int i = 0; i < 6; ++i)
                        ellipse(cr, {c.x - 12 + (i % 3) * 12.0, c.y + (i / 3) * 10.0}, 2.5, 2.5);
                },
                0.8);
            t.insert(t.end(), {"freckles", "spots"});
        } else if (kind == 1) {
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x - 14, c.y - 10);
                    cairo_line_to(cr, c.x + 14, c.y + 10);
                    for (int i = 0; i < 3; ++i) {
                        cairo_move_to(cr, c.x - 10 + i * 10, c.y - 2 + i * 7 - 8);
                        cairo_line_to(cr, c.x - 4 + i * 10, c.y - 2 + i * 7 + 2);
                    }
                },
                2.5);
            t.insert(t.end(), {"scar", "stitches"});
        } else {
            part(L, [=](cairo_t* cr) { heart(cr, c, 12); }, {.shade_layer = "", .line_w = 2.5});
            t.insert(t.end(), {"tattoo", "heart"});
        }
    }
}

void limb_accessory(const Piece& p, LayerSet& L, Tags& t) {
    const std::string& k = p.kind;
    const int s = p.side;
    const int n = p.number;
    if (k.rfind("Arm Accessory", 0) == 0) {
        const Pt a = elbow(s), b = wrist(s);
        const Pt c = lerp(a, b, 0.8 - (n % 3) * 0.1);
        part(L, limb_path(c, lerp(c, b, 0.12), 21, 20), plain());
        if (n % 2)
            fill_on(
                L, "c2",
                [=](cairo_t* cr) {
                    ellipse(cr, c + Pt{0, 6}, 6, 6);
                },
                FILL);
        t.insert(t.end(), {"bracelet", "arm", n % 2 ? "charm" : "band"});
    } else if (k.rfind("Shoulder Accessory", 0) == 0) {
        const Pt a = shoulder(s);
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, {a.x + s * 6, a.y - 2}, 38, 28, s * 0.3);
            },
            plain());
        if (n % 2)
            stroke_on(
                L, "c2",
                [=](cairo_t* cr) {
                    for (int i = 0; i < 3; ++i) {
                        cairo_move_to(cr, a.x - 20 + i * 20, a.y + 22);
                        cairo_line_to(cr, a.x - 20 + i * 20, a.y + 44);
                    }
                },
                5, FILL);
        t.insert(t.end(), {"shoulder", "pauldron", n % 2 ? "fringe" : "plain"});
    } else if (k.rfind("Hand Accessory", 0) == 0) {
        const Pt w = wrist(s);
        if (n == 34 || n % 4 == 2) {
            // A paper cup held in the hand (the default character's).
            const Pt c{w.x + s * 4, w.y + 40};
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{c.x - 22, c.y - 34},
                                 {c.x + 22, c.y - 34},
                                 {c.x + 16, c.y + 30},
                                 {c.x - 16, c.y + 30}});
                },
                plain());
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{c.x - 20, c.y - 12},
                                 {c.x + 20, c.y - 12},
                                 {c.x + 18, c.y + 8},
                                 {c.x - 18, c.y + 8}});
                },
                flat("c2"));
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, c.x - 26, c.y - 44, 52, 12, 5); }, plain());
            t.insert(t.end(), {"cup", "coffee", "drink"});
        } else if (n % 4 == 0) {
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, {w.x + s * 6, w.y + 44}, 8, 8);
                },
                flat("c1", 3));
            t.insert(t.end(), {"ring"});
        } else if (n % 4 == 1) {
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, w.x - 30, w.y + 10, 60, 80, 6); }, plain());
            t.insert(t.end(), {"book", "held"});
        } else {
            part(
                L,
                [=](cairo_t* cr) {
                    capsule(cr, {w.x, w.y - 20}, {w.x + s * 10, w.y + 120}, 5, 5);
                },
                plain());
            part(
                L,
                [=](cairo_t* cr) {
                    star(cr, {w.x + s * 10, w.y + 128}, 22, 9, 5);
                },
                flat("c2"));
            t.insert(t.end(), {"wand", "star"});
        }
    } else if (k.rfind("Thigh Accessory", 0) == 0) {
        const Pt c = lerp(hip(s), knee(s), 0.6);
        part(L, limb_path(c, lerp(c, knee(s), 0.1), 34, 33), plain());
        if (n % 2)
            fill_on(
                L, "c2",
                [=](cairo_t* cr) {
                    heart(cr, c + Pt{s * 10.0, 4}, 8);
                },
                FILL);
        t.insert(t.end(), {"garter", "thigh", "band"});
    } else if (k == "Foot Accessory") {
        const Pt c = lerp(knee(s), ankle(s), 0.88);
        part(L, limb_path(c, lerp(c, ankle(s), 0.2), 24, 23), plain());
        for (int i = 0; i < 3; ++i) {
            fill_on(
                L, "c2",
                [=](cairo_t* cr) {
                    ellipse(cr, {c.x - 14 + i * 14.0, c.y + 14}, 4, 4);
                },
                FILL);
        }
        t.insert(t.end(), {"anklet", "foot", "beads"});
    } else if (k.rfind("Ear Accessory", 0) == 0) {
        const Pt c = s < 0 ? LOBE_R : LOBE_L;
        const int kind = n % 3;
        part(L,
             [=](cairo_t* cr) {
                 if (kind == 0)
                     ellipse(cr, {c.x, c.y + 10}, 7, 7);
                 else if (kind == 1)
                     star(cr, {c.x, c.y + 24}, 13, 5, 4);
                 else
                     capsule(cr, {c.x, c.y + 4}, {c.x, c.y + 36}, 4, 8);
             },
             {.shade_layer = "", .line_w = 2.5});
        t.insert(t.end(), {"earring", kind == 0 ? "stud" : kind == 1 ? "star" : "drop"});
    }
}

void object_piece(const Piece& p, LayerSet& L, Tags& t) {
    const std::string& k = p.kind;
    const int n = p.number;
    if (k == "Chair") {
        part(
            L, [](cairo_t* cr) { rounded_rect(cr, 430, 780, 260, 40, 12); }, plain());
        part(
            L, [](cairo_t* cr) { rounded_rect(cr, 440, 520, 240, 270, 26); }, plain());
        for (double x : {446.0, 650.0}) {
            part(
                L, [x](cairo_t* cr) { rounded_rect(cr, x, 810, 24, 200, 8); }, flat("c2"));
        }
        t.insert(t.end(), {"chair", "seat"});
    } else if (k == "Wheel") {
        part(
            L, [](cairo_t* cr) { ellipse(cr, WHEEL, 130, 130); }, plain());
        part(
            L, [](cairo_t* cr) { ellipse(cr, WHEEL, 100, 100); }, flat("c2"));
        stroke_on(
            L, "lineart",
            [](cairo_t* cr) {
                for (int i = 0; i < 8; ++i) {
                    const double a = i * M_PI / 4;
                    cairo_move_to(cr, WHEEL.x, WHEEL.y);
                    cairo_line_to(cr, WHEEL.x + 100 * std::cos(a), WHEEL.y + 100 * std::sin(a));
                }
            },
            3);
        t.insert(t.end(), {"wheel", "wheelchair"});
    } else if (k == "Aid") {
        const int kind = n % 3;
        if (kind == 0) {
            part(
                L,
                [](cairo_t* cr) {
                    capsule(cr, {680, 760}, {700, 1060}, 8, 8);
                },
                plain());
            part(
                L,
                [](cairo_t* cr) {
                    capsule(cr, {660, 760}, {700, 760}, 9, 9);
                },
                plain());
            t.insert(t.end(), {"cane", "walking stick"});
        } else if (kind == 1) {
            part(
                L,
                [](cairo_t* cr) {
                    ellipse(cr, {748, 398}, 12, 18);
                },
                plain());
            t.insert(t.end(), {"hearing aid", "aid"});
        } else {
            part(
                L,
                [](cairo_t* cr) {
                    capsule(cr, {420, 760}, {400, 1060}, 9, 9);
                },
                plain());
            part(
                L,
                [](cairo_t* cr) {
                    capsule(cr, {410, 640}, {420, 760}, 10, 10);
                },
                plain());
            t.insert(t.end(), {"crutch", "aid"});
        }
    } else if (k == "Props") {
        const int kind = n % 4;
        const Pt c{720, 700};
        if (kind == 0) {
            part(
                L, [=](cairo_t* cr) { ellipse(cr, c, 40, 40); }, plain());
            t.insert(t.end(), {"ball", "toy"});
        } else if (kind == 1) {
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, c.x - 40, c.y - 30, 80, 60, 8); }, plain());
            part(
                L, [=](cairo_t* cr) { cairo_rectangle(cr, c.x - 6, c.y - 30, 12, 60); },
                flat("c2"));
            t.insert(t.end(), {"gift", "box"});
        } else if (kind == 2) {
            part(
                L, [=](cairo_t* cr) { ellipse(cr, c, 36, 44); }, plain());
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    cairo_move_to(cr, c.x, c.y + 44);
                    cairo_line_to(cr, c.x, c.y + 200);
                },
                3);
            t.insert(t.end(), {"balloon"});
        } else {
            part(
                L, [=](cairo_t* cr) { star(cr, c, 44, 20, 5); }, plain());
            t.insert(t.end(), {"star", "plush"});
        }
    } else if (k == "Effects") {
        const int kind = n % 3;
        if (kind == 0) {
            fill_on(
                L, "c1",
                [](cairo_t* cr) {
                    for (int i = 0; i < 8; ++i) {
                        const double a = i * M_PI / 4;
                        star(cr, {560 + 300 * std::cos(a), 560 + 380 * std::sin(a)}, 22, 7, 4);
                    }
                },
                FILL);
            t.insert(t.end(), {"sparkles", "effect"});
        } else if (kind == 1) {
            fill_on(
                L, "c1",
                [](cairo_t* cr) {
                    ellipse(cr, {560, 600}, 330, 500);
                },
                FILL, 0.25);
            t.insert(t.end(), {"aura", "glow", "effect"});
        } else {
            fill_on(
                L, "c1",
                [](cairo_t* cr) {
                    for (int i = 0; i < 7; ++i)
                        heart(cr, {300.0 + i * 85, 140.0 + (i % 2) * 60}, 18);
                },
                FILL);
            t.insert(t.end(), {"hearts", "effect"});
        }
    }
}

}  // namespace

namespace {

// Where a stand-in piece grows and turns about, so its number changes its size and tilt.
bool jitter_anchor(const Piece& p, Pt& at) {
    const std::string& k = p.kind;
    if ((k == "Neck Accessory" && p.number == 5) ||
        (k == "Hand Accessory Left" && p.number == 34)) {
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
    else if (k.rfind("Hand Accessory", 0) == 0)
        at = wrist(p.side);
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
    else if (k == "Chair")
        at = CHAIR;
    else if (k == "Wheel")
        at = WHEEL;
    else if (k == "Aid")
        at = {560, 760};
    else
        return false;
    return true;
}

}  // namespace

void extra(const Piece& p, LayerSet& L, Tags& t) {
    const std::string& k = p.kind;
    Pt at;
    if (jitter_anchor(p, at)) {
        const double s = 0.85 + 0.3 * vary01(k, p.number, 21);
        const double turn = (vary01(k, p.number, 22) - 0.5) * 0.16;
        L.set_base(at.x, at.y, s, turn);
        t.push_back(s > 1.05 ? "large" : s < 0.95 ? "small" : "medium");
    }
    if (k == "Head Accessory") return head_accessory(p.number, L, t);
    if (k == "Neck Accessory") return neck_accessory(p.number, L, t);
    if (k == "Torso Accessory" || k == "Cape" || k.rfind("Wing", 0) == 0 || k == "Tail" ||
        k == "Body Mod" || k == "Skin Accessory") {
        return body_piece(p, L, t);
    }
    if (k == "Chair" || k == "Wheel" || k == "Aid" || k == "Props" || k == "Effects") {
        return object_piece(p, L, t);
    }
    limb_accessory(p, L, t);
}

}  // namespace artgen::draw
