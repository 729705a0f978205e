/*
 * Draws seats, wheelchair wheels, hand-held and worn aids and a mermaid tail as vector shapes at
 * fixed canvas coordinates. Four entry functions at the end take a piece; three choose a drawer
 * from its number, and the fourth has a single drawing. The drawer paints into the shared layer
 * set and appends its tags. Painting runs from back to front, so the order of calls decides what
 * covers what, and many shapes overlap on purpose to hide joints. Aids for one hand are drawn on
 * one side and then flipped as finished layers.
 */
#include <cmath>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/gripping_fingers.hpp"
#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// The seated figure faces the viewer's right: the seat runs under the thighs toward the knees,
// the back rises behind the torso on the viewer's left. Floor heights are where the seated and
// the standing feet rest.
constexpr double SEAT_TOP = 796, SEATED_FLOOR = 986, FLOOR = 1056;

// A slim bar: its shaded rim kept narrow so the bar still reads in its own colour.
void rod(LayerSet& L, Pt a, Pt b, double r, const std::string& layer = "c1") {
    PartStyle st = plain(layer);
    st.light = {2.5, -3};
    part(
        L, [=](cairo_t* cr) { capsule(cr, a, b, r, r); }, st);
}

// Centre and radius are captured by value, so the returned path stays valid after this call and
// can be handed on to the drawing helpers.
PathFn circle(Pt c, double r) {
    return [=](cairo_t* cr) { ellipse(cr, c, r, r); };
}

void wooden_chair(LayerSet& L, Tags& t) {
    // The far legs first, so the near ones and the seat cover them.
    rod(L, {474, 812}, {474, SEATED_FLOOR - 10}, 8);
    // The far legs stop at 976, ten units above the near ones at 986, which sets them back in the
    // view.
    rod(L, {690, 812}, {690, SEATED_FLOOR - 10}, 8);
    rod(L, {474, 520}, {470, 800}, 9);
    // The rungs run from x 444 to 476, from the near post's line to the far one's. They come after
    // the far post and before the near one, which covers their left ends.
    for (double y : {560.0, 620.0, 680.0}) {
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, 444, y, 32, 12, 5); }, plain("c3"));
    }
    // The near back post and back leg are one bar, from 508 down to the floor.
    rod(L, {444, 508}, {448, SEATED_FLOOR}, 10);
    rod(L, {712, 812}, {712, SEATED_FLOOR}, 10);
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 452, 902, 254, 12, 5); }, plain("c3"));
    // Last of the frame, because the seat spans 790 to 814 and so hides the leg tops at 812 and
    // the foot of the far post at 800.
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 428, SEAT_TOP - 6, 302, 24, 8); }, plain("c2"));
    part(
        L,
        [](cairo_t* cr) {
            ellipse(cr, {444, 504}, 13, 10);
        },
        plain("c3"));
    t.insert(t.end(), {"chair", "wooden", "ladder back"});
}

void armchair(LayerSet& L, Tags& t) {
    // The far arm shows above the seat; the near one would sit in front of the figure.
    part(L, [](cairo_t* cr) { rounded_rect(cr, 452, 684, 290, 150, 30); });
    part(L, circle({732, 712}, 30));
    stroke_on(
        L, "lineart",
        [](cairo_t* cr) {
            // After a new sub-path cairo has no current point, so the first line_to acts as a
            // move_to and the loop needs no special first step.
            cairo_new_sub_path(cr);
            for (int i = 0; i <= 30; ++i) {
                // The scroll turns 30 * 0.36 = 10.8 radians, about one and three quarter turns,
                // while its radius grows from 4 to 22.6, inside the arm's round end of radius 30.
                const double a = i * 0.36, r = 4 + i * 0.62;
                cairo_line_to(cr, 732 + r * std::cos(a), 712 + r * std::sin(a));
            }
        },
        2.5);
    // The back comes after the arm, so it covers the arm's left end, which starts at x 452.
    part(L, [](cairo_t* cr) {
        smooth_closed(
            cr,
            {{420, 560}, {452, 532}, {488, 548}, {494, 680}, {490, 810}, {418, 816}, {410, 690}});
    });
    fill_on(L, "c3", [](cairo_t* cr) {
        for (double y : {600.0, 680.0, 760.0}) ellipse(cr, {452, y}, 4.5, 4.5);
    });
    part(L, [](cairo_t* cr) { rounded_rect(cr, 420, 812, 334, 122, 22); });
    // The cushion spans 774 to 822 and covers both the top of the base at 812 and the bottom of
    // the back at 816.
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 436, SEAT_TOP - 22, 312, 48, 20); }, plain("c2"));
    // The feet start at 932, two units inside the base that ends at 934, so no gap shows between
    // them.
    for (double x : {444.0, 730.0}) {
        part(
            L,
            [=](cairo_t* cr) {
                polygon(cr,
                        {{x - 9, 932}, {x + 9, 932}, {x + 5, SEATED_FLOOR}, {x - 5, SEATED_FLOOR}});
            },
            plain("c3"));
    }
    t.insert(t.end(), {"armchair", "cushion", "comfy"});
}

void stool(LayerSet& L, Tags& t) {
    rod(L, {565, 812}, {565, SEATED_FLOOR - 12}, 8);
    // The foot ring goes between the far leg and the two near ones, which cover its ends. At y 914
    // the left leg spans about x 456 to 478, and the ring's edge at 565 - 96 = 469 falls within
    // it; the right side mirrors this.
    edged_stroke(
        L, "c3",
        [](cairo_t* cr) {
            ellipse(cr, {565, 914}, 96, 12);
        },
        6);
    part(L, [](cairo_t* cr) {
        polygon(cr, {{480, 808}, {502, 808}, {462, SEATED_FLOOR}, {440, SEATED_FLOOR}});
    });
    part(L, [](cairo_t* cr) {
        polygon(cr, {{630, 808}, {652, 808}, {692, SEATED_FLOOR}, {670, SEATED_FLOOR}});
    });
    part(L, [](cairo_t* cr) { rounded_rect(cr, 456, SEAT_TOP + 2, 218, 16, 6); });
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 462, SEAT_TOP - 16, 206, 24, 12); }, plain("c2"));
    t.insert(t.end(), {"stool", "round seat"});
}

void office_chair(LayerSet& L, Tags& t) {
    // Star base with casters, gas lift, seat pad, and a back pad on a curved stem.
    const Pt hub{566, 944};
    // Two far feet without casters go first; the three near ones are drawn over them where they
    // meet at the hub.
    for (Pt foot : {Pt{600, 962}, Pt{520, 960}}) {
        rod(L, hub, foot, 7, "c2");
    }
    for (Pt foot : {Pt{446, 972}, Pt{690, 972}, Pt{566, 978}}) {
        rod(L, hub, foot, 8, "c2");
        part(L, circle(foot + Pt{0, 4}, 10), plain("c3"));
    }
    // The thin column reaches down to 930 and the wider sleeve starts at 880, so drawing the
    // sleeve second makes the column seem to slide into it.
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 556, 820, 20, 110, 6); }, plain("c3"));
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 550, 880, 32, 64, 8); }, plain("c2"));
    // The stem is drawn before the plate and the back pad, which cover its two ends at (520, 816)
    // and (446, 760).
    edged_stroke(
        L, "c3",
        [](cairo_t* cr) {
            cairo_move_to(cr, 446, 760);
            cairo_curve_to(cr, 446, 800, 470, 814, 520, 816);
        },
        12);
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 480, 806, 160, 16, 5); }, plain("c3"));
    part(L, [](cairo_t* cr) {
        smooth_closed(
            cr,
            {{428, 570}, {456, 556}, {470, 600}, {464, 700}, {470, 768}, {442, 780}, {424, 700}});
    });
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 600, 712, 12, 96, 4); }, plain("c3"));
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 560, 704, 120, 16, 8); }, plain("c2"));
    // The seat pad comes last: it spans 778 to 814 and hides the foot of the armrest post at 808.
    part(L, [](cairo_t* cr) { rounded_rect(cr, 436, SEAT_TOP - 18, 286, 36, 16); });
    t.insert(t.end(), {"office chair", "swivel", "casters"});
}

// Parts of a wheel as circles about the axle; `squash` narrows them for a cambered wheel.
struct WheelShape {
    // Scales widths only and leaves heights alone: at 0.9 a circle of radius 130 becomes 117
    // across and 130 down from the axle.
    double squash = 1;
    PathFn ring(double r) const {
        // The factor is copied to a local because a lambda naming the member would capture the
        // object's pointer, and the path would dangle once it outlived the shape.
        const double k = squash;
        return [=](cairo_t* cr) { ellipse(cr, WHEEL, r * k, r); };
    }
    PathFn annulus(double r_out, double r_in) const {
        const double k = squash;
        // Both ellipses go into one path. The inner one is a hole only under the even-odd rule, so
        // this path is used with holed().
        return [=](cairo_t* cr) {
            ellipse(cr, WHEEL, r_out * k, r_out);
            ellipse(cr, WHEEL, r_in * k, r_in);
        };
    }
    // The angle is in radians and y grows downward, so -pi/2 is the top of the wheel. With squash
    // 0.9, radius 100 at angle 0 lies 90 to the right of the axle, and at pi/2 it lies 100 below.
    Pt at(double r, double a) const {
        return {WHEEL.x + r * squash * std::cos(a), WHEEL.y + r * std::sin(a)};
    }
};

PartStyle holed(const std::string& layer) {
    PartStyle st = flat(layer, 3);
    st.even_odd = true;
    return st;
}

void tyre_and_rim(LayerSet& L, const WheelShape& w, double tyre_in, double rim_in) {
    // The tyre and the rim share the edge at tyre_in, so the radii must fall in the order 130,
    // tyre_in, rim_in. For 116 and 106 the tyre is 14 wide and the rim 10.
    part(L, w.annulus(130, tyre_in), holed("c2"));
    part(L, w.annulus(tyre_in, rim_in), holed("c1"));
}

void hand_rim(LayerSet& L, const WheelShape& w, double r) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // Eight short brackets join the hand rim to the wheel's rim. They reach 9 beyond r, so
            // r has to sit about that far inside rim_in: the spoked wheel passes 96, and 105
            // nearly meets its rim at 106. The ring drawn afterwards covers their inner ends.
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4 + 0.2;
                const Pt p = w.at(r, a), q = w.at(r + 9, a);
                cairo_move_to(cr, p.x, p.y);
                cairo_line_to(cr, q.x, q.y);
            }
        },
        3);
    edged_stroke(L, "c4", w.ring(r), 6);
}

void hub(LayerSet& L, const WheelShape& w) {
    // The wheels draw the hub last, since its radius of 17 hides the inner ends of spokes, blades
    // and disc, which start between 14 and 16.
    part(L, w.ring(17), plain("c3"));
    stroke_on(L, "lineart", w.ring(6), 2.5);
}

void spoked_wheel(LayerSet& L, Tags& t) {
    const WheelShape w;
    tyre_and_rim(L, w, 116, 106);
    // Laced spokes: each leaves the hub at a slant, so neighbours cross.
    for (int i = 0; i < 24; ++i) {
        // Spokes leave the hub 15 degrees apart and lean by 0.45 radians in turn. Spoke 1 runs
        // from 0.26 to 0.71 and spoke 2 from 0.52 back to 0.07, so the two cross. The outer end at
        // 107 overlaps the rim's inner edge at 106.
        const double a = i * M_PI / 12, slant = i % 2 ? 0.45 : -0.45;
        edged_stroke(
            L, "c3",
            [=](cairo_t* cr) {
                const Pt p = w.at(14, a), q = w.at(107, a + slant);
                cairo_move_to(cr, p.x, p.y);
                cairo_line_to(cr, q.x, q.y);
            },
            2.2, 1.1);
    }
    hand_rim(L, w, 96);
    hub(L, w);
    t.insert(t.end(), {"wheel", "spoked", "wheelchair"});
}

void sport_wheel(LayerSet& L, Tags& t) {
    const WheelShape w{0.9};
    tyre_and_rim(L, w, 122, 112);
    // Five broad blades in place of spokes.
    part(
        L,
        [=](cairo_t* cr) {
            for (int i = 0; i < 5; ++i) {
                // The first blade points straight up and the others follow at 72 degrees. A blade
                // is rooted at radius 16, under the hub, and ends at 113, one past the rim's inner
                // edge.
                const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                const Pt p0 = w.at(16, a - 0.5), p1 = w.at(16, a + 0.5);
                const Pt q0 = w.at(113, a - 0.12), q1 = w.at(113, a + 0.14);
                // Both edges bend toward this one point, which narrows the blade between its broad
                // root and its tip.
                const Pt m = w.at(70, a + 0.12);
                cairo_new_sub_path(cr);
                cairo_move_to(cr, p0.x, p0.y);
                cairo_curve_to(cr, m.x, m.y, q0.x, q0.y, q0.x, q0.y);
                cairo_line_to(cr, q1.x, q1.y);
                cairo_curve_to(cr, q1.x, q1.y, m.x, m.y, p1.x, p1.y);
                cairo_close_path(cr);
            }
        },
        plain("c3"));
    hand_rim(L, w, 104);
    hub(L, w);
    t.insert(t.end(), {"wheel", "sport", "wheelchair", "cambered"});
}

void disc_wheel(LayerSet& L, Tags& t) {
    const WheelShape w;
    tyre_and_rim(L, w, 118, 108);
    // The disc overlaps the rim by one unit, 109 against 108, and its hole of 16 disappears under
    // the hub.
    part(L, w.annulus(109, 16), holed("c3"));
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // These grooves use plain radii instead of w.ring(), which comes to the same only
            // while this wheel's squash stays 1.
            ellipse(cr, WHEEL, 44, 44);
            ellipse(cr, WHEEL, 84, 84);
        },
        2, LINE, 0.4);
    fill_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int i = 0; i < 6; ++i) ellipse(cr, w.at(28, i * M_PI / 3), 2.6, 2.6);
        },
        LINE);
    hand_rim(L, w, 98);
    hub(L, w);
    t.insert(t.end(), {"wheel", "disc", "wheelchair"});
}

void bright_rim_wheel(LayerSet& L, Tags& t) {
    const WheelShape w;
    tyre_and_rim(L, w, 118, 94);
    // The rim here is 24 wide, from 118 to 94, and the dots sit on its middle line: (118 + 94) / 2
    // = 106.
    fill_on(L, "c3", [=](cairo_t* cr) {
        for (int i = 0; i < 18; ++i) ellipse(cr, w.at(106, i * M_PI / 9), 4.5, 4.5);
    });
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6 + M_PI / 12;
        edged_stroke(
            L, "c3",
            [=](cairo_t* cr) {
                const Pt p = w.at(15, a), q = w.at(95, a);
                cairo_move_to(cr, p.x, p.y);
                cairo_line_to(cr, q.x, q.y);
            },
            3.5, 1.3);
    }
    hand_rim(L, w, 86);
    hub(L, w);
    t.insert(t.end(), {"wheel", "coloured rim", "wheelchair"});
}

// Aids held in a hand are drawn for the left hand and handed over to the right one, which the
// default character keeps free.
void ferrule(LayerSet& L, Pt tip, double r, const std::string& layer) {
    // The tip is the bottom centre, where the stick meets the floor, and the cap rises 24 from it.
    // Callers end the shaft 10 or 12 short of the floor so that the cap covers its end.
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, tip.x - r, tip.y - 24, 2 * r, 24, r * 0.6); },
        plain(layer));
}

void cane(LayerSet& L, Tags& t) {
    rod(L, {670, 790}, {674, FLOOR - 10}, 7);
    edged_stroke(
        L, "c1",
        [](cairo_t* cr) {
            // The crook's bend shows above the fist that holds it.
            cairo_move_to(cr, 670, 794);
            cairo_line_to(cr, 670, 768);
            // Going from 0 down to -pi passes through -pi/2, which is up on this canvas, so the
            // bend goes over the top from x 670 to x 634, peaking at 768 - 18 = 750.
            cairo_arc_negative(cr, 652, 768, 18, 0, -M_PI);
            cairo_line_to(cr, 634, 786);
        },
        12);
    part(
        L, [](cairo_t* cr) { rounded_rect(cr, 660, 806, 16, 9, 3); }, plain("c3"));
    ferrule(L, {674, FLOOR}, 9, "c2");
    // The fingers go on after the handle so that they close over it; the other held aids keep the
    // same order.
    gripping_fingers(L, 1);
    t.insert(t.end(), {"aid", "cane", "walking stick"});
}

void quad_cane(LayerSet& L, Tags& t) {
    const double base = 1004;
    for (double x : {646.0, 700.0}) {  // far feet, higher up
        rod(L, {672, base}, {x, FLOOR - 16}, 5);
        part(L, circle({x, FLOOR - 14}, 7), plain("c2"));
    }
    for (double x : {630.0, 716.0}) {
        rod(L, {672, base}, {x, FLOOR - 4}, 6);
        part(L, circle({x, FLOOR - 4}, 8), plain("c2"));
    }
    // The legs all start from the point (672, 1004), and the plate, drawn after them, covers that
    // joint.
    part(L, [=](cairo_t* cr) { rounded_rect(cr, 640, base - 8, 64, 16, 6); });
    edged_stroke(
        L, "c1",
        [=](cairo_t* cr) {
            cairo_move_to(cr, 672, base);
            cairo_line_to(cr, 672, 820);
            cairo_curve_to(cr, 672, 806, 684, 800, 684, 786);
        },
        11);
    fill_on(L, "c3", [](cairo_t* cr) {
        for (int i = 0; i < 5; ++i) ellipse(cr, {672, 860 + i * 16.0}, 2.5, 2.5);
    });
    // The handle is drawn after the bent shaft, to cover its upper end at (684, 786).
    rod(L, {636, 786}, {688, 786}, 8, "c2");
    gripping_fingers(L, 1);
    t.insert(t.end(), {"aid", "quad cane", "walking stick", "four feet"});
}

void underarm_crutch(LayerSet& L, Tags& t) {
    // Outside the arm, the pad tucked under the armpit.
    const Pt low{676, 886};
    rod(L, low, {682, FLOOR - 12}, 6);
    ferrule(L, {682, FLOOR}, 8, "c3");
    // The two side bars meet at the top of the lower shaft. The pad drawn later, with radius 10
    // about y 600, covers their upper ends at 608.
    rod(L, {696, 608}, low, 6);
    rod(L, {654, 608}, low, 6);
    rod(L, {650, 786}, {694, 786}, 8, "c2");
    rod(L, {648, 600}, {702, 600}, 10, "c2");
    fill_on(L, "c3", [=](cairo_t* cr) {
        // The shaft leans, from about x 677.7 at the first hole to 679.5 at the last, so a fixed
        // 678.5 keeps the row close to its middle.
        for (int i = 0; i < 4; ++i) ellipse(cr, {678.5, 930 + i * 16.0}, 2.5, 2.5);
    });
    gripping_fingers(L, 1);
    t.insert(t.end(), {"aid", "underarm crutch", "crutch"});
}

void forearm_crutch(LayerSet& L, Tags& t) {
    // Only the height of this point is used: the cuff moves up or down with the arm's joints, but
    // its x values are fixed and need changing by hand if the arm moves sideways.
    const Pt cuff = lerp(EL_L, WR_L, 0.42);
    rod(L, {684, 786}, {690, FLOOR - 10}, 6);
    ferrule(L, {690, FLOOR}, 8, "c3");
    rod(L, {684, cuff.y}, {684, 786}, 6);
    rod(L, {640, 786}, {686, 786}, 8, "c2");
    edged_stroke(
        L, "c2",
        [=](cairo_t* cr) {
            cairo_move_to(cr, 684, cuff.y - 4);
            cairo_curve_to(cr, 676, cuff.y + 14, 640, cuff.y + 14, 632, cuff.y - 2);
        },
        10);
    gripping_fingers(L, 1);
    t.insert(t.end(), {"aid", "forearm crutch", "crutch", "elbow crutch"});
}

PathFn mirrored(int side, PathFn f) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        // A negative side maps x to CANVAS_W - x; any other leaves the path as drawn. Cairo keeps
        // the current path outside the saved state, so the restore puts the matrix back while the
        // mirrored path remains for the caller to fill or stroke.
        if (side < 0) {
            cairo_translate(cr, CANVAS_W, 0);
            cairo_scale(cr, -1, 1);
        }
        f(cr);
        cairo_restore(cr);
    };
}

// A device riding behind the ear, drawn for the left ear and mirrored for the right.
PathFn behind_ear(int side, double k) {
    // k swells the body outward while the edge next to the ear at (748, 360) and (736, 356) stays
    // put. With k = 6 the top rises from 346 to 340 and the outermost point goes from 784 to 790.
    return mirrored(side, [=](cairo_t* cr) {
        smooth_closed(cr, {{738, 346 - k},
                           {758, 346 - k},
                           {774 + k, 362},
                           {784 + k, 394},
                           {780 + k, 426 + k},
                           {768, 430 + k},
                           {768 - k * 0.3, 398},
                           {760, 372},
                           {748, 360},
                           {736, 356}});
    });
}

void hearing_aids(LayerSet& L, Tags& t) {
    for (int side : {-1, 1}) {
        // The tube goes first, so that the earpiece covers its lower end and the body its upper
        // end.
        edged_stroke(L, "c3",
                     mirrored(side,
                              [](cairo_t* cr) {
                                  smooth_open(cr, {{742, 350}, {732, 364}, {734, 384}, {742, 396}});
                              }),
                     3, 1.5);
        part(L, mirrored(side, [](cairo_t* cr) { ellipse(cr, {743, 398}, 7, 6); }), plain("c2"));
        part(L, behind_ear(side, 0));
        fill_on(L, "c3", mirrored(side, [](cairo_t* cr) { ellipse(cr, {776, 402}, 3, 3); }));
    }
    t.insert(t.end(), {"aid", "hearing aid", "behind the ear", "pair"});
}

void cochlear_implant(LayerSet& L, Tags& t) {
    edged_stroke(
        L, "c3",
        [](cairo_t* cr) {
            cairo_move_to(cr, 752, 344);
            cairo_curve_to(cr, 760, 334, 764, 326, 766, 318);
        },
        4, 1.5);
    // The cable's end at (766, 318) is about 16.5 from the coil's centre, within its radius of 22,
    // so the coil must be drawn after the cable.
    part(L, circle({770, 302}, 22), plain("c2"));
    part(L, circle({770, 302}, 8), flat("c3", 2.5));
    edged_stroke(
        L, "c3",
        [](cairo_t* cr) {
            smooth_open(cr, {{744, 352}, {734, 366}, {736, 386}, {742, 396}});
        },
        3, 1.5);
    part(L, behind_ear(1, 6));
    stroke_on(
        L, "lineart",
        [](cairo_t* cr) {
            cairo_move_to(cr, 776, 380);
            cairo_line_to(cr, 788, 382);
        },
        2);
    t.insert(t.end(), {"aid", "cochlear implant", "hearing", "processor"});
}

void walker(LayerSet& L, Tags& t) {
    for (int side : {-1, 1}) {
        // The legs start at x 454 and 666 and splay 14 outward on the way down. The grips below
        // repeat 454 and 666 as plain numbers, so a change to 106 has to be made there too.
        const double x = 560 + side * 106, foot = x + side * 14;
        rod(L, {x, 780}, {foot, FLOOR - 20}, 7);
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, {foot, FLOOR - 14}, 7, 14);
            },
            plain("c3"));
        fill_on(L, "c3", [=](cairo_t* cr) { ellipse(cr, {x + side * 6, 900}, 2.8, 2.8); });
    }
    part(L, [](cairo_t* cr) { rounded_rect(cr, 450, 832, 220, 13, 6); });
    // Wider than the upper bar because the legs have spread by here: at this height they stand
    // near x 445 and 675.
    part(L, [](cairo_t* cr) { rounded_rect(cr, 446, 940, 228, 11, 5); });
    rod(L, {454, 764}, {454, 806}, 10, "c2");
    rod(L, {666, 764}, {666, 806}, 10, "c2");
    gripping_fingers(L, -1);
    gripping_fingers(L, 1);
    t.insert(t.end(), {"aid", "walker", "walking frame"});
}

void leg_brace(LayerSet& L, Tags& t) {
    // On the left leg: side bars with hinged knees, and straps round thigh and calf.
    const Pt k = KN_L;
    for (double dx : {-38.0, 36.0}) {
        // Offsets from the knee shrink to 0.8 at the lower end, so the bars close in with the leg:
        // -38 becomes -30.4. The hinges use 0.92 to stay on the bars at knee height.
        rod(L, {k.x + dx, 792}, {k.x + dx * 0.8, 992}, 5);
        part(L, circle({k.x + dx * 0.92, k.y}, 9), plain("c2"));
        stroke_on(L, "lineart", circle({k.x + dx * 0.92, k.y}, 3), 2);
    }
    for (Pt s : {Pt{k.x, 812}, Pt{k.x + 1, 944}}) {
        // The strap above the knee is the thigh's and gets 80, the one below gets 64. This holds
        // as long as the knee lies between 812 and 944.
        const double w = s.y < k.y ? 80 : 64;
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, s.x - w / 2, s.y - 11, w, 22, 6); },
            plain("c2"));
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, s.x + w / 2 - 18, s.y - 6, 10, 12, 2); },
            flat("c3", 2));
    }
    t.insert(t.end(), {"aid", "leg brace", "knee", "orthosis"});
}

void white_cane(LayerSet& L, Tags& t) {
    const Pt top{664, 772}, tip{812, FLOOR - 8};
    rod(L, top, tip, 5);
    // The second colour runs from 72 to 93 percent of the shaft, about (771, 971) to (802, 1029).
    // Its radius of 5.5 against 5 makes it cover the shaft's own edge.
    rod(L, lerp(top, tip, 0.72), lerp(top, tip, 0.93), 5.5, "c2");
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (double f : {0.3, 0.5}) {
                // The joint marks slope against the shaft, so they cross it at nearly a right
                // angle.
                const Pt p = lerp(top, tip, f);
                cairo_move_to(cr, p.x - 5, p.y + 3);
                cairo_line_to(cr, p.x + 5, p.y - 3);
            }
        },
        2);
    part(L, circle(tip + Pt{2, 2}, 10), plain("c3"));
    rod(L, top + Pt{-3, -8}, lerp(top, tip, 0.14), 8, "c3");
    gripping_fingers(L, 1);
    t.insert(t.end(), {"aid", "white cane", "long cane", "guide"});
}

void arm_prosthesis_cover(LayerSet& L, Tags& t) {
    // A shell over the right forearm, patterned, with rings at elbow and wrist.
    const Pt a = lerp(EL_R, WR_R, 0.06), b = lerp(EL_R, WR_R, 0.96);
    // The same path draws the shell and clips the pattern, so diamonds that run over its edge are
    // cut off there.
    const PathFn shell = limb_path(a, b, 24, 20);
    part(L, shell);
    fill_within(L, "c2", shell, [](cairo_t* cr) {
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Odd rows shift by 8, half the column spacing of 16, to stagger the diamonds. The
                // pattern's origin is fixed, while the shell follows the elbow and wrist.
                const double x = 446 + col * 16 + (row % 2) * 8, y = 672 + row * 17;
                polygon(cr, {{x, y - 7}, {x + 6, y}, {x, y + 7}, {x - 6, y}});
            }
        }
    });
    for (double f : {0.08, 0.94}) {
        const Pt c = lerp(EL_R, WR_R, f);
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, c.x - 25, c.y - 6, 50, 12, 5); }, plain("c3"));
    }
    t.insert(t.end(), {"aid", "prosthesis", "arm cover", "prosthetic"});
}

// Mermaid tail: half width and sideways sway at height y, hips to the fin.
double tail_half_width(double y) {
    // Each pair holds a height in x and the half width there in y, sorted by height, with straight
    // lines between. At 800, halfway from 770 to 830, the result is 80 + (72 - 80) * 0.5 = 76. The
    // clamp gives heights above the first entry its width of 74.
    static const Pt widths[] = {{730, 74}, {770, 80}, {830, 72}, {890, 56}, {950, 38}, {1000, 22}};
    for (size_t i = 1; i < std::size(widths); ++i) {
        if (y <= widths[i].x) {
            const double f = (y - widths[i - 1].x) / (widths[i].x - widths[i - 1].x);
            return widths[i - 1].y + (widths[i].y - widths[i - 1].y) * std::clamp(f, 0.0, 1.0);
        }
    }
    return widths[std::size(widths) - 1].y;
}
double tail_sway(double y) {
    // No sway down to 820, then a squared rise to 20 at 1000, so the bend starts without a kink.
    // At 910 the fraction is 0.5 and the sway 5.
    const double f = std::clamp((y - 820) / 180, 0.0, 1.0);
    return 20 * f * f;
}

PathFn tail_outline() {
    return [](cairo_t* cr) {
        std::vector<Pt> pts;
        // Ten points go down the right side and ten come back up the left, so the closed outline
        // runs round once without crossing itself.
        for (double y = 730; y <= 1000; y += 30)
            pts.push_back({560 + tail_sway(y) + tail_half_width(y), y});
        for (double y = 1000; y >= 730; y -= 30)
            pts.push_back({560 + tail_sway(y) - tail_half_width(y), y});
        smooth_closed(cr, pts);
    };
}

PathFn fin_outline() {
    // The fin is centred on the swayed end of the tail, 560 + 20 = 580. Its root at 990 lies above
    // the tail's end at 1000, and the tail drawn later covers the join.
    const double c = 560 + tail_sway(1000);
    return [=](cairo_t* cr) {
        smooth_closed(cr, {{c - 20, 990},
                           {c - 58, 1028},
                           {c - 112, 1070},
                           {c - 60, 1066},
                           {c - 6, 1048},
                           {c + 52, 1064},
                           {c + 124, 1062},
                           {c + 70, 1024},
                           {c + 22, 990}});
    };
}

void mermaid_tail(LayerSet& L, Tags& t) {
    const double c = 560 + tail_sway(1000);
    part(L, fin_outline(), {.fill_layer = "c3", .fill = FILL, .shade_layer = "c3", .shade = SHADE});
    stroke_within(
        L, "lineart", fin_outline(),
        [=](cairo_t* cr) {
            for (int i = 0; i < 9; ++i) {
                // The rays fan from 0.1 pi to 0.9 pi, left to right, with the fifth straight down
                // to y 1076. They are longer than the fin is deep, and the clip to its outline
                // trims them.
                const double a = M_PI * (0.1 + 0.8 * i / 8.0);
                cairo_move_to(cr, c, 996);
                cairo_line_to(cr, c - 140 * std::cos(a), 996 + 80 * std::sin(a));
            }
        },
        1.8, LINE, 0.5);
    const PathFn body = tail_outline();
    part(
        L, body,
        {.fill_layer = "c1", .fill = FILL, .shade_layer = "c1", .shade = SHADE, .light = {-8, -6}});
    // Overlapping scales: rows of cups, each row shifted half a scale.
    auto scales = [](cairo_t* cr) {
        for (int row = 0; row < 12; ++row) {
            // Scales shrink from radius 15 to 9.5 toward the fin. Thirteen to a row is more than
            // the tail's width needs: the top row reaches 180 to each side of the middle against a
            // half width of 80, and the clip cuts the rest.
            const double y = 770 + row * 20, r = 15 - row * 0.5;
            const double x0 = 560 + tail_sway(y) + (row % 2 ? r : 0);
            for (int col = -6; col <= 6; ++col) {
                const double x = x0 + col * 2 * r;
                // Without a new sub-path cairo would join each arc to the end of the one before
                // with a straight line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y - r * 0.4, r, M_PI * 0.05, M_PI * 0.95);
            }
        }
    };
    // The same cups are stroked twice, first broad in colour and then thin as line art, so the
    // line runs along the middle of the coloured band.
    stroke_within(L, "c2", body, scales, 5, FILL);
    stroke_within(L, "lineart", body, scales, 1.6, LINE, 0.45);
    // The waistband comes after the scales and covers the upper ones. Its lower edge is traced
    // again by the open line below, so the two sets of points have to change together.
    fill_within(
        L, "c3", body,
        [](cairo_t* cr) {
            smooth_closed(cr,
                          {{470, 724}, {560, 744}, {650, 724}, {652, 760}, {560, 782}, {468, 760}});
        },
        FILL);
    stroke_within(
        L, "lineart", body,
        [](cairo_t* cr) {
            smooth_open(cr, {{468, 760}, {520, 776}, {560, 782}, {600, 776}, {652, 760}});
        },
        2.5);
    t.insert(t.end(), {"mermaid", "tail", "legs", "scales", "fin"});
}

}  // namespace

void chair(const Piece& p, LayerSet& L, Tags& t) {
    // Numbers count from 1 and the four designs repeat: 1 and 5 both give the wooden chair, and 4
    // and 8 the office chair.
    switch ((p.number - 1) % 4) {
        case 0:
            return wooden_chair(L, t);
        case 1:
            return armchair(L, t);
        case 2:
            return stool(L, t);
        default:
            return office_chair(L, t);
    }
}

void wheel(const Piece& p, LayerSet& L, Tags& t) {
    switch ((p.number - 1) % 4) {
        case 0:
            return spoked_wheel(L, t);
        case 1:
            return sport_wheel(L, t);
        case 2:
            return disc_wheel(L, t);
        default:
            return bright_rim_wheel(L, t);
    }
}

void aid(const Piece& p, LayerSet& L, Tags& t) {
    // Ten designs in turn, so number 11 comes back to the cane.
    const int kind = (p.number - 1) % 10;
    switch (kind) {
        case 0:
            cane(L, t);
            break;
        case 1:
            quad_cane(L, t);
            break;
        case 2:
            underarm_crutch(L, t);
            break;
        case 3:
            forearm_crutch(L, t);
            break;
        case 4:
            hearing_aids(L, t);
            break;
        case 5:
            cochlear_implant(L, t);
            break;
        case 6:
            walker(L, t);
            break;
        case 7:
            leg_brace(L, t);
            break;
        case 8:
            white_cane(L, t);
            break;
        default:
            arm_prosthesis_cover(L, t);
    }
    // Cases 0 to 3 and 8 are the aids held in one hand. The flip works on finished layers, so it
    // must follow all drawing, and it would also turn over anything already in L. The others use
    // both sides or are drawn on their own side and stay as they are; reordering the cases means
    // changing this test.
    if (kind <= 3 || kind == 8) {
        for (const auto& [name, surface] : L.surfaces()) flip_horizontal(surface);
    }
}

void body_mod(const Piece& p, LayerSet& L, Tags& t) {
    (void)p;
    // There is one design, so the tail is the same for every number.
    mermaid_tail(L, t);
}

}  // namespace artgen::draw
