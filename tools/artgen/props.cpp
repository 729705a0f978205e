// Stage props: standing objects beside the characters, each kind its own object, dealt out over
// the list so that neighbours differ; within a kind the entry's turn changes its build.
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/ornaments.hpp"

namespace artgen::draw {

namespace {

// Each drawer below measures from this point, so changing it moves whole props without altering
// their shape. As usual in cairo, y grows downwards: C.y - 40 lies above the point and C.y + 180
// below it.
constexpr Pt C{720, 700};  // where a prop stands

// The count runs 1, 2, 3, 2, 3, 4 for v from 0 to 5, since v % 3 sets the bunch and v / 3 adds one
// more for each full round.
void balloons(LayerSet& L, int v, double k1, double k2) {
    const int count = 1 + v % 3 + v / 3;
    for (int i = 0; i < count; ++i) {
        // The row is centred on C.x: three balloons stand at 680, 720 and 760. Odd ones hang 30
        // higher, so neighbours overlap less.
        const Pt b{C.x - 40.0 * (count - 1) / 2 + i * 40, C.y - 40 - (i % 2) * 30 - 30 * k1};
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                cairo_move_to(cr, b.x, b.y + 44);
                // Each string ends at the same point, 180 below C, which ties the bunch together.
                // It is stroked before its own balloon, so the balloon covers the top of the
                // string when k2 makes the body reach below b.y + 44.
                cairo_curve_to(cr, b.x + 10, b.y + 100, C.x - 10, C.y + 120, C.x, C.y + 180);
            },
            2.5);
        part(
            L,
            [=](cairo_t* cr) {
                // Only the first balloon of the v == 4 build is a heart; the other two in that
                // bunch stay ellipses.
                if (v == 4 && i == 0)
                    heart(cr, b, 44);
                else
                    ellipse(cr, b, 32 + 8 * k2, 42 + 8 * k2);
            },
            plain(i % 2 ? "c2" : "c1"));
        fill_on(L, "c3", [=](cairo_t* cr) { ellipse(cr, b + Pt{-10, -14}, 7, 11, 0.4); });
    }
}

void gift(LayerSet& L, int v, double k1) {
    // Later turns make the box wider and flatter: with k1 = 0 it is 60 by 110 at v = 0 and 114 by
    // 74 at v = 3. The height stays above zero only up to v = 9.
    const double w = 60 + 18 * v + 10 * k1, hgt = 110 - 12 * v;
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, C.x - w / 2, C.y - hgt / 2, w, hgt, 6); }, plain());
    fill_on(L, "c2", [=](cairo_t* cr) {
        cairo_rectangle(cr, C.x - 7, C.y - hgt / 2, 14, hgt);
        // Even turns get a second ribbon across the middle; odd ones keep just the upright band.
        if (v % 2 == 0) cairo_rectangle(cr, C.x - w / 2, C.y - 7, w, 14);
    });
    for (int s : {-1, 1})
        part(
            L,
            [=](cairo_t* cr) {
                // The two bow loops sit 16 either side of the centre, just above the lid, and s
                // also flips the tilt so that they mirror each other.
                ellipse(cr, {C.x + s * 16.0, C.y - hgt / 2 - 12}, 18, 11, s * 0.5);
            },
            flat("c2"));
}

void ball(LayerSet& L, int v, double k1) {
    const double r = 34 + 16 * k1;
    // One path serves both as the ball's outline and as the bounds for the pattern, so the two
    // cannot drift apart when r changes.
    const PathFn disc = [=](cairo_t* cr) { ellipse(cr, C, r, r); };
    part(L, disc, plain());
    fill_within(L, "c2", disc, [=](cairo_t* cr) {
        switch (v % 3) {
            case 0:
                cairo_rectangle(cr, C.x - r, C.y - r * 0.25, 2 * r, r * 0.5);
                break;
            case 1:
                // Three wedges, 2.1 radians apart (about a third of a turn) and 0.7 wide. Their
                // corners lie at 1.4 r, which puts even the middle of the straight outer edge at
                // about 1.3 r, beyond the rim, so the disc alone shapes the wedge's end.
                for (int i = 0; i < 3; ++i)
                    polygon(cr,
                            {C,
                             {C.x + r * 1.4 * std::cos(i * 2.1), C.y + r * 1.4 * std::sin(i * 2.1)},
                             {C.x + r * 1.4 * std::cos(i * 2.1 + 0.7),
                              C.y + r * 1.4 * std::sin(i * 2.1 + 0.7)}});
                break;
            default:
                star(cr, C, r * 0.6, r * 0.28, 5);
        }
    });
    // The panels' seams, so each ball's pattern shows in its line art as well.
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // These branches must follow the same v % 3 choice and the same numbers as the pattern
            // above. For example, the band is r * 0.5 high from -r * 0.25, so its two seams run at
            // -0.25 and 0.25 of r.
            if (v % 3 == 0) {
                for (double f : {-0.25, 0.25}) {
                    cairo_move_to(cr, C.x - r, C.y + r * f);
                    cairo_line_to(cr, C.x + r, C.y + r * f);
                }
            } else if (v % 3 == 1) {
                for (int i = 0; i < 3; ++i) {
                    cairo_move_to(cr, C.x, C.y);
                    cairo_line_to(cr, C.x + r * std::cos(i * 2.1), C.y + r * std::sin(i * 2.1));
                }
            } else {
                star(cr, C, r * 0.6, r * 0.28, 5);
                for (int i = 0; i < 5; ++i) {
                    // Five spokes run from the star's outer radius, 0.6 r, to the rim. The first
                    // points straight up, because -pi/2 is up when y grows downwards.
                    const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                    cairo_move_to(cr, C.x + r * 0.6 * std::cos(a), C.y + r * 0.6 * std::sin(a));
                    cairo_line_to(cr, C.x + r * std::cos(a), C.y + r * std::sin(a));
                }
            }
            // From the fourth turn on, a narrow upright ellipse is added over the seams, so v = 3
            // differs from v = 0 though both share the band pattern.
            if (v >= 3) ellipse(cr, C, r * 0.45, r);
        },
        2.5);
}

// Built from back to front: body, ears and paws, head, muzzle, eyes, then the bow or heart. The
// order matters because the head has to cover the inner part of the ears and the top of the body.
// Nearly all sizes are fractions of r, and ear is the ear's radius as a fraction of r, from 0.3 at
// v = 0 up by 0.06 a turn.
void teddy(LayerSet& L, int v, double k1) {
    const double r = 30 + 10 * k1, ear = 0.3 + 0.06 * v;
    part(
        L,
        [=](cairo_t* cr) {
            ellipse(cr, {C.x, C.y + r}, r * 1.1, r * 1.3);
        },
        plain());
    for (int s : {-1, 1}) {
        part(
            L,
            [=](cairo_t* cr) {
                ellipse(cr, {C.x + s * r * 0.8, C.y - r * 1.2}, r * ear, r * ear);
            },
            plain());
        // Odd turns have paws at the sides of the body. They are painted within this loop, so s
        // mirrors both their place and their tilt.
        if (v % 2)
            part(
                L,
                [=](cairo_t* cr) {
                    ellipse(cr, {C.x + s * r * 1.1, C.y + r * 0.7}, r * 0.32, r * 0.45, s * 0.5);
                },
                plain());
    }
    part(
        L,
        [=](cairo_t* cr) {
            ellipse(cr, {C.x, C.y - r * 0.6}, r, r * 0.9);
        },
        plain());
    part(
        L,
        [=](cairo_t* cr) {
            ellipse(cr, {C.x, C.y - r * 0.35}, r * 0.4, r * 0.3);
        },
        flat("c2", 2.5));
    fill_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // The eyes keep a radius of 4 whatever r is; only their spacing grows with the bear.
            ellipse(cr, {C.x - r * 0.35, C.y - r * 0.8}, 4, 4);
            ellipse(cr, {C.x + r * 0.35, C.y - r * 0.8}, 4, 4);
        },
        LINE);
    // The bow sits at the neck, where the head's lower edge (0.3 r below C) overlaps the body's
    // top (0.3 r above C). The first two turns have a heart on the chest instead.
    if (v >= 2)
        ribbon_bow(L, {C.x, C.y + r * 0.1}, r * 0.5, r * 0.3, 5);
    else
        part(
            L,
            [=](cairo_t* cr) {
                heart(cr, {C.x, C.y + r}, r * 0.35);
            },
            flat("c3", 2.5));
}

void umbrella(LayerSet& L, int v, double k1) {
    const double r = 90 + 40 * k1;
    const int panels = 3 + v;
    // The stick is stroked before the canopy and starts at 0.6 r above C, inside the dome, so the
    // canopy hides its upper end.
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_move_to(cr, C.x, C.y - r * 0.6);
            cairo_line_to(cr, C.x, C.y + 140);
            cairo_arc_negative(cr, C.x - 14, C.y + 140, 14, 0, M_PI);
        },
        6);
    part(
        L,
        [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            // The dome runs over the top from left to right, so the scallops that follow must go
            // back from right to left to end where the arc began. The new sub-path keeps cairo
            // from joining an earlier point to the arc's start.
            cairo_arc(cr, C.x, C.y - r * 0.4, r, M_PI, 2 * M_PI);
            for (int i = 0; i < panels; ++i) {
                // The hem is split into equal scallops. With r = 90 and three panels the joints
                // fall at 810, 750, 690 and 630. Both control points lie 26 above the hem, which
                // lifts the middle of each scallop by 19.5. As r is a double, the division keeps
                // its fraction.
                const double x0 = C.x + r - 2 * r * i / panels,
                             x1 = C.x + r - 2 * r * (i + 1) / panels;
                cairo_curve_to(cr, x0, C.y - r * 0.4 - 26, x1, C.y - r * 0.4 - 26, x1,
                               C.y - r * 0.4);
            }
            cairo_close_path(cr);
        },
        plain());
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // Ribs go from the dome's top to the inner joints only, as the first and last joints
            // are the canopy's own corners. They use the same x formula as the hem, so a change to
            // one has to be made to both.
            for (int i = 1; i < panels; ++i) {
                cairo_move_to(cr, C.x, C.y - r * 1.4);
                cairo_line_to(cr, C.x + r - 2 * r * i / panels, C.y - r * 0.4 - 8);
            }
        },
        2);
}

void bouquet(LayerSet& L, int v, double k1) {
    const int blooms = 3 + v;
    // The paper cone is painted before the flowers, so the blooms overlap its open top.
    part(
        L,
        [=](cairo_t* cr) {
            polygon(cr,
                    {{C.x - 40, C.y}, {C.x + 40, C.y}, {C.x + 8, C.y + 110}, {C.x - 8, C.y + 110}});
        },
        plain("c2"));
    for (int i = 0; i < blooms; ++i) {
        // The blooms fan across the upper side from 1.15 pi to 1.85 pi; three of them stand at
        // 1.15, 1.5 and 1.85 pi. The division needs at least two blooms, which 3 + v gives for any
        // v from 0 up.
        const double a = M_PI * (1.15 + 0.7 * i / (blooms - 1));
        const Pt b{C.x + 46 * std::cos(a), C.y + 10 + 46 * std::sin(a)};
        // The last argument alternates between 5 and 6 along the fan, and adding v swaps which of
        // the two comes first from one turn to the next.
        bloom(L, b, 24 + 6 * k1, 5 + (i + v) % 2);
    }
}

void books(LayerSet& L, int v, double k1) {
    const int count = 2 + v;
    for (int i = 0; i < count; ++i) {
        // The sine gives each book its own width between 70 and 110, and k1 shifts the whole
        // series, so stacks of the same height still differ.
        const double w = 90 + 20 * std::sin(i * 2.0 + k1 * 6);
        part(
            L,
            [=](cairo_t* cr) {
                // Books pile upwards in steps of 26 while each is 24 high, leaving a gap of 2. Odd
                // ones are pushed 8 to the right for an untidy stack.
                rounded_rect(cr, C.x - w / 2 + (i % 2) * 8, C.y + 60 - i * 26, w, 24, 4);
            },
            plain(i % 2 ? "c2" : "c1"));
    }
}

void cake(LayerSet& L, int v, double k1) {
    const int tiers = 1 + v % 3;
    for (int i = 0; i < tiers; ++i) {
        // Each tier loses a quarter of the bottom tier's width: full, three quarters, half. Tiers
        // are 50 high and rise in steps of 50, so they sit flush. With at most three tiers the
        // width cannot reach zero.
        const double w = (80 + 40 * k1) * (1 - 0.25 * i), y = C.y - i * 50.0;
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, C.x - w / 2, y, w, 50, 8); }, plain());
        part(
            L,
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, C.x - w / 2, y + 12);
                cairo_line_to(cr, C.x - w / 2, y);
                cairo_line_to(cr, C.x + w / 2, y);
                cairo_line_to(cr, C.x + w / 2, y + 12);
                for (int k = 0; k < 5; ++k) {
                    // The icing's lower edge runs back from right to left in five drips, finishing
                    // under the left corner before the path closes. The drips join at y + 12 and
                    // hang to y + 22.5, as the control points at y + 26 pull the curve only three
                    // quarters of the way.
                    const double x0 = C.x + w / 2 - w * k / 5, x1 = C.x + w / 2 - w * (k + 1) / 5;
                    cairo_curve_to(cr, x0, y + 26, x1, y + 26, x1, y + 12);
                }
                cairo_close_path(cr);
            },
            flat("c2"));
    }
    // This is the upper edge of the topmost tier: with three tiers it lies 100 above C.y. The
    // candles stand on it, so it must keep the same step of 50 as the loop above.
    const double top = C.y - (tiers - 1) * 50.0;
    const int candles = 1 + v / 3;
    for (int i = 0; i < candles; ++i) {
        // Dividing by 2.0 keeps the half step, so two candles stand at -9 and 9 rather than off to
        // one side.
        const double x = C.x + (i - (candles - 1) / 2.0) * 18;
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, x - 5, top - 40, 10, 40, 3); }, flat("c3", 2.5));
        part(
            L,
            [=](cairo_t* cr) {
                heart(cr, {x, top - 52}, 9);
            },
            flat("c4", 2));
    }
}

void lantern(LayerSet& L, int v, double k1, double k2) {
    // Odd turns give a tall, narrow lantern and even ones a rounder one; 4 * v also stretches it a
    // little on each turn.
    const double rx = (v % 2 ? 30 : 44) + 10 * k1, ry = (v % 2 ? 70 : 58) + 10 * k2 + 4 * v;
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_move_to(cr, C.x, C.y - ry - 32);
            cairo_line_to(cr, C.x, C.y - ry);
        },
        3);
    part(
        L, [=](cairo_t* cr) { ellipse(cr, C, rx, ry); }, plain());
    fill_on(
        L, "c3", [=](cairo_t* cr) { ellipse(cr, C, rx * 0.45, ry * 0.5); }, FILL, 0.8);
    // The caps are painted after the body and centred on its top and bottom edges, so they cover
    // the ends of the ellipse and the foot of the cord.
    for (double dy : {-ry, ry})
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, C.x - 24, C.y + dy - 6, 48, 12, 4); },
            flat("c2", 2.5));
    if (v >= 2)
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (double f : {-0.5, 0.5}) {
                    cairo_move_to(cr, C.x + rx * f, C.y - ry * 0.85);
                    // The ribs start at half the width and bow out to about 0.65 rx. At 0.85 ry
                    // the ellipse is still about 0.53 rx wide on each side, so the ends stay just
                    // inside the outline.
                    cairo_curve_to(cr, C.x + rx * f * 1.4, C.y, C.x + rx * f * 1.4, C.y,
                                   C.x + rx * f, C.y + ry * 0.85);
                }
            },
            2);
}

void sign(LayerSet& L, int v, double k1, double k2) {
    // The board grows wider and lower with v, from 90 by 90 to 156 by 66 at v = 3 with k1 = 0. Its
    // lower edge stays 10 below C.y throughout, so it always covers the top of the post.
    const double w = 90 + 22 * v + 20 * k1, hh = 90 - 8 * v;
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_move_to(cr, C.x, C.y);
            cairo_line_to(cr, C.x, C.y + 170);
        },
        8);
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, C.x - w / 2, C.y - hh + 10, w, hh, 10); }, plain());
    part(
        L,
        [=](cairo_t* cr) {
            // The emblem is centred on the board by the same hh / 2 and offset of 10, so it
            // follows when the board's height changes.
            if (v % 2)
                star(cr, {C.x, C.y - hh / 2 + 10}, 18 + 6 * k2, 8, 5);
            else
                heart(cr, {C.x, C.y - hh / 2 + 10}, 18 + 6 * k2);
        },
        flat("c2", 2.5));
}

void potted_plant(LayerSet& L, int v, double k1) {
    const int leaves = 3 + v;
    for (int i = 0; i < leaves; ++i) {
        // Leaves spread from 1.1 pi to 1.9 pi, nearly flat on the left to nearly flat on the
        // right. There are at least three, so the division by leaves - 1 holds.
        const double a = M_PI * (1.1 + 0.8 * i / (leaves - 1));
        const Pt b{C.x, C.y - 10};
        // Leaf tips lie on an ellipse whose height alternates between 90 and 100. The leaves share
        // one root at C.y - 10 and are painted first, so the pot and its rim hide where they meet.
        leaf(L, b, b + Pt{(70 + 20 * k1) * std::cos(a), (90 + 10 * (i % 2)) * std::sin(a)}, 16,
             "c2");
    }
    part(
        L,
        [=](cairo_t* cr) {
            polygon(cr, {{C.x - 44, C.y - 10},
                         {C.x + 44, C.y - 10},
                         {C.x + 32, C.y + 70},
                         {C.x - 32, C.y + 70}});
        },
        plain());
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, C.x - 50, C.y - 20, 100, 18, 5); }, flat("c1", 3));
}

void trophy(LayerSet& L, int v, double k1) {
    // Here w is half the cup's width, as the rim runs from C.x - w to C.x + w.
    const double w = 44 + 8 * v, tall = 70 + 14 * k1;
    if (v % 2 == 0)
        for (int s : {-1, 1})
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    // Whole rings serve as handles: they are stroked before the cup, which then
                    // covers their inner side.
                    cairo_arc(cr, C.x + s * w * 0.95, C.y - tall + 24, 16, 0, 2 * M_PI);
                },
                8);
    part(
        L,
        [=](cairo_t* cr) {
            cairo_move_to(cr, C.x - w, C.y - tall);
            cairo_line_to(cr, C.x + w, C.y - tall);
            // The sides narrow from the rim to a foot 20 wide at C.y, exactly where the base
            // begins. The left side repeats the right one's offsets in reverse order so that the
            // cup stays symmetrical.
            cairo_curve_to(cr, C.x + w, C.y - 20, C.x + 12, C.y - 10, C.x + 10, C.y);
            cairo_line_to(cr, C.x - 10, C.y);
            cairo_curve_to(cr, C.x - 12, C.y - 10, C.x - w, C.y - 20, C.x - w, C.y - tall);
            cairo_close_path(cr);
        },
        plain());
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, C.x - 34, C.y, 68, 20 + 6 * v, 4); }, plain("c2"));
    part(
        L,
        [=](cairo_t* cr) {
            star(cr, {C.x, C.y - tall + 28}, 14, 6, 5);
        },
        flat("c3", 2));
}

void candles(LayerSet& L, int v, double k1) {
    const int count = 1 + v % 3;
    for (int i = 0; i < count; ++i) {
        // Candles step down by 18 from left to right, and each full round of three turns adds 10
        // to all. At v = 4 with k1 = 0 there are two, 90 and 72 high.
        const double x = C.x + (i - (count - 1) / 2.0) * 36,
                     hh = 80 - 18 * i + 20 * k1 + 10 * (v / 3);
        part(
            L, [=](cairo_t* cr) { rounded_rect(cr, x - 13, C.y + 40 - hh, 26, hh, 4); },
            plain("c3"));
        part(
            L,
            [=](cairo_t* cr) {
                // The flame starts at its tip and its base meets the candle's top at C.y + 40 -
                // hh, so both paths must use the same hh.
                move_to(cr, {x, C.y + 4 - hh});
                curve_to(cr, {x + 14, C.y + 24 - hh}, {x + 8, C.y + 40 - hh}, {x, C.y + 40 - hh});
                curve_to(cr, {x - 8, C.y + 40 - hh}, {x - 14, C.y + 24 - hh}, {x, C.y + 4 - hh});
                cairo_close_path(cr);
            },
            flat("c2", 2));
    }
    part(
        L,
        [=](cairo_t* cr) {
            // The dish goes on last to cover the candles' feet. Its half-width is 50, 70 or 90 for
            // one to three candles, wider than the row in each case.
            ellipse(cr, {C.x, C.y + 44}, 30 + 20 * count, 12);
        },
        plain("c1"));
}

void pumpkin(LayerSet& L, int v, double k1) {
    const double r = 50 + 10 * k1, squash = 0.7 + 0.06 * v;
    std::vector<PathFn> ribs;
    // Five narrow ellipses, spaced 0.32 r apart and 0.45 r in half-width, overlap to form a body
    // about 2.18 r wide. The paths are gathered first because they are handed over together, not
    // painted one by one.
    for (int i = -2; i <= 2; ++i)
        ribs.push_back([=](cairo_t* cr) {
            ellipse(cr, {C.x + i * r * 0.32, C.y}, r * 0.45, r * squash);
        });
    overlapping_parts(L, ribs, plain(), 2);
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, C.x - 6, C.y - r * squash - 20, 12, 26, 4); },
        flat("c2", 2.5));
    if (v % 2)
        fill_on(
            L, "lineart",
            [=](cairo_t* cr) {
                // Odd turns carve a face: two triangular eyes with their points up and a flat bar
                // for the mouth. Its size is fixed and does not follow r.
                polygon(cr, {C + Pt{-28, -12}, C + Pt{-12, -12}, C + Pt{-20, -26}});
                polygon(cr, {C + Pt{12, -12}, C + Pt{28, -12}, C + Pt{20, -26}});
                cairo_rectangle(cr, C.x - 24, C.y + 10, 48, 8);
            },
            LINE);
}

void flag(LayerSet& L, int v, double k1) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_move_to(cr, C.x - 50, C.y - 120);
            cairo_line_to(cr, C.x - 50, C.y + 160);
        },
        8);
    const double w = 100 + 20 * k1, hh = 60 + 6 * v;
    const PathFn cloth = [=](cairo_t* cr) {
        // The cloth starts at C.x - 46 because the pole is centred on C.x - 50 and 8 wide, so this
        // is its right edge.
        cairo_move_to(cr, C.x - 46, C.y - 116);
        if (v % 2) {
            cairo_line_to(cr, C.x - 46 + w, C.y - 116 + hh / 2);
            cairo_line_to(cr, C.x - 46, C.y - 116 + hh);
        } else {
            cairo_curve_to(cr, C.x, C.y - 130, C.x + w * 0.6, C.y - 100, C.x - 46 + w, C.y - 116);
            cairo_line_to(cr, C.x - 46 + w, C.y - 116 + hh);
            // The lower edge retraces the upper one from right to left, each control point moved
            // down by hh (-100 and -130 both gain hh). The cloth therefore keeps one height along
            // the wave; change both curves together.
            cairo_curve_to(cr, C.x + w * 0.6, C.y - 116 + hh + 16, C.x, C.y - 130 + hh, C.x - 46,
                           C.y - 116 + hh);
        }
        cairo_close_path(cr);
    };
    part(L, cloth, plain());
    if (v >= 2)
        part(
            L,
            [=](cairo_t* cr) {
                star(cr, {C.x - 10 + w * 0.2, C.y - 116 + hh / 2}, 14, 6, 5);
            },
            flat("c3", 2));
    part(
        L,
        [=](cairo_t* cr) {
            ellipse(cr, {C.x - 50, C.y - 124}, 9, 9);
        },
        flat("c2", 2.5));
}

void chest(LayerSet& L, int v, double k1) {
    const double w = 120 + 10 * v + 10 * k1, hh = 60;
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, C.x - w / 2, C.y, w, hh, 6); }, plain());
    if (v % 2) {  // lid thrown open
        // The lid leans 10 to the left and its hinge line is the box's top edge. The coins come
        // after it, so they show in front of the lid.
        part(
            L,
            [=](cairo_t* cr) {
                polygon(cr, {{C.x - w / 2, C.y},
                             {C.x - w / 2 - 10, C.y - 50},
                             {C.x + w / 2 - 10, C.y - 56},
                             {C.x + w / 2, C.y}});
            },
            plain("c2"));
        part(
            L,
            [=](cairo_t* cr) {
                for (int i = 0; i < 3; ++i) ellipse(cr, {C.x - 30 + i * 30.0, C.y - 4}, 14, 9);
            },
            flat("c3", 2));
    } else {
        part(
            L,
            [=](cairo_t* cr) {
                cairo_move_to(cr, C.x - w / 2, C.y + 2);
                // The closed lid begins 2 below the box's top so that no gap shows, and arches to
                // about 30 above C.y.
                cairo_curve_to(cr, C.x - w / 2, C.y - 40, C.x + w / 2, C.y - 40, C.x + w / 2,
                               C.y + 2);
                cairo_close_path(cr);
            },
            plain("c2"));
    }
    // The lock is painted last in both builds, because it straddles the line where lid and box
    // meet.
    part(
        L, [=](cairo_t* cr) { rounded_rect(cr, C.x - 10, C.y - 6, 20, 22, 3); }, flat("c3", 2.5));
}

}  // namespace

void props(const Piece& p, LayerSet& L, Tags& t) {
    // The order here has to match the case numbers below: the index picks both the tag and the
    // drawer, and nothing else ties them together.
    static const char* const names[] = {"balloons", "gift box", "ball",         "teddy bear",
                                        "umbrella", "bouquet",  "books",        "cake",
                                        "lantern",  "sign",     "potted plant", "trophy",
                                        "candles",  "pumpkin",  "flag",         "treasure chest"};
    constexpr int KINDS = std::size(names);
    const int style = planned(p);
    // Style 35 gives kind 3, the teddy bear, with v = 2, so it wears a bow. The style must not be
    // negative, as kind indexes names. Adding a name changes KINDS and so deals styles from 16 up
    // differently.
    const int kind = style % KINDS, v = style / KINDS;
    const double k1 = vary01("prop a", p.number, 5), k2 = vary01("prop b", p.number, 6);
    switch (kind) {
        case 0:
            balloons(L, v, k1, k2);
            break;
        case 1:
            gift(L, v, k1);
            break;
        case 2:
            ball(L, v, k1);
            break;
        case 3:
            teddy(L, v, k1);
            break;
        case 4:
            umbrella(L, v, k1);
            break;
        case 5:
            bouquet(L, v, k1);
            break;
        case 6:
            books(L, v, k1);
            break;
        case 7:
            cake(L, v, k1);
            break;
        case 8:
            lantern(L, v, k1, k2);
            break;
        case 9:
            sign(L, v, k1, k2);
            break;
        case 10:
            potted_plant(L, v, k1);
            break;
        case 11:
            trophy(L, v, k1);
            break;
        case 12:
            candles(L, v, k1);
            break;
        case 13:
            pumpkin(L, v, k1);
            break;
        case 14:
            flag(L, v, k1);
            break;
        // The chest is kind 15. A new kind needs its own case, or it would be drawn as a chest
        // under another tag.
        default:
            chest(L, v, k1);
    }
    t.insert(t.end(), {"prop", names[kind]});
}

}  // namespace artgen::draw
