#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

PartStyle cloth(Pt light = {8, -8}) {
    PartStyle st;
    st.light = light;
    return st;
}

// Details of a garment by number: 0 plain, 1 stripes, 2 buttons, 3 pocket.
int detail_of(const Piece& p) {
    return vary(p.kind + "d", p.number, 3) % 4;
}

void stripes_in(LayerSet& L, const PathFn& clip, double y0, double y1, double step) {
    fill_on(
        L, "c3",
        [=](cairo_t* cr) {
            cairo_new_path(cr);
            clip(cr);
            cairo_clip(cr);
            cairo_new_path(cr);
            for (double y = y0; y < y1; y += step) cairo_rectangle(cr, 0, y, CANVAS_W, step * 0.4);
        },
        DETAIL);
}

}  // namespace

void band(LayerSet& L, Pt a, Pt b, double r, const std::string& layer) {
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    const Pt n{-std::sin(ang) * r, std::cos(ang) * r};
    part(L,
         [=](cairo_t* cr) {
             polygon(cr, {a - n, b - n, b + n, a + n});
         },
         {.fill_layer = layer, .fill = FILL, .shade_layer = "", .line_w = 3});
}

void shirt(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const int neck = vary("neck", n, 1) % 3;  // 0 round, 1 v, 2 collar
    PathFn shape = [=](cairo_t* cr) {
        // The torso grown to cover it, cut at the hem, with short shoulder caps.
        torso_path(1, 7, p.chest)(cr);
    };
    part(L, shape, cloth());
    // Neck opening shows the skin below: cleared from every layer.
    PathFn opening = [=](cairo_t* cr) {
        if (neck == 1)
            polygon(cr, {{534, 512}, {586, 512}, {560, 566}});
        else
            ellipse(cr, {560, 516}, 28, 16);
    };
    for (auto& [name, s] : L.surfaces()) {
        cairo_t* cr = L.layer(name);
        cairo_save(cr);
        cairo_new_path(cr);
        opening(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    stroke_on(L, "lineart", opening, LINE_W);
    if (neck == 2) {  // collar points
        for (int s : {-1, 1}) {
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr, {{560.0 + s * 30, 508},
                                 {560.0 + s * 4, 530},
                                 {560.0 + s * 22, 560},
                                 {560.0 + s * 44, 530}});
                },
                cloth());
        }
    }
    const int d = detail_of(p);
    if (d == 1) stripes_in(L, shape, 560, 800, 26);
    if (d == 2 || neck == 2) {
        fill_on(
            L, "c3",
            [](cairo_t* cr) {
                for (int i = 0; i < 5; ++i) ellipse(cr, {560, 580.0 + i * 40}, 5, 5);
            },
            DETAIL);
        stroke_on(
            L, "lineart",
            [](cairo_t* cr) {
                cairo_move_to(cr, 560, 560);
                cairo_line_to(cr, 560, 770);
            },
            2.5);
    }
    if (d == 3) {
        part(L, [](cairo_t* cr) { rounded_rect(cr, 586, 590, 30, 32, 4); },
             {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3});
    }
    if (p.chest) {
        // The chest variant: a rounder front with a soft line and shade under it.
        for (int s : {-1, 1}) {
            const Pt c{560.0 + s * 28, 614};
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
    // Folds.
    stroke_on(
        L, "lineart",
        [](cairo_t* cr) {
            cairo_move_to(cr, 520, 700);
            cairo_curve_to(cr, 530, 720, 528, 740, 522, 760);
            cairo_move_to(cr, 604, 700);
            cairo_curve_to(cr, 594, 720, 598, 740, 602, 758);
        },
        2.5, LINE, 0.7);
    t.insert(t.end(), {"shirt", "top",
                       neck == 0   ? "round neck"
                       : neck == 1 ? "v neck"
                                   : "collar",
                       d == 1   ? "striped"
                       : d == 2 ? "buttoned"
                       : d == 3 ? "pocket"
                                : "plain"});
}

void jacket(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const double gap = 10 + vary("jk", n, 1) % 30;
    for (int s : {-1, 1}) {
        part(
            L,
            [=](cairo_t* cr) {
                const double x0 = 560 + s * gap * 0.5;
                smooth_closed(cr, {{x0, 520},
                                   {560.0 + s * 40, 512},
                                   {560.0 + s * 96, 536},
                                   {560.0 + s * 100, 612},
                                   {560.0 + s * 76, 700},
                                   {560.0 + s * 80, 800},
                                   {x0, 812},
                                   {x0 - s * 4, 640}});
            },
            cloth());
        part(L,
             [=](cairo_t* cr) {  // lapel
                 polygon(cr, {{560.0 + s * (gap * 0.5 + 2), 540},
                              {560.0 + s * 40, 516},
                              {560.0 + s * 44, 560},
                              {560.0 + s * (gap * 0.5 + 4), 640}});
             },
             {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 3.5});
    }
    t.insert(t.end(), {"jacket", "open", gap > 25 ? "wide" : "narrow", "lapels"});
}

void sleeve_upper(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const bool full = p.kind != "Sleeves" || sleeves_have_lower(n) || vary("slv", n, 5) % 2 == 0;
    const Pt a = shoulder(p.side), e = elbow(p.side);
    const Pt b = full ? e : lerp(a, e, 0.55);
    const double puff = vary("puff", n, 1) % 3 == 0 ? 8 : 0;
    const Pt top{a.x, a.y - 4};
    const double rb = 26 + (full ? 0 : puff);
    part(
        L, [=](cairo_t* cr) { tube(cr, top, b, 31 + puff, rb); }, cloth({p.side * -6.0, -6}));
    if (!full) band(L, lerp(top, b, 0.86), b, rb + 1, "c3");
    t.insert(t.end(), {"sleeve", "upper", full ? "long" : "short", puff > 0 ? "puffed" : "fitted"});
}

void sleeve_lower(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const Pt a = elbow(p.side), b = wrist(p.side);
    const double flare = vary("flare", n, 1) % 3 == 0 ? 10 : 0;
    const Pt end{b.x, b.y - 2};
    PartStyle st = cloth({p.side * -6.0, -6});
    st.outline = [=](cairo_t* cr) { segment_line(cr, a, end, 26, 21 + flare, false); };
    part(
        L, [=](cairo_t* cr) { tube(cr, a, end, 26, 21 + flare); }, st);
    band(L, lerp(a, end, 0.86), end, 22 + flare, "c3");
    t.insert(t.end(), {"sleeve", "lower", "cuff", flare > 0 ? "flared" : "fitted"});
}

void pants_belt(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    // Hips and seat down to the crotch, under the waistband.
    part(
        L,
        [](cairo_t* cr) {
            smooth_closed(cr, {{500, 730},
                               {620, 730},
                               {632, 790},
                               {600, 812},
                               {560, 822},
                               {520, 812},
                               {488, 790}});
        },
        cloth());
    part(L, [](cairo_t* cr) { rounded_rect(cr, 496, 726, 128, 26, 10); },
         {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 3.5});
    stroke_on(
        L, "lineart",
        [](cairo_t* cr) {
            cairo_move_to(cr, 560, 752);
            cairo_line_to(cr, 560, 800);
        },
        2.5);
    if (vary("pbtn", n, 1) % 2 == 0) {
        fill_on(
            L, "c3",
            [](cairo_t* cr) {
                ellipse(cr, {560, 739}, 6, 6);
            },
            DETAIL);
    }
    t.insert(t.end(), {"pants", "waistband", "hips"});
}

void pants_upper(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const bool shorts = !pants_have_lower_legs(n);
    const Pt a = hip(p.side), k = knee(p.side);
    const Pt b = shorts ? lerp(a, k, 0.62) : k;
    const double wide = vary("pw", n, 1) % 3 == 0 ? 8 : 0;
    const Pt top{a.x - p.side * 4.0, a.y + 6};
    PathFn leg = [=](cairo_t* cr) { tube(cr, top, b, 41, 31 + wide); };
    PartStyle st = cloth({p.side * -6.0, -6});
    st.outline = [=](cairo_t* cr) { segment_line(cr, top, b, 41, 31 + wide, false); };
    part(L, leg, st);
    if (shorts) band(L, lerp(top, b, 0.88), b, 32 + wide, "c3");
    const bool special = p.stem == "p0105_upperl";
    if (special) {
        // Eight-layer leg: pocket, patch over the line art, and stripes.
        part(L, [=](cairo_t* cr) { rounded_rect(cr, a.x - 8, a.y + 40, 34, 30, 5); },
             {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3});
        fill_on(
            L, "c4", [=](cairo_t* cr) { star(cr, lerp(a, k, 0.7), 16, 7, 5); }, FILL);
        for (int i = 0; i < 4; ++i) {
            fill_on(
                L, "c" + std::to_string(5 + i),
                [=](cairo_t* cr) {
                    cairo_new_path(cr);
                    leg(cr);
                    cairo_clip(cr);
                    cairo_new_path(cr);
                    cairo_rectangle(cr, 0, a.y + 20 + i * 24, CANVAS_W, 8);
                },
                DETAIL);
        }
    }
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {  // crease
            const Pt m0 = lerp(a, b, 0.3), m1 = lerp(a, b, 0.9);
            cairo_move_to(cr, m0.x + p.side * 8, m0.y);
            cairo_line_to(cr, m1.x + p.side * 6, m1.y);
        },
        2, LINE, 0.6);
    t.insert(t.end(), {"pants", "leg", "upper", shorts ? "shorts" : "long"});
}

void pants_lower(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const Pt a = knee(p.side), b = ankle(p.side);
    const double flare = vary("pw", n, 1) % 3 == 0 ? 12 : vary("pf", n, 2) % 3 == 1 ? 5 : 0;
    const Pt top{a.x, a.y - 8}, end{b.x, b.y + 6};
    PartStyle st = cloth({p.side * -6.0, -6});
    st.outline = [=](cairo_t* cr) { segment_line(cr, top, end, 32, 24 + flare, false); };
    part(
        L, [=](cairo_t* cr) { tube(cr, top, end, 32, 24 + flare); }, st);
    band(L, lerp(top, end, 0.93), end, 25 + flare, "c2");
    t.insert(t.end(), {"pants", "leg", "lower", flare > 8 ? "flared" : "straight"});
}

void sock_upper(const Piece& p, LayerSet& L, Tags& t) {
    const Pt a = hip(p.side), k = knee(p.side);
    const Pt top = lerp(a, k, 0.45), end{k.x, k.y + 8};
    PartStyle st = cloth({p.side * -6.0, -6});
    part(
        L, [=](cairo_t* cr) { tube(cr, end, top, 27, 33); }, st);
    band(L, top, lerp(top, end, 0.1), 33, "c2");
    t.insert(t.end(), {"sock", "thigh high", "upper"});
}

void sock_lower(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const double height = 0.2 + (vary("sock", n, 1) % 5) * 0.1;  // how far up the shin
    const Pt a = knee(p.side), b = ankle(p.side);
    const Pt top = lerp(a, b, 1 - height - 0.35);
    part(
        L,
        [=](cairo_t* cr) {
            tube(cr, {b.x, b.y + 4}, top, 22, 25);
        },
        cloth({p.side * -6.0, -6}));
    part(L, foot_path(p.side, 3), cloth({p.side * -6.0, -6}));
    band(L, top, lerp(top, b, 0.12), 26, "c2");
    if (n % 3 == 1) stripes_in(L, limb_path(top, b, 25, 22), top.y + 20, b.y, 18);
    t.insert(t.end(),
             {"sock", "lower", height > 0.4 ? "knee" : "ankle", n % 3 == 1 ? "striped" : "plain"});
}

void shoe(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const int style = vary("shoe", n, 1) % 4;  // 0 sneaker, 1 boot, 2 flat, 3 sandal
    const Pt an = ankle(p.side), kn = knee(p.side);
    const double out = p.side < 0 ? -1 : 1;
    // Each number its own size of shoe, grown about the ankle; both feet of a number match.
    L.set_base(an.x, an.y, 0.92 + 0.16 * vary01("shoe size", n, 2), 0);
    if (style == 1) {
        part(L, limb_path(lerp(kn, an, 0.45), {an.x, an.y + 10}, 29, 27), cloth());
    }
    if (style == 3) {
        fill_on(
            L, "c2",
            [=](cairo_t* cr) {
                smooth_closed(cr, {{an.x + out * 16 - 34, an.y + 44},
                                   {an.x + out * 16 + 34, an.y + 44},
                                   {an.x + out * 16 + 30, an.y + 56},
                                   {an.x + out * 16 - 30, an.y + 56}});
            },
            FILL);
        stroke_on(
            L, "c1",
            [=](cairo_t* cr) {
                cairo_move_to(cr, an.x - 22, an.y + 6);
                cairo_line_to(cr, an.x + out * 20 + 18, an.y + 34);
                cairo_move_to(cr, an.x + 22, an.y + 6);
                cairo_line_to(cr, an.x + out * 20 - 18, an.y + 34);
            },
            7, FILL);
        t.insert(t.end(), {"shoe", "sandal", "straps"});
        return;
    }
    part(L, foot_path(p.side, 8), cloth());
    // Sole.
    part(L,
         [=](cairo_t* cr) {
             smooth_closed(cr, {{an.x + out * 16 - 38, an.y + 44},
                                {an.x + out * 16 + 38, an.y + 44},
                                {an.x + out * 16 + 34, an.y + 60},
                                {an.x + out * 16 - 34, an.y + 60}});
         },
         {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 3.5});
    if (style == 0) {
        stroke_on(
            L, "c3",
            [=](cairo_t* cr) {
                for (int i = 0; i < 3; ++i) {
                    cairo_move_to(cr, an.x + out * 6 - 10, an.y + 10 + i * 8);
                    cairo_line_to(cr, an.x + out * 6 + 10, an.y + 12 + i * 8);
                }
            },
            3, FILL);
    }
    if (style == 2 || n == 19) {
        fill_on(
            L, "c4",
            [=](cairo_t* cr) {
                ellipse(cr, {an.x + out * 10, an.y + 6}, 10, 5);
            },
            FILL);
    }
    static const char* names[] = {"sneaker", "boot", "flat", "sandal"};
    t.insert(t.end(), {"shoe", names[style]});
}

int glove_type_for(const Piece& p) {
    return p.variant > 0 ? p.variant : 10;
}

void glove_hand(const Piece& p, LayerSet& L, Tags& t) {
    const int type = glove_type_for(p);
    const int side = p.side;
    part(
        L, [=](cairo_t* cr) { hand_path(cr, type, side, 3.5); }, cloth({side * -4.0, -5}));
    band(L, lerp(elbow(side), wrist(side), 0.88), wrist(side), 20, "c2");
    t.insert(t.end(), {"glove", "hand"});
}

void glove_arm(const Piece& p, LayerSet& L, Tags& t) {
    const Pt a = elbow(p.side), b = wrist(p.side);
    const Pt top = lerp(a, b, glove_length(p.number) > 1 ? 0.0 : 0.3);
    part(
        L, [=](cairo_t* cr) { tube(cr, b, top, 19, 23); }, cloth({p.side * -6.0, -6}));
    band(L, top, lerp(top, b, 0.1), 24, "c2");
    t.insert(t.end(), {"glove", "long", "forearm"});
}

void glove_shoulder(const Piece& p, LayerSet& L, Tags& t) {
    const Pt a = shoulder(p.side), b = elbow(p.side);
    const Pt top = lerp(a, b, 0.35);
    part(
        L, [=](cairo_t* cr) { tube(cr, b, top, 23, 28); }, cloth({p.side * -6.0, -6}));
    band(L, top, lerp(top, b, 0.12), 29, "c2");
    t.insert(t.end(), {"glove", "opera", "upper arm"});
}

void skirt(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const double len = 820 + vary("skirt", n, 1) % 160;
    const double flare = 70 + vary("skirt", n, 2) % 70;
    const int pleats = 3 + vary("skirt", n, 3) % 5;
    PathFn shape = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 500, 728);
        cairo_line_to(cr, 620, 728);
        cairo_curve_to(cr, 630, 760, 560 + flare, len - 40, 560 + flare, len);
        const int waves = pleats * 2;
        for (int i = 0; i < waves; ++i) {
            const double x0 = 560 + flare - (2 * flare) * i / waves;
            const double x1 = 560 + flare - (2 * flare) * (i + 1) / waves;
            cairo_curve_to(cr, x0 - 6, len + 12, x1 + 6, len + 12, x1, len);
        }
        cairo_curve_to(cr, 560 - flare, len - 40, 490, 760, 500, 728);
        cairo_close_path(cr);
    };
    part(L, shape, cloth());
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 1; i < pleats; ++i) {
                const double f = -1 + 2.0 * i / pleats;
                cairo_move_to(cr, 560 + f * 50, 748);
                cairo_line_to(cr, 560 + f * flare * 0.95, len - 4);
            }
        },
        2.5, LINE, 0.8);
    part(L, [](cairo_t* cr) { rounded_rect(cr, 496, 724, 128, 22, 9); },
         {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 3.5});
    t.insert(t.end(), {"skirt", len > 930 ? "long" : "short", pleats > 5 ? "pleated" : "flared"});
}

void belt(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const bool pant_belt = p.kind == "Pant Belt";
    const double y = pant_belt ? 736 : 744;
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, 494, y - 10, 132, 20, 8); }, cloth());
    const int buckle = vary("buckle", n, 1) % 3;
    part(L,
         [=](cairo_t* cr) {
             if (buckle == 0)
                 rounded_rect(cr, 546, y - 14, 28, 28, 5);
             else if (buckle == 1)
                 ellipse(cr, {560, y}, 15, 15);
             else
                 heart(cr, {560, y}, 14);
         },
         {.fill_layer = "c2", .fill = FILL, .shade_layer = "", .line_w = 3.5});
    if (pant_belt) {
        fill_on(
            L, "c3",
            [=](cairo_t* cr) {
                for (int i = 0; i < 4; ++i) cairo_rectangle(cr, 508 + i * 32, y - 12, 6, 24);
            },
            DETAIL);
    }
    t.insert(t.end(), {"belt", "waist",
                       buckle == 0   ? "square buckle"
                       : buckle == 1 ? "round buckle"
                                     : "heart buckle"});
}

}  // namespace artgen::draw
